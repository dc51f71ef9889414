// Hooks the template layer offers to the game; only onEnterScene is ever raised.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class JobWorker : public engine::Component {
 public:
  static JobWorker* instance;

  JobWorker() { instance = this; }
  ~JobWorker() override {
    if (instance == this) instance = nullptr;
  }

  engine::Event<std::string> onEnterScene;
  engine::Event<> onLink2Store;
  engine::Event<> onDailyGiftReceived;
  engine::Event<> onShowBanner;
  engine::Event<> onCloseBanner;
  engine::Event<> onShowFixedBanner;
  engine::Event<> onShowInterstitial;
};
