// Json.NET's reading rules over nlohmann::ordered_json values.
#include "core/data/json_reader.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/platform/json_depth.h"
#include "engine/text/utf8.h"

namespace Marvolt::Core::Data {

namespace {

// A conversion failure with the path of the member it happened in; the path grows as the error leaves
// nested objects and arrays.
class JsonPathError : public engine::FormatException {
 public:
  // The base class is initialised before the members, so the message is built from path and
  // problem while both still hold their text; only then are they moved into the fields. Keeping
  // the two parts separate lets WithSegment extend the path without taking the message apart
  // again.
  JsonPathError(std::string path, std::string problem)
      : engine::FormatException(path + ": " + problem),
        path_(std::move(path)),
        problem_(std::move(problem)) {}
  const std::string& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string path_;
  std::string problem_;
};

// Runs read() and puts the path segment that segment() makes in front of the path of any error it
// throws. The segment is only made for an error: reading a large profile must not build one per value.
template <class S, class F>
void WithSegment(S&& segment, F&& read) {
  // The JsonPathError handler has to come first: the general handler would take its whole message,
  // path included, as a new problem and the path would appear twice.
  try {
    read();
  } catch (const JsonPathError& e) {
    const std::string& inner = e.Path();
    std::string path = segment();
    // A dot joins member names only, since a bracketed segment attaches directly: "Modes" before
    // "[1].Wins" gives "Modes[1].Wins", while "[1]" before "Wins" gives "[1].Wins".
    if (!inner.empty() && inner.front() != '[') path += '.';
    path += inner;
    throw JsonPathError(std::move(path), e.Problem());
  } catch (const std::exception& e) {
    // The innermost level: the error carries no path yet, so this segment starts it and the outer
    // WithSegment calls put theirs in front.
    throw JsonPathError(segment(), e.what());
  }
}

[[noreturn]] void Fail(const std::string& problem) { throw engine::FormatException(problem); }

// Compact JSON text of a value for messages. With the default error handler dump throws on
// malformed UTF-8, which would hide the error being reported; replace writes U+FFFD instead.
std::string Quoted(const JsonReader::Value& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// .NET's white space for number and boolean parsing.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Strips NUL characters as well as white space, which ParseInt32 does not do. The result is a view
// into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsWhite(s.front()) || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (IsWhite(s.back()) || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// int.TryParse with NumberStyles.Integer: white space around, one leading sign, decimal digits.
std::optional<int> ParseInt32(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Blank text or a lone sign stops here; without this test the digit loop would not run and the
  // result would be 0.
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the 64-bit value cannot overflow however long the text is. The
    // limit is one above the int maximum because the sign is applied later: "-2147483648" has to
    // pass the loop, and "2147483648" is then refused by the test after it.
    if (value > int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// Folds only A to Z; bytes of non-ASCII characters have to be identical. This folding never
// changes the length, so texts of different sizes cannot match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, and
// is_number_integer is true for both, hence the extra test. Empty for a value that is not an
// integer or lies above the int64 maximum.
std::optional<int64_t> IntegerOf(const JsonReader::Value& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  return std::nullopt;
}

// Compares in 64 bits before narrowing, so 3000000000 throws instead of wrapping to a negative
// number. Callers test is_number_integer first, as any other kind would get the same "too large or
// small" message.
int CheckedInt32(const JsonReader::Value& value) {
  auto wide = IntegerOf(value);
  if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) {
    Fail("JSON integer " + Quoted(value) + " is too large or small for an Int32");
  }
  return static_cast<int>(*wide);
}

}  // namespace

JsonReader::Value JsonReader::Parse(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // The null returned for blank text is not accepted everywhere: Elements and Entries read nothing
  // from it, but Members throws.
  if (Trim(text).empty()) return Value();
  // Has to run before the parse, so that text nested too deeply is refused before a tree is built
  // from it.
  engine::JsonDepth::Check(text);
  try {
    // Well-formed text is parsed in place; only malformed text pays for a repaired copy. The two
    // flags turn on exceptions and the skipping of comments.
    if (engine::Utf8::IsValid(text)) return Value::parse(text, nullptr, true, true);
    return Value::parse(engine::Utf8::ToValid(text), nullptr, true, true);
  } catch (const nlohmann::ordered_json::exception& e) {
    // Turns the library's exception into FormatException, so callers meet one error type for bad
    // text and bad values.
    Fail(e.what());
  }
}

const char* JsonReader::TypeName(const Value& value) {
  if (value.is_object()) return "object";
  if (value.is_array()) return "array";
  if (value.is_string()) return "string";
  if (value.is_number()) return "number";
  if (value.is_boolean()) return "boolean";
  return "null";
}

int JsonReader::Int(const Value& value) {
  if (value.is_number_integer()) return CheckedInt32(value);
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (auto parsed = ParseInt32(s)) return *parsed;
    Fail("could not convert string to integer: " + Quoted(value));
  }
  // A number with a fraction or exponent is refused even when its value is whole, such as 3.0.
  // Integers too large for 64 bits also arrive here, because the parser stores them as floating
  // point.
  if (value.is_number_float()) Fail("input string " + Quoted(value) + " is not a valid integer");
  Fail(std::string("expected an integer, found ") + TypeName(value));
}

bool JsonReader::Bool(const Value& value) {
  if (value.is_boolean()) return value.get<bool>();
  // IntegerOf is empty here only for an unsigned value above the int64 maximum, which is certainly
  // not zero, so the fallback 1 makes it true.
  if (value.is_number_integer()) return IntegerOf(value).value_or(1) != 0;
  if (value.is_number_float()) return value.get<double>() != 0;
  if (value.is_string()) {
    // Text is accepted only as the two words, in any case and with white space around: " True "
    // reads as true, but "1" throws although the number 1 is accepted.
    std::string_view s = Trim(value.get_ref<const std::string&>());
    if (EqualsIgnoreCase(s, "true")) return true;
    if (EqualsIgnoreCase(s, "false")) return false;
    Fail("could not convert string to boolean: " + Quoted(value));
  }
  Fail(std::string("expected a boolean, found ") + TypeName(value));
}

std::string JsonReader::String(const Value& value) { return OptionalString(value).value_or(std::string()); }

std::optional<std::string> JsonReader::OptionalString(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return std::nullopt;
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // The number is written anew from its parsed value, so 1.50 in the file reads as "1.5".
  if (value.is_number()) return value.dump();
  Fail(std::string("expected a string, found ") + TypeName(value));
}

engine::TimeSpan JsonReader::TimeSpan(const Value& value) {
  if (!value.is_string()) Fail(std::string("expected a time span string, found ") + TypeName(value));
  return engine::TimeSpan::Parse(value.get_ref<const std::string&>());
}

engine::DateTime JsonReader::DateTime(const Value& value, const engine::TimeZone& zone) {
  auto result = OptionalDateTime(value, zone);
  // Null and the empty text, which OptionalDateTime reports as absent, are errors for a required
  // date-time.
  if (!result) Fail("expected a date-time, found " + Quoted(value));
  return *result;
}

std::optional<engine::DateTime> JsonReader::OptionalDateTime(const Value& value,
                                                             const engine::TimeZone& zone) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) Fail(std::string("expected a date-time string, found ") + TypeName(value));
  const auto& s = value.get_ref<const std::string&>();
  if (s.empty()) return std::nullopt;
  return engine::DateTime::ParseIso(s, zone);
}

// A dictionary key has no absent form, so unlike in OptionalDateTime an empty key goes to the
// parser too.
engine::DateTime JsonReader::DateTimeKey(std::string_view key, const engine::TimeZone& zone) {
  return engine::DateTime::ParseIso(key, zone);
}

int JsonReader::Enum(const Value& value, std::span<const std::string_view> names) {
  // The number is checked against the Int32 range but not against names: with three names, 7 is
  // returned as 7, so a caller that uses the result as an index must check it.
  if (value.is_number_integer()) return CheckedInt32(value);
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    // Exact names are tried over the whole list before case is ignored; with "Off" and "off" in
    // the list, the text "off" gives 1, not 0. Numeric text such as "2" is tried last.
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (names[k] == s) return static_cast<int>(k);
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (EqualsIgnoreCase(names[k], s)) return static_cast<int>(k);
    }
    if (auto number = ParseInt32(s)) return *number;
    Fail("requested value " + Quoted(value) + " was not found");
  }
  Fail(std::string("expected an enumeration number, found ") + TypeName(value));
}

void JsonReader::Members(const Value& object, std::span<const std::string_view> names,
                         const MemberReader& read) {
  // Null throws here, unlike in Elements and Entries, so a caller that allows a null object has to
  // test for it first.
  if (!object.is_object()) Fail(std::string("expected an object, found ") + TypeName(object));
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    // names.size() stands for "not found" and is also the loops' stop condition, so the second
    // pass runs only when the exact pass found nothing.
    std::size_t match = names.size();
    for (std::size_t k = 0; k < names.size() && match == names.size(); ++k) {
      if (names[k] == key) match = k;
    }
    for (std::size_t k = 0; k < names.size() && match == names.size(); ++k) {
      if (EqualsIgnoreCase(names[k], key)) match = k;
    }
    if (match == names.size()) continue;
    // Keys that differ only in case, such as "IsSound" and "issound", can match the same name.
    // read then runs once for each, in document order, and a reader that simply assigns keeps the
    // last value.
    WithSegment([&] { return key; }, [&] { read(match, it.value()); });
  }
}

void JsonReader::Elements(const Value& array, const ElementReader& read) {
  if (array.is_null()) return;
  if (!array.is_array()) Fail(std::string("expected an array, found ") + TypeName(array));
  for (std::size_t i = 0; i < array.size(); ++i) {
    auto segment = [i] {
      std::string text = "[";  // built in steps: gcc 12 misreads "[" + to_string(i) as an overflow
      text += std::to_string(i);
      text += ']';
      return text;
    };
    WithSegment(segment, [&] { read(i, array[i]); });
  }
}

void JsonReader::Entries(const Value& object, const EntryReader& read) {
  if (object.is_null()) return;
  if (!object.is_object()) Fail(std::string("expected an object, found ") + TypeName(object));
  for (auto it = object.begin(); it != object.end(); ++it) {
    // Dictionary keys are shown in brackets and quotes, so a key containing a dot is not mistaken
    // for two nested members: "['a.b'].Wins".
    WithSegment([&] { return "['" + it.key() + "']"; }, [&] { read(it.key(), it.value()); });
  }
}

}  // namespace Marvolt::Core::Data
