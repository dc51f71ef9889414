// A full-screen advertisement of the stand-in mediation: an interstitial, or a rewarded video that
// pays out only when watched to its end. Loads are answered after the configured fill delay; the
// presenter draws a shown video and reports the player's click and close.
#pragma once

#include "engine/services/ad_callback.h"
#include "engine/services/ad_error.h"

namespace engine {

class AdMediation;

class AdVideo {
 public:
  enum class Kind { Interstitial, Rewarded };
  enum class State { Empty, Loading, Ready, Showing };

  AdVideo(AdMediation& mediation, Kind kind) : mediation_(mediation), kind_(kind) {}

  Kind kind() const { return kind_; }
  State state() const { return state_; }
  bool IsReady() const { return state_ == State::Ready; }

  // Main thread. Starts a load unless one runs or a video is ready or showing; the answer (loaded or
  // failed to load) comes the fill delay later. Before a successful initialisation it fails at once.
  void Load();
  // Main thread. Shows the ready video: shown is raised and the presenter draws it. Without a ready
  // video, or for an interstitial inside the mediation's minimum interval, a warning is logged and
  // false returned.
  bool Show();
  // Main thread, by the presenter: the player tapped the advertisement / closed it.
  void ReportClicked();
  void ReportClosed();

  // Real seconds the showing video has played; 0 when none shows.
  double PlayedSeconds() const;
  // The rewarded video's length; the interstitial's wait before it may be closed.
  double LengthSeconds() const;
  // The showing rewarded video was watched to its end.
  bool Completed() const { return completed_; }

  // Raised on the thread the mediation's settings choose (the main thread through its queue, or the
  // worker).
  AdCallback<> onLoaded, onClicked, onShown, onClosed, onCompleted;
  AdCallback<AdError> onFailedToLoad;

  // Main thread, once per frame: answers a due load and completes a rewarded video watched to its end.
  void Tick(double now);
  // Real seconds until Tick has something to do; infinity when nothing is pending.
  double SecondsUntilDue(double now) const;

 private:
  AdMediation& mediation_;
  Kind kind_;
  State state_ = State::Empty;
  double loadDue_ = 0;
  double shownAt_ = 0;
  bool completed_ = false;
};

}  // namespace engine
