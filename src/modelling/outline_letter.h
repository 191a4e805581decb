// Solid letters from outlines: a character's closed contours (holes inside outlines) extruded
// to a closed solid, its caps split into triangles and its sides into quads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/convex_pieces.h"

namespace volmar {

// One closed contour of a letter in the plane of the text, in model units: u along the line
// of text (model y), v downward (model x). Any winding; a contour inside another is a hole.
using OutlinePoint = PlanePoint;
using OutlineContour = std::vector<OutlinePoint>;

// The letter's faces before they are stored: points and polygons (indices into points)
// wound counter-clockwise seen from outside.
struct LetterSolid {
  struct Point3 {
    std::int32_t x, y, z;
  };
  std::vector<Point3> points;
  std::vector<std::vector<std::uint32_t>> faces;
};

// Extrudes the contours from z = -halfDepth to +halfDepth. Contours are cleaned first
// (repeated and collinear points dropped, contours without area dropped). False with the
// reason when the outline cannot be split into caps (contours that cross).
bool ExtrudeOutline(const std::vector<OutlineContour>& contours, std::int32_t halfDepth, LetterSolid& out,
                    std::string& reason);

// Builds the extruded letter as one object titled "Character: c" and adds it to the scene:
// 0, kOutOfStoreMemory with nothing added, or 1 when the outline cannot be extruded (or
// has nothing in it, as a blank has).
int BuildOutlineCharacter(char c, const std::vector<OutlineContour>& contours);

// How far a flattened outline may stray from the font's curves, in model units (the block
// letters are 4480 high).
constexpr double kOutlineTolerance = 16;

// The contours of character `code` in an installed family (OutlineFonts()), sized as the
// block font: capitals as tall as the block letters, standing on their baseline, the
// letter centred on its advance along the line, curves within kOutlineTolerance. False
// when the family or its glyph is not there.
bool OutlineContoursOf(const std::string& family, int code, std::vector<OutlineContour>& out);

// Writes the character files of an installed family into dir (which must exist), as
// WriteFontDirectory does for the block font; a character the family has no outline for
// gets no file. 0, -1 when the family is not installed, or the first code that failed.
int WriteOutlineFont(const std::string& dir, const std::string& family);

// Where the text dialog keeps the letters of an installed family:
// $XDG_CACHE_HOME/volmar/fonts/FAMILY (~/.cache/volmar/fonts/FAMILY without it).
std::string OutlineFontFolder(const std::string& family);
// That folder, made when it is not there yet by the renderer installed beside the program
// (volmar-render --write-font, in a process of its own, so that the scene is not touched),
// written beside it first and renamed into place when complete. True with the folder.
bool MakeOutlineFontFolder(const std::string& family, std::string& folder);

}  // namespace volmar
