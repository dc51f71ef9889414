// Culture data read from ICU once per culture code (or taken from a table exported earlier) and
// converted to .NET's conventions (the conversions follow what .NET itself does on ICU: stand-alone
// month names as the nominative names, format-context names as the genitive ones, ICU pattern letters
// rewritten to .NET letters, a four-digit year in the short date pattern, separators taken from the
// patterns).
#include "engine/text/culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <array>
#include <mutex>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/text/number_format.h"
#include "engine/text/text_detail.h"

namespace engine {

struct Culture::Data {
  std::string name;
  bool invariant = false;
  std::array<std::string, 12> months, months_genitive, abbr_months, abbr_months_genitive;
  std::array<std::string, 7> days, abbr_days;
  std::string am, pm, era, date_separator, time_separator;
  std::string short_date, long_date, short_time, long_time, month_day, year_month;
  std::string decimal_separator, group_separator, negative_sign, positive_sign, percent, per_mille, nan,
      positive_infinity, negative_infinity;
  std::vector<int> group_sizes;
};

namespace {

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Rewrites an ICU date pattern in .NET's custom date format letters. Quoted ICU literals become .NET
// quoted literals; characters special to .NET are escaped; the narrow no-break space ICU puts before
// AM/PM becomes a plain space.
std::string IcuPatternToDotNet(const icu::UnicodeString& p, bool four_digit_year) {
  icu::UnicodeString out;
  const int32_t n = p.length();
  int32_t i = 0;
  while (i < n) {
    const char16_t c = p[i];
    if (c == u'\'') {
      if (i + 1 < n && p[i + 1] == u'\'') {
        out.append(u"\\'", 2);
        i += 2;
        continue;
      }
      out.append(u'\'');
      int32_t j = i + 1;
      while (j < n) {
        if (p[j] == u'\'') {
          if (j + 1 < n && p[j + 1] == u'\'') {
            out.append(u"\\'", 2);
            j += 2;
            continue;
          }
          break;
        }
        if (p[j] == u'\\') out.append(u'\\');
        out.append(p[j]);
        ++j;
      }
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
          token = count == 2 && !four_digit_year ? "yy" : "yyyy";
          break;
        case u'M':
        case u'L':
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
  while (i < n && (quoted || !is_part(p[i]))) {
    if (p[i] == u'\'') quoted = !quoted;
    ++i;
  }
  if (i >= n) return fallback;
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
    if (!quoted && is_part(c)) return Utf8(sep);
    sep.append(c == u'\u202F' ? u' ' : c);
  }
  return fallback;
}

icu::UnicodeString IcuPattern(std::unique_ptr<icu::DateFormat> format) {
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) simple->toPattern(pattern);
  return pattern;
}

std::shared_ptr<const Culture::Data> MakeInvariant() {
  auto d = std::make_shared<Culture::Data>();
  d->invariant = true;
  d->months = {"January", "February", "March",     "April",   "May",      "June",
               "July",    "August",   "September", "October", "November", "December"};
  d->months_genitive = d->months;
  d->abbr_months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  d->abbr_months_genitive = d->abbr_months;
  d->days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  d->abbr_days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  d->am = "AM";
  d->pm = "PM";
  d->era = "A.D.";
  d->date_separator = "/";
  d->time_separator = ":";
  d->short_date = "MM/dd/yyyy";
  d->long_date = "dddd, dd MMMM yyyy";
  d->short_time = "HH:mm";
  d->long_time = "HH:mm:ss";
  d->month_day = "MMMM dd";
  d->year_month = "yyyy MMMM";
  d->decimal_separator = ".";
  d->group_separator = ",";
  d->negative_sign = "-";
  d->positive_sign = "+";
  d->percent = "%";
  d->per_mille = "\u2030";
  d->nan = "NaN";
  d->positive_infinity = "Infinity";
  d->negative_infinity = "-Infinity";
  d->group_sizes = {3};
  return d;
}

std::shared_ptr<const Culture::Data> LoadFromIcu(const icu::Locale& locale, std::string name) {
  auto d = std::make_shared<Culture::Data>(*MakeInvariant());  // fallbacks for anything ICU lacks
  d->invariant = false;
  d->name = std::move(name);

  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  if (U_SUCCESS(status)) {
    using S = icu::DateFormatSymbols;
    auto copy_months = [&](std::array<std::string, 12>& to, S::DtContextType context, S::DtWidthType width) {
      int32_t count = 0;
      const icu::UnicodeString* names = symbols.getMonths(count, context, width);
      for (int32_t m = 0; m < 12 && m < count; ++m) to[static_cast<size_t>(m)] = Utf8(names[m]);
    };
    copy_months(d->months, S::STANDALONE, S::WIDE);
    copy_months(d->months_genitive, S::FORMAT, S::WIDE);
    copy_months(d->abbr_months, S::STANDALONE, S::ABBREVIATED);
    copy_months(d->abbr_months_genitive, S::FORMAT, S::ABBREVIATED);
    auto copy_days = [&](std::array<std::string, 7>& to, S::DtWidthType width) {
      int32_t count = 0;
      const icu::UnicodeString* names = symbols.getWeekdays(count, S::FORMAT, width);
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
    d->negative_infinity = d->negative_sign + d->positive_infinity;
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> number_format(icu::NumberFormat::createInstance(locale, status));
  if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(number_format.get()); U_SUCCESS(status) && decimal) {
    const int primary = decimal->getGroupingSize();
    const int secondary = decimal->getSecondaryGroupingSize();
    if (primary > 0) {
      d->group_sizes = {primary};
      if (secondary > 0 && secondary != primary) d->group_sizes.push_back(secondary);
    }
  }
  return d;
}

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
  if (region[0] == 0) return true;
  if (text_detail::IsDigit(region[0])) return true;  // UN M.49 areas such as "419"
  static const std::set<std::string> regions = [] {
    std::set<std::string> out;
    for (const char* const* c = icu::Locale::getISOCountries(); *c != nullptr; ++c) out.insert(*c);
    return out;
  }();
  return regions.count(region) != 0;
}

// The fields of a culture's data, in the order of the table's JSON objects.
template <class DataRef, class Visit>
void ForEachField(DataRef& d, Visit&& visit) {
  visit("name", d.name);
  visit("months", d.months);
  visit("monthsGenitive", d.months_genitive);
  visit("abbrMonths", d.abbr_months);
  visit("abbrMonthsGenitive", d.abbr_months_genitive);
  visit("days", d.days);
  visit("abbrDays", d.abbr_days);
  visit("am", d.am);
  visit("pm", d.pm);
  visit("era", d.era);
  visit("dateSeparator", d.date_separator);
  visit("timeSeparator", d.time_separator);
  visit("shortDate", d.short_date);
  visit("longDate", d.long_date);
  visit("shortTime", d.short_time);
  visit("longTime", d.long_time);
  visit("monthDay", d.month_day);
  visit("yearMonth", d.year_month);
  visit("decimalSeparator", d.decimal_separator);
  visit("groupSeparator", d.group_separator);
  visit("negativeSign", d.negative_sign);
  visit("positiveSign", d.positive_sign);
  visit("percent", d.percent);
  visit("perMille", d.per_mille);
  visit("nan", d.nan);
  visit("positiveInfinity", d.positive_infinity);
  visit("negativeInfinity", d.negative_infinity);
  visit("groupSizes", d.group_sizes);
}

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const Culture::Data>> by_name;
};

Cache& GetCache() {
  static Cache cache;
  return cache;
}

// Reads the culture for `name` (cached); null when the name is malformed or unknown.
std::shared_ptr<const Culture::Data> Find(std::string_view name) {
  Cache& cache = GetCache();
  std::lock_guard lock(cache.mutex);
  std::string key(name);
  if (auto it = cache.by_name.find(key); it != cache.by_name.end()) return it->second;
  if (name.size() > 64) return nullptr;
  std::string tag(name);
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || locale.isBogus() || locale.getLanguage()[0] == 0) return nullptr;
  if (KnownLanguages().count(locale.getLanguage()) == 0 || !IsKnownRegion(locale.getCountry()))
    return nullptr;
  status = U_ZERO_ERROR;
  std::string canonical = locale.toLanguageTag<std::string>(status);
  if (U_FAILURE(status) || canonical.empty()) return nullptr;
  std::shared_ptr<const Culture::Data> data;
  if (auto it = cache.by_name.find(canonical); it != cache.by_name.end()) {
    data = it->second;
  } else {
    data = LoadFromIcu(locale, canonical);
    cache.by_name.emplace(canonical, data);
  }
  cache.by_name.emplace(std::move(key), data);
  return data;
}

const std::string& Pick12(const std::array<std::string, 12>& names, int month, const char* what) {
  if (month < 1 || month > 12)
    throw ArgumentException(std::string("Culture::") + what + ": month must be 1-12");
  return names[static_cast<size_t>(month - 1)];
}

const std::string& Pick7(const std::array<std::string, 7>& names, int day, const char* what) {
  if (day < 0 || day > 6)
    throw ArgumentException(std::string("Culture::") + what + ": day of week must be 0-6");
  return names[static_cast<size_t>(day)];
}

}  // namespace

std::string Culture::ExportTable(const std::vector<std::string>& names) {
  nlohmann::ordered_json table = nlohmann::ordered_json::object();
  for (const std::string& name : names) {
    const Culture culture = FromName(name);
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    ForEachField(*culture.data_, [&](const char* key, const auto& value) { entry[key] = value; });
    table[name] = std::move(entry);
  }
  return table.dump(1) + "\n";
}

void Culture::AddTable(std::string_view json) {
  std::vector<std::pair<std::string, std::shared_ptr<const Data>>> read;
  try {
    const nlohmann::json table = nlohmann::json::parse(json);
    if (!table.is_object()) throw std::runtime_error("not an object of culture name to culture");
    for (const auto& item : table.items()) {
      const nlohmann::json& entry = item.value();
      auto d = std::make_shared<Data>(*MakeInvariant());
      d->invariant = false;
      ForEachField(*d, [&](const char* key, auto& value) { entry.at(key).get_to(value); });
      read.emplace_back(item.key(), std::move(d));
    }
  } catch (const std::exception& e) {
    throw ArgumentException(std::string("Not a culture table: ") + e.what());
  }
  Cache& cache = GetCache();
  std::lock_guard lock(cache.mutex);
  for (auto& [name, data] : read) cache.by_name.insert_or_assign(name, std::move(data));
}

const Culture& Culture::Invariant() {
  static const Culture invariant(MakeInvariant());
  return invariant;
}

Culture Culture::FromName(std::string_view name) {
  if (name.empty()) return Invariant();
  if (auto data = Find(name)) return Culture(std::move(data));
  throw ArgumentException("Culture: unknown culture name " + text_detail::QuoteForMessage(name));
}

std::optional<Culture> Culture::TryFromName(std::string_view name) {
  if (name.empty()) return Invariant();
  if (auto data = Find(name)) return Culture(std::move(data));
  return std::nullopt;
}

const std::string& Culture::Name() const noexcept { return data_->name; }
bool Culture::IsInvariant() const noexcept { return data_->invariant; }

const std::string& Culture::MonthName(int month) const { return Pick12(data_->months, month, "MonthName"); }
const std::string& Culture::MonthGenitiveName(int month) const {
  return Pick12(data_->months_genitive, month, "MonthGenitiveName");
}
const std::string& Culture::AbbreviatedMonthName(int month) const {
  return Pick12(data_->abbr_months, month, "AbbreviatedMonthName");
}
const std::string& Culture::AbbreviatedMonthGenitiveName(int month) const {
  return Pick12(data_->abbr_months_genitive, month, "AbbreviatedMonthGenitiveName");
}
const std::string& Culture::DayName(int day_of_week) const {
  return Pick7(data_->days, day_of_week, "DayName");
}
const std::string& Culture::AbbreviatedDayName(int day_of_week) const {
  return Pick7(data_->abbr_days, day_of_week, "AbbreviatedDayName");
}
const std::string& Culture::AMDesignator() const noexcept { return data_->am; }
const std::string& Culture::PMDesignator() const noexcept { return data_->pm; }
const std::string& Culture::EraName() const noexcept { return data_->era; }
const std::string& Culture::DateSeparator() const noexcept { return data_->date_separator; }
const std::string& Culture::TimeSeparator() const noexcept { return data_->time_separator; }
const std::string& Culture::ShortDatePattern() const noexcept { return data_->short_date; }
const std::string& Culture::LongDatePattern() const noexcept { return data_->long_date; }
const std::string& Culture::ShortTimePattern() const noexcept { return data_->short_time; }
const std::string& Culture::LongTimePattern() const noexcept { return data_->long_time; }
const std::string& Culture::MonthDayPattern() const noexcept { return data_->month_day; }
const std::string& Culture::YearMonthPattern() const noexcept { return data_->year_month; }
const std::string& Culture::NumberDecimalSeparator() const noexcept { return data_->decimal_separator; }
const std::string& Culture::NumberGroupSeparator() const noexcept { return data_->group_separator; }
const std::vector<int>& Culture::NumberGroupSizes() const noexcept { return data_->group_sizes; }
const std::string& Culture::NegativeSign() const noexcept { return data_->negative_sign; }
const std::string& Culture::PositiveSign() const noexcept { return data_->positive_sign; }
const std::string& Culture::PercentSymbol() const noexcept { return data_->percent; }
const std::string& Culture::PerMilleSymbol() const noexcept { return data_->per_mille; }
const std::string& Culture::NaNSymbol() const noexcept { return data_->nan; }
const std::string& Culture::PositiveInfinitySymbol() const noexcept { return data_->positive_infinity; }
const std::string& Culture::NegativeInfinitySymbol() const noexcept { return data_->negative_infinity; }

namespace {

std::string FormatStandard(const Culture& culture, double value, char letter, int decimals,
                           const char* what) {
  if (decimals < 0 || decimals > 99)
    throw ArgumentException(std::string("Culture::") + what + ": decimals must be 0-99");
  const char format[4] = {letter, static_cast<char>(decimals >= 10 ? '0' + decimals / 10 : '0' + decimals),
                          static_cast<char>('0' + decimals % 10), 0};
  std::string out;
  AppendDouble(out, value, std::string_view(format, decimals >= 10 ? 3 : 2), culture);
  return out;
}

}  // namespace

std::string Culture::FormatNumber(double value, int decimals) const {
  return FormatStandard(*this, value, 'N', decimals, "FormatNumber");
}

std::string Culture::FormatFixed(double value, int decimals) const {
  return FormatStandard(*this, value, 'F', decimals, "FormatFixed");
}

std::string Culture::ToLower(std::string_view text) const {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = IsInvariant() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(Name(), status);
  if (U_FAILURE(status)) locale = icu::Locale::getRoot();
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.toLower(locale);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

}  // namespace engine
