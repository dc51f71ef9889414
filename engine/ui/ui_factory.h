// Builders for common widget trees (a canvas, labels, icons, buttons, toggles, sliders, scroll bars,
// scroll views, input fields), so that screens are built in code in a few lines. Each returns the
// widget's main component; its object is named as given and stretched over the parent until placed.
// Main thread, usually inside Scene::Build.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Scene;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class Toggle;

class UiFactory {
 public:
  // The colours a widget is built with.
  struct Palette {
    Color surface = Color::FromHex("#FFFFFF");
    Color text = Color::FromHex("#1F2A44");
    Color mutedText = Color::FromHex("#4F5C78");
    Color accent = Color::FromHex("#2F6BEA");
    Color onAccent = Color::FromHex("#FFFFFF");
    Color control = Color::FromHex("#E6EBF5");
  };

  struct ScrollView {
    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* verticalBar = nullptr;
  };

  // A root object with a Canvas and a CanvasScaler at the 1080 x 1920 reference, matching the width.
  static Canvas* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
  static RectTransform* CreateRect(GameObject* parent, std::string name);
  static Image* CreateImage(GameObject* parent, std::string name, Color color);
  static Image* CreateRoundedRect(GameObject* parent, std::string name, Color color, float radius);
  static Text* CreateText(GameObject* parent, std::string name, std::string text, float size, Color color,
                          TextAlign align = TextAlign::MiddleCenter);
  // A Font Awesome glyph by name ("fa-undo").
  static Text* CreateIcon(GameObject* parent, std::string name, std::string_view icon, float size,
                          Color color);
  // A rounded button; filled with the accent colour when primary, with the control colour otherwise.
  // An icon name puts the glyph before the label (or alone when the label is empty).
  static Button* CreateButton(GameObject* parent, std::string name, std::string label, bool primary,
                              const Palette& palette, std::string_view icon = {}, float fontSize = 44);
  // A round icon button.
  static Button* CreateIconButton(GameObject* parent, std::string name, std::string_view icon,
                                  Color background, Color glyph, float glyphSize = 56);
  // A check box with a label to its right.
  static Toggle* CreateToggle(GameObject* parent, std::string name, std::string label, bool isOn,
                              const Palette& palette);
  // A horizontal slider with a fill and a round handle.
  static Slider* CreateSlider(GameObject* parent, std::string name, const Palette& palette);
  static Scrollbar* CreateScrollbar(GameObject* parent, std::string name, bool vertical,
                                    const Palette& palette);
  // A vertical scroll view: viewport (clipping), content (a vertical list sized by its children) and
  // an auto-hiding scroll bar on the right.
  static ScrollView CreateScrollView(GameObject* parent, std::string name, const Palette& palette,
                                     float spacing = 8);
  static InputField* CreateInputField(GameObject* parent, std::string name, std::string placeholder,
                                      const Palette& palette, float fontSize = 40);
};

}  // namespace engine
