// Reading the profile's JSON by the rules of Json.NET's default settings, which wrote it: members in any
// order, unknown members skipped, a name matched exactly or else ignoring case, and Json.NET's value
// conversions (an integer also from a numeric string, a boolean also from a number or "True", ...).
// A value that does not convert throws engine::FormatException naming its path ("Modes[1].Wins: ...").
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/date_time.h"
#include "engine/text/time_span.h"
#include "engine/text/time_zone.h"

namespace Marvolt::Core::Data {

class JsonReader {
 public:
  using Value = nlohmann::ordered_json;

  // Parses a whole file's text. A byte-order mark is skipped, malformed UTF-8 is read as U+FFFD (as the
  // file's text decoder does) and comments are allowed. An empty or blank text gives null. Throws
  // FormatException for text that does not parse or nests deeper than JsonDepth::kMaxDepth.
  static Value Parse(std::string_view text);

  static int Int(const Value& value);
  static bool Bool(const Value& value);
  // null reads as the empty text; a number or boolean as its JSON text.
  static std::string String(const Value& value);
  static std::optional<std::string> OptionalString(const Value& value);
  static engine::TimeSpan TimeSpan(const Value& value);
  // An offset is read back as local time of `zone` (kind Local), "Z" as Utc, none as Unspecified.
  static engine::DateTime DateTime(const Value& value, const engine::TimeZone& zone);
  // null and the empty text read as absent.
  static std::optional<engine::DateTime> OptionalDateTime(const Value& value, const engine::TimeZone& zone);
  static engine::DateTime DateTimeKey(std::string_view key, const engine::TimeZone& zone);
  // An enumeration stored as its number; its name (names[k] names the value k) is also accepted.
  static int Enum(const Value& value, std::span<const std::string_view> names);

  using MemberReader = std::function<void(std::size_t index, const Value& value)>;
  using ElementReader = std::function<void(std::size_t index, const Value& value)>;
  using EntryReader = std::function<void(const std::string& key, const Value& value)>;

  // Calls read(k, value) for each member of `object`, in document order, whose name is names[k] — or,
  // when no name is equal, the first that equals it ignoring ASCII case. Other members are skipped.
  // Throws FormatException when `object` is not an object.
  static void Members(const Value& object, std::span<const std::string_view> names, const MemberReader& read);
  // Calls read for each element of an array; null is an absent list and reads nothing.
  static void Elements(const Value& array, const ElementReader& read);
  // Calls read for each member of an object read as a dictionary; null reads nothing.
  static void Entries(const Value& object, const EntryReader& read);

  // "object", "array", "string", "number", "boolean" or "null", for messages.
  static const char* TypeName(const Value& value);
};

}  // namespace Marvolt::Core::Data
