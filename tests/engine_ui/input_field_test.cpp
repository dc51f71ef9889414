// Text entry: focus by press, editing at the caret over multi-byte text, filters and limits, the end
// of an edit.
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Drives one input field through injected text, keys and clicks, and checks its text, caret, focus
// and callbacks. Each injected event is followed by a Step, which lets the UI handle it before the
// next check. The field covers 600 x 100 at the canvas's corner, so a click at (300, 50) hits its
// middle; changes and ends collect what the two callbacks report, in order.
class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    field = engine::UiFactory::CreateInputField(canvasObject, "Field", "Type here", {});
    engine::RectTransform::Of(field->gameObject())->Place({0, 0}, {600, 100});
    field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
    Step();
  }
  void Type(const std::string& text) {
    engine::Input::InjectText(text);
    Step();
  }
  // Down and up are stepped apart, so that two presses of the same key in a row arrive as two.
  void Press(engine::Key key) {
    engine::Input::InjectKey(key, true);
    Step();
    engine::Input::InjectKey(key, false);
    Step();
  }
  engine::Graphic* placeholder() { return field->placeholder(); }

  engine::InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, PressingFocusesAndTypingEditsAtTheCaret) {
  Type("ignored");
  EXPECT_EQ(field->text(), "") << "nothing is typed into a field without focus";
  Click(300, 50);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(engine::EventSystem::Current().currentSelectedGameObject(), field->gameObject());
  EXPECT_TRUE(placeholder()->enabled());
  Type("Выбор");
  EXPECT_FALSE(placeholder()->enabled());
  Press(engine::Key::Backspace);
  EXPECT_EQ(field->text(), "Выбо");
  // The caret goes from 4 back to 2, the insertion moves it to 3, and Delete then removes the
  // letter after it. Positions count code points: in bytes the caret would be at 6.
  Press(engine::Key::Left);
  Press(engine::Key::Left);
  Type("ё");
  EXPECT_EQ(field->text(), "Выёбо");
  EXPECT_EQ(field->caretPosition(), 3);
  Press(engine::Key::Delete);
  EXPECT_EQ(field->text(), "Выёо");
  EXPECT_EQ(field->textComponent()->text(), "Выёо");
  EXPECT_EQ(changes.back(), "Выёо");
  EXPECT_TRUE(ends.empty());

  Press(engine::Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Выёо"}));
  EXPECT_EQ(engine::EventSystem::Current().currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  // Gives the second click, at the centre of this box, something to hit outside the field.
  ImageBox("Elsewhere", 0, 500, 100, 100);
  Click(300, 50);
  Type("x");
  Click(50, 550);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
}

TEST_F(InputFieldTest, FiltersControlCharactersInvalidBytesAndCountsTheLimitInCodePoints) {
  struct Case {
    engine::InputField::ContentType type;
    int limit;
    std::string typed;
    std::string result;
  };
  // A limit of 0 means no limit. In the second case \xC3 lacks its continuation byte, so it goes
  // but the bracket after it stays, and the cut-off \xE2\x82 goes whole. The integer keeps only
  // its leading minus, and the decimal only its first point.
  const Case cases[] = {
      {engine::InputField::ContentType::Standard, 0, "a\tb\x01\x7F\nc", "abc"},
      {engine::InputField::ContentType::Standard, 0, "ok\xFF\xC3(\xE2\x82", "ok("},
      {engine::InputField::ContentType::Standard, 3, "Chọn độ", "Chọ"},
      {engine::InputField::ContentType::IntegerNumber, 0, "-12a-3.5", "-1235"},
      {engine::InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    // The field is shared by the cases, so each starts empty and ends without focus.
    field->SetText("");
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.result);
    field->DeactivateInputField();
  }
  field->SetContentType(engine::InputField::ContentType::Standard);
  // With the limit lifted only the byte cap cuts the text; one-byte letters let the cut land
  // exactly on it.
  field->SetCharacterLimit(0);
  field->SetText(std::string(10000, 'a'));
  EXPECT_EQ(field->text().size(), engine::InputField::kMaxBytes);
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
  field->SetInteractable(false);
  Click(300, 50);
  EXPECT_FALSE(field->isFocused());
  Type("x");
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace ui_test
