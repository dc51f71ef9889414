// Preference and clock helpers over the engine's store and clock.
#include "components/c_utils.h"

#include <cmath>
#include <limits>

#include "components/screen_fader.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/platform/prefs.h"
#include "engine/text/composite_format.h"

void CUtils::SetBool(const std::string& key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

bool CUtils::GetBool(const std::string& key, bool defaultValue) {
  // Only a stored 1 reads as true; any other number, such as 2, reads as false.
  return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CUtils::SetDouble(const std::string& key, double value) {
  engine::Prefs::SetString(key, DoubleToString(value));
}

double CUtils::GetDouble(const std::string& key, double defaultValue) {
  // The default travels as text and is parsed back, so a missing key and a stored value take the
  // same path.
  return StringToDouble(engine::Prefs::GetString(key, DoubleToString(defaultValue)));
}

double CUtils::GetDouble(const std::string& key) { return GetDouble(key, 0); }

std::string CUtils::DoubleToString(double target) { return engine::DoubleToRoundTrip(target); }

double CUtils::StringToDouble(const std::string& target) {
  // A key that holds an empty string therefore reads as 0, not as the caller's default.
  if (target.empty()) return 0;
  return engine::ParseDouble(target);
}

double CUtils::GetCurrentTime() {
  engine::DateTime now = engine::Clock::Now();
  engine::DateTime epoch(1970, 1, 1);
  return (now - epoch).TotalSeconds();
}

namespace {
std::string TimeKey(const std::string& action) { return action + "_time"; }
}  // namespace

bool CUtils::IsActionAvailable(const std::string& action, int time, bool availableFirstTime) {
  // Without a stamp, availableFirstTime decides. If false, this call writes the stamp and the wait
  // starts now. If true, nothing is written, so the action stays available on every call until
  // SetActionTime is called.
  if (!engine::Prefs::HasKey(TimeKey(action))) {
    if (availableFirstTime) return true;
    SetActionTime(action);
    return false;
  }
  const double now = GetCurrentTime();
  const double then = GetActionTime(action);
  // Truncated toward zero into 32 bits; a stamp years away saturates instead of wrapping.
  const double span = std::trunc(now - then);
  // The limits are compared as doubles before the cast, because converting an out-of-range double
  // to int is undefined.
  const int delta = span >= std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                    : span <= std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                              : static_cast<int>(span);
  engine::Debug::Log(engine::Format("[CUtils::{0}] {1} delta = {2} ({3}-{4}) vs {5}", "IsActionAvailable", action,
                                    delta, DoubleToString(now), DoubleToString(then), time));
  // A negative delta means the clock now stands before the stamp; the action is then available
  // rather than blocked until the clock catches up. With time = 60 and a stamp of 941.0, now =
  // 1000.9 gives 59 and false, while 1001.0 gives 60 and true.
  return delta < 0 || time <= delta;
}

void CUtils::SetActionTime(const std::string& action) { SetDouble(TimeKey(action), GetCurrentTime()); }

// An action never stamped reads as 0, the start of 1970, which is why IsActionAvailable checks
// HasKey first.
double CUtils::GetActionTime(const std::string& action) { return GetDouble(TimeKey(action), 0); }

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
  // A scene without the template layer has no fader: it loads at once.
  if (useScreenFader && ScreenFader::instance) {
    // The fader takes over the change of scene, so returning here keeps the scene from being
    // loaded a second time below.
    ScreenFader::instance->GotoScene(sceneIndex);
    return;
  }
  engine::Runtime::Require().LoadScene(sceneIndex);
}
