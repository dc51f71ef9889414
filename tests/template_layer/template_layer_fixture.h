// A fresh engine carrying the template layer (the game master with dialogs, overlay, fader, music and
// sound) without the game's screens; the report request is switched off unless a test sets a host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/dialog_controller.h"
#include "components/dialog_overlay.h"
#include "components/game_master.h"
#include "components/music.h"
#include "components/screen_fader.h"
#include "components/sound.h"
#include "components/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/settings.h"
#include "engine/ui/image.h"
#include "scene/template_layer.h"
#include "support/test_engine.h"

namespace template_layer_test {

class TemplateLayerTest : public ::testing::Test {
 protected:
  explicit TemplateLayerTest(const std::string& reportHost = "") {
    engine::Settings::Override("templateReportHost", reportHost);
  }

  // Builds the layer and runs its first frame (its Start steps).
  void BuildLayer() {
    master = engine.scene().Instantiate(scene::BuildGameMaster);
    engine.Step();
    controller = DialogController::instance;
  }

  bool OverlayOn() {
    auto* image = engine.scene().Find("GameMaster/DialogOverlay/Overlay")->GetComponent<engine::Image>();
    return image->enabled();
  }

  void PressEscape() {
    engine::Input::InjectKey(engine::Key::Escape, true);
    engine.Step();
    engine::Input::InjectKey(engine::Key::Escape, false);
    engine.Step();
  }

  // Roots of the scene with this name.
  int RootsNamed(const std::string& name) {
    int n = 0;
    for (std::size_t i = 0; i < engine.scene().RootCount(); ++i) n += engine.scene().Root(i)->name() == name;
    return n;
  }

  testing_support::TestEngine engine;
  engine::GameObject* master = nullptr;
  DialogController* controller = nullptr;
};

}  // namespace template_layer_test
