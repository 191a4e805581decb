// Taking native scene files apart, changing one part of their structure, and joining them.
#include "solid_mutator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "kernel/bytes.h"

// Changes the structure of a native scene file held in memory and gives back a file whose offsets
// fit again. MutateSolidFile has Split cut the bytes into a Parts, lets a Mutator make one to
// three changes to it, and has Join lay the pieces out afresh, so a change may resize a piece
// without minding offsets. The picks come from the seed, so equal input and seed give the same
// structural change. Input that Split refuses, one seed in eight, and a result beyond maxSize go
// to LLVMFuzzerMutate, which libFuzzer provides, with the input bytes still as they came.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace volmar {
namespace {

constexpr std::size_t kHeader = 44, kLight = 14, kPoint = 6, kEntry = 10, kSettings = 30;

struct Item {
  std::array<std::uint8_t, kEntry> entry;  // its end offset is recomputed when joining
  std::vector<std::uint8_t> data;
};

// Split leaves at least kHeader bytes in header and a multiple of kPoint in points. The mutations
// keep both rules, so Join's writes at offsets 10 to 33 stay inside the header and Split can take
// the result apart again.
struct Parts {
  std::vector<std::uint8_t> header;  // the fixed header and the light records
  std::vector<std::uint8_t> points;
  std::vector<Item> items;
  std::vector<std::uint8_t> settings;
};

bool Split(const std::uint8_t* d, std::size_t n, Parts& p) {
  if (n < kHeader) return false;
  const std::uint32_t points = GetLEU32(d + 18), dir = GetLEU32(d + 22), data = GetLEU32(d + 26), settings = GetLEU32(d + 10);
  // The sections must come in the order points, directory, data, settings, which also keeps the
  // subtractions below from wrapping. The sum is made in std::size_t so that, where that is 64
  // bits wide, an offset near 2^32 cannot wrap round and pass.
  if (points < kHeader || points > dir || dir > data || data > settings || std::size_t{settings} + kSettings > n) return false;
  if ((dir - points) % kPoint || (data - dir) % kEntry) return false;
  const std::uint32_t bytes = settings - data;
  p.header.assign(d, d + points);
  p.points.assign(d + points, d + dir);
  p.items.clear();
  std::uint32_t prev = 0;
  for (std::uint32_t at = dir; at < data; at += kEntry) {
    const std::uint32_t end = GetLEU32(d + at);
    if (end < prev || end > bytes) return false;
    Item it;
    std::memcpy(it.entry.data(), d + at, kEntry);
    // End offsets count backwards from the settings, so the first item lies last. With items of 10
    // and 4 bytes the ends are 10 and 14: the first takes settings-10 to settings, the second
    // settings-14 to settings-10.
    it.data.assign(d + settings - end, d + settings - prev);
    p.items.push_back(std::move(it));
    prev = end;
  }
  p.settings.assign(d + settings, d + settings + kSettings);
  return true;
}

std::vector<std::uint8_t> Join(const Parts& p) {
  std::vector<std::uint8_t> f = p.header;
  const std::uint32_t points = static_cast<std::uint32_t>(f.size());
  f.insert(f.end(), p.points.begin(), p.points.end());
  const std::uint32_t dir = static_cast<std::uint32_t>(f.size());
  std::uint32_t end = 0;
  for (const Item& it : p.items) {
    end += static_cast<std::uint32_t>(it.data.size());
    std::array<std::uint8_t, kEntry> e = it.entry;
    PutLEU32(e.data(), end);
    f.insert(f.end(), e.begin(), e.end());
  }
  const std::uint32_t data = static_cast<std::uint32_t>(f.size());
  // Written in reverse because the end offsets summed above count back from the settings; in
  // forward order Split would give the items each other's bytes.
  for (auto it = p.items.rbegin(); it != p.items.rend(); ++it) f.insert(f.end(), it->data.begin(), it->data.end());
  const std::uint32_t settings = static_cast<std::uint32_t>(f.size());
  f.insert(f.end(), p.settings.begin(), p.settings.end());
  // The light count at offset 42 is not recomputed here, so a mismatch made by Lights survives.
  PutLEU32(&f[10], settings);
  PutLEU32(&f[18], points);
  PutLEU32(&f[22], dir);
  PutLEU32(&f[26], data);
  PutLEU32(&f[30], settings + kSettings);
  return f;
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  // One change of the structure; false when it does not apply to this file.
  bool MutateOnce(Parts& p) {
    switch (Below(8)) {
      case 0: return Kind(p);
      case 1: return Count(p);
      case 2: return Word(p);
      case 3: return Size(p);
      case 4: return Items(p);
      case 5: return Points(p);
      case 6: return Lights(p);
      default: return Byte(p);
    }
  }

 private:
  std::uint32_t Below(std::uint32_t n) { return n ? static_cast<std::uint32_t>(random_() % n) : 0; }
  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    return *(choices.begin() + Below(static_cast<std::uint32_t>(choices.size())));
  }
  // Half the picks go to the first four items, the rest to the whole list: among 100 items, each
  // of those four has a chance of 1/8 + 1/200. A pick shorter than minBytes gives nullptr without
  // another try.
  Item* AnyItem(Parts& p, std::size_t minBytes = 0) {
    if (p.items.empty()) return nullptr;
    // The four scene items are picked as often as all others together.
    std::size_t k = Below(2) ? Below(std::min<std::uint32_t>(4, static_cast<std::uint32_t>(p.items.size())))
                             : Below(static_cast<std::uint32_t>(p.items.size()));
    return p.items[k].data.size() >= minBytes ? &p.items[k] : nullptr;
  }
  // A value an id, index or count might take: edges of the file's own counts and of 16 bits.
  std::uint16_t Interesting(const Parts& p, std::uint16_t was) {
    // The arithmetic is cut to 16 bits, so a file without points offers 0xFFFF for points - 1.
    const auto items = static_cast<std::uint16_t>(p.items.size()), points = static_cast<std::uint16_t>(p.points.size() / kPoint);
    return Pick<std::uint16_t>({0, 1, 2, 3, 4, static_cast<std::uint16_t>(items - 1), items, static_cast<std::uint16_t>(items + 1),
                                static_cast<std::uint16_t>(points - 1), points, 0x7FFF, 0x8000, 0xFFFF,
                                static_cast<std::uint16_t>(was + 1), static_cast<std::uint16_t>(was - 1),
                                static_cast<std::uint16_t>(random_())});
  }

  bool Kind(Parts& p) {
    Item* it = AnyItem(p);
    if (!it) return false;
    it->entry[4] = Pick<std::uint8_t>({0, 1, 2, 3, 4, 5, 6, 7, 0x15, 0xF4, 255, static_cast<std::uint8_t>(random_())});
    return true;
  }
  // A list's count, with the list resized to match it or not.
  bool Count(Parts& p) {
    Item* it = AnyItem(p, 2);
    if (!it) return false;
    std::uint16_t count = Interesting(p, GetLEU16(it->data.data()));
    PutLE16(it->data.data(), count);
    // Half the time the size is left alone, so count and size may disagree. Otherwise count 3 with
    // 8 bytes per id gives 12 + 24 = 36 bytes; the cap of 2000 holds the item to 16012 bytes when
    // the count is 0xFFFF.
    if (Below(2)) {
      std::size_t perId = Pick<std::size_t>({8, 6, 2});
      std::size_t size = 12 + perId * std::min<std::size_t>(count, 2000);
      it->data.resize(size, static_cast<std::uint8_t>(random_()));
    }
    return true;
  }
  // An id, link, point index or range word.
  bool Word(Parts& p) {
    Item* it = AnyItem(p, 2);
    if (!it) return false;
    // Picks a whole word at an even offset: a 7-byte item offers offsets 0, 2 and 4, and its odd
    // last byte is left out.
    std::size_t w = Below(static_cast<std::uint32_t>(it->data.size() / 2));
    PutLE16(&it->data[2 * w], Interesting(p, GetLEU16(&it->data[2 * w])));
    return true;
  }
  bool Size(Parts& p) {
    Item* it = AnyItem(p);
    if (!it) return false;
    std::size_t was = it->data.size();
    // The tests on was keep the subtractions from wrapping below zero for items of 0 or 1 byte.
    // The cap below stops repeated doubling, and cuts longer items to 4096 bytes.
    std::size_t size = Pick<std::size_t>({0, 1, 2, 3, was + 1, was + 2, was ? was - 1 : 0, was > 1 ? was - 2 : 0, 2 * was, 34,
                                          12, Below(64)});
    it->data.resize(std::min<std::size_t>(size, 4096), static_cast<std::uint8_t>(random_()));
    return true;
  }
  // An item copied to another place, or one dropped.
  bool Items(Parts& p) {
    if (p.items.empty()) return false;
    std::size_t k = Below(static_cast<std::uint32_t>(p.items.size()));
    if (Below(2) && p.items.size() < 4000) {
      Item copy = p.items[k];
      // The + 1 lets the copy land behind the last item as well. Words inside the items are not
      // renumbered to follow the shift.
      p.items.insert(p.items.begin() + Below(static_cast<std::uint32_t>(p.items.size() + 1)), copy);
    } else {
      p.items.erase(p.items.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return true;
  }
  bool Points(Parts& p) {
    std::size_t n = p.points.size() / kPoint;
    switch (Below(3)) {
      case 0:
        if (n < 4000) p.points.insert(p.points.end(), kPoint, static_cast<std::uint8_t>(random_()));
        return true;
      case 1:
        if (n) p.points.resize(p.points.size() - kPoint);
        return n > 0;
      default:
        if (!n) return false;
        // Picks one of the 3 * n words: two points give byte offsets 0 to 10 in steps of 2.
        PutLE16(&p.points[2 * Below(static_cast<std::uint32_t>(3 * n))],
                Pick<std::int32_t>({0, 1, -1, 16000, -16000, 32767, -32768, static_cast<std::int16_t>(random_())}));
        return true;
    }
  }
  // The light count, with the light records resized to match it or not.
  bool Lights(Parts& p) {
    std::int16_t count = Pick<std::int16_t>({0, 1, 2, 8, 9, -1, static_cast<std::int16_t>(Below(9))});
    PutLE16(&p.header[42], count);
    // Three times in four the records follow the count: 2 gives 44 + 28 = 72 bytes, and -1 gives
    // the bare 44. New records are zeros.
    if (Below(4)) p.header.resize(kHeader + kLight * static_cast<std::size_t>(std::clamp<int>(count, 0, 9)), 0);
    return true;
  }
  bool Byte(Parts& p) {
    Item* it = AnyItem(p, 1);
    if (!it) return false;
    it->data[Below(static_cast<std::uint32_t>(it->data.size()))] ^= static_cast<std::uint8_t>(1u << Below(8));
    return true;
  }

  std::minstd_rand random_;
};

}  // namespace

std::size_t MutateSolidFile(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  Parts parts;
  Mutator m(seed);
  // Now and then, and for anything that is no native file, libFuzzer's byte mutations.
  if (seed % 8 == 0 || !Split(data, size, parts)) return LLVMFuzzerMutate(data, size, maxSize);
  // Seed 21 gives 21 / 8 = 2 and so three changes. A change that does not apply is not replaced by
  // another.
  int changes = 1 + static_cast<int>(seed / 8 % 3);
  for (int i = 0; i < changes; ++i) m.MutateOnce(parts);
  std::vector<std::uint8_t> out = Join(parts);
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace volmar
