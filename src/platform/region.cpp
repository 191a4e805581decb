// Regions as unions of rectangles, their band decomposition, and the region handle table.
#include "platform/region.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace volmar {

Rect Normalised(const Rect& r) {
  return Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

bool IsEmptyRect(const Rect& r) { return r.left == r.right || r.top == r.bottom; }

Rect Intersection(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return Rect{};
  return r;
}

Extremes ExtremesOf(std::span<const Point> points) {
  Extremes e{points[0], points[0]};
  for (Point p : points) {
    e.min = Point{std::min(e.min.x, p.x), std::min(e.min.y, p.y)};
    e.max = Point{std::max(e.max.x, p.x), std::max(e.max.y, p.y)};
  }
  return e;
}

namespace {

using Span = std::pair<std::int32_t, std::int32_t>;  // [first, second) along x

// The merged x spans of the rectangles that cover the whole row interval [y0, y1).
std::vector<Span> SpansCovering(const std::vector<Rect>& rects, std::int32_t y0, std::int32_t y1) {
  std::vector<Span> spans;
  for (const Rect& r : rects) {
    if (r.top <= y0 && r.bottom >= y1) spans.emplace_back(r.left, r.right);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!merged.empty() && s.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, s.second);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

// Every top and bottom edge, sorted and unique: between two neighbours no rectangle starts
// or ends, so each interval has one set of spans.
std::vector<std::int32_t> RowEdges(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  std::vector<std::int32_t> ys;
  for (const auto* list : {&a, &b}) {
    for (const Rect& r : *list) {
      ys.push_back(r.top);
      ys.push_back(r.bottom);
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  return ys;
}

// The band form of a rectangle list, optionally with each span shrunk by `shrink` columns
// at both ends (a horizontal erosion). Neighbouring rows with equal spans become one band.
std::vector<Rect> BandRects(const std::vector<Rect>& rects, std::int32_t shrink) {
  std::vector<Rect> out;
  std::vector<std::int32_t> ys = RowEdges(rects, {});
  std::vector<Span> previous;
  std::size_t previousStart = 0;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    std::vector<Span> spans;
    for (const Span& s : SpansCovering(rects, ys[i], ys[i + 1])) {
      if (s.second - s.first > 2 * shrink) spans.emplace_back(s.first + shrink, s.second - shrink);
    }
    bool continues = !spans.empty() && spans == previous && out.size() > previousStart &&
                     out.back().bottom == ys[i];
    if (continues) {
      for (std::size_t k = previousStart; k < out.size(); ++k) out[k].bottom = ys[i + 1];
    } else {
      previousStart = out.size();
      for (const Span& s : spans) out.push_back(Rect{s.first, ys[i], s.second, ys[i + 1]});
    }
    previous = std::move(spans);
  }
  return out;
}

std::vector<Rect> Transposed(const std::vector<Rect>& rects) {
  std::vector<Rect> out;
  out.reserve(rects.size());
  for (const Rect& r : rects) out.push_back(Rect{r.top, r.left, r.bottom, r.right});
  return out;
}

// a minus b, as rectangles, one row interval at a time.
std::vector<Rect> Subtract(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  std::vector<Rect> out;
  std::vector<std::int32_t> ys = RowEdges(a, b);
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    std::vector<Span> holes = SpansCovering(b, ys[i], ys[i + 1]);
    for (Span s : SpansCovering(a, ys[i], ys[i + 1])) {
      for (const Span& h : holes) {
        if (h.second <= s.first || h.first >= s.second) continue;
        if (h.first > s.first) out.push_back(Rect{s.first, ys[i], h.first, ys[i + 1]});
        s.first = std::max(s.first, h.second);
      }
      if (s.first < s.second) out.push_back(Rect{s.first, ys[i], s.second, ys[i + 1]});
    }
  }
  return out;
}

}  // namespace

void Region::Union(const Rect& r) {
  Rect n = Normalised(r);
  if (!IsEmptyRect(n)) rects_.push_back(n);
}

void Region::Union(const Region& other) {
  rects_.insert(rects_.end(), other.rects_.begin(), other.rects_.end());
}

void Region::Offset(std::int32_t dx, std::int32_t dy) {
  for (Rect& r : rects_) r = Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

Region Region::Intersect(const Rect& r) const {
  Region out;
  Rect n = Normalised(r);
  for (const Rect& own : rects_) out.Union(Intersection(own, n));
  return out;
}

bool Region::Contains(std::int32_t x, std::int32_t y) const {
  return std::any_of(rects_.begin(), rects_.end(), [x, y](const Rect& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

Rect Region::Bounds() const {
  if (rects_.empty()) return Rect{};
  Rect b = rects_.front();
  for (const Rect& r : rects_) {
    b = Rect{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
  }
  return b;
}

std::vector<Rect> Region::DisjointRects() const { return BandRects(rects_, 0); }

Region Region::Border(std::int32_t w, std::int32_t h) const {
  // Erosion by a w x h box is erosion by a row segment, then by a column segment; the
  // column step is the row step on the transposed rectangles.
  std::vector<Rect> inner = BandRects(rects_, std::max(w, 0));
  inner = Transposed(BandRects(Transposed(inner), std::max(h, 0)));
  Region out;
  out.rects_ = Subtract(rects_, inner);
  return out;
}

namespace {

// Slot 0 is never used so that a handle of 0 means "no region"; freed slots are used again.
struct HandleTable {
  std::vector<std::unique_ptr<Region>> slots = std::vector<std::unique_ptr<Region>>(1);
  std::vector<RegionHandle> freed;
  int live = 0;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

constexpr std::size_t kMaxHandles = 65535;

}  // namespace

RegionHandle CreateRegionHandle(const Region& region) {
  HandleTable& t = Table();
  std::size_t slot = t.slots.size();
  if (!t.freed.empty()) {
    slot = t.freed.back();
    t.freed.pop_back();
  } else if (slot > kMaxHandles) {
    return 0;
  } else {
    t.slots.emplace_back();
  }
  t.slots[slot] = std::make_unique<Region>(region);
  ++t.live;
  return static_cast<RegionHandle>(slot);
}

void DeleteRegionHandle(RegionHandle h) {
  HandleTable& t = Table();
  if (h == 0 || h >= t.slots.size() || !t.slots[h]) return;
  t.slots[h].reset();
  t.freed.push_back(h);
  --t.live;
}

Region* MutableRegionFromHandle(RegionHandle h) {
  HandleTable& t = Table();
  if (h == 0 || h >= t.slots.size()) return nullptr;
  return t.slots[h].get();
}

const Region* RegionFromHandle(RegionHandle h) { return MutableRegionFromHandle(h); }

int LiveRegionCount() { return Table().live; }

void ResetRegions() { Table() = HandleTable{}; }

}  // namespace volmar
