// A one-line (or multi-line) text entry: pressing it takes the keyboard focus and shows a caret;
// typed text (SDL text input), backspace, delete and the arrow keys edit at the caret; Return (one
// line) or Escape ends the edit. A placeholder shows while the text is empty. Main thread.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Graphic;
class Image;
class Text;

class InputField final : public Selectable, public IPointerClickHandler, public ILayoutListener {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };
  enum class LineType { SingleLine, MultiLineNewline };

  // Raised with the new text after each edit, and by SetText.
  Event<const std::string&> onValueChanged;
  // Raised with the text when the edit ends (Return, Escape, focus lost).
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut at the character limit.
  void SetText(std::string text) { Apply(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

  Text* textComponent() const { return text_component_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);
  // In code points; 0: no limit (a hard cap of kMaxBytes bytes always holds).
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type) { contentType_ = type; }
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType type) { lineType_ = type; }
  Color caretColor() const { return caretColor_; }
  void SetCaretColor(Color color);
  // Units.
  void SetCaretWidth(float width) { caretWidth_ = width; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // In code points from the start.
  int caretPosition() const;
  void SetCaretPosition(int position);

  static constexpr std::size_t kMaxBytes = 4096;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnLayoutApplied() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 protected:
  bool SelectsOnPress() const override { return true; }

 private:
  void Apply(std::string text, bool notify);
  std::string Filter(std::string_view typed, std::size_t at) const;
  void Insert(std::string_view typed);
  void UpdateLabel();
  void UpdateCaret();

  std::string text_;
  std::size_t caret_ = 0;  // byte offset at a code point boundary
  Weak<Text> text_component_;
  Weak<Graphic> placeholder_;
  Weak<Image> caret_image_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  Color caretColor_{0.12f, 0.16f, 0.27f, 1};
  float caretWidth_ = 4;
  bool focused_ = false;
};

}  // namespace engine
