// Configuration values set in the scene: advertising unit identifiers and the reward of a video.
#pragma once

#include <string>

#include "engine/core/component.h"

struct Admob {
  std::string androidInterstitial;
  std::string iosInterstitial;
  std::string androidBanner;
  std::string iosBanner;
  std::string androidRewarded;
  std::string iosRewarded;
};

class GameConfig : public engine::Component {
 public:
  static GameConfig* instance;

  GameConfig() { instance = this; }
  ~GameConfig() override {
    if (instance == this) instance = nullptr;
  }

  Admob admob;
  int adPeriod = 30;
  // Hints granted per rewarded video.
  int rewardedVideoAmount = 3;
  std::string iosAppID;
};
