// Whole numbers wide enough for the merge's exact tests: 128-bit products of plane normals
// and coordinates, and signed 256-bit sums of products of those, for the sides of points
// that three planes make.
#pragma once

#include <cstdint>

namespace volmar {

__extension__ typedef __int128 Wide;

// Two's complement in four 64-bit words, the lowest first.
struct Int256 {
  std::uint64_t word[4] = {0, 0, 0, 0};
};

// a * b, exactly.
Int256 Product(Wide a, Wide b);
Int256 Sum(const Int256& a, const Int256& b);
Int256 Negated(const Int256& a);
inline Int256 Difference(const Int256& a, const Int256& b) { return Sum(a, Negated(b)); }
int SignOf(const Int256& a);

}  // namespace volmar
