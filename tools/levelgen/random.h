// A small deterministic random source (xoshiro256**, seeded through splitmix64). Unlike the standard
// distributions it gives the same numbers with every compiler and library, so a seed always remakes the same
// level set.
#pragma once

#include <cstdint>
#include <utility>

namespace levelgen {

class Random {
 public:
  explicit Random(uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
  }

  // Mixes several values into one seed: derive(master, difficulty, index) gives each level its own stream.
  static uint64_t derive(uint64_t a, uint64_t b, uint64_t c = 0) {
    uint64_t x = a;
    uint64_t h = splitmix(x);
    x = h ^ (b * 0x9E3779B97F4A7C15ULL);
    h = splitmix(x);
    x = h ^ (c * 0xC2B2AE3D27D4EB4FULL);
    return splitmix(x);
  }

  uint64_t next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
  }

  // A number in [0, n); n > 0. Multiply-shift keeps it portable and nearly unbiased.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(((next() >> 32) * n) >> 32); }

  // A number in [lo, hi].
  int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint32_t>(hi - lo + 1))); }

  template <typename T, size_t N>
  void shuffle(T (&a)[N]) {
    shuffle(a, N);
  }
  template <typename T>
  void shuffle(T* a, size_t n) {
    for (size_t i = n; i > 1; --i) std::swap(a[i - 1], a[below(static_cast<uint32_t>(i))]);
  }

 private:
  static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t s_[4];
};

}  // namespace levelgen
