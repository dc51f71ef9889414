// Local wall-clock time and the time zone. The engine's clock source is either the system clock or a
// manual one that tests set and that advances with the stepped frames.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/text/date_time.h"
#include "engine/text/time_zone.h"

namespace engine {

class ClockSource {
 public:
  ClockSource();

  // The current moment as UTC ticks.
  int64_t UtcTicks() const;
  const TimeZone& Zone() const { return zone_; }
  void SetZone(TimeZone zone) { zone_ = std::move(zone); }

  // Switches to a manual clock at this UTC moment; frames then advance it by their real duration.
  void SetManualUtc(DateTime utc);
  // Same, from a local wall-clock time in the current zone.
  void SetManualLocal(DateTime local);
  bool IsManual() const { return manualUtcTicks_.has_value(); }
  void Advance(double seconds);
  void UseSystemClock() { manualUtcTicks_.reset(); }

 private:
  TimeZone zone_;
  std::optional<int64_t> manualUtcTicks_;
  double manualFraction_ = 0;
};

class Clock {
 public:
  // Local wall-clock time (kind Local) in the engine's time zone.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today();
  static const TimeZone& Zone();
};

}  // namespace engine
