// A hash table of whole-number keys to small values, open addressed, for the lookups that
// merging and fixing make for every corner they walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace volmar {

// `kEmpty` is never a key.
template <typename Key, typename Value>
class FlatMap {
 public:
  static constexpr Key kEmpty = ~Key{0};
  const Value* Find(Key key) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return &slots_[i].value;
      if (slots_[i].key == kEmpty) return nullptr;
    }
  }
  Value* Find(Key key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  // Adds the key with the value unless it is there; the value the key has, and whether added.
  std::pair<Value*, bool> TryEmplace(Key key, const Value& value) {
    if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return {&slots_[i].value, false};
      if (slots_[i].key == kEmpty) {
        slots_[i] = {key, value};
        ++count_;
        return {&slots_[i].value, true};
      }
    }
  }
  bool Contains(Key key) const { return Find(key) != nullptr; }
  bool Empty() const { return count_ == 0; }
  void Clear() {
    slots_.clear();
    mask_ = count_ = 0;
  }
  void Reserve(std::size_t n) {
    std::size_t size = 64;
    while (size < 2 * n) size *= 2;
    if (size > slots_.size()) Rehash(size);
  }

 private:
  struct Entry {
    Key key = kEmpty;
    Value value{};
  };
  std::size_t Slot(Key key) const {
    std::uint64_t h = std::uint64_t{key} * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32 ^ h) & mask_;
  }
  void Rehash(std::size_t size) {
    std::vector<Entry> old(size);
    old.swap(slots_);
    mask_ = size - 1;
    count_ = 0;
    for (const Entry& e : old)
      if (e.key != kEmpty) TryEmplace(e.key, e.value);
  }
  std::vector<Entry> slots_;
  std::size_t mask_ = 0, count_ = 0;
};

}  // namespace volmar
