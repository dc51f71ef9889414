// TimeSpan arithmetic, formatting and parsing (the .NET rules; see time_span.h).
#include "engine/text/time_span.h"

#include <cmath>

#include "engine/core/exception.h"
#include "engine/text/text_detail.h"

namespace engine {

using text_detail::AppendDigits;
using text_detail::IsDigit;
using text_detail::kPow10;

namespace {

// Bounds the day count alone. 10675199.23:00:00 passes this limit and is still too long, so
// ParseSpan also checks the final total.
constexpr int64_t kMaxDays = std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerDay;  // 10675199

TimeSpan FromUnits(double value, double ticks_per_unit, const char* what) {
  if (std::isnan(value)) throw ArgumentException(std::string("TimeSpan::") + what + ": the value is NaN");
  const double ticks = std::round(value * ticks_per_unit);
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0)) {
    throw ArgumentException(std::string("TimeSpan::") + what + ": the value is too large for a TimeSpan");
  }
  // The cast is defined only for values inside int64_t, so it has to follow the range check.
  return TimeSpan::FromTicks(static_cast<int64_t>(ticks));
}

// Callers widen to 128 bits before they add or negate, so the total arrives exact and the range is
// tested before narrowing.
int64_t CheckedTicks(__int128 total) {
  if (total > std::numeric_limits<int64_t>::max() || total < std::numeric_limits<int64_t>::min()) {
    throw ArgumentException("TimeSpan overflowed because the duration is too long");
  }
  return static_cast<int64_t>(total);
}

// The absolute parts of a span: whole days and the time within the day.
struct Parts {
  // The only place the sign is kept: the other fields are never negative, and a writer that
  // ignores this flag shows the absolute value.
  bool negative;
  uint64_t days;
  int hours, minutes, seconds;
  int64_t fraction;  // ticks within the second
};

// Division truncates toward zero, so day and time share the sign of ticks and are negated
// separately. Negating ticks itself would overflow for MinValue. For -937840000000 ticks, day is
// -1 and time -73840000000, which gives 1 day, 2 h, 3 min, 4 s.
Parts Split(int64_t ticks) {
  Parts p{};
  p.negative = ticks < 0;
  int64_t day = ticks / TimeSpan::TicksPerDay;  // |day| < 2^63 / TicksPerDay, so negation is safe
  int64_t time = ticks % TimeSpan::TicksPerDay;
  if (p.negative) {
    day = -day;
    time = -time;
  }
  p.days = static_cast<uint64_t>(day);
  p.hours = static_cast<int>(time / TimeSpan::TicksPerHour % 24);
  p.minutes = static_cast<int>(time / TimeSpan::TicksPerMinute % 60);
  p.seconds = static_cast<int>(time / TimeSpan::TicksPerSecond % 60);
  p.fraction = time % TimeSpan::TicksPerSecond;
  return p;
}

[[noreturn]] void ThrowBadFormat(std::string_view format, const char* why) {
  throw FormatException("TimeSpan: invalid format " + text_detail::QuoteForMessage(format) + ": " + why);
}

// Appends fraction (0..9999999 ticks) cut to `digits` digits; trims trailing zeros when `trim`.
void AppendFraction(std::string& out, int64_t fraction, int digits, bool trim) {
  // Division cuts the low digits without rounding: 2500000 at three digits is 250, written "250",
  // or "25" when trimmed. The index needs digits to be 1 to 7, which the callers ensure.
  int64_t value = fraction / kPow10[7 - digits];
  int effective = digits;
  if (trim) {
    while (effective > 0 && value % 10 == 0) {
      value /= 10;
      --effective;
    }
    // AppendDigits writes at least one digit, so without this return a trimmed zero would come out
    // as "0".
    if (effective == 0) return;
  }
  // The width restores leading zeros lost in the division: 500000 ticks at two digits is 5 and
  // must read "05".
  AppendDigits(out, static_cast<uint64_t>(value), effective);
}

// Each case writes its text and sets len to the format characters it used. Text already appended
// stays in out when a later character throws, so the caller passes a scratch string. The sign is
// not written: -90 s with "m\:ss" gives "1:30".
void AppendCustom(std::string& out, const Parts& p, std::string_view format) {
  size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    int len = 1;
    switch (ch) {
      case 'h':
      case 'm':
      case 's': {
        // The letter count is a minimum width: 14 hours is "14" under "h", and 2 hours is "02"
        // under "hh".
        len = text_detail::RepeatCount(format, i);
        if (len > 2) ThrowBadFormat(format, "h, m and s take at most two letters");
        const int value = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
        AppendDigits(out, static_cast<uint64_t>(value), len);
        break;
      }
      case 'f':
      case 'F':
        // No decimal point is written here; it must be a literal in the format, and it stays even
        // when F trims the whole fraction away.
        len = text_detail::RepeatCount(format, i);
        if (len > 7) ThrowBadFormat(format, "at most seven fraction digits");
        AppendFraction(out, p.fraction, len, ch == 'F');
        break;
      case 'd':
        len = text_detail::RepeatCount(format, i);
        if (len > 8) ThrowBadFormat(format, "at most eight d");
        AppendDigits(out, p.days, len);
        break;
      case '\'':
      case '"': {
        // A quoted literal; inside it a backslash escapes the next character.
        size_t j = i + 1;
        // Only the quote character that opened the literal closes it, so the other kind can appear
        // inside unescaped.
        while (j < format.size() && format[j] != ch) {
          if (format[j] == '\\') {
            // A backslash as the last character leaves j at the end, which the check after the
            // loop reports as an unclosed quote.
            if (++j >= format.size()) break;
          }
          out.push_back(format[j]);
          ++j;
        }
        if (j >= format.size()) ThrowBadFormat(format, "unclosed quote");
        // Counts both quotes: for 'ab' j is i + 3 and len is 4.
        len = static_cast<int>(j + 1 - i);
        break;
      }
      case '%':
        // %c formats one specifier on its own ("%d"); "%%" and a trailing % are invalid.
        if (i + 1 >= format.size() || format[i + 1] == '%')
          ThrowBadFormat(format, "'%' must precede a specifier");
        // Passes on a single character, so "%d" works where "d" alone is taken as a standard
        // format. As "%%" is already rejected, the recursion goes one level deep.
        AppendCustom(out, p, format.substr(i + 1, 1));
        len = 2;
        break;
      case '\\':
        if (i + 1 >= format.size()) ThrowBadFormat(format, "'\\' at the end");
        out.push_back(format[i + 1]);
        len = 2;
        break;
      default:
        ThrowBadFormat(format, "unescaped literal character (quote it or escape it with '\\')");
    }
    i += static_cast<size_t>(len);
  }
}

// Parses the [ws][-]{...}[ws] forms; returns the ticks or sets error.
bool ParseSpan(std::string_view s, int64_t& result, const char*& error) noexcept {
  auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t i = 0, n = s.size();
  while (i < n && is_space(s[i])) ++i;
  while (n > i && is_space(s[n - 1])) --n;
  const bool negative = i < n && s[i] == '-';
  if (negative) ++i;

  // Up to five number groups with the separators between them: "1.02:03:04.5" fills num with 1, 2,
  // 3, 4, 5 and sep with ".::.".
  uint64_t num[5];
  int digits[5];
  char sep[4];
  int count = 0;
  for (;;) {
    if (i >= n || !IsDigit(s[i])) {
      error = "a number is expected";
      return false;
    }
    uint64_t v = 0;
    int d = 0;
    while (i < n && IsDigit(s[i])) {
      // Ten digits at most, leading zeros included, keep v below 10^10, so it cannot wrap.
      if (++d > 10) {
        error = "a number has too many digits";
        return false;
      }
      v = v * 10 + static_cast<uint64_t>(s[i] - '0');
      ++i;
    }
    num[count] = v;
    // The digit count matters for the fraction, where "5" and "05" have the same value but mean
    // different ticks.
    digits[count] = d;
    ++count;
    if (i == n) break;
    // The count test also keeps the next writes inside num and sep.
    if (count == 5 || (s[i] != ':' && s[i] != '.')) {
      error = "unexpected character";
      return false;
    }
    sep[count - 1] = s[i++];
  }

  const std::string_view shape(sep, static_cast<size_t>(count - 1));
  uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  int fraction_digits = 0, first = 0;
  if (shape.empty()) {
    days = num[0];
  } else {
    // Days come first when a '.' follows the first number or when there are three leading colons.
    // "1:02:03:04" has days, while "1:02:03" starts with hours.
    if (shape[0] == '.' || shape.starts_with(":::")) {
      days = num[0];
      first = 1;
    }
    const std::string_view rest = shape.substr(static_cast<size_t>(first));
    // After the days only these shapes are left, so "1.5" (nothing left) and "10:20.5" (":.") are
    // rejected.
    if (rest != ":" && rest != "::" && rest != "::.") {
      error = "expected [d.]hh:mm[:ss[.fffffff]]";
      return false;
    }
    hours = num[first];
    minutes = num[first + 1];
    if (rest.size() >= 2) seconds = num[first + 2];
    if (rest.size() == 3) {
      fraction = num[first + 3];
      fraction_digits = digits[first + 3];
    }
  }
  if (days > static_cast<uint64_t>(kMaxDays)) {
    error = "the days are out of range";
    return false;
  }
  if (hours > 23) {
    error = "the hours must be 0-23";
    return false;
  }
  if (minutes > 59) {
    error = "the minutes must be 0-59";
    return false;
  }
  if (seconds > 59) {
    error = "the seconds must be 0-59";
    return false;
  }
  // Must come before the scaling below, where more than seven digits would give a negative table
  // index.
  if (fraction_digits > 7) {
    error = "at most seven fraction digits";
    return false;
  }
  // Turns the digits into ticks: ".25" is 25 with two digits, times 10^5, or 2500000.
  if (fraction_digits > 0) fraction *= static_cast<uint64_t>(kPow10[7 - fraction_digits]);
  const unsigned __int128 total = static_cast<unsigned __int128>(days) * TimeSpan::TicksPerDay +
                                  hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                                  seconds * TimeSpan::TicksPerSecond + fraction;
  // The negative side reaches one tick further, so "-10675199.02:48:05.4775808" parses to
  // MinValue.
  const unsigned __int128 limit =
      static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
  if (total > limit) {
    error = "the value is out of the range of a TimeSpan";
    return false;
  }
  // Negated in 128 bits because a total of 2^63 has no positive int64_t form.
  result = negative ? static_cast<int64_t>(-static_cast<__int128>(total)) : static_cast<int64_t>(total);
  return true;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// The parts are summed exactly before the range check, so they may offset each other: 25 hours and
// -60 minutes make one day.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(
          static_cast<__int128>(days) * TicksPerDay + static_cast<__int128>(hours) * TicksPerHour +
          static_cast<__int128>(minutes) * TicksPerMinute + static_cast<__int128>(seconds) * TicksPerSecond +
          static_cast<__int128>(milliseconds) * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromMilliseconds(double value) {
  return FromUnits(value, TicksPerMillisecond, "FromMilliseconds");
}
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond, "FromSeconds"); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute, "FromMinutes"); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour, "FromHours"); }
TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay, "FromDays"); }

// Goes through the checked negation, which is what makes MinValue throw.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const { return FromTicks(CheckedTicks(-static_cast<__int128>(ticks_))); }

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  return TimeSpan::FromTicks(CheckedTicks(static_cast<__int128>(a.ticks_) + b.ticks_));
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  return TimeSpan::FromTicks(CheckedTicks(static_cast<__int128>(a.ticks_) - b.ticks_));
}

// Zero days and a zero fraction are left out, but a fraction that is present keeps all seven
// digits: -1 tick is "-00:00:00.0000001".
void TimeSpan::AppendTo(std::string& out) const {
  const Parts p = Split(ticks_);
  if (p.negative) out.push_back('-');
  if (p.days != 0) {
    AppendDigits(out, p.days);
    out.push_back('.');
  }
  char buf[16];
  char* e = text_detail::WriteFixedDigits(buf, static_cast<uint64_t>(p.hours), 2);
  *e++ = ':';
  e = text_detail::WriteFixedDigits(e, static_cast<uint64_t>(p.minutes), 2);
  *e++ = ':';
  e = text_detail::WriteFixedDigits(e, static_cast<uint64_t>(p.seconds), 2);
  out.append(buf, e);
  if (p.fraction != 0) {
    out.push_back('.');
    AppendDigits(out, static_cast<uint64_t>(p.fraction), 7);
  }
}

std::string TimeSpan::ToString() const {
  std::string out;
  // Fits the longest constant form, "-10675199.02:48:05.4775808", which has 26 characters.
  out.reserve(26);
  AppendTo(out);
  return out;
}

void TimeSpan::AppendTo(std::string& out, std::string_view format) const {
  if (format.empty()) return AppendTo(out);
  // A single character is always read as a standard format, so "h" throws and has to be written
  // "%h".
  if (format.size() == 1) {
    const Parts p = Split(ticks_);
    switch (format[0]) {
      case 'c':
      case 't':
      case 'T':
        return AppendTo(out);
      case 'g':  // [-][d:]h:mm:ss[.FFFFFFF]
        // Hours are not padded here: 1.02:03:04.25 becomes "1:2:03:04.25".
        if (p.negative) out.push_back('-');
        if (p.days != 0) {
          AppendDigits(out, p.days);
          out.push_back(':');
        }
        AppendDigits(out, static_cast<uint64_t>(p.hours));
        out.push_back(':');
        AppendDigits(out, static_cast<uint64_t>(p.minutes), 2);
        out.push_back(':');
        AppendDigits(out, static_cast<uint64_t>(p.seconds), 2);
        if (p.fraction != 0) {
          out.push_back('.');
          AppendFraction(out, p.fraction, 7, true);
        }
        return;
      case 'G':  // [-]d:hh:mm:ss.fffffff
        // Days and all seven fraction digits are written even when zero: 1.02:03:04.25 becomes
        // "1:02:03:04.2500000".
        if (p.negative) out.push_back('-');
        AppendDigits(out, p.days);
        out.push_back(':');
        AppendDigits(out, static_cast<uint64_t>(p.hours), 2);
        out.push_back(':');
        AppendDigits(out, static_cast<uint64_t>(p.minutes), 2);
        out.push_back(':');
        AppendDigits(out, static_cast<uint64_t>(p.seconds), 2);
        out.push_back('.');
        AppendDigits(out, static_cast<uint64_t>(p.fraction), 7);
        return;
      default:
        ThrowBadFormat(format, "unknown standard format (a single custom specifier needs '%', e.g. \"%d\")");
    }
  }
  // Format into a scratch string so a bad format leaves `out` untouched.
  std::string text;
  AppendCustom(text, Split(ticks_), format);
  out += text;
}

std::string TimeSpan::ToString(std::string_view format) const {
  std::string out;
  AppendTo(out, format);
  return out;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  int64_t ticks = 0;
  const char* error = nullptr;
  // ParseSpan sets error on every path that returns false, so the message never appends a null
  // pointer.
  if (!ParseSpan(text, ticks, error)) {
    throw FormatException("TimeSpan: cannot parse " + text_detail::QuoteForMessage(text) + ": " + error);
  }
  return FromTicks(ticks);
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) noexcept {
  int64_t ticks = 0;
  const char* error = nullptr;
  if (!ParseSpan(text, ticks, error)) return std::nullopt;
  return FromTicks(ticks);
}

}  // namespace engine
