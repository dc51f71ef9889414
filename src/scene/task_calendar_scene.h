// The daily challenges' screens: the calendar tab, the replay question, the cup dialog and the daily
// card of the home tab. The game scene hands over its shared pieces (labels, dialogs, buttons and the
// theme lists) through SceneKit so every screen looks the same.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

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

namespace scene {

struct SceneKit {
  struct Dialog {
    engine::GameObject* root = nullptr;
    engine::GameObject* card = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* close = nullptr;
  };
  // A themed label: (parent, name, text, size, bold, align, muted).
  std::function<engine::Text*(engine::GameObject*, std::string, std::string, float, bool, engine::TextAlign,
                              bool)>
      label;
  // A hidden centred card with a close button over a dim: (parent, name, card height).
  std::function<Dialog(engine::GameObject*, std::string, float)> dialog;
  // A card's title at y from its top.
  std::function<engine::Text*(engine::GameObject*, const std::string&, float)> title;
  // A full-width card action at y: (card, name, label, primary, y, icon).
  std::function<engine::Button*(engine::GameObject*, std::string, std::string, bool, float, std::string_view)>
      cardButton;
  // A round icon button: (parent, name, icon, diameter, glyph size).
  std::function<engine::Button*(engine::GameObject*, std::string, std::string_view, float, float)> round;
  // Registration for repainting on a theme change.
  std::function<void(engine::Graphic*)> light, accent, notes;
};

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
