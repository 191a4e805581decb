// Reading OFF, OBJ and STL meshes, and building a mesh as an object: welding, winding,
// scaling into the universe and the store's limits checked before anything is appended.
#include "files/mesh_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "files/file_commands.h"
#include "files/file_dialogs.h"
#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "files/stream.h"
#include "kernel/bytes.h"
#include "kernel/convex_pieces.h"
#include "kernel/fixed.h"
#include "platform/message_box.h"
#include "services/program_services.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/primitives.h"
#include "store/scene.h"

namespace volmar {
namespace {

// A mesh file is read whole; larger ones could not make an object within the store anyway.
constexpr std::uint64_t kMaxMeshFileBytes = 256u << 20;
// Coordinates beyond this are taken as a broken file rather than a very large model.
constexpr double kMaxCoordinate = 1e9;
// The universe reaches this far from the origin on each axis.
constexpr double kUniverseHalf = 16000;
constexpr std::uint32_t kMaxItems = 65535, kMaxPoints = 65535;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Extension(const std::string& name) {
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return "";
  return Lower(name.substr(dot));
}

// Whitespace-separated words of a text, line by line.
class Words {
 public:
  explicit Words(const std::string& text) : text_(text) {}
  // The next word on the current line; false at its end.
  bool Next(std::string& word) {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    if (at_ >= text_.size() || text_[at_] == '\n') return false;
    std::size_t start = at_;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    word.assign(text_, start, at_ - start);
    return true;
  }
  // Moves to the next line; false at the end of the text.
  bool NextLine() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    if (at_ >= text_.size()) return false;
    ++at_;
    ++line_;
    return true;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  int Line() const { return line_; }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

bool ParseNumber(const std::string& word, double& v) {
  if (word.empty()) return false;
  char* end = nullptr;
  v = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

bool ParseCount(const std::string& word, std::uint64_t& v) {
  if (word.empty() || word.size() > 12 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  v = std::stoull(word);
  return true;
}

std::string AtLine(int line, const char* what) {
  return FormatMessageText(LoadString(kStrMeshAtLine), {std::to_string(line), what});
}


// The next line's words that are not empty or a comment.
bool NextContentLine(Words& w, std::string& first, bool started) {
  while (started ? w.NextLine() : !w.AtEnd()) {
    started = true;
    if (w.Next(first) && first[0] != '#') return true;
  }
  return false;
}

// Three coordinates of a vertex as the next words (the first may have been read already).
bool ReadVertex(Words& w, const std::string* first, Mesh& mesh, std::string& reason) {
  std::string word;
  for (int k = 0; k < 3; ++k) {
    double v = 0;
    if (k == 0 && first) word = *first;
    else if (!w.Next(word)) word.clear();
    if (!ParseNumber(word, v)) {
      reason = AtLine(w.Line(), StringText(kStrMeshBadNumber));
      return false;
    }
    mesh.xyz.push_back(v);
  }
  return true;
}

bool ParseOff(const std::string& text, Mesh& mesh, std::string& reason) {
  Words w(text);
  std::string word;
  if (!NextContentLine(w, word, false) || (word != "OFF" && word != "COFF" && word != "NOFF" && word != "CNOFF")) {
    reason = StringText(kStrMeshNoOffHeader);
    return false;
  }
  // Vertex, face and edge counts, on the header's line or the lines after it.
  std::uint64_t counts[3] = {0, 0, 0};
  bool more = w.Next(word);
  for (int n = 0; n < 3; ++n) {
    if ((!more || word[0] == '#') && !NextContentLine(w, word, true)) {
      reason = StringText(kStrMeshCountsMissing);
      return false;
    }
    if (!ParseCount(word, counts[n])) {
      reason = AtLine(w.Line(), StringText(kStrMeshCountsNotNumbers));
      return false;
    }
    more = w.Next(word);
  }
  const std::uint64_t vertices = counts[0], faces = counts[1];
  // Every vertex takes at least six bytes of text and every face eight.
  if (vertices * 6 + faces * 8 > text.size()) {
    reason = StringText(kStrMeshCountsTooLarge);
    return false;
  }
  mesh.xyz.reserve(3 * vertices);
  for (std::uint64_t i = 0; i < vertices; ++i) {
    if (!NextContentLine(w, word, true)) {
      reason = StringText(kStrMeshEndsBeforeVertices);
      return false;
    }
    if (!ReadVertex(w, &word, mesh, reason)) return false;
  }
  for (std::uint64_t f = 0; f < faces; ++f) {
    std::uint64_t size = 0;
    if (!NextContentLine(w, word, true)) {
      reason = StringText(kStrMeshEndsBeforeFaces);
      return false;
    }
    if (!ParseCount(word, size) || size > text.size()) {
      reason = AtLine(w.Line(), StringText(kStrMeshBadVertexCount));
      return false;
    }
    for (std::uint64_t k = 0; k < size; ++k) {
      std::uint64_t index = 0;
      if (!w.Next(word) || !ParseCount(word, index) || index >= vertices) {
        reason = AtLine(w.Line(), StringText(kStrMeshBadIndex));
        return false;
      }
      mesh.indices.push_back(static_cast<std::uint32_t>(index));
    }
    mesh.faceSizes.push_back(static_cast<std::uint32_t>(size));
  }
  return true;
}

bool ParseObj(const std::string& text, Mesh& mesh, std::string& reason) {
  Words w(text);
  std::string word;
  bool more = NextContentLine(w, word, false);
  for (; more; more = NextContentLine(w, word, true)) {
    if (word == "v") {
      if (!ReadVertex(w, nullptr, mesh, reason)) return false;
    } else if (word == "f") {
      std::uint32_t size = 0;
      while (w.Next(word)) {
        // v, v/vt, v/vt/vn or v//vn; negative counts back from the latest vertex.
        std::string first = word.substr(0, word.find('/'));
        char* end = nullptr;
        long long index = std::strtoll(first.c_str(), &end, 10);
        long long count = static_cast<long long>(mesh.VertexCount());
        if (first.empty() || end != first.c_str() + first.size() || index == 0) {
          reason = AtLine(w.Line(), StringText(kStrMeshBadIndex));
          return false;
        }
        index = index > 0 ? index - 1 : count + index;
        if (index < 0 || index >= count) {
          reason = AtLine(w.Line(), StringText(kStrMeshBadIndex));
          return false;
        }
        mesh.indices.push_back(static_cast<std::uint32_t>(index));
        ++size;
      }
      mesh.faceSizes.push_back(size);
    }
    // Normals, texture coordinates, groups, materials and the rest do not make a solid.
  }
  return true;
}

bool ParseAsciiStl(const std::string& text, Mesh& mesh, std::string& reason) {
  Words w(text);
  std::string word;
  std::uint32_t size = 0;
  bool more = NextContentLine(w, word, false);
  for (; more; more = NextContentLine(w, word, true)) {
    if (word == "vertex") {
      if (!ReadVertex(w, nullptr, mesh, reason)) return false;
      mesh.indices.push_back(static_cast<std::uint32_t>(mesh.VertexCount() - 1));
      ++size;
    } else if (word == "endloop") {
      mesh.faceSizes.push_back(size);
      size = 0;
    }
  }
  if (size != 0) {
    reason = StringText(kStrMeshFacetNoEnd);
    return false;
  }
  return true;
}

bool ParseBinaryStl(const std::string& bytes, Mesh& mesh, std::string& reason) {
  if (bytes.size() < 84) {
    reason = StringText(kStrMeshStlTooShort);
    return false;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::uint64_t triangles = GetLEU32(data + 80);
  if (84 + 50 * triangles > bytes.size()) {
    reason = StringText(kStrMeshTriangleCountTooLarge);
    return false;
  }
  mesh.xyz.reserve(9 * triangles);
  for (std::uint64_t t = 0; t < triangles; ++t) {
    const std::uint8_t* p = data + 84 + 50 * t + 12;  // past the normal
    for (int k = 0; k < 9; ++k) {
      std::uint32_t raw = GetLEU32(p + 4 * k);
      float f;
      std::memcpy(&f, &raw, sizeof f);
      if (!std::isfinite(f) || std::fabs(f) > kMaxCoordinate) {
        reason = FormatMessageText(LoadString(kStrMeshAtTriangle), {std::to_string(t + 1), LoadString(kStrMeshBadNumber)});
        return false;
      }
      mesh.xyz.push_back(f);
    }
    for (int k = 0; k < 3; ++k) mesh.indices.push_back(static_cast<std::uint32_t>(3 * t + k));
    mesh.faceSizes.push_back(3);
  }
  return true;
}

bool ParseStl(const std::string& bytes, Mesh& mesh, std::string& reason) {
  // A binary file whose count fits its size exactly is binary even when its header begins
  // with "solid", as some writers make it.
  if (bytes.size() >= 84 && 84 + 50 * std::uint64_t{GetLEU32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 80)} == bytes.size())
    return ParseBinaryStl(bytes, mesh, reason);
  std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && bytes.compare(start, 5, "solid") == 0) return ParseAsciiStl(bytes, mesh, reason);
  return ParseBinaryStl(bytes, mesh, reason);
}

Vec3 Rounded(const double* p, double scale) {
  return {static_cast<std::int16_t>(std::lround(p[0] * scale)), static_cast<std::int16_t>(std::lround(p[1] * scale)),
          static_cast<std::int16_t>(std::lround(p[2] * scale))};
}

std::uint64_t Key(const Vec3& v) {
  return (std::uint64_t{static_cast<std::uint16_t>(v.x)} << 32) | (std::uint64_t{static_cast<std::uint16_t>(v.y)} << 16) |
         std::uint64_t{static_cast<std::uint16_t>(v.z)};
}

// A face (indices into points, counter-clockwise seen from outside) as the store can hold
// it: convex pieces within the polygon limit, each starting where its first three corners
// turn as the piece does, since drawing, fixing and merging take a polygon's facing from
// them. The face is seen along the main axis of its area; one that has no area (`area`
// false), or crosses itself there, stays as it is (cut into a fan when above the limit).
std::vector<CornerRing> FacePieces(const std::vector<Vec3>& points, const std::vector<std::uint32_t>& face, bool& area) {
  std::int64_t normal[3] = {0, 0, 0};
  for (std::size_t k = 0; k < face.size(); ++k) {
    const Vec3 &a = points[face[k]], &b = points[face[(k + 1) % face.size()]];
    for (int axis = 0; axis < 3; ++axis) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      normal[axis] += std::int64_t{a[u]} * b[v] - std::int64_t{b[u]} * a[v];
    }
  }
  int seen = 0;  // the axis along which the face has the most area
  for (int axis = 1; axis < 3; ++axis)
    if (std::llabs(normal[axis]) > std::llabs(normal[seen])) seen = axis;
  // The plane's two other axes, ordered so that the face turns counter-clockwise in them.
  int u = (seen + 1) % 3, v = (seen + 2) % 3;
  if (normal[seen] < 0) std::swap(u, v);
  std::vector<PlanePoint> at;
  CornerRing ring;
  for (std::uint32_t p : face) {
    ring.push_back(static_cast<std::uint32_t>(at.size()));
    at.push_back({points[p][u], points[p][v]});
  }
  std::vector<CornerRing> pieces;
  area = normal[seen] != 0;
  if (!area || IsConvexOnce(at, ring) || !CutIntoConvexPieces(at, ring, kMaxPolygonVertices, pieces)) {
    pieces.clear();
    if (area) StartAtTurn(at, ring);
    // A fan of pieces within the limit.
    for (std::size_t first = 1; first + 1 < ring.size(); first += kMaxPolygonVertices - 2) {
      const std::size_t last = std::min(ring.size() - 1, first + kMaxPolygonVertices - 2);
      CornerRing piece{ring[0]};
      piece.insert(piece.end(), ring.begin() + static_cast<std::ptrdiff_t>(first),
                   ring.begin() + static_cast<std::ptrdiff_t>(last) + 1);
      pieces.push_back(std::move(piece));
      if (last == ring.size() - 1) break;
    }
  }
  for (CornerRing& piece : pieces) {
    StartAtTurn(at, piece);
    for (std::uint32_t& k : piece) k = face[k];
  }
  return pieces;
}

// The mesh in model units, welded, wound and split: the object's points and polygons.
struct Welded {
  std::vector<Vec3> points;
  std::vector<std::vector<std::int16_t>> polygons;  // indices into points
  bool area = false;  // some face has an area (the others are lines, seen from any side)
};

Welded Weld(const Mesh& mesh, double scale) {
  Welded out;
  std::unordered_map<std::uint64_t, std::uint32_t> index;
  std::vector<std::uint32_t> face;
  std::size_t at = 0;
  for (std::uint32_t size : mesh.faceSizes) {
    face.clear();
    for (std::uint32_t k = 0; k < size; ++k) {
      Vec3 p = Rounded(&mesh.xyz[3 * mesh.indices[at + k]], scale);
      auto [it, added] = index.try_emplace(Key(p), static_cast<std::uint32_t>(out.points.size()));
      if (added) out.points.push_back(p);
      if (face.empty() || face.back() != it->second) face.push_back(it->second);
    }
    at += size;
    while (face.size() > 1 && face.front() == face.back()) face.pop_back();
    if (face.size() < 3) continue;
    bool area = false;
    for (const CornerRing& piece : FacePieces(out.points, face, area)) {
      // Files wind counter-clockwise seen from outside; the store the other way round,
      // from the piece's third corner back, so that the same three come first.
      const std::size_t n = piece.size();
      std::vector<std::int16_t> stored;
      for (std::size_t k = 0; k < n; ++k) stored.push_back(static_cast<std::int16_t>(piece[(2 + n - k) % n]));
      out.polygons.push_back(std::move(stored));
    }
    out.area = out.area || area;
  }
  return out;
}

// The status line after an import: how far the mesh was scaled down to fit, or what it
// brought in.
void ShowImportStatus(const std::string& name, const MeshImport& r) {
  std::string text;
  if (r.scale < 1.0) {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.3g", r.scale * 100);
    text = FormatMessageText(LoadString(kStrMeshScaled), {name, percent});
  } else {
    text = FormatMessageText(LoadString(kStrMeshRead), {name, std::to_string(r.points), std::to_string(r.polygons)});
  }
  // A long file name is cut where the status line's text ends.
  FileStatus(text.substr(0, 159).c_str());
}

}  // namespace

bool IsMeshFileName(const std::string& name) {
  std::string ext = Extension(name);
  return ext == ".off" || ext == ".obj" || ext == ".stl";
}

bool ParseMesh(const std::string& name, const std::string& bytes, Mesh& mesh, std::string& reason) {
  mesh = Mesh{};
  std::string ext = Extension(name);
  bool ok = ext == ".off"   ? ParseOff(bytes, mesh, reason)
            : ext == ".obj" ? ParseObj(bytes, mesh, reason)
            : ext == ".stl" ? ParseStl(bytes, mesh, reason)
                            : (reason = StringText(kStrMeshUnknownKind), false);
  if (ok && mesh.faceSizes.empty()) {
    reason = StringText(kStrMeshNoFaces);
    ok = false;
  }
  if (!ok) mesh = Mesh{};
  return ok;
}

MeshImport BuildMeshObject(const Mesh& mesh, const char* title) {
  MeshImport r;
  double reach = 0;
  for (std::uint32_t i : mesh.indices)
    for (int k = 0; k < 3; ++k) reach = std::max(reach, std::fabs(mesh.xyz[3 * i + k]));
  if (reach > kUniverseHalf) r.scale = kUniverseHalf / reach;
  Welded w = Weld(mesh, r.scale);
  r.points = static_cast<std::uint32_t>(w.points.size());
  r.polygons = static_cast<std::uint32_t>(w.polygons.size());
  // Everything is checked and reserved before the first append, so that a refusal leaves
  // the store as it was.
  std::uint64_t dataBytes = 0;
  for (const auto& p : w.polygons) dataBytes += 2 * p.size();
  const std::uint64_t items = w.polygons.size() + 4;  // title, list, records A and B
  dataBytes += 64 + kListHeaderBytes + 8 * w.polygons.size() + 2 * kObjectRecordBytes + 8;
  // A mesh whose faces all have no area would be an object nothing of which can be seen.
  r.result = !w.area ? kMeshEmpty : kOutOfStoreMemory;
  if (!w.area || std::uint64_t{ItemCount()} + items > kMaxItems ||
      std::uint64_t{PointCount()} + w.points.size() > kMaxPoints || !ItemHeapCouldHold(items, dataBytes) ||
      ReserveSpace(static_cast<std::uint32_t>(dataBytes + kEntryBytes * items),
                   static_cast<std::uint32_t>(kPointBytes * (w.points.size() + 4))) != 0)
    return r;
  const std::uint16_t firstPoint = PointCount();
  const int firstPolygon = LastItemId() + 1;
  bool failed = false;
  for (const Vec3& p : w.points) failed = failed || AppendPoint(p) != 0;
  std::vector<std::int16_t> vertices;
  for (const auto& polygon : w.polygons) {
    if (failed) break;
    vertices.clear();
    for (std::int16_t v : polygon) vertices.push_back(static_cast<std::int16_t>(firstPoint + v));
    failed = AppendPolygon(vertices.data(), static_cast<std::uint32_t>(2 * vertices.size())) != 0;
  }
  r.result = FinishObject(firstPoint, firstPolygon, title, failed);
  return r;
}

int ImportMeshFile(const std::string& path) {
  const std::string name = LastComponent(path);
  std::string bytes;
  {
    FileStream in;
    if (!in.OpenForReading(path)) {
      FileMessage(WithReason(msg::kFileDoesNotExist, in.Error()).c_str(), msg::kFileError, kMbOk | kMbIconError);
      return 0;
    }
    if (in.Size() > kMaxMeshFileBytes) {
      FileMessage(FillName(msg::kNotValidMesh, name + ": " + StringText(kStrMeshTooLargeFile)).c_str(), msg::kFileError,
                  kMbOk | kMbIconError);
      return 0;
    }
    bytes.resize(static_cast<std::size_t>(in.Size()));
    if (!ReadExact(in, reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size())) {
      FileMessage(WithReason(msg::kCouldNotRead, in.Error()).c_str(), msg::kFileError, kMbOk | kMbIconError);
      return 0;
    }
  }
  FileWaitCursor wait;
  FileStatus(msg::kLoadingMesh);
  Mesh mesh;
  std::string reason;
  if (!ParseMesh(name, bytes, mesh, reason)) {
    FileMessage(FillName(msg::kNotValidMesh, name + ": " + reason).c_str(), msg::kFileError, kMbOk | kMbIconError);
    FileStatus("");
    return 0;
  }
  bytes = std::string();
  std::string title = FormatMessageText(LoadString(kStrMeshTitle), name.substr(0, 60));
  MeshImport r = BuildMeshObject(mesh, title.c_str());
  if (r.result == kMeshEmpty) {
    FileMessage(FillName(msg::kNotValidMesh, name + ": " + StringText(kStrMeshNoFaceLeft)).c_str(),
                msg::kFileError, kMbOk | kMbIconError);
    FileStatus("");
    return 0;
  }
  if (r.result != 0) {
    FileMessage(msg::kMeshTooBig, msg::kNotEnoughMemory, kMbOk | kMbIconExclamation);
    FileStatus("");
    return 0;
  }
  ShowImportStatus(name, r);
  Services().setSceneModified(true);
  RebuildFootprints();
  Services().invalidateView(true);
  return 1;
}

int ImportMeshWithDialog(WindowHandle owner, const std::string& title) {
  OpenDialogRequest r;
  r.title = title;
  r.pattern = "*.*";
  if (ShowOpenDialog(owner, r) != kFileDialogOpened) return 0;
  if (!IsMeshFileName(r.path)) {
    FileMessage(FillName(msg::kNotValidMesh, r.name + ": " + StringText(kStrMeshUnknownKind)).c_str(),
                msg::kFileError, kMbOk | kMbIconExclamation);
    return 0;
  }
  return ImportMeshFile(r.path);
}

}  // namespace volmar
