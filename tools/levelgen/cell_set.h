// A set of board cells (0..80) as two 64-bit words: the peer and fish arithmetic of the grader.
#pragma once

#include <bit>
#include <cstdint>

namespace levelgen {

class CellSet {
 public:
  constexpr CellSet() = default;
  constexpr CellSet(uint64_t lo, uint64_t hi) : lo_(lo), hi_(hi) {}

  static constexpr CellSet of(int cell) {
    return cell < 64 ? CellSet(uint64_t{1} << cell, 0) : CellSet(0, uint64_t{1} << (cell - 64));
  }

  constexpr bool has(int cell) const {
    return cell < 64 ? ((lo_ >> cell) & 1U) != 0 : ((hi_ >> (cell - 64)) & 1U) != 0;
  }
  constexpr void add(int cell) { *this |= of(cell); }
  constexpr void remove(int cell) { *this = *this & ~of(cell); }
  constexpr bool empty() const { return (lo_ | hi_) == 0; }
  constexpr int size() const { return std::popcount(lo_) + std::popcount(hi_); }

  // The lowest cell of the set; the set must not be empty.
  constexpr int first() const { return lo_ != 0 ? std::countr_zero(lo_) : 64 + std::countr_zero(hi_); }

  constexpr CellSet operator&(CellSet o) const { return {lo_ & o.lo_, hi_ & o.hi_}; }
  constexpr CellSet operator|(CellSet o) const { return {lo_ | o.lo_, hi_ | o.hi_}; }
  constexpr CellSet operator~() const { return {~lo_, ~hi_ & ((uint64_t{1} << 17) - 1)}; }
  constexpr CellSet& operator|=(CellSet o) {
    lo_ |= o.lo_;
    hi_ |= o.hi_;
    return *this;
  }
  constexpr CellSet& operator&=(CellSet o) {
    lo_ &= o.lo_;
    hi_ &= o.hi_;
    return *this;
  }
  constexpr bool operator==(const CellSet&) const = default;

  // Calls f(cell) for every cell in ascending order.
  template <typename F>
  constexpr void for_each(F&& f) const {
    for (uint64_t w = lo_; w != 0; w &= w - 1) f(std::countr_zero(w));
    for (uint64_t w = hi_; w != 0; w &= w - 1) f(64 + std::countr_zero(w));
  }

 private:
  uint64_t lo_ = 0;
  uint64_t hi_ = 0;
};

}  // namespace levelgen
