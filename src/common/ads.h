// The game's advertising controller over the mediation service: owns the manager, decides whether an
// interstitial may be shown now, pauses the game while an advertisement covers it, and turns the
// mediation's callbacks into the game's events, analytics events and load-failure reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/services/ad_error.h"

namespace engine {
class AdBannerView;
class AdManager;
}  // namespace engine

namespace Marvolt::Common {

class Ads : public engine::Component {
 public:
  static Ads* instance;
  static constexpr const char* c_ads_show_time = "show_ads";

  Ads();
  ~Ads() override;

  // Created when the scene starts; none before.
  engine::AdManager* manager = nullptr;
  // Scene value: the toast when a rewarded video was asked for and none is ready.
  std::string _videoUnavailablePhrase = "ads_video_unavailable";

  // Makes the banner visible (creating it on first use) and raises OnBannerShow.
  void Banner_Show();
  // Hides an existing banner and marks it invisible.
  void Banner_Hide();
  bool IsBannerVisible() const { return _isBannerVisible; }
  // Stores the value and always raises onBannerChanged with it.
  void SetIsBannerVisible(bool value);
  // Created on first read once the manager exists; none before.
  engine::AdBannerView* BannerView();

  // True when an interstitial was started: one is ready and "InterstitialPeriod_Secs" passed since the
  // last one (the first ever is always allowed).
  bool Interstitial_Show();
  // Asks the mediation for a rewarded video at once; when none is ready a toast says so.
  void Rewarded_Show();
  // Sets the mediation's minimum interval between interstitials from "InterstitialPeriod_Secs";
  // failures are logged and the interval stays.
  void Backend_Config__Init_Interstitial();

  engine::Event<bool> onBannerChanged;
  engine::Event<> OnBannerShow;
  // The rewarded video's outcome, raised on the main thread a frame after the mediation's callback.
  engine::Event<> OnRewardEarned;
  engine::Event<> OnRewardClick;
  engine::Event<> OnRewardClose;

  void OnInit(bool success, const std::string& error);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Interstitial_OnShown();
  void Interstitial_OnClosed();
  void Rewarded_OnShown();
  void Rewarded_OnClosed();
  void ReportLoadFailure(const char* handler, const char* subject, engine::AdError error);
  // Pauses the game under an advertisement and gives back the state it found (or was given meanwhile).
  void CoverGame();
  void UncoverGame();
  void OnPauseChangedUnderCover();
  void HoldPause();
  void RaiseOnMainThread(engine::Event<> Ads::*event);
  static engine::Routine Raise(engine::Weak<Ads> self, engine::Event<> Ads::*event);
  void Unsubscribe();

  bool _isBannerVisible = false;
  engine::AdBannerView* _bannerView = nullptr;
  bool pausedBeforeCover_ = false;
  bool covering_ = false;
  bool holdingPause_ = false;
  std::size_t pauseToken_ = 0;
  // Removes one subscription to the mediation's callbacks each.
  std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace Marvolt::Common
