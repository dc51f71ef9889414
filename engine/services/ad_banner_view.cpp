// The banner's placement, loading and size.
#include "engine/services/ad_banner_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_presenter.h"

namespace engine {
namespace {

// Scales, places and loads one banner and reports its changes. Activation sets a due time, Tick
// waits for it and asks the behaviour for the outcome, and the result goes out through the
// mediation's Deliver. Changes to position, activity or a loaded banner also go to the presenter,
// if one is set. A failed load leaves the banner active but not loaded, so another attempt needs a
// deactivation first.
double Density() {
  const int shorter = std::min(Screen::width(), Screen::height());
  // The floor of 1 keeps small windows at full banner size. With a shorter side of 1080 the
  // density is about 2.628, so the banner measures 841 x 131 pixels.
  return shorter > 0 ? std::max(1.0, shorter / 411.0) : 1.0;
}

}  // namespace

void AdBannerView::SetPosition(Position position) {
  position_ = position;
  Changed();
}

void AdBannerView::SetPositionPixels(int x, int y) {
  position_ = Position::Custom;
  x_ = x;
  y_ = y;
  Changed();
}

void AdBannerView::SetActive(bool active) {
  // Repeating the current value must not restart a load in progress or discard a loaded banner.
  if (active == active_) return;
  active_ = active;
  loaded_ = false;
  loading_ = active;
  if (active) {
    AdManager* manager = mediation_.Manager();
    if (!manager || !manager->IsInitialized()) {
      loading_ = false;
      mediation_.Deliver([this] { onFailedToLoad.Invoke(AdError::NotInitialized); });
    } else {
      loadDue_ = mediation_.behaviour().LoadAnswerAt(Time::unscaledTime());
    }
  }
  Changed();
}

int AdBannerView::WidthPixels() const { return static_cast<int>(std::lround(kWidthDp * Density())); }
int AdBannerView::HeightPixels() const { return static_cast<int>(std::lround(kHeightDp * Density())); }

void AdBannerView::ReportClicked() {
  if (!active_ || !loaded_) return;
  mediation_.Deliver([this] { onClicked.Invoke(); });
}

void AdBannerView::Tick(double now) {
  if (!loading_ || now < loadDue_) return;
  // Cleared before anything is delivered, so each activation gets at most one answer.
  loading_ = false;
  const AdBehaviour::Fill fill = mediation_.behaviour().Answer();
  if (fill == AdBehaviour::Fill::Ready) {
    loaded_ = true;
    mediation_.Deliver([this] { onLoaded.Invoke(); });
    Changed();
  } else {
    const AdError error = fill == AdBehaviour::Fill::NoFill ? AdError::NoFill : AdError::NetworkError;
    mediation_.Deliver([this, error] { onFailedToLoad.Invoke(error); });
  }
}

double AdBannerView::SecondsUntilDue(double now) const {
  return loading_ ? std::max(0.0, loadDue_ - now) : std::numeric_limits<double>::infinity();
}

void AdBannerView::Changed() {
  if (auto* presenter = mediation_.Presenter()) presenter->BannerChanged(*this);
}

}  // namespace engine
