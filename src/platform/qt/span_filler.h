// Solid polygon fills written straight into 32-bit pixels, pixel for pixel as Qt's aliased
// rasteriser fills the same polygon by the even-odd rule, at a fraction of its cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/region.h"

namespace volmar {

// Rows of 32-bit pixels; stride is the distance from one row to the next, in pixels.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  std::ptrdiff_t stride = 0;
};

// Qt's aliased fill, for polygons with whole-pixel vertices: each row of pixels is cut where the
// edges pass its centres, at Qt's 16.16 fixed-point positions (so a centre exactly on an edge
// is inside on the right side of the span and outside on the left), and edges beyond the
// sides of the bounds run on along those sides, as Qt clips them.
class SpanFiller {
 public:
  // The largest coordinate and extent filled here; Qt clips larger polygons as paths first.
  static constexpr std::int32_t kReach = 32767;

  // Fills the closed polygon with the pixel inside bounds (left <= x < right, top <= y <
  // bottom, within the rows). False, painting nothing, for a polygon beyond kReach.
  bool Fill(std::span<const Point> points, const Rect& bounds, PixelRows rows, std::uint32_t pixel);

 private:
  // An edge over the rows top..bottom: x is where it crosses the first row's centre line,
  // plus half a pixel, and step what it moves a row, both in 1/65536 pixel.
  struct Edge {
    std::int64_t x, step;
    std::int32_t top, bottom;
  };

  void AddEdge(Point a, Point b, std::int32_t top, std::int32_t bottom, std::int64_t left, std::int64_t right);
  bool ClipToSide(Edge& e, std::int64_t side, bool rightSide);
  // Stores an edge field by field (a whole copy of one just built would wait on its stores).
  void Put(std::int64_t x, std::int64_t step, std::int32_t top, std::int32_t bottom);

  // Kept between polygons, which come by the thousand: the polygon's edges (the first
  // edgeCount_) and those crossing the current row.
  std::vector<Edge> edges_, active_;
  std::size_t edgeCount_ = 0;
};

}  // namespace volmar
