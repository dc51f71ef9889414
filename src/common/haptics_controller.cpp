// Haptic impacts gated by the profile's vibration setting.
#include "common/haptics_controller.h"

#include "core/data/user.h"
#include "core/game_core.h"
#include "engine/services/haptics.h"

namespace Marvolt::Common {

HapticsController* HapticsController::Instance = nullptr;

HapticsController::HapticsController() { Instance = this; }

HapticsController::~HapticsController() {
  // A controller constructed later has already taken Instance over, so an older one being
  // destroyed must leave that pointer alone; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void HapticsController::Awake() { engine::Haptics::SetDebugLogging(true); }

// A run without an application controller (a demo scene) has a new profile's settings.
bool HapticsController::IsHapticsOn() {
  auto* core = Core::GameCore::curr;
  if (!core) return true;
  Core::Data::User* user = core->User();
  // A core without a user also counts as on, so the impacts are silenced only by a user whose
  // IsHaptics is false.
  return !user || user->IsHaptics;
}

void HapticsController::PlayHaptic(HapticsType type) {
  // The setting is not checked here: each Play*Haptic asks IsHapticsOn itself, so calling one of
  // them directly obeys the setting too.
  switch (type) {
    case HapticsType::Soft: PlaySoftHaptic(); break;
    case HapticsType::Medium: PlayMediumHaptic(); break;
    case HapticsType::Hard: PlayHardHaptic(); break;
  }
}

void HapticsController::PlaySoftHaptic() {
  if (IsHapticsOn()) engine::Haptics::PlayImpact(engine::HapticImpact::Medium);
}

void HapticsController::PlayMediumHaptic() {
  if (IsHapticsOn()) engine::Haptics::PlayImpact(engine::HapticImpact::Medium);
}

void HapticsController::PlayHardHaptic() {
  if (IsHapticsOn()) engine::Haptics::PlayImpact(engine::HapticImpact::Heavy);
}

}  // namespace Marvolt::Common
