// DateTime: calendar parts and arithmetic, zone conversions, the profile's ISO form both ways (local
// values with their offsets in zones east and west of UTC, summer and winter), rejections of malformed
// text, and .NET custom and standard date formats.
#include "engine/text/date_time.h"

#include <gtest/gtest.h>

#include "engine/core/exception.h"
#include "engine/text/culture.h"
#include "engine/text/time_zone.h"
#include "text_test_util.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::TimeZone;

// These tests check DateTime against fixed dates and texts, passing the time zone explicitly
// wherever one matters so that the machine's setting plays no part. A value is a tick count plus a
// Kind, and since equality looks at the ticks alone, tests that care about Kind compare it
// separately. The ISO tests share one table, written in one test and read back in the next, so
// both directions are held to the same texts. Range errors and impossible dates raise
// ArgumentException, while unreadable text and bad formats raise FormatException.
constexpr auto kLocal = DateTimeKind::Local;
constexpr auto kUtc = DateTimeKind::Utc;

// The constructor stops at milliseconds, so finer fractions are added here. A tick is 100
// nanoseconds, ten million to the second: 2'500'000 is a quarter of a second. The Kind of the
// value is kept, which the ISO cases rely on.
DateTime WithTicks(DateTime value, int64_t fraction_ticks) { return value.AddTicks(fraction_ticks); }

TEST(DateTimeTest, PartsTicksAndCalendar) {
  const DateTime may(2024, 5, 1);
  // Ticks count from 1 January of year 1. This date is 739,006 days later, times 864,000,000,000
  // ticks a day. Day one was a Monday and 739,006 leaves 2 when divided by 7, hence the Wednesday
  // below.
  EXPECT_EQ(may.Ticks(), 638'501'184'000'000'000);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(may.DayOfWeek(), engine::DayOfWeek::Wednesday);
  EXPECT_EQ(DateTime::MinValue().DayOfWeek(), engine::DayOfWeek::Monday);
  EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), engine::DayOfWeek::Saturday);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  // 31 days of January, 28 of February and 1 make 60; in a leap year it would be 61.
  EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);

  const DateTime t(2024, 2, 29, 23, 59, 58, 999, kUtc);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 59);
  EXPECT_EQ(t.Second(), 58);
  EXPECT_EQ(t.Millisecond(), 999);
  EXPECT_EQ(t.Kind(), kUtc);
  // Date drops the time but must keep the Kind, which needs the second check because == ignores
  // it.
  EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(t.Date().Kind(), kUtc);
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 23, 59, 58, 999));

  const DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.Month(), 12);
  EXPECT_EQ(max.Day(), 31);
  // The last value is one tick short of the year 10000, so all seven fraction digits are nines.
  EXPECT_EQ(max.TimeOfDay().ToString(), "23:59:59.9999999");
  EXPECT_EQ(DateTime::MinValue().Year(), 1);

  // Both years divide by 100; only 2000 also divides by 400 and so keeps its leap day.
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_THROW(DateTime::DaysInMonth(2023, 13), engine::ArgumentException);
  EXPECT_THROW(DateTime::IsLeapYear(0), engine::ArgumentException);
}

// Parts out of range are refused, not carried over: hour 24 doesn't become the next midnight, nor
// 31 April the 1st of May. Ticks are valid from 0 up to and including MaxTicks.
TEST(DateTimeTest, ConstructorRejectsImpossibleDates) {
  EXPECT_THROW(DateTime(2023, 2, 29), engine::ArgumentException);
  EXPECT_THROW(DateTime(0, 1, 1), engine::ArgumentException);
  EXPECT_THROW(DateTime(10000, 1, 1), engine::ArgumentException);
  EXPECT_THROW(DateTime(2024, 13, 1), engine::ArgumentException);
  EXPECT_THROW(DateTime(2024, 4, 31), engine::ArgumentException);
  EXPECT_THROW(DateTime(2024, 4, 1, 24, 0, 0), engine::ArgumentException);
  EXPECT_THROW(DateTime(2024, 4, 1, 0, 60, 0), engine::ArgumentException);
  EXPECT_THROW(DateTime(2024, 4, 1, 0, 0, 0, 1000), engine::ArgumentException);
  EXPECT_THROW(DateTime::FromTicks(-1), engine::ArgumentException);
  EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), engine::ArgumentException);
}

TEST(DateTimeTest, ArithmeticClampsMonthsAndGuardsTheRange) {
  // Adding months moves the month first, then pulls the day back to the last one that exists: 31
  // January plus one is 29 February in 2024 and 28 in 2023. The clamped day isn't remembered, so
  // stepping on from there month by month doesn't return to the 31st.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 12, 15).AddMonths(1), DateTime(2025, 1, 15));
  // Thirteen months back from January crosses two year ends: twelve reach January 2023, one more
  // December 2022. Negative month totals need a floor division here, as plain truncation would
  // give the wrong year.
  EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
  EXPECT_EQ(DateTime(2024, 2, 29, 10, 30, 0).AddYears(1), DateTime(2025, 2, 28, 10, 30, 0));
  EXPECT_EQ(DateTime(2024, 5, 1, 0, 0, 0, kLocal).AddMonths(1).Kind(), kLocal);
  EXPECT_EQ(DateTime(2024, 5, 1).AddDays(-1), DateTime(2024, 4, 30));
  EXPECT_EQ(DateTime(2024, 5, 1).AddHours(1.5), DateTime(2024, 5, 1, 1, 30, 0));
  EXPECT_EQ(DateTime(2024, 5, 1).AddMinutes(90), DateTime(2024, 5, 1, 1, 30, 0));
  // A fractional count must reach the ticks without being cut to whole seconds; the remainder
  // isolates that part.
  EXPECT_EQ(DateTime(2024, 5, 1).AddSeconds(0.25).Ticks() % TimeSpan::TicksPerSecond, 2'500'000);
  EXPECT_EQ(DateTime(2024, 5, 1).AddMilliseconds(1), DateTime(2024, 5, 1, 0, 0, 0, 1));

  EXPECT_EQ(DateTime(2024, 5, 2) - DateTime(2024, 5, 1), TimeSpan(1, 0, 0, 0));
  EXPECT_EQ(DateTime(2024, 5, 1) + TimeSpan(0, 1, 0, 0), DateTime(2024, 5, 1, 1, 0, 0));
  EXPECT_EQ(DateTime(2024, 5, 1) - TimeSpan(0, 1, 0, 0), DateTime(2024, 4, 30, 23, 0, 0));
  EXPECT_EQ(DateTime(2024, 5, 1, 0, 0, 0, kUtc), DateTime(2024, 5, 1, 0, 0, 0, kLocal)) << "ticks only";
  EXPECT_LT(DateTime(2024, 5, 1), DateTime(2024, 5, 1, 0, 0, 1));

  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), engine::ArgumentException);
  EXPECT_THROW(DateTime::MinValue().AddTicks(-1), engine::ArgumentException);
  EXPECT_THROW(DateTime::MinValue() - TimeSpan::FromTicks(1), engine::ArgumentException);
  // Subtracting a negative span moves forwards. The smallest one has no positive counterpart in a
  // signed integer of its width, so negating it first would overflow; the range error has to come
  // instead.
  EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), engine::ArgumentException);
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), engine::ArgumentException);
  EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), engine::ArgumentException);
  EXPECT_THROW(DateTime(2024, 1, 1).AddYears(10000), engine::ArgumentException);
  EXPECT_THROW(DateTime(2024, 1, 1).AddDays(1e10), engine::ArgumentException);
  // NaN compares false with both limits, so a check of the form "below minimum or above maximum"
  // would let it through to the integer conversion.
  EXPECT_THROW(DateTime(2024, 1, 1).AddDays(std::numeric_limits<double>::quiet_NaN()),
               engine::ArgumentException);
  // An extreme count must be refused before adding it to the month can overflow an int.
  EXPECT_THROW(DateTime(2024, 1, 1).AddMonths(std::numeric_limits<int>::min()), engine::ArgumentException);
}

// Berlin is one hour ahead of UTC in winter and two in summer, so 23:05:09 in December becomes
// 22:05:09 and noon in July becomes 10:00. An Unspecified value takes on whichever Kind the
// conversion starts from, so converting one both ways shifts it in opposite directions.
TEST(DateTimeTest, ZoneConversions) {
  const TimeZone berlin = TimeZone::FromId("Europe/Berlin");
  const DateTime winter(2026, 12, 22, 23, 5, 9, kLocal);
  const DateTime utc = winter.ToUniversalTime(berlin);
  EXPECT_EQ(utc, DateTime(2026, 12, 22, 22, 5, 9));
  EXPECT_EQ(utc.Kind(), kUtc);
  EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0).ToUniversalTime(berlin), DateTime(2026, 7, 1, 10, 0, 0))
      << "Unspecified is read as local";
  EXPECT_EQ(utc.ToUniversalTime(berlin), utc) << "a Utc value stays";

  const DateTime back = utc.ToLocalTime(berlin);
  EXPECT_EQ(back, winter);
  EXPECT_EQ(back.Kind(), kLocal);
  EXPECT_EQ(DateTime(2026, 7, 1, 10, 0, 0).ToLocalTime(berlin), DateTime(2026, 7, 1, 12, 0, 0))
      << "Unspecified is read as UTC";
  EXPECT_EQ(winter.ToLocalTime(berlin), winter) << "a Local value stays";

  const TimeZone new_york = TimeZone::FromId("America/New_York");
  // Five hours behind UTC, half past midnight falls on the evening of the day before, so the date
  // has to change with the hour.
  EXPECT_EQ(DateTime(2024, 1, 15, 0, 30, 0, kUtc).ToLocalTime(new_york), DateTime(2024, 1, 14, 19, 30, 0));
  // Clamped at the ends of the range, as in .NET.
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime(TimeZone::FromId("Asia/Kolkata")), DateTime::MinValue());
  EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), kUtc).ToLocalTime(berlin), DateTime::MaxValue());
}

struct IsoCase {
  DateTime value;
  // A zone id rather than a zone: the tests resolve it when they run, so building this table needs
  // no zone data.
  const char* zone;
  const char* text;
};

// The Kind decides the ending: nothing for Unspecified, Z for Utc, an offset for Local. A Local
// value in Etc/UTC therefore gets +00:00 and not Z, or it would come back as Utc. Fractions lose
// their trailing zeros: 2'500'000 ticks give .25, a single tick .0000001, and a whole second has
// no point at all.
const IsoCase kIsoCases[] = {
    {DateTime(2024, 5, 1), "Europe/Berlin", "2024-05-01T00:00:00"},
    {DateTime::MinValue(), "Europe/Berlin", "0001-01-01T00:00:00"},
    {DateTime::MaxValue(), "Etc/UTC", "9999-12-31T23:59:59.9999999"},
    {WithTicks(DateTime(2024, 5, 1, 10, 20, 30, kUtc), 2'500'000), "Asia/Kolkata", "2024-05-01T10:20:30.25Z"},
    {WithTicks(DateTime(2026, 12, 22, 23, 5, 9, kLocal), 5'000'000), "Europe/Berlin",
     "2026-12-22T23:05:09.5+01:00"},
    {DateTime(2026, 7, 1, 12, 0, 0, kLocal), "Europe/Berlin", "2026-07-01T12:00:00+02:00"},
    {DateTime(2024, 5, 1, 8, 0, 0, kLocal), "Asia/Kolkata", "2024-05-01T08:00:00+05:30"},
    {DateTime(2024, 1, 15, 19, 30, 0, kLocal), "America/New_York", "2024-01-15T19:30:00-05:00"},
    {DateTime(2024, 7, 4, 9, 0, 0, kLocal), "America/New_York", "2024-07-04T09:00:00-04:00"},
    {DateTime(2024, 7, 4, 9, 0, 0, kLocal), "Etc/UTC", "2024-07-04T09:00:00+00:00"},
    {WithTicks(DateTime(2024, 7, 4, 9, 0, 0), 1), "Etc/UTC", "2024-07-04T09:00:00.0000001"},
    {WithTicks(DateTime(2024, 7, 4, 9, 0, 0), 1'234'560), "Etc/UTC", "2024-07-04T09:00:00.123456"},
    {DateTime(2024, 7, 4, 9, 0, 0, kUtc), "Etc/UTC", "2024-07-04T09:00:00Z"},
};

TEST(DateTimeIsoTest, WritesTheProfileForms) {
  for (const auto& c : kIsoCases) {
    EXPECT_EQ(c.value.ToIsoString(TimeZone::FromId(c.zone)), c.text) << c.zone;
  }
}

TEST(DateTimeIsoTest, ReadsItsOwnFormsBackExactly) {
  for (const auto& c : kIsoCases) {
    // Local values only survive the trip if the same zone is used for reading and writing, since
    // the offset is converted into the zone passed in.
    const TimeZone zone = TimeZone::FromId(c.zone);
    const DateTime read = DateTime::ParseIso(c.text, zone);
    EXPECT_EQ(read, c.value) << c.text;
    EXPECT_EQ(read.Kind(), c.value.Kind()) << c.text;
    // Writing the value again catches a difference in Kind or offset that equal ticks would hide.
    EXPECT_EQ(read.ToIsoString(zone), c.text);
  }
}

// An offset names an instant, which is then shown in the given zone. 23:05:09.5+01:00 is
// 22:05:09.5 UTC, so 17:05:09.5 in New York and 03:35:09.5 the next day in Kolkata. The text's own
// offset isn't kept. Reading also accepts +0530 and +05, forms that the table of written texts
// doesn't contain.
TEST(DateTimeIsoTest, AnOffsetIsReadIntoTheGivenZone) {
  const struct {
    const char* text;
    const char* zone;
    DateTime local;
  } cases[] = {
      {"2026-12-22T23:05:09.5+01:00", "America/New_York",
       WithTicks(DateTime(2026, 12, 22, 17, 5, 9), 5'000'000)},
      {"2026-12-22T23:05:09.5+01:00", "Asia/Kolkata", WithTicks(DateTime(2026, 12, 23, 3, 35, 9), 5'000'000)},
      {"2026-12-22T23:05:09+01:00", "Etc/UTC", DateTime(2026, 12, 22, 22, 5, 9)},
      {"2024-07-01T12:00:00-04:00", "Europe/Berlin", DateTime(2024, 7, 1, 18, 0, 0)},
      {"2024-07-01T12:00:00+0530", "Europe/Berlin", DateTime(2024, 7, 1, 8, 30, 0)},
      {"2024-07-01T12:00:00+05", "Etc/UTC", DateTime(2024, 7, 1, 7, 0, 0)},
      {"2024-01-01T00:30:00+00:00", "Europe/Berlin", DateTime(2024, 1, 1, 1, 30, 0)},
  };
  for (const auto& c : cases) {
    const DateTime read = DateTime::ParseIso(c.text, TimeZone::FromId(c.zone));
    EXPECT_EQ(read, c.local) << c.text << " in " << c.zone;
    EXPECT_EQ(read.Kind(), kLocal);
  }
  // A date alone means midnight with no zone, so it stays Unspecified.
  EXPECT_EQ(DateTime::ParseIso("2024-05-01", TimeZone::Utc()), DateTime(2024, 5, 1));
  EXPECT_EQ(DateTime::ParseIso("2024-05-01", TimeZone::Utc()).Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(
      DateTime::ParseIso("2024-05-01T10:20:30.1234567Z", TimeZone::Utc()).Ticks() % TimeSpan::TicksPerSecond,
      1'234'567);
}

TEST(DateTimeIsoTest, OffsetsPastTheEndsOfTheRangeClampInsteadOfFailing) {
  const TimeZone berlin = TimeZone::FromId("Europe/Berlin");
  // This instant is an hour before the first UTC tick. The result depends on the offset the zone
  // data gives Berlin in year 1, so only an upper bound is asserted.
  const DateTime early = DateTime::ParseIso("0001-01-01T00:00:00+01:00", berlin);
  EXPECT_EQ(early.Kind(), kLocal);
  EXPECT_LT(early, DateTime(1, 1, 1, 1, 0, 0));
  // Five hours later would be in the year 10000. The result is the very last tick, not the
  // 23:59:59 of the text, whose fraction is zero.
  EXPECT_EQ(DateTime::ParseIso("9999-12-31T23:59:59-05:00", TimeZone::Utc()), DateTime::MaxValue());
}

TEST(DateTimeIsoTest, MalformedTextThrowsFormatException) {
  // Most entries are a valid text with one thing changed. Eight fraction digits are one more than
  // ticks can hold, a Z needs a time before it, and the T and Z must be capitals. The full-width
  // digits check that only ASCII digits count, and the spaces that nothing is trimmed.
  const char* const bad[] = {
      "",
      "2024",
      "2024-5-01",
      "2024-05-01T",
      "2024-05-01T10:20",
      "2024-02-30",
      "2023-02-29T00:00:00",
      "0000-01-01",
      "2024-13-01",
      "2024-00-10",
      "2024-05-01T24:00:00",
      "2024-05-01T10:60:00",
      "2024-05-01T10:20:61",
      "2024-05-01T10:20:30.",
      "2024-05-01T10:20:30.12345678",
      "2024-05-01T10:20:30Zjunk",
      "2024-05-01T10:20:30+1:00",
      "2024-05-01T10:20:30+15:00",
      "2024-05-01T10:20:30+01:60",
      "2024-05-01T10:20:30+01:00:00",
      "2024-05-01T10:20:30+01:",
      "2024-05-01 10:20:30",
      "2024-05-01t10:20:30",
      "2024-05-01T10:20:30z",
      "2024-05-01Z",
      " 2024-05-01",
      "2024-05-01T10:20:30 ",
      "２０２４-05-01",
      "+2024-05-01",
      "null",
  };
  const TimeZone berlin = TimeZone::FromId("Europe/Berlin");
  for (const char* text : bad) {
    EXPECT_THROW(DateTime::ParseIso(text, berlin), engine::FormatException) << text;
    EXPECT_FALSE(DateTime::TryParseIso(text, berlin).has_value()) << text;
  }
  // The explicit length of 11 takes in the NUL after the ten characters of the date. Passed as a
  // plain C string, the text would end before it and be valid.
  EXPECT_FALSE(DateTime::TryParseIso(std::string_view("2024-05-01\0", 11), berlin).has_value());
  try {
    DateTime::ParseIso("2024-02-30T00:00:00", berlin);
    // Reached only if nothing was thrown. The try block is used because the message must be
    // inspected: it has to quote the rejected text.
    FAIL();
  } catch (const engine::FormatException& e) {
    EXPECT_NE(std::string(e.what()).find("'2024-02-30T00:00:00'"), std::string::npos) << e.what();
  }
}

// The writer appends to the caller's string and must not clear it, so a larger text can be built
// in one buffer.
TEST(DateTimeIsoTest, AppendWritesAfterExistingText) {
  std::string out = "[\"";
  DateTime(2024, 5, 1).AppendIsoString(out, TimeZone::Utc());
  out += "\"]";
  EXPECT_EQ(out, "[\"2024-05-01T00:00:00\"]");
}

TEST(DateTimeFormatTest, CustomFormatsInTheInvariantCulture) {
  const engine::Culture& inv = engine::Culture::Invariant();
  const TimeZone berlin = TimeZone::FromId("Europe/Berlin");
  const DateTime dt = WithTicks(DateTime(2024, 5, 1, 14, 5, 9, kLocal), 1'230'000);
  // A single letter is a standard format, so "d" is the short date; a leading % makes it a custom
  // one, as in "%y", which gives 5 for 2005. Lowercase f keeps trailing zeros, while F drops them.
  // On the 12-hour clock midnight is 12, not 0. K prints nothing for an Unspecified value, Z for
  // Utc and the offset for Local, here +02:00 because Berlin is on summer time in May.
  const struct {
    DateTime value;
    const char* format;
    const char* expected;
  } cases[] = {
      {dt, "yyyyMMdd", "20240501"},
      {dt, "yyyyMM", "202405"},
      {dt, "yyyy-MMM-dd", "2024-May-01"},
      {dt, "MMM-yyyy", "May-2024"},
      {dt, "MMM-yyyyy", "May-02024"},
      {dt, "MMMM", "May"},
      {dt, "MMMM yyyy", "May 2024"},
      {dt, "yyyy.MM.dd HH:mm", "2024.05.01 14:05"},
      {dt, "yy y", "24 24"},
      {DateTime(2005, 1, 2), "%y", "5"},
      {dt, "d/M/yyyy", "1/5/2024"},
      {dt, "dddd ddd", "Wednesday Wed"},
      {dt, "hh:mm tt", "02:05 PM"},
      {dt, "h t", "2 P"},
      {DateTime(2024, 5, 1, 0, 7, 0), "h:mm tt", "12:07 AM"},
      {dt, "HH:mm:ss.fff", "14:05:09.123"},
      {dt, "ss.FFFFFFF", "09.123"},
      {DateTime(2024, 5, 1, 14, 5, 9), "ss.FFF", "09"},  // no fraction: the point goes too
      {dt, "fffffff", "1230000"},
      {dt, "'at' HH\\h", "at 14h"},
      {dt, "\"q\"\\y", "qy"},
      {dt, "%d.%M", "1.5"},
      {dt, "K|zzz|zz|z", "+02:00|+02:00|+02|+2"},
      {DateTime(2024, 5, 1, 0, 0, 0, kUtc), "K zzz", "Z +00:00"},
      {DateTime(2024, 5, 1), "[K]", "[]"},
      {DateTime(2024, 1, 5, 0, 0, 0, kLocal), "zzz", "+01:00"},
      {dt, "g yyyy", "A.D. 2024"},
      {dt, "G", "05/01/2024 14:05:09"},
      {dt, "", "05/01/2024 14:05:09"},
      {dt, "d", "05/01/2024"},
      {dt, "D", "Wednesday, 01 May 2024"},
      {dt, "s", "2024-05-01T14:05:09"},
      {dt, "o", "2024-05-01T14:05:09.1230000+02:00"},
      {DateTime(2024, 5, 1, 14, 5, 9, kUtc), "O", "2024-05-01T14:05:09.0000000Z"},
      {DateTime(2024, 5, 1, 14, 5, 9), "o", "2024-05-01T14:05:09.0000000"},
      {dt, "M", "May 01"},
      {dt, "Y", "2024 May"},
      {dt, "t", "14:05"},
      {dt, "T", "14:05:09"},
      {dt, "r", "Wed, 01 May 2024 12:05:09 GMT"},  // a Local value is converted to UTC
      {DateTime(2024, 5, 1, 14, 5, 9, kUtc), "u", "2024-05-01 14:05:09Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format, inv, berlin), c.expected) << c.format;
  // With no arguments the text matches "G" in the invariant culture.
  EXPECT_EQ(DateTime(2024, 5, 1).ToString(), "05/01/2024 00:00:00");
}

TEST(DateTimeFormatTest, BadFormatsThrowFormatException) {
  const DateTime dt(2024, 5, 1);
  // Seven fraction digits are the limit, so eight f or F fail. Quotes must be closed, a backslash
  // needs a character after it, and % needs a specifier other than another %. A lone "q" is read
  // as a standard format and isn't one.
  const char* const bad[] = {"ffffffff", "HH:mm.FFFFFFFF", "'abc", "yyyy\"", "yyyy\\", "%", "%%", "q", "%\\",
                             "'a\\"};
  for (const char* format : bad) {
    EXPECT_THROW(dt.ToString(format, engine::Culture::Invariant(), TimeZone::Utc()), engine::FormatException)
        << format;
  }
}

}  // namespace
