// Culture: month names (nominative and genitive), the month-day and year-month patterns, separators,
// N0/N2 in several cultures, culture names and the cache. Expected texts are CLDR's as ICU 72 ships
// them, written the way .NET on ICU presents them.
#include "engine/text/culture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/exception.h"
#include "engine/text/date_time.h"
#include "engine/text/time_zone.h"

namespace {

using engine::Culture;
using engine::DateTime;

// These tests look cultures up by name and compare their month names, date patterns, number text
// and lowercasing with literal expectations, mostly through tables of cases run in one loop. Dates
// go through this helper, which resolves the culture and formats in UTC, so the machine's own zone
// can't change a result. Lookups share a process-wide cache, and a table added by one test stays
// for those after it, so the table test uses names of its own. Failures are checked by exception
// type, and for unknown names also by an empty optional.
std::string Fmt(const char* culture, DateTime value, const char* format) {
  return value.ToString(format, Culture::FromName(culture), engine::TimeZone::Utc());
}

TEST(CultureTest, MonthNamesNominativeAndGenitive) {
  // The two full forms differ only for some languages: Russian changes the ending (декабрь,
  // декабря), Vietnamese only the capital letter, and German not at all. The empty name selects
  // the invariant culture, which has English names.
  const struct {
    const char* culture;
    int month;
    const char* nominative;
    const char* genitive;
    const char* abbreviated;
  } cases[] = {
      {"ru-RU", 12, "декабрь", "декабря", "дек."},   {"ru-RU", 5, "май", "мая", "май"},
      {"de-DE", 12, "Dezember", "Dezember", "Dez"},  {"vi-VN", 12, "Tháng 12", "tháng 12", "Thg 12"},
      {"tr-TR", 12, "Aralık", "Aralık", "Ara"},      {"es-ES", 12, "diciembre", "diciembre", "dic"},
      {"pt-BR", 12, "dezembro", "dezembro", "dez."}, {"fr-FR", 12, "décembre", "décembre", "déc."},
      {"it-IT", 12, "dicembre", "dicembre", "dic"},  {"en-US", 12, "December", "December", "Dec"},
      {"", 12, "December", "December", "Dec"},
  };
  for (const auto& c : cases) {
    const Culture culture = Culture::FromName(c.culture);
    EXPECT_EQ(culture.MonthName(c.month), c.nominative) << c.culture;
    EXPECT_EQ(culture.MonthGenitiveName(c.month), c.genitive) << c.culture;
    EXPECT_EQ(culture.AbbreviatedMonthName(c.month), c.abbreviated) << c.culture;
  }
  // German tells the two short forms apart by the full stop: "Dez" alone, "Dez." beside a day. The
  // table above covers only the standalone form.
  EXPECT_EQ(Culture::FromName("de-DE").AbbreviatedMonthGenitiveName(12), "Dez.");
  // Months count from 1 and days of the week from 0, so 0 and 13 fall just outside the months and
  // 7 just past the last day.
  EXPECT_THROW(Culture::Invariant().MonthName(0), engine::ArgumentException);
  EXPECT_THROW(Culture::FromName("ru-RU").MonthName(13), engine::ArgumentException);
  EXPECT_THROW(Culture::Invariant().DayName(7), engine::ArgumentException);
}

TEST(CultureTest, PatternsAndSeparators) {
  const struct {
    const char* culture;
    const char* month_day;
    const char* year_month;
    const char* short_date;
    // Also what a '/' in a custom format turns into, as the German dd/MM/yyyy case in
    // DatesInCultures shows.
    const char* date_separator;
  } cases[] = {
      {"en-US", "MMMM d", "MMMM yyyy", "M/d/yyyy", "/"},
      {"de-DE", "d. MMMM", "MMMM yyyy", "dd.MM.yyyy", "."},
      {"ru-RU", "d MMMM", "MMMM yyyy 'г'.", "dd.MM.yyyy", "."},
      {"es-ES", "d 'de' MMMM", "MMMM 'de' yyyy", "d/M/yyyy", "/"},
      {"vi-VN", "d MMMM", "MMMM 'năm' yyyy", "dd/MM/yyyy", "/"},
      {"tr-TR", "d MMMM", "MMMM yyyy", "d.MM.yyyy", "."},
      {"", "MMMM dd", "yyyy MMMM", "MM/dd/yyyy", "/"},
  };
  // Patterns are compared as raw format text, so the quotes around literals such as 'de' or 'г'
  // must survive; without them the formatter would read the d in "de" as a day specifier.
  for (const auto& c : cases) {
    const Culture culture = Culture::FromName(c.culture);
    EXPECT_EQ(culture.MonthDayPattern(), c.month_day) << c.culture;
    EXPECT_EQ(culture.YearMonthPattern(), c.year_month) << c.culture;
    EXPECT_EQ(culture.ShortDatePattern(), c.short_date) << c.culture;
    EXPECT_EQ(culture.DateSeparator(), c.date_separator) << c.culture;
    EXPECT_EQ(culture.TimeSeparator(), ":") << c.culture;
  }
  EXPECT_EQ(Culture::FromName("en-US").LongTimePattern(), "h:mm:ss tt") << "a plain space before AM/PM";
  EXPECT_EQ(Culture::FromName("de-DE").LongTimePattern(), "HH:mm:ss");
}

// A one-letter format picks one of the culture's own patterns, while longer text is read as a
// custom format. For ru-RU, "M" becomes "d MMMM" and gives "22 декабря"; the day in the pattern
// calls for the genitive. "MMMM yyyy" has no day, so the month stays "декабрь".
TEST(CultureTest, DatesInCultures) {
  const DateTime dec(2026, 12, 22, 14, 5, 9);
  const struct {
    const char* culture;
    const char* format;
    const char* expected;
  } cases[] = {
      {"ru-RU", "MMMM", "декабрь"},
      {"ru-RU", "d MMMM", "22 декабря"},
      {"ru-RU", "MMMM yyyy", "декабрь 2026"},
      {"ru-RU", "M", "22 декабря"},
      {"ru-RU", "MMM-yyyy", "дек.-2026"},
      {"de-DE", "M", "22. Dezember"},
      {"de-DE", "yyyy-MMM-dd", "2026-Dez.-22"},  // a day in the format takes the genitive form
      {"de-DE", "MMM-yyyy", "Dez-2026"},
      {"de-DE", "G", "22.12.2026 14:05:09"},
      {"de-DE", "dd/MM/yyyy", "22.12.2026"},  // '/' is the culture's date separator
      {"vi-VN", "M", "22 tháng 12"},
      {"vi-VN", "MMMM yyyy", "Tháng 12 2026"},
      {"tr-TR", "M", "22 Aralık"},
      {"tr-TR", "dddd", "Salı"},
      {"es-ES", "M", "22 de diciembre"},
      {"pt-BR", "Y", "dezembro de 2026"},
      {"fr-FR", "MMMM yyyy", "décembre 2026"},
      {"it-IT", "M", "22 dicembre"},
      {"en-US", "M", "December 22"},
      {"en-US", "Y", "December 2026"},
      {"en-US", "G", "12/22/2026 2:05:09 PM"},
      {"en-US", "dddd, MMMM d", "Tuesday, December 22"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Fmt(c.culture, dec, c.format), c.expected) << c.culture << " " << c.format;
}

// Halves round away from zero: 2.5 gives 3 and -0.5 gives -1. Rounding follows the decimal digits
// of the value, not its exact binary content: 1.005 is stored slightly below that, yet gives 1.01.
// A carry can add a group (999.995 becomes 1,000.00), a negative that rounds to zero loses its
// sign, and 1e20 is too large for a 64-bit integer, so the digits can't come from such a cast.
TEST(CultureTest, NumberFormatsN0AndN2) {
  const struct {
    const char* culture;
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {"en-US", 1234567.891, 2, "1,234,567.89"},
      {"de-DE", 1234567.891, 2, "1.234.567,89"},
      {"fr-FR", 1234567.891, 2, "1\u202F234\u202F567,89"},
      {"ru-RU", 1234567.891, 2, "1\u00A0234\u00A0567,89"},
      {"es-ES", 1234.5, 0, "1.235"},  // .NET groups four-digit numbers although CLDR does not for es
      {"en-US", 1234567.5, 0, "1,234,568"},
      {"en-US", -1234.5, 0, "-1,235"},
      {"de-DE", -0.5, 0, "-1"},
      {"en-US", 2.5, 0, "3"},
      {"en-US", 0.125, 2, "0.13"},
      {"en-US", 1.005, 2, "1.01"},
      {"en-US", 999.995, 2, "1,000.00"},
      {"en-US", -0.001, 2, "0.00"},
      {"en-US", 0, 2, "0.00"},
      {"en-US", 100, 2, "100.00"},
      {"en-US", 1e20, 0, "100,000,000,000,000,000,000"},
      {"en-US", 66.66666412353516, 2, "66.67"},
      {"", 1234.5, 2, "1,234.50"},
      {"", 12, 0, "12"},
  };
  for (const auto& c : cases) {
    // French groups with the narrow no-break space U+202F and Russian with U+00A0. They look alike
    // when printed, so the cases spell them as escapes.
    EXPECT_EQ(Culture::FromName(c.culture).FormatNumber(c.value, c.decimals), c.expected)
        << c.culture << " " << c.value;
  }
  // FormatFixed keeps the culture's decimal separator and the same rounding but leaves out the
  // grouping: 1234,50 where FormatNumber would give 1.234,50.
  EXPECT_EQ(Culture::FromName("de-DE").FormatFixed(1234.5, 2), "1234,50");
  EXPECT_EQ(Culture::Invariant().FormatFixed(-2.5, 0), "-3");
  EXPECT_EQ(Culture::FromName("ru-RU").FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2),
            "не\u00A0число");
  EXPECT_THROW(Culture::Invariant().FormatNumber(1, 100), engine::ArgumentException);
  EXPECT_THROW(Culture::Invariant().FormatNumber(1, -1), engine::ArgumentException);
}

TEST(CultureTest, LowerCaseFollowsTheLanguage) {
  struct Case {
    const char* culture;
    const char* text;
    const char* lower;
  } const cases[] = {{"en-US", "Medium", "medium"},
                     {"ru-RU", "Средний", "средний"},
                     {"de-DE", "Ähnlich SCHWER", "ähnlich schwer"},
                     {"vi-VN", "Trung Bình", "trung bình"},
                     {"tr-TR", "ISPARTA İZMİR", "ısparta izmir"},
                     {"", "ISPARTA", "isparta"}};
  for (const auto& c : cases) EXPECT_EQ(Culture::FromName(c.culture).ToLower(c.text), c.lower) << c.culture;
  EXPECT_EQ(Culture::FromName("fr-FR").ToLower(""), "");
  // The literals are split because a hex escape takes in all hex digits that follow, and B is one:
  // "\xffB" would be a single, too large escape. The one bad byte becomes U+FFFD, written EF BF BD
  // in UTF-8, and its neighbours are still lowered.
  EXPECT_EQ(Culture::Invariant().ToLower("A\xff" "B"), "a\xEF\xBF\xBD" "b") << "malformed bytes become replacement characters";
}

TEST(CultureTest, NamesCanonicalFormsAndUnknownNames) {
  EXPECT_EQ(Culture::FromName("en-US").Name(), "en-US");
  EXPECT_EQ(Culture::FromName("en_us").Name(), "en-US");
  EXPECT_EQ(Culture::FromName("PT-br").Name(), "pt-BR");
  EXPECT_EQ(Culture::FromName("de").Name(), "de");
  EXPECT_EQ(Culture::FromName("de").MonthName(3), "März");
  EXPECT_TRUE(Culture::FromName("").IsInvariant());
  EXPECT_EQ(Culture::Invariant().Name(), "");
  EXPECT_FALSE(Culture::FromName("en-US").IsInvariant());
  EXPECT_EQ(Culture::FromName("ru-RU"), Culture::FromName("ru_RU")) << "one cached culture per code";
  // Well-formed but unknown names fail just like broken ones. The last entry shows that a trailing
  // newline isn't trimmed away.
  for (const char* bad : {"xx-YY", "en-ZZ", "not a culture", "-", "en--US", "123", "ru-RU\n"}) {
    EXPECT_THROW(Culture::FromName(bad), engine::ArgumentException) << bad;
    EXPECT_FALSE(Culture::TryFromName(bad).has_value()) << bad;
  }
  EXPECT_THROW(Culture::FromName(std::string(500, 'a')), engine::ArgumentException);
}

TEST(CultureTest, ConcurrentFirstUseYieldsOneCulture) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so the vector doesn't reallocate and each thread writes only
  // its own slot. The names are read after the joins, which makes the writes visible here.
  std::vector<std::string> names(6);
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back(
        [&names, t] { names[static_cast<size_t>(t)] = Culture::FromName("it-IT").MonthName(1); });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(names, std::vector<std::string>(6, "gennaio"));
}

TEST(CultureTest, ATableGivesItsCulturesWithoutIcuAndExportsWhatItTook) {
  const std::string exported = Culture::ExportTable({"fr-FR"});
  // The French data under a name no ICU locale has proves that the lookup reads the table.
  std::string renamed = exported;
  // Renames the key and the name inside the entry alike. The search restarts from the beginning
  // each time, and ends because the new name doesn't contain the old one.
  for (std::size_t at; (at = renamed.find("fr-FR")) != std::string::npos;) renamed.replace(at, 5, "zz-Table");
  Culture::AddTable(renamed);
  const Culture taken = Culture::FromName("zz-Table");
  EXPECT_EQ(taken.MonthName(1), "janvier");
  EXPECT_EQ(taken.Name(), "zz-Table");
  // Comparing whole texts also requires the export to be stable in key order and layout, not just
  // equal in content.
  EXPECT_EQ(Culture::ExportTable({"zz-Table"}), renamed) << "every field is kept";

  // In turn: text that isn't JSON, a root that isn't an object, an entry lacking its other fields,
  // and an entry that isn't an object.
  for (const char* bad : {"", "[]", R"({"zz-Bad": {"name": "zz-Bad"}})", R"({"zz-Bad": 3})"}) {
    EXPECT_THROW(Culture::AddTable(bad), engine::ArgumentException) << bad;
  }
  EXPECT_FALSE(Culture::TryFromName("zz-Bad").has_value()) << "a refused table adds nothing";
}

}  // namespace
