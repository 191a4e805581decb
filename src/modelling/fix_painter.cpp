// The partition-tree painter of fixed objects: from the eye's side of each splitter, the far
// half of the tree is painted first, then the splitter, then the near half.
#include "modelling/fix_hidden.h"
#include "modelling/word_array.h"
#include "render/depth_order.h"
#include "render/draw_state.h"
#include "render/painter.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {

// States of a node on the painter's stack.
enum Visit : int { kFirstVisit = 0, kSplitterNext = 1, kBackHalfNext = 2 };

int Splitter(int listId, std::uint32_t k) { return ItemIndexWord(listId, kFixedSplitterWord + k); }
int Behind(int listId, std::uint32_t n, std::uint32_t k) { return ItemIndexWord(listId, FixedBehindWord(n) + k); }
int InFront(int listId, std::uint32_t n, std::uint32_t k) { return ItemIndexWord(listId, FixedInFrontWord(n) + k); }

// Child 0 means none and is not pushed.
bool PushChild(WordArray& stack, int node) {
  if (node == 0) return true;
  return AppendWord(stack, node) == 0 && AppendWord(stack, kFirstVisit) == 0;
}

}  // namespace

RegionHandle PaintFixedObject(Surface& surface, int listId) {
  const FrameState& f = Frame();
  const DrawSettings& d = Drawing();
  RegionHandle region = f.collectExtents && !d.drawModeShift ? CreateRegionHandle(Region()) : 0;
  const std::uint32_t n = ListCount(listId);
  WordArray stack;
  if (n == 0 || CreateWordArray(stack, 2 * n) != 0) return region;
  AppendWord(stack, 0);
  AppendWord(stack, kFirstVisit);
  std::uint32_t painted = 0;
  bool go = true;
  while (go && stack.count > 0) {
    const std::uint32_t top = stack.count - 2;
    const std::uint32_t k = static_cast<std::uint32_t>(WordAt(stack, top));
    const int state = WordAt(stack, top + 1);
    if (state == kFirstVisit) {
      // A splitter turned away from the eye has the eye behind its plane: its front half is
      // the far one.
      const bool hidden = ItemKey(Splitter(listId, k)) == -1;
      SetWordAt(stack, top + 1, hidden ? kBackHalfNext : kSplitterNext);
      go = PushChild(stack, hidden ? InFront(listId, n, k) : Behind(listId, n, k));
    } else if (state == kSplitterNext) {
      const bool hadRegion = region != 0;
      region = PaintPolygons(1, surface, listId, OrderingCursor{kFixedSplitterWord + k, true}, d.frameSetting < 0,
                             region);
      if (hadRegion && region == 0) break;  // an output refused the polygon
      if (!f.quantisedPainting && ++painted % 50 == 0 && DrawingInterrupted()) break;
      stack.count -= 2;
      go = PushChild(stack, InFront(listId, n, k));
    } else {
      stack.count -= 2;
      go = PushChild(stack, Behind(listId, n, k));
    }
  }
  FreeWordArray(stack);
  return region;
}

}  // namespace volmar
