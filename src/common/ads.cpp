// Advertising controller: mediation set-up, interstitial spacing, pause under advertisements, banner
// state and the rewarded video's events.
#include "common/ads.h"

#include "common/localization.h"
#include "components/c_utils.h"
#include "components/mono_helper.h"
#include "components/toast.h"
#include "core/game_core.h"
#include "engine/core/debug.h"
#include "engine/services/ad_banner_view.h"
#include "engine/services/ad_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/text/composite_format.h"
#include "sudoku/game_manager.h"

namespace Marvolt::Common {
namespace {

using Sudoku::GameManager;

// Adds the handler and returns a function that removes it again. That function refers to the
// callback itself, so it must run while the callback's owner still exists.
template <class... Args, class F>
std::function<void()> Subscribe(engine::AdCallback<Args...>& callback, F handler) {
  auto token = callback.Add(std::move(handler));
  return [&callback, token] { callback.Remove(token); };
}

}  // namespace

Ads* Ads::instance = nullptr;

Ads::Ads() { instance = this; }

Ads::~Ads() {
  // A newer Ads may have taken over the static pointer by now, and it must not be cleared.
  if (instance == this) instance = nullptr;
}

void Ads::Start() {
  auto& mediation = engine::AdMediation::Instance();
  mediation.SetInvokeEventsOnMainThread(true);
  const auto ids = engine::AdMediation::ManagerIds();
  if (ids.empty()) engine::Debug::LogWarning("[Ads] No ad manager identifier is configured (adManagerIds)");
  // The initialisation callback has no entry in unsubscribers_, so it holds a weak reference and
  // does nothing if this component is gone. The handlers below may capture this because OnDestroy
  // removes them.
  engine::Weak<Ads> self(this);
  auto& created = mediation.CreateManager(
      ids.empty() ? std::string() : ids[0],
      [self](bool success, const std::string& error) {
        if (self) self->OnInit(success, error);
      },
      {{"FacebookAdvertiserTracking", "0"}, {"FacebookDataProcessingOptions", "LDU"}});
  created.Initialize();
  manager = &created;
  engine::Debug::Log("[Ads] Mediation initialised");

  auto& interstitial = manager->Interstitial();
  unsubscribers_.push_back(
      Subscribe(interstitial.onLoaded, [] { engine::Debug::Log("[Ads::Interstitial_OnLoaded]"); }));
  unsubscribers_.push_back(Subscribe(interstitial.onFailedToLoad, [this](engine::AdError e) {
    ReportLoadFailure("Interstitial_OnFailedToLoad", "Ads interstitial failed to load: {0}", e);
  }));
  unsubscribers_.push_back(
      Subscribe(interstitial.onClicked, [] { GameManager::Backend__To_Event("Ads_interstitial_click"); }));
  unsubscribers_.push_back(Subscribe(interstitial.onShown, [this] { Interstitial_OnShown(); }));
  unsubscribers_.push_back(Subscribe(interstitial.onClosed, [this] { Interstitial_OnClosed(); }));

  auto& rewarded = manager->Rewarded();
  unsubscribers_.push_back(
      Subscribe(rewarded.onLoaded, [] { engine::Debug::Log("[Ads::Rewarded_OnLoaded]"); }));
  unsubscribers_.push_back(Subscribe(rewarded.onFailedToLoad, [this](engine::AdError e) {
    ReportLoadFailure("Rewarded_OnFailedToLoad", "Ads rewarded failed to load: {0}", e);
  }));
  unsubscribers_.push_back(Subscribe(rewarded.onClicked, [this] {
    GameManager::Backend__To_Event("Ads_rewarded_click");
    RaiseOnMainThread(&Ads::OnRewardClick);
  }));
  unsubscribers_.push_back(Subscribe(rewarded.onShown, [this] { Rewarded_OnShown(); }));
  unsubscribers_.push_back(Subscribe(rewarded.onClosed, [this] { Rewarded_OnClosed(); }));
  unsubscribers_.push_back(Subscribe(rewarded.onCompleted, [this] {
    engine::Debug::Log("[Ads::Rewarded_OnComplete] User earned reward");
    RaiseOnMainThread(&Ads::OnRewardEarned);
  }));
  // Brings the analytics setting in line with the component's state; OnEnable and OnDisable switch
  // it from then on.
  mediation.SetCollectAnalytics(enabled());
}

void Ads::OnEnable() { engine::AdMediation::Instance().SetCollectAnalytics(true); }
void Ads::OnDisable() { engine::AdMediation::Instance().SetCollectAnalytics(false); }

void Ads::OnDestroy() {
  Unsubscribe();
  // The pause subscription exists only while an advertisement covers the game and is not among the
  // unsubscribers.
  if (covering_) GameManager::Player().OnIsPauseChanged.Remove(pauseToken_);
}

void Ads::Unsubscribe() {
  for (auto& remove : unsubscribers_) remove();
  // Cleared so that no subscription is removed twice.
  unsubscribers_.clear();
}

void Ads::OnInit(bool success, const std::string& error) {
  if (success) {
    engine::Debug::Log(std::string("[Ads::OnInit]") + " OK");
  } else {
    engine::Debug::LogError(std::string("[Ads::OnInit]") + " Error: " + error);
  }
}

// --- Banner ----------------------------------------------------------------------------------------

engine::AdBannerView* Ads::BannerView() {
  // The pointer is kept after the first creation, so the handlers are added once. Without a
  // manager nothing is stored and a later call tries again.
  if (!_bannerView && manager) {
    _bannerView = manager->GetBannerView(engine::AdBannerView::Position::BottomCenter);
    unsubscribers_.push_back(Subscribe(_bannerView->onLoaded, [this] {
      engine::Debug::Log("[Ads::Banner_OnLoaded]");
      // The visible flag follows the load result: Banner_Show activates the view, but listeners
      // hear true only once a banner has loaded.
      SetIsBannerVisible(true);
    }));
    unsubscribers_.push_back(Subscribe(_bannerView->onFailedToLoad, [this](engine::AdError e) {
      ReportLoadFailure("Banner_OnFailedToLoad", "Ads banner failed to load: {0}", e);
      SetIsBannerVisible(false);
    }));
    unsubscribers_.push_back(
        Subscribe(_bannerView->onClicked, [] { GameManager::Backend__To_Event("Ads_banner_click"); }));
  }
  return _bannerView;
}

void Ads::Banner_Show() {
  if (auto* banner = BannerView()) banner->SetActive(true);
  OnBannerShow.Invoke();
  engine::Debug::Log("[Ads] Banner_Show() ");
}

void Ads::Banner_Hide() {
  // Reads the field, not BannerView(), so hiding never creates a banner.
  if (!_bannerView) return;
  _bannerView->SetActive(false);
  SetIsBannerVisible(false);
}

void Ads::SetIsBannerVisible(bool value) {
  _isBannerVisible = value;
  onBannerChanged.Invoke(value);
}

// --- Interstitial and rewarded ---------------------------------------------------------------------

bool Ads::Interstitial_Show() {
  // Readiness is checked before the period, so a call with nothing loaded does not record a show
  // time and use up the period.
  if (!manager || !manager->Interstitial().IsReady()) {
    engine::Debug::LogWarning("[Ads::Interstitial_Show] Is not ready");
    return false;
  }
  const int period = Core::GameCore::ParamGet_Int(GameManager::c_remoteParam_InterstitialPeriod_Secs);
  if (!CUtils::IsActionAvailable(c_ads_show_time, period, true)) return false;
  CUtils::SetActionTime(c_ads_show_time);
  // The mediation may still refuse inside its own minimum interval.
  return manager->Interstitial().Show();
}

// Unlike an interstitial, a rewarded video is asked for by the player, so no period is checked
// here.
void Ads::Rewarded_Show() {
  if (!manager) {
    engine::Debug::LogWarning("[Ads::Rewarded_Show] No mediation manager");
    return;
  }
  auto& rewarded = manager->Rewarded();
  if (rewarded.Show()) return;
  // Nothing to watch: the player hears so, and a failed load is tried again for the next tap.
  rewarded.Load();
  if (Toast::instance) Toast::instance->ShowMessage(Localization::Translate(_videoUnavailablePhrase), 2);
}

void Ads::Backend_Config__Init_Interstitial() {
  try {
    engine::AdMediation::Instance().SetInterstitialMinimumInterval(
        Core::GameCore::ParamGet_Int(GameManager::c_remoteParam_InterstitialPeriod_Secs));
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void Ads::Interstitial_OnShown() { CoverGame(); }

void Ads::Interstitial_OnClosed() {
  UncoverGame();
  // Loads the next interstitial right away, as Interstitial_Show only shows one that is ready.
  if (manager) manager->Interstitial().Load();
}

void Ads::Rewarded_OnShown() { CoverGame(); }

void Ads::Rewarded_OnClosed() {
  // The pause is given back first, so OnRewardClose listeners find the game in its restored state
  // and can still change it.
  UncoverGame();
  RaiseOnMainThread(&Ads::OnRewardClose);
}

// An advertisement over a dialog that had already paused the game (the lose dialog, a finished game)
// must not set the clock running under that dialog when it closes; and a screen that changes the pause
// while the advertisement covers the game (a reward that resumes it) decides what the close gives back.
void Ads::CoverGame() {
  // A second shown event without a close between must not save the forced pause as the state to
  // give back, nor subscribe twice.
  if (!covering_) {
    covering_ = true;
    pausedBeforeCover_ = GameManager::IsPause();
    pauseToken_ = GameManager::Player().OnIsPauseChanged.Add([this] { OnPauseChangedUnderCover(); });
  }
  HoldPause();
}

// Someone else changed the pause under the advertisement: the new value is saved for the close and
// the pause is forced again. For example, a game paused by a dialog saves true; a reward then
// resumes it, so false is saved, the game stays paused until the close and then runs.
void Ads::OnPauseChangedUnderCover() {
  if (holdingPause_) return;
  pausedBeforeCover_ = GameManager::IsPause();
  HoldPause();
}

void Ads::HoldPause() {
  // SetIsPause can raise OnIsPauseChanged, which calls OnPauseChangedUnderCover. The flag makes it
  // ignore our own change; otherwise the forced true would replace the saved state.
  holdingPause_ = true;
  GameManager::SetIsPause(true);
  holdingPause_ = false;
}

void Ads::UncoverGame() {
  // A close without a matching cover leaves the pause alone.
  if (!covering_) return;
  covering_ = false;
  // Unsubscribing must come before the pause is given back. Still subscribed,
  // OnPauseChangedUnderCover would take the restored value for an outside change and pause the
  // game again.
  GameManager::Player().OnIsPauseChanged.Remove(pauseToken_);
  GameManager::SetIsPause(pausedBeforeCover_);
}

// Both texts carry the error's name: for a name X the banner gives the log line
// "[Ads::Banner_OnFailedToLoad]: X" and the subject "Ads banner failed to load: X". The subject
// therefore needs a {0}. The log is written even without a GameManager; the backend message is
// not.
void Ads::ReportLoadFailure(const char* handler, const char* subject, engine::AdError error) {
  const std::string name(engine::AdErrorName(error));
  const std::string message = engine::Format("[Ads::{0}]: {1}", handler, name);
  engine::Debug::Log(message);
  if (auto* game = GameManager::instance) game->Backend__To_Message(engine::Format(subject, name), message);
}

// Taking a pointer to the member event lets one coroutine serve all three reward events.
void Ads::RaiseOnMainThread(engine::Event<> Ads::*event) {
  Game::Helpers::MonoHelper::StartCoroutineOnMainThread(Raise(engine::Weak<Ads>(this), event));
}

// Static, with the weak reference passed by value, so the coroutine's frame holds its own copy. If
// the component is destroyed before the coroutine runs, the event is skipped.
engine::Routine Ads::Raise(engine::Weak<Ads> self, engine::Event<> Ads::*event) {
  if (self) (self.Get()->*event).Invoke();
  co_return;
}

}  // namespace Marvolt::Common
