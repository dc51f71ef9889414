// The stand-in advertisements on screen.
#include "common/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_banner_view.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_video.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Marvolt::Common {

// Makes this component the mediation's presenter, hooks the taps and starts with the video and
// banner hidden. Scene references that are not set are skipped.
void AdOverlay::Awake() {
  engine::AdMediation::Instance().SetPresenter(this);
  if (auto* b = _creativeButton.Get()) b->onClick.Add(this, &AdOverlay::OnCreativeClick);
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &AdOverlay::OnCloseClick);
  if (auto* b = _bannerButton.Get()) b->onClick.Add(this, &AdOverlay::OnBannerClick);
  if (auto* root = _videoRoot.Get()) root->SetActive(false);
  if (auto* banner = _banner.Get()) banner->gameObject()->SetActive(false);
  // Frames only when the video's drawing changes: the rewarded video's progress while it plays, the
  // interstitial's countdown at each whole second; a played video waits for its close by input.
  wake_ = engine::Runtime::Require().AddWakeSource([this] {
    constexpr double kIdle = std::numeric_limits<double>::infinity();
    if (!video_) return kIdle;
    const double left = video_->LengthSeconds() - video_->PlayedSeconds();
    if (left <= 0) return kIdle;
    if (video_->kind() == engine::AdVideo::Kind::Rewarded) return 1.0 / 30;
    // With 3.4 seconds left the next frame is due in 0.4, when the shown countdown changes. With
    // exactly 3 left the fraction is 0, so a full second is asked for instead of an immediate
    // wake.
    const double toNextSecond = left - std::floor(left);
    return toNextSecond > 0 ? toNextSecond : 1.0;
  });
}

void AdOverlay::OnDestroy() {
  auto& mediation = engine::AdMediation::Instance();
  // Another presenter may have registered since Awake, and its registration must stay.
  if (mediation.Presenter() == this) mediation.SetPresenter(nullptr);
  engine::Runtime::Require().RemoveWakeSource(wake_);
}

// Keeps a pointer to the video without owning it; HideVideo drops it. The refresh at the end
// replaces the texts left by an earlier video before the next Update.
void AdOverlay::PresentVideo(engine::AdVideo& video) {
  video_ = &video;
  const bool rewarded = video.kind() == engine::AdVideo::Kind::Rewarded;
  if (auto* p = _progress.Get()) p->SetActive(rewarded);
  if (auto* l = _rewardLabel.Get()) l->gameObject()->SetActive(rewarded);
  if (auto* root = _videoRoot.Get()) root->SetActive(true);
  RefreshVideo();
}

void AdOverlay::Update() {
  if (!video_) return;
  // Also takes the overlay down when the video ends by a route other than the close button.
  if (video_->state() != engine::AdVideo::State::Showing) {
    HideVideo();
    return;
  }
  RefreshVideo();
}

// Needs video_ to be set, which both callers ensure.
void AdOverlay::RefreshVideo() {
  const double length = video_->LengthSeconds();
  const double played = video_->PlayedSeconds();
  // Rounded up, so 5 seconds with 1.2 played shows 4, and 0 appears only once the whole length has
  // played. That 0 is also what unlocks an interstitial's close button.
  const int remaining = static_cast<int>(std::ceil(std::max(0.0, length - played)));
  const bool rewarded = video_->kind() == engine::AdVideo::Kind::Rewarded;
  // A rewarded video may be closed at any time (forfeiting the reward); an interstitial after its wait.
  const bool closable = rewarded || remaining == 0;
  if (auto* b = _closeButton.Get()) b->SetInteractable(closable);
  if (auto* c = _countdown.Get()) {
    c->gameObject()->SetActive(!closable);
    c->SetText(std::to_string(remaining));
  }
  if (auto* x = _closeIcon.Get()) x->gameObject()->SetActive(closable);
  // The reward line and progress bar are hidden for an interstitial, so there is nothing more to
  // fill.
  if (!rewarded) return;
  if (auto* l = _rewardLabel.Get()) {
    l->SetText(video_->Completed() ? Localization::Translate(_rewardEarnedPhrase)
                                   : engine::Format(Localization::Translate(_rewardInPhrase), {remaining}));
  }
  if (auto* fill = _progressFill.Get()) {
    // The right anchor is the played share: 12 of 30 seconds gives 0.4 of the bar. A video without
    // length counts as full, which avoids dividing by zero.
    const float share = length > 0 ? static_cast<float>(std::min(1.0, played / length)) : 1.0f;
    fill->SetAnchorMax({share, 1});
  }
}

void AdOverlay::HideVideo() {
  video_ = nullptr;
  if (auto* root = _videoRoot.Get()) root->SetActive(false);
}

void AdOverlay::OnCreativeClick() {
  if (video_) video_->ReportClicked();
}

void AdOverlay::OnCloseClick() {
  if (!video_) return;
  // HideVideo clears video_, so the pointer is copied first. The report goes last, so if a handler
  // presents another video at once, that one is not hidden here.
  engine::AdVideo* video = video_;
  HideVideo();
  video->ReportClosed();
}

// Only notes the change; LateUpdate does the placing, because the canvas may have no layout yet.
// The dirty flag stays set until it has.
void AdOverlay::BannerChanged(engine::AdBannerView& banner) {
  bannerView_ = &banner;
  bannerDirty_ = true;
}

void AdOverlay::OnBannerClick() {
  if (bannerView_) bannerView_->ReportClicked();
}

void AdOverlay::LateUpdate() {
  auto* banner = _banner.Get();
  auto* canvas = banner ? banner->parent() : nullptr;
  if (!bannerView_ || !canvas || !canvas->HasLayout()) return;
  const bool covered = isBannerCovered && isBannerCovered();
  // Places again only when the banner reported a change, the cover state flipped or the canvas
  // rectangle moved or resized.
  if (bannerDirty_ || covered != bannerCovered_ || canvas->ScreenRect() != placedCanvas_) PlaceBanner();
}

// Called only from LateUpdate, which has checked the banner, its canvas and bannerView_. The state
// compared there is recorded first, so the same change does not place the strip again next frame.
void AdOverlay::PlaceBanner() {
  auto* banner = _banner.Get();
  engine::RectTransform* canvas = banner->parent();
  bannerDirty_ = false;
  placedCanvas_ = canvas->ScreenRect();
  bannerCovered_ = isBannerCovered && isBannerCovered();
  const bool shown = bannerView_->IsActive() && bannerView_->IsLoaded() && !bannerCovered_;
  banner->gameObject()->SetActive(shown);
  const engine::Vector2 scale = canvas->LossyScale();
  if (!shown || scale.x <= 0 || scale.y <= 0) return;
  // The banner's size is in screen pixels while the layout uses canvas units: 320 pixels at scale
  // 2 become 160 units.
  const engine::Vector2 size{bannerView_->WidthPixels() / scale.x, bannerView_->HeightPixels() / scale.y};
  using Position = engine::AdBannerView::Position;
  switch (bannerView_->position()) {
    case Position::TopCenter:
      banner->Place({0.5f, 0}, size);
      break;
    case Position::BottomCenter:
      banner->Place({0.5f, 1}, size);
      break;
    case Position::Custom:
      // Anchors and pivot in the zero corner make the position a plain offset from it. Pixel x 300
      // on a canvas starting at 100 with scale 2 gives 100 units. The upper limit is canvas size
      // minus banner size, held at 0 or more because std::clamp needs its limits in order.
      banner->SetAnchors({0, 0}, {0, 0});
      banner->SetPivot({0, 0});
      banner->SetSizeDelta(size);
      // Kept on screen whole, as the platform's banner is.
      banner->SetAnchoredPosition({std::clamp((bannerView_->x() - placedCanvas_.x) / scale.x, 0.0f,
                                              std::max(0.0f, canvas->size().x - size.x)),
                                   std::clamp((bannerView_->y() - placedCanvas_.y) / scale.y, 0.0f,
                                              std::max(0.0f, canvas->size().y - size.y))});
      break;
  }
}

}  // namespace Marvolt::Common
