// The stand-in mediation's banner: the standard 320 x 50 size scaled to the screen, placed at the
// top or bottom centre or at a pixel position, loaded afresh each time it is activated.
#pragma once

#include "engine/services/ad_callback.h"
#include "engine/services/ad_error.h"

namespace engine {

class AdMediation;

class AdBannerView {
 public:
  enum class Position { TopCenter, BottomCenter, Custom };
  // The standard banner in density-independent units.
  static constexpr int kWidthDp = 320;
  static constexpr int kHeightDp = 50;

  explicit AdBannerView(AdMediation& mediation) : mediation_(mediation) {}

  // Main thread. Each change is handed to the presenter.
  void SetPosition(Position position);
  // The banner's top-left corner in drawable pixels from the screen's top left.
  void SetPositionPixels(int x, int y);
  Position position() const { return position_; }
  int x() const { return x_; }
  int y() const { return y_; }

  // Main thread. Activating loads a banner (loaded or failed comes the fill delay later); deactivating
  // hides it at once.
  void SetActive(bool active);
  bool IsActive() const { return active_; }
  bool IsLoaded() const { return loaded_; }

  // The banner's size in drawable pixels on the current screen (a phone's density: the shorter side
  // of the screen is 411 units wide).
  int WidthPixels() const;
  int HeightPixels() const;

  // Main thread, by the presenter.
  void ReportClicked();

  AdCallback<> onLoaded, onClicked;
  AdCallback<AdError> onFailedToLoad;

  void Tick(double now);
  double SecondsUntilDue(double now) const;

 private:
  void Changed();

  AdMediation& mediation_;
  Position position_ = Position::BottomCenter;
  int x_ = 0;
  int y_ = 0;
  bool active_ = false;
  bool loaded_ = false;
  bool loading_ = false;
  double loadDue_ = 0;
};

}  // namespace engine
