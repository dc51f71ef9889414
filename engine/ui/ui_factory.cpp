// Widget trees built from the engine's components.
#include "engine/ui/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

// Builds widgets by nesting small builders. CreateRect makes a named child stretched over its
// parent, CreateImage and CreateText put one component on such a child, and the larger widgets
// combine these. A composite creates its parts first and then hands them to its controlling
// component, since the setters need the finished parts. The parent is used without a check, so it
// must not be null. Sizes and insets are in the units of the parent's rect.
Canvas* UiFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject* root = scene.CreateObject(std::move(name));
  // The result is dropped; the call is made so that the root has its RectTransform before the
  // canvas is added.
  RectTransform::Of(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  root->AddComponent<CanvasScaler>();
  return canvas;
}

RectTransform* UiFactory::CreateRect(GameObject* parent, std::string name) {
  GameObject* object = parent->CreateChild(std::move(name));
  RectTransform* rect = RectTransform::Of(object);
  rect->Stretch();
  return rect;
}

Image* UiFactory::CreateImage(GameObject* parent, std::string name, Color color) {
  RectTransform* rect = CreateRect(parent, std::move(name));
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Image* UiFactory::CreateRoundedRect(GameObject* parent, std::string name, Color color, float radius) {
  Image* image = CreateImage(parent, std::move(name), color);
  image->SetRoundedRect(radius);
  return image;
}

Text* UiFactory::CreateText(GameObject* parent, std::string name, std::string text, float size, Color color,
                            TextAlign align) {
  RectTransform* rect = CreateRect(parent, std::move(name));
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(align);
  // Labels let the pointer through, so a press on a button's or field's text reaches the graphic
  // behind it. Text that should react itself needs this turned on again by the caller.
  label->SetRaycastTarget(false);
  return label;
}

Text* UiFactory::CreateIcon(GameObject* parent, std::string name, std::string_view icon, float size,
                            Color color) {
  // The text starts empty because SetIcon supplies the content; size and colour still go through
  // the usual label path.
  Text* glyph = CreateText(parent, std::move(name), "", size, color, TextAlign::MiddleCenter);
  glyph->SetIcon(icon);
  glyph->SetWrap(false);
  return glyph;
}

Button* UiFactory::CreateButton(GameObject* parent, std::string name, std::string label, bool primary,
                                const Palette& palette, std::string_view icon, float fontSize) {
  // The background is the button's own object, so placing the returned button's rect moves and
  // sizes everything, and its graphic both catches the pointer and serves as the target graphic.
  Image* background =
      CreateRoundedRect(parent, std::move(name), primary ? palette.accent : palette.control, 16);
  GameObject* object = background->gameObject();
  auto* button = object->AddComponent<Button>();
  button->SetTargetGraphic(background);
  Color ink = primary ? palette.onAccent : palette.text;
  RectTransform* content = CreateRect(object, "Content");
  // Insets the content by 24 on the left and right, so the icon and label keep clear of the
  // rounded corners.
  content->Stretch(24, 0, 24, 0);
  auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->SetChildAlignment(TextAnchor::MiddleCenter);
  row->SetSpacing(16);
  // Without forced expansion the icon and label keep their own sizes and sit together in the
  // middle rather than being spread over the row.
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  // The icon is created before the label because the row follows child order. It is a tenth larger
  // than the text: 48.4 for a font size of 44. An empty icon or label creates no object, so it
  // takes no slot or spacing in the row.
  if (!icon.empty()) CreateIcon(content->gameObject(), "Icon", icon, fontSize * 1.1f, ink);
  if (!label.empty()) {
    Text* text = CreateText(content->gameObject(), "Label", std::move(label), fontSize, ink);
    text->SetBold(true);
    // One line only, which leaves shrinking as the way to fit: at font size 44 the best fit below
    // may go down to 26.4.
    text->SetWrap(false);
    // Long translations shrink a little rather than spill out of the button.
    text->SetBestFit(true, fontSize * 0.6f, fontSize);
  }
  return button;
}

Button* UiFactory::CreateIconButton(GameObject* parent, std::string name, std::string_view icon,
                                    Color background, Color glyph, float glyphSize) {
  Image* disc = CreateImage(parent, std::move(name), background);
  disc->SetShape(Image::Shape::Circle);
  auto* button = disc->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(disc);
  CreateIcon(disc->gameObject(), "Icon", icon, glyphSize, glyph);
  return button;
}

Toggle* UiFactory::CreateToggle(GameObject* parent, std::string name, std::string label, bool isOn,
                                const Palette& palette) {
  RectTransform* rect = CreateRect(parent, std::move(name));
  GameObject* object = rect->gameObject();
  // The whole row receives the pointer through a clear background.
  auto* hit = object->AddComponent<Image>();
  hit->SetColor({1, 1, 1, 0});
  // The toggle sits on the same object as the clear image, so a press on the label or the gap
  // beside the box counts as well as one on the box.
  auto* toggle = object->AddComponent<Toggle>();

  Image* box = CreateRoundedRect(object, "Background", palette.control, 14);
  box->rectTransform()->Place({0, 0.5f}, {72, 72});
  Image* check = CreateRoundedRect(box->gameObject(), "Checkmark", palette.accent, 14);
  check->SetRaycastTarget(false);
  // The group covers the tick's whole subtree, glyph included, so nothing drawn over the box takes
  // the pointer from it.
  check->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  CreateIcon(check->gameObject(), "Glyph", "fa-check", 44, palette.onAccent);
  Text* text = CreateText(object, "Label", std::move(label), 40, palette.text, TextAlign::MiddleLeft);
  // The left inset of 100 is the box's width of 72 plus a gap of 28; change the two together.
  text->rectTransform()->Stretch(100, 0, 0, 0);
  // A long label shrinks rather than breaking inside a word.
  text->SetWrap(false);
  text->SetBestFit(true, 24, 40);

  toggle->SetTargetGraphic(box);
  toggle->SetGraphic(check);
  // Set once the tick is assigned, and without raising the change event, so building a toggle that
  // starts on does not look like a user's click.
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

Slider* UiFactory::CreateSlider(GameObject* parent, std::string name, const Palette& palette) {
  RectTransform* rect = CreateRect(parent, std::move(name));
  GameObject* object = rect->gameObject();
  auto* slider = object->AddComponent<Slider>();
  constexpr float knob = 64, track = 16;

  // A radius of half the track's height makes its ends fully round.
  Image* background = CreateRoundedRect(object, "Background", palette.control, track / 2);
  background->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
  // Across stretched anchors a width delta of 0 means the slider's full width, while the height
  // stays fixed at the track's 16.
  background->rectTransform()->SetSizeDelta({0, track});

  RectTransform* fillArea = CreateRect(object, "Fill Area");
  fillArea->SetAnchors({0, 0.5f}, {1, 0.5f});
  // The fill area is one knob narrower than the slider, as wide as the handle's area below: on a
  // 400 wide slider both are 336, so the end of the fill and the handle travel the same distance.
  fillArea->SetSizeDelta({-knob, track});
  Image* fill = CreateRoundedRect(fillArea->gameObject(), "Fill", palette.accent, track / 2);
  fill->SetRaycastTarget(false);
  // Pulls the fill's left edge out by half a knob, 32, so that it starts at the track's end rather
  // than where the narrower fill area begins.
  fill->rectTransform()->SetOffsetMin({-knob / 2, 0});
  fill->rectTransform()->SetOffsetMax({0, 0});

  RectTransform* handleArea = CreateRect(object, "Handle Slide Area");
  // Half a knob of inset on each side keeps the round handle inside the slider at both ends of its
  // range.
  handleArea->Stretch(knob / 2, 0, knob / 2, 0);
  Image* handle = CreateImage(handleArea->gameObject(), "Handle", palette.accent);
  handle->SetShape(Image::Shape::Circle);
  // Only the width is fixed; a height delta of 0 leaves the height to the handle's anchors.
  handle->rectTransform()->SetSizeDelta({knob, 0});
  handle->rectTransform()->SetAnchoredPosition({0, 0});
  Image* dot = CreateImage(handle->gameObject(), "Dot", palette.surface);
  dot->SetShape(Image::Shape::Circle);
  // The dot is decoration, so presses on it go to the handle, which is the target graphic.
  dot->SetRaycastTarget(false);
  dot->rectTransform()->Place({0.5f, 0.5f}, {knob * 0.4f, knob * 0.4f});

  slider->SetTargetGraphic(handle);
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  return slider;
}

Scrollbar* UiFactory::CreateScrollbar(GameObject* parent, std::string name, bool vertical,
                                      const Palette& palette) {
  Image* track = CreateRoundedRect(parent, std::move(name), palette.control, 6);
  GameObject* object = track->gameObject();
  auto* bar = object->AddComponent<Scrollbar>();
  RectTransform* area = CreateRect(object, "Sliding Area");
  // The handle lives in its own area inside the track, so it can be positioned along it without
  // touching the track's rect.
  Image* handle = CreateRoundedRect(area->gameObject(), "Handle", palette.mutedText.WithAlpha(0.6f), 6);
  bar->SetTargetGraphic(handle);
  bar->SetHandleRect(handle->rectTransform());
  bar->SetDirection(vertical ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight);
  return bar;
}

UiFactory::ScrollView UiFactory::CreateScrollView(GameObject* parent, std::string name,
                                                  const Palette& palette, float spacing) {
  ScrollView view;
  RectTransform* rect = CreateRect(parent, std::move(name));
  GameObject* object = rect->gameObject();
  view.scroll = object->AddComponent<ScrollRect>();
  view.scroll->SetHorizontal(false);

  // The viewport leaves room for the scroll bar, so that rows never run under it.
  view.viewport = CreateRect(object, "Viewport");
  // The 24 on the right holds the bar placed further down: 12 wide and 6 in from the edge, it
  // covers 6 to 18, leaving 6 free beside the rows.
  view.viewport->Stretch(0, 0, 24, 0);
  view.viewport->gameObject()->AddComponent<RectMask2D>();
  // Clear, but it catches drags that start between the items.
  view.viewport->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0});

  view.content = CreateRect(view.viewport->gameObject(), "Content");
  // Anchors and pivot share y 0, so the content hangs from that edge of the viewport and grows
  // away from it as rows are added, while its width follows the viewport.
  view.content->SetAnchors({0, 0}, {1, 0});
  view.content->SetPivot({0.5f, 0});
  view.content->SetSizeDelta({0, 0});
  auto* list = view.content->gameObject()->AddComponent<VerticalLayoutGroup>();
  list->SetSpacing(spacing);
  // Rows keep their own heights instead of being stretched to share spare space.
  list->SetChildForceExpandHeight(false);
  // With both anchors at y 0 and a size delta of 0, the content would have no height; the fitter
  // gives it the list's preferred height, which is what there is to scroll.
  view.content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);

  view.verticalBar = CreateScrollbar(object, "Scrollbar Vertical", true, palette);
  RectTransform* barRect = RectTransform::Of(view.verticalBar->gameObject());
  barRect->SetAnchors({1, 0}, {1, 1});
  barRect->SetPivot({1, 0.5f});
  // The bar is 24 shorter than the view, and with its pivot at mid-height that leaves 12 at each
  // end.
  barRect->SetSizeDelta({12, -24});
  barRect->SetAnchoredPosition({-6, 0});

  // The scroll view is wired last, once content, viewport and bar all exist with their rects set.
  view.scroll->SetContent(view.content);
  view.scroll->SetViewport(view.viewport);
  view.scroll->SetVerticalScrollbar(view.verticalBar);
  view.scroll->SetVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
  return view;
}

InputField* UiFactory::CreateInputField(GameObject* parent, std::string name, std::string placeholder,
                                        const Palette& palette, float fontSize) {
  Image* background = CreateRoundedRect(parent, std::move(name), palette.control, 16);
  GameObject* object = background->gameObject();
  auto* field = object->AddComponent<InputField>();
  Text* hint = CreateText(object, "Placeholder", std::move(placeholder), fontSize, palette.mutedText,
                          TextAlign::MiddleLeft);
  hint->rectTransform()->Stretch(28, 0, 28, 0);
  hint->SetWrap(false);
  // Typed text gets the same insets, size and alignment as the placeholder, so the first character
  // appears where the hint began. If one is changed, change the other too.
  Text* text = CreateText(object, "Text", "", fontSize, palette.text, TextAlign::MiddleLeft);
  text->rectTransform()->Stretch(28, 0, 28, 0);
  text->SetWrap(false);
  // Both texts ignore the pointer, so the background is what receives the press that reaches the
  // field.
  field->SetTargetGraphic(background);
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  field->SetCaretColor(palette.accent);
  return field;
}

}  // namespace engine
