// A scene file's store as read from disk, before it joins the scene: its structural checks,
// appending it to the store, and relocating the appended items into the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/transform.h"

namespace volmar {

// The three raw blocks exactly as a native file holds them (little-endian): the points,
// the directory with end offsets relative to the file, and the item data, last item first.
struct LoadedStore {
  std::vector<std::uint8_t> points, directory, data;
};

// Every check a file must pass before anything of it is appended: the directory's kinds,
// end offsets and item sizes, the four scene items, every id in lists and links and every
// point index and point range. True when the store may be appended.
bool ValidLoadedStore(const LoadedStore& s);

// Appends the points at pointCount and the file's items after the last item, with the end
// offsets still relative to the first appended item; the file's own four scene items are
// not appended but kept in the load record (title, objects, placements) for
// MergeLoadedStore. Reserves room for the merge as well, so that on success the merge cannot
// run out. 0, or kOutOfStoreMemory with the store unchanged.
int AppendLoadedStore(const LoadedStore& s);

// What the last successful append brought in.
struct LoadRecord {
  std::uint32_t items = 0, points = 0;     // appended items (the file's items 4..) and points
  std::vector<std::uint8_t> title;         // the file's scene title
  std::vector<std::int16_t> objects;       // its scene list, with the file's ids
  Transform recordA, recordB;              // its scene placement
  bool noRoom = false;                     // set when an append found no room: the scene is full
};
LoadRecord& LastLoad();

// Relocates the appended items into the scene: end offsets, odd sizes, point indices, ids and
// links; joins the loaded scene list to the scene's; takes over the loaded scene title and
// placement when `takeOver` is set or the scene was empty; drops the file's own four scene
// items and compacts. 0, or kOutOfStoreMemory with every loaded item dropped.
int MergeLoadedStore(int takeOver);

}  // namespace volmar
