// The ICU culture module: a culture's data as ICU's CLDR data gives it, converted to .NET's conventions
// (stand-alone month names as the nominative names, format-context names as the genitive ones, ICU
// pattern letters rewritten to .NET letters, a four-digit year in the short date pattern, separators
// taken from the patterns, as .NET itself does on ICU). Built as a shared module that Culture opens only
// for a culture outside the shipped table, so that the game does not load ICU at start.
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/culture_data.h"

namespace {

using engine::culture_detail::Fields;

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// ICU reserves unquoted ASCII letters for pattern fields, so a letter outside this range, such as
// a CJK year or month sign, counts as literal text and is copied.
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Rewrites an ICU date pattern in .NET's custom date format letters. Quoted ICU literals become .NET
// quoted literals; characters special to .NET are escaped; the narrow no-break space ICU puts before
// AM/PM becomes a plain space.
std::string IcuPatternToDotNet(const icu::UnicodeString& p, bool four_digit_year) {
  icu::UnicodeString out;
  const int32_t n = p.length();
  int32_t i = 0;
  // Each pass consumes one quoted literal, one run of the same letter, or one other character.
  // With four_digit_year set, "dd.MM.yy" is read as dd, '.', MM, '.', yy and comes out as
  // "dd.MM.yyyy".
  while (i < n) {
    const char16_t c = p[i];
    if (c == u'\'') {
      // A doubled quote outside a literal is ICU's way to write one apostrophe. It has to be
      // tested before the opening-quote case, or it would be taken for an empty literal and the
      // apostrophe lost.
      if (i + 1 < n && p[i + 1] == u'\'') {
        out.append(u"\\'", 2);
        i += 2;
        continue;
      }
      out.append(u'\'');
      int32_t j = i + 1;
      while (j < n) {
        if (p[j] == u'\'') {
          // Inside a literal a doubled quote is still an apostrophe and does not end it, so
          // 'o''clock' becomes 'o\'clock'.
          if (j + 1 < n && p[j + 1] == u'\'') {
            out.append(u"\\'", 2);
            j += 2;
            continue;
          }
          break;
        }
        // A backslash is plain text to ICU but an escape in a .NET quoted literal, so it is
        // doubled.
        if (p[j] == u'\\') out.append(u'\\');
        out.append(p[j]);
        ++j;
      }
      // The closing quote is written even when the input ran out before one was found, which keeps
      // the output balanced; in that case i stays at n and the outer loop ends.
      out.append(u'\'');
      i = j < n ? j + 1 : j;
      continue;
    }
    if (IsAsciiLetter(c)) {
      int32_t j = i;
      while (j < n && p[j] == c) ++j;
      const int count = j - i;
      i = j;
      const char* token = "";
      switch (c) {
        case u'y':
        case u'Y':
        case u'u':
          // Only a run of exactly two can give "yy", and only when the caller did not ask for four
          // digits. A single 'y' is ICU's full year, so it maps to "yyyy" and not to .NET's "y".
          token = count == 2 && !four_digit_year ? "yy" : "yyyy";
          break;
        case u'M':
        case u'L':
          // Runs of three and of five or more both end up as "MMM", since .NET has no narrow month
          // name.
          token = count == 1 ? "M" : count == 2 ? "MM" : count == 4 ? "MMMM" : "MMM";
          break;
        case u'd':
          token = count == 1 ? "d" : "dd";
          break;
        case u'E':
        case u'c':
        case u'e':
          token = count <= 3 ? "ddd" : "dddd";
          break;
        case u'G':
          token = "g";
          break;
        case u'a':
        case u'b':
        case u'B':
          token = "tt";
          break;
        case u'h':
        case u'K':
          token = count == 1 ? "h" : "hh";
          break;
        case u'H':
        case u'k':
          token = count == 1 ? "H" : "HH";
          break;
        case u'm':
          token = count == 1 ? "m" : "mm";
          break;
        case u's':
          token = count == 1 ? "s" : "ss";
          break;
        case u'S':
          token = count == 1 ? "f" : count == 2 ? "ff" : "fff";
          break;
        case u'z':
        case u'Z':
        case u'O':
        case u'v':
        case u'V':
        case u'X':
        case u'x':
          // Every zone letter, whatever its run length, becomes the numeric offset, so a zone name
          // in the ICU pattern turns into hours and minutes.
          token = "zzz";
          break;
        default:
          break;  // a field .NET has no letter for: dropped
      }
      out.append(icu::UnicodeString(token, -1, US_INV));
      continue;
    }
    if (c == u'\u202F') {
      out.append(u' ');
    } else {
      // These three are literals to ICU but carry meaning in a .NET format. '/' and ':' go through
      // unescaped and so act as .NET's separator placeholders, which the separators taken from the
      // same patterns fill in.
      if (c == u'\\' || c == u'%' || c == u'"') out.append(u'\\');
      out.append(c);
    }
    ++i;
  }
  return Utf8(out);
}

// The literal text after the first field of `parts` in an ICU pattern, up to the next such field, as
// .NET derives DateSeparator from the short date pattern and TimeSeparator from the long time pattern.
std::string SeparatorOf(const icu::UnicodeString& p, const char16_t* parts, const char* fallback) {
  auto is_part = [&](char16_t c) {
    for (const char16_t* q = parts; *q != 0; ++q) {
      if (*q == c) return true;
    }
    return false;
  };
  const int32_t n = p.length();
  int32_t i = 0;
  bool quoted = false;
  // Looks for the first listed letter outside quotes, so a letter within a literal is not mistaken
  // for a field. Fields that are not listed, such as an AM/PM marker ahead of the hour, are passed
  // over here.
  while (i < n && (quoted || !is_part(p[i]))) {
    if (p[i] == u'\'') quoted = !quoted;
    ++i;
  }
  if (i >= n) return fallback;
  // Skips the whole run of the first field, because its second letter would otherwise count as the
  // next field: in "dd.MM.yyyy" scanning resumes at '.', and the result is ".".
  const char16_t field = p[i];
  while (i < n && p[i] == field) ++i;
  icu::UnicodeString sep;
  quoted = false;
  for (; i < n; ++i) {
    const char16_t c = p[i];
    if (c == u'\'') {
      if (i + 1 < n && p[i + 1] == u'\'') {
        sep.append(u'\'');
        ++i;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    // The separator is complete only once a second listed field follows. "yyyy. MM. dd." gives ".
    // " with the space kept, while a pattern with a single listed field runs to the end and yields
    // the fallback.
    if (!quoted && is_part(c)) return Utf8(sep);
    sep.append(c == u'\u202F' ? u' ' : c);
  }
  return fallback;
}

// Takes ownership of the format. A null format, or one that is not a SimpleDateFormat, gives an
// empty pattern, which the caller takes as a sign to keep the invariant value.
icu::UnicodeString IcuPattern(std::unique_ptr<icu::DateFormat> format) {
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) simple->toPattern(pattern);
  return pattern;
}

Fields LoadFromIcu(const icu::Locale& locale, std::string name) {
  Fields f;  // the invariant values stand for anything ICU lacks
  Fields* d = &f;
  d->name = std::move(name);

  // ICU calls do nothing when handed a status that already holds a failure, so status is reset
  // before each independent group below; one missing piece of data then leaves only its own fields
  // at their invariant values.
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  if (U_SUCCESS(status)) {
    using S = icu::DateFormatSymbols;
    auto copy_months = [&](std::array<std::string, 12>& to, S::DtContextType context, S::DtWidthType width) {
      int32_t count = 0;
      const icu::UnicodeString* names = symbols.getMonths(count, context, width);
      // The bound of 12 keeps the copy inside the array for calendars that report a thirteenth
      // month, and a shorter list leaves the remaining entries unchanged.
      for (int32_t m = 0; m < 12 && m < count; ++m) to[static_cast<size_t>(m)] = Utf8(names[m]);
    };
    copy_months(d->months, S::STANDALONE, S::WIDE);
    copy_months(d->months_genitive, S::FORMAT, S::WIDE);
    copy_months(d->abbr_months, S::STANDALONE, S::ABBREVIATED);
    copy_months(d->abbr_months_genitive, S::FORMAT, S::ABBREVIATED);
    auto copy_days = [&](std::array<std::string, 7>& to, S::DtWidthType width) {
      int32_t count = 0;
      const icu::UnicodeString* names = symbols.getWeekdays(count, S::FORMAT, width);
      // ICU leaves slot 0 unused, so names[1] goes to index 0, in line with DayOfWeek::Sunday = 0.
      for (int32_t w = 1; w <= 7 && w < count; ++w)
        to[static_cast<size_t>(w - 1)] = Utf8(names[w]);  // 1 = Sunday
    };
    copy_days(d->days, S::WIDE);
    copy_days(d->abbr_days, S::ABBREVIATED);
    int32_t count = 0;
    const icu::UnicodeString* ampm = symbols.getAmPmStrings(count);
    if (count >= 2) {
      d->am = Utf8(ampm[0]);
      d->pm = Utf8(ampm[1]);
    }
    const icu::UnicodeString* eras = symbols.getEras(count);
    // Index 0 is the era before year 1 in the Gregorian calendar; DateTime starts at year 1, so
    // only the second entry is needed.
    if (count >= 2) d->era = Utf8(eras[1]);
  }

  const icu::UnicodeString short_date = IcuPattern(
      std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)));
  const icu::UnicodeString long_date = IcuPattern(
      std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale)));
  const icu::UnicodeString short_time = IcuPattern(
      std::unique_ptr<icu::DateFormat>(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)));
  const icu::UnicodeString long_time = IcuPattern(std::unique_ptr<icu::DateFormat>(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale)));
  if (!short_date.isEmpty()) {
    d->short_date = IcuPatternToDotNet(short_date, true);
    // Works on the raw ICU pattern, not the converted one, because SeparatorOf follows ICU's
    // quoting rules.
    d->date_separator = SeparatorOf(short_date, u"dyM", "/");
  }
  if (!long_date.isEmpty()) d->long_date = IcuPatternToDotNet(long_date, false);
  if (!short_time.isEmpty()) d->short_time = IcuPatternToDotNet(short_time, false);
  if (!long_time.isEmpty()) {
    d->long_time = IcuPatternToDotNet(long_time, false);
    d->time_separator = SeparatorOf(long_time, u"Hhms", ":");
  }

  status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_SUCCESS(status) && generator) {
    status = U_ZERO_ERROR;
    // The argument is a skeleton that names the wanted fields, not their order; the generator
    // returns them arranged for the locale. For English, "yMMMM" gives "MMMM y", which is then
    // converted to "MMMM yyyy".
    const icu::UnicodeString md = generator->getBestPattern(icu::UnicodeString(u"MMMMd"), status);
    if (U_SUCCESS(status) && !md.isEmpty()) d->month_day = IcuPatternToDotNet(md, false);
    status = U_ZERO_ERROR;
    const icu::UnicodeString ym = generator->getBestPattern(icu::UnicodeString(u"yMMMM"), status);
    if (U_SUCCESS(status) && !ym.isEmpty()) d->year_month = IcuPatternToDotNet(ym, false);
  }

  status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols numbers(locale, status);
  if (U_SUCCESS(status)) {
    using N = icu::DecimalFormatSymbols;
    d->decimal_separator = Utf8(numbers.getSymbol(N::kDecimalSeparatorSymbol));
    d->group_separator = Utf8(numbers.getSymbol(N::kGroupingSeparatorSymbol));
    d->negative_sign = Utf8(numbers.getSymbol(N::kMinusSignSymbol));
    d->positive_sign = Utf8(numbers.getSymbol(N::kPlusSignSymbol));
    d->percent = Utf8(numbers.getSymbol(N::kPercentSymbol));
    d->per_mille = Utf8(numbers.getSymbol(N::kPerMillSymbol));
    d->nan = Utf8(numbers.getSymbol(N::kNaNSymbol));
    d->positive_infinity = Utf8(numbers.getSymbol(N::kInfinitySymbol));
    // Built from the two symbols set above, so it must come after them.
    d->negative_infinity = d->negative_sign + d->positive_infinity;
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> number_format(icu::NumberFormat::createInstance(locale, status));
  if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(number_format.get()); U_SUCCESS(status) && decimal) {
    const int primary = decimal->getGroupingSize();
    const int secondary = decimal->getSecondaryGroupingSize();
    // Sizes count from the decimal point leftwards, and the last one repeats. A primary of 3 with
    // a secondary of 2 gives {3, 2}, as in 12,34,567; without a distinct secondary the list is
    // just {3}. A primary that is not positive keeps the invariant grouping.
    if (primary > 0) {
      d->group_sizes = {primary};
      if (secondary > 0 && secondary != primary) d->group_sizes.push_back(secondary);
    }
  }
  return f;
}

// Needed because ICU accepts a well-formed tag for a language it has no data for and falls back to
// other data. Only the language part is stored, so regions are checked separately. The set is
// built on first use and kept for the life of the module.
const std::set<std::string>& KnownLanguages() {
  static const std::set<std::string> languages = [] {
    std::set<std::string> out;
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) out.insert(locales[i].getLanguage());
    return out;
  }();
  return languages;
}

bool IsKnownRegion(const char* region) {
  // A culture without a region, such as "de", is valid.
  if (region[0] == 0) return true;
  if (region[0] >= '0' && region[0] <= '9') return true;  // UN M.49 areas such as "419"
  static const std::set<std::string> regions = [] {
    std::set<std::string> out;
    // The country list ends with a null pointer and has no count.
    for (const char* const* c = icu::Locale::getISOCountries(); *c != nullptr; ++c) out.insert(*c);
    return out;
  }();
  return regions.count(region) != 0;
}

// The canonical code of a culture ICU has data for, or "" (malformed, unknown language or region).
std::string Canonical(const char* name, icu::Locale& locale) {
  std::string tag(name);
  if (tag.empty() || tag.size() > 64) return {};
  for (char& c : tag) {
    // Accepts the underscore spelling too, so "de_DE" is parsed as "de-DE".
    if (c == '_') c = '-';
  }
  UErrorCode status = U_ZERO_ERROR;
  locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || locale.isBogus() || locale.getLanguage()[0] == 0) return {};
  // Both checks must pass: a known language with an unknown region is refused instead of being
  // given the language's general data.
  if (KnownLanguages().count(locale.getLanguage()) == 0 || !IsKnownRegion(locale.getCountry())) return {};
  status = U_ZERO_ERROR;
  // Writing the tag back from the parsed locale normalises letter case, so "EN-us" and "en-US"
  // both yield "en-US".
  std::string canonical = locale.toLanguageTag<std::string>(status);
  return U_FAILURE(status) ? std::string() : canonical;
}

}  // namespace

// Returns the culture as JSON text, or null when the name is refused, memory runs out or anything
// throws. The caller owns the text and hands it back through zorva_icu_culture_free. The name must
// be a NUL-terminated string.
extern "C" __attribute__((visibility("default"))) char* zorva_icu_culture(const char* name) {
  try {
    // ICU's locale lists fill process-wide caches: one caller at a time.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    icu::Locale locale;
    std::string canonical = Canonical(name, locale);
    if (canonical.empty()) return nullptr;
    const Fields fields = LoadFromIcu(locale, canonical);
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    // The keys come from ForEachField, so a field it visits reaches the JSON with no change here.
    engine::culture_detail::ForEachField(fields, [&](const char* key, const auto& value) { entry[key] = value; });
    const std::string text = entry.dump();
    // Allocated with malloc so that plain C linkage can carry it across the module boundary; the
    // extra byte holds the terminating NUL, which c_str() supplies to the copy.
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
  } catch (...) {
    return nullptr;  // nothing may unwind into the caller across the module's boundary
  }
}

// Releases the text in the module that allocated it, so both sides use the same heap. A null
// pointer is accepted and does nothing.
extern "C" __attribute__((visibility("default"))) void zorva_icu_culture_free(char* text) { std::free(text); }
