// The shared record of divided edges, and loops refined through it.
#include "modelling/edge_splits.h"

#include <algorithm>

namespace volmar {
namespace {

// Remembers which point divides each undirected edge and puts those points into polygon loops, so
// that polygons sharing an edge get the same corners. Adding a division fills the map, the ordered
// list and a bit set of edge ends; look-ups try the bits first. Refining walks a loop edge by
// edge, expands divided edges recursively and then strips repeats and spikes.
std::uint32_t EdgeKey(int u, int w) {
  auto lo = static_cast<std::uint32_t>(std::min(u, w)) & 0xFFFF, hi = static_cast<std::uint32_t>(std::max(u, w)) & 0xFFFF;
  return (lo << 16) | hi;
}

}  // namespace

int EdgeSplits::Find(int u, int w) const {
  if (!Ends(u) || !Ends(w)) return -1;
  const int* x = splits_.Find(EdgeKey(u, w));
  return x ? *x : -1;
}

void EdgeSplits::Add(int u, int w, int x) {
  // A second division of the same edge changes nothing, the counter included, so loops refined
  // earlier still hold.
  if (!splits_.TryEmplace(EdgeKey(u, w), x).second) return;
  ++changes_;
  divided_.push_back(EdgeKey(u, w));
  ends_.resize(0x10000 / 64);
  for (int v : {u, w}) {
    const auto i = static_cast<std::uint32_t>(v) & 0xFFFF;
    ends_[i >> 6] |= std::uint64_t{1} << (i & 63);
  }
}

void EdgeSplits::Expand(int u, int w, std::vector<int>& out, int depth) const {
  // The depth limit ends the recursion when divisions refer back to each other, as when x divides
  // u-w and w divides u-x.
  int x = depth > 64 ? -1 : Find(u, w);
  if (x < 0) return;
  Expand(u, x, out, depth + 1);
  out.push_back(x);
  Expand(x, w, out, depth + 1);
}

std::vector<int> EdgeSplits::Refine(const std::vector<int>& corners) const {
  std::vector<int> loop;
  Refine(corners, loop);
  return loop;
}

bool EdgeSplits::Refine(const std::vector<int>& corners, std::vector<int>& loop) const {
  loop.clear();
  for (std::size_t i = 0, n = corners.size(); i < n; ++i) {
    loop.push_back(corners[i]);
    if (!splits_.Empty()) Expand(corners[i], corners[i + 1 < n ? i + 1 : 0], loop, 0);
  }
  return DropRepeats(loop);
}

namespace {

// Whether a loop of at least three corners has no corner twice in a row and no spike.
bool Clean(const std::vector<int>& loop) {
  const std::size_t n = loop.size();
  if (n < 3) return false;
  // Starting from the last two corners tests the wrap-around as well.
  int before = loop[n - 2], here = loop[n - 1];
  for (int after : loop) {
    if (here == after || before == after) return false;
    before = here;
    here = after;
  }
  return true;
}

}  // namespace

bool DropRepeats(std::vector<int>& loop) {
  if (Clean(loop)) return true;
  for (bool again = true; again && loop.size() >= 2;) {
    again = false;
    loop.erase(std::unique(loop.begin(), loop.end()), loop.end());
    while (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
    for (std::size_t i = 0; loop.size() >= 3 && i < loop.size(); ++i) {
      std::size_t n = loop.size(), before = (i + n - 1) % n, after = (i + 1) % n;
      if (loop[before] != loop[after]) continue;
      // before, i, after = before: keep before, drop i and after.
      std::size_t first = std::min(i, after), second = std::max(i, after);
      // 1 2 3 2 4 becomes 1 2 4; the higher index goes first so that the lower one stays valid.
      loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(second));
      loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(first));
      again = true;
      break;
    }
  }
  if (loop.size() == 2) loop.clear();
  return false;
}

}  // namespace volmar
