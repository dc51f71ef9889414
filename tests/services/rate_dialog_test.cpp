// The rate prompt after wins: the offer rule over the profile, the three panels, the feedback report
// with the empty-field shake, and the review flow with its sheet and failures.
#include "common/rate_dialog.h"

#include "common/review_sheet.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tweens.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using engine::DateTime;
using Marvolt::Common::RateDialog;
using Marvolt::Common::ReviewSheet;
using Marvolt::Sudoku::Profile::GameModes;
using testing_support::LogRecorder;

// Walks the rate prompt from a recorded win to the player's answer. Win adds to the statistics,
// applies the offer rule and runs the frames the dialog needs; a test then presses through the
// panels and checks the profile flags, events, logs and reports. Two profile fields steer later
// offers: GameRateTryDate holds the prompt back for a day, and GameIsRated stops it for good.
// Tests that loop over cases reset both, because the scene and profile are shared by the passes.
const DateTime kStart(2026, 12, 22, 12, 0, 0);

class RateDialogTest : public ServicesTest {
 protected:
  void SetUp() override {
    StartScene();
    SetNow(kStart);
    dialog = engine.scene().FindObjectOfType<RateDialog>(true);
    sheet = engine.scene().FindObjectOfType<ReviewSheet>(true);
    ASSERT_NE(dialog, nullptr);
    // One win short of "rateDialogLaunchGames" (2).
    player().ModeGet(GameModes::Easy).Wins = 1;
  }
  // A win as the board controller records it: the statistics, then the offer rule. Returns whether
  // the dialog came up 0.6 s later.
  bool Win() {
    player().ModeGet(GameModes::Easy).Wins += 1;
    // The offer rule reads the statistics, so the win has to be added before this call.
    board().RateGame();
    engine.Run(0.7, 0.1);
    return dialog->IsShown();
  }
  // A failed ASSERT here returns from this helper only, and the calling test goes on with the
  // failure recorded.
  void Later() {
    Press("RateDialog/Card/Like/Yes");
    Press("RateDialog/Card/Rate/Later");
    ASSERT_FALSE(dialog->IsShown());
  }

  RateDialog* dialog = nullptr;
  ReviewSheet* sheet = nullptr;
};

TEST_F(RateDialogTest, OfferedAtTheLaunchWinsThenADayAfterLater) {
  // Undoes the win given by SetUp: the first Win reaches 1, below the 2 required, and the second
  // reaches 2.
  player().ModeGet(GameModes::Easy).Wins = 0;
  EXPECT_FALSE(Win());
  EXPECT_TRUE(Win());
  EXPECT_TRUE(Find("RateDialog/Card/Like")->activeSelf());
  EXPECT_FALSE(Find("RateDialog/Card/Rate")->activeSelf());
  EXPECT_FALSE(Find("RateDialog/Card/Feedback")->activeSelf());
  ASSERT_TRUE(player().GameRateTryDate.has_value());
  EXPECT_EQ(EventCount("GameRate_show"), 1);
  Later();
  EXPECT_EQ(EventCount("GameRate_later"), 1);

  // The day is counted from the stored try date: 23 hours is refused and exactly 24 is accepted.
  // The wins stand at 3 and 4 by then, so the rule takes 2 as a minimum and not as an exact count.
  SetNow(player().GameRateTryDate->AddHours(23));
  EXPECT_FALSE(Win());
  SetNow(player().GameRateTryDate->AddHours(24));
  EXPECT_TRUE(Win());
  EXPECT_EQ(EventCount("GameRate_show"), 2);
}

TEST_F(RateDialogTest, NeverAgainAfterRatingOrFeedback) {
  struct Case {
    const char* name;
    std::function<void()> answer;
  } cases[] = {
      {"rate now",
       [this] {
         Press("RateDialog/Card/Like/Yes");
         Press("RateDialog/Card/Rate/RateNow");
         // The review sheet opens some frames after the press, so it can be dismissed only once
         // these have run.
         engine.Run(0.3, 0.1);
         sheet->NotNow();
       }},
      {"feedback",
       [this] {
         Press("RateDialog/Card/Like/No");
         dialog->_feedbackInputField->SetText("More themes, please");
         Press("RateDialog/Card/Feedback/Send");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the answer of the previous case; otherwise the flag would block the Win that opens
    // this one.
    player().GameIsRated = false;
    player().GameRateTryDate.reset();
    ASSERT_TRUE(Win());
    c.answer();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(player().GameIsRated);
    for (int day = 1; day <= 3; ++day) {
      // 2, 4 and 6 days on, each past the 24-hour wait, so only GameIsRated can be holding the
      // dialog back.
      SetNow(kStart.AddDays(day * 2));
      EXPECT_FALSE(Win());
    }
    SetNow(kStart);
  }
  EXPECT_EQ(EventCount("GameRate_now"), 1);
  EXPECT_EQ(EventCount("GameRate_feedback_now"), 1);
  ASSERT_TRUE(WaitForReports("Feedback", 1));
  bool sent = false;
  for (const auto& r : logServer.Reports()) {
    // Subject and message must match in the same report, not in two different ones.
    sent |= r.value("Subject", "") == "[Sudoku Zorva] Feedback" &&
            r.value("Message", "") == "More themes, please";
  }
  EXPECT_TRUE(sent);
}

TEST_F(RateDialogTest, EmptyFeedbackShakesTheFieldAndSendsNothing) {
  ASSERT_TRUE(Win());
  Press("RateDialog/Card/Like/No");
  EXPECT_EQ(EventCount("GameRate_no"), 1);
  auto* field = engine::RectTransform::Of(Find("RateDialog/Card/Feedback/Input"));
  const engine::Vector2 home = field->anchoredPosition();
  // Spaces alone count as empty. The second press also lands while the first shake is still
  // running.
  for (const char* text : {"", "   "}) {
    dialog->_feedbackInputField->SetText(text);
    Press("RateDialog/Card/Feedback/Send");
    EXPECT_TRUE(engine::Tweens::IsTweening(field));
    EXPECT_TRUE(dialog->IsShown());
  }
  engine.Run(1.2, 0.1);
  EXPECT_FALSE(engine::Tweens::IsTweening(field));
  // The field must come to rest where it began. A shake that took its start from a field already
  // in motion would leave it displaced.
  EXPECT_NEAR(field->anchoredPosition().x, home.x, 0.01);
  EXPECT_FALSE(player().GameIsRated);
  EXPECT_EQ(EventCount("GameRate_feedback_now"), 0);
  EXPECT_EQ(logServer.Count("Feedback"), 0);
  Press("RateDialog/Card/Feedback/Later");
  EXPECT_EQ(EventCount("GameRate_feedback_later"), 1);
  EXPECT_FALSE(dialog->IsShown());
}

TEST_F(RateDialogTest, ReviewFlowOutcomes) {
  struct Case {
    const char* name;
    const char* setting;
    int stars;  // chosen on the sheet; -1: the sheet never opens
    bool rated;
    const char* error;
  } cases[] = {
      {"submitted", "", 5, true, nullptr},
      {"dismissed", "", 0, false, nullptr},
      {"request fails", "request_error", -1, false, "error: ErrorRequestingFlow"},
      {"launch fails", "launch_error", -1, false, "error: ErrorLaunchingFlow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Settings::Override("reviewFlow", c.setting);
    // Drops the events of earlier cases, so the GameRate_rated count belongs to this one alone.
    engine::Analytics::ClearRecorded();
    LogRecorder log;
    player().GameIsRated = false;
    player().GameRateTryDate.reset();
    ASSERT_TRUE(Win());
    Press("RateDialog/Card/Like/Yes");
    Press("RateDialog/Card/Rate/RateNow");
    // Marked as rated by the button, whatever the flow does.
    EXPECT_TRUE(player().GameIsRated);
    engine.Run(0.3, 0.1);
    // Zero stars still expects an open sheet, which is then dismissed; only -1 means that the flow
    // failed before showing it.
    EXPECT_EQ(sheet->IsShown(), c.stars >= 0);
    if (c.stars > 0) {
      sheet->Choose(c.stars);
      sheet->Submit();
    } else if (c.stars == 0) {
      sheet->NotNow();
    }
    engine.Run(0.3, 0.1);
    EXPECT_FALSE(sheet->IsShown());
    // GameRate_rated follows a submitted review, unlike GameIsRated, which the button has already
    // set in all four cases.
    EXPECT_EQ(EventCount("GameRate_rated"), c.rated ? 1 : 0);
    if (c.error) {
      EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1);
    } else {
      EXPECT_TRUE(log.Has(c.rated ? " successfull True, current 5" : " successfull False, current 0"));
    }
  }
}

TEST_F(RateDialogTest, SheetSubmitNeedsAStar) {
  ASSERT_TRUE(Win());
  Press("RateDialog/Card/Like/Yes");
  Press("RateDialog/Card/Rate/RateNow");
  engine.Run(0.3, 0.1);
  ASSERT_TRUE(sheet->IsShown());
  // With no star chosen, Submit leaves the sheet open and the flow waiting.
  sheet->Submit();
  EXPECT_TRUE(sheet->IsShown());
  // Goes through the star button itself, where the test above calls Choose directly.
  Press("ReviewSheet/Card/Star3");
  EXPECT_EQ(sheet->Stars(), 3);
  Press("ReviewSheet/Card/Submit");
  engine.Run(0.3, 0.1);
  EXPECT_FALSE(sheet->IsShown());
  EXPECT_EQ(EventCount("GameRate_rated"), 1);
}

}  // namespace
}  // namespace services_test
