// Colour parsing for themes and scene values.
#include "engine/render/geometry.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Accepts "#RRGGBB" and "#RRGGBBAA", and the short CSS forms "#RGB" and "#RGBA" (each digit doubled).
Color Color::FromHex(std::string_view hex) {
  const Color invalid{1, 0, 1, 1};
  if (hex.empty() || hex.front() != '#') return invalid;
  hex.remove_prefix(1);
  std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return invalid;
  bool shortForm = n <= 4;
  std::size_t channels = shortForm ? n : n / 2;
  uint8_t v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < channels; ++i) {
    int hi, lo;
    if (shortForm) {
      hi = lo = HexDigit(hex[i]);
    } else {
      hi = HexDigit(hex[2 * i]);
      lo = HexDigit(hex[2 * i + 1]);
    }
    if (hi < 0 || lo < 0) return invalid;
    v[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return RGBA8(v[0], v[1], v[2], v[3]);
}

}  // namespace engine
