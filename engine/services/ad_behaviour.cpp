// The stand-in networks' behaviour from the settings.
#include "engine/services/ad_behaviour.h"

#include <limits>
#include <string>

#include "engine/core/debug.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/text/number_format.h"

namespace engine {
namespace {

// Turns settings into the behaviour of the simulated networks, and answers when a load ends and
// how. FromSettings starts from the struct's defaults and overrides only what the settings give.
// ReadSeconds leaves its value untouched when the key is absent, and warns when the text does not
// parse or is negative.
void ReadSeconds(const char* key, double& value) {
  if (!Settings::Has(key)) return;
  const std::string text = Settings::Get(key);
  auto parsed = TryParseDouble(text);
  if (parsed && *parsed >= 0) {
    value = *parsed;
  } else {
    Debug::LogWarning(std::string("[AdMediation] ") + key + " is not a number of seconds: '" + text + "'");
  }
}

}  // namespace

AdBehaviour AdBehaviour::FromSettings() {
  AdBehaviour b;
  const std::string fill = Settings::Get("adsFill", "ready");
  if (fill == "nofill") {
    b.fill = Fill::NoFill;
  } else if (fill == "error") {
    b.fill = Fill::Error;
  } else if (fill == "never") {
    b.fill = Fill::Never;
  } else if (fill != "ready") {
    Debug::LogWarning("[AdMediation] adsFill is one of ready, nofill, error, never: '" + fill + "'");
  }
  // Only the exact text "fail" makes initialisation fail; the next setting likewise needs exactly
  // "worker".
  b.initSucceeds = Settings::Get("adsInit", "ok") != "fail";
  b.workerCallbacks = Settings::Get("adsCallbackThread", "main") == "worker";
  ReadSeconds("adsFillDelay", b.fillDelaySeconds);
  ReadSeconds("adsInterstitialCloseDelay", b.interstitialCloseDelaySeconds);
  ReadSeconds("adsRewardedSeconds", b.rewardedSeconds);
  return b;
}

double AdBehaviour::LoadAnswerAt(double now) const {
  // Infinity keeps the callers' "now reached due" test false. Otherwise a load at 10 with a delay
  // of 1 is due at 11.
  return fill == Fill::Never ? std::numeric_limits<double>::infinity() : now + fillDelaySeconds;
}

AdBehaviour::Fill AdBehaviour::Answer() const {
  // Reachability is checked when the answer falls due, so a connection lost during the delay still
  // fails the load. Only Ready is changed.
  return fill == Fill::Ready && !Reachability::IsReachable() ? Fill::Error : fill;
}

}  // namespace engine
