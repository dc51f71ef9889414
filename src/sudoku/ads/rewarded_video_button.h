// The hint button's rewarded video: plays one and credits the hints when it paid out.
#pragma once

#include "engine/core/component.h"

namespace Marvolt::Sudoku::Ads {

class RewardedVideoButton : public engine::Component {
 public:
  void OnClick();
  void OnRewardEarned();
  void OnRewardClose();

  void OnDestroy() override;
};

}  // namespace Marvolt::Sudoku::Ads
