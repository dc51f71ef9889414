// The tutorial overlay: page sizes, Next steps, completion and when it counts as seen.
#include <gtest/gtest.h>

#include <ostream>

#include "components/swipe_ui.h"
#include "core/game_core.h"
#include "engine/platform/file_system.h"
#include "sudoku/ui/width_layout.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using Marvolt::Sudoku::UI::Education;

// Drives the tutorial overlay through the calls and touches a player would make and reads the
// outcome from the bar value, the canvas group, the player profile and the log. Most tests build
// the overlay first, then call Show, because building alone leaves it hidden. Next and swipes
// start an animation on the pager, so the tests run 0.4 seconds before reading the page.
// Completion is recognised by this event text in the log, which closing early must not produce.
constexpr const char* kEvent = "'education_complete'";

TEST(EducationPageWidth, FollowsTheParentWithACap) {
  struct Case {
    float parent, page;
  };
  // Above 900 the page is capped at 900; from 900 down it is the parent less 20. The step lies
  // between 901, which gives 900, and 900, which gives 880.
  const Case cases[] = {{1080, 900}, {901, 900}, {900, 880}, {720, 700}, {320, 300}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Education::PageWidthFor(c.parent), c.page) << c.parent;
}

struct StartCase {
  float parent, page;
};
// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter in failures.
void PrintTo(const StartCase& c, std::ostream* os) { *os << "parent " << c.parent; }

class EducationStart : public TutorialTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EducationStart, SizesEveryPageForTheParent) {
  Build(GetParam().parent);
  ASSERT_EQ(education->PageCount(), 7);
  for (int i = 0; i < education->PageCount(); ++i) EXPECT_FLOAT_EQ(PageWidth(i), GetParam().page) << i;
  // The logged width is compared as a whole number, so the parents used here have no fraction.
  EXPECT_TRUE(log.Has("PARENT WIDTH: " + std::to_string(static_cast<int>(GetParam().parent))));
  EXPECT_FALSE(Shown());
}
INSTANTIATE_TEST_SUITE_P(Parents, EducationStart, ::testing::Values(StartCase{1080, 900}, StartCase{720, 700}));

TEST_F(TutorialTest, ShowResizesPagesToTheScrollView) {
  Build();
  // The view narrows after start (a rotation, a new cap): opening takes the view's width.
  education->_scrollRect->gameObject()->parent()->GetComponent<Marvolt::Sudoku::UI::WidthLayout>()->maxWidthValue = 800;
  engine.StepFrames(2, 1.0 / 60);
  // The narrower view alone leaves the pages at 900, which shows that the change to 800 below
  // comes from Show.
  ASSERT_FLOAT_EQ(PageWidth(0), 900);
  education->Show();
  for (int i = 0; i < education->PageCount(); ++i) EXPECT_FLOAT_EQ(PageWidth(i), 800) << i;
}

TEST_F(TutorialTest, EachNextAdvancesAQuarterOfFivePagesThenCompletes) {
  Build(1080, 5);
  ASSERT_EQ(education->PageCount(), 5);
  education->Show();
  engine.Step();
  // Five pages leave four gaps, so each Next adds 1 / 4.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.f};
  for (float value : expected) {
    education->_nextButton->Press();
    // The press sets the flag at once, before a frame runs; it drops when the animation is over.
    EXPECT_TRUE(swipe().isSwipeMode);
    engine.Run(0.4);
    EXPECT_NEAR(bar().value(), value, 1e-4f);
    EXPECT_FALSE(swipe().isSwipeMode);
    EXPECT_TRUE(Shown());
  }
  // The fourth Next only arrives at the last page. It takes a fifth, pressed there, to complete.
  EXPECT_FALSE(log.Has(kEvent));
  education->_nextButton->Press();
  engine.Step();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(log.Has("Education is complete!"));
  EXPECT_EQ(log.Count(engine::LogType::Log, kEvent), 1);
  EXPECT_FLOAT_EQ(bar().value(), 0.f);
}

TEST_F(TutorialTest, NextKeepsThePagerOnThePageInView) {
  Build();
  education->Show();
  education->_nextButton->Press();
  engine.Run(0.4);
  education->_nextButton->Press();
  engine.Run(0.4);
  EXPECT_EQ(swipe().currentPage, 2);
  // A swipe back from there lands on the page before, not on the first.
  Swipe(engine, 200, 900);
  engine.Run(0.4);
  EXPECT_EQ(swipe().currentPage, 1);
  // Seven pages have six gaps, so page 1 sits at 1 / 6.
  EXPECT_NEAR(bar().value(), 1.f / 6, 1e-4f);
}

TEST_F(TutorialTest, ShowingMarksThePlayerEducatedAndWritesTheProfile) {
  Build();
  ASSERT_FALSE(player().IsEducated);
  education->Show();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(player().IsEducated);
  // No frame is stepped after Show, so the profile must be on disk by the time it returns.
  const std::string saved = engine::FileSystem::ReadAllText(Marvolt::Core::GameCore::FilePath_Profile());
  const auto at = saved.find("\"IsEducated\"");
  ASSERT_NE(at, std::string::npos) << saved;
  // The quoted key takes 12 of the 20 characters, leaving 8 for the colon, spacing and value, so a
  // later field's "true" is not picked up.
  EXPECT_NE(saved.substr(at, 20).find("true"), std::string::npos) << saved.substr(at, 20);
}

TEST_F(TutorialTest, ClosingOnTheFirstPageStillCountsAsSeen) {
  Build();
  education->Show();
  education->_closeButton->Press();
  engine.Step();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(player().IsEducated);
  EXPECT_FALSE(log.Has(kEvent));
}

TEST_F(TutorialTest, LeftSwipeOnTheLastPageCompletes) {
  Build();
  education->Show();
  // Index 6 is the last of the seven pages.
  swipe().SetScrollBarValue(6);
  engine.Step();
  Swipe(engine, 900, 200);
  EXPECT_TRUE(log.Has("(Education::SwipeUI_OnEnd)"));
  EXPECT_EQ(log.Count(engine::LogType::Log, kEvent), 1);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(bar().value(), 0.f);
}

TEST_F(TutorialTest, ReopeningStartsAtTheFirstPage) {
  Build();
  education->Show();
  for (int i = 0; i < 3; ++i) {
    education->_nextButton->Press();
    engine.Run(0.4);
  }
  // Three steps of 1 / 6 give 0.5; without this check the reset to 0 could pass on a bar that
  // never moved.
  ASSERT_GT(bar().value(), 0.4f);
  education->_closeButton->Press();
  engine.Step();
  education->Show();
  engine.Step();
  EXPECT_FLOAT_EQ(bar().value(), 0.f);
  EXPECT_EQ(swipe().currentPage, 0);
}

TEST_F(TutorialTest, AHiddenOverlayIgnoresSwipes) {
  Build();
  // Show is not called, so this swipe, long enough to turn a visible page, must have no effect.
  Swipe(engine, 900, 200);
  engine.Run(0.4);
  EXPECT_EQ(swipe().currentPage, 0);
  EXPECT_FALSE(log.Has(kEvent));
}

}  // namespace
}  // namespace tutorial_test
