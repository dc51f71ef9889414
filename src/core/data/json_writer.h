// Compact JSON output in the exact text forms the profile file is exchanged in (those of Json.NET's
// default settings): member order as written, strings escaped as Json.NET escapes them, time spans in
// the constant form and date-times in the round-trip ISO form with the local offset of a given zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/date_time.h"
#include "engine/text/time_span.h"
#include "engine/text/time_zone.h"

namespace Marvolt::Core::Data {

class JsonWriter {
 public:
  // Local date-times are written with the offset `zone` has at that local time.
  explicit JsonWriter(const engine::TimeZone& zone, std::size_t reserve = 0);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // A member name; the value follows with one of the calls below.
  void Key(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  // UTF-8 text; a malformed byte sequence is written as U+FFFD so the file always reads back.
  void String(std::string_view value);
  void OptionalString(const std::optional<std::string>& value);
  void TimeSpan(engine::TimeSpan value);
  void DateTime(engine::DateTime value);
  // A value already in compact JSON form, copied as it is; for records written in bulk.
  void RawValue(std::string_view json);
  void OptionalDateTime(const std::optional<engine::DateTime>& value);

  const engine::TimeZone& Zone() const { return zone_; }
  const std::string& Text() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void BeforeValue();
  void AppendEscaped(std::string_view text);

  const engine::TimeZone& zone_;
  std::string out_;
  bool needComma_ = false;
};

}  // namespace Marvolt::Core::Data
