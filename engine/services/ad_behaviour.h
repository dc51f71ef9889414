// How the desktop stand-in of the ad networks behaves, read from the settings so that tests and the
// scripted driver can force every path (`--set adsFill=nofill`).
#pragma once

namespace engine {

struct AdBehaviour {
  // What a load ends with: an advertisement, no fill, a network error, or no answer ever.
  enum class Fill { Ready, NoFill, Error, Never };

  Fill fill = Fill::Ready;                   // "adsFill": "ready", "nofill", "error" or "never"
  double fillDelaySeconds = 1.0;             // "adsFillDelay": real seconds from a load to its answer
  bool initSucceeds = true;                  // "adsInit": "ok" or "fail"
  double interstitialCloseDelaySeconds = 5;  // "adsInterstitialCloseDelay": until the close button shows
  double rewardedSeconds = 15;               // "adsRewardedSeconds": the video's length, watched to earn
  bool workerCallbacks = false;              // "adsCallbackThread": "main" or "worker"

  // The settings' values; a value that does not parse keeps its default (and is logged).
  static AdBehaviour FromSettings();
  // Real seconds from a load started at `now` to its answer; infinity when none ever comes.
  double LoadAnswerAt(double now) const;
  // What a load answered now ends with: without a network, a network error.
  Fill Answer() const;
};

}  // namespace engine
