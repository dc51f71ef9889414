// Draws the mediation's advertisements over the whole game: a full-screen interstitial that can be
// closed after its wait, a rewarded video with its progress that pays out only at its end, and the
// banner strip where the mediation places it.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/services/ad_presenter.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Marvolt::Common {

class AdOverlay : public engine::Component, public engine::AdPresenter {
 public:
  // Scene values. The video: its root, the tap target of the creative, the close button with its
  // countdown and cross, the reward line and the progress bar (rewarded only).
  engine::Weak<engine::GameObject> _videoRoot;
  engine::Weak<engine::Button> _creativeButton, _closeButton;
  engine::Weak<engine::Text> _countdown, _closeIcon, _rewardLabel;
  engine::Weak<engine::GameObject> _progress;
  engine::Weak<engine::RectTransform> _progressFill;
  // The banner strip and its tap target.
  engine::Weak<engine::RectTransform> _banner;
  engine::Weak<engine::Button> _bannerButton;
  // True while something covers the game screen (a dialog, the pause card, the home screen): the strip
  // then steps aside, so it never sits over a dialog. Unset: never covered.
  std::function<bool()> isBannerCovered;
  std::string _rewardInPhrase = "ads_reward_in";
  std::string _rewardEarnedPhrase = "ads_reward_earned";

  void PresentVideo(engine::AdVideo& video) override;
  void BannerChanged(engine::AdBannerView& banner) override;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnCreativeClick();
  void OnCloseClick();
  void OnBannerClick();
  void RefreshVideo();
  void HideVideo();
  void PlaceBanner();

  engine::AdVideo* video_ = nullptr;
  engine::AdBannerView* bannerView_ = nullptr;
  bool bannerDirty_ = false;
  bool bannerCovered_ = false;
  engine::Rect placedCanvas_;
  int wake_ = 0;
};

}  // namespace Marvolt::Common
