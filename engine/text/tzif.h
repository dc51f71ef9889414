// The reader of compiled zone files (TZif, RFC 8536, versions 1 to 4) and of POSIX TZ rule strings
// ("CET-1CEST,M3.5.0,M10.5.0/3"), and the offsets they give. TimeZone is built over it; tests and the
// fuzz target use it directly. Times are whole seconds since 1970-01-01 UTC; offsets are local - UTC in
// seconds. A ZoneRules is immutable once made: any number of threads may read one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tzif {

// One day of a year that a POSIX rule names: "Jn" (1-365, February 29 never counted), "n" (0-365,
// counted) or "Mm.w.d" (weekday d, 0 = Sunday, of week w, 5 = the last, of month m), and the local
// time of day of the change (may be negative or past 24 h).
struct RuleDay {
  enum class Kind { Julian1, Julian0, MonthWeekDay } kind = Kind::MonthWeekDay;
  int day = 0;    // Julian forms
  int month = 0;  // MonthWeekDay
  int week = 0;
  int weekday = 0;
  int32_t time = 7200;
};

struct PosixRule {
  int32_t std_offset = 0;  // local - UTC, the sign opposite to the string's
  bool has_dst = false;
  int32_t dst_offset = 0;
  RuleDay start, end;  // start in local standard time, end in local daylight time

  // {offset, is_dst} at a UTC instant.
  std::pair<int32_t, bool> At(int64_t utc) const;
  // The UTC instants of the year's two changes: {start, end}.
  std::pair<int64_t, int64_t> Changes(int64_t year) const;
};

// Reads a POSIX TZ rule string; nullopt for text that is not one (or has anything after it).
std::optional<PosixRule> ParsePosixRule(std::string_view text);

struct ZoneRules {
  struct Type {
    int32_t offset = 0;
    bool dst = false;
  };
  std::vector<int64_t> transitions;     // ascending
  std::vector<uint8_t> transition_types;  // index into types, one per transition
  std::vector<Type> types;              // at least one; types[0] holds before the first transition
  std::optional<PosixRule> footer;      // after the last transition (all the time when there is none)

  // The local time type in force at a UTC instant.
  Type AtUtc(int64_t utc) const;
  // The offset for a local wall-clock time (seconds since 1970-01-01 local): a skipped time takes the
  // standard offset, else the one before the change; a repeated time the standard offset, else the one
  // after the change.
  int32_t OffsetAtLocal(int64_t local) const;
};

// Reads a TZif file's bytes. Throws ArgumentException for bytes that are not a well-formed TZif file
// (wrong magic, truncated, counts past the data, type indices out of range, unordered transitions).
ZoneRules ParseTzif(std::string_view bytes);

// A fixed offset (the zone of a POSIX rule without daylight time, or of UTC).
ZoneRules FixedRules(int32_t offset);
ZoneRules RulesOf(const PosixRule& rule);

}  // namespace engine::tzif
