// The daily challenges' screens: the calendar tab, the replay question, the cup dialog and the daily
// card of the home tab. The game scene hands over its shared pieces (labels, dialogs, buttons and the
// theme lists) through SceneKit so every screen looks the same.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/backend/sprite.h"
#include "scene/scene_kit.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Tasks {
class TaskCalendarView;
class TaskCupGotView;
class TaskRestartView;
}  // namespace Marvolt::Sudoku::Tasks
namespace Marvolt::Sudoku::UI {
class HomeTab;
}

namespace Marvolt::Core::Backend {
class OfflineMsg;
}  // namespace Marvolt::Core::Backend

namespace scene {

// A built-in picture, decoded later as `when` says; none (with a logged error) when it is missing or
// not a picture, no texture (logged) when its data is broken.
Marvolt::Core::Backend::Sprite LoadSprite(const char* name, Marvolt::Core::Backend::Sprite::Decoding when);
// The offline message with its try-again button: a hidden pill 400 units below the top of parent.
Marvolt::Core::Backend::OfflineMsg* BuildOffline(const SceneKit& kit, engine::GameObject* parent);

struct DailyDialogs {
  Marvolt::Sudoku::Tasks::TaskRestartView* restart = nullptr;
  Marvolt::Sudoku::Tasks::TaskCupGotView* cupGot = nullptr;
};

// The calendar tab under `contents`, inactive.
Marvolt::Sudoku::Tasks::TaskCalendarView* BuildTaskCalendar(const SceneKit& kit,
                                                            engine::GameObject* contents);
// The replay question and the cup dialog over `canvas`, linked with the calendar. Built after the
// level-complete dialog, so that the cup comes over it.
DailyDialogs BuildDailyDialogs(const SceneKit& kit, engine::GameObject* canvas,
                               Marvolt::Sudoku::Tasks::TaskCalendarView* calendar);

// The daily-challenge card (today's date and its Play / Continue / Done button) in the home tab's
// column at y from its top.
void BuildDailyCard(const SceneKit& kit, engine::GameObject* column, float y,
                    Marvolt::Sudoku::UI::HomeTab* tab);

}  // namespace scene
