// The built-in primitives of the Create menu: cube, wedge and four spheres.
#pragma once

namespace volmar {

// Each builds a complete object and adds it to the scene: 0, or kOutOfStoreMemory with
// nothing added.
int CreateCube();
int CreateWedge();
int CreateSphere(int level);  // level 1..4

}  // namespace volmar
