// A headless engine with the tutorial overlay built over a canvas, and helpers that swipe with one
// finger at drawable pixels and step the engine frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/swipe_ui.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_factory.h"
#include "scene/education_scene.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/education.h"
#include "support/test_engine.h"

namespace tutorial_test {

inline void Swipe(testing_support::TestEngine& engine, float fromX, float toX, float y = 900) {
  engine::PointerEvent down;
  down.type = engine::PointerEvent::Type::Down;
  down.position = {fromX, y};
  engine::Input::InjectPointer(down);
  engine.Step();
  engine::PointerEvent up = down;
  up.type = engine::PointerEvent::Type::Up;
  up.position = {toX, y};
  engine::Input::InjectPointer(up);
  engine.Step();
}

class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    host = std::make_unique<engine::HeadlessHost>(engine.runtime(), engine::HeadlessOptions{});
  }
  ~TutorialTest() override {
    engine.scene().Clear(false);
    host.reset();
  }

  // Builds the overlay over a frame of the given width (units) centred on the canvas; `keepPages`
  // below the built count moves the last pages out of the pager before anything awakes.
  void Build(float frameWidth = 1080, int keepPages = 0) {
    engine.scene().Build([&] {
      canvas = engine::UiFactory::CreateCanvas(engine.scene(), "Canvas")->gameObject();
      engine::RectTransform* frame = engine::UiFactory::CreateRect(canvas, "Frame");
      frame->Place({0.5f, 0.5f}, {frameWidth, 1920});
      education = scene::BuildEducation(engine.scene(), frame->gameObject());
      if (keepPages > 0) {
        // Moved aside rather than destroyed: the pager counts its children when it awakes.
        engine::GameObject* spare = engine::UiFactory::CreateRect(canvas, "Spare")->gameObject();
        spare->SetActive(false);
        engine::GameObject* content = education->_scrollRect->content()->gameObject();
        while (static_cast<int>(content->ChildCount()) > keepPages)
          content->Child(content->ChildCount() - 1)->SetParent(spare);
      }
    });
    engine.StepFrames(3, 1.0 / 60);
  }

  engine::Scrollbar& bar() { return *education->_scrollRect->horizontalScrollbar(); }
  SwipeUI& swipe() { return *education->_swipeUI; }
  float PageWidth(int i) {
    engine.Step();
    return education->Page(i)->size().x;
  }
  bool Shown() { return education->_canvasGroup->alpha() == 1.f && education->_canvasGroup->blocksRaycasts(); }
  Marvolt::Sudoku::Profile::Player& player() { return Marvolt::Sudoku::GameManager::Player(); }

  testing_support::TestEngine engine;
  testing_support::LogRecorder log;
  std::unique_ptr<engine::HeadlessHost> host;
  engine::GameObject* canvas = nullptr;
  Marvolt::Sudoku::UI::Education* education = nullptr;
};

}  // namespace tutorial_test
