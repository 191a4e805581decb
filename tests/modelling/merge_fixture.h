// Test fixture for merging: the modelling fixture plus recorded status texts, and checks of
// a solid's surface for what makes it right (closed, turned outward, its volume and box).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "modelling/fix_hidden.h"
#include "modelling/merge.h"
#include "modelling_fixture.h"
#include "platform/window.h"  // SetKeyDown
#include "store/scene.h"
#include "store/scene_edit.h"

namespace volmar {

using Face = std::vector<Vec3>;

class MergeTest : public ModellingTest {
 protected:
  void SetUp() override {
    ModellingTest::SetUp();
    MergeMenu() = MergeSession{};
    SetKeyDown(kKeyControl, false);
    // Merge mode's hiding and its return, on the store alone.
    Recorded().remover = [] { TakeOutSelected(MergeMenu().mode); };
    Recorded().replacer = [] { PutBackRemoved(); };
  }
  void TearDown() override {
    SetKeyDown(kKeyControl, false);
    MergeMenu() = MergeSession{};
    ModellingTest::TearDown();
  }

 public:
  using ModellingTest::AddCube;
  using ModellingTest::AddWedge;
  using ModellingTest::Place;
  using ModellingTest::Select;
  using ModellingTest::Selected;

  // A cube with corners at +-half around (x, y, z), placed by its record A.
  static int Box(std::int16_t half, std::int16_t x, std::int16_t y, std::int16_t z) {
    int b = AddCube();
    Transform s, t, c;
    Scaling(s, static_cast<std::int16_t>(half / 20), static_cast<std::int16_t>(half / 20),
            static_cast<std::int16_t>(half / 20));
    Translation(t, x, y, z);
    Compose(s, t, c);
    SetRecordTransform(ObjectRecordA(b), c);
    RefreshRecordCentres(b);
    return b;
  }

  static bool Said(const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  static int Merge(int a, int roleA, int b, int roleB, bool ctrl = false) {
    int result = -1;
    int r = MergeObjects(a, roleA, b, roleB, ctrl, "Merging", result);
    EXPECT_EQ(r, 0);
    return result;
  }

  // Every polygon of an object in model coordinates, the placement applied.
  static std::vector<Face> Faces(int objectId) {
    std::vector<Face> faces;
    int list = ObjectList(objectId);
    Transform t;
    Compose(RecordTransform(ObjectRecordA(objectId)), RecordTransform(objectId), t);
    for (std::uint32_t i = 0; i < ListCount(list); ++i) {
      int p = ListId(list, 0, i);
      Face f;
      for (std::uint32_t v = 0; v < PolygonVertexCount(p); ++v) {
        Vec3 q;
        ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(p, v))), t, q);
        f.push_back(q);
      }
      faces.push_back(f);
    }
    return faces;
  }
};

using Key3 = std::tuple<int, int, int>;
inline Key3 K(const Vec3& v) { return {v.x, v.y, v.z}; }

// Closed: with each edge split at every corner lying on it (a cut may leave a corner in the
// middle of a neighbour's edge), every stretch is used exactly once in each direction.
// `slack` lets corners that rounding put up to that far apart count as one, and on a line.
inline bool Closed(const std::vector<Face>& faces, int slack = 0) {
  std::vector<Vec3> corners;
  auto node = [&](const Vec3& v) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Vec3& c = corners[i];
      if (std::abs(c.x - v.x) <= slack && std::abs(c.y - v.y) <= slack && std::abs(c.z - v.z) <= slack) return i;
    }
    corners.push_back(v);
    return corners.size() - 1;
  };
  for (const Face& f : faces)
    for (const Vec3& v : f) node(v);
  std::map<std::pair<std::size_t, std::size_t>, int> uses;
  for (const Face& f : faces) {
    for (std::size_t i = 0; i < f.size(); ++i) {
      std::size_t from = node(f[i]), to = node(f[(i + 1) % f.size()]);
      if (from == to) continue;
      const Vec3 &p = corners[from], &q = corners[to];
      std::int64_t d[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
      std::int64_t len = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      std::vector<std::pair<std::int64_t, std::size_t>> on = {{0, from}, {len, to}};
      for (std::size_t c = 0; c < corners.size(); ++c) {
        if (c == from || c == to) continue;
        std::int64_t e[3] = {corners[c].x - p.x, corners[c].y - p.y, corners[c].z - p.z};
        std::int64_t cx = d[1] * e[2] - d[2] * e[1], cy = d[2] * e[0] - d[0] * e[2], cz = d[0] * e[1] - d[1] * e[0];
        std::int64_t t = d[0] * e[0] + d[1] * e[1] + d[2] * e[2];
        // Distance from the line squared is |d x e|^2 / |d|^2.
        bool online = cx * cx + cy * cy + cz * cz <= std::int64_t{slack} * slack * len;
        if (online && t > 0 && t < len) on.push_back({t, c});
      }
      std::sort(on.begin(), on.end());
      for (std::size_t k = 0; k + 1 < on.size(); ++k) ++uses[{on[k].second, on[k + 1].second}];
    }
  }
  for (const auto& [edge, n] : uses) {
    auto back = uses.find({edge.second, edge.first});
    if (n != 1 || back == uses.end() || back->second != 1) return false;
  }
  return !uses.empty();
}

// Newell's normal of a face: its area's direction, twice its area long.
inline std::array<double, 3> FaceNormal(const Face& f) {
  std::array<double, 3> n = {0, 0, 0};
  for (std::size_t i = 0; i < f.size(); ++i) {
    const Vec3 &a = f[i], &b = f[(i + 1) % f.size()];
    n[0] += double(a.y - b.y) * (a.z + b.z);
    n[1] += double(a.z - b.z) * (a.x + b.x);
    n[2] += double(a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// Where two sheets of a solid meet along an edge (two cubes touching along it, or two parts of
// a surface that whole units cannot hold apart), the edge is used k times each way. That is a
// solid only when the faces around the edge, in the order of their turn about it, go along
// and back by turns: then matter and empty space take turns between them. Faces that lie on
// one another (in one half-plane about the edge, as sheets put on the same points do) may
// come in any order among themselves.
inline bool SheetsTakeTurns(const std::vector<Face>& faces, const Vec3& from, const Vec3& to,
                            const std::vector<std::size_t>& along, const std::vector<std::size_t>& back) {
  __extension__ typedef __int128 Big;  // exact: a normal has at most 34 bits, an edge 17
  const std::int64_t d[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
  auto cross = [](const auto* a, const auto* b, Big* c) {
    c[0] = Big{a[1]} * b[2] - Big{a[2]} * b[1];
    c[1] = Big{a[2]} * b[0] - Big{a[0]} * b[2];
    c[2] = Big{a[0]} * b[1] - Big{a[1]} * b[0];
  };
  // Two directions across the edge, at right angles to each other and to it.
  Big e1[3], e2[3];
  std::int64_t least[3] = {0, 0, 0};  // the axis the edge runs least along
  least[std::llabs(d[0]) <= std::llabs(d[1]) && std::llabs(d[0]) <= std::llabs(d[2]) ? 0
        : (std::llabs(d[1]) <= std::llabs(d[2]) ? 1 : 2)] = 1;
  cross(d, least, e1);
  const std::int64_t e1small[3] = {static_cast<std::int64_t>(e1[0]), static_cast<std::int64_t>(e1[1]),
                                   static_cast<std::int64_t>(e1[2])};
  cross(d, e1small, e2);
  struct Turn {
    double angle;
    Big inward[3];  // from the edge into the face
    bool along;
  };
  std::vector<Turn> turns;
  for (bool forward : {true, false})
    for (std::size_t i : forward ? along : back) {
      const Face& f = faces[i];
      std::int64_t n[3] = {0, 0, 0};  // Newell's normal, exactly
      for (std::size_t k = 0; k < f.size(); ++k) {
        const Vec3 &a = f[k], &b = f[(k + 1) % f.size()];
        n[0] += std::int64_t{a.y - b.y} * (a.z + b.z);
        n[1] += std::int64_t{a.z - b.z} * (a.x + b.x);
        n[2] += std::int64_t{a.x - b.x} * (a.y + b.y);
      }
      // The face lies to the left of its own edge, seen from where its normal points.
      const std::int64_t e[3] = {forward ? d[0] : -d[0], forward ? d[1] : -d[1], forward ? d[2] : -d[2]};
      Turn t{0, {}, forward};
      cross(n, e, t.inward);
      double x = 0, y = 0;
      for (int k = 0; k < 3; ++k) {
        x += double(t.inward[k]) * double(e1[k]);
        y += double(t.inward[k]) * double(e2[k]);
      }
      t.angle = std::atan2(y, x);
      turns.push_back(t);
    }
  std::sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) { return a.angle < b.angle; });
  auto together = [](const Turn& a, const Turn& b) {
    Big c[3];
    const Big* u = a.inward;
    const Big* w = b.inward;
    c[0] = u[1] * w[2] - u[2] * w[1];
    c[1] = u[2] * w[0] - u[0] * w[2];
    c[2] = u[0] * w[1] - u[1] * w[0];
    return c[0] == 0 && c[1] == 0 && c[2] == 0 && u[0] * w[0] + u[1] * w[1] + u[2] * w[2] > 0;
  };
  // Faces in one half-plane as one group: along less back in it, -1, 0 or 1.
  std::vector<int> groups;
  for (std::size_t i = 0; i < turns.size(); ++i) {
    if (i == 0 || !together(turns[i - 1], turns[i])) groups.push_back(0);
    groups.back() += turns[i].along ? 1 : -1;
  }
  if (groups.size() > 1 && together(turns.back(), turns.front())) {
    groups.front() += groups.back();
    groups.pop_back();
  }
  // A group of as many each way passes on whichever way came before it; the others must take
  // turns.
  std::vector<int> uneven;
  for (int g : groups) {
    if (g < -1 || g > 1) return false;
    if (g != 0) uneven.push_back(g);
  }
  for (std::size_t i = 0; i < uneven.size(); ++i)
    if (uneven[i] == uneven[(i + 1) % uneven.size()]) return false;
  return true;
}

// What keeps a surface from being a closed solid, or nothing: every directed edge must be
// matched by exactly one edge going the other way between the same two corners (no corner
// in the middle of a neighbour's edge, no edge used twice), or by as many as there are where
// sheets meet along it by turns, and no face may lack area.
inline std::string Leaks(const std::vector<Face>& faces) {
  std::map<std::pair<Key3, Key3>, std::vector<std::size_t>> uses;  // directed edge -> its faces
  std::string out;
  for (std::size_t k = 0; k < faces.size(); ++k) {
    const Face& f = faces[k];
    for (std::size_t i = 0; i < f.size(); ++i) uses[{K(f[i]), K(f[(i + 1) % f.size()])}].push_back(k);
    const std::array<double, 3> n = FaceNormal(f);
    if (f.size() < 3 || (n[0] == 0 && n[1] == 0 && n[2] == 0)) {
      out += "a face without area:";
      for (const Vec3& v : f) out += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
      out += "; ";
    }
  }
  int open = 0;
  auto vec = [](const Key3& k) { return Vec3{Cut16(std::get<0>(k)), Cut16(std::get<1>(k)), Cut16(std::get<2>(k))}; };
  for (const auto& [edge, users] : uses) {
    auto back = uses.find({edge.second, edge.first});
    const std::size_t n = users.size();
    if (back != uses.end() && back->second.size() == n &&
        (n == 1 || SheetsTakeTurns(faces, vec(edge.first), vec(edge.second), users, back->second)))
      continue;
    if (++open <= 3) {
      auto [x0, y0, z0] = edge.first;
      auto [x1, y1, z1] = edge.second;
      out += "edge (" + std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(z0) + ")-(" +
             std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(z1) + ") used " + std::to_string(n) +
             " times, back " + std::to_string(back == uses.end() ? 0 : back->second.size()) + "; ";
    }
  }
  if (open > 3) out += std::to_string(open) + " open edges in all; ";
  if (uses.empty()) out += "no faces; ";
  return out;
}

// A face and the same face turned the other way, which no merged solid has: a wall without
// thickness, as two solids lying face to face would leave between them. Nothing, or the first.
inline std::string WallWithoutThickness(const std::vector<Face>& faces) {
  auto cycle = [](const Face& f, bool reversed) {
    std::vector<Key3> c;
    for (const Vec3& v : f) c.push_back(K(v));
    if (reversed) std::reverse(c.begin(), c.end());
    std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
    return c;
  };
  std::set<std::vector<Key3>> cycles;
  for (const Face& f : faces) cycles.insert(cycle(f, false));
  for (const Face& f : faces)
    if (f.size() >= 3 && cycles.count(cycle(f, true)))
      return "a face and its reverse at (" + std::to_string(f[0].x) + "," + std::to_string(f[0].y) + "," +
             std::to_string(f[0].z) + "); ";
  return "";
}

// Signed volume by the divergence theorem; its sign says which way the faces turn.
inline double Volume(const std::vector<Face>& faces) {
  double v = 0;
  for (const Face& f : faces) {
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
      const Vec3 &a = f[0], &b = f[i], &c = f[i + 1];
      double cx = double(b.y) * c.z - double(b.z) * c.y;
      double cy = double(b.z) * c.x - double(b.x) * c.z;
      double cz = double(b.x) * c.y - double(b.y) * c.x;
      v += a.x * cx + a.y * cy + a.z * cz;
    }
  }
  return v / 6;
}

// The drawing's facing comes from the first three vertices: they must turn like the face.
inline bool FirstThreeAgree(const std::vector<Face>& faces) {
  for (const Face& f : faces) {
    double n[3] = {0, 0, 0};
    for (std::size_t i = 0; i < f.size(); ++i) {  // Newell's normal of the whole face
      const Vec3 &a = f[i], &b = f[(i + 1) % f.size()];
      n[0] += double(a.y - b.y) * (a.z + b.z);
      n[1] += double(a.z - b.z) * (a.x + b.x);
      n[2] += double(a.x - b.x) * (a.y + b.y);
    }
    double u[3] = {double(f[1].x - f[0].x), double(f[1].y - f[0].y), double(f[1].z - f[0].z)};
    double w[3] = {double(f[2].x - f[1].x), double(f[2].y - f[1].y), double(f[2].z - f[1].z)};
    double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    if (c[0] * n[0] + c[1] * n[1] + c[2] * n[2] <= 0) return false;
  }
  return true;
}

inline std::pair<Vec3, Vec3> Extent(const std::vector<Face>& faces) {
  Vec3 lo{32767, 32767, 32767}, hi{-32768, -32768, -32768};
  for (const Face& f : faces)
    for (const Vec3& v : f)
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], v[i]);
        hi[i] = std::max(hi[i], v[i]);
      }
  return {lo, hi};
}

}  // namespace volmar
