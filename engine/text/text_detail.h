// Small helpers shared by the text library's formatters and parsers (digits, error-message quoting).
// Internal to engine/text: not part of the engine's API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text_detail {

inline constexpr int64_t kPow10[] = {1,       10,       100,       1000,       10000,        100000,
                                     1000000, 10000000, 100000000, 1000000000, 10000000000LL};

inline constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Appends value in decimal, left-padded with zeros to at least min_digits digits.
inline void AppendDigits(std::string& out, uint64_t value, int min_digits = 1) {
  char buf[24];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (min_digits > n) out.append(static_cast<size_t>(min_digits - n), '0');
  while (n > 0) out.push_back(buf[--n]);
}

// Writes exactly `digits` decimal digits of value (zero-padded, the high digits cut) at p; returns the end.
inline char* WriteFixedDigits(char* p, uint64_t value, int digits) noexcept {
  for (int i = digits - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return p + digits;
}

// Outside text as it appears in an error message: single-quoted, at most 64 bytes (then "..."),
// control bytes written as \xNN so a hostile input cannot garble a log line.
inline std::string QuoteForMessage(std::string_view text) {
  constexpr size_t kMax = 64;
  std::string out = "'";
  const size_t n = text.size() < kMax ? text.size() : kMax;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  if (text.size() > kMax) out += "...";
  out += "'";
  return out;
}

// Length of the run of `ch` starting at index i of format (at least 1).
inline int RepeatCount(std::string_view format, size_t i) noexcept {
  const char ch = format[i];
  size_t j = i + 1;
  while (j < format.size() && format[j] == ch) ++j;
  return static_cast<int>(j - i);
}

}  // namespace engine::text_detail
