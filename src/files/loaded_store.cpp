// Checking a loaded store, appending it to the scene store and relocating it into the scene.
#include "files/loaded_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kernel/bytes.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {

namespace {

// The store counts items and points in 16-bit words, so a scene stays within 65535 of each
// however many files are included.
constexpr std::uint32_t kMaxItems = 65535;
constexpr std::uint32_t kMaxPoints = 65535;
// Room kept free after a load, as the old reader did.
constexpr std::uint32_t kLoadSlack = 2048;
// Items 0..3 of every store and file: the scene's title, list and two placement records.
constexpr std::uint32_t kSceneItems = 4;

// Read-only view of a loaded store's items.
struct View {
  const LoadedStore& s;
  std::uint32_t items() const { return static_cast<std::uint32_t>(s.directory.size() / kEntryBytes); }
  std::uint32_t pointCount() const { return static_cast<std::uint32_t>(s.points.size() / kPointBytes); }
  std::uint32_t end(std::uint32_t k) const { return GetLEU32(&s.directory[kEntryBytes * k]); }
  std::uint32_t size(std::uint32_t k) const { return end(k) - (k ? end(k - 1) : 0); }
  std::uint8_t kindByte(std::uint32_t k) const { return s.directory[kEntryBytes * k + 4]; }
  bool deleted(std::uint32_t k) const { return kindByte(k) == kDeletedByte; }
  std::uint8_t kind(std::uint32_t k) const { return kindByte(k) & 0x0F; }
  bool is(std::uint32_t k, std::uint8_t want) const { return !deleted(k) && kind(k) == want; }
  const std::uint8_t* data(std::uint32_t k) const { return s.data.data() + s.data.size() - end(k); }
  // Ids, point indices and counts are unsigned 16-bit words.
  int word(std::uint32_t k, std::uint32_t w) const { return GetLEU16(data(k) + 2 * w); }
};

bool ValidId(const View& v, int id) { return id >= 0 && static_cast<std::uint32_t>(id) < v.items(); }

bool ValidRange(const View& v, std::uint32_t k) {
  int first = v.word(k, kListFirstPoint), last = v.word(k, kListLastPoint);
  return first >= 0 && first <= last && static_cast<std::uint32_t>(last) < v.pointCount();
}

// The directory alone: known kinds, end offsets that grow and cover the data exactly.
bool ValidDirectory(const View& v) {
  std::uint32_t prev = 0;
  for (std::uint32_t k = 0; k < v.items(); ++k) {
    if (!v.deleted(k) && v.kind(k) > kFixedPolygonList) return false;
    if (v.end(k) < prev) return false;
    prev = v.end(k);
  }
  return prev == v.s.data.size();
}

// Each item's size against its kind.
bool ValidSize(const View& v, std::uint32_t k) {
  if (v.deleted(k)) return true;
  std::uint32_t size = v.size(k);
  switch (v.kind(k)) {
    case kPolygon:
      return size % 2 == 0;
    case kObjectRecord:
    case kRemovedObject:
      return size == kObjectRecordBytes;
    case kPolygonList:
    case kSceneList:
      return size >= kListHeaderBytes && size == kListHeaderBytes + 8 * (v.word(k, kListCount));
    case kFixedPolygonList:
      return size >= kListHeaderBytes && size == kListHeaderBytes + 6 * (v.word(k, kListCount));
    default:
      return true;  // titles may be odd; the merge pads them
  }
}

// An object of the scene list: record B, then record A, then a polygon list with its title
// directly before it.
bool ValidObject(const View& v, int b) {
  if (!ValidId(v, b) || !(v.is(b, kObjectRecord) || v.is(b, kRemovedObject))) return false;
  int a = v.word(b, 0);
  if (!ValidId(v, a) || !v.is(a, kObjectRecord)) return false;
  int list = v.word(a, 0);
  if (!ValidId(v, list) || !(v.is(list, kPolygonList) || v.is(list, kFixedPolygonList))) return false;
  return list >= 1 && v.is(list - 1, kText);
}

// References held by item k: ids, links, point indices and point ranges.
bool ValidReferences(const View& v, std::uint32_t k) {
  if (v.deleted(k)) return true;
  // Only lists have a count; ValidSize has made sure that theirs is inside the item.
  auto count = [&] { return std::uint32_t{static_cast<std::uint16_t>(v.word(k, kListCount))}; };
  switch (v.kind(k)) {
    case kPolygon:
      for (std::uint32_t i = 0; i < v.size(k) / 2; ++i)
        if (static_cast<std::uint32_t>(v.word(k, i)) >= v.pointCount()) return false;
      return true;
    case kObjectRecord:
    case kRemovedObject:
      return ValidId(v, v.word(k, 0));
    case kPolygonList:
      for (std::uint32_t i = 0; i < 4 * count(); ++i) {
        int id = v.word(k, 6 + i);
        if (!ValidId(v, id) || !v.is(id, kPolygon)) return false;
      }
      return ValidRange(v, k);
    case kFixedPolygonList:
      for (std::uint32_t i = 0; i < count(); ++i) {
        int id = v.word(k, 6 + i);
        if (!ValidId(v, id) || !v.is(id, kPolygon)) return false;
      }
      return ValidRange(v, k);
    case kSceneList:
      for (std::uint32_t i = 0; i < 4 * count(); ++i)
        if (!ValidObject(v, v.word(k, 6 + i))) return false;
      return true;
    default:
      return true;
  }
}

// What deleting objects later relies on: every polygon belongs to exactly one list (with
// the same polygons in its four orderings) and uses
// points of that list's range only, the lists' ranges do not overlap, and every object record
// besides the scene's is record A or B of one object of the scene list, each A with one B.
// Without these, removing one object would leave another pointing at what is gone.
// The four orderings of a polygon list hold the same polygons, each once: deleting an object
// takes the polygons of ordering 0, and drawing uses all four.
bool SameOrderings(const View& v, std::uint32_t k) {
  std::uint32_t count = (v.word(k, kListCount));
  std::vector<int> first;
  for (int o = 0; o < 4; ++o) {
    std::vector<int> ids;
    for (std::uint32_t i = 0; i < count; ++i) ids.push_back(v.word(k, 6 + o * count + i));
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
    if (o == 0) first = ids;
    if (ids != first) return false;
  }
  return true;
}

bool ValidOwnership(const View& v) {
  std::vector<int> owner(v.items(), -1), users(v.items(), 0);
  std::vector<std::pair<int, int>> ranges;
  for (std::uint32_t k = 0; k < v.items(); ++k) {
    if (!v.is(k, kPolygonList) && !v.is(k, kFixedPolygonList)) continue;
    if (v.is(k, kPolygonList) && !SameOrderings(v, k)) return false;
    std::uint32_t count = (v.word(k, kListCount));
    std::uint32_t ids = v.is(k, kPolygonList) ? 4 * count : count;
    int first = v.word(k, kListFirstPoint), last = v.word(k, kListLastPoint);
    for (std::uint32_t i = 0; i < ids; ++i) {
      int p = v.word(k, 6 + i);
      if (owner[p] >= 0 && owner[p] != static_cast<int>(k)) return false;
      owner[p] = static_cast<int>(k);
      for (std::uint32_t j = 0; j < v.size(p) / 2; ++j)
        if (v.word(p, j) < first || v.word(p, j) > last) return false;
    }
    ranges.push_back({first, last});
  }
  std::sort(ranges.begin(), ranges.end());
  for (std::size_t i = 1; i < ranges.size(); ++i)
    if (ranges[i].first <= ranges[i - 1].second) return false;
  std::uint32_t objects = (v.word(1, kListCount));
  for (std::uint32_t i = 0; i < objects; ++i) {
    int b = v.word(1, 6 + i), a = v.word(b, 0);
    if (users[b] != 0 || users[a] != 0) return false;  // each record serves one object, once
    users[b] = users[a] = 1;
  }
  for (std::uint32_t k = 0; k < v.items(); ++k) {
    if (v.is(k, kPolygon) && owner[k] < 0) return false;
    bool record = v.is(k, kObjectRecord) || v.is(k, kRemovedObject);
    if (record && k > 3 && users[k] == 0) return false;
  }
  return true;
}

std::uint32_t OddItems(const View& v) {
  std::uint32_t n = 0;
  for (std::uint32_t k = 0; k < v.items(); ++k) n += v.size(k) % 2;
  return n;
}

}  // namespace

bool ValidLoadedStore(const LoadedStore& s) {
  if (s.points.size() % kPointBytes || s.directory.size() % kEntryBytes) return false;
  View v{s};
  if (v.items() < 4 || v.items() > 65535 || v.pointCount() > 65535) return false;
  if (!ValidDirectory(v)) return false;
  for (std::uint32_t k = 0; k < v.items(); ++k)
    if (!ValidSize(v, k)) return false;
  if (!v.is(0, kText) || !v.is(1, kSceneList) || !v.is(2, kObjectRecord) || !v.is(3, kObjectRecord)) return false;
  for (std::uint32_t k = 0; k < v.items(); ++k)
    if (!ValidReferences(v, k)) return false;
  return ValidOwnership(v);
}

LoadRecord& LastLoad() {
  static LoadRecord record;
  return record;
}

int AppendLoadedStore(const LoadedStore& s) {
  auto noRoom = [] {
    LastLoad().noRoom = true;
    return kOutOfStoreMemory;
  };
  View v{s};
  // The file's own scene items (0..3) are not appended: the merge takes what it needs of them
  // from the load record. So a file of as many items as the store holds loads into an empty
  // scene, and every scene the program saves loads again.
  std::uint32_t kept = v.items() - kSceneItems, points = v.pointCount();
  if (std::uint32_t{ItemCount()} + kept > kMaxItems || std::uint32_t{PointCount()} + points > kMaxPoints)
    return noRoom();
  std::uint32_t sceneBytes = v.end(kSceneItems - 1), keptBytes = static_cast<std::uint32_t>(s.data.size()) - sceneBytes;
  // Everything the merge adds as well: odd items padded, the scene list's new ids, the title.
  std::uint64_t mergeBytes = std::uint64_t{OddItems(v)} + 8u * v.word(kSceneListId, kListCount) + v.size(0) + 1;
  if (!ItemHeapCouldHold(kept, std::uint64_t{keptBytes} + mergeBytes + kLoadSlack)) return noRoom();
  std::uint32_t itemBytes = kEntryBytes * kept + keptBytes + static_cast<std::uint32_t>(mergeBytes) + kLoadSlack;
  if (ReserveSpace(itemBytes, static_cast<std::uint32_t>(s.points.size())) != 0) return noRoom();

  StoreState& st = Store();
  std::uint16_t pc = PointCount();
  if (!s.points.empty())
    std::memcpy(st.modelPointsBase + kPointTableHeaderBytes + kPointBytes * pc, s.points.data(), s.points.size());
  SetPointCount(static_cast<std::uint16_t>(pc + points));
  if (keptBytes) std::memcpy(ItemData(LastItemId()) - keptBytes, s.data.data(), keptBytes);
  std::uint8_t* to = st.itemHeapBase + kHeapHeaderBytes + kEntryBytes * ItemCount();
  std::memcpy(to, s.directory.data() + kEntryBytes * kSceneItems, kEntryBytes * kept);
  for (std::uint32_t k = 0; k < kept; ++k)  // end offsets relative to the file's item 4
    PutLEU32(to + kEntryBytes * k, v.end(kSceneItems + k) - sceneBytes);
  PutLE16(st.itemHeapBase, static_cast<std::int32_t>(ItemCount() + kept));

  LoadRecord& r = LastLoad();
  r = {kept, points, {}, {}, {}, {}};
  r.title.assign(v.data(0), v.data(0) + v.size(0));
  for (std::uint32_t i = 0; i < static_cast<std::uint16_t>(v.word(kSceneListId, kListCount)); ++i)
    r.objects.push_back(static_cast<std::int16_t>(v.word(kSceneListId, 6 + i)));
  LoadTransform(r.recordA, v.data(kSceneRecordA) + 8);
  LoadTransform(r.recordB, v.data(kSceneRecordB) + 8);
  return 0;
}

namespace {

void RelocateList(int id, int orderings, int idDelta, int pointDelta) {
  std::uint32_t count = ListCount(id);
  for (std::uint32_t i = 0; i < orderings * count; ++i)
    SetItemWord(id, 6 + i, ItemWord(id, 6 + i) + idDelta);
  SetItemWord(id, kListFirstPoint, ItemWord(id, kListFirstPoint) + pointDelta);
  SetItemWord(id, kListLastPoint, ItemWord(id, kListLastPoint) + pointDelta);
}

void RelocateItem(int id, int idDelta, int pointDelta) {
  if (KindByte(id) == kDeletedByte) return;
  switch (KindOf(id)) {
    case kPolygon:
      for (std::uint32_t i = 0; i < ItemSize(id) / 2; ++i) SetItemWord(id, i, ItemWord(id, i) + pointDelta);
      break;
    case kPolygonList:
    case kSceneList:
      RelocateList(id, 4, idDelta, pointDelta);
      break;
    case kFixedPolygonList:
      RelocateList(id, 1, idDelta, pointDelta);
      break;
    case kObjectRecord:
    case kRemovedObject:
      SetRecordLink(id, static_cast<std::int16_t>(RecordLink(id) + idDelta));
      break;
    default:
      break;
  }
}

// Room was reserved by the caller, so these cannot fail.
// Appends the loaded objects to the scene list and copies the extended ordering 0 over the
// other three.
void JoinSceneLists(const std::vector<std::int16_t>& added, int idDelta) {
  std::uint32_t had = ListCount(kSceneListId);
  if (added.empty()) return;
  std::vector<std::int16_t> ids;
  for (std::uint32_t i = 0; i < had; ++i) ids.push_back(static_cast<std::int16_t>(ListId(kSceneListId, 0, i)));
  for (std::int16_t id : added) ids.push_back(static_cast<std::int16_t>(id + idDelta));
  ResizeItem(static_cast<std::int32_t>(8 * added.size()), kSceneListId);
  std::uint32_t total = static_cast<std::uint32_t>(ids.size());
  SetItemWord(kSceneListId, kListCount, static_cast<std::int32_t>(total));
  for (int k = 0; k < 4; ++k)
    for (std::uint32_t i = 0; i < total; ++i) SetItemWord(kSceneListId, 6 + k * total + i, ids[i]);
}

// The scene title becomes the loaded one, padded to an even size like every loaded item.
void TakeOverTitle(const std::vector<std::uint8_t>& title) {
  std::uint32_t size = static_cast<std::uint32_t>(title.size() + title.size() % 2);
  ResizeItem(static_cast<std::int32_t>(size) - static_cast<std::int32_t>(ItemSize(kSceneTitleId)), kSceneTitleId);
  std::memset(ItemData(kSceneTitleId), 0, size);
  if (!title.empty()) std::memcpy(ItemData(kSceneTitleId), title.data(), title.size());
}

}  // namespace

int MergeLoadedStore(int takeOver) {
  LoadRecord load = std::move(LastLoad());
  LastLoad() = {};
  int n = static_cast<int>(load.items);
  int c = LastItemId() - n;
  int p = PointCount() - static_cast<int>(load.points);
  // The file's item k (k >= 4) is now item c + 1 + k - 4.
  int idDelta = c + 1 - static_cast<int>(kSceneItems);
  std::uint32_t base = ItemEnd(c);
  for (int id = c + 1; id <= LastItemId(); ++id) {
    ItemEntry e = ReadEntry(id);
    e.endOffset += base;
    WriteEntry(id, e);
  }
  // The store is whole again; make room for everything below at once, so that nothing
  // is left half done.
  bool title = takeOver || ListCount(kSceneListId) == 0;
  std::uint32_t odd = 0;
  for (int id = c + 1; id <= LastItemId(); ++id) odd += ItemSize(id) % 2;
  std::int64_t titleGrowth = title ? std::int64_t(load.title.size() + 1) - ItemSize(kSceneTitleId) : 0;
  std::uint32_t need = odd + 8 * static_cast<std::uint32_t>(load.objects.size()) +
                       static_cast<std::uint32_t>(titleGrowth > 0 ? titleGrowth : 0);
  if (ReserveSpace(need, 0) != 0) {
    TruncateItems(c + 1);
    return kOutOfStoreMemory;
  }
  for (int id = c + 1; id <= LastItemId(); ++id) {
    std::uint32_t size = ItemSize(id);
    if (size % 2) {
      ResizeItem(1, id);
      ItemData(id)[size] = 0;
    }
    RelocateItem(id, idDelta, p);
  }
  JoinSceneLists(load.objects, idDelta);
  if (title) {
    TakeOverTitle(load.title);
    SetRecordTransform(kSceneRecordA, load.recordA);
    SetRecordTransform(kSceneRecordB, load.recordB);
  }
  CompactStore();
  return 0;
}

}  // namespace volmar
