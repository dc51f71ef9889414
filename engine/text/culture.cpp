// Cultures: the invariant one built in, the shipped table's (AddTable), and any other read once from
// ICU through the ICU culture module (engine/text/culture_module.h), all cached for the process.
#include "engine/text/culture.h"

#include <array>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/text/case_mapping.h"
#include "engine/text/culture_data.h"
#include "engine/text/culture_module.h"
#include "engine/text/number_format.h"
#include "engine/text/text_detail.h"

namespace engine {

// Data adds one flag to the shared fields. ForEachField does not visit the flag, so a culture read
// from JSON keeps false even if all its values equal the invariant ones.
struct Culture::Data : culture_detail::Fields {
  bool invariant = false;
};

namespace {

using culture_detail::ForEachField;

// The defaults of Fields are already the invariant values, so only the flag has to be set;
// changing a default in Fields changes the invariant culture with it.
std::shared_ptr<const Culture::Data> MakeInvariant() {
  auto d = std::make_shared<Culture::Data>();
  d->invariant = true;
  return d;
}

// A table entry or the module's answer; throws what nlohmann::json throws for a malformed one.
std::shared_ptr<Culture::Data> ReadEntry(const nlohmann::json& entry) {
  auto d = std::make_shared<Culture::Data>();
  // at() throws for a missing key, so an entry has to carry every visited field; a gap is not
  // filled with the invariant default. A field added to ForEachField therefore makes older tables
  // unreadable.
  ForEachField(*d, [&](const char* key, auto& value) { entry.at(key).get_to(value); });
  return d;
}

// "ll-RR" in any case, with '-' or '_': the canonical "ll-RR" (ICU's too), which the table may hold.
// nullopt for any other form: only ICU can canonicalize those.
std::optional<std::string> PlainCode(std::string_view name) {
  // Example: "EN_us" becomes "en-US", while "de" and "zh-Hans" fail the length test and are left
  // to ICU.
  if (name.size() != 5 || (name[2] != '-' && name[2] != '_')) return std::nullopt;
  std::string out(name);
  for (size_t i = 0; i < 5; ++i) {
    if (i == 2) continue;
    // Setting bit 0x20 folds an ASCII capital to its small letter. Digits, punctuation and bytes
    // of non-ASCII characters still land outside a-z after it and are refused by the next test.
    const char c = static_cast<char>(out[i] | 0x20);
    if (c < 'a' || c > 'z') return std::nullopt;
    out[i] = i < 2 ? c : static_cast<char>(c - 32);
  }
  out[2] = '-';
  return out;
}

// The mutex guards the map alone. The data behind the pointers is const, so a Culture reads its
// fields without locking. Several keys may point to one Data, as different spellings of a name do.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const Culture::Data>> by_name;
};

// A function-local static is built at its first use, under the language's own locking, so the
// cache is ready even for calls made while other statics are being initialized.
Cache& GetCache() {
  static Cache cache;
  return cache;
}

// Reads the culture for `name` (cached); null when the name is malformed or unknown.
std::shared_ptr<const Culture::Data> Find(std::string_view name) {
  Cache& cache = GetCache();
  // The lock is held through the ICU lookup too, so two threads asking for the same new name read
  // it once; the price is that other lookups wait meanwhile.
  std::lock_guard lock(cache.mutex);
  std::string key(name);
  if (auto it = cache.by_name.find(key); it != cache.by_name.end()) return it->second;
  // This limit comes after the exact lookup, so a longer name that a table brought in is still
  // found, while no longer one is passed on to ICU.
  if (name.size() > 64) return nullptr;
  // A table holding "en-US" also answers "en_us": the canonical form is looked up, then the given
  // spelling is stored as a second key, so the next call succeeds at the first lookup.
  if (const auto plain = PlainCode(name)) {
    if (auto it = cache.by_name.find(*plain); it != cache.by_name.end()) {
      auto data = it->second;
      cache.by_name.emplace(std::move(key), data);
      return data;
    }
  }
  const culture_detail::IcuModule& module = culture_detail::IcuModule::Default();
  // The failure is not cached under the name, so the name can still be found later if AddTable
  // brings it in. The warning is logged once per process, however many names are asked for.
  if (!module.IsLoaded()) {
    static std::once_flag logged;
    std::call_once(logged, [&] { Debug::LogWarning(module.Error() + "; cultures outside the table are unknown"); });
    return nullptr;
  }
  const std::optional<std::string> text = module.Lookup(name);
  if (!text) return nullptr;
  std::shared_ptr<const Culture::Data> data;
  // An answer that does not parse or lacks a field is logged and then treated like an unknown
  // name, so callers of Find have just the null case to handle.
  try {
    data = ReadEntry(nlohmann::json::parse(*text));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The ICU culture module answered with a malformed culture: ") + e.what());
    return nullptr;
  }
  // Two names of one culture share its data.
  if (auto it = cache.by_name.find(data->name); it != cache.by_name.end()) {
    data = it->second;
  } else {
    cache.by_name.emplace(data->name, data);
  }
  // When the given name already is the canonical one, the key exists by now and emplace changes
  // nothing.
  cache.by_name.emplace(std::move(key), data);
  return data;
}

// Months count from 1 and the array from 0, hence the shift. The reference points into the
// culture's shared data and stays valid as long as something holds that data.
const std::string& Pick12(const std::array<std::string, 12>& names, int month, const char* what) {
  if (month < 1 || month > 12)
    throw ArgumentException(std::string("Culture::") + what + ": month must be 1-12");
  return names[static_cast<size_t>(month - 1)];
}

// Days already count from 0 (Sunday), so the index needs no shift, unlike the months.
const std::string& Pick7(const std::array<std::string, 7>& names, int day, const char* what) {
  if (day < 0 || day > 6)
    throw ArgumentException(std::string("Culture::") + what + ": day of week must be 0-6");
  return names[static_cast<size_t>(day)];
}

}  // namespace

// Goes through FromName, so a name that is already cached, from a table as well, is written from
// the cache. Entries are keyed by the names as passed in, while the "name" field inside holds the
// culture's own name. The ordered JSON type keeps the order of the argument and of ForEachField.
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
  // The whole table is read into this list before the cache is touched, so an error in the last
  // entry leaves the cache as it was. It also keeps the parsing outside the lock.
  std::vector<std::pair<std::string, std::shared_ptr<const Data>>> read;
  try {
    const nlohmann::json table = nlohmann::json::parse(json);
    // items() would also walk an array, with its indexes as keys, so the type is tested first.
    // This exception is caught just below and leaves as an ArgumentException like the parser's
    // own.
    if (!table.is_object()) throw std::runtime_error("not an object of culture name to culture");
    for (const auto& item : table.items()) {
      read.emplace_back(item.key(), ReadEntry(item.value()));
    }
  } catch (const std::exception& e) {
    throw ArgumentException(std::string("Not a culture table: ") + e.what());
  }
  Cache& cache = GetCache();
  std::lock_guard lock(cache.mutex);
  // An entry replaces one cached under the same name. Culture objects handed out before keep the
  // old data alive through their shared pointer and do not change.
  for (auto& [name, data] : read) cache.by_name.insert_or_assign(name, std::move(data));
}

const Culture& Culture::Invariant() {
  static const Culture invariant(MakeInvariant());
  return invariant;
}

Culture Culture::FromName(std::string_view name) {
  // The empty name is answered here and never reaches the cache or ICU.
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

// Builds a standard number format such as "N2" in a small buffer and lets AppendDouble do the
// rounding, grouping and symbols.
std::string FormatStandard(const Culture& culture, double value, char letter, int decimals,
                           const char* what) {
  if (decimals < 0 || decimals > 99)
    throw ArgumentException(std::string("Culture::") + what + ": decimals must be 0-99");
  // For 12 decimals the buffer holds letter, '1', '2' and the view takes three characters. For 2
  // it holds letter, '2', '2' and the view takes two, which cuts off the repeated digit.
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
  // The casing rules are chosen by the culture's name; its data holds nothing about letter case.
  return case_mapping::ToLower(text, data_->name);
}

}  // namespace engine
