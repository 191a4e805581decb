// Scene items: creating the scene, polygons, titles, lists and records, and reading them.
#include "store/scene.h"

#include <cstring>
#include <vector>

#include "kernel/bytes.h"
#include "resources/strings.h"

namespace volmar {

// Lays out polygons, titles, lists and records as items of 16-bit words and reads them back by
// word offset. An object is built bottom up: polygons, title, list, then two records, each linking
// to the item appended just before it. Readers follow those links from record B through record A
// to the list, so the order of appends is part of the format. New polygons take their colour and
// gloss from one shared shade.
Shade& NewObjectShade() {
  static Shade shade;
  return shade;
}

// The order of appends fixes ids 0 to 3: title, list, then record 2 linking to list 1 and record 3
// linking to record 2.
int InitSceneItems() {
  SetPointCount(0);
  std::memset(Store().itemHeapBase, 0, kHeapHeaderBytes);
  if (AppendText(LoadString(kStrUntitledScene)) != 0) return kOutOfStoreMemory;
  if (AppendList(nullptr, 0, kSceneList, 0, 0) != 0) return kOutOfStoreMemory;
  if (AppendObjectRecord() != 0) return kOutOfStoreMemory;
  return AppendObjectRecord();
}

int AppendPolygon(const std::int16_t* pointIndices, std::uint32_t byteCount) {
  std::vector<std::uint8_t> bytes(byteCount);
  for (std::uint32_t i = 0; i + 1 < byteCount; i += 2) PutLE16(&bytes[i], pointIndices[i / 2]);
  const Shade& s = NewObjectShade();
  // Gloss shares the kind byte: its low four bits go in the high half, so gloss 3 gives 0x30 |
  // kPolygon.
  return AppendItemCopy(bytes.data(), byteCount, static_cast<std::uint8_t>((s.gloss & 0x0F) << 4 | kPolygon), s.red,
                        s.green, s.blue);
}

int AppendText(std::string_view text) {
  std::uint32_t n = static_cast<std::uint32_t>(text.size());
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // Pads to whole words, so a five-letter title takes six bytes and reads back with the space.
  if (n % 2) bytes.push_back(' ');
  return AppendItemCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()), kText, 0, 0, 0);
}

int AppendList(const std::int16_t* ids, std::uint32_t orderingBytes, std::uint8_t kind, std::int16_t firstPoint,
               std::int16_t lastPoint) {
  std::uint32_t count = orderingBytes / 2;
  // Six ids make orderingBytes 12 and the item 12 + 48 = 60 bytes. The centre stays zero, and all
  // four orderings start out alike until the caller sorts them.
  std::vector<std::uint8_t> bytes(kListHeaderBytes + 4 * orderingBytes, 0);
  PutLE16(&bytes[0], static_cast<std::int32_t>(count));
  PutLE16(&bytes[8], firstPoint);
  PutLE16(&bytes[10], lastPoint);
  for (int k = 0; k < 4; ++k)
    for (std::uint32_t i = 0; i < count; ++i) PutLE16(&bytes[kListHeaderBytes + k * orderingBytes + 2 * i], ids[i]);
  return AppendItemCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()), kind, 0, 0, 0);
}

int AppendObjectRecord() {
  std::uint8_t bytes[kObjectRecordBytes] = {};
  // Read before the append, so the link names the item that is last now; nothing may be appended
  // between a list and its two records.
  PutLE16(bytes, LastItemId());
  StoreTransform(Transform{}, bytes + 8);
  return AppendItemCopy(bytes, kObjectRecordBytes, kObjectRecord, 0, 0, 0);
}

int AddToScene(int objectId) {
  std::uint32_t count = ListCount(kSceneListId);
  // Eight bytes are one two-byte id for each of the four orderings.
  if (ResizeItem(8, kSceneListId) != 0) return kOutOfStoreMemory;
  // Orderings 1..3 now start 2, 4 and 6 bytes later: rebuild them from the extended ordering 0.
  SetItemWord(kSceneListId, 6 + count, objectId);
  for (int k = 1; k < 4; ++k)
    for (std::uint32_t i = 0; i <= count; ++i)
      SetItemWord(kSceneListId, 6 + k * (count + 1) + i, ItemWord(kSceneListId, 6 + i));
  // The count goes up last, once the layout matches it, because ListOrderingWord works out offsets
  // from it.
  SetItemWord(kSceneListId, kListCount, static_cast<std::int32_t>(count + 1));
  return 0;
}


Vec3 ListCentre(int listId) {
  return {ItemWord(listId, kListCentre), ItemWord(listId, kListCentre + 1), ItemWord(listId, kListCentre + 2)};
}

void SetListCentre(int listId, const Vec3& c) {
  MarkGeometryChanged();
  for (int i = 0; i < 3; ++i) SetItemWord(listId, kListCentre + i, c[i]);
}

int ListFirstPoint(int listId) { return ItemIndexWord(listId, kListFirstPoint); }
int ListLastPoint(int listId) { return ItemIndexWord(listId, kListLastPoint); }

// With 5 ids, ordering 2 starts at word 6 + 2 * 5 = 16.
std::uint32_t ListOrderingWord(int listId, int ordering) {
  return 6 + static_cast<std::uint32_t>(ordering) * ListCount(listId);
}

int ListId(int listId, int ordering, std::uint32_t index) {
  return ItemIndexWord(listId, ListOrderingWord(listId, ordering) + index);
}

void SetListId(int listId, int ordering, std::uint32_t index, std::int16_t id) {
  SetItemWord(listId, ListOrderingWord(listId, ordering) + index, id);
}

int RecordLink(int recordId) { return ItemIndexWord(recordId, 0); }
void SetRecordLink(int recordId, std::int16_t link) { SetItemWord(recordId, 0, link); }

Vec3 RecordCentre(int recordId) { return {ItemWord(recordId, 1), ItemWord(recordId, 2), ItemWord(recordId, 3)}; }

void SetRecordCentre(int recordId, const Vec3& c) {
  for (int i = 0; i < 3; ++i) SetItemWord(recordId, 1 + i, c[i]);
}

Transform RecordTransform(int recordId) {
  Transform t;
  // The transform starts at byte 8, after the link word and three centre words.
  LoadTransform(t, ItemData(recordId) + 8);
  return t;
}

void SetRecordTransform(int recordId, const Transform& t) { StoreTransform(t, ItemData(recordId) + 8); }

int ObjectRecordA(int objectId) { return RecordLink(objectId); }
int ObjectList(int objectId) { return RecordLink(RecordLink(objectId)); }
// Holds only because the title is appended directly before its list.
int ObjectTitle(int objectId) { return ObjectList(objectId) - 1; }


std::string TitleText(int textId) {
  const char* p = reinterpret_cast<const char*>(ItemData(textId));
  return std::string(p, ItemSize(textId));
}

}  // namespace volmar
