// The game's advertising controller over the mediation service.
#pragma once

#include "engine/core/component.h"

namespace Marvolt::Common {

class Ads : public engine::Component {
 public:
  static Ads* instance;

  Ads();
  ~Ads() override;

  // Sets the mediation's minimum interval between interstitials from "InterstitialPeriod_Secs";
  // failures are logged and the interval stays.
  void Backend_Config__Init_Interstitial();
};

}  // namespace Marvolt::Common
