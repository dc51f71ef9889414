// The mediation's settings, its manager, its frame hook and its callback thread.
#include "engine/services/ad_mediation.h"

#include <limits>
#include <sstream>

#include "engine/core/exception.h"
#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/settings.h"

namespace engine {

// Ties the advertisements to the engine: a stage after each update ticks the current manager, and
// a wake source tells the runtime when the next answer is due. Callbacks from the banner, videos
// and manager pass through Deliver, which picks the worker or the calling thread first, then the
// main-thread queue or a direct call. The worker starts with the first job and is joined on
// destruction.
AdMediation& AdMediation::Instance() { return Runtime::Require().Service<AdMediation>(); }

AdMediation::AdMediation() : runtime_(Runtime::Require()), behaviour_(AdBehaviour::FromSettings()) {
  stage_ = runtime_.AddStage(Runtime::Stage::AfterUpdate, [this] { Tick(); });
  wake_ = runtime_.AddWakeSource([this] { return SecondsUntilDue(); });
}

AdMediation::~AdMediation() {
  // Both hooks capture this, so they go before anything else is torn down.
  runtime_.RemoveStage(stage_);
  runtime_.RemoveWakeSource(wake_);
  {
    std::lock_guard lock(workerMutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep.
    workerStop_ = true;
  }
  workerWake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void AdMediation::SetInterstitialMinimumInterval(int seconds) {
  if (seconds < 0)
    throw ArgumentException("Interstitial interval must not be negative: " + std::to_string(seconds));
  interstitialMinimumInterval_ = seconds;
}

std::vector<std::string> AdMediation::ManagerIds() {
  std::vector<std::string> ids;
  std::stringstream list(Settings::Get("adManagerIds"));
  for (std::string id; std::getline(list, id, ',');) {
    // Empty entries are skipped, so "a,,b" gives two identifiers; spaces are kept.
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

AdManager& AdMediation::CreateManager(const std::string& id, AdManager::InitListener listener,
                                      std::map<std::string, std::string> extras) {
  // A retired manager is no longer ticked, so its pending loads get no answer.
  if (manager_) retired_.push_back(std::move(manager_));
  manager_ = std::make_unique<AdManager>(*this, id, std::move(listener), std::move(extras));
  return *manager_;
}

void AdMediation::Deliver(std::function<void()> callback) {
  Runtime* runtime = &runtime_;
  auto hand = [this, runtime, callback = std::move(callback)]() mutable {
    // Read when the callback is handed on, not when Deliver is called, so a change made meanwhile
    // applies to jobs still waiting for the worker.
    if (invokeOnMainThread_) {
      runtime->queue().Enqueue(std::move(callback));
    } else {
      Guard(callback);
    }
  };
  if (behaviour_.workerCallbacks) {
    PostToWorker(std::move(hand));
  } else {
    hand();
  }
}

bool AdMediation::InterstitialIntervalPassed(double now) const {
  // The first interstitial passes. With an interval of 30 and the last one at 100, 129 is refused
  // and 130 passes.
  return !lastInterstitial_ || now - *lastInterstitial_ >= interstitialMinimumInterval_;
}

void AdMediation::Tick() {
  if (manager_) manager_->Tick(Time::unscaledTime());
}

double AdMediation::SecondsUntilDue() const {
  return manager_ ? manager_->SecondsUntilDue(Time::unscaledTime()) : std::numeric_limits<double>::infinity();
}

void AdMediation::PostToWorker(std::function<void()> job) {
  {
    std::lock_guard lock(workerMutex_);
    workerJobs_.push_back(std::move(job));
    if (!worker_.joinable()) {
      worker_ = std::thread([this] {
        std::unique_lock lock(workerMutex_);
        while (true) {
          workerWake_.wait(lock, [this] { return workerStop_ || !workerJobs_.empty(); });
          // Reached with an empty queue only when stopping, so jobs already queued are run before
          // the thread ends.
          if (workerJobs_.empty()) return;
          auto next = std::move(workerJobs_.front());
          workerJobs_.pop_front();
          // Jobs run unlocked, so one may post another without deadlock and the main thread can
          // keep queueing.
          lock.unlock();
          Guard(next);
          lock.lock();
        }
      });
    }
  }
  workerWake_.notify_one();
}

}  // namespace engine
