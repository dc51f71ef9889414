// What draws the advertisements: the game's overlays register one with the mediation. Without a
// presenter a video stays on "screen" until its owner reports it closed (as tests do).
#pragma once

namespace engine {

class AdBannerView;
class AdVideo;

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // A video starts: draw it until the player closes it, then call video.ReportClosed(). Main thread.
  virtual void PresentVideo(AdVideo& video) = 0;
  // The banner was shown, hidden, loaded or moved. Main thread.
  virtual void BannerChanged(AdBannerView& banner) = 0;
};

}  // namespace engine
