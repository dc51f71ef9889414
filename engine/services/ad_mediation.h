// The ad-mediation stand-in: its settings and manager. Interstitials, rewarded videos and banners are
// drawn over the game by the game's advertising layer on top of this.
#pragma once

namespace engine {

class AdMediation {
 public:
  // The current engine's mediation. Main thread.
  static AdMediation& Instance();

  // The mediation's own minimum spacing of interstitials, in seconds. Throws ArgumentException for a
  // negative interval and leaves the previous one.
  void SetInterstitialMinimumInterval(int seconds);
  int InterstitialMinimumInterval() const { return interstitialMinimumInterval_; }

 private:
  int interstitialMinimumInterval_ = 0;
};

}  // namespace engine
