// The game's single player of haptic impacts: three strengths mapped onto the platform's medium and
// heavy impacts, played only while the profile's vibration setting is on.
#pragma once

#include "engine/core/component.h"

namespace Marvolt::Common {

enum class HapticsType { Soft = 0, Medium = 1, Hard = 2 };

class HapticsController : public engine::Component {
 public:
  // The player of this run; set at construction.
  static HapticsController* Instance;

  HapticsController();
  ~HapticsController() override;

  // Soft, Medium and Hard go to their Play*Haptic; any other value does nothing.
  void PlayHaptic(HapticsType type);
  // Soft and Medium feel the same (the platform's light impact is too faint to notice); Hard is heavy.
  // Each reads User.IsHaptics at the moment of the impact. Main thread.
  void PlaySoftHaptic();
  void PlayMediumHaptic();
  void PlayHardHaptic();

  // Switches on the platform player's diagnostic logging.
  void Awake() override;

 private:
  static bool IsHapticsOn();
};

}  // namespace Marvolt::Common
