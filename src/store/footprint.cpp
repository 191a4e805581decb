// Footprint blocks: creation, linking, selection, regions and extents per view family.
#include "store/footprint.h"

#include "kernel/bytes.h"
#include "kernel/view_ids.h"
#include "services/program_services.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {

// Keeps one small block for each object in a doubly linked list, with links, flags, region handles
// and extents packed as 16-bit words that Word and SetWord reach through a short lock.
// StoreFootprintView fills a block with what one view drew, creating it if needed, and the lookups
// and SelectedExtent walk the list from its head, the newest. The head, the count and the pending
// selection request are shared through FootprintState. A block owns its regions, which are deleted
// when replaced or when the block is destroyed.
constexpr std::size_t kFootprintBytes = 46;

// Word offsets, not byte offsets. An extent takes four words (left, top, right, bottom), so the
// last one ends at word 22 and the block is 23 words long; a further field needs kFootprintBytes
// raised too.
enum FootprintWord : int {
  kNewer = 0, kOlder = 1, kObject = 2, kSelected = 3, kMatter = 4,
  kRegionLeftRight = 5, kRegionTopBottom = 6, kRegionFrontBack = 7,
  kDrawIndexLeftRight = 8, kDrawIndexTopBottom = 9, kDrawIndexFrontBack = 10,
  kExtentLeftRight = 11, kExtentTopBottom = 15, kExtentFrontBack = 19,
};

std::int16_t Word(FootprintHandle h, int w) {
  std::uint8_t* p = LockBlock(h);
  std::int16_t v = p ? GetLE16(p + 2 * w) : 0;
  UnlockBlock(h);
  return v;
}

void SetWord(FootprintHandle h, int w, std::int32_t v) {
  std::uint8_t* p = LockBlock(h);
  if (p) PutLE16(p + 2 * w, v);
  UnlockBlock(h);
}

// Word gives handles above 32767 as negative numbers; the cast restores them.
FootprintHandle Link(FootprintHandle h, int w) { return static_cast<FootprintHandle>(Word(h, w)); }

// Object ids run up to 65534: the word is unsigned.
int ObjectWord(FootprintHandle h) { return static_cast<std::uint16_t>(Word(h, kObject)); }

// Word offsets of a view family's region, draw index and extent; -1 for the camera.
int RegionWord(int view) {
  switch (ViewFamily(view)) {
    case kViewLeft: return kRegionLeftRight;
    case kViewTop: return kRegionTopBottom;
    case kViewFront: return kRegionFrontBack;
    default: return -1;
  }
}
// Relies on the draw index words following the region words in the same order: 5, 6, 7 become 8,
// 9, 10.
int DrawIndexWord(int view) { int r = RegionWord(view); return r < 0 ? -1 : r + 3; }
int ExtentWord(int view) {
  switch (ViewFamily(view)) {
    case kViewLeft: return kExtentLeftRight;
    case kViewFront: return kExtentFrontBack;
    default: return kExtentTopBottom;  // the camera keeps its extent in the top/bottom slot
  }
}

}  // namespace

FootprintList& FootprintState() {
  static FootprintList list;
  return list;
}

// Does not look for an existing footprint of the object: StoreFootprintView searches first, and
// RebuildFootprints empties the list first. Returns 0 when no usable block can be had.
FootprintHandle CreateFootprint(int objectId) {
  MemHandle m = AllocBlock(kFootprintBytes, true);
  if (m == 0) return 0;
  if (m > 0xFFFF) {  // the links are 16-bit words
    FreeBlock(m);
    return 0;
  }
  FootprintHandle h = static_cast<FootprintHandle>(m);
  FootprintList& list = FootprintState();
  SetWord(h, kOlder, list.head);
  SetWord(h, kObject, objectId);
  SetWord(h, kMatter, 1);
  // Must come before the head is replaced, as it is the old head that gets the link.
  if (list.head) SetWord(list.head, kNewer, h);
  list.head = h;
  ++list.count;
  return h;
}

// Returns the newer neighbour, so that a caller can go on towards the head; for the head itself
// that is 0.
FootprintHandle DestroyFootprint(FootprintHandle h) {
  if (h == 0) return 0;
  for (int w = kRegionLeftRight; w <= kRegionFrontBack; ++w) DeleteRegionHandle(static_cast<RegionHandle>(Word(h, w)));
  FootprintHandle newer = Link(h, kNewer), older = Link(h, kOlder);
  if (newer) SetWord(newer, kOlder, older);
  if (older) SetWord(older, kNewer, newer);
  FootprintList& list = FootprintState();
  if (list.head == h) list.head = older;
  FreeBlock(h);
  --list.count;
  return newer;
}

void DestroyAllFootprints() {
  FootprintList& list = FootprintState();
  while (list.head) DestroyFootprint(list.head);
  list.count = 0;
}

// Selections, matter flags and regions are lost. The last object of the scene list ends up at the
// head.
void RebuildFootprints() {
  DestroyAllFootprints();
  for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
    int b = ListId(kSceneListId, 0, i);
    // The whole kind byte is compared, so deleted items (255) and records with high bits set get
    // no footprint.
    if (ValidItemId(b) && KindByte(b) == kObjectRecord) CreateFootprint(b);
  }
}

FootprintHandle FindFootprint(int objectId) {
  for (FootprintHandle h = FootprintState().head; h; h = Link(h, kOlder))
    if (ObjectWord(h) == objectId) return h;
  return 0;
}

// The camera has no draw index and finds nothing; among equal indices the newest footprint wins.
FootprintHandle FindByDrawIndex(int index, int view) {
  int w = DrawIndexWord(view);
  if (w < 0) return 0;
  for (FootprintHandle h = FootprintState().head; h; h = Link(h, kOlder))
    if (Word(h, w) == index) return h;
  return 0;
}

FootprintHandle NewerFootprint(FootprintHandle h) { return h ? Link(h, kNewer) : 0; }
FootprintHandle OlderFootprint(FootprintHandle h) { return h ? Link(h, kOlder) : 0; }
int FootprintObject(FootprintHandle h) { return h ? ObjectWord(h) : 0; }
int IsSelected(FootprintHandle h) { return h ? Word(h, kSelected) : 0; }
// No footprint counts as matter 1, the value a new one starts with.
int GetMatter(FootprintHandle h) { return h ? Word(h, kMatter) : 1; }

// Leaves the other footprints' flags alone, so several can be selected at once; the title follows
// the latest call.
void SetSelected(FootprintHandle h, int selected) {
  if (h == 0) return;
  SetWord(h, kSelected, selected ? 1 : 0);
  int object = ObjectWord(h);
  Services().showTitle(selected && ValidItemId(object) ? ObjectTitle(object) : kSceneTitleId);
}

void SetMatter(FootprintHandle h, int matter) {
  if (h) SetWord(h, kMatter, matter ? 1 : 0);
}

// The footprint still owns the region: the handle lasts until the next StoreFootprintView for that
// family or until the footprint is destroyed.
RegionHandle GetRegion(FootprintHandle h, int view) {
  int w = RegionWord(view);
  return h && w >= 0 ? static_cast<RegionHandle>(Word(h, w)) : 0;
}

int GetDrawIndex(FootprintHandle h, int view) {
  int w = DrawIndexWord(view);
  return h && w >= 0 ? Word(h, w) : 0;
}

Rect GetExtent(FootprintHandle h, int view) {
  if (h == 0) return {};
  int w = ExtentWord(view);
  return {Word(h, w), Word(h, w + 1), Word(h, w + 2), Word(h, w + 3)};
}

// Takes over the region on every path, storing or deleting it, so the caller must not delete it
// afterwards. Returns the matter flag, or 1 when no footprint can be made.
int StoreFootprintView(int objectId, int drawIndex, RegionHandle region, const Rect& extent, int family) {
  FootprintHandle h = FindFootprint(objectId);
  if (h == 0) h = CreateFootprint(objectId);
  if (h == 0) {
    DeleteRegionHandle(region);  // nobody would own it
    return 1;
  }
  if (family == kViewFront || family == kViewTop || family == kViewLeft) {
    int w = RegionWord(family);
    // Overwriting the word first would lose the old handle. The new region must not be the handle
    // already stored here.
    DeleteRegionHandle(static_cast<RegionHandle>(Word(h, w)));
    SetWord(h, w, region);
    SetWord(h, DrawIndexWord(family), drawIndex);
    int e = ExtentWord(family);
    SetWord(h, e, extent.left);
    SetWord(h, e + 1, extent.top);
    SetWord(h, e + 2, extent.right);
    SetWord(h, e + 3, extent.bottom);
  } else {
    // Other families have no region slot; their draw index and extent are dropped as well.
    DeleteRegionHandle(region);
  }
  return Word(h, kMatter);
}

// Extents {10, 20, 50, 60} and {30, 5, 40, 70} give {10, 5, 50, 70}. With nothing selected the
// start value comes back, whose left exceeds its right.
Rect SelectedExtent(int view) {
  Rect r{32767, 32767, 0, 0};
  for (FootprintHandle h = FootprintState().head; h; h = Link(h, kOlder))
    if (IsSelected(h)) r = UnionRect(r, GetExtent(h, view));
  return r;
}

Rect UnionRect(const Rect& a, const Rect& b) {
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// Shows no title, unlike SetSelected.
void ClearSelectionFlags() {
  for (FootprintHandle h = FootprintState().head; h; h = Link(h, kOlder)) SetWord(h, kSelected, 0);
}

void SelectNewestLater() {
  Services().deselectAll();
  FootprintState().selectNewestPending = true;
}

// Looks for the store's last item, so it must run while the new object's record is still last. The
// request is used up even when no footprint is found.
void SelectNewestNow() {
  FootprintList& list = FootprintState();
  if (!list.selectNewestPending) return;
  list.selectNewestPending = false;
  FootprintHandle h = FindFootprint(LastItemId());
  if (h) SetSelected(h, 1);
}

}  // namespace volmar
