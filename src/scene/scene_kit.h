// The game scene's shared building pieces (themed labels, dialogs, card buttons, round buttons and the
// theme lists), handed to the files that build further screens so that every screen looks the same.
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
  std::function<void(engine::Graphic*)> light, accent, notes, text;
};

}  // namespace scene
