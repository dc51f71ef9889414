// Mediation settings per engine.
#include "engine/services/ad_mediation.h"

#include <string>

#include "engine/core/exception.h"
#include "engine/core/runtime.h"

namespace engine {

AdMediation& AdMediation::Instance() { return Runtime::Require().Service<AdMediation>(); }

void AdMediation::SetInterstitialMinimumInterval(int seconds) {
  if (seconds < 0) throw ArgumentException("Interstitial interval must not be negative: " + std::to_string(seconds));
  interstitialMinimumInterval_ = seconds;
}

}  // namespace engine
