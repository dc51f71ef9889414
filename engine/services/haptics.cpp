// Haptic impacts recorded per engine and logged.
#include "engine/services/haptics.h"

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Impacts go into a list held by the running engine, so a new engine starts with an empty list and
// quiet logging. PlayImpact appends to that list and logs; the queries read the same list.
struct HapticsState {
  std::vector<Haptics::Record> played;
  bool debugLogging = false;
};

HapticsState& State() { return Runtime::Require().Service<HapticsState>(); }

// Kept for tests and diagnostics: the recent impacts only, so long play stays flat.
constexpr std::size_t kKeptRecords = 1000;

}  // namespace

void Haptics::PlayImpact(HapticImpact impact) {
  HapticsState& state = State();
  // Trimming waits for 2000 records, then keeps the newest 1000, so the move of old records is
  // paid once per thousand impacts. With the new one appended the list then holds 1001.
  if (state.played.size() >= 2 * kKeptRecords)
    state.played.erase(state.played.begin(), state.played.end() - kKeptRecords);
  state.played.push_back({impact, Time::unscaledTime()});
  std::string message = "[haptics] ";
  message += ImpactName(impact);
  message += " impact";
  if (state.debugLogging) {
    Debug::Log(message);
  } else {
    Debug::LogVerbose(message);
  }
}

void Haptics::SetDebugLogging(bool on) { State().debugLogging = on; }
bool Haptics::DebugLogging() { return State().debugLogging; }

// The reference is to the live list, so a later PlayImpact or ClearPlayed can invalidate its
// elements.
const std::vector<Haptics::Record>& Haptics::Played() { return State().played; }

// Counts kept records only; trimmed impacts no longer count.
int Haptics::PlayCount(HapticImpact impact) {
  const auto& played = State().played;
  return static_cast<int>(
      std::count_if(played.begin(), played.end(), [&](const Record& r) { return r.impact == impact; }));
}

void Haptics::ClearPlayed() { State().played.clear(); }

std::string_view Haptics::ImpactName(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light:
      return "light";
    case HapticImpact::Medium:
      return "medium";
    case HapticImpact::Heavy:
      return "heavy";
  }
  return "unknown";
}

}  // namespace engine
