// TimeSpan: a signed duration in ticks of 100 ns with the text forms of .NET's System.TimeSpan
// (the "c" constant form the profile file stores, the custom formats the screens use, and Parse).
// A value type: every member is safe to call from any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() noexcept = default;
  // hours:minutes:seconds and days.hours:minutes:seconds.milliseconds, like .NET's constructors: the parts
  // may be out of their usual ranges or negative and are summed. Throws ArgumentException on overflow.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan FromTicks(int64_t ticks) noexcept { return TimeSpan(ticks, 0); }
  // From a count of units; the result is rounded to the nearest tick. (.NET Framework rounds these to
  // whole milliseconds and .NET Core truncates to ticks; both agree with this for millisecond inputs.)
  // Throws ArgumentException for NaN or a value out of range.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);
  static constexpr TimeSpan Zero() noexcept { return TimeSpan(); }
  static constexpr TimeSpan MinValue() noexcept { return FromTicks(std::numeric_limits<int64_t>::min()); }
  static constexpr TimeSpan MaxValue() noexcept { return FromTicks(std::numeric_limits<int64_t>::max()); }

  constexpr int64_t Ticks() const noexcept { return ticks_; }
  // The parts carry the sign of the span (-1.02:03:04 has Days -1 and Hours -2), as in .NET.
  constexpr int Days() const noexcept { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const noexcept { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const noexcept { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const noexcept { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const noexcept {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
  }
  constexpr double TotalDays() const noexcept { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const noexcept { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const noexcept { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const noexcept { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const noexcept {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }
  // The absolute value. Throws ArgumentException for MinValue.
  TimeSpan Duration() const;

  // Arithmetic throws ArgumentException on overflow (.NET throws OverflowException).
  TimeSpan operator-() const;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  friend constexpr bool operator==(TimeSpan, TimeSpan) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(TimeSpan, TimeSpan) noexcept = default;

  // The "c" constant form [-][d.]hh:mm:ss[.fffffff]: 00:07:42, 1.02:03:04, 00:04:31.2500000.
  std::string ToString() const;
  void AppendTo(std::string& out) const;
  // A .NET TimeSpan format: "" or "c"/"t"/"T" (constant), "g" ([-][d:]h:mm:ss[.FFFFFFF]),
  // "G" ([-]d:hh:mm:ss.fffffff), or a custom format of d..dddddddd, h, hh, m, mm, s, ss, f..fffffff,
  // F..FFFFFFF, '..' / ".." literals, \c escapes and %c for a single specifier. Custom formats show the
  // absolute value (add a literal '-' yourself), and every other character must be quoted or escaped:
  // "hh\:mm\:ss". Throws FormatException for an invalid format.
  std::string ToString(std::string_view format) const;
  void AppendTo(std::string& out, std::string_view format) const;

  // Parses what .NET's invariant TimeSpan.Parse accepts:
  //   [ws][-]{ d | [d.]hh:mm[:ss[.fffffff]] | d:hh:mm:ss[.fffffff] }[ws]
  // with hours 0-23, minutes and seconds 0-59, 1 to 7 fraction digits. Throws FormatException naming
  // the text otherwise.
  static TimeSpan Parse(std::string_view text);
  static std::optional<TimeSpan> TryParse(std::string_view text) noexcept;

 private:
  constexpr TimeSpan(int64_t ticks, int) noexcept : ticks_(ticks) {}

  int64_t ticks_ = 0;
};

}  // namespace engine
