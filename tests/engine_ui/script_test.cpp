// The automation script: parse errors with line numbers, and a run against a small scene (clicks by
// path, typing, expectations with their actual values, screenshots).
#include "engine/ui/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/script_runner.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Script;
using engine::ScriptCommand;

// Parses script text into commands and errors, then runs scripts against a small widget scene. The
// parser tests look at the Script alone. The run tests share a fixture that builds the scene in
// its constructor; its Run parses the text, hands it to a new ScriptRunner and collects failure
// messages in reports. Clicks on Play raise a counter that is also shown in a label, so a test can
// check an effect both from C++ and from inside the script.
TEST(ScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  Script s = Script::Parse(
      "# a comment\n"
      "\n"
      "click Canvas/Home/Play\r\n"
      "tap 10 20.5\n"
      "drag 1 2 3 4\n"
      "drag 1 2 3 4 0.5\n"
      "   key escape\n"
      "type Chọn độ khó  \n"
      "wait 1.5\n"
      "screenshot home/portrait.png\n"
      "expect Errors text Errors: 1/3\n"
      "expect \"My Label\" text \"  padded \"\n");
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty error list.
  ASSERT_TRUE(s.ok()) << s.errors().front();
  const auto& c = s.commands();
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Click);
  EXPECT_EQ(c[0].path, "Canvas/Home/Play");
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].x1, 10);
  EXPECT_EQ(c[1].y1, 20.5f);
  // A drag without a fifth number takes 0.3 s; the next command gives 0.5 explicitly.
  EXPECT_EQ(c[2].seconds, 0.3);
  EXPECT_EQ(c[3].seconds, 0.5);
  EXPECT_EQ(c[4].value, "escape");
  // Unquoted text loses its trailing spaces but keeps the inner ones. Quotes preserve the padding,
  // as the last command shows.
  EXPECT_EQ(c[5].value, "Chọn độ khó");
  EXPECT_EQ(c[6].seconds, 1.5);
  EXPECT_EQ(c[7].value, "home/portrait.png");
  EXPECT_EQ(c[8].property, "text");
  EXPECT_EQ(c[8].value, "Errors: 1/3");
  EXPECT_EQ(c[9].path, "My Label");
  EXPECT_EQ(c[9].value, "  padded ");
}

TEST(ScriptParse, ReportsEachMalformedLineWithItsNumber) {
  struct Case {
    std::string line;
    std::string message;
  };
  // The last entry passes an explicit length of 9 so that the string keeps the NUL and the b after
  // it; built from the bare literal, it would end at "click a".
  const Case cases[] = {
      {"clik Play", "unknown command 'clik'"},
      {"click", "expected 'click PATH'"},
      {"tap 10", "expected 'tap X Y'"},
      {"tap ten 20", "'ten' is not a coordinate"},
      {"tap 1e9 20", "'1e9' is not a coordinate"},
      {"tap nan 20", "'nan' is not a coordinate"},
      {"drag 1 2 3", "expected 'drag X1 Y1 X2 Y2 [SECONDS]'"},
      {"drag 1 2 3 4 -1", "'-1' is not a number of seconds"},
      {"wait forever", "'forever' is not a number of seconds"},
      {"wait 99999", "'99999' is not a number of seconds"},
      {"key hyper", "unknown key 'hyper'"},
      {"type", "expected 'type TEXT'"},
      {"screenshot ../escape.png", "must be a relative path"},
      {"screenshot /tmp/x.png", "must be a relative path"},
      {"screenshot a//b.png", "must be a relative path"},
      {"expect Play", "expected 'expect PATH PROPERTY VALUE'"},
      {"expect Play colour #FFFFFF", "unknown property 'colour'"},
      {"expect Play text", "expected a value"},
      {"click \"Play", "unterminated quote"},
      {std::string(5000, 'x'), "line is longer than 4096 bytes"},
      {std::string("click a\0b", 9), "NUL byte"},
  };
  for (const Case& c : cases) {
    // Cutting the trace to 40 characters keeps the 5000-character case from flooding the output.
    SCOPED_TRACE(c.line.substr(0, 40));
    // The bad line sits between two valid ones, so its number must be 2 and parsing must carry on
    // after it to collect both waits.
    Script s = Script::Parse("wait 0\n" + c.line + "\nwait 0\n", "t.txt");
    ASSERT_EQ(s.errors().size(), 1u);
    EXPECT_NE(s.errors()[0].find("t.txt:2: "), std::string::npos) << s.errors()[0];
    EXPECT_NE(s.errors()[0].find(c.message), std::string::npos) << s.errors()[0];
    EXPECT_EQ(s.commands().size(), 2u) << "the good lines are kept";
  }
}

TEST(ScriptParse, HostileInputNeverBreaksTheParser) {
  std::string noise;
  // 7919 is odd, so each run of 256 steps produces all 256 byte values, NUL and newline included.
  // The noise is the same on every run, and the largest product, about 158 million, fits in an
  // int.
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919) % 256);
  Script s = Script::Parse(noise);
  EXPECT_FALSE(s.ok());
  // Newlines alone would be harmless blank lines, so this failure comes from being one byte over
  // the size limit.
  EXPECT_FALSE(Script::Parse(std::string(Script::kMaxScriptBytes + 1, '\n')).ok());
  EXPECT_FALSE(Script::Load("/nonexistent/script.txt").ok());
}

class ScriptRunTest : public UiTest {
 protected:
  ScriptRunTest() {
    engine::UiFactory::Palette palette;
    engine.scene().Build([&] {
      engine::GameObject* home = canvasObject->CreateChild("Home");
      engine::RectTransform::Of(home)->Stretch();
      play = engine::UiFactory::CreateButton(home, "Play", "Play", true, palette);
      engine::RectTransform::Of(play->gameObject())->Place({0.5f, 0}, {400, 120}, {0, 100});
      label = engine::UiFactory::CreateText(home, "Count", "0", 40, palette.text);
      label->rectTransform()->Place({0.5f, 0}, {400, 60}, {0, 300});
      engine::Toggle* toggle = engine::UiFactory::CreateToggle(home, "Sound", "Sound", false, palette);
      engine::RectTransform::Of(toggle->gameObject())->Place({0.5f, 0}, {400, 100}, {0, 400});
      field = engine::UiFactory::CreateInputField(home, "Name", "Your name", palette);
      engine::RectTransform::Of(field->gameObject())->Place({0.5f, 0}, {600, 100}, {0, 600});
      engine::Image* cover = engine::UiFactory::CreateImage(home, "Cover", {0, 0, 0, 0.5f});
      engine::RectTransform::Of(cover->gameObject())->Place({0.5f, 0}, {400, 100}, {0, 800});
      engine::Button* hidden = engine::UiFactory::CreateButton(home, "Under", "Under", false, palette);
      engine::RectTransform::Of(hidden->gameObject())->Place({0.5f, 0}, {200, 50}, {0, 820});
      // Moves Under behind its siblings, so that Cover, which overlaps it, takes the pointer. The
      // covered-click case depends on this order.
      hidden->gameObject()->SetAsFirstSibling();
      engine::GameObject* closed = canvasObject->CreateChild("Closed");
      engine::RectTransform::Of(closed)->Stretch();
      auto* closedGroup = closed->AddComponent<engine::CanvasGroup>();
      // Ghost stays active and is hidden by its group's alpha alone. Closed is created after Home
      // and so lies above it; not blocking raycasts keeps it from taking clicks meant for Home's
      // widgets.
      closedGroup->SetAlpha(0);
      closedGroup->SetBlocksRaycasts(false);
      engine::UiFactory::CreateButton(closed, "Ghost", "Ghost", false, palette);
    });
    play->onClick.Add([this] { label->SetText(std::to_string(++clicks)); });
  }

  // Each call uses a new runner, but reports keeps growing across calls. A test that runs several
  // scripts must clear it or index past the older messages.
  int Run(const std::string& text) {
    engine::ScriptOptions options;
    options.screenshotDir = engine.dataDir() + "/shots";
    options.report = [this](const std::string& m) { reports.push_back(m); };
    engine::ScriptRunner runner(runtime(), options);
    return runner.Run(Script::Parse(text));
  }

  engine::Button* play = nullptr;
  engine::Text* label = nullptr;
  engine::InputField* field = nullptr;
  int clicks = 0;
  std::vector<std::string> reports;
};

TEST_F(ScriptRunTest, ClicksTypesAndChecksWidgetsByPath) {
  // Home/Play and Play name the same button, hence a count of 2. Backspace must remove the whole
  // two-byte ë: "Zoë" becomes "Zo", and typing "ë Ð" then gives "Zoë Ð". TRUE matches in spite of
  // its case.
  int result =
      Run("expect Count text 0\n"
          "click Home/Play\n"
          "click Play\n"
          "expect Count text 2\n"
          "expect Sound isOn false\n"
          "click Sound\n"
          "expect Sound isOn TRUE\n"
          "click Name\n"
          "type Zoë\n"
          "key backspace\n"
          "type ë Ð\n"
          "key return\n"
          "expect Name text Zoë Ð\n"
          "expect Name/Placeholder visible false\n"
          "expect Play interactable true\n"
          "expect Play color #2F6BEA\n"
          "expect Play alpha 1\n"
          "expect Ghost visible false\n"
          "expect Nowhere exists false\n"
          "screenshot a/b.png\n");
  EXPECT_EQ(result, 0) << (reports.empty() ? "" : reports.front());
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(renderer.screenshots.size(), 1u);
  EXPECT_EQ(renderer.screenshots[0], engine.dataDir() + "/shots/a/b.png");
}

TEST_F(ScriptRunTest, AFailedExpectationReportsTheActualValueAndTheRunGoesOn) {
  int result =
      Run("expect Count text 5\n"
          "click Play\n"
          "expect Play color #FFFFFF\n"
          "expect Count text 1\n");
  // Two expectations fail but the result is 1, so it is a status and not a count of failures.
  EXPECT_EQ(result, 1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("line 1: expect Count text: expected '5', actual '0'"), std::string::npos)
      << reports[0];
  // The actual colour is printed with its alpha byte, although the script wrote six digits.
  EXPECT_NE(reports[1].find("actual '#2F6BEAFF'"), std::string::npos) << reports[1];
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunTest, AWidgetsCentreIsWhereATapReachesIt) {
  // This expectation is meant to fail: its report is how the test learns the centre's coordinates.
  EXPECT_EQ(Run("expect Play center 0 0\n"), 1);
  ASSERT_EQ(reports.size(), 1u);
  std::string report = reports[0];
  auto from = report.find("actual '");
  ASSERT_NE(from, std::string::npos) << report;
  // The 8 skips the length of "actual '", and the copy stops before the closing quote. From
  // "actual '12 34'" it takes "12 34", which is already in the form tap expects.
  std::string centre = report.substr(from + 8, report.find('\'', from + 8) - from - 8);
  EXPECT_NE(centre, "0 0");
  EXPECT_EQ(Run("tap " + centre + "\n"), 0) << (reports.size() > 1 ? reports[1] : "");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunTest, ClicksThatAPlayerCouldNotMakeFailClearlyAndStopTheRun) {
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"click Missing\n", "no object at 'Missing'"},
      {"click Label\n", "'Label' is ambiguous"},
      {"click Ghost\n", "is hidden (alpha 0)"},
      {"click Under\n", "is covered by Canvas/Home/Cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    reports.clear();
    // The added click on Play is a probe: had the run gone on after the failure, clicks would be
    // 1. A failed click ends the run, unlike a failed expect.
    EXPECT_EQ(Run(c.script + "click Play\n"), 1);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].find(c.message), std::string::npos) << reports[0];
    EXPECT_EQ(clicks, 0) << "the run stopped at the failed click";
  }
  // Done after the loop, because the probe above proves nothing unless Play can be clicked. An
  // inactive object is still found by its path, so the message differs from the one for a missing
  // object.
  play->gameObject()->SetActive(false);
  reports.clear();
  EXPECT_EQ(Run("click Play\n"), 1);
  EXPECT_NE(reports[0].find("is inactive"), std::string::npos) << reports[0];
}

TEST_F(ScriptRunTest, AScriptThatDoesNotParseRunsNothing) {
  // The first line is valid, yet it must not run. The result 2 sets a parse failure apart from the
  // 1 of a failed run.
  EXPECT_EQ(Run("click Play\nwat 1\n"), 2);
  EXPECT_EQ(clicks, 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(":2: unknown command 'wat'"), std::string::npos) << reports[0];
}

TEST_F(ScriptRunTest, WaitStepsSimulatedTime) {
  double before = runtime().time().time;
  EXPECT_EQ(Run("wait 2.5\n"), 0);
  // The tolerance leaves room for time advancing in frames, which need not add up to exactly 2.5
  // s.
  EXPECT_NEAR(runtime().time().time - before, 2.5, 0.1);
}

}  // namespace
}  // namespace ui_test
