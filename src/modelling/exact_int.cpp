// Signed 256-bit products and sums for the merge's exact tests.
#include "modelling/exact_int.h"

namespace volmar {
namespace {

// Multiplies, adds, negates and takes the sign of 256-bit two's complement numbers held as four
// 64-bit words. A product splits both magnitudes into halves and adds the partial products at
// their word positions through the carrying helper, which negation uses too; the sign goes on
// last.
__extension__ typedef unsigned __int128 WideU;

// Adds v to the words from `at` on, carrying.
void AddAt(Int256& r, WideU v, int at) {
  WideU carry = 0;
  for (int i = at; i < 4; ++i) {
    WideU s = WideU{r.word[i]} + static_cast<std::uint64_t>(v) + carry;
    r.word[i] = static_cast<std::uint64_t>(s);
    carry = s >> 64;
    v >>= 64;
    if (v == 0 && carry == 0) break;
  }
}

}  // namespace

Int256 Product(Wide a, Wide b) {
  const bool negative = (a < 0) != (b < 0);
  // Negating after the cast to unsigned keeps the lowest value, -2^127, from overflowing; its
  // magnitude is 2^127.
  const WideU ua = a < 0 ? -static_cast<WideU>(a) : static_cast<WideU>(a);
  const WideU ub = b < 0 ? -static_cast<WideU>(b) : static_cast<WideU>(b);
  const std::uint64_t a0 = static_cast<std::uint64_t>(ua), a1 = static_cast<std::uint64_t>(ua >> 64);
  const std::uint64_t b0 = static_cast<std::uint64_t>(ub), b1 = static_cast<std::uint64_t>(ub >> 64);
  Int256 r;
  AddAt(r, WideU{a0} * b0, 0);
  AddAt(r, WideU{a0} * b1, 1);
  AddAt(r, WideU{a1} * b0, 1);
  AddAt(r, WideU{a1} * b1, 2);
  return negative ? Negated(r) : r;
}

Int256 Sum(const Int256& a, const Int256& b) {
  Int256 r;
  WideU carry = 0;
  for (int i = 0; i < 4; ++i) {
    WideU s = WideU{a.word[i]} + b.word[i] + carry;
    r.word[i] = static_cast<std::uint64_t>(s);
    carry = s >> 64;
  }
  return r;
}

Int256 Negated(const Int256& a) {
  Int256 r;
  // Inverts and adds one; for zero the carry runs out of the top word and leaves zero.
  for (int i = 0; i < 4; ++i) r.word[i] = ~a.word[i];
  AddAt(r, 1, 0);
  return r;
}

int SignOf(const Int256& a) {
  if (a.word[3] >> 63) return -1;
  return (a.word[0] | a.word[1] | a.word[2] | a.word[3]) != 0 ? 1 : 0;
}

}  // namespace volmar
