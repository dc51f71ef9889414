// TimeSpan: the "c" form the profile stores (both ways), .NET custom formats, Parse's accepted forms and
// its rejections, arithmetic limits.
#include "engine/text/time_span.h"

#include <gtest/gtest.h>

#include "engine/core/exception.h"
#include "text_test_util.h"

namespace {

using engine::TimeSpan;

// These tests fix the text forms and the arithmetic of a duration counted in ticks of 100
// nanoseconds. A shared table of constant-form texts is run in both directions, then separate
// tables list the looser forms that parsing accepts, the texts it refuses, and custom patterns
// good and bad. The last tests check factories, signed parts, totals and the limits of the 64-bit
// range. Bad text or patterns must raise FormatException, while values out of range raise
// ArgumentException.
constexpr int64_t kSecond = TimeSpan::TicksPerSecond;

// Parts may exceed their usual range and carry over: Span(0, 25, 0, 0) is one day and one hour.
// The fraction is given in ticks, so 2'500'000 is a quarter of a second. Negative durations are
// built by negating the whole result, which keeps the signs of all parts alike.
TimeSpan Span(int days, int hours, int minutes, int seconds, int64_t fraction_ticks = 0) {
  return TimeSpan(days, hours, minutes, seconds) + TimeSpan::FromTicks(fraction_ticks);
}

// Each row is used for writing and for reading, so the text must be the exact canonical spelling.
// Looser spellings that only parse belong in the table of the other accepted forms.
struct ConstantCase {
  TimeSpan value;
  const char* text;
};

// The last two rows differ in their final digit, 5807 against 5808, because the negative range
// holds one tick more. A parser that builds the positive magnitude first and negates it afterwards
// would overflow on the minimum.
const ConstantCase kConstantCases[] = {
    {TimeSpan::Zero(), "00:00:00"},
    {Span(0, 0, 7, 42), "00:07:42"},
    {Span(1, 2, 3, 4), "1.02:03:04"},
    {Span(0, 0, 4, 31, 2'500'000), "00:04:31.2500000"},
    {TimeSpan::FromTicks(1), "00:00:00.0000001"},
    {Span(0, 25, 0, 0), "1.01:00:00"},
    {Span(365, 23, 59, 59, 9'999'999), "365.23:59:59.9999999"},
    {-Span(1, 2, 3, 4, 5'000'000), "-1.02:03:04.5000000"},
    {-TimeSpan::FromTicks(1), "-00:00:00.0000001"},
    {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
    {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
};

TEST(TimeSpanTest, ConstantFormWritesAndParsesBack) {
  for (const auto& c : kConstantCases) {
    EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_EQ(c.value.ToString("c"), c.text);
    EXPECT_EQ(TimeSpan::Parse(c.text), c.value) << c.text;
    // An optional compares unequal to a value when it is empty, so this line also catches a failed
    // parse.
    EXPECT_EQ(TimeSpan::TryParse(c.text), c.value) << c.text;
  }
}

TEST(TimeSpanTest, ParseAcceptsTheOtherInvariantForms) {
  // The number of parts decides their meaning: "5" is days, "1:2" is hours and minutes, and four
  // parts joined by colons start with days. Fraction digits count by position, so ".1" is a tenth
  // of a second, 1,000,000 ticks, and not one tick.
  const struct {
    const char* text;
    TimeSpan expected;
  } cases[] = {
      {"5", Span(5, 0, 0, 0)},
      {"1:2", Span(0, 1, 2, 0)},
      {"23:59", Span(0, 23, 59, 0)},
      {"  00:07:42\t", Span(0, 0, 7, 42)},
      {"1.02:03", Span(1, 2, 3, 0)},
      {"1:02:03:04", Span(1, 2, 3, 4)},
      {"1:02:03:04.5", Span(1, 2, 3, 4, 5'000'000)},
      {"00:00:00.1", TimeSpan::FromTicks(kSecond / 10)},
      {"00:00:00.0000001", TimeSpan::FromTicks(1)},
      {"-00:00:01", -Span(0, 0, 0, 1)},
      {"-5", -Span(5, 0, 0, 0)},
      {"10675199", Span(10675199, 0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeSpan::Parse(c.text), c.expected) << c.text;
}

TEST(TimeSpanTest, ParseRejectsMalformedTextWithFormatException) {
  // Hours stop at 23 and minutes and seconds at 59, even when a larger value would have a clear
  // meaning. The range matters as well: 10675199 days alone fit, but "10675199.23:59:59" passes
  // the largest value, which ends at 02:48:05 on that day. A day followed by a point needs at
  // least hours and minutes, so "1.02" fails.
  const char* const bad[] = {
      "",
      " ",
      "-",
      "+00:00:00",
      "24:00:00",
      "00:60:00",
      "00:00:60",
      "00:00:00.",
      "00:00:00.12345678",
      "1.2.3",
      "1::2",
      ":",
      "abc",
      "00:00:00x",
      "00:00:0a",
      "1.02",
      "0:0:0:0:0",
      "10675200",
      "10675199.23:59:59",
      "0x10",
      "１:00",
      "00:00:00 junk",
      "99999999999",
      "1.24:00:00",
      "-1.02:60",
      "\x01",
      "00:00:00.-1",
  };
  for (const char* text : bad) {
    EXPECT_THROW(TimeSpan::Parse(text), engine::FormatException) << text;
    EXPECT_FALSE(TimeSpan::TryParse(text).has_value()) << text;
  }
  // The exception is caught by hand because EXPECT_THROW does not give access to its message.
  // FAIL() is reached when Parse returns normally.
  try {
    TimeSpan::Parse("12:75:00");
    FAIL();
  } catch (const engine::FormatException& e) {
    EXPECT_NE(std::string(e.what()).find("'12:75:00'"), std::string::npos) << "the message names the text";
    EXPECT_NE(std::string(e.what()).find("minutes"), std::string::npos) << e.what();
  }
  // An embedded NUL does not end the text early.
  EXPECT_THROW(TimeSpan::Parse(std::string_view("00:00:01\0x", 10)), engine::FormatException);
}

TEST(TimeSpanTest, CustomFormats) {
  const TimeSpan day = Span(1, 2, 3, 4, 5'000'000);
  const TimeSpan play = Span(0, 0, 4, 31, 2'500'000);
  // Lowercase f prints a fixed number of fraction digits and uppercase F drops trailing zeros: a
  // quarter second is "250" with fff and "25" with FFF. A single letter is read as a standard
  // format, so a lone custom letter needs the percent sign, as in "%h". An empty format gives the
  // constant form.
  const struct {
    TimeSpan value;
    const char* format;
    const char* expected;
  } cases[] = {
      {Span(0, 0, 7, 42), "hh\\:mm\\:ss", "00:07:42"},
      {day, "hh\\:mm\\:ss", "02:03:04"},  // whole days are not shown
      {day, "mm\\:ss", "03:04"},
      {day, "h\\:mm\\:ss", "2:03:04"},
      {day, "%d", "1"},
      {day, "dd", "01"},
      {day, "dddddddd", "00000001"},
      {day, "ss", "04"},
      {day, "%h", "2"},
      {play, "fff", "250"},
      {play, "FFF", "25"},
      {Span(0, 0, 0, 5), "ss\\.FFFFFFF", "05."},  // F drops digits, never the escaped point
      {play, "fffffff", "2500000"},
      {day, "d\\.hh\\:mm", "1.02:03"},
      {day, "'day 'd", "day 1"},
      {day, "\"[\"hh\"]\"", "[02]"},
      {-day, "hh\\:mm", "02:03"},  // custom formats show the absolute value
      {-day, "\\-hh", "-02"},
      {day, "g", "1:2:03:04.5"},
      {day, "G", "1:02:03:04.5000000"},
      {Span(0, 0, 7, 42), "g", "0:07:42"},
      {day, "T", "1.02:03:04.5000000"},
      {day, "", "1.02:03:04.5000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
}

TEST(TimeSpanTest, BadCustomFormatsThrowFormatException) {
  // Literal characters must be escaped or quoted, so a bare colon or space is an error. A lone "h"
  // fails for lack of the percent sign, and runs are limited to two letters for h, m and s, seven
  // for f and F, and eight for d.
  const char* const bad[] = {"hh:mm", "hhh",  "mmm",   "sss", "ffffffff", "FFFFFFFF", "ddddddddd", "%",  "%%",
                             "hh\\",  "'abc", "\"abc", "x",   "h",        "q",        "hh mm",     "%\\"};
  const TimeSpan value = Span(1, 2, 3, 4);
  for (const char* format : bad) EXPECT_THROW(value.ToString(format), engine::FormatException) << format;
  // The string starts with content, and the pattern is valid up to its colon. Writing the hours
  // straight into the caller's string before finding the error would leave "kept02".
  std::string out = "kept";
  EXPECT_THROW(value.AppendTo(out, "hh:mm"), engine::FormatException);
  EXPECT_EQ(out, "kept") << "a failed format appends nothing";
}

TEST(TimeSpanTest, FactoriesPartsAndTotals) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  // 0.1 has no exact binary form, so the product with the tick rate must be rounded and not merely
  // cut off.
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000) << "rounded to the nearest tick";
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5'000);
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), Span(0, 0, 1, 30));
  EXPECT_EQ(TimeSpan::FromHours(-2), -Span(0, 2, 0, 0));
  EXPECT_EQ(TimeSpan::FromDays(1.25), Span(1, 6, 0, 0));

  // Each part carries the sign of the whole. The 5,670,000 ticks divided by 10,000 ticks per
  // millisecond give -567.
  const TimeSpan negative = -Span(1, 2, 3, 4, 5'670'000);
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.Minutes(), -3);
  EXPECT_EQ(negative.Seconds(), -4);
  EXPECT_EQ(negative.Milliseconds(), -567);
  EXPECT_DOUBLE_EQ(Span(0, 36, 0, 0).TotalDays(), 1.5);
  EXPECT_DOUBLE_EQ(Span(0, 1, 30, 0).TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(Span(0, 0, 2, 30).TotalMinutes(), 2.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(15).TotalMilliseconds(), 0.0015);
  EXPECT_EQ(negative.Duration(), Span(1, 2, 3, 4, 5'670'000));

  EXPECT_LT(Span(0, 0, 0, 1), Span(0, 0, 1, 0));
  EXPECT_GT(TimeSpan::Zero(), -TimeSpan::FromTicks(1));
  EXPECT_EQ(Span(0, 0, 0, 90), Span(0, 0, 1, 30));
  TimeSpan sum = Span(0, 0, 0, 59);
  sum += TimeSpan::FromSeconds(1);
  EXPECT_EQ(sum.ToString(), "00:01:00");
}

TEST(TimeSpanTest, OverflowAndNaNThrowArgumentException) {
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), engine::ArgumentException);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan::FromTicks(1), engine::ArgumentException);
  // The minimum has no positive counterpart in 64 bits, so negation must throw here, and so must
  // Duration() below.
  EXPECT_THROW(-TimeSpan::MinValue(), engine::ArgumentException);
  EXPECT_THROW(TimeSpan::MinValue().Duration(), engine::ArgumentException);
  EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), engine::ArgumentException);
  // The product is far outside the range of int64_t, where converting a double is undefined
  // behaviour. The range therefore has to be checked before the conversion.
  EXPECT_THROW(TimeSpan::FromDays(1e300), engine::ArgumentException);
  EXPECT_THROW(TimeSpan::FromMilliseconds(-std::numeric_limits<double>::infinity()),
               engine::ArgumentException);
  EXPECT_THROW(TimeSpan(20'000'000, 0, 0, 0), engine::ArgumentException);
  // Operands of opposite sign cannot overflow; this sum is -1 tick.
  EXPECT_NO_THROW(TimeSpan::MaxValue() + TimeSpan::MinValue());
}

}  // namespace
