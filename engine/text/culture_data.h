// The fields of a culture, shared by Culture and the ICU culture module (engine/text/icu/), which
// hands a culture over as the JSON object of one entry of the culture table. A default-made one holds
// the invariant culture's values, which also stand in for anything ICU lacks.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine::culture_detail {

struct Fields {
  std::string name;
  std::array<std::string, 12> months = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 12> months_genitive = months;
  std::array<std::string, 12> abbr_months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> abbr_months_genitive = abbr_months;
  std::array<std::string, 7> days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::array<std::string, 7> abbr_days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::string am = "AM", pm = "PM", era = "A.D.", date_separator = "/", time_separator = ":";
  std::string short_date = "MM/dd/yyyy", long_date = "dddd, dd MMMM yyyy", short_time = "HH:mm",
              long_time = "HH:mm:ss", month_day = "MMMM dd", year_month = "yyyy MMMM";
  std::string decimal_separator = ".", group_separator = ",", negative_sign = "-", positive_sign = "+",
              percent = "%", per_mille = "\u2030", nan = "NaN", positive_infinity = "Infinity",
              negative_infinity = "-Infinity";
  std::vector<int> group_sizes = {3};
};

// The fields in the order of the table's JSON objects, with their keys.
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

// The module's entry points (C linkage, looked up with dlsym).
// char* zorva_icu_culture(const char* name): the culture's JSON object (its "name" the canonical code),
//   or null for a name ICU has no culture for; free the text with zorva_icu_culture_free.
inline constexpr const char* kModuleLookup = "zorva_icu_culture";
inline constexpr const char* kModuleFree = "zorva_icu_culture_free";
inline constexpr const char* kModuleFileName = "libzorva-icu-culture.so";

}  // namespace engine::culture_detail
