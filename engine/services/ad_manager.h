// One mediation manager: its identifier and network extras, its initialisation with a listener,
// the interstitial, the rewarded video and the banner view.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/ad_banner_view.h"
#include "engine/services/ad_video.h"

namespace engine {

class AdMediation;

class AdManager {
 public:
  // success, and the error's text when it failed.
  using InitListener = std::function<void(bool, const std::string&)>;

  AdManager(AdMediation& mediation, std::string id, InitListener listener,
            std::map<std::string, std::string> extras);

  const std::string& id() const { return id_; }
  const std::map<std::string, std::string>& extras() const { return extras_; }

  // Main thread. Answers the listener (on the callback thread of the settings); on success both
  // videos start loading. The "adsInit" setting decides the outcome.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  AdVideo& Interstitial() { return interstitial_; }
  AdVideo& Rewarded() { return rewarded_; }
  // Main thread. The manager's one banner view, created (inactive) on the first call.
  AdBannerView* GetBannerView(AdBannerView::Position position);

  void Tick(double now);
  double SecondsUntilDue(double now) const;

 private:
  AdMediation& mediation_;
  std::string id_;
  InitListener listener_;
  std::map<std::string, std::string> extras_;
  bool initialized_ = false;
  AdVideo interstitial_;
  AdVideo rewarded_;
  std::unique_ptr<AdBannerView> banner_;
};

}  // namespace engine
