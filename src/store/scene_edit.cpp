// Scene editing: list editing, gathering and purging points, reversing polygons, deleting
// objects, taking objects out of the scene and putting them back, and the scene statistics.
#include "store/scene_edit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "resources/strings.h"
#include "services/program_services.h"
#include "store/footprint.h"
#include "store/placement.h"
#include "store/scene.h"

namespace volmar {
namespace {

constexpr std::uint32_t kFirstIdWord = kListHeaderBytes / 2;

bool IsListItem(int id) {
  if (!ValidItemId(id) || KindByte(id) == kDeletedByte || ItemSize(id) < kListHeaderBytes) return false;
  std::uint8_t kind = KindOf(id);
  return kind == kPolygonList || kind == kSceneList || kind == kFixedPolygonList;
}

bool IsPolygonList(int id) { return IsListItem(id) && KindOf(id) != kSceneList; }

// Records are told by their size only: Edit > Remove marks a record deleted before it is
// taken apart, so its kind byte says nothing any more.
bool IsRecord(int id) { return ValidItemId(id) && ItemSize(id) == kObjectRecordBytes; }

// How many ids of a list are really there, `orderings` orderings of `count` words each: a
// damaged count never makes us read past the item.
std::uint32_t HeldIds(int listId, std::uint32_t orderings) {
  if (!IsListItem(listId)) return 0;
  std::uint32_t held = (ItemSize(listId) - kListHeaderBytes) / 2;
  return std::min<std::uint32_t>(orderings * ListCount(listId), held);
}

std::uint32_t Ordering0Ids(int listId) { return HeldIds(listId, 1); }

template <typename F>
void ForEachPolygon(int listId, F&& f) {
  std::uint32_t n = Ordering0Ids(listId);
  for (std::uint32_t i = 0; i < n; ++i) {
    int id = ItemIndexWord(listId, kFirstIdWord + i);
    if (ValidItemId(id)) f(id);
  }
}

template <typename F>
void ForEachVertex(int polygonId, F&& f) {
  std::uint32_t n = PolygonVertexCount(polygonId);
  for (std::uint32_t i = 0; i < n; ++i) f(i, int{PolygonVertex(polygonId, i)});
}

// Squeezes the ids that `drop` picks out of the first `n` ids of a list (order of the others
// kept); returns how many went. The freed words are left at the end of the n.
template <typename Drop>
std::uint32_t SqueezeIds(int listId, std::uint32_t n, Drop&& drop) {
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    int id = ItemIndexWord(listId, kFirstIdWord + i);
    if (drop(id)) continue;
    SetItemWord(listId, kFirstIdWord + kept++, id);
  }
  return n - kept;
}

// The byte offset just past ordering 0.
std::uint32_t Ordering0End(int listId) { return kListHeaderBytes + 2 * Ordering0Ids(listId); }

// Takes ids out of ordering 0 and shrinks the list to match. Anything after ordering 0
// slides down with it, so the item only loses the dropped words.
template <typename Drop>
void DropFromOrdering0(int listId, Drop&& drop) {
  std::uint32_t n = Ordering0Ids(listId);
  std::uint32_t end = Ordering0End(listId);
  std::uint32_t r = SqueezeIds(listId, n, drop);
  if (r == 0) return;
  std::uint8_t* data = ItemData(listId);
  std::memmove(data + end - 2 * r, data + end, ItemSize(listId) - end);
  SetItemWord(listId, kListCount, static_cast<std::int32_t>(n - r));
  ResizeItem(-static_cast<std::int32_t>(2 * r), listId);
}

// Appends ids to ordering 0, sliding anything after it up.
int AppendToOrdering0(int listId, const std::vector<std::int16_t>& ids) {
  if (!IsListItem(listId) || ids.empty()) return 0;
  std::uint32_t n = Ordering0Ids(listId);
  std::uint32_t end = Ordering0End(listId);
  std::uint32_t oldSize = ItemSize(listId);
  std::uint32_t extra = 2 * static_cast<std::uint32_t>(ids.size());
  if (ResizeItem(static_cast<std::int32_t>(extra), listId) != 0) return kOutOfStoreMemory;
  std::uint8_t* data = ItemData(listId);
  std::memmove(data + end + extra, data + end, oldSize - end);
  for (std::uint32_t i = 0; i < ids.size(); ++i) SetItemWord(listId, kFirstIdWord + n + i, ids[i]);
  SetItemWord(listId, kListCount, static_cast<std::int32_t>(n + ids.size()));
  return 0;
}

std::int16_t ViewX(int v) { return GetViewPoint(static_cast<std::uint16_t>(v)).x; }

void SetViewX(int v, std::int32_t x) {
  Vec3 p = GetViewPoint(static_cast<std::uint16_t>(v));
  p.x = Cut16(x);
  SetViewPoint(static_cast<std::uint16_t>(v), p);
}

// The new index of point v when first..last move to the end of c points.
int GatheredIndex(int v, int first, int last, int c) {
  if (v < first) return v;
  if (v <= last) return v + c - last - 1;
  return v - (last - first + 1);
}

// Renumbers every polygon's vertices and every polygon list's range after a gather.
void RemapPointReferences(int first, int last, int c) {
  for (int id = 0; id <= LastItemId(); ++id) {
    std::uint8_t kindByte = KindByte(id);
    if (kindByte == kDeletedByte) continue;
    std::uint8_t kind = kindByte & 0x0F;
    if (kind == kPolygon) {
      std::uint8_t* corners = ItemData(id);  // the vertex words, found once
      for (std::uint32_t i = 0, n = PolygonVertexCount(id); i < n; ++i)
        PutLE16(corners + 2 * i, GatheredIndex(GetLEU16(corners + 2 * i), first, last, c));
    } else if ((kind == kPolygonList || kind == kFixedPolygonList) && ItemSize(id) >= kListHeaderBytes) {
      SetItemWord(id, kListFirstPoint, GatheredIndex(ListFirstPoint(id), first, last, c));
      SetItemWord(id, kListLastPoint, GatheredIndex(ListLastPoint(id), first, last, c));
    }
  }
}

// The polygon list an object's records lead to, or -1 when its links are broken.
int ListOfObject(int objectId) {
  if (!IsRecord(objectId) || !IsRecord(RecordLink(objectId))) return -1;
  return ObjectList(objectId);
}

// Scene-list entries whose record A links to the polygon list.
int ObjectsSharing(int listId) {
  int n = 0;
  std::uint32_t count = HeldIds(kSceneListId, 1);
  for (std::uint32_t i = 0; i < count; ++i)
    if (ListOfObject(ListId(kSceneListId, 0, i)) == listId) ++n;
  return n;
}

// Points, polygons and title of an object whose list nobody else uses.
void ReleaseGeometry(int listId) {
  GatherObjectPoints(listId);
  int first = ListFirstPoint(listId);
  // The gathered range ends the tables; dropping it is truncating the count.
  if (first >= 0 && first <= int{PointCount()} && ListLastPoint(listId) == int{PointCount()} - 1)
    SetPointCount(static_cast<std::uint16_t>(first));
  ForEachPolygon(listId, [](int p) { MarkDeleted(p); });
  int title = listId - 1;
  if (title > kSceneRecordB && KindByte(title) == kText) MarkDeleted(title);
  MarkDeleted(listId);
}

int FindDeletedEntry() {
  std::uint32_t count = HeldIds(kSceneListId, 1);
  for (std::uint32_t i = 0; i < count; ++i) {
    int b = ListId(kSceneListId, 0, i);
    if (ValidItemId(b) && KindByte(b) == kDeletedByte) return b;
  }
  return -1;
}

// What an object's footprint says about it, as far as taking out is concerned.
enum class Selection { kNoFootprint, kNotSelected, kSelected };

Selection SelectionOf(int objectId) {
  FootprintHandle f = FindFootprint(objectId);
  if (f == 0) return Selection::kNoFootprint;
  return IsSelected(f) ? Selection::kSelected : Selection::kNotSelected;
}

void SetRecordKind(int recordId, std::uint8_t kind) {
  SetKindByte(recordId, static_cast<std::uint8_t>((KindByte(recordId) & 0xF0) | kind));
}

// Step through the scene list once: objects of the previous take-out are marked for deletion,
// and the selection (or, in merge mode, everything else) is taken out.
TakeOutResult TakeOutObjects(bool merge) {
  TakeOutResult out;
  std::uint32_t count = HeldIds(kSceneListId, 1);
  for (std::uint32_t i = 0; i < count; ++i) {
    int b = ListId(kSceneListId, 0, i);
    if (!IsRecord(b)) continue;
    std::uint8_t kind = KindByte(b) == kDeletedByte ? kDeletedByte : KindOf(b);
    if (kind == kRemovedObject) {
      MarkDeleted(b);
      out.changed = true;
    } else if (kind == kObjectRecord) {
      Selection s = SelectionOf(b);
      if (!merge && s == Selection::kSelected) {
        SetRecordKind(b, kRemovedObject);
        out.changed = out.removedSelected = true;
      } else if (merge && s == Selection::kNotSelected) {
        SetRecordKind(b, kRemovedObject);
        out.changed = true;
      }
    }
  }
  return out;
}

}  // namespace

void RemoveFromScene(int objectId) {
  std::uint32_t n = HeldIds(kSceneListId, 4);
  std::uint32_t r = SqueezeIds(kSceneListId, n, [objectId](int id) { return id == objectId; });
  if (r == 0) return;
  SetItemWord(kSceneListId, kListCount, ListCount(kSceneListId) - static_cast<std::int32_t>(r / 4));
  ResizeItem(-static_cast<std::int32_t>(2 * r), kSceneListId);
}

void CollapseOrders(int listId) {
  if (!IsListItem(listId)) return;
  std::uint32_t count = ListCount(listId);
  if (ItemSize(listId) < kListHeaderBytes + 8 * count) return;  // not four orderings
  ResizeItem(-static_cast<std::int32_t>(6 * count), listId);
}

int ExpandOrders(int listId) {
  if (!IsListItem(listId)) return 0;
  std::uint32_t count = ListCount(listId);
  if (ItemSize(listId) < kListHeaderBytes + 2 * count) return 0;
  if (ResizeItem(static_cast<std::int32_t>(6 * count), listId) != 0) return kOutOfStoreMemory;
  std::uint8_t* data = ItemData(listId);
  for (int k = 1; k < 4; ++k)
    std::memcpy(data + 2 * ListOrderingWord(listId, k), data + 2 * ListOrderingWord(listId, 0), 2 * std::size_t{count});
  return 0;
}

void DropPolygonsOfKind(int listId, int kind) {
  DropFromOrdering0(listId, [kind](int id) {
    if (!ValidItemId(id) || KindByte(id) == kDeletedByte || KindOf(id) != kind) return false;
    MarkDeleted(id);
    return true;
  });
}

void DropIdsFrom(int listId, int firstId) {
  DropFromOrdering0(listId, [firstId](int id) { return id >= firstId; });
}

int AppendIdRange(int listId, int first, int last) {
  std::vector<std::int16_t> ids;
  for (int id = first; id <= last; ++id) ids.push_back(static_cast<std::int16_t>(id));
  return AppendToOrdering0(listId, ids);
}

int AppendIds(int listId, const std::vector<std::int16_t>& ids) { return AppendToOrdering0(listId, ids); }

int AppendListTo(int sourceListId, int targetListId) {
  std::vector<std::int16_t> ids;
  std::uint32_t n = Ordering0Ids(sourceListId);
  for (std::uint32_t i = 0; i < n; ++i) ids.push_back(ItemIndexWord(sourceListId, kFirstIdWord + i));
  return AppendToOrdering0(targetListId, ids);
}

void SetPolygonKinds(int listId, int kind) {
  ForEachPolygon(listId, [kind](int p) {
    if (kind >= 0 && kind <= 15) SetKindByte(p, static_cast<std::uint8_t>((KindByte(p) & 0xF0) | kind));
    else SetKindByte(p, static_cast<std::uint8_t>(kind));
  });
}

void SetObjectShade(int listId, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t gloss) {
  ForEachPolygon(listId, [=](int p) {
    ItemEntry e = ReadEntry(p);
    e.kindByte = static_cast<std::uint8_t>((gloss & 0x0F) << 4 | (e.kindByte & 0x0F));
    e.red = red;
    e.green = green;
    e.blue = blue;
    WriteEntry(p, e);
  });
}

void CopyShadeToKinds(int listId, int sourceListId) {
  if (Ordering0Ids(sourceListId) == 0) return;
  int model = ItemIndexWord(sourceListId, kFirstIdWord);
  if (!ValidItemId(model)) return;
  ItemEntry from = ReadEntry(model);
  ForEachPolygon(listId, [&from](int p) {
    ItemEntry e = ReadEntry(p);
    std::uint8_t kind = e.kindByte & 0x0F;
    if (kind != 5 && kind != 7) return;
    e.kindByte = static_cast<std::uint8_t>((from.kindByte & 0xF0) | kind);
    e.red = from.red;
    e.green = from.green;
    e.blue = from.blue;
    WriteEntry(p, e);
  });
}

void GatherObjectPoints(int listId) {
  // ViewPoints is the scratch; hidden-surface fixing gathers before it frees the table.
  if (!IsPolygonList(listId) || Store().viewPointsReleased) return;
  int first = ListFirstPoint(listId), last = ListLastPoint(listId), c = PointCount();
  if (first < 0 || last < first || last >= c - 1) return;  // empty, damaged, or already at the end
  const int n = last - first + 1;
  // In blocks of points: the object's to the scratch, those after it down, the object's back
  // at the end.
  auto model = [](int v) { return store_detail::PointAddress(Store().modelPointsBase, static_cast<std::uint16_t>(v)); };
  std::uint8_t* scratch = store_detail::PointAddress(Store().viewPointsBase, static_cast<std::uint16_t>(first));
  const std::size_t objectBytes = std::size_t{kPointBytes} * static_cast<std::size_t>(n);
  std::memcpy(scratch, model(first), objectBytes);
  std::memmove(model(first), model(last + 1), std::size_t{kPointBytes} * static_cast<std::size_t>(c - last - 1));
  std::memcpy(model(c - n), scratch, objectBytes);
  MarkGeometryChanged();
  RemapPointReferences(first, last, c);
}

void PurgeUnusedPoints(int listId, int firstPoint) {
  if (!IsPolygonList(listId) || Store().viewPointsReleased) return;
  const int from = firstPoint, c = PointCount();
  if (from < 0 || from > c) return;
  auto ours = [from, c](int v) { return v >= from && v < c; };
  for (int v = from; v < c; ++v) SetViewX(v, 0);
  ForEachPolygon(listId, [&](int p) {
    ForEachVertex(p, [&](std::uint32_t, int v) {
      if (ours(v)) SetViewX(v, -1);
    });
  });
  int r = 0;
  for (int v = from; v < c; ++v) {
    if (ViewX(v) != -1) {
      ++r;
      continue;
    }
    SetViewX(v, v - r);
    SetModelPoint(static_cast<std::uint16_t>(v - r), GetModelPoint(static_cast<std::uint16_t>(v)));
  }
  ForEachPolygon(listId, [&](int p) {
    ForEachVertex(p, [&](std::uint32_t i, int v) {
      if (ours(v)) SetItemWord(p, i, ViewX(v));
    });
  });
  SetItemWord(listId, kListFirstPoint, from);
  SetItemWord(listId, kListLastPoint, c - r - 1);
  SetPointCount(static_cast<std::uint16_t>(c - r));
}

void OffsetPolygonIndices(int polygonId, int delta) {
  if (!ValidItemId(polygonId)) return;
  ForEachVertex(polygonId, [&](std::uint32_t i, int v) { SetItemWord(polygonId, i, v + delta); });
}

void ReversePolygon(int polygonId) {
  if (!ValidItemId(polygonId)) return;
  std::uint32_t n = PolygonVertexCount(polygonId);
  if (n <= 2) return;
  std::vector<std::int16_t> v(n);
  for (std::uint32_t i = 0; i < n; ++i) v[i] = PolygonVertex(polygonId, i);
  // Reversed and turned right by three, so that the old third vertex leads: 3 2 1 n .. 4.
  std::reverse(v.begin(), v.end());
  std::rotate(v.begin(), v.end() - 3 % n, v.end());
  for (std::uint32_t i = 0; i < n; ++i) SetItemWord(polygonId, i, v[i]);
}

void ReverseAllPolygons(int listId) {
  ForEachPolygon(listId, [](int p) { ReversePolygon(p); });
}

void DeleteObjectItems(int objectId) {
  if (IsRecord(objectId)) {
    int a = RecordLink(objectId);
    if (IsRecord(a)) {
      int list = RecordLink(a);
      if (IsPolygonList(list) && ObjectsSharing(list) == 1) ReleaseGeometry(list);
      MarkDeleted(a);
    }
    MarkDeleted(objectId);
  }
  RemoveFromScene(objectId);
}

bool DeleteIfEmpty(int objectId) {
  int list = ListOfObject(objectId);
  if (list < 0) return false;
  if (IsPolygonList(list) && ListCount(list) == 0) {
    Services().showStatus(kStatusLine, LoadString(kStrNullMerge));
    DeleteObjectItems(objectId);
    CompactStore();
    return true;
  }
  UpdateCentres(objectId);
  return false;
}

TakeOutResult TakeOutSelected(bool mergeMode) {
  TakeOutResult out = TakeOutObjects(mergeMode);
  for (int b = FindDeletedEntry(); b >= 0; b = FindDeletedEntry()) {
    DeleteObjectItems(b);
    out.deleted = true;
  }
  if (out.deleted) CompactStore();
  return out;
}

std::vector<int> PutBackRemoved() {
  std::vector<int> back;
  std::uint32_t count = HeldIds(kSceneListId, 1);
  for (std::uint32_t i = 0; i < count; ++i) {
    int b = ListId(kSceneListId, 0, i);
    if (!IsRecord(b) || KindByte(b) == kDeletedByte || KindOf(b) != kRemovedObject) continue;
    SetRecordKind(b, kObjectRecord);
    back.push_back(b);
  }
  return back;
}

SceneStats SceneStatistics() {
  SceneStats s;
  std::uint32_t count = HeldIds(kSceneListId, 1);
  s.objects = ListCount(kSceneListId);
  for (std::uint32_t i = 0; i < count; ++i) {
    int list = ListOfObject(ListId(kSceneListId, 0, i));
    for (std::uint32_t j = 0; j < i && list >= 0; ++j) {
      if (ListOfObject(ListId(kSceneListId, 0, j)) == list) {
        ++s.clones;
        break;
      }
    }
  }
  s.points = PointCount();
  s.polygons = ItemCount() + 2 * s.clones - 4 * s.objects - 4;
  return s;
}

}  // namespace volmar
