// Reading and writing UTF-8, the one encoding of every text in the game. Malformed input follows the
// Unicode practice: each maximal ill-formed part reads as one U+FFFD. Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

inline constexpr bool IsContinuation(unsigned char c) noexcept { return (c & 0xC0) == 0x80; }

struct Sequence {
  std::size_t length;  // bytes taken: the whole sequence, or its maximal ill-formed part (at least 1)
  bool valid;
};

// The sequence starting at s[i] (i < s.size()). Rejects stray continuation bytes, overlong forms,
// surrogates, values above U+10FFFF and cut sequences.
inline constexpr Sequence Scan(std::string_view s, std::size_t i) noexcept {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return {1, true};
  std::size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= s.size()) return {k, false};
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (c < lo || c > hi) return {k, false};
    lo = 0x80;
    hi = 0xBF;
  }
  return {length, true};
}

// Length of the well-formed sequence starting at s[i] (1 for ASCII), or 0 when it is malformed.
inline constexpr std::size_t SequenceLength(std::string_view s, std::size_t i) noexcept {
  const Sequence seq = Scan(s, i);
  return seq.valid ? seq.length : 0;
}

// The code point starting at s[i], moving i past it; a malformed part reads as U+FFFD and sets
// *malformed when given.
inline constexpr char32_t Next(std::string_view s, std::size_t& i, bool* malformed = nullptr) noexcept {
  const Sequence seq = Scan(s, i);
  const std::size_t start = i;
  i += seq.length;
  if (!seq.valid) {
    if (malformed) *malformed = true;
    return kReplacement;
  }
  const auto lead = static_cast<unsigned char>(s[start]);
  if (seq.length == 1) return lead;
  char32_t c = lead & (0xFF >> (seq.length + 1));
  for (std::size_t k = 1; k < seq.length; ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[start + k]) & 0x3F);
  return c;
}

inline void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Code points counted by their lead bytes (continuation bytes are not counted).
inline constexpr std::size_t CodePointCount(std::string_view s) noexcept {
  std::size_t count = 0;
  for (const char c : s) count += !IsContinuation(static_cast<unsigned char>(c));
  return count;
}

inline constexpr bool IsValid(std::string_view s) noexcept {
  for (std::size_t i = 0; i < s.size();) {
    const Sequence seq = Scan(s, i);
    if (!seq.valid) return false;
    i += seq.length;
  }
  return true;
}

// The text with every byte of a malformed part replaced by U+FFFD (the profile's reader and writer
// both count them by the byte, so a text survives a round trip unchanged).
inline std::string ToValid(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = SequenceLength(s, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.data() + i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace engine::Utf8
