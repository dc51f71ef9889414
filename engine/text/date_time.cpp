// DateTime: calendar arithmetic (days-from-civil), zone conversions, the ISO form and .NET date formats.
#include "engine/text/date_time.h"

#include <cmath>

#include "engine/core/exception.h"
#include "engine/text/culture.h"
#include "engine/text/text_detail.h"
#include "engine/text/time_zone.h"

namespace engine {

using text_detail::AppendDigits;
using text_detail::IsDigit;
using text_detail::kPow10;
using text_detail::WriteFixedDigits;

namespace {

// Ties the calendar formulas below, which are anchored at 1970, to day 0 of DateTime.
constexpr int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

struct Civil {
  int year;
  int month;
  int day;
};

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr int64_t DaysFromCivil(int year, int month, int day) noexcept {
  // The computation's year starts in March, which puts the leap day at its very end; January and
  // February therefore count as months of the year before.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  // An era is a block of 400 years, which has a fixed 146097 days. Subtracting 399 first makes the
  // division round down for negative years as well.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = month > 2 ? month - 3 : month + 9;
  // (153 * mp + 2) / 5 gives the days before a month counted from March: 0 for March, 31 for April
  // (mp 1), 61 for May (mp 2).
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Trace for 0001-01-01: y = 0, mp = 10, doy = 306, doe = 306, and 306 - 719468 + 719162 = 0.
  return era * 146097 + doe - 719468 + kDaysTo1970;
}

// The inverse of DaysFromCivil, over the same March-based years. Day 0 gives z = 306, yoe = 0, doy
// = 306, mp = 10, hence day 1, month 1, and the year goes up by one for January: 0001-01-01.
constexpr Civil CivilFromDays(int64_t days) noexcept {
  const int64_t z = days - kDaysTo1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out the leap days, so that dividing by 365 gives the year of the era. The
  // last term matters on the era's final day: doe 146096 gives 145999 / 365 = 399, where without
  // it the result would be 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return Civil{static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

// Both ends of the range are checked at compile time, so a slip in the formulas or constants stops
// the build.
static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert(DaysFromCivil(9999, 12, 31) == DateTime::MaxTicks / TimeSpan::TicksPerDay);
static_assert(CivilFromDays(0).year == 1 && CivilFromDays(0).month == 1 && CivilFromDays(0).day == 1);

constexpr bool LeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month indexes the table, so it has to be 1-12 already; callers test it before calling.
constexpr int MonthDays(int year, int month) noexcept {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

[[noreturn]] void ThrowUnrepresentable(const char* what) {
  throw ArgumentException(std::string("DateTime::") + what +
                          ": the result is outside the range of DateTime (0001-01-01 to 9999-12-31)");
}

// Turns a fractional amount into whole ticks, rounding halves away from zero, and adds it. With
// AddSeconds, 1.5 becomes 15,000,000 ticks.
int64_t AddUnits(int64_t ticks, double value, double ticks_per_unit, const char* what) {
  if (std::isnan(value)) throw ArgumentException(std::string("DateTime::") + what + ": the value is NaN");
  const double delta = std::round(value * ticks_per_unit);
  // Testing the size while still in double refuses infinities and keeps the cast to int64_t
  // defined. It also bounds the sum: both terms are at most about MaxTicks, and twice that still
  // fits in 64 bits.
  if (!(std::fabs(delta) <= static_cast<double>(DateTime::MaxTicks))) ThrowUnrepresentable(what);
  const int64_t result = ticks + static_cast<int64_t>(delta);
  if (result < 0 || result > DateTime::MaxTicks) ThrowUnrepresentable(what);
  return result;
}

// Zone conversions pull a result back to the nearest end of the range, whereas the Add methods
// throw.
int64_t Clamp(int64_t ticks) noexcept {
  return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// "+hh:mm" / "-hh:mm" of an offset (seconds of historical offsets are dropped, as .NET does).
char* WriteOffset(char* p, TimeSpan offset) noexcept {
  // The sign is written first and the minutes made positive, since / and % would otherwise give
  // negative parts: -210 minutes becomes "-03:30". An offset of less than a minute counts as zero
  // and gets '+'.
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  *p++ = minutes < 0 ? '-' : '+';
  if (minutes < 0) minutes = -minutes;
  p = WriteFixedDigits(p, static_cast<uint64_t>(minutes / 60), 2);
  *p++ = ':';
  return WriteFixedDigits(p, static_cast<uint64_t>(minutes % 60), 2);
}

// ---- ISO 8601 --------------------------------------------------------------------------------------

bool ReadDigits(std::string_view s, size_t pos, int count, int& value) noexcept {
  // The length is tested before any character is read, so callers may pass a position near or past
  // the end. On failure value may hold part of the number.
  if (pos + static_cast<size_t>(count) > s.size()) return false;
  value = 0;
  for (int k = 0; k < count; ++k) {
    const char c = s[pos + static_cast<size_t>(k)];
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// The parser behind ParseIso and TryParseIso. It reports failure by its return value and a fixed
// message, so the noexcept caller can use it too; ticks is written on success only.
bool ParseIsoCore(std::string_view s, const TimeZone& zone, int64_t& ticks, DateTimeKind& kind,
                  const char*& error) noexcept {
  int year = 0, month = 0, day = 0;
  // The order of the tests matters: the size is known to be at least 10 before s[4] and s[7] are
  // read.
  if (!ReadDigits(s, 0, 4, year) || s.size() < 10 || s[4] != '-' || !ReadDigits(s, 5, 2, month) ||
      s[7] != '-' || !ReadDigits(s, 8, 2, day)) {
    error = "expected yyyy-MM-dd";
    return false;
  }
  // The month is tested before MonthDays uses it as an index. No upper test of the year is needed,
  // as four digits cannot exceed 9999.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > MonthDays(year, month)) {
    error = "the date does not exist";
    return false;
  }
  const int64_t date_ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay;
  kind = DateTimeKind::Unspecified;
  // A date alone means midnight, with no kind.
  if (s.size() == 10) {
    ticks = date_ticks;
    return true;
  }
  int hour = 0, minute = 0, second = 0;
  // s[10] exists because the text is longer than 10 here; the test for 19 characters must come
  // before s[13] and s[16].
  if (s[10] != 'T' || !ReadDigits(s, 11, 2, hour) || s.size() < 19 || s[13] != ':' ||
      !ReadDigits(s, 14, 2, minute) || s[16] != ':' || !ReadDigits(s, 17, 2, second)) {
    error = "expected THH:mm:ss after the date";
    return false;
  }
  if (hour > 23 || minute > 59 || second > 59) {
    error = "the time of day is out of range";
    return false;
  }
  size_t i = 19;
  int64_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    int digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      // Seven digits are whole ticks, the finest unit there is. The limit also keeps the index
      // into kPow10 below from going negative.
      if (++digits > 7) {
        error = "more than seven fraction digits";
        return false;
      }
      fraction = fraction * 10 + (s[i++] - '0');
    }
    if (digits == 0) {
      error = "no digits after the decimal point";
      return false;
    }
    // Scales what was read to ticks: ".25" gives 25 with two digits, times 10^5, which is
    // 2,500,000 ticks or a quarter of a second.
    fraction *= kPow10[7 - digits];
  }
  const int64_t local = date_ticks + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                        second * TimeSpan::TicksPerSecond + fraction;
  // Without 'Z' or an offset the written time is kept as it is and the kind stays Unspecified.
  if (i == s.size()) {
    ticks = local;
    return true;
  }
  if (s[i] == 'Z') {
    if (i + 1 != s.size()) {
      error = "text after 'Z'";
      return false;
    }
    ticks = local;
    kind = DateTimeKind::Utc;
    return true;
  }
  if (s[i] != '+' && s[i] != '-') {
    error = "expected the end, 'Z' or an offset +hh:mm";
    return false;
  }
  const bool west = s[i] == '-';
  int offset_hours = 0, offset_minutes = 0;
  if (!ReadDigits(s, i + 1, 2, offset_hours)) {
    error = "expected an offset +hh:mm";
    return false;
  }
  // Skips the sign and the two hour digits. The minutes may be absent or follow with or without a
  // colon, so "+03", "+0300" and "+03:00" mean the same.
  i += 3;
  if (i < s.size()) {
    if (s[i] == ':') ++i;
    if (!ReadDigits(s, i, 2, offset_minutes) || i + 2 != s.size()) {
      error = "expected an offset +hh:mm";
      return false;
    }
  }
  // The sum is compared, so 14:00 (840 minutes) passes and 14:01 does not.
  if (offset_minutes > 59 || offset_hours * 60 + offset_minutes > 14 * 60) {
    error = "the offset is out of range (at most 14:00)";
    return false;
  }
  const int64_t offset = (offset_hours * 60LL + offset_minutes) * TimeSpan::TicksPerMinute * (west ? -1 : 1);
  // The offset is what the written clock is ahead of UTC, so it is subtracted. The result is then
  // moved to the given zone: 12:00:00+03:00 is 09:00 UTC and, in a zone one hour ahead of UTC,
  // becomes 10:00 of kind Local. The written offset itself is not kept.
  const int64_t utc = local - offset;
  if (utc < 0 || utc > DateTime::MaxTicks) {
    // The instant lies outside the range; shift the written time by the local offset instead (Json.NET).
    ticks = Clamp(utc + zone.UtcOffsetAtLocal(local).Ticks());
  } else {
    ticks = Clamp(utc + zone.UtcOffsetAtUtc(utc).Ticks());
  }
  kind = DateTimeKind::Local;
  return true;
}

// ---- .NET date formats -----------------------------------------------------------------------------

struct FormatContext {
  // What one formatting call needs besides the value. A null zone stands for the system's zone.
  const Culture& culture;
  const TimeZone* zone;
  std::optional<TimeZone> system;

  // The system zone is asked for when a specifier first needs an offset, then kept in the context,
  // so formats without one never fetch it.
  const TimeZone& Zone() {
    if (zone != nullptr) return *zone;
    if (!system) system = TimeZone::System();
    return *system;
  }
};

[[noreturn]] void ThrowBadFormat(std::string_view format, const char* why) {
  throw FormatException("DateTime: invalid format " + text_detail::QuoteForMessage(format) + ": " + why);
}

// .NET's IsUseGenitiveForm: a d or dd before or after the month token (looked for outside quotes or not,
// exactly as .NET does) selects the genitive month name.
bool IsUseGenitiveForm(std::string_view format, int index, int token_len, char pattern) {
  // Finds the nearest run of d on each side of the month token. repeat counts the letters after
  // the first one, so at most 1 means d or dd, a day number, while ddd and dddd are day names. "d
  // MMMM" is genitive; "dddd, MMMM" and "MMMM yyyy" are not.
  const int n = static_cast<int>(format.size());
  auto at = [&](int i) { return format[static_cast<size_t>(i)]; };
  int i = index - 1;
  int repeat = 0;
  while (i >= 0 && at(i) != pattern) --i;
  if (i >= 0) {
    while (--i >= 0 && at(i) == pattern) ++repeat;
    if (repeat <= 1) return true;
  }
  // The run before the token was missing or a day name, so one after it can still decide: "dddd,
  // MMMM d" is genitive through its last letter.
  for (i = index + token_len; i < n && at(i) != pattern; ++i) {
  }
  if (i < n) {
    repeat = 0;
    while (++i < n && at(i) == pattern) ++repeat;
    if (repeat <= 1) return true;
  }
  return false;
}

// For three and a half hours ahead, z writes "+3", zz "+03" and zzz "+03:30"; the two shorter
// forms leave the minutes out.
void AppendZoneOffset(std::string& out, TimeSpan offset, int len) {
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  out.push_back(minutes < 0 ? '-' : '+');
  if (minutes < 0) minutes = -minutes;
  if (len <= 1) {
    AppendDigits(out, static_cast<uint64_t>(minutes / 60));
  } else {
    AppendDigits(out, static_cast<uint64_t>(minutes / 60), 2);
    if (len >= 3) {
      out.push_back(':');
      AppendDigits(out, static_cast<uint64_t>(minutes % 60), 2);
    }
  }
}

// Walks the format once; each case writes its output and sets len to the number of format
// characters it used. An exception may leave part of the text in out, so AppendTo passes a
// temporary string for formats that can be bad.
void AppendCustom(std::string& out, const DateTime& dt, std::string_view format, FormatContext& ctx) {
  // Marks where this call's own output begins, so that the F case below cannot remove a point the
  // caller had written before it.
  const size_t start = out.size();
  const Culture& culture = ctx.culture;
  const Civil civil = CivilFromDays(dt.Ticks() / TimeSpan::TicksPerDay);
  size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    int len = 1;
    switch (ch) {
      case 'g':
        len = text_detail::RepeatCount(format, i);
        out += culture.EraName();
        break;
      case 'h': {
        len = text_detail::RepeatCount(format, i);
        // On the 12-hour clock both 0 and 12 o'clock are 12, and 13 is 1.
        const int hour12 = dt.Hour() % 12 == 0 ? 12 : dt.Hour() % 12;
        AppendDigits(out, static_cast<uint64_t>(hour12), len < 2 ? len : 2);
        break;
      }
      case 'H':
      case 'm':
      case 's': {
        len = text_detail::RepeatCount(format, i);
        const int value = ch == 'H' ? dt.Hour() : ch == 'm' ? dt.Minute() : dt.Second();
        AppendDigits(out, static_cast<uint64_t>(value), len < 2 ? len : 2);
        break;
      }
      case 'f':
      case 'F': {
        len = text_detail::RepeatCount(format, i);
        // Has to come before the division, where 7 - len is used as an index.
        if (len > 7) ThrowBadFormat(format, "at most seven fraction digits");
        // Cuts the ticks of the second down to len digits without rounding: 1,234,567 ticks with
        // "fff" give 123.
        int64_t fraction = dt.Ticks() % TimeSpan::TicksPerSecond / kPow10[7 - len];
        if (ch == 'f') {
          AppendDigits(out, static_cast<uint64_t>(fraction), len);
          break;
        }
        int effective = len;
        // Drops trailing zeros: "FFF" with 120 writes "12". For a zero fraction the loop ends when
        // effective reaches 0, and nothing is written.
        while (effective > 0 && fraction % 10 == 0) {
          fraction /= 10;
          --effective;
        }
        if (effective > 0) {
          AppendDigits(out, static_cast<uint64_t>(fraction), effective);
        } else if (out.size() > start && out.back() == '.') {
          out.pop_back();  // no fraction: drop the point before it too ("ss.FFF" -> "05")
        }
        break;
      }
      case 't': {
        len = text_detail::RepeatCount(format, i);
        const std::string& designator = dt.Hour() < 12 ? culture.AMDesignator() : culture.PMDesignator();
        if (len == 1) {
          // The designator is UTF-8, so its first letter may take several bytes; the loop takes in
          // the continuation bytes (10xxxxxx) that follow, so the letter is not cut in half.
          size_t n = designator.empty() ? 0 : 1;  // the first code point
          while (n < designator.size() && (static_cast<unsigned char>(designator[n]) & 0xC0) == 0x80) ++n;
          out.append(designator, 0, n);
        } else {
          out += designator;
        }
        break;
      }
      case 'd':
        len = text_detail::RepeatCount(format, i);
        if (len <= 2) {
          AppendDigits(out, static_cast<uint64_t>(civil.day), len);
        } else {
          const int dow = static_cast<int>(dt.DayOfWeek());
          // Three letters give the short day name, four or more the full one.
          out += len == 3 ? culture.AbbreviatedDayName(dow) : culture.DayName(dow);
        }
        break;
      case 'M':
        len = text_detail::RepeatCount(format, i);
        if (len <= 2) {
          AppendDigits(out, static_cast<uint64_t>(civil.month), len);
        } else {
          // The whole format is passed, since the choice depends on what stands around the token
          // and not on the token itself.
          const bool genitive = IsUseGenitiveForm(format, static_cast<int>(i), len, 'd');
          if (len == 3) {
            out += genitive ? culture.AbbreviatedMonthGenitiveName(civil.month)
                            : culture.AbbreviatedMonthName(civil.month);
          } else {
            out += genitive ? culture.MonthGenitiveName(civil.month) : culture.MonthName(civil.month);
          }
        }
        break;
      case 'y':
        len = text_detail::RepeatCount(format, i);
        // One or two letters give the year within its century (2024 becomes 24), longer runs the
        // whole year.
        AppendDigits(out, static_cast<uint64_t>(len <= 2 ? civil.year % 100 : civil.year), len);
        break;
      case 'z': {
        len = text_detail::RepeatCount(format, i);
        const TimeSpan offset =
            dt.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : ctx.Zone().UtcOffsetAtLocal(dt.Ticks());
        AppendZoneOffset(out, offset, len);
        break;
      }
      case 'K':
        // An Unspecified value writes nothing for K, which is how the text shows that no zone is
        // known.
        if (dt.Kind() == DateTimeKind::Utc) {
          out.push_back('Z');
        } else if (dt.Kind() == DateTimeKind::Local) {
          AppendZoneOffset(out, ctx.Zone().UtcOffsetAtLocal(dt.Ticks()), 3);
        }
        break;
      case ':':
        out += culture.TimeSeparator();
        break;
      case '/':
        out += culture.DateSeparator();
        break;
      case '\'':
      case '"': {
        size_t j = i + 1;
        bool closed = false;
        while (j < format.size()) {
          const char c = format[j++];
          // Just the quote character that opened the text closes it, so the other kind can stand
          // inside as plain text.
          if (c == ch) {
            closed = true;
            break;
          }
          if (c == '\\') {
            if (j >= format.size()) ThrowBadFormat(format, "'\\' at the end");
            out.push_back(format[j++]);
          } else {
            out.push_back(c);
          }
        }
        if (!closed) ThrowBadFormat(format, "unclosed quote");
        // The length covers both quotes: for '-' it is 3, and the walk goes on after the closing
        // one.
        len = static_cast<int>(j - i);
        break;
      }
      case '%':
        if (i + 1 >= format.size() || format[i + 1] == '%')
          ThrowBadFormat(format, "'%' must precede a specifier");
        // Formats the one character after '%' as a custom format of its own, which lets "%d" mean
        // the day number instead of the standard format. That character is not another '%', so the
        // recursion is one level deep.
        AppendCustom(out, dt, format.substr(i + 1, 1), ctx);
        len = 2;
        break;
      case '\\':
        if (i + 1 >= format.size()) ThrowBadFormat(format, "'\\' at the end");
        out.push_back(format[i + 1]);
        len = 2;
        break;
      default:
        // Other bytes are copied one by one, which carries multi-byte UTF-8 text through
        // unchanged.
        out.push_back(ch);
        break;
    }
    i += static_cast<size_t>(len);
  }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // Year and month are tested before the day, because MonthDays needs a valid month to look up.
  if (year < 1 || year > 9999 || month < 1 || month > 12) {
    throw ArgumentException("DateTime: year, month and day describe an unrepresentable date");
  }
  if (day < 1 || day > MonthDays(year, month)) {
    throw ArgumentException("DateTime: year, month and day describe an unrepresentable date");
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw ArgumentException("DateTime: hour, minute and second describe an unrepresentable time");
  }
  if (millisecond < 0 || millisecond > 999) throw ArgumentException("DateTime: millisecond must be 0-999");
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentException("DateTime::FromTicks: ticks out of range");
  return DateTime(ticks, kind, 0);
}

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentException("DateTime::IsLeapYear: year must be 1-9999");
  return LeapYear(year);
}

// Checks the arguments that MonthDays takes on trust.
int DateTime::DaysInMonth(int year, int month) {
  if (year < 1 || year > 9999) throw ArgumentException("DateTime::DaysInMonth: year must be 1-9999");
  if (month < 1 || month > 12) throw ArgumentException("DateTime::DaysInMonth: month must be 1-12");
  return MonthDays(year, month);
}

// Year, Month and Day each run the full conversion; code that needs more than one of them, like
// the formatters here, calls CivilFromDays once and keeps the result.
int DateTime::Year() const noexcept { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const noexcept { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const noexcept { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

int DateTime::DayOfYear() const noexcept {
  const int64_t days = ticks_ / TimeSpan::TicksPerDay;
  // Counts from January 1 of the same year: February 1 is 31 days later, and adding 1 makes it day
  // 32.
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // The limits are compared with what is still free on each side, not with the sum, which could
  // overflow. As ticks_ lies in 0 to MaxTicks, neither subtraction nor negation can.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) ThrowUnrepresentable("AddTicks");
  return DateTime(ticks_ + ticks, kind_, 0);
}

// This and the next four methods differ just in the unit given to AddUnits, which checks NaN and
// range; the kind is carried over.
DateTime DateTime::AddMilliseconds(double value) const {
  return DateTime(AddUnits(ticks_, value, TimeSpan::TicksPerMillisecond, "AddMilliseconds"), kind_, 0);
}
DateTime DateTime::AddSeconds(double value) const {
  return DateTime(AddUnits(ticks_, value, TimeSpan::TicksPerSecond, "AddSeconds"), kind_, 0);
}
DateTime DateTime::AddMinutes(double value) const {
  return DateTime(AddUnits(ticks_, value, TimeSpan::TicksPerMinute, "AddMinutes"), kind_, 0);
}
DateTime DateTime::AddHours(double value) const {
  return DateTime(AddUnits(ticks_, value, TimeSpan::TicksPerHour, "AddHours"), kind_, 0);
}
DateTime DateTime::AddDays(double value) const {
  return DateTime(AddUnits(ticks_, value, TimeSpan::TicksPerDay, "AddDays"), kind_, 0);
}

DateTime DateTime::AddMonths(int months) const {
  // 120000 months are 10000 years, more than the whole range, so no valid result is lost and the
  // sum below stays well within int.
  if (months < -120000 || months > 120000) ThrowUnrepresentable("AddMonths");
  const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
  // Counts months from year 0: January 2024 plus one is 2024 * 12 + 0 + 1 = 24289, which splits
  // into year 2024 and month 2.
  const int total = c.year * 12 + (c.month - 1) + months;
  const int year = total / 12;  // total >= 0 whenever the year can be valid
  const int month = total % 12 + 1;
  // Year 1 starts at month 12 of this count, so anything lower is too early. The test must precede
  // MonthDays, since a negative total gives no valid month.
  if (total < 12 || year > 9999) ThrowUnrepresentable("AddMonths");
  // A day the new month lacks becomes its last day: January 31 plus one month is February 29 in
  // 2024. The time of day is added back unchanged below.
  const int day = c.day < MonthDays(year, month) ? c.day : MonthDays(year, month);
  return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay,
                  kind_, 0);
}

DateTime DateTime::AddYears(int years) const {
  // Tested before the multiplication so that it cannot overflow; 10000 years are exactly
  // AddMonths' own limit. February 29 plus one year gives February 28.
  if (years < -10000 || years > 10000) ThrowUnrepresentable("AddYears");
  return AddMonths(years * 12);
}

DateTime operator-(DateTime a, TimeSpan b) {
  // The smallest int64_t has no positive counterpart, so negating it would overflow; AddTicks
  // checks all other values.
  if (b.Ticks() == std::numeric_limits<int64_t>::min()) ThrowUnrepresentable("operator-");
  return a.AddTicks(-b.Ticks());
}

DateTime DateTime::ToUniversalTime(const TimeZone& zone) const {
  // Only a UTC value is returned as it is; an Unspecified one is taken for a local time of the
  // zone.
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(Clamp(ticks_ - zone.UtcOffsetAtLocal(ticks_).Ticks()), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime(const TimeZone& zone) const {
  // Here an Unspecified value is taken for UTC, the reverse of ToUniversalTime, so converting it
  // both ways does not cancel out.
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(Clamp(ticks_ + zone.UtcOffsetAtUtc(ticks_).Ticks()), DateTimeKind::Local, 0);
}

void DateTime::AppendIsoString(std::string& out, const TimeZone& zone) const {
  // The longest text has 33 characters: 19 for date and time, 8 for the point and seven digits, 6
  // for the offset.
  char buf[40];
  const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
  char* p = WriteFixedDigits(buf, static_cast<uint64_t>(c.year), 4);
  *p++ = '-';
  p = WriteFixedDigits(p, static_cast<uint64_t>(c.month), 2);
  *p++ = '-';
  p = WriteFixedDigits(p, static_cast<uint64_t>(c.day), 2);
  *p++ = 'T';
  p = WriteFixedDigits(p, static_cast<uint64_t>(Hour()), 2);
  *p++ = ':';
  p = WriteFixedDigits(p, static_cast<uint64_t>(Minute()), 2);
  *p++ = ':';
  p = WriteFixedDigits(p, static_cast<uint64_t>(Second()), 2);
  int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
  if (fraction != 0) {
    int digits = 7;
    // The fraction is not zero here, so the loop ends. Half a second, 5,000,000 ticks, loses six
    // zeros and is written as ".5".
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    *p++ = '.';
    p = WriteFixedDigits(p, static_cast<uint64_t>(fraction), digits);
  }
  // An Unspecified value gets no suffix, and ParseIso reads such text back as Unspecified.
  if (kind_ == DateTimeKind::Utc) {
    *p++ = 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    p = WriteOffset(p, zone.UtcOffsetAtLocal(ticks_));
  }
  out.append(buf, p);
}

std::string DateTime::ToIsoString(const TimeZone& zone) const {
  std::string out;
  AppendIsoString(out, zone);
  return out;
}

DateTime DateTime::ParseIso(std::string_view text, const TimeZone& zone) {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
  const char* error = nullptr;
  if (!ParseIsoCore(text, zone, ticks, kind, error)) {
    throw FormatException("DateTime: cannot parse " + text_detail::QuoteForMessage(text) +
                          " as an ISO 8601 date-time: " + error);
  }
  return DateTime(ticks, kind, 0);
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text, const TimeZone& zone) noexcept {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
  const char* error = nullptr;
  // The same parser as ParseIso, with the message dropped instead of thrown.
  if (!ParseIsoCore(text, zone, ticks, kind, error)) return std::nullopt;
  return DateTime(ticks, kind, 0);
}

void DateTime::AppendTo(std::string& out, std::string_view format, const Culture& culture,
                        const TimeZone* zone) const {
  FormatContext ctx{culture, zone, std::nullopt};
  if (format.empty()) format = "G";
  // The length decides how the format is read: one character names a standard format, more are a
  // custom pattern. That is why a lone custom specifier needs '%'.
  if (format.size() > 1) {
    std::string text;  // a bad format leaves `out` untouched
    AppendCustom(text, *this, format, ctx);
    out += text;
    return;
  }
  const Culture& invariant = Culture::Invariant();
  // The o, s, r and u formats are the same in every culture, so they are written with invariant
  // names and separators.
  FormatContext invariant_ctx{invariant, zone, std::nullopt};
  DateTime value = *this;
  std::string pattern;
  switch (format[0]) {
    case 'd':
      pattern = culture.ShortDatePattern();
      break;
    case 'D':
      pattern = culture.LongDatePattern();
      break;
    case 'f':
      pattern = culture.LongDatePattern() + " " + culture.ShortTimePattern();
      break;
    case 'F':
      pattern = culture.LongDatePattern() + " " + culture.LongTimePattern();
      break;
    case 'g':
      pattern = culture.ShortDatePattern() + " " + culture.ShortTimePattern();
      break;
    case 'G':
      pattern = culture.ShortDatePattern() + " " + culture.LongTimePattern();
      break;
    case 'm':
    case 'M':
      pattern = culture.MonthDayPattern();
      break;
    case 't':
      pattern = culture.ShortTimePattern();
      break;
    case 'T':
      pattern = culture.LongTimePattern();
      break;
    case 'y':
    case 'Y':
      pattern = culture.YearMonthPattern();
      break;
    case 'o':
    case 'O':
      // Fixed patterns go straight to out, since they contain nothing AppendCustom rejects.
      AppendCustom(out, value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", invariant_ctx);
      return;
    case 's':
      AppendCustom(out, value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", invariant_ctx);
      return;
    case 'r':
    case 'R':
    case 'u':
      // These texts end in GMT or Z, so a Local value is moved to UTC first. An Unspecified one is
      // written with its clock unchanged.
      if (kind_ == DateTimeKind::Local) value = ToUniversalTime(invariant_ctx.Zone());
      AppendCustom(
          out, value,
          format[0] == 'u' ? "yyyy'-'MM'-'dd HH':'mm':'ss'Z'" : "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'",
          invariant_ctx);
      return;
    case 'U':
      // Unlike r and u, this converts Unspecified values too, as ToUniversalTime takes them for
      // local, and then writes the result in the culture's long form.
      value = ToUniversalTime(ctx.Zone());
      pattern = culture.LongDatePattern() + " " + culture.LongTimePattern();
      break;
    default:
      ThrowBadFormat(format, "unknown standard format (a single custom specifier needs '%', e.g. \"%d\")");
  }
  std::string text;
  // The pattern comes from the culture's data and may be rejected, so it is written to a temporary
  // string first, like a custom format.
  AppendCustom(text, value, pattern, ctx);
  out += text;
}

std::string DateTime::ToString(std::string_view format, const Culture& culture, const TimeZone& zone) const {
  std::string out;
  AppendTo(out, format, culture, &zone);
  return out;
}

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
  std::string out;
  // The null pointer means the system's zone, looked up only if the format writes an offset or
  // needs a conversion.
  AppendTo(out, format, culture, nullptr);
  return out;
}

std::string DateTime::ToString() const { return ToString("G", Culture::Invariant()); }

}  // namespace engine
