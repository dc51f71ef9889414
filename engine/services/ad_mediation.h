// The ad-mediation stand-in of one engine: its settings (callback thread, analytics, the minimum
// interval of interstitials, the configured manager identifiers, the networks' behaviour), the
// manager, and the presenter that draws the advertisements over the game.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ad_behaviour.h"
#include "engine/services/ad_manager.h"

namespace engine {

class AdPresenter;
class Runtime;

class AdMediation {
 public:
  // The current engine's mediation. Main thread.
  static AdMediation& Instance();

  AdMediation();
  ~AdMediation();
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  // Callbacks reach their handlers through the engine's main-thread queue (true) or directly on the
  // thread that raises them (false, the default, as the real SDKs do). Any thread.
  void SetInvokeEventsOnMainThread(bool value) { invokeOnMainThread_ = value; }
  bool InvokeEventsOnMainThread() const { return invokeOnMainThread_; }
  void SetCollectAnalytics(bool value) { collectAnalytics_ = value; }
  bool CollectAnalytics() const { return collectAnalytics_; }

  // The mediation's own minimum spacing of interstitials, in seconds. Throws ArgumentException for a
  // negative interval and leaves the previous one.
  void SetInterstitialMinimumInterval(int seconds);
  int InterstitialMinimumInterval() const { return interstitialMinimumInterval_; }

  // The manager identifiers configured for the app: the "adManagerIds" setting, comma-separated.
  static std::vector<std::string> ManagerIds();

  // The networks' behaviour, read from the settings when the mediation is created. Main thread.
  AdBehaviour& behaviour() { return behaviour_; }

  // Main thread. Builds the one manager and returns it. An earlier one is retired, not destroyed:
  // callbacks it queued may still arrive.
  AdManager& CreateManager(const std::string& id, AdManager::InitListener listener,
                           std::map<std::string, std::string> extras);
  AdManager* Manager() const { return manager_.get(); }

  // Main thread. The presenter that draws videos and the banner; nullptr removes it.
  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  AdPresenter* Presenter() const { return presenter_; }

  // Hands a callback to its handlers: from the worker thread when the behaviour says so, then through
  // the main-thread queue when InvokeEventsOnMainThread. Main thread.
  void Deliver(std::function<void()> callback);

  // The interstitial spacing: whether the minimum interval has passed; stamps a shown interstitial.
  bool InterstitialIntervalPassed(double now) const;
  void StampInterstitial(double now) { lastInterstitial_ = now; }

 private:
  void Tick();
  double SecondsUntilDue() const;
  void PostToWorker(std::function<void()> job);

  Runtime& runtime_;
  int stage_ = 0;
  int wake_ = 0;
  std::atomic<bool> invokeOnMainThread_{false};
  std::atomic<bool> collectAnalytics_{false};
  int interstitialMinimumInterval_ = 0;
  std::optional<double> lastInterstitial_;
  AdBehaviour behaviour_;
  std::unique_ptr<AdManager> manager_;
  std::vector<std::unique_ptr<AdManager>> retired_;
  AdPresenter* presenter_ = nullptr;

  std::mutex workerMutex_;
  std::condition_variable workerWake_;
  std::deque<std::function<void()>> workerJobs_;
  bool workerStop_ = false;
  std::thread worker_;
};

}  // namespace engine
