// Solid polygon fills by Qt's aliased edge rule, written straight into 32-bit pixels.
#include "platform/qt/span_filler.h"

#include <algorithm>

namespace volmar {

namespace {

constexpr std::int64_t kOne = 65536;  // a pixel in 16.16 fixed point
constexpr std::int64_t kHalf = kOne / 2;

std::int64_t Fixed(std::int32_t v) { return static_cast<std::int64_t>(v) * kOne; }

std::int32_t Pixel(std::int64_t fixed) { return static_cast<std::int32_t>(fixed >> 16); }

}  // namespace

void SpanFiller::Put(std::int64_t x, std::int64_t step, std::int32_t top, std::int32_t bottom) {
  Edge& e = edges_[edgeCount_++];
  e.x = x;
  e.step = step;
  e.top = top;
  e.bottom = bottom;
}

// The part of an edge beyond a side of the bounds becomes an upright edge on that side, found
// as Qt finds it: the row where the edge meets the side comes from a floating-point division
// and goes to the upright part when the edge enters the bounds, to the slanted part when it
// leaves them. True when nothing of the slanted edge is left.
bool SpanFiller::ClipToSide(Edge& e, std::int64_t side, bool rightSide) {
  const auto upright = [&](std::int32_t top, std::int32_t bottom) { Put(side, 0, top, bottom); };
  if (e.x == side) {
    if ((e.step > 0) != rightSide) return false;
    upright(e.top, e.bottom);
    return true;
  }
  const std::int64_t last = e.x + e.step * (e.bottom - e.top);
  if (last == side) {
    if ((e.step < 0) != rightSide) return false;
    upright(e.top, e.bottom);
    return true;
  }
  const bool startsLeft = e.x < side;
  if ((last < side) != startsLeft) {
    const auto rows = static_cast<std::int64_t>(static_cast<double>(side - e.x) /
                                                (static_cast<double>(e.step) * (1.0 / static_cast<double>(kOne))));
    if (startsLeft != rightSide) {  // starts outside, comes in
      const auto height = static_cast<std::int32_t>((rows + 1) >> 16);
      const std::int32_t middle = e.top + height;
      upright(e.top, middle);
      if (middle == e.bottom) return true;
      e.x += e.step * (height + 1);
      e.top = middle + 1;
    } else {  // starts inside, goes out
      const auto height = static_cast<std::int32_t>(rows >> 16);
      const std::int32_t middle = e.top + height;
      if (middle != e.bottom) {
        upright(middle + 1, e.bottom);
        e.bottom = middle;
      }
    }
    return false;
  }
  if (startsLeft != rightSide) {  // wholly outside
    upright(e.top, e.bottom);
    return true;
  }
  return false;
}

void SpanFiller::AddEdge(Point a, Point b, std::int32_t top, std::int32_t bottom, std::int64_t left,
                         std::int64_t right) {
  if (a.y == b.y) return;
  if (a.y > b.y) std::swap(a, b);
  // The rows whose centres lie in a.y <= y + 1/2 < b.y.
  Edge e{0, 0, std::max(top, a.y), std::min(bottom, b.y - 1)};
  if (e.top > e.bottom) return;
  const std::int64_t start = kHalf + Fixed(a.x);
  if (a.x == b.x) {
    Put(std::clamp(start, left, right), 0, e.top, e.bottom);
    return;
  }
  // Qt's step: the slope in floating point, truncated to 16.16.
  const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
  e.step = static_cast<std::int64_t>(slope * static_cast<double>(kOne));
  e.x = start + ((e.step * (Fixed(e.top - a.y) + kHalf)) >> 16);
  // Clipping changes nothing for an edge strictly between the sides at its first and last rows.
  const std::int64_t last = e.x + e.step * (e.bottom - e.top);
  if (std::min(e.x, last) <= left || std::max(e.x, last) >= right) {
    if (ClipToSide(e, left, false) || ClipToSide(e, right, true)) return;
  }
  Put(e.x, e.step, e.top, e.bottom);
}

bool SpanFiller::Fill(std::span<const Point> points, const Rect& bounds, PixelRows rows, std::uint32_t pixel) {
  if (points.empty()) return true;
  const auto [min, max] = ExtremesOf(points);
  if (min.x < -kReach || min.y < -kReach || max.x > kReach || max.y > kReach || max.x - min.x > kReach ||
      max.y - min.y > kReach)
    return false;
  const std::int32_t top = std::max(bounds.top, min.y), bottom = std::min(bounds.bottom - 1, max.y - 1);
  if (top > bottom || bounds.left >= bounds.right) return true;

  // Each edge gives at most itself and an upright piece on either side.
  if (edges_.size() < 3 * points.size()) edges_.resize(3 * points.size());
  edgeCount_ = 0;
  const std::int64_t left = Fixed(bounds.left), right = Fixed(bounds.right);
  for (std::size_t i = 0; i < points.size(); ++i)
    AddEdge(points[i], points[i + 1 < points.size() ? i + 1 : 0], top, bottom, left, right);
  if (edgeCount_ == 0) return true;
  const auto edges = std::span(edges_).first(edgeCount_);
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
  if (active_.size() < edgeCount_) active_.resize(edgeCount_);

  // Row by row: the edges crossing the row, in order of x, pair into the spans filled.
  const auto span = [&](std::int32_t y, std::int64_t from, std::int64_t to) {
    const std::int32_t x0 = std::max(Pixel(from), bounds.left), x1 = std::min(Pixel(to), bounds.right);
    if (x0 < x1) std::fill_n(rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.stride + x0, x1 - x0, pixel);
  };
  std::size_t next = 0, active = 0;
  for (std::int32_t y = edges[0].top;;) {
    for (; next < edges.size() && edges[next].top == y; ++next) active_[active++] = edges[next];
    if (active == 0) {
      if (next == edges.size()) break;
      y = edges[next].top;
      continue;
    }
    if (active == 2) {
      // Two edges, as in most rows of most polygons: all rows until one ends or another
      // starts, in one run.
      Edge a = active_[0], b = active_[1];
      std::int32_t last = std::min(a.bottom, b.bottom);
      if (next < edges.size()) last = std::min(last, edges[next].top - 1);
      for (; y <= last; ++y) {
        span(y, std::min(a.x, b.x), std::max(a.x, b.x));
        a.x += a.step;
        b.x += b.step;
      }
      active = 0;
      if (a.bottom >= y) active_[active++] = a;
      if (b.bottom >= y) active_[active++] = b;
      continue;
    }
    for (std::size_t i = 1; i < active; ++i) {
      const Edge e = active_[i];
      std::size_t j = i;
      for (; j > 0 && e.x < active_[j - 1].x; --j) active_[j] = active_[j - 1];
      active_[j] = e;
    }
    for (std::size_t i = 0; i + 1 < active; i += 2) span(y, active_[i].x, active_[i + 1].x);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active; ++i) {
      Edge e = active_[i];
      if (e.bottom == y) continue;
      e.x += e.step;
      active_[kept++] = e;
    }
    active = kept;
    ++y;
  }
  return true;
}

}  // namespace volmar
