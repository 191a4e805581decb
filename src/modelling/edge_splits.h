// The points that divide polygon edges, shared by every polygon that has the edge: the one
// record that merging and hidden-surface fixing keep, so that neighbouring pieces end at the
// same corners and no corner sits in the middle of a neighbour's edge.
#pragma once

#include <cstdint>
#include <vector>

#include "modelling/flat_map.h"

namespace volmar {

class EdgeSplits {
 public:
  // The point dividing the undirected edge u-w, or -1.
  int Find(int u, int w) const;
  // Records x as the point dividing u-w; an edge keeps the first point it was given.
  void Add(int u, int w, int x);
  bool Empty() const { return splits_.Empty(); }
  void Clear() {
    splits_.Clear();
    ends_.clear();
    divided_.clear();
    ++changes_;
  }
  // The edges divided so far, in the order they were divided, each as (lower end << 16) |
  // higher end.
  std::size_t DividedCount() const { return divided_.size(); }
  std::uint32_t Divided(std::size_t i) const { return divided_[i]; }
  // Counts the changes: a loop refined when it was the same is still the same.
  std::uint64_t Changes() const { return changes_; }
  // A loop with every point dividing one of its edges put in as a corner (edges divided again
  // and again in order), and no corner twice in a row. Into `loop`, true when that took
  // nothing away (see DropRepeats).
  std::vector<int> Refine(const std::vector<int>& loop) const;
  bool Refine(const std::vector<int>& corners, std::vector<int>& loop) const;
  // Whether some edge of the loop may be divided: when not, refining only drops repeats.
  bool MayDivide(const std::vector<int>& loop) const {
    if (ends_.empty() || loop.empty()) return false;
    bool previous = Ends(loop.back());
    for (int v : loop) {
      const bool here = Ends(v);
      if (previous && here) return true;
      previous = here;
    }
    return false;
  }
  // The points dividing the edge u-w, in order from u.
  std::vector<int> Between(int u, int w) const {
    std::vector<int> out;
    Expand(u, w, out, 0);
    return out;
  }

 private:
  void Expand(int u, int w, std::vector<int>& out, int depth) const;
  // Whether a point ends a divided edge: most edges have an end that ends none, and need no
  // look-up.
  bool Ends(int v) const {
    const auto i = static_cast<std::uint32_t>(v) & 0xFFFF;
    return !ends_.empty() && (ends_[i >> 6] >> (i & 63) & 1) != 0;
  }
  FlatMap<std::uint32_t, int> splits_;
  std::vector<std::uint64_t> ends_;  // a bit for every point
  std::vector<std::uint32_t> divided_;
  std::uint64_t changes_ = 0;
};

// No corner twice in a row, and no spike: a corner that the loop goes to and straight back
// from adds an edge and its reverse, nothing else, so it goes. A loop of two corners is
// emptied. True when the loop had at least three corners and kept them all.
bool DropRepeats(std::vector<int>& loop);

}  // namespace volmar
