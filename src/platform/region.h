// Points, rectangles and regions (unions of integer rectangles), and the table of region
// handles that lets the scene store keep a region in one 16-bit word.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace volmar {

struct Point {
  std::int32_t x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle as the drawing calls take it. In the scene area's logical space top > bottom;
// whatever the direction, the rectangle covers left <= x < right between the smaller and the
// larger of top and bottom (the larger edge excluded), once normalised.
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Swaps edges so that left <= right and top <= bottom numerically.
Rect Normalised(const Rect& r);
bool IsEmptyRect(const Rect& r);  // no area once normalised
// The common part of two normalised rectangles (an empty rectangle when they do not meet).
Rect Intersection(const Rect& a, const Rect& b);

// The smallest and the largest x and y among some points (at least one).
struct Extremes {
  Point min, max;
};
Extremes ExtremesOf(std::span<const Point> points);

// A union of rectangles, in whatever units the caller uses (logical units for picking,
// device units inside the backends). It keeps the rectangles as they were added, normalised
// and without empty ones; they may overlap. DisjointRects() gives the same area as
// non-overlapping bands, which is what painting and inverting need.
class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r) { Union(r); }

  void Union(const Rect& r);
  void Union(const Region& other);
  void Offset(std::int32_t dx, std::int32_t dy);
  // The part of this region that lies inside r.
  Region Intersect(const Rect& r) const;

  bool IsEmpty() const { return rects_.empty(); }
  bool Contains(std::int32_t x, std::int32_t y) const;
  // The smallest normalised rectangle around the region; all zero when it is empty.
  Rect Bounds() const;

  const std::vector<Rect>& Rects() const { return rects_; }
  // Non-overlapping rectangles covering exactly the region: horizontal bands from the
  // smallest y down, each cut into maximal x spans from the left.
  std::vector<Rect> DisjointRects() const;
  // The part of the region within w columns or h rows of its outside (both at least 0).
  Region Border(std::int32_t w, std::int32_t h) const;

 private:
  std::vector<Rect> rects_;
};

// Region handles: 0 is none. The table holds each region until its handle is deleted.
using RegionHandle = std::uint16_t;

// A new handle owning a copy of the region; 0 when all 65535 handles are in use.
RegionHandle CreateRegionHandle(const Region& region);
// Deleting 0 or an unknown handle does nothing.
void DeleteRegionHandle(RegionHandle h);
// The region behind a handle, or nullptr for 0 and unknown handles. The pointer stays
// valid until that handle is deleted.
const Region* RegionFromHandle(RegionHandle h);
Region* MutableRegionFromHandle(RegionHandle h);
int LiveRegionCount();
// Deletes every region (tests start clean with it).
void ResetRegions();

}  // namespace volmar
