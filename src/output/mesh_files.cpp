// The mesh writers: the scene's placed and welded surfaces as STL, OBJ and OFF.
#include "output/mesh_files.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

#include "kernel/bytes.h"
#include "kernel/transform.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {

using Corner = SceneMesh::Corner;

// Twice the signed volume of the object's faces, seen from the origin: positive when the
// faces are wound counter-clockwise from outside.
double WindingVolume(const SceneMesh& m, std::size_t first) {
  // Each face is cut into a fan from its first corner, so four corners give (0,1,2) and (0,2,3),
  // and the triple product a·(b×c) of each triangle is summed. Only the sign of the sum is used by
  // AddObject.
  double v = 0;
  for (std::size_t f = first; f < m.faces.size(); ++f) {
    const auto& face = m.faces[f];
    for (std::size_t i = 1; i + 1 < face.size(); ++i) {
      const Corner &a = m.corners[face[0]], &b = m.corners[face[i]], &c = m.corners[face[i + 1]];
      // The coordinates are widened to double before they are multiplied, as products of 32-bit
      // integers would overflow.
      v += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) + double(a.y) * (double(b.z) * c.x - double(b.x) * c.z) +
           double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    }
  }
  return v;
}

// The object links to record A, and record A links to the list of its polygons. The weld map lives
// for one call, so two objects that touch still get separate corners.
void AddObject(SceneMesh& m, int objectId) {
  int recordA = RecordLink(objectId), list = RecordLink(recordA);
  Transform placement;
  Compose(RecordTransform(recordA), RecordTransform(objectId), placement);
  std::map<std::tuple<int, int, int>, std::uint32_t> welded;
  std::size_t first = m.faces.size();
  // Pushed even when the object turns out to have no faces; the next object then starts at the
  // same index and the range between them is empty.
  m.firstFaceOfObject.push_back(static_cast<std::uint32_t>(first));
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int p = ListId(list, 0, i);
    if (!ValidItemId(p) || KindByte(p) == kDeletedByte || KindOf(p) != kPolygon) continue;
    std::vector<std::uint32_t> face;
    for (std::uint32_t v = 0; v < PolygonVertexCount(p); ++v) {
      Vec3 q;
      ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(p, v))), placement, q);
      // Welding compares positions after the transform, so different model points that land on the
      // same integers become one corner. An existing entry keeps its old index, and only a new one
      // appends to the corner list.
      auto [it, added] = welded.try_emplace({q.x, q.y, q.z}, static_cast<std::uint32_t>(m.corners.size()));
      if (added) m.corners.push_back({q.x, q.y, q.z});
      // Welding can make neighbours equal: 5,5,6,5 becomes 5,6,5 here, the loop below takes off
      // the closing 5, and the two corners left are too few for a face.
      if (face.empty() || face.back() != it->second) face.push_back(it->second);
    }
    while (face.size() > 1 && face.front() == face.back()) face.pop_back();
    if (face.size() >= 3) m.faces.push_back(std::move(face));
  }
  // Our own faces turn the other way; a mirrored or imported object may not: each object is
  // turned by what its faces enclose.
  if (WindingVolume(m, first) < 0)
    for (std::size_t f = first; f < m.faces.size(); ++f) std::reverse(m.faces[f].begin(), m.faces[f].end());
}

struct Normal {
  double x = 0, y = 0, z = 0;
};

// The result is not of unit length: it is twice the face's area, pointing to the side from which
// the corners run counter-clockwise. A 2 by 2 square in the xy plane gives z = 8; a face without
// area gives zero.
Normal FaceNormal(const SceneMesh& m, const std::vector<std::uint32_t>& face) {
  Normal n;  // Newell's: the whole face, not only three corners
  for (std::size_t i = 0; i < face.size(); ++i) {
    const Corner &a = m.corners[face[i]], &b = m.corners[face[(i + 1) % face.size()]];
    n.x += double(a.y - b.y) * (a.z + b.z);
    n.y += double(a.z - b.z) * (a.x + b.x);
    n.z += double(a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// The text lines of OBJ and OFF.
bool Put(ByteStream& out, const std::string& text) {
  return out.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// "x y z" after a prefix, and a line end.
std::string CornerLine(const char* prefix, const Corner& c) {
  std::string line(prefix);
  line.append(std::to_string(c.x)).append(" ").append(std::to_string(c.y)).append(" ").append(std::to_string(c.z));
  return line.append("\n");
}

// OBJ numbers corners through the whole file, so all of them are written first and the faces of
// every object index the one list.
bool WriteObj(ByteStream& out, const SceneMesh& m) {
  if (!Put(out, "# Volmar scene, model units\n")) return false;
  for (const Corner& c : m.corners)
    if (!Put(out, CornerLine("v ", c))) return false;
  for (std::size_t o = 0; o < m.firstFaceOfObject.size(); ++o) {
    if (!Put(out, std::string("o object").append(std::to_string(o + 1)).append("\n"))) return false;
    // An object's faces end where the next object's begin; the last object runs to the end of the
    // face list.
    std::size_t end = o + 1 < m.firstFaceOfObject.size() ? m.firstFaceOfObject[o + 1] : m.faces.size();
    for (std::size_t f = m.firstFaceOfObject[o]; f < end; ++f) {
      std::string line = "f";
      // OBJ counts corners from 1, so corner 0 is written as 1.
      for (std::uint32_t v : m.faces[f]) line.append(" ").append(std::to_string(v + 1));
      if (!Put(out, line.append("\n"))) return false;
    }
  }
  return true;
}

// OFF wants the corner and face counts ahead of the data, then the edge count, which is written as
// 0. Its corner indices start at 0, unlike those of OBJ.
bool WriteOff(ByteStream& out, const SceneMesh& m) {
  std::string head("OFF\n");
  head.append(std::to_string(m.corners.size())).append(" ").append(std::to_string(m.faces.size())).append(" 0\n");
  if (!Put(out, head)) return false;
  for (const Corner& c : m.corners)
    if (!Put(out, CornerLine("", c))) return false;
  for (const auto& face : m.faces) {
    std::string line = std::to_string(face.size());
    for (std::uint32_t v : face) line.append(" ").append(std::to_string(v));
    if (!Put(out, line.append("\n"))) return false;
  }
  return true;
}

// Moves the caller's pointer on by four bytes, so calls in a row fill a record. Integers beyond
// 2^24 may be rounded by the narrowing to float.
bool PutFloat(std::uint8_t*& p, double v) {
  PutLEU32(p, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
  p += 4;
  return true;
}

// All faces are triangulated before anything is written, because the triangle count stands in the
// header: 80 bytes of title, then the count. Each record is twelve floats and two bytes, 50 in
// all.
bool WriteStl(ByteStream& out, const SceneMesh& m) {
  std::vector<std::uint32_t> triangles;
  for (const auto& face : m.faces) {
    std::vector<std::uint32_t> t = Triangulate(m, face);
    triangles.insert(triangles.end(), t.begin(), t.end());
  }
  std::uint8_t header[84] = {};
  const char title[] = "Volmar scene, model units";
  std::copy(title, title + sizeof title - 1, header);
  PutLEU32(header + 80, static_cast<std::uint32_t>(triangles.size() / 3));
  if (!out.Write(header, sizeof header)) return false;
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    std::uint8_t record[50] = {};
    std::uint8_t* p = record;
    Normal n = FaceNormal(m, {triangles[t], triangles[t + 1], triangles[t + 2]});
    double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area gets the normal 0,0,0 instead of a division by zero.
    if (length == 0) length = 1;
    PutFloat(p, n.x / length);
    PutFloat(p, n.y / length);
    PutFloat(p, n.z / length);
    for (int k = 0; k < 3; ++k) {
      const Corner& c = m.corners[triangles[t + k]];
      PutFloat(p, c.x);
      PutFloat(p, c.y);
      PutFloat(p, c.z);
    }
    if (!out.Write(record, sizeof record)) return false;  // the last two bytes: no attributes
  }
  return true;
}

}  // namespace

bool MeshFormatFor(const std::string& path, MeshFormat& format) {
  std::size_t dot = path.find_last_of('.');
  // A dot followed by a separator belongs to a folder name, as in "a.b/scene", and is no
  // extension.
  if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos) return false;
  std::string ext = path.substr(dot);
  // The cast matters: tolower is undefined for negative char values.
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".stl") format = MeshFormat::kStl;
  else if (ext == ".obj") format = MeshFormat::kObj;
  else if (ext == ".off") format = MeshFormat::kOff;
  else return false;
  return true;
}

SceneMesh BuildSceneMesh() {
  SceneMesh m;
  for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
    int object = ListId(kSceneListId, 0, i);
    if (ValidItemId(object) && KindOf(object) == kObjectRecord && KindByte(object) != kDeletedByte) AddObject(m, object);
  }
  return m;
}

// Returns corner indices in threes, n - 2 triangles for n corners, each wound like the face. The
// face must have at least three corners, which AddObject ensures.
std::vector<std::uint32_t> Triangulate(const SceneMesh& m, const std::vector<std::uint32_t>& face) {
  std::vector<std::uint32_t> out;
  Normal n = FaceNormal(m, face);
  // Seen along the main axis, with the face turned counter-clockwise.
  int axis = std::abs(n.x) >= std::abs(n.y) && std::abs(n.x) >= std::abs(n.z) ? 0 : (std::abs(n.y) >= std::abs(n.z) ? 1 : 2);
  double along = axis == 0 ? n.x : (axis == 1 ? n.y : n.z);
  // The two axes follow the main one in cyclic order (y,z), (z,x) or (x,y), so a face with a
  // positive normal component appears counter-clockwise. The 64-bit values keep the differences in
  // turn from overflowing.
  auto uv = [&](std::uint32_t v) {
    const Corner& c = m.corners[v];
    std::int64_t a[3] = {c.x, c.y, c.z};
    return std::pair<std::int64_t, std::int64_t>{a[(axis + 1) % 3], a[(axis + 2) % 3]};
  };
  auto turn = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto [ax, ay] = uv(a);
    auto [bx, by] = uv(b);
    auto [cx, cy] = uv(c);
    std::int64_t cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    return along < 0 ? -cross : cross;
  };
  std::vector<std::uint32_t> left = face;
  while (left.size() > 3) {
    std::size_t n0 = left.size(), ear = n0;
    for (std::size_t i = 0; i < n0 && ear == n0; ++i) {
      std::uint32_t a = left[(i + n0 - 1) % n0], b = left[i], c = left[(i + 1) % n0];
      // A straight or inward corner cannot be an ear.
      if (turn(a, b, c) <= 0) continue;
      bool empty = true;  // no other corner inside or on the ear
      for (std::uint32_t v : left) {
        // Compared by index, so a welded corner that the outline passes twice does not block its
        // own ear.
        if (v == a || v == b || v == c) continue;
        if (turn(a, b, v) >= 0 && turn(b, c, v) >= 0 && turn(c, a, v) >= 0) empty = false;
      }
      if (empty) ear = i;
    }
    // Cutting at index 0 still removes one corner, so the loop ends: 0,1,2,3 gives the triangle
    // 3,0,1 and leaves 1,2,3.
    if (ear == n0) ear = 0;  // nothing clips cleanly: the rest is fanned
    std::size_t i = ear;
    out.insert(out.end(), {left[(i + n0 - 1) % n0], left[i], left[(i + 1) % n0]});
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
  }
  out.insert(out.end(), left.begin(), left.end());
  return out;
}

// The mesh is built anew from the scene for each call. After a failure, what was already written
// is not taken back here.
bool WriteMesh(ByteStream& out, MeshFormat format) {
  SceneMesh m = BuildSceneMesh();
  switch (format) {
    case MeshFormat::kStl: return WriteStl(out, m);
    case MeshFormat::kObj: return WriteObj(out, m);
    case MeshFormat::kOff: return WriteOff(out, m);
  }
  return false;
}

}  // namespace volmar
