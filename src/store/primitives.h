// The built-in primitives of the Create menu: cube, wedge and four spheres.
#pragma once

#include <cstdint>

namespace volmar {

// Completes an object whose points start at firstPoint and whose polygons are the items
// from firstPolygon to the last one: its title, its polygon list with the four orderings,
// records A and B, the scene entry and the centres. 0, or kOutOfStoreMemory with every
// point and item from there on taken back (also when `failed` says an append failed).
int FinishObject(std::uint16_t firstPoint, int firstPolygon, const char* title, bool failed = false);

// Each builds a complete object and adds it to the scene: 0, or kOutOfStoreMemory with
// nothing added.
int CreateCube();
int CreateWedge();
int CreateSphere(int level);  // level 1..4

}  // namespace volmar
