// Numeric formats: the round-trip text of doubles (written and read back bit for bit), standard and
// custom formats with .NET's rounding, and the invariant parser's rejections.
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/exception.h"
#include "engine/text/culture.h"

namespace {

using engine::Culture;
using engine::DoubleToRoundTrip;
using engine::FormatDouble;
using engine::FormatInt64;
using engine::ParseDouble;

// These tests pin down how numbers turn into text and back. One table fixes the exact round-trip
// spellings, and a pseudo-random sweep then feeds each written text to the parser and compares
// bits, so writer and reader are held to each other. Further tables cover what the parser accepts
// and refuses, the standard format letters, and custom patterns with their sections, scaling and
// quoting. Rejected input has to surface as FormatException, and the parser also as an empty
// optional from its Try form.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberFormatTest, RoundTripForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {29.9, "29.9"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {100, "100"},
      {-3, "-3"},
      {1e21, "1E+21"},
      {1e20, "1E+20"},
      {1e15, "1E+15"},
      {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1234567890123456"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-300, "1.5E-300"},
      {-0.0, "-0"},
      {0.0, "0"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  // Notation switches on the decimal exponent: 1E+15 is written with an exponent while
  // 1234567890123456 is spelled out, because its sixteen significant digits would need an exponent
  // form that is longer. Both functions are checked on each row so that the default format cannot
  // drift from the round-trip one.
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleToRoundTrip(c.value), c.text);
    EXPECT_EQ(FormatDouble(c.value), c.text) << "the default form is the round-trip form";
  }
}

TEST(NumberFormatTest, RoundTripReadsBackBitForBit) {
  // A fixed nonzero seed makes the sequence the same on each run, so a failure can be reproduced.
  // An xorshift state that starts nonzero stays nonzero, and the bit patterns spread over all
  // exponents, subnormals included.
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double value = std::bit_cast<double>(state);
    // NaN has many bit patterns but one text, so its payload bits cannot come back.
    if (std::isnan(value)) continue;
    const std::string text = DoubleToRoundTrip(value);
    ASSERT_EQ(std::bit_cast<uint64_t>(ParseDouble(text)), state) << text;
  }
  for (double value : {0.1, 2.5, 29.9, 1e21, 5e-324, -0.0, 123.456, 86400.0}) {
    // Bits are compared because -0.0 == 0.0 holds for doubles; a lost minus sign would pass a
    // plain comparison.
    EXPECT_EQ(std::bit_cast<uint64_t>(ParseDouble(DoubleToRoundTrip(value))), std::bit_cast<uint64_t>(value));
  }
}

TEST(NumberFormatTest, ParseDoubleAcceptsInvariantNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1E+21", 1e21},      {" 2.5 ", 2.5},
      {"1,234.5", 1234.5},  {".5", 0.5},
      {"5.", 5.0},          {"+3", 3.0},
      {"-1.5e-3", -0.0015}, {"1e400", kInf},
      {"-1e400", -kInf},    {"1e-400", 0.0},
      {"Infinity", kInf},   {"-infinity", -kInf},
      {"007", 7.0},         {"0.000000000000000000000000000001", 1e-30},
  };
  // The comparison is exact: too large a number must become infinity and too small a one zero,
  // without an exception.
  for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isnan(ParseDouble("NaN")));
  // The sign bit is asked for directly, since a result of +0.0 would equal -0.0.
  EXPECT_TRUE(std::signbit(ParseDouble("-0")));
}

TEST(NumberFormatTest, ParseDoubleRejectsWithFormatException) {
  for (const char* bad : {"", " ", "abc", "1.2.3", "1e", "e5", "--1", "1 2", "0x10", ",5", "1.5f", "+", ".",
                          "1e+", "NaNx", "١", "1,5e", "1e5.5"}) {
    EXPECT_THROW(ParseDouble(bad), engine::FormatException) << bad;
    EXPECT_FALSE(engine::TryParseDouble(bad).has_value()) << bad;
  }
  // The explicit length of 2 keeps the NUL in the view. Passed as a plain C string the text would
  // end after "1" and parse.
  EXPECT_THROW(ParseDouble(std::string_view("1\0", 2)), engine::FormatException);
}

TEST(NumberFormatTest, StandardFormats) {
  const Culture& inv = Culture::Invariant();
  EXPECT_EQ(FormatInt64(42, "D5"), "00042");
  EXPECT_EQ(FormatInt64(-42, "D5"), "-00042");
  EXPECT_EQ(FormatInt64(255, "X"), "FF");
  EXPECT_EQ(FormatInt64(255, "x4"), "00ff");
  // Hexadecimal shows the 64-bit two's complement pattern, so -1 gives sixteen F digits and no
  // minus sign.
  EXPECT_EQ(FormatInt64(-1, "X"), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatInt64(1234567, "N0"), "1,234,567");
  EXPECT_EQ(FormatInt64(1234567, "N"), "1,234,567.00");
  // The magnitude of the minimum, 2^63, does not fit in int64_t, so negating the value before
  // writing digits would overflow here.
  EXPECT_EQ(FormatInt64(std::numeric_limits<int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
  EXPECT_EQ(engine::FormatUInt64(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(FormatInt64(-7, "F1"), "-7.0");
  // Three significant digits cannot show an exponent of 4 in plain notation, so G3 changes to
  // 1.23E+04. G writes at least two exponent digits where E on the next line writes three.
  EXPECT_EQ(FormatInt64(12345, "G3"), "1.23E+04");
  EXPECT_EQ(FormatInt64(12345, "E2"), "1.23E+004");
  EXPECT_EQ(FormatDouble(123.456, "G4"), "123.5");
  EXPECT_EQ(FormatDouble(0.000012344, "G3"), "1.23E-05");
  EXPECT_EQ(FormatDouble(1234.5678, "E2"), "1.23E+003");
  EXPECT_EQ(FormatDouble(1234.5678, "e"), "1.234568e+003");
  EXPECT_EQ(FormatDouble(-1234.5678, "F2"), "-1234.57");
  // A tie goes away from zero, not to the even neighbour, which would be 0.
  EXPECT_EQ(FormatDouble(0.5, "F0"), "1");
  EXPECT_EQ(FormatDouble(1234.5, "N1", Culture::FromName("de-DE")), "1.234,5");
  EXPECT_EQ(engine::FormatFloat(0.1f), "0.1") << "shortest float, not the widened double";
  EXPECT_EQ(engine::FormatFloat(66.666664f, "00.00"), "66.67");
  EXPECT_EQ(engine::FormatFloat(1e7f), "1E+07");
  // D and X are integer formats and fail for a double even when a double could be cut to a whole
  // number. N100 shows that the precision has an upper limit.
  for (const char* bad : {"D", "X", "P", "C", "Q", "N100"}) {
    EXPECT_THROW(FormatDouble(1.5, bad, inv), engine::FormatException) << bad;
  }
  for (const char* bad : {"R", "P2", "Z", "N100"})
    EXPECT_THROW(FormatInt64(15, bad), engine::FormatException) << bad;
}

TEST(NumberFormatTest, CustomFormats) {
  const Culture& inv = Culture::Invariant();
  // Rounding works on the decimal digits: the double nearest 1.005 lies slightly below it, yet
  // "0.00" gives 1.01. Each comma directly after the last digit place divides by 1000, so
  // 1234567890 with "#,##0,," becomes 1234.56789 and prints 1,235. The section is settled after
  // rounding: -0.001 in "0.0;-0.0;zero" rounds to nothing and takes the third section, and -0.4
  // with "0" loses its minus sign.
  const struct {
    double value;
    const char* format;
    const char* expected;
  } cases[] = {
      {5.0, "00.00", "05.00"},
      {66.66666412353516, "00.00", "66.67"},
      {100.0, "00.00", "100.00"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {-0.4, "0", "0"},
      {1.005, "0.00", "1.01"},
      {1234.5, "#,##0.0", "1,234.5"},
      {1234567, "#,#", "1,234,567"},
      {1234567, "0,,", "1"},
      {1234567890, "#,##0,,", "1,235"},
      {0.256, "0%", "26%"},
      {0.5, "0\xE2\x80\xB0", "500\xE2\x80\xB0"},
      {-1.5, "0.00;(0.00)", "(1.50)"},
      {0.0, "0;-0;zero", "zero"},
      {-0.001, "0.0;-0.0;zero", "zero"},
      {3, "0;-0;zero", "3"},
      {0, "#", ""},
      {5, "'x'0", "x5"},
      {5, "\\#0", "#5"},
      {1234.5678, "0.##", "1234.57"},
      {0.001, "0.##", "0"},
      {1e-5, "0.00E+00", "1.00E-05"},
      {12345, "0.0E0", "1.2E4"},
      {42, "0000", "0042"},
      {42, "[0]", "[42]"},
      {1.5, "0.0.0", "1.50"},  // a second point is not echoed but its zero counts
      {std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"},
      {-kInf, "0.00", "-Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatDouble(c.value, c.format, inv), c.expected) << c.format << " " << c.value;
  EXPECT_EQ(FormatDouble(5.25, "00.00", Culture::FromName("de-DE")), "05,25");
  EXPECT_EQ(FormatInt64(-42, "0000"), "-0042");
  // The Russian group separator is a no-break space, U+00A0, which looks like an ordinary space in
  // a failure message.
  EXPECT_EQ(FormatInt64(1234567, "#,##0", Culture::FromName("ru-RU")), "1\u00A0234\u00A0567");
  // Custom formats accept any text, as in .NET: an unclosed quote runs to the end.
  EXPECT_EQ(FormatDouble(5, "0'abc", inv), "5abc");
  // A backslash with no character after it adds nothing to the output.
  EXPECT_EQ(FormatDouble(5, "0\\", inv), "5");
}

}  // namespace
