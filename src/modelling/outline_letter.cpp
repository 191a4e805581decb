// Extruding a letter's outline: contours cleaned and nested, holes bridged into their
// outlines, caps split into triangles by ear clipping and joined into convex polygons, sides
// as quads, and the solid stored as one object.
#include "modelling/outline_letter.h"

#include <algorithm>
#include <numeric>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "kernel/fixed.h"
#include "modelling/block_font.h"
#include "platform/install_paths.h"
#include "platform/outline_fonts.h"
#include "resources/strings.h"
#include "store/heap.h"
#include "store/primitives.h"
#include "store/scene.h"

namespace volmar {
namespace {

using P = OutlinePoint;

std::int64_t ContourArea2(const OutlineContour& c) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const P &a = c[i], &b = c[(i + 1) % c.size()];
    sum += std::int64_t{a.u} * b.v - std::int64_t{b.u} * a.v;
  }
  return sum;
}

// Repeated points and points on the line through their neighbours go.
OutlineContour Cleaned(OutlineContour c) {
  bool changed = true;
  while (changed && c.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < c.size() && c.size() >= 3;) {
      const P& prev = c[(i + c.size() - 1) % c.size()];
      const P& next = c[(i + 1) % c.size()];
      if (c[i] == prev || TurnArea2(prev, c[i], next) == 0) {
        c.erase(c.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      } else {
        ++i;
      }
    }
  }
  if (c.size() < 3 || ContourArea2(c) == 0) c.clear();
  return c;
}

bool Inside(const P& p, const OutlineContour& c) {
  bool in = false;
  for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    const P &a = c[i], &b = c[j];
    if ((a.v > p.v) != (b.v > p.v)) {
      // Where the edge crosses the line v = p.v, compared without division.
      std::int64_t lhs = (std::int64_t{p.u} - a.u) * (std::int64_t{b.v} - a.v);
      std::int64_t rhs = (std::int64_t{b.u} - a.u) * (std::int64_t{p.v} - a.v);
      if ((b.v > a.v) ? lhs < rhs : lhs > rhs) in = !in;
    }
  }
  return in;
}

int Sign(std::int64_t x) { return (x > 0) - (x < 0); }

bool OnSegment(const P& a, const P& b, const P& p) {
  return std::min(a.u, b.u) <= p.u && p.u <= std::max(a.u, b.u) && std::min(a.v, b.v) <= p.v && p.v <= std::max(a.v, b.v);
}

// Whether the segments a-b and c-d meet at all (touching counts).
bool Meet(const P& a, const P& b, const P& c, const P& d) {
  int d1 = Sign(TurnArea2(a, b, c)), d2 = Sign(TurnArea2(a, b, d)), d3 = Sign(TurnArea2(c, d, a)), d4 = Sign(TurnArea2(c, d, b));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(a, b, c)) || (d2 == 0 && OnSegment(a, b, d)) || (d3 == 0 && OnSegment(c, d, a)) ||
         (d4 == 0 && OnSegment(c, d, b));
}

// Whether the direction from vertex a toward b leaves a into the polygon's inside, for a
// counter-clockwise polygon with a0 before a and a1 after it.
bool InCone(const P& a0, const P& a, const P& a1, const P& b) {
  if (TurnArea2(a, a1, a0) >= 0) return TurnArea2(a, b, a0) > 0 && TurnArea2(b, a, a1) > 0;
  return !(TurnArea2(a, b, a1) >= 0 && TurnArea2(b, a, a0) >= 0);
}

using Ring = CornerRing;

struct Caps {
  const std::vector<P>& at;  // every contour point
  bool Crosses(const P& h, const P& p, const Ring& ring) const {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const P &a = at[ring[i]], &b = at[ring[(i + 1) % ring.size()]];
      if (a == h || b == h || a == p || b == p) continue;
      if (Meet(h, p, a, b)) return true;
    }
    return false;
  }

  // Joins the hole into the outline by a cut from its rightmost point to an outline point
  // it sees; false when there is none.
  bool Bridge(Ring& outline, const Ring& hole, const std::vector<Ring>& others) const {
    std::size_t j = 0;
    for (std::size_t k = 1; k < hole.size(); ++k)
      if (at[hole[k]].u > at[hole[j]].u) j = k;
    const P& h = at[hole[j]];
    std::vector<std::size_t> order(outline.size());
    std::iota(order.begin(), order.end(), 0);
    auto distance = [&](std::size_t k) {
      const P& p = at[outline[k]];
      return (std::int64_t{p.u} - h.u) * (p.u - h.u) + (std::int64_t{p.v} - h.v) * (p.v - h.v);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
    const std::size_t n = outline.size();
    for (std::size_t k : order) {
      const P& p = at[outline[k]];
      if (!InCone(at[outline[(k + n - 1) % n]], p, at[outline[(k + 1) % n]], h)) continue;
      if (Crosses(h, p, outline) || Crosses(h, p, hole)) continue;
      bool blocked = false;
      for (const Ring& other : others) blocked = blocked || Crosses(h, p, other);
      if (blocked) continue;
      Ring joined(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(k) + 1);
      for (std::size_t m = 0; m <= hole.size(); ++m) joined.push_back(hole[(j + m) % hole.size()]);
      joined.insert(joined.end(), outline.begin() + static_cast<std::ptrdiff_t>(k), outline.end());
      outline = std::move(joined);
      return true;
    }
    return false;
  }
};

// Douglas and Peucker: the points of an open run that the line from its first to its last
// point misses by more than the tolerance are kept, recursively.
void Simplify(const std::vector<std::array<double, 2>>& run, std::size_t first, std::size_t last,
              std::vector<std::array<double, 2>>& out) {
  double worst = 0;
  std::size_t at = first;
  const double du = run[last][0] - run[first][0], dv = run[last][1] - run[first][1];
  const double length = std::hypot(du, dv);
  for (std::size_t k = first + 1; k < last; ++k) {
    const double eu = run[k][0] - run[first][0], ev = run[k][1] - run[first][1];
    const double d = length > 0 ? std::fabs(du * ev - dv * eu) / length : std::hypot(eu, ev);
    if (d > worst) worst = d, at = k;
  }
  if (worst <= kOutlineTolerance) return;
  Simplify(run, first, at, out);
  out.push_back(run[at]);
  Simplify(run, at, last, out);
}

std::int64_t Volume6(const LetterSolid& s) {
  std::int64_t v = 0;
  for (const auto& f : s.faces)
    for (std::size_t k = 1; k + 1 < f.size(); ++k) {
      const auto &a = s.points[f[0]], &b = s.points[f[k]], &c = s.points[f[k + 1]];
      v += std::int64_t{a.x} * (std::int64_t{b.y} * c.z - std::int64_t{b.z} * c.y) +
           std::int64_t{a.y} * (std::int64_t{b.z} * c.x - std::int64_t{b.x} * c.z) +
           std::int64_t{a.z} * (std::int64_t{b.x} * c.y - std::int64_t{b.y} * c.x);
    }
  return v;
}

}  // namespace

bool ExtrudeOutline(const std::vector<OutlineContour>& contours, std::int32_t halfDepth, LetterSolid& out,
                    std::string& reason) {
  out = LetterSolid{};
  std::vector<OutlineContour> clean;
  for (const OutlineContour& c : contours)
    if (OutlineContour k = Cleaned(c); !k.empty()) clean.push_back(std::move(k));
  // Nesting: a contour inside an even number of others is an outline, else a hole.
  std::vector<int> depth(clean.size(), 0);
  for (std::size_t i = 0; i < clean.size(); ++i)
    for (std::size_t j = 0; j < clean.size(); ++j)
      if (i != j && Inside(clean[i][0], clean[j])) ++depth[i];
  std::vector<P> at;
  std::vector<Ring> rings(clean.size());
  for (std::size_t i = 0; i < clean.size(); ++i) {
    bool outline = depth[i] % 2 == 0;
    if ((ContourArea2(clean[i]) > 0) != outline) std::reverse(clean[i].begin(), clean[i].end());
    for (const P& p : clean[i]) {
      rings[i].push_back(static_cast<std::uint32_t>(at.size()));
      at.push_back(p);
    }
  }
  Caps caps{at};
  std::vector<Ring> cap;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    if (depth[i] % 2 != 0) continue;
    // The holes directly inside this outline, rightmost first.
    std::vector<std::size_t> holes;
    for (std::size_t j = 0; j < clean.size(); ++j)
      if (depth[j] == depth[i] + 1 && Inside(clean[j][0], clean[i])) holes.push_back(j);
    std::sort(holes.begin(), holes.end(), [&](std::size_t a, std::size_t b) {
      auto right = [&](std::size_t h) {
        std::int32_t u = clean[h][0].u;
        for (const P& p : clean[h]) u = std::max(u, p.u);
        return u;
      };
      return right(a) > right(b);
    });
    Ring outline = rings[i];
    for (std::size_t n = 0; n < holes.size(); ++n) {
      std::vector<Ring> others;
      for (std::size_t m = n + 1; m < holes.size(); ++m) others.push_back(rings[holes[m]]);
      if (!caps.Bridge(outline, rings[holes[n]], others)) {
        reason = "a hole cannot be joined to its outline";
        return false;
      }
    }
    std::vector<Ring> pieces;
    if (!CutIntoConvexPieces(at, outline, kMaxPolygonVertices, pieces)) {
      reason = "the outline cannot be split into triangles";
      return false;
    }
    cap.insert(cap.end(), pieces.begin(), pieces.end());
  }
  if (cap.empty()) {
    reason = "the character has no outline";
    return false;
  }
  // Point 2k is contour point k in front (z = -halfDepth), 2k + 1 behind it. The caps turn
  // counter-clockwise in (u, v), which is clockwise seen from the front (-z): the front cap
  // as it is faces out, the back cap reversed.
  for (const P& p : at) {
    out.points.push_back({p.v, p.u, -halfDepth});
    out.points.push_back({p.v, p.u, halfDepth});
  }
  for (const Ring& r : cap) {
    std::vector<std::uint32_t> front, back;
    for (std::uint32_t k : r) front.push_back(2 * k);
    for (auto k = r.rbegin(); k != r.rend(); ++k) back.push_back(2 * *k + 1);
    out.faces.push_back(front);
    out.faces.push_back(back);
  }
  for (const Ring& r : rings)
    for (std::size_t k = 0; k < r.size(); ++k) {
      std::uint32_t p = r[k], q = r[(k + 1) % r.size()];
      out.faces.push_back({2 * p, 2 * p + 1, 2 * q + 1, 2 * q});
    }
  if (Volume6(out) < 0)
    for (auto& f : out.faces) std::reverse(f.begin(), f.end());
  return true;
}

bool OutlineContoursOf(const std::string& family, int code, std::vector<OutlineContour>& out) {
  out.clear();
  GlyphOutline glyph;
  OutlineFontSource* fonts = OutlineFonts();
  if (!fonts || !fonts->Outline(family, code, glyph) || glyph.capHeight <= 0) return false;
  // Block capitals: seven pixels of 640 from x = -2240 (top) to the baseline at 2240.
  const double scale = 7.0 * kBlockPixel / glyph.capHeight, baseline = 3.5 * kBlockPixel;
  for (const auto& contour : glyph.contours) {
    std::vector<std::array<double, 2>> model;
    for (const auto& p : contour) model.push_back({(p[0] - glyph.advance / 2) * scale, baseline + p[1] * scale});
    // Closed: simplified as the run from the first point round to it again.
    model.push_back(model.front());
    std::vector<std::array<double, 2>> kept{model.front()};
    Simplify(model, 0, model.size() - 1, kept);
    OutlineContour rounded;
    for (const auto& p : kept)
      rounded.push_back({static_cast<std::int32_t>(std::lround(p[0])), static_cast<std::int32_t>(std::lround(p[1]))});
    out.push_back(std::move(rounded));
  }
  return true;
}

int WriteOutlineFont(const std::string& dir, const std::string& family) {
  std::vector<std::vector<OutlineContour>> letters(127);
  bool any = false;
  for (int c = 33; c <= 126; ++c) any = OutlineContoursOf(family, c, letters[static_cast<std::size_t>(c)]) || any;
  if (!any) return -1;
  return WriteFontDirectory(dir, [&](char c) {
    const auto& contours = letters[static_cast<unsigned char>(c)];
    return contours.empty() ? 1 : BuildOutlineCharacter(c, contours);
  });
}

std::string OutlineFontFolder(const std::string& family) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base = cache && *cache ? cache : std::string(home ? home : "") + "/.cache";
  // A family name is one folder name: no separators, no hidden or parent names.
  std::string name = family;
  for (char& ch : name)
    if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 32) ch = '_';
  if (name.empty() || name[0] == '.') name = std::string("_") + name;
  return base + "/volmar/fonts/" + name;
}

bool MakeOutlineFontFolder(const std::string& family, std::string& folder) {
  namespace fs = std::filesystem;
  folder = OutlineFontFolder(family);
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  const std::string part = folder + ".part-" + std::to_string(getpid());
  fs::remove_all(part, ec);
  if (!fs::create_directories(part, ec)) return false;
  const std::string renderer = ProgramFolder() + "/volmar-render";
  std::vector<std::string> args = {renderer, "--write-font", part, "--font", family};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  bool made = posix_spawn(&child, renderer.c_str(), nullptr, nullptr, argv.data(), environ) == 0 &&
              waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (made) fs::rename(part, folder, ec);
  if (!made || ec) {
    fs::remove_all(part, ec);
    return fs::is_directory(folder, ec);  // another run may have made it meanwhile
  }
  return true;
}

int BuildOutlineCharacter(char c, const std::vector<OutlineContour>& contours) {
  LetterSolid solid;
  std::string reason;
  if (!ExtrudeOutline(contours, 640, solid, reason)) return 1;
  std::uint64_t bytes = 0;
  for (const auto& f : solid.faces) bytes += 2 * f.size() + kEntryBytes + 8;
  if (std::uint64_t{PointCount()} + solid.points.size() > 65535 ||
      ReserveSpace(static_cast<std::uint32_t>(bytes + 400), static_cast<std::uint32_t>(kPointBytes * (solid.points.size() + 4))) != 0)
    return kOutOfStoreMemory;
  const std::uint16_t firstPoint = PointCount();
  const int firstPolygon = LastItemId() + 1;
  bool failed = false;
  for (const auto& p : solid.points) failed = failed || AppendPoint({Cut16(p.x), Cut16(p.y), Cut16(p.z)}) != 0;
  std::vector<std::int16_t> v;
  for (const auto& f : solid.faces) {
    if (failed) break;
    // The store winds the other way round: clockwise seen from outside.
    v.clear();
    for (auto k = f.rbegin(); k != f.rend(); ++k) v.push_back(Cut16(firstPoint + *k));
    failed = AppendPolygon(v.data(), static_cast<std::uint32_t>(2 * v.size())) != 0;
  }
  const std::string title = FormatMessageText(LoadString(kStrCharacterTitle), c);
  return FinishObject(firstPoint, firstPolygon, title.c_str(), failed);
}

}  // namespace volmar
