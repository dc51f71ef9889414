// Loading, showing and closing a full-screen advertisement.
#include "engine/services/ad_video.h"

#include <limits>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_presenter.h"

namespace engine {
namespace {
// Drives a video from Empty through Loading and Ready to Showing and back to Empty. Load sets the
// due time, Tick turns it into Ready or a failure, Show hands the video to the presenter, and
// ReportClosed ends it. State is changed before each event is delivered, because a handler may run
// inside Deliver and call back into the video.
const char* KindName(AdVideo::Kind kind) {
  return kind == AdVideo::Kind::Interstitial ? "interstitial" : "rewarded";
}
}  // namespace

void AdVideo::Load() {
  if (state_ != State::Empty) return;
  AdManager* manager = mediation_.Manager();
  if (!manager || !manager->IsInitialized()) {
    // The state stays Empty, so Load can be called again once the manager is initialised.
    mediation_.Deliver([this] { onFailedToLoad.Invoke(AdError::NotInitialized); });
    return;
  }
  state_ = State::Loading;
  loadDue_ = mediation_.behaviour().LoadAnswerAt(Time::unscaledTime());
}

bool AdVideo::Show() {
  const double now = Time::unscaledTime();
  if (state_ != State::Ready) {
    Debug::LogWarning(std::string("[AdMediation] No ") + KindName(kind_) + " ready to show");
    return false;
  }
  if (kind_ == Kind::Interstitial) {
    if (!mediation_.InterstitialIntervalPassed(now)) {
      Debug::LogWarning("[AdMediation] Interstitial refused: the minimum interval has not passed");
      return false;
    }
    // Stamped only after the check passes, so a refused attempt does not extend the wait. Rewarded
    // videos neither obey nor affect the spacing.
    mediation_.StampInterstitial(now);
  }
  state_ = State::Showing;
  shownAt_ = now;
  // Completed keeps its value after a close and is reset only here, so an onClosed handler can
  // still read it.
  completed_ = false;
  mediation_.Deliver([this] { onShown.Invoke(); });
  if (auto* presenter = mediation_.Presenter()) presenter->PresentVideo(*this);
  return true;
}

void AdVideo::ReportClicked() {
  if (state_ != State::Showing) return;
  mediation_.Deliver([this] { onClicked.Invoke(); });
}

void AdVideo::ReportClosed() {
  if (state_ != State::Showing) return;
  // A rewarded video closed in the frame it ends still counts as watched.
  Tick(Time::unscaledTime());
  state_ = State::Empty;
  mediation_.Deliver([this] { onClosed.Invoke(); });
  // The mediation keeps a rewarded video at hand; interstitials are reloaded by their owner.
  if (kind_ == Kind::Rewarded) Load();
}

double AdVideo::PlayedSeconds() const {
  return state_ == State::Showing ? Time::unscaledTime() - shownAt_ : 0;
}

double AdVideo::LengthSeconds() const {
  const AdBehaviour& b = mediation_.behaviour();
  return kind_ == Kind::Rewarded ? b.rewardedSeconds : b.interstitialCloseDelaySeconds;
}

void AdVideo::Tick(double now) {
  if (state_ == State::Loading && now >= loadDue_) {
    switch (mediation_.behaviour().Answer()) {
      case AdBehaviour::Fill::Ready:
        state_ = State::Ready;
        mediation_.Deliver([this] { onLoaded.Invoke(); });
        break;
      case AdBehaviour::Fill::NoFill:
        state_ = State::Empty;
        mediation_.Deliver([this] { onFailedToLoad.Invoke(AdError::NoFill); });
        break;
      case AdBehaviour::Fill::Error:
      // A load begun under Never has an infinite due time, so this case arises only if the
      // behaviour changed during the load. It then ends as a network error.
      case AdBehaviour::Fill::Never:
        state_ = State::Empty;
        mediation_.Deliver([this] { onFailedToLoad.Invoke(AdError::NetworkError); });
        break;
    }
  }
  if (state_ == State::Showing && kind_ == Kind::Rewarded && !completed_ &&
      now - shownAt_ >= LengthSeconds()) {
    completed_ = true;
    mediation_.Deliver([this] { onCompleted.Invoke(); });
  }
}

double AdVideo::SecondsUntilDue(double now) const {
  if (state_ == State::Loading) return std::max(0.0, loadDue_ - now);
  // A showing interstitial has no timed step, so it falls through to infinity. A rewarded video of
  // 15 seconds shown at 100 gives 3 at 112.
  if (state_ == State::Showing && kind_ == Kind::Rewarded && !completed_) {
    return std::max(0.0, shownAt_ + LengthSeconds() - now);
  }
  return std::numeric_limits<double>::infinity();
}

}  // namespace engine
