// Rewarded video for hints.
#include "sudoku/ads/rewarded_video_button.h"

#include "common/ads.h"
#include "engine/core/debug.h"
#include "engine/text/composite_format.h"
#include "sudoku/game_manager.h"

namespace Marvolt::Sudoku::Ads {

void RewardedVideoButton::OnClick() {
  engine::Debug::Log("[RewardedVideoButton] OnClick()");
  auto* ads = Common::Ads::instance;
  if (!ads) return;
  // A video closed early leaves the reward subscription in place; one subscription at most, so that
  // the next reward credits this button once and not once per earlier click.
  ads->OnRewardEarned.Remove(this, &RewardedVideoButton::OnRewardEarned);
  ads->OnRewardClose.Remove(this, &RewardedVideoButton::OnRewardClose);
  ads->OnRewardEarned.Add(this, &RewardedVideoButton::OnRewardEarned);
  ads->OnRewardClose.Add(this, &RewardedVideoButton::OnRewardClose);
  ads->Rewarded_Show();
}

void RewardedVideoButton::OnRewardEarned() {
  engine::Debug::Log("[RewardedVideoButton] OnRewardEarned]");
  if (auto* ads = Common::Ads::instance) {
    ads->OnRewardEarned.Remove(this, &RewardedVideoButton::OnRewardEarned);
    ads->OnRewardClose.Remove(this, &RewardedVideoButton::OnRewardClose);
  }
  auto& player = GameManager::Player();
  GameManager::Backend__To_Event(
      engine::Format("{0}_{1}_ads_get_hint", Profile::ToString(player.Mode()), player.ModeCurr().Level));
  if (auto* manager = GameManager::instance) manager->HintAdd();
}

void RewardedVideoButton::OnRewardClose() {
  engine::Debug::Log("[RewardedVideoButton] OnRewardClose()");
  if (auto* ads = Common::Ads::instance) ads->OnRewardClose.Remove(this, &RewardedVideoButton::OnRewardClose);
}

void RewardedVideoButton::OnDestroy() {
  if (auto* ads = Common::Ads::instance) {
    ads->OnRewardEarned.Remove(this, &RewardedVideoButton::OnRewardEarned);
    ads->OnRewardClose.Remove(this, &RewardedVideoButton::OnRewardClose);
  }
}

}  // namespace Marvolt::Sudoku::Ads
