// Meshes from other programs: OFF, OBJ and STL (ASCII and binary) files read into a neutral
// mesh, checked, and built as one object of the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace volmar {

// A mesh as a file gives it: vertices and faces that index them, each face wound
// counter-clockwise seen from outside (the files' rule).
struct Mesh {
  std::vector<double> xyz;              // three per vertex
  std::vector<std::uint32_t> indices;   // the faces' vertex indices, one face after another
  std::vector<std::uint32_t> faceSizes;  // the number of vertices of each face
  std::size_t VertexCount() const { return xyz.size() / 3; }
};

// Reads a mesh from the bytes of a file; the format comes from the name's extension (.off,
// .obj, .stl, any case). False with the reason (for the message) when the bytes are not a
// sound mesh of that format: counts beyond the file, indices beyond the vertices, values
// that are not finite numbers or beyond 1e9.
bool ParseMesh(const std::string& name, const std::string& bytes, Mesh& mesh, std::string& reason);

// Whether the name ends in .off, .obj or .stl (any case).
bool IsMeshFileName(const std::string& name);

// What building a mesh as an object did.
constexpr int kMeshEmpty = 1;  // no face left with an area after rounding and welding
struct MeshImport {
  int result = 0;            // 0 built, kMeshEmpty, or kOutOfStoreMemory over the store's
                             // limits (nothing built either way)
  double scale = 1.0;        // the uniform scale that brought it into the universe
  std::uint32_t points = 0;  // after welding
  std::uint32_t polygons = 0;
};
// Builds the mesh as one new object titled `title`: coordinates rounded to model units
// (scaled uniformly about the origin first when the mesh reaches beyond the universe),
// equal points welded, faces wound as the store winds them, faces that welding left with
// fewer than three points dropped and faces above the polygon limit split.
MeshImport BuildMeshObject(const Mesh& mesh, const char* title);

// Reads the file and imports it as an object, with the program's messages on failure
// ("File Error" when it is not a sound mesh, "Not enough memory" over the store's limits,
// the store then unchanged) and the status line saying when it was scaled. 1 or 0.
int ImportMeshFile(const std::string& path);
// File > Import Mesh...: the program's open dialog for the mesh files, then the import.
int ImportMeshWithDialog(WindowHandle owner, const std::string& title);

}  // namespace volmar
