// Advertising controller.
#include "common/ads.h"

#include "core/game_core.h"
#include "engine/core/debug.h"
#include "engine/services/ad_mediation.h"

namespace Marvolt::Common {

Ads* Ads::instance = nullptr;

Ads::Ads() { instance = this; }

Ads::~Ads() {
  if (instance == this) instance = nullptr;
}

void Ads::Backend_Config__Init_Interstitial() {
  try {
    engine::AdMediation::Instance().SetInterstitialMinimumInterval(
        Core::GameCore::ParamGet_Int("InterstitialPeriod_Secs"));
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

}  // namespace Marvolt::Common
