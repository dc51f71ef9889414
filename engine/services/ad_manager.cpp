// The manager's initialisation and its three advertisements.
#include "engine/services/ad_manager.h"

#include <algorithm>
#include <limits>

#include "engine/services/ad_mediation.h"

namespace engine {

// Holds two videos and a banner created on demand, and forwards frame ticks to them. Initialize
// decides the outcome, tells the listener and then starts both videos. The videos and banner look
// up the mediation's current manager before loading, so this object must already be installed
// there when Initialize runs.
AdManager::AdManager(AdMediation& mediation, std::string id, InitListener listener,
                     std::map<std::string, std::string> extras)
    : mediation_(mediation),
      id_(std::move(id)),
      listener_(std::move(listener)),
      extras_(std::move(extras)),
      interstitial_(mediation, AdVideo::Kind::Interstitial),
      rewarded_(mediation, AdVideo::Kind::Rewarded) {}

void AdManager::Initialize() {
  // Set before the loads below, because each one checks IsInitialized. An empty identifier fails
  // even when the behaviour allows success, and its message takes precedence.
  initialized_ = mediation_.behaviour().initSucceeds && !id_.empty();
  const std::string error =
      initialized_ ? "" : (id_.empty() ? "No manager identifier" : "Networks unavailable");
  if (listener_) {
    // The callback owns copies of the listener and the result, so it needs nothing from the
    // manager when it runs later.
    auto listener = listener_;
    const bool ok = initialized_;
    mediation_.Deliver([listener, ok, error] { listener(ok, error); });
  }
  if (!initialized_) return;
  interstitial_.Load();
  rewarded_.Load();
}

AdBannerView* AdManager::GetBannerView(AdBannerView::Position position) {
  // The position counts only on the first call; later calls return the same banner where it
  // stands.
  if (!banner_) {
    banner_ = std::make_unique<AdBannerView>(mediation_);
    banner_->SetPosition(position);
  }
  return banner_.get();
}

void AdManager::Tick(double now) {
  interstitial_.Tick(now);
  rewarded_.Tick(now);
  if (banner_) banner_->Tick(now);
}

double AdManager::SecondsUntilDue(double now) const {
  double due = std::min(interstitial_.SecondsUntilDue(now), rewarded_.SecondsUntilDue(now));
  if (banner_) due = std::min(due, banner_->SecondsUntilDue(now));
  return due;
}

}  // namespace engine
