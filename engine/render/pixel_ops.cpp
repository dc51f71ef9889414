// Straight loops the compiler vectorises; integer blending with exact rounding of x / 255.
#include "engine/render/pixel_ops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/exception.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZORVA_AVX2_ROWS 1
#endif

// The row loops are built twice on x86-64, for AVX2 and for the baseline, and picked when the program
// loads: AVX2 blends 16 pixels a step where SSE2 does 4.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZORVA_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define ZORVA_ROW_LOOP
#endif

namespace engine::pixel {
namespace {

inline uint32_t Div255(uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

inline uint32_t Pack(Rgba c) {
  return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// A source colour laid out for blending two channels per multiply: red and blue in the 0x00FF00FF
// lanes, alpha (as 255) and green in the lanes of (pixel >> 8).
struct Source {
  uint32_t rb, ag;
  explicit Source(Rgba c) : rb((uint32_t{c.r} << 16) | c.b), ag((255u << 16) | c.g) {}
};

// Source over d with coverage a, each channel rounded as Div255(s * a + d * (255 - a)); the alpha
// channel becomes a + Div255(da * (255 - a)). No lane exceeds 16 bits, so lanes never carry.
inline uint32_t Blend(uint32_t d, const Source& s, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t rb = (d & 0x00FF00FFu) * ia + s.rb * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia + s.ag * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return ag | rb;
}

Box Bounds(const Target& t) { return {0, 0, t.width, t.height}; }

// The row loops work on bytes (blue, green, red, alpha in memory order) with 16-bit products:
// each channel is Div255(s * a + d * (255 - a)), the alpha channel's s being 255, which equals
// Blend's a + Div255(da * (255 - a)). The compiler turns them into 16-bit vector multiplies.
struct Channels {
  uint16_t s[4]{};
  Channels() = default;
  explicit Channels(Rgba c) : s{c.b, c.g, c.r, 255} {}
};

ZORVA_ROW_LOOP void BlendSolidRow(uint8_t* p, int w, const Channels& c, uint16_t a) {
  const uint16_t ia = static_cast<uint16_t>(255 - a);
  uint16_t add[4];
  for (int k = 0; k < 4; ++k) add[k] = static_cast<uint16_t>(c.s[k] * a + 128);
  for (int x = 0; x < w; ++x) {
    for (int k = 0; k < 4; ++k) {
      auto v = static_cast<uint16_t>(p[4 * x + k] * ia + add[k]);
      p[4 * x + k] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
    }
  }
}

#if defined(__SSE2__)
// A colour's channels and an alpha in each of two pixels' four 16-bit lanes.
inline __m128i PixelLanes(const Channels& c, uint16_t a) {
  const auto b = static_cast<short>(c.s[0]), g = static_cast<short>(c.s[1]), r = static_cast<short>(c.s[2]);
  return _mm_setr_epi16(b, g, r, static_cast<short>(a), b, g, r, static_cast<short>(a));
}

// Each veil of a picture's draw in two pixels' lanes: its colour times its alpha, added to what the
// keep leaves of the colour (alpha lanes untouched).
struct VeilLanes {
  __m128i keeps[kMaxVeils], veils[kMaxVeils];
  std::size_t n;
  VeilLanes(std::span<const Channels> overs, std::span<const uint16_t> vas) : n(overs.size()) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto k = static_cast<short>(255 - vas[i]);
      keeps[i] = _mm_setr_epi16(k, k, k, 255, k, k, k, 255);
      veils[i] = _mm_mullo_epi16(PixelLanes(overs[i], 0), _mm_set1_epi16(static_cast<short>(vas[i])));
    }
  }
};
#endif

#if defined(ZORVA_AVX2_ROWS)
#define ZORVA_AVX2 __attribute__((target("avx2")))
ZORVA_AVX2 inline __m256i Div255x16(__m256i v) {
  v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// source over d (16-bit channels) with the alphas a, each spread over its pixel's channels.
ZORVA_AVX2 inline __m256i BlendX16(__m256i d, __m256i source, __m256i a) {
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(d, inverse), _mm256_mullo_epi16(source, a)));
}

// One of BlendCoverRow's AVX2 steps: 16 coverage values over the pixels at p, or only the first n of
// them, whose loads and stores are then masked so that nothing past them is touched. Each 128-bit lane
// holds 4 pixels, and the alphas are laid out per lane to match.
ZORVA_AVX2 inline void BlendCoverStepAvx2(uint8_t* p, __m128i run, int n, __m256i source, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphas = Div255x16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(run), tint));
  // Pixels 0..7 then 8..15: their lanes' low words take the alphas of pixels 0..3 and 4..7, then of
  // 8..11 and 12..15.
  const __m256i spread[2] = {_mm256_permute4x64_epi64(alphas, 0x10), _mm256_permute4x64_epi64(alphas, 0x32)};
  for (int eight = 0; eight < 2 && 8 * eight < n; ++eight) {
    auto* at = reinterpret_cast<__m256i*>(p + 4 * 8 * eight);
    const int left = n - 8 * eight;
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i d =
        left >= 8 ? _mm256_loadu_si256(at) : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), lanes);
    const __m256i pairs = _mm256_unpacklo_epi16(spread[eight], spread[eight]);
    const __m256i lo = BlendX16(_mm256_unpacklo_epi8(d, zero), source, _mm256_unpacklo_epi32(pairs, pairs));
    const __m256i hi = BlendX16(_mm256_unpackhi_epi8(d, zero), source, _mm256_unpackhi_epi32(pairs, pairs));
    const __m256i out = _mm256_packus_epi16(lo, hi);
    if (left >= 8)
      _mm256_storeu_si256(at, out);
    else
      _mm256_maskstore_epi32(reinterpret_cast<int*>(at), lanes, out);
  }
}

// BlendCoverRow with AVX2, 16 pixels a step and the last few in one masked step (a text line's rows
// end anywhere). Returns where it stopped: the row's end.
ZORVA_AVX2 int BlendCoverRowAvx2(uint8_t* p, const uint8_t* cover, int w, const Channels& c, uint16_t ca) {
  const __m256i tint = _mm256_set1_epi16(static_cast<short>(ca));
  const __m256i source = _mm256_broadcastsi128_si256(PixelLanes(c, c.s[3]));
  int x = 0;
  for (; x + 16 <= w; x += 16) {
    const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + x));
    if (!_mm_testz_si128(run, run)) BlendCoverStepAvx2(p + 4 * x, run, 16, source, tint);
  }
  if (x < w) {
    alignas(16) uint8_t rest[16] = {};
    std::memcpy(rest, cover + x, static_cast<std::size_t>(w - x));
    const __m128i run = _mm_load_si128(reinterpret_cast<const __m128i*>(rest));
    if (!_mm_testz_si128(run, run)) BlendCoverStepAvx2(p + 4 * x, run, w - x, source, tint);
  }
  return w;
}

// Found while the program starts, where the CPU's features must be read in first.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

// Fill's opaque rows with 32-byte stores. A frame's fills mostly reach memory the cache let go of while
// the engine slept, and wider stores keep twice as many bytes in flight as SSE2's.
ZORVA_AVX2 void FillRowsAvx2(uint32_t* p, std::ptrdiff_t pitch, int rows, int w, uint32_t v) {
  const __m256i colour = _mm256_set1_epi32(static_cast<int>(v));
  for (int row = 0; row < rows; ++row, p += pitch) {
    int x = 0;
    for (; x + 32 <= w; x += 32) {
      for (int k = 0; k < 32; k += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x + k), colour);
    }
    for (; x + 8 <= w; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x), colour);
    std::fill_n(p + x, w - x, v);
  }
}

// PixelLanes in both 128-bit halves.
ZORVA_AVX2 inline __m256i PixelLanesX16(const Channels& c, uint16_t a) {
  return _mm256_broadcastsi128_si256(PixelLanes(c, a));
}

// BlendPictureRow's steps 8 pixels at a time with AVX2: each 128-bit lane holds the SSE2 steps' 2 + 2
// pixels. Returns where it stopped.
ZORVA_AVX2 int BlendPictureRowAvx2(uint8_t* p, const uint8_t* s, int w, const Channels& tint, uint16_t ta,
                                   const VeilLanes& lanes) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i mod = PixelLanesX16(tint, ta);
  __m256i keeps[kMaxVeils], veils[kMaxVeils];
  const std::size_t n = lanes.n;
  for (std::size_t i = 0; i < n; ++i) {
    keeps[i] = _mm256_broadcastsi128_si256(lanes.keeps[i]);
    veils[i] = _mm256_broadcastsi128_si256(lanes.veils[i]);
  }
  const __m256i colours = _mm256_broadcastsi128_si256(_mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0)),
                opaque = _mm256_broadcastsi128_si256(_mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * x));
    auto* at = reinterpret_cast<__m256i*>(p + 4 * x);
    const __m256i d = _mm256_loadu_si256(at);
    __m256i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m256i dst = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
      const __m256i src = half ? _mm256_unpackhi_epi8(from, zero) : _mm256_unpacklo_epi8(from, zero);
      __m256i c = Div255x16(_mm256_mullo_epi16(src, mod));
      for (std::size_t i = 0; i < n; ++i)
        c = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(c, keeps[i]), veils[i]));
      const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
      c = _mm256_or_si256(_mm256_and_si256(c, colours), opaque);
      out[half] = BlendX16(dst, c, a);
    }
    _mm256_storeu_si256(at, _mm256_packus_epi16(out[0], out[1]));
  }
  return x;
}
#endif

// A picture's row over a row of the target: each pixel's colour is tinted and veiled (over, at each
// veil's alpha, in turn), and its alpha times the tint's is its blend alpha. With SSE2, 4 pixels a step,
// each pixel's alpha spread over its channels (the alpha channel blends 255, which gives Blend's
// a + Div255(da x (255 - a))).
void BlendPictureRow(uint8_t* p, const uint8_t* s, int w, const Channels& tint, uint16_t ta,
                     std::span<const Channels> overs, std::span<const uint16_t> vas) {
  int x = 0;
#if defined(__SSE2__)
  const VeilLanes lanes(overs, vas);
#if defined(ZORVA_AVX2_ROWS)
  if (kHasAvx2) x = BlendPictureRowAvx2(p, s, w, tint, ta, lanes);
#endif
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
  const __m128i mod = PixelLanes(tint, ta);
  const __m128i colours = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0),
                opaque = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  auto div255x8 = [&](__m128i v) {
    v = _mm_add_epi16(v, half);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  // Two pixels (8 channels in 16 bits) of the picture over two of the target.
  auto blend = [&](__m128i d, __m128i src) {
    __m128i c = div255x8(_mm_mullo_epi16(src, mod));
    for (std::size_t i = 0; i < lanes.n; ++i)
      c = div255x8(_mm_add_epi16(_mm_mullo_epi16(c, lanes.keeps[i]), lanes.veils[i]));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    c = _mm_or_si128(_mm_and_si128(c, colours), opaque);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(c, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
  };
  for (; x + 4 <= w; x += 4) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
    auto* at = reinterpret_cast<__m128i*>(p + 4 * x);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i lo = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(from, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(from, zero));
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  auto div255 = [](uint32_t v) { return static_cast<uint16_t>(Div255(v)); };
  for (; x < w; ++x) {
    const uint16_t a = div255(uint32_t{s[4 * x + 3]} * ta), ia = static_cast<uint16_t>(255 - a);
    for (int k = 0; k < 3; ++k) {
      uint16_t c = div255(uint32_t{s[4 * x + k]} * tint.s[k]);
      for (std::size_t i = 0; i < overs.size(); ++i)
        c = div255(uint32_t{c} * (255u - vas[i]) + uint32_t{overs[i].s[k]} * vas[i]);
      p[4 * x + k] = static_cast<uint8_t>(div255(uint32_t{c} * a + uint32_t{p[4 * x + k]} * ia));
    }
    p[4 * x + 3] = static_cast<uint8_t>(a + div255(uint32_t{p[4 * x + 3]} * ia));
  }
}

// One pixel of a coverage row: coverage x ca is its alpha. Coverage 0 leaves the pixel as it was,
// and full coverage at ca 255 writes the colour, as the formula gives.
inline void BlendCoverPixel(uint8_t* p, uint8_t cover, const Channels& c, uint16_t ca) {
  auto a = static_cast<uint16_t>(cover * ca + 128);
  a = static_cast<uint16_t>((a + (a >> 8)) >> 8);
  const auto ia = static_cast<uint16_t>(255 - a);
  for (int k = 0; k < 4; ++k) {
    auto v = static_cast<uint16_t>(p[k] * ia + c.s[k] * a + 128);
    p[k] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
  }
}

// Runs of 8 uncovered pixels (most of a line of text) are skipped whole. With SSE2 the rest goes
// 4 pixels a step, each pixel's alpha spread over its 4 channels; the compiler does not find that
// on its own. With AVX2, the whole row goes 16 pixels a step, its end in one masked step.
void BlendCoverRow(uint8_t* p, const uint8_t* cover, int w, const Channels& c, uint16_t ca) {
  int x = 0;
#if defined(ZORVA_AVX2_ROWS)
  if (kHasAvx2) x = BlendCoverRowAvx2(p, cover, w, c, ca);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
  const __m128i tint = _mm_set1_epi16(static_cast<short>(ca));
  const __m128i source = PixelLanes(c, c.s[3]);
  auto div255 = [&](__m128i v) {
    v = _mm_add_epi16(v, half);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  // Two pixels (8 channels in 16 bits) over d with the alphas a, each spread over its pixel.
  auto blend = [&](__m128i d, __m128i a) {
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), _mm_mullo_epi16(source, a));
    return div255(v);
  };
  for (; x + 8 <= w; x += 8) {
    uint64_t run;
    std::memcpy(&run, cover + x, sizeof run);
    if (run == 0) continue;
    const __m128i alphas = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cover + x)), zero), tint));
    const __m128i pairs[2] = {_mm_unpacklo_epi16(alphas, alphas), _mm_unpackhi_epi16(alphas, alphas)};
    for (int half4 = 0; half4 < 2; ++half4) {
      auto* at = reinterpret_cast<__m128i*>(p + 4 * (x + 4 * half4));
      const __m128i d = _mm_loadu_si128(at);
      const __m128i lo = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs[half4], pairs[half4]));
      const __m128i hi = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs[half4], pairs[half4]));
      _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
  }
#else
  for (; x + 8 <= w; x += 8) {
    uint64_t run;
    std::memcpy(&run, cover + x, sizeof run);
    if (run == 0) continue;
    for (int i = x; i < x + 8; ++i) BlendCoverPixel(p + 4 * i, cover[i], c, ca);
  }
#endif
  for (; x < w; ++x) BlendCoverPixel(p + 4 * x, cover[x], c, ca);
}

uint8_t* Bytes(uint32_t* pixels) { return reinterpret_cast<uint8_t*>(pixels); }

}  // namespace

Box Box::Intersect(const Box& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Fill(const Target& t, Box dst, const Box& clip, Rgba c) {
  Box box = dst.Intersect(clip).Intersect(Bounds(t));
  if (box.Empty() || c.a == 0) return;
  const int w = box.x1 - box.x0;
  if (c.a == 255) {
    const uint32_t v = Pack(c);
#if defined(ZORVA_AVX2_ROWS)
    if (kHasAvx2) {
      FillRowsAvx2(t.pixels + static_cast<std::ptrdiff_t>(box.y0) * t.pitch + box.x0, t.pitch,
                   box.y1 - box.y0, w, v);
      return;
    }
#endif
    for (int y = box.y0; y < box.y1; ++y)
      std::fill_n(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + box.x0, w, v);
    return;
  }
  const Channels channels(c);
  for (int y = box.y0; y < box.y1; ++y)
    BlendSolidRow(Bytes(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + box.x0), w, channels, c.a);
}

void BlendPicture(const Target& t, const Picture& p, int x, int y, const Box& clip, Rgba tint,
                  std::span<const Rgba> veils) {
  if (veils.size() > kMaxVeils)
    throw ArgumentException("A picture takes at most " + std::to_string(kMaxVeils) + " veils, not " +
                            std::to_string(veils.size()));
  Box box = Box{x, y, x + p.width, y + p.height}.Intersect(clip).Intersect(Bounds(t));
  if (box.Empty() || tint.a == 0) return;
  const Channels channels(tint);
  // Those that change nothing are left out.
  std::array<Channels, kMaxVeils> overs{};
  std::array<uint16_t, kMaxVeils> alphas{};
  std::size_t n = 0;
  for (const Rgba& veil : veils) {
    if (veil.a == 0) continue;
    overs[n] = Channels(veil);
    alphas[n++] = veil.a;
  }
  for (int row = box.y0; row < box.y1; ++row) {
    const uint32_t* from = p.pixels + static_cast<std::ptrdiff_t>(row - y) * p.pitch + (box.x0 - x);
    BlendPictureRow(Bytes(t.pixels + static_cast<std::ptrdiff_t>(row) * t.pitch + box.x0),
                    reinterpret_cast<const uint8_t*>(from), box.x1 - box.x0, channels, tint.a,
                    std::span(overs.data(), n), std::span(alphas.data(), n));
  }
}

Rgba Veil(Rgba c, Rgba over) {
  const uint32_t a = over.a, keep = 255 - a;
  auto mix = [&](uint8_t v, uint8_t o) {
    return static_cast<uint8_t>(Div255(uint32_t{v} * keep + uint32_t{o} * a));
  };
  return {mix(c.r, over.r), mix(c.g, over.g), mix(c.b, over.b), c.a};
}

void BlendMask(const Target& t, const Mask& m, Box src, Box dst, const Box& clip, Rgba c) {
  Box box = dst.Intersect(clip).Intersect(Bounds(t));
  if (box.Empty() || c.a == 0) return;
  const int sw = src.x1 - src.x0, sh = src.y1 - src.y0, dw = dst.x1 - dst.x0, dh = dst.y1 - dst.y0;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const bool scaled = sw != dw || sh != dh;
  if (!scaled) {
    const Channels channels(c);
    for (int y = box.y0; y < box.y1; ++y) {
      const uint8_t* mrow = m.data + static_cast<std::ptrdiff_t>(src.y0 + y - dst.y0) * m.pitch;
      BlendCoverRow(Bytes(t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + box.x0),
                    mrow + src.x0 + box.x0 - dst.x0, box.x1 - box.x0, channels, c.a);
    }
    return;
  }
  const uint32_t opaque = Pack({c.r, c.g, c.b, 255});
  const Source source(c);
  for (int y = box.y0; y < box.y1; ++y) {
    int my = src.y0 + static_cast<int>((static_cast<int64_t>(y - dst.y0) * sh) / dh);
    const uint8_t* mrow = m.data + static_cast<std::ptrdiff_t>(my) * m.pitch;
    uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    for (int x = box.x0; x < box.x1; ++x) {
      int mx = src.x0 + static_cast<int>((static_cast<int64_t>(x - dst.x0) * sw) / dw);
      uint32_t cover = mrow[mx];
      if (cover == 0) continue;
      uint32_t a = c.a == 255 ? cover : Div255(cover * c.a);
      row[x] = a == 255 ? opaque : Blend(row[x], source, a);
    }
  }
}

void BlendMaskSector(const Target& t, const Mask& m, Box dst, const Box& clip, Rgba c, float fillAmount) {
  Box box = dst.Intersect(clip).Intersect(Bounds(t));
  if (box.Empty() || c.a == 0 || fillAmount <= 0) return;
  const float twoPi = 6.28318530718f;
  const float end = std::min(fillAmount, 1.f) * twoPi;
  const float cx = (dst.x0 + dst.x1) / 2.f, cy = (dst.y0 + dst.y1) / 2.f;
  const int dw = dst.x1 - dst.x0, dh = dst.y1 - dst.y0;
  const Source source(c);
  for (int y = box.y0; y < box.y1; ++y) {
    int my = static_cast<int>((static_cast<int64_t>(y - dst.y0) * m.height) / dh);
    const uint8_t* mrow = m.data + static_cast<std::ptrdiff_t>(my) * m.pitch;
    uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
    for (int x = box.x0; x < box.x1; ++x) {
      uint32_t cover = mrow[static_cast<int>((static_cast<int64_t>(x - dst.x0) * m.width) / dw)];
      if (cover == 0) continue;
      // Clockwise angle from the top, 0..2 pi.
      float angle = std::atan2(x + 0.5f - cx, cy - (y + 0.5f));
      if (angle < 0) angle += twoPi;
      if (angle >= end) continue;
      uint32_t a = Div255(cover * c.a);
      row[x] = Blend(row[x], source, a);
    }
  }
}

}  // namespace engine::pixel
