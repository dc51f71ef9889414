// System and manual wall clocks.
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
// Time is kept as 100-nanosecond UTC ticks, read from the system clock until a manual value is
// set; from then on only Advance or another set moves it. This constant shifts the system clock's
// count from 1970 onto the tick scale.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerSecond = 10000000LL;
}  // namespace

ClockSource::ClockSource() : zone_(TimeZone::System()) {}

int64_t ClockSource::UtcTicks() const {
  if (manualUtcTicks_) return *manualUtcTicks_;
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void ClockSource::SetManualUtc(DateTime utc) {
  manualUtcTicks_ = utc.Ticks();
  manualFraction_ = 0;
}

void ClockSource::SetManualLocal(DateTime local) {
  SetManualUtc(DateTime::SpecifyKind(local, DateTimeKind::Local).ToUniversalTime(zone_));
}

void ClockSource::Advance(double seconds) {
  if (!manualUtcTicks_) return;
  // Keep the sub-tick remainder so that many small frames add up exactly.
  double ticks = seconds * kTicksPerSecond + manualFraction_;
  // At 1/60 s a step is 166666.67 ticks: the first adds 166666 and carries 0.67, the second adds
  // 166667 and carries 0.33.
  double whole = std::floor(ticks);
  manualFraction_ = ticks - whole;
  *manualUtcTicks_ += static_cast<int64_t>(whole);
}

}  // namespace engine
