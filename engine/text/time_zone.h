// TimeZone: an IANA time zone (read from the system's compiled zone files, /usr/share/zoneinfo or the
// folder TZDIR names) answering "what is the UTC offset at this instant" and "at this local wall-clock
// time". DateTime uses it to convert between UTC and local time and to write local offsets. Copies share
// one immutable zone; every member is safe to call from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/time_span.h"

namespace engine {

class TimeZone {
 public:
  // UTC ("Etc/UTC"): offset zero always; cheap (shared, no file read).
  static TimeZone Utc();
  // The process's zone as the system reports it now: the TZ variable when set (re-read on every call,
  // so tests can set it): ":Europe/Berlin", "Europe/Berlin" or a POSIX rule such as
  // "CET-1CEST,M3.5.0,M10.5.0/3" (the rule is then the id); otherwise the host's configured zone
  // (/etc/localtime, named by its link or /etc/timezone); UTC when that cannot be identified.
  // Not cheap: take it once and keep it (the engine's Clock does).
  static TimeZone System();
  // An IANA zone id such as "Europe/Berlin" or "Asia/Kolkata", or a link such as "Asia/Calcutta" (which
  // keeps its own id). Throws ArgumentException for an id with no readable zone file, and for one that
  // could leave the zone folder (anything but letters, digits and "/_+-", or an absolute path).
  static TimeZone FromId(std::string_view iana_id);

  // The zone's id as it was asked for, e.g. "Europe/Berlin", "Etc/UTC".
  const std::string& Id() const noexcept;
  // True for a zone whose offset is always zero (Utc()).
  bool IsUtc() const noexcept;

  // The offset (local - UTC) in force at the instant utc_ticks (ticks since 0001-01-01 UTC).
  TimeSpan UtcOffsetAtUtc(int64_t utc_ticks) const;
  // The offset in force at the local wall-clock time local_ticks. Like .NET's TimeZoneInfo.GetUtcOffset,
  // a time that occurs twice (the hour repeated when clocks go back) is read as standard time, i.e. the
  // offset after the change, and a time that never occurs (the hour skipped when clocks go forward) gets
  // the standard offset, i.e. the offset before the change. When both offsets are standard (a zone moving
  // its base offset) a repeated time takes the later offset and a skipped time the earlier one.
  TimeSpan UtcOffsetAtLocal(int64_t local_ticks) const;

  friend bool operator==(const TimeZone& a, const TimeZone& b) noexcept { return a.Id() == b.Id(); }

  struct Impl;

 private:
  explicit TimeZone(std::shared_ptr<const Impl> impl) noexcept : impl_(std::move(impl)) {}

  std::shared_ptr<const Impl> impl_;
};

}  // namespace engine
