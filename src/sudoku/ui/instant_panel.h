// Helpers of the dialogs that appear and go at once (no fade): showing a canvas group, reading whether
// it is shown, and the click cue.
#pragma once

#include "core/audio_core.h"
#include "engine/ui/canvas_group.h"

namespace Marvolt::Sudoku::UI {

class InstantPanel {
 public:
  // Alpha 1 with input, or alpha 0 letting input pass.
  static void SetShown(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
  }
  static bool IsShown(const engine::CanvasGroup* group) { return group && group->alpha() > 0.5f; }
  // The cue plays when the sound player exists.
  static void Play(Core::AudioCore::AudioType type = Core::AudioCore::AudioType::ButtonClick) {
    if (auto* audio = Core::AudioCore::instance) audio->Play(type);
  }
};

}  // namespace Marvolt::Sudoku::UI
