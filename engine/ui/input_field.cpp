// Text entry: focus, UTF-8-safe editing at the caret, filtering and the caret's placement.
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/text/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using Utf8::IsContinuation;

// Edits a UTF-8 string at a caret held as a byte offset and mirrors it to a label, a placeholder
// and a caret image. Update polls the keyboard while the field is focused; typed text goes through
// Filter by way of Insert, and whole replacements by way of Apply. A change refreshes the label,
// which also moves the caret, before listeners hear of it. ActivateInputField starts an edit and
// DeactivateInputField ends it, and both switch SDL text input along with the focus flag.
std::size_t PrevBoundary(const std::string& s, std::size_t pos) {
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && IsContinuation(static_cast<unsigned char>(s[pos]))) --pos;
  return pos;
}

// Steps over one byte, then over the continuation bytes after it: in "aé" (3 bytes) position 1
// goes to 3. A position at or past the end gives the size.
std::size_t NextBoundary(const std::string& s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  ++pos;
  while (pos < s.size() && IsContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
  return pos;
}

// SDL text input belongs to the video subsystem. Without it the field still takes focus and edits,
// but skips the start and stop calls.
bool HasSdlVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void InputField::SetTextComponent(Text* text) {
  text_component_ = text;
  // The caret image is a child of the old label, so it is forgotten here; UpdateCaret makes one
  // under the new label when the field is focused.
  caret_image_.Reset();
  if (gameObject() && text) UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
  // A negative limit becomes 0, which Filter takes as no limit.
  characterLimit_ = std::max(0, limit);
  // Filtering the current text again cuts it to the new limit. Apply takes its own copy, so it can
  // clear text_ first.
  Apply(text_, true);
}

void InputField::SetCaretColor(Color color) {
  caretColor_ = color;
  if (Image* caret = caret_image_.Get()) caret->SetColor(color);
}

// Keeps what the field accepts: valid UTF-8 without control characters (newlines only in multi-line
// fields), the content type's characters, within the limits. `at` is where the text goes in text_.
std::string InputField::Filter(std::string_view typed, std::size_t at) const {
  std::string out;
  // Both counts start from the text already held, so the limits bound the total and not just the
  // typed part.
  std::size_t count = Utf8::CodePointCount(text_);
  std::size_t bytes = text_.size();
  bool hasPoint = text_.find('.') != std::string::npos;
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t n = Utf8::SequenceLength(typed, i);
    // A length of 0 marks an invalid sequence; skipping a single byte lets decoding resume at the
    // next valid one.
    if (n == 0) {
      ++i;
      continue;
    }
    std::string_view cp = typed.substr(i, n);
    i += n;
    auto c = static_cast<unsigned char>(cp[0]);
    bool newline = c == '\n' || c == '\r';
    if ((c < 0x20 && !(newline && lineType_ == LineType::MultiLineNewline)) || c == 0x7F) continue;
    if (newline) cp = "\n";
    if (contentType_ != ContentType::Standard) {
      bool digit = c >= '0' && c <= '9';
      // A minus is accepted only as the first character of an insertion at the very front, and
      // only once: "-5" typed at the start of "12" gives "-512".
      bool minus = c == '-' && at == 0 && out.empty() && text_.find('-') == std::string::npos;
      bool point = contentType_ == ContentType::DecimalNumber && c == '.' && !hasPoint;
      if (!digit && !minus && !point) continue;
      // Remembers a point accepted in this same call, so "1.2.3" set on a decimal field becomes
      // "1.23".
      hasPoint = hasPoint || point;
    }
    if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
    // The size is checked per whole code point, so the cut never splits a sequence. Stopping here
    // drops the rest of the input.
    if (bytes + cp.size() > kMaxBytes) break;
    out.append(cp);
    ++count;
    bytes += cp.size();
  }
  return out;
}

void InputField::Apply(std::string text, bool notify) {
  std::string old = std::move(text_);
  // Filter measures against text_, so the old text must go first. With a limit of 5, replacing
  // "hello" by "world" would otherwise accept nothing.
  text_.clear();
  caret_ = 0;
  text_ = Filter(text, 0);
  caret_ = text_.size();
  UpdateLabel();
  if (notify && text_ != old) onValueChanged.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
  std::string accepted = Filter(typed, caret_);
  // Input that is filtered out entirely raises no event.
  if (accepted.empty()) return;
  text_.insert(caret_, accepted);
  caret_ += accepted.size();
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

int InputField::caretPosition() const {
  return static_cast<int>(Utf8::CodePointCount(std::string_view(text_).substr(0, caret_)));
}

// Walks code point by code point, so the caret lands on a boundary. Negative positions give the
// start and too large ones the end.
void InputField::SetCaretPosition(int position) {
  std::size_t pos = 0;
  for (int i = 0; i < position && pos < text_.size(); ++i) pos = NextBoundary(text_, pos);
  caret_ = pos;
  UpdateCaret();
}

void InputField::ActivateInputField() {
  // Selection and click both lead here; whichever comes second finds the field focused and
  // returns, so the caret isn't sent to the end again.
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = text_.size();
  if (HasSdlVideo()) SDL_StartTextInput();
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before any callback, so a nested or repeated call returns at once and onEndEdit is
  // raised once per edit.
  focused_ = false;
  if (HasSdlVideo()) SDL_StopTextInput();
  UpdateLabel();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnLayoutApplied() {
  if (focused_) UpdateCaret();
}

void InputField::Awake() {
  Selectable::Awake();
  UpdateLabel();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  if (auto* ui = UiSystem::Of(this)) ui->AddLayoutListener(this);
}

void InputField::OnDisable() {
  if (auto* ui = UiSystem::Of(this)) ui->RemoveLayoutListener(this);
  if (focused_) {
    if (Scene* s = scene(); s && s->runtime()) {
      auto& events = EventSystem::Of(*s->runtime());
      if (events.currentSelectedGameObject() == gameObject()) events.SetSelectedGameObject(nullptr);
    }
    // If clearing the selection already ended the edit through OnDeselect, this does nothing. It
    // is needed when another object is selected or there is no runtime.
    DeactivateInputField();
  }
  Selectable::OnDisable();
}

// Drops the focus without raising onEndEdit or touching the label.
void InputField::OnDestroy() {
  if (focused_ && HasSdlVideo()) SDL_StopTextInput();
  focused_ = false;
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Read first but acted on last, so text typed in the same frame as the ending key still reaches
  // onEndEdit.
  bool endEdit =
      Input::GetKeyDown(Key::Escape) || (Input::GetKeyDown(Key::Return) && lineType_ == LineType::SingleLine);
  if (const std::string& typed = Input::TypedText(); !typed.empty()) Insert(typed);
  // Going through Insert keeps the limits, and the number content types reject the line break.
  if (Input::GetKeyDown(Key::Return) && lineType_ == LineType::MultiLineNewline) Insert("\n");
  if (Input::GetKeyDown(Key::Backspace) && caret_ > 0) {
    std::size_t from = PrevBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  if (Input::GetKeyDown(Key::Delete) && caret_ < text_.size()) {
    // The caret offset stays put, as the text behind it moves up to it.
    text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  if (Input::GetKeyDown(Key::Left)) {
    caret_ = PrevBoundary(text_, caret_);
    UpdateCaret();
  }
  if (Input::GetKeyDown(Key::Right)) {
    caret_ = NextBoundary(text_, caret_);
    UpdateCaret();
  }
  if (endEdit) {
    if (Scene* s = scene(); s && s->runtime()) {
      auto& events = EventSystem::Of(*s->runtime());
      if (events.currentSelectedGameObject() == gameObject()) events.SetSelectedGameObject(nullptr);
    }
    DeactivateInputField();
  }
}

void InputField::UpdateLabel() {
  if (Text* label = text_component_.Get()) label->SetText(text_);
  if (Graphic* ph = placeholder_.Get()) ph->SetEnabled(text_.empty());
  UpdateCaret();
}

void InputField::UpdateCaret() {
  Text* label = text_component_.Get();
  if (!label || !gameObject()) return;
  Image* caret = caret_image_.Get();
  if (!caret) {
    // The caret object is created only once the field is first focused with a label set.
    if (!focused_) return;
    GameObject* object = label->gameObject()->CreateChild("Caret");
    RectTransform::Of(object);
    // Keeps a layout group on the label from arranging the caret as one of its children.
    object->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    caret = object->AddComponent<Image>();
    caret->SetRaycastTarget(false);
    caret->SetColor(caretColor_);
    caret_image_ = caret;
  }
  caret->gameObject()->SetActive(focused_);
  if (!focused_) return;
  // The caret sits after the text before it, where the label's alignment puts that text.
  int align = static_cast<int>(label->alignment());
  // The alignment value counts row by row in a 3 by 3 grid: 5 gives column 1 and row 0.5.
  float column = static_cast<float>(align % 3) * 0.5f, row = static_cast<float>(align / 3) * 0.5f;
  std::string_view all(text_);
  // Finds the line holding the caret. In "ab\ncd" with the caret at 4, the line is "cd" and the
  // prefix "c". At 0 there is nothing before the caret, and subtracting 1 would wrap around.
  std::size_t lineStart = caret_ == 0 ? std::string_view::npos : all.rfind('\n', caret_ - 1);
  std::size_t ls = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  std::size_t le = std::min(all.find('\n', caret_), all.size());
  std::string_view line = all.substr(ls, le - ls);
  std::string_view prefix = all.substr(ls, caret_ - ls);
  float x = label->MeasureWidth(prefix) - label->MeasureWidth(line) * column;
  float height = label->ResolvedFontSize() * 1.2f;
  RectTransform* rt = RectTransform::Of(caret->gameObject());
  rt->SetAnchors({column, row}, {column, row});
  rt->SetPivot({0.5f, row});
  rt->SetSizeDelta({caretWidth_, height});
  rt->SetAnchoredPosition({x, 0});
}

}  // namespace engine
