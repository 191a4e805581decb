// Mesh files of the whole scene: binary STL, Wavefront OBJ and OFF. Every object is written
// placed (records A and B applied) in model units, its corners welded, its faces wound
// counter-clockwise seen from outside; STL gets triangles, OBJ and OFF the polygons as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/stream.h"

namespace volmar {

enum class MeshFormat { kStl, kObj, kOff };

// The format a file name's extension (.stl, .obj, .off, any case) asks for; false for others.
bool MeshFormatFor(const std::string& path, MeshFormat& format);

// The scene as one mesh: the corners of each object once, and its faces as corner indices.
struct SceneMesh {
  struct Corner {
    std::int32_t x, y, z;
  };
  std::vector<Corner> corners;
  std::vector<std::vector<std::uint32_t>> faces;
  std::vector<std::uint32_t> firstFaceOfObject;  // where each object's faces begin
};
SceneMesh BuildSceneMesh();

// Splits a face into triangles (ear clipping seen along its main axis); the corners of a
// face that has no area are fanned.
std::vector<std::uint32_t> Triangulate(const SceneMesh& mesh, const std::vector<std::uint32_t>& face);

// Writes the scene; false when the stream refused a byte.
bool WriteMesh(ByteStream& out, MeshFormat format);

}  // namespace volmar
