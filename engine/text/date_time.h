// DateTime: a calendar date and time of day with .NET's System.DateTime semantics — ticks of 100 ns
// since 0001-01-01T00:00:00 (proleptic Gregorian) plus a kind (Unspecified, Utc, Local) — with the ISO
// text form the profile file stores (Json.NET's default round-trip form) and .NET custom date formats.
// "Local" means local time of the TimeZone passed to the conversions, never an implicit machine zone.
// A value type: every member is safe to call from any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/time_span.h"

namespace engine {

class Culture;
class TimeZone;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek {
  Sunday = 0,
  Monday = 1,
  Tuesday = 2,
  Wednesday = 3,
  Thursday = 4,
  Friday = 5,
  Saturday = 6
};

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31T23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00

  // MinValue, Unspecified.
  constexpr DateTime() noexcept = default;
  // Throws ArgumentException when a part is out of range (year 1-9999, month 1-12, day within the month,
  // hour 0-23, minute and second 0-59, millisecond 0-999).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

  // Throws ArgumentException for ticks outside 0..MaxTicks.
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static constexpr DateTime MinValue() noexcept { return DateTime(); }
  static constexpr DateTime MaxValue() noexcept { return DateTime(MaxTicks, DateTimeKind::Unspecified, 0); }
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) noexcept {
    return DateTime(value.ticks_, kind, 0);
  }
  static bool IsLeapYear(int year);             // ArgumentException outside 1-9999
  static int DaysInMonth(int year, int month);  // ArgumentException for a bad year or month

  int Year() const noexcept;
  int Month() const noexcept;
  int Day() const noexcept;
  int Hour() const noexcept { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const noexcept { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const noexcept { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const noexcept { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  constexpr int64_t Ticks() const noexcept { return ticks_; }
  constexpr DateTimeKind Kind() const noexcept { return kind_; }
  engine::DayOfWeek DayOfWeek() const noexcept {
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) %
                                          7);  // 0001-01-01 was a Monday
  }
  int DayOfYear() const noexcept;
  // Midnight of the same day, same kind.
  DateTime Date() const noexcept { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, 0); }
  TimeSpan TimeOfDay() const noexcept { return TimeSpan::FromTicks(ticks_ % TimeSpan::TicksPerDay); }

  // Each throws ArgumentException when the result falls outside MinValue..MaxValue. The fractional
  // ones round to the nearest tick. AddMonths and AddYears keep the time of day and clamp the day to the
  // target month (Jan 31 + 1 month = Feb 28/29).
  DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  friend DateTime operator+(DateTime a, TimeSpan b) { return a.AddTicks(b.Ticks()); }
  friend DateTime operator-(DateTime a, TimeSpan b);
  friend TimeSpan operator-(DateTime a, DateTime b) noexcept {
    return TimeSpan::FromTicks(a.ticks_ - b.ticks_);
  }
  DateTime& operator+=(TimeSpan value) { return *this = *this + value; }
  DateTime& operator-=(TimeSpan value) { return *this = *this - value; }
  // Comparisons look at the ticks only, as in .NET (a Utc and a Local value with equal ticks are equal).
  friend constexpr bool operator==(DateTime a, DateTime b) noexcept { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) noexcept {
    return a.ticks_ <=> b.ticks_;
  }

  // A Utc value is returned as it is; Unspecified and Local are read as local time of `zone` (.NET reads
  // Unspecified as local here). Results beyond the range clamp to MinValue/MaxValue, as in .NET.
  DateTime ToUniversalTime(const TimeZone& zone) const;
  // A Local value is returned as it is; Utc and Unspecified are read as UTC (.NET reads Unspecified as
  // UTC here) and converted into local time of `zone`, kind Local.
  DateTime ToLocalTime(const TimeZone& zone) const;

  // The profile's ISO 8601 form (Json.NET's default, "yyyy-MM-ddTHH:mm:ss.FFFFFFFK"):
  //   Unspecified "2024-05-01T00:00:00", Utc "2024-05-01T10:20:30.25Z",
  //   Local "2026-12-22T23:05:09.5+01:00" (the offset of `zone` at that local time).
  // The fraction has its trailing zeros trimmed and is left out when zero. No ICU call except the
  // zone's offset lookup for a Local value.
  std::string ToIsoString(const TimeZone& zone) const;
  void AppendIsoString(std::string& out, const TimeZone& zone) const;
  // Reads "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss[.f{1,7}][Z|+hh:mm|-hh:mm]" (also +hhmm and +hh).
  // No suffix gives Unspecified, "Z" gives Utc, an offset gives the instant converted into local time of
  // `zone` with kind Local (as Json.NET reads it by default). Throws FormatException naming the text.
  static DateTime ParseIso(std::string_view text, const TimeZone& zone);
  static std::optional<DateTime> TryParseIso(std::string_view text, const TimeZone& zone) noexcept;

  // A .NET date format in `culture`: a standard one-letter format (d D f F g G m M o r s t T u U y Y) or
  // a custom format of yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m, ss s, f.. F.. (up to 7),
  // tt t, K, z zz zzz, g, '..' and ".." literals, \c escapes, %c, and '/' ':' for the culture's date and
  // time separators; any other character is copied. "MMMM"/"MMM" take the genitive month name when a
  // day number (d or dd) is in the format, as .NET does. z and K of a Local/Unspecified value use `zone`.
  // Throws FormatException for an invalid format. "" is the "G" format.
  std::string ToString(std::string_view format, const Culture& culture, const TimeZone& zone) const;
  // The same with TimeZone::System() for z/K and for the r/u/U conversions (looked up only if needed).
  std::string ToString(std::string_view format, const Culture& culture) const;
  // The invariant "G" form: "05/01/2024 00:00:00".
  std::string ToString() const;
  void AppendTo(std::string& out, std::string_view format, const Culture& culture,
                const TimeZone* zone) const;

 private:
  constexpr DateTime(int64_t ticks, DateTimeKind kind, int) noexcept : ticks_(ticks), kind_(kind) {}

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
