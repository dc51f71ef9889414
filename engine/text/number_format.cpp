// Numeric formatting after .NET's Number.Formatting (digit buffer, RoundNumber, FormatFixed,
// FormatGeneral and the custom-format interpreter ported step for step) and the invariant parser.
#include "engine/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/exception.h"
#include "engine/text/text_detail.h"

namespace engine {

using text_detail::AppendDigits;
using text_detail::IsDigit;

namespace {

// Significant digits a double is first reduced to for N, F, E and custom formats. R and plain G
// don't round to it; for them it is the smallest scale limit before they switch to an exponent.
constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;

// A decimal number 0.d1d2d3... x 10^scale; digits carry no trailing zeros; zero has no digits.
struct Number {
  // Only the first count entries hold data; the rest stay uninitialized. The size covers the 20
  // digits a uint64_t can have and the 99 that a standard precision can ask for.
  char digits[128];
  int count = 0;
  // Where the decimal point sits relative to digits[0]: 123.45 is digits 12345 with scale 3, and
  // 0.0012 is digits 12 with scale -2. It may exceed count, and the formatters then fill the gap
  // with zeros.
  int scale = 0;
  bool negative = false;

  char At(int i) const { return i < count ? digits[i] : '\0'; }
};

// Division yields the lowest digit first, so the digits are collected in buf and copied back
// reversed. Zero returns early with count and scale 0 but keeps the caller's sign flag.
Number FromUnsigned(uint64_t magnitude, bool negative) {
  Number n;
  n.negative = negative;
  if (magnitude == 0) return n;
  char buf[24];
  int len = 0;
  while (magnitude != 0) {
    buf[len++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  for (int i = 0; i < len; ++i) n.digits[i] = buf[len - 1 - i];
  n.count = len;
  // The scale must be taken before trailing zeros are trimmed, since it records the full integer
  // length: 1200 becomes digits 12 with scale 4.
  n.scale = len;
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
  return n;
}

// Reads "d.ddde+XX" (printf %e or to_chars scientific) into n. Any non-digit before the 'e' is skipped,
// so a locale's decimal comma in printf output does no harm.
void ReadScientific(const char* s, const char* end, Number& n) {
  int count = 0;
  const char* p = s;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    // Digits beyond the buffer are dropped without rounding; the callers here ask for fewer than
    // that.
    if (IsDigit(*p) && count < static_cast<int>(sizeof(n.digits))) n.digits[count++] = *p;
  }
  int exponent = 0;
  if (p < end) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p < end && IsDigit(*p); ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  n.count = count;
  // Scientific text has one digit before the point while Number has none, hence the extra one:
  // 1.5e+02 is 0.15 x 10^3, so scale 3.
  n.scale = exponent + 1;
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
  if (n.count == 0) n.scale = 0;
}

// A finite double correctly rounded to `precision` significant digits.
Number FromDouble(double value, int precision) {
  Number n;
  n.negative = std::signbit(value);
  if (value == 0) return n;
  char buf[160];
  const int len = std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  ReadScientific(buf, buf + (len > 0 ? len : 0), n);
  return n;
}

// The shortest digits that read back to the same value.
template <typename T>
Number FromShortest(T value) {
  Number n;
  n.negative = std::signbit(value);
  if (value == 0) return n;
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  ReadScientific(buf, result.ptr, n);
  return n;
}

// .NET's RoundNumber: keeps `pos` digits, rounding half away from zero on the next digit.
void RoundNumber(Number& n, int pos) {
  int i = 0;
  while (i < pos && i < n.count) ++i;
  // Trailing nines are dropped rather than turned into zeros, then the digit before them is
  // raised. Digits 1996 with pos 3 become 2 at the same scale.
  if (i == pos && i < n.count && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      ++n.digits[i - 1];
    } else {
      // No digit is left to carry into, so the number becomes a single 1 one power higher: 0.96 at
      // pos 1 turns into digits 1 with scale 1, which is 1.0.
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[i - 1] == '0') --i;
  }
  // A value rounded away to nothing also loses its sign, so -0.001 with F2 prints 0.00 without a
  // minus. Callers therefore append the sign after rounding.
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
  n.count = i;
}

// Appends the integer digits in `digits` with the culture's group separators.
void AppendGrouped(std::string& out, std::string_view digits, const Culture& culture) {
  const std::vector<int>& sizes = culture.NumberGroupSizes();
  const std::string& separator = culture.NumberGroupSeparator();
  // Left indexes before which a separator goes, found from the right.
  int breaks[200];
  int break_count = 0;
  const int total = static_cast<int>(digits.size());
  size_t index = 0;
  int size = sizes.empty() ? 0 : sizes[0];
  int consumed = 0;
  // The strict comparison keeps a separator from landing before the first digit: 123456 with size
  // 3 gets one break, at index 3. A size of zero ends grouping and leaves the remaining left
  // digits together.
  while (size > 0 && consumed + size < total && break_count < 200) {
    consumed += size;
    breaks[break_count++] = total - consumed;
    // The last size repeats once the list runs out: sizes 3 and 2 turn 12345678 into breaks at 5,
    // 3 and 1, giving 1,23,45,678 with a comma separator.
    if (index + 1 < sizes.size()) size = sizes[++index];
  }
  // Breaks were stored right to left, so the output loop walks them from the end to meet them in
  // ascending order.
  int next = break_count - 1;
  for (int i = 0; i < total; ++i) {
    if (next >= 0 && i == breaks[next]) {
      out += separator;
      --next;
    }
    out.push_back(digits[static_cast<size_t>(i)]);
  }
}

// Writes digits that RoundNumber has already cut to the wanted decimals. The cursor cur runs on
// from the integer part into the fraction, and zeros stand in once the stored digits are used up.
void FormatFixed(std::string& out, const Number& n, int decimals, bool grouped, const Culture& culture) {
  int dig_pos = n.scale;
  int cur = 0;
  if (dig_pos > 0) {
    if (grouped) {
      std::string integer;
      integer.reserve(static_cast<size_t>(dig_pos));
      // Grouping needs the total integer length up front, so the zero-padded integer part is built
      // separately before separators go in.
      for (int k = 0; k < dig_pos; ++k) integer.push_back(cur < n.count ? n.digits[cur++] : '0');
      AppendGrouped(out, integer, culture);
    } else {
      for (int k = 0; k < dig_pos; ++k) out.push_back(cur < n.count ? n.digits[cur++] : '0');
    }
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out += culture.NumberDecimalSeparator();
    // A negative scale means zeros between the point and the first digit: 0.0012 has scale -2, so
    // two zeros precede 12. The min stops them at the requested number of decimals.
    if (dig_pos < 0) {
      const int zeros = std::min(-dig_pos, decimals);
      out.append(static_cast<size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out.push_back(cur < n.count ? n.digits[cur++] : '0');
  }
}

void FormatExponent(std::string& out, int value, char exp_char, int min_digits, bool positive_sign,
                    const Culture& culture) {
  out.push_back(exp_char);
  if (value < 0) {
    out += culture.NegativeSign();
    value = -value;
  } else if (positive_sign) {
    out += culture.PositiveSign();
  }
  AppendDigits(out, static_cast<uint64_t>(value), min_digits);
}

// Plain notation is used while scale lies between -3 and max_digits. So 0.0001 (scale -3) prints
// in full, while 0.00001 (scale -4) becomes 1E-05. Trailing fraction zeros don't appear because
// Number stores none.
void FormatGeneral(std::string& out, const Number& n, int max_digits, char exp_char, const Culture& culture) {
  int dig_pos = n.scale;
  bool scientific = false;
  if (dig_pos > max_digits || dig_pos < -3) {
    dig_pos = 1;
    scientific = true;
  }
  int cur = 0;
  if (dig_pos > 0) {
    do {
      out.push_back(cur < n.count ? n.digits[cur++] : '0');
    } while (--dig_pos > 0);
  } else {
    out.push_back('0');
  }
  // A fraction is written only if digits remain. In the scientific case dig_pos is 0 here, so the
  // digits after the first follow the point directly.
  if (cur < n.count || dig_pos < 0) {
    out += culture.NumberDecimalSeparator();
    for (; dig_pos < 0; ++dig_pos) out.push_back('0');
    while (cur < n.count) out.push_back(n.digits[cur++]);
  }
  if (scientific) FormatExponent(out, n.scale - 1, exp_char, 2, true, culture);
}

// Expects n already rounded to precision + 1 digits. The exponent is scale - 1 because one digit
// stands before the point, and zero is given exponent 0 explicitly since its scale of 0 would
// otherwise yield -1.
void FormatScientific(std::string& out, const Number& n, int precision, char exp_char,
                      const Culture& culture) {
  int cur = 0;
  out.push_back(cur < n.count ? n.digits[cur++] : '0');
  if (precision > 0) {
    out += culture.NumberDecimalSeparator();
    for (int k = 0; k < precision; ++k) out.push_back(cur < n.count ? n.digits[cur++] : '0');
  }
  FormatExponent(out, n.count == 0 ? 0 : n.scale - 1, exp_char, 3, true, culture);
}

bool IsPerMille(std::string_view f, int i) {
  return i + 2 < static_cast<int>(f.size()) && f[static_cast<size_t>(i)] == '\xE2' &&
         f[static_cast<size_t>(i) + 1] == '\x80' && f[static_cast<size_t>(i) + 2] == '\xB0';
}

// .NET's FindSection: the start of section 1 (negative) or 2 (zero), 0 when absent or empty.
int FindSection(std::string_view f, int section) {
  if (section == 0) return 0;
  const int len = static_cast<int>(f.size());
  int src = 0;
  for (;;) {
    if (src >= len) return 0;
    const char ch = f[static_cast<size_t>(src++)];
    switch (ch) {
      case '\'':
      case '"':
        while (src < len && f[static_cast<size_t>(src++)] != ch) {
        }
        break;
      case '\\':
        if (src < len) ++src;
        break;
      case ';':
        if (--section != 0) break;
        if (src < len && f[static_cast<size_t>(src)] != ';') return src;
        return 0;
      default:
        break;
    }
  }
}

// .NET's NumberToStringFormat: the custom numeric format interpreter.
void FormatCustom(std::string& out, Number n, std::string_view f, const Culture& culture) {
  const int len = static_cast<int>(f.size());
  auto at = [&](int i) { return f[static_cast<size_t>(i)]; };
  int digit_count = 0, decimal_pos = -1, first_digit = 0, last_digit = 0, thousand_pos = -1,
      thousand_count = 0;
  int scale_adjust = 0;
  bool scientific = false, thousand_seps = false;
  int section = FindSection(f, n.count == 0 ? 2 : n.negative ? 1 : 0);
  int src = 0;
  // Repeats only if rounding produces zero and that selects another section. The number then has
  // no digits, so the second scan takes the else branch below and the loop ends.
  for (;;) {
    digit_count = 0;
    decimal_pos = -1;
    first_digit = 0x7FFFFFFF;
    last_digit = 0;
    scientific = false;
    thousand_pos = -1;
    thousand_seps = false;
    scale_adjust = 0;
    src = section;
    while (src < len) {
      const char ch = at(src++);
      if (ch == ';') break;
      switch (ch) {
        case '#':
          ++digit_count;
          break;
        case '0':
          if (first_digit == 0x7FFFFFFF) first_digit = digit_count;
          ++digit_count;
          last_digit = digit_count;
          break;
        case '.':
          if (decimal_pos < 0) decimal_pos = digit_count;
          break;
        case ',':
          // A comma counts only after a digit placeholder and before the point. Consecutive commas
          // at one position add up, while a comma at a later position proves the earlier one was
          // for grouping.
          if (digit_count > 0 && decimal_pos < 0) {
            if (thousand_pos >= 0) {
              if (thousand_pos == digit_count) {
                ++thousand_count;
                break;
              }
              thousand_seps = true;
            }
            thousand_pos = digit_count;
            thousand_count = 1;
          }
          break;
        case '%':
          scale_adjust += 2;
          break;
        case '\'':
        case '"':
          while (src < len && at(src++) != ch) {
          }
          break;
        case '\\':
          if (src < len) ++src;
          break;
        case 'E':
        case 'e':
          // An E is an exponent only when a zero follows, directly or after a sign; otherwise it
          // is literal text.
          if ((src < len && at(src) == '0') ||
              (src + 1 < len && (at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
            while (++src < len && at(src) == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (IsPerMille(f, src - 1)) {
            scale_adjust += 3;
            // The first byte of the three-byte symbol has been consumed already, so two remain.
            src += 2;
          }
          break;
      }
    }
    if (decimal_pos < 0) decimal_pos = digit_count;
    if (thousand_pos >= 0) {
      // Commas right before the point divide by a thousand apiece, and elsewhere they ask for
      // grouping. "0,," gives thousand_count 2 and scale_adjust -6, so 1234567 prints as 1;
      // "#,##0" has its comma at 1 and the point at 4, so it groups.
      if (thousand_pos == decimal_pos) {
        scale_adjust -= thousand_count * 3;
      } else {
        thousand_seps = true;
      }
    }
    if (n.count != 0) {
      n.scale += scale_adjust;
      // Keeps the integer digits plus one digit for each placeholder after the point. For 0.256
      // with "0.0%" the scale becomes 2 and the position 2 + 2 - 1 = 3, giving 25.6%. In
      // scientific form the placeholder count alone decides.
      RoundNumber(n, scientific ? digit_count : n.scale + digit_count - decimal_pos);
      if (n.count == 0) {
        // -0.001 with "0.0;(0.0)" rounds to zero, so it must not keep the negative section's
        // parentheses; the lookup returns 0 and the first section is scanned instead.
        src = FindSection(f, 2);
        if (src != section) {
          section = src;
          continue;
        }
      }
    } else {
      n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // Both limits are now relative to the point. For "#,##0.00#" first_digit becomes 1, so the units
  // digit is forced, and last_digit becomes -2, so two decimals are forced.
  first_digit = first_digit < decimal_pos ? decimal_pos - first_digit : 0;
  last_digit = last_digit > decimal_pos ? decimal_pos - last_digit : 0;
  int dig_pos, adjust;
  if (scientific) {
    dig_pos = decimal_pos;
    adjust = 0;
  } else {
    // dig_pos is the position being written, counting down: 1 is the units digit and 0 the first
    // decimal. adjust is the surplus of integer digits over integer placeholders, negative when
    // there are too few digits.
    dig_pos = n.scale > decimal_pos ? n.scale : decimal_pos;
    adjust = n.scale - decimal_pos;
  }
  src = section;

  // Where group separators go, counted in digits left of the decimal point.
  std::vector<int> separator_pos;
  const std::string& group_separator = culture.NumberGroupSeparator();
  if (thousand_seps && !group_separator.empty()) {
    const std::vector<int>& sizes = culture.NumberGroupSizes();
    size_t index = 0;
    int total = sizes.empty() ? 0 : sizes[0];
    int size = total;
    // A negative adjust takes off placeholders that have no digit, but positions forced by a zero
    // still count. So 5 with "#,##0" gets no separator, while "0,000" does and prints 0,005 with a
    // comma separator and groups of three.
    const int total_digits = dig_pos + (adjust < 0 ? adjust : 0);
    const int num_digits = first_digit > total_digits ? first_digit : total_digits;
    while (num_digits > total && size != 0) {
      separator_pos.push_back(total);
      if (index + 1 < sizes.size()) size = sizes[++index];
      total += size;
    }
  }
  int separator_index = static_cast<int>(separator_pos.size()) - 1;
  // Must run after a digit is written and before dig_pos is decremented. With positions 3 and 6, a
  // separator follows the digits at 7 and 4, as in 1,234,567.
  auto maybe_separator = [&] {
    if (thousand_seps && dig_pos > 1 && separator_index >= 0 &&
        dig_pos == separator_pos[static_cast<size_t>(separator_index)] + 1) {
      out += group_separator;
      --separator_index;
    }
  };

  // A dedicated negative section supplies its own marking, so the automatic sign applies only when
  // the first section is in use.
  if (n.negative && section == 0) out += culture.NegativeSign();
  bool decimal_written = false;
  int cur = 0;
  while (src < len) {
    const char ch = at(src++);
    if (ch == ';') break;
    // Surplus integer digits go out before the first placeholder or point, so none are lost: 1234
    // with "0" emits 123 here and 4 at the placeholder.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      while (adjust > 0) {
        out.push_back(cur < n.count ? n.digits[cur++] : '0');
        maybe_separator();
        --dig_pos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char d;
        if (adjust < 0) {
          ++adjust;
          // This placeholder lies left of the number's first digit. It prints a zero only within
          // the forced range, and the null character means print nothing.
          d = dig_pos <= first_digit ? '0' : '\0';
        } else {
          // Once the stored digits run out, zeros continue only down to last_digit: 2.5 with
          // "0.0#" leaves the final placeholder empty.
          d = cur < n.count ? n.digits[cur++] : dig_pos > last_digit ? '0' : '\0';
        }
        if (d != '\0') {
          out.push_back(d);
          maybe_separator();
        }
        --dig_pos;
        break;
      }
      case '.':
        if (dig_pos != 0 || decimal_written) break;  // repeated decimal points are not echoed
        // The point appears only if a forced decimal or a remaining digit will follow it, so 5
        // with "0.##" prints as 5.
        if (last_digit < 0 || (decimal_pos < digit_count && cur < n.count)) {
          out += culture.NumberDecimalSeparator();
          decimal_written = true;
        }
        break;
      case '%':
        out += culture.PercentSymbol();
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < len && at(src) != ch) out.push_back(at(src++));
        if (src < len) ++src;
        break;
      case '\\':
        if (src < len) out.push_back(at(src++));
        break;
      case 'E':
      case 'e': {
        if (!scientific) {
          out.push_back(ch);
          if (src < len) {
            if (at(src) == '+' || at(src) == '-') out.push_back(at(src++));
            while (src < len && at(src) == '0') out.push_back(at(src++));
          }
          break;
        }
        bool positive = false;
        int zeros = 0;
        if (src < len && at(src) == '0') {
          ++zeros;
        } else if (src + 1 < len && at(src) == '+' && at(src + 1) == '0') {
          positive = true;
        } else if (src + 1 < len && at(src) == '-' && at(src + 1) == '0') {
        } else {
          out.push_back(ch);
          break;
        }
        while (++src < len && at(src) == '0') ++zeros;
        if (zeros > 10) zeros = 10;
        // The exponent makes up for the integer placeholders: 1234 with "0.00E+00" has scale 4 and
        // decimal_pos 1, giving 1.23E+03.
        FormatExponent(out, n.count == 0 ? 0 : n.scale - decimal_pos, ch, zeros, positive, culture);
        // Only the first exponent is filled in; a later E in the section is copied as literal
        // text.
        scientific = false;
        break;
      }
      default:
        if (IsPerMille(f, src - 1)) {
          out += culture.PerMilleSymbol();
          src += 2;
        } else {
          out.push_back(ch);
        }
        break;
    }
  }
}

[[noreturn]] void ThrowBadFormat(std::string_view format, const char* why) {
  throw FormatException("Number: invalid format " + text_detail::QuoteForMessage(format) + ": " + why);
}

// A standard format is a letter and at most two digits of precision; returns false for a custom format.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty()) return false;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  for (size_t i = 1; i < format.size(); ++i) {
    if (!IsDigit(format[i])) return false;
  }
  if (format.size() > 3) ThrowBadFormat(format, "precision above 99 is not supported");
  letter = c;
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (size_t i = 1; i < format.size(); ++i) precision = precision * 10 + (format[i] - '0');
  }
  return true;
}

void AppendSign(std::string& out, const Number& n, const Culture& culture) {
  if (n.negative) out += culture.NegativeSign();
}

void AppendInteger(std::string& out, uint64_t magnitude, bool negative, std::string_view format,
                   const Culture& culture) {
  char letter = 'D';
  int precision = -1;
  if (format.empty()) {
    // The empty format and plain G skip Number and write the magnitude directly.
    if (negative) out += culture.NegativeSign();
    AppendDigits(out, magnitude);
    return;
  }
  if (!ParseStandard(format, letter, precision)) {
    FormatCustom(out, FromUnsigned(magnitude, negative), format, culture);
    return;
  }
  Number n = FromUnsigned(magnitude, negative);
  switch (letter) {
    case 'D':
    case 'd':
      if (negative) out += culture.NegativeSign();
      AppendDigits(out, magnitude, precision < 1 ? 1 : precision);
      return;
    case 'X':
    case 'x': {
      // Two's complement of the 64-bit value for negatives, as .NET does for Int64.
      uint64_t bits = negative ? ~magnitude + 1 : magnitude;
      const char* hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
      // Sixteen entries hold the 64 bits at four bits per digit. The do loop ensures that zero
      // still yields one digit, and negatives carry no sign because their bit pattern already
      // shows it.
      char buf[16];
      int count = 0;
      do {
        buf[count++] = hex[bits & 15];
        bits >>= 4;
      } while (bits != 0);
      for (int i = count; i < precision; ++i) out.push_back('0');
      while (count > 0) out.push_back(buf[--count]);
      return;
    }
    case 'N':
    case 'n':
    case 'F':
    case 'f': {
      const int decimals = precision < 0 ? 2 : precision;
      RoundNumber(n, n.scale + decimals);
      AppendSign(out, n, culture);
      FormatFixed(out, n, decimals, letter == 'N' || letter == 'n', culture);
      return;
    }
    case 'G':
    case 'g':
      if (precision <= 0) {
        if (negative) out += culture.NegativeSign();
        AppendDigits(out, magnitude);
        return;
      }
      // Rounding to fewer digits than the integer has forces the exponent form: 12345 with G2
      // keeps 12 at scale 5, above the limit of 2, and prints 1.2E+04.
      RoundNumber(n, precision);
      AppendSign(out, n, culture);
      FormatGeneral(out, n, precision, letter == 'G' ? 'E' : 'e', culture);
      return;
    case 'E':
    case 'e': {
      const int digits = precision < 0 ? 6 : precision;
      RoundNumber(n, digits + 1);
      AppendSign(out, n, culture);
      FormatScientific(out, n, digits, letter, culture);
      return;
    }
    default:
      ThrowBadFormat(format, "unknown or unsupported standard format for an integer");
  }
}

template <typename T>
void AppendFloating(std::string& out, T value, std::string_view format, const Culture& culture) {
  constexpr bool kIsFloat = sizeof(T) == sizeof(float);
  constexpr int kPrecision = kIsFloat ? kFloatPrecision : kDoublePrecision;
  char letter = 'R';
  int precision = -1;
  // The format is checked before the value, so an unsupported standard letter throws even for NaN
  // or infinity. Those two then print their culture symbol whatever the precision or custom
  // pattern.
  const bool standard = format.empty() || ParseStandard(format, letter, precision);
  if (standard) {
    switch (letter) {
      case 'R':
      case 'r':
      case 'G':
      case 'g':
      case 'N':
      case 'n':
      case 'F':
      case 'f':
      case 'E':
      case 'e':
        break;
      default:
        ThrowBadFormat(format, "unknown or unsupported standard format for a floating-point number");
    }
  }
  if (std::isnan(value)) {
    out += culture.NaNSymbol();
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? culture.PositiveInfinitySymbol() : culture.NegativeInfinitySymbol();
    return;
  }
  if (!standard) {
    FormatCustom(out, FromDouble(static_cast<double>(value), kPrecision), format, culture);
    return;
  }
  switch (letter) {
    case 'G':
    case 'g':
      if (precision > 0) {
        const Number n = FromDouble(static_cast<double>(value), precision);
        AppendSign(out, n, culture);
        FormatGeneral(out, n, precision, letter == 'G' ? 'E' : 'e', culture);
        return;
      }
      [[fallthrough]];
    case 'R':
    case 'r': {
      const Number n = FromShortest(value);
      AppendSign(out, n, culture);
      // The limit grows with the digit count, so a 16-digit integer still prints in full, while
      // 1e15 has one digit and scale 16, above 15, and prints as 1E+15.
      FormatGeneral(out, n, std::max(n.count, kPrecision), letter == 'g' ? 'e' : 'E', culture);
      return;
    }
    case 'N':
    case 'n':
    case 'F':
    case 'f': {
      const int decimals = precision < 0 ? 2 : precision;
      // Rounding happens twice, first to kPrecision digits and then to the decimals. The double
      // nearest 1.005 lies slightly below it, but 15 digits restore 1.005, so F2 gives 1.01.
      // Decimals beyond the kept digits are zeros.
      Number n = FromDouble(static_cast<double>(value), kPrecision);
      RoundNumber(n, n.scale + decimals);
      AppendSign(out, n, culture);
      FormatFixed(out, n, decimals, letter == 'N' || letter == 'n', culture);
      return;
    }
    default: {  // 'E', 'e'
      const int digits = precision < 0 ? 6 : precision;
      Number n = FromDouble(static_cast<double>(value), kPrecision);
      RoundNumber(n, digits + 1);
      AppendSign(out, n, culture);
      FormatScientific(out, n, digits, letter, culture);
      return;
    }
  }
}

// Folds ASCII letters only, so the result doesn't depend on the process locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Returns false without touching result when the text isn't a number. The sign is stripped first,
// as from_chars rejects a leading plus, and is applied again at the end, so "-0" gives negative
// zero.
bool ParseDoubleCore(std::string_view s, double& result) noexcept {
  auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t i = 0, n = s.size();
  while (i < n && is_space(s[i])) ++i;
  while (n > i && is_space(s[n - 1])) --n;
  s = s.substr(i, n - i);
  if (s.empty()) return false;
  bool negative = false;
  size_t p = 0;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    p = 1;
  }
  const std::string_view body = s.substr(p);
  // NaN is accepted only without a sign, unlike infinity.
  if (EqualsIgnoreCase(body, "NaN") && p == 0) {
    result = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (EqualsIgnoreCase(body, "Infinity") || body == "\xE2\x88\x9E") {
    result = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  // Copy the number without group separators into a buffer for from_chars.
  std::string clean;
  clean.reserve(body.size());
  size_t k = 0;
  // leading_magnitude follows the same convention as Number::scale: 123 gives 3 and 0.001 gives
  // -2. It serves only to tell overflow from underflow later.
  int digits = 0, leading_magnitude = 0;  // decimal position of the first significant digit
  bool seen_nonzero = false;
  int integer_digits = 0;
  // Commas are skipped after the first integer digit without checking group lengths, so "1,2,3"
  // reads as 123. One in the fraction stops the scan and makes the parse fail.
  while (k < body.size() && (IsDigit(body[k]) || (body[k] == ',' && integer_digits > 0))) {
    if (body[k] != ',') {
      if (body[k] != '0' || seen_nonzero) {
        seen_nonzero = true;
        ++leading_magnitude;
      }
      clean.push_back(body[k]);
      ++integer_digits;
    }
    ++k;
  }
  digits = integer_digits;
  if (k < body.size() && body[k] == '.') {
    clean.push_back('.');
    ++k;
    while (k < body.size() && IsDigit(body[k])) {
      if (!seen_nonzero) {
        if (body[k] != '0') {
          seen_nonzero = true;
        } else {
          --leading_magnitude;
        }
      }
      clean.push_back(body[k++]);
      ++digits;
    }
  }
  // At least one digit is needed on either side of the point: ".5" and "5." pass, "." does not.
  if (digits == 0) return false;
  int exponent = 0;
  if (k < body.size() && (body[k] == 'e' || body[k] == 'E')) {
    clean.push_back('e');
    ++k;
    bool exponent_negative = false;
    if (k < body.size() && (body[k] == '+' || body[k] == '-')) {
      exponent_negative = body[k] == '-';
      clean.push_back(body[k++]);
    }
    if (k >= body.size() || !IsDigit(body[k])) return false;
    while (k < body.size() && IsDigit(body[k])) {
      // Accumulation stops once the value reaches 100000, so a long exponent can't overflow int,
      // yet it stays far outside the range of a double. The full digits still go to from_chars.
      if (exponent < 100000) exponent = exponent * 10 + (body[k] - '0');
      clean.push_back(body[k++]);
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (k != body.size()) return false;
  double value = 0;
  const auto r =
      std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
  // from_chars reports both extremes with the same error, so the decimal magnitude decides: 1e400
  // gives 1 + 400 and becomes infinity, 1e-400 gives 1 - 400 and becomes zero.
  if (r.ec == std::errc::result_out_of_range) {
    // Too large reads as infinity and too small as zero, as in .NET Core 3.0+.
    value = seen_nonzero && leading_magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
    return false;
  }
  result = negative ? -value : value;
  return true;
}

}  // namespace

void AppendInt64(std::string& out, int64_t value, std::string_view format, const Culture& culture) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic avoids signed overflow for the lowest int64_t, whose magnitude
  // 2^63 doesn't fit the signed type.
  const uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  AppendInteger(out, magnitude, negative, format, culture);
}

void AppendUInt64(std::string& out, uint64_t value, std::string_view format, const Culture& culture) {
  AppendInteger(out, value, false, format, culture);
}

void AppendDouble(std::string& out, double value, std::string_view format, const Culture& culture) {
  AppendFloating(out, value, format, culture);
}

void AppendFloat(std::string& out, float value, std::string_view format, const Culture& culture) {
  AppendFloating(out, value, format, culture);
}

std::string FormatInt64(int64_t value, std::string_view format, const Culture& culture) {
  std::string out;
  AppendInt64(out, value, format, culture);
  return out;
}

std::string FormatUInt64(uint64_t value, std::string_view format, const Culture& culture) {
  std::string out;
  AppendUInt64(out, value, format, culture);
  return out;
}

std::string FormatDouble(double value, std::string_view format, const Culture& culture) {
  std::string out;
  AppendDouble(out, value, format, culture);
  return out;
}

std::string FormatFloat(float value, std::string_view format, const Culture& culture) {
  std::string out;
  AppendFloat(out, value, format, culture);
  return out;
}

// Fixing the culture keeps the text independent of the one the caller displays numbers in.
std::string DoubleToRoundTrip(double value) { return FormatDouble(value, "R", Culture::Invariant()); }

double ParseDouble(std::string_view text) {
  double value = 0;
  if (!ParseDoubleCore(text, value)) {
    throw FormatException("Number: cannot parse " + text_detail::QuoteForMessage(text) + " as a number");
  }
  return value;
}

// Reports malformed text as an empty optional where ParseDouble throws. Out-of-range numbers
// aren't failures in either; they come back as infinity or zero.
std::optional<double> TryParseDouble(std::string_view text) noexcept {
  double value = 0;
  if (!ParseDoubleCore(text, value)) return std::nullopt;
  return value;
}

}  // namespace engine
