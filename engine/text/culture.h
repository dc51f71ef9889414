// Culture: the formatting conventions of one language and region, as .NET's CultureInfo presents them
// (month and day names, date patterns, separators, number symbols), taken from ICU's CLDR data and
// converted to .NET pattern letters. The invariant culture is built in and needs no ICU.
// A culture's data is taken from a table made earlier (the game ships one for its languages) or read from
// ICU once per name, through a module opened only then (engine/text/culture_module.h), and cached for
// the process; copies share it. Without the module or ICU only the table's cultures are known.
// Every member is safe to call from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Culture {
 public:
  // The invariant culture (.NET's CultureInfo.InvariantCulture): English names, "MM/dd/yyyy",
  // "HH:mm:ss", '.' decimal point and ',' groups.
  static const Culture& Invariant();
  // A culture by its code: "en-US", "ru-RU", "pt-BR", a bare language "de", '_' accepted for '-',
  // any case. "" gives the invariant culture. A code whose language ICU has no data for, or a malformed
  // code, throws ArgumentException (as .NET's CultureNotFoundException, an ArgumentException).
  // The first call for a name outside the table loads and reads ICU (milliseconds); later calls are a
  // cache lookup.
  static Culture FromName(std::string_view name);
  static std::optional<Culture> TryFromName(std::string_view name);

  // The named cultures' data as ICU gives it now, as the JSON text of a table that a program can ship
  // (gathering a culture from ICU at start costs milliseconds and megabytes). Names as FromName takes
  // them; an unknown one throws ArgumentException.
  static std::string ExportTable(const std::vector<std::string>& names);
  // Takes the cultures of such a table: FromName finds them by their names without asking ICU.
  // Throws ArgumentException for text that is not such a table (nothing is taken then).
  static void AddTable(std::string_view json);

  // The canonical code ("en-US", "de"); "" for the invariant culture.
  const std::string& Name() const noexcept;
  bool IsInvariant() const noexcept;

  // Month names, month 1-12 (ArgumentException otherwise). MonthName is the nominative (ICU stand-alone)
  // form that .NET's "MMMM" writes on its own ("декабрь"); MonthGenitiveName the form used next to a day
  // number ("22 декабря"). DateTime's formatter picks between them the way .NET does.
  const std::string& MonthName(int month) const;
  const std::string& MonthGenitiveName(int month) const;
  const std::string& AbbreviatedMonthName(int month) const;
  const std::string& AbbreviatedMonthGenitiveName(int month) const;
  // Day names, day_of_week 0 (Sunday) to 6 (ArgumentException otherwise).
  const std::string& DayName(int day_of_week) const;
  const std::string& AbbreviatedDayName(int day_of_week) const;
  const std::string& AMDesignator() const noexcept;
  const std::string& PMDesignator() const noexcept;
  const std::string& EraName() const noexcept;  // the current era, abbreviated ("AD", "n. Chr.")
  // Written for '/' and ':' in a custom date format.
  const std::string& DateSeparator() const noexcept;
  const std::string& TimeSeparator() const noexcept;

  // The standard date patterns in .NET letters: "d", "D", "t", "T", "M" and "Y" formats.
  // en-US: "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "MMMM d", "MMMM yyyy".
  const std::string& ShortDatePattern() const noexcept;
  const std::string& LongDatePattern() const noexcept;
  const std::string& ShortTimePattern() const noexcept;
  const std::string& LongTimePattern() const noexcept;
  const std::string& MonthDayPattern() const noexcept;
  const std::string& YearMonthPattern() const noexcept;

  // Number symbols.
  const std::string& NumberDecimalSeparator() const noexcept;
  const std::string& NumberGroupSeparator() const noexcept;
  // Digits per group from the decimal point leftwards; the last size repeats (0: no more groups).
  const std::vector<int>& NumberGroupSizes() const noexcept;
  const std::string& NegativeSign() const noexcept;
  const std::string& PositiveSign() const noexcept;
  const std::string& PercentSymbol() const noexcept;
  const std::string& PerMilleSymbol() const noexcept;
  const std::string& NaNSymbol() const noexcept;
  const std::string& PositiveInfinitySymbol() const noexcept;
  const std::string& NegativeInfinitySymbol() const noexcept;

  // value as .NET's "N<decimals>" writes it: groups and the culture's separators (en-US 1,234.50,
  // de-DE 1.234,50). Rounds half away from zero on the value's 15 significant digits, as .NET
  // Framework/Mono do (so 1.005 -> "1.01"). decimals 0-99, else ArgumentException.
  std::string FormatNumber(double value, int decimals) const;
  // value as "F<decimals>" writes it: no groups ("1234.50", de-DE "1234,50").
  std::string FormatFixed(double value, int decimals) const;

  // text in lower case by this culture's rules (Turkish "I" -> "ı", Cyrillic and accented letters too).
  std::string ToLower(std::string_view text) const;

  friend bool operator==(const Culture& a, const Culture& b) noexcept { return a.data_ == b.data_; }

  struct Data;  // opaque

 private:
  explicit Culture(std::shared_ptr<const Data> data) noexcept : data_(std::move(data)) {}

  std::shared_ptr<const Data> data_;
};

}  // namespace engine
