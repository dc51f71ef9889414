// Advertising over the whole game: interstitial spacing by the "show_ads" stamp, the pause under an
// advertisement, the banner's events and placement, load-failure reports and the rewarded hints.
#include "sudoku/ui/main_ui.h"
#include "common/localization.h"
#include "components/c_utils.h"
#include "components/toast.h"
#include "engine/platform/prefs.h"
#include "engine/services/ad_banner_view.h"
#include "engine/services/ad_manager.h"
#include "engine/services/ad_video.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services_fixture.h"
#include "sudoku/board/block.h"
#include "sudoku/ui/lose_view.h"

namespace services_test {
namespace {

using engine::AdVideo;
using engine::DateTime;
using testing_support::LogRecorder;

// Plays advertising inside a running game: tests start the scene, press buttons by path, step
// frames, and then read video states, preferences, analytics events and reports. SetNow places the
// wall clock that interstitial spacing is measured on, while engine.Run supplies the frames that
// loads, countdowns and delayed shows need. A playing video stays up until it is closed, by
// ReportClosed or by the close button, and the next one needs frames to load before it can show.
// Two tests build the Ads component alone, to see it before it has started and after a failed
// initialization.
const DateTime kStart(2026, 12, 22, 12, 0, 0);

// The accessors follow ads().manager without a null check, so they are for use after StartScene,
// which brings the manager up.
class AdsTest : public ServicesTest {
 protected:
  AdVideo& interstitial() { return ads().manager->Interstitial(); }
  AdVideo& rewarded() { return ads().manager->Rewarded(); }
  std::string Stamp() { return engine::Prefs::GetString("show_ads_time", "<none>"); }
  // Closes the showing interstitial and waits for the next one to load.
  void CloseAndReload() {
    interstitial().ReportClosed();
    // Ads asks for the next interstitial itself after a close; 1.2 s of frames is enough for the
    // answer, whether that is a fill or a failure.
    engine.Run(1.2, 0.1);
  }
};

TEST_F(AdsTest, InterstitialSpacingFollowsTheStamp) {
  StartScene();
  LogRecorder log;
  SetNow(kStart);
  ASSERT_TRUE(interstitial().IsReady());
  // A stamp left in the preferences would put the first show under the spacing rule and void the
  // next check.
  ASSERT_FALSE(engine::Prefs::HasKey("show_ads_time"));

  // The first interstitial ever is allowed and stamps the time.
  EXPECT_TRUE(ads().Interstitial_Show());
  EXPECT_EQ(interstitial().state(), AdVideo::State::Showing);
  EXPECT_DOUBLE_EQ(CUtils::GetActionTime("show_ads"), CUtils::GetCurrentTime());
  const std::string first = Stamp();
  CloseAndReload();

  // The delta is cut to whole seconds, so 29.9 is logged as 29 and stays under the 30 that passes
  // below. A refusal must leave both the stamp and the loaded video as they were, or repeated
  // attempts would keep pushing the next show away.
  SetNow(kStart.AddSeconds(29.9));
  EXPECT_FALSE(ads().Interstitial_Show());
  EXPECT_EQ(log.Count(engine::LogType::Log, "show_ads delta = 29 ("), 1);
  EXPECT_EQ(Stamp(), first);
  EXPECT_TRUE(interstitial().IsReady());

  SetNow(kStart.AddSeconds(30));
  EXPECT_TRUE(ads().Interstitial_Show());
  EXPECT_NE(Stamp(), first);
  CloseAndReload();

  // The device clock set back an hour: the delta is negative and the next one is allowed.
  SetNow(kStart.AddSeconds(30).AddHours(-1));
  EXPECT_TRUE(ads().Interstitial_Show());
}

TEST_F(AdsTest, ManagerFromTheFirstConfiguredIdentifier) {
  // Two comma-separated identifiers; the manager takes the first.
  engine::Settings::Override("adManagerIds", "first-id,second-id");
  StartScene();
  ASSERT_NE(ads().manager, nullptr);
  EXPECT_EQ(ads().manager->id(), "first-id");
  // The whole map is compared, so an added entry fails the test just as a missing one does.
  const std::map<std::string, std::string> extras = {{"FacebookAdvertiserTracking", "0"},
                                                     {"FacebookDataProcessingOptions", "LDU"}};
  EXPECT_EQ(ads().manager->extras(), extras);
  EXPECT_TRUE(ads().manager->IsInitialized());
  EXPECT_TRUE(mediation().InvokeEventsOnMainThread());
  EXPECT_TRUE(mediation().CollectAnalytics());
  ads().SetEnabled(false);
  EXPECT_FALSE(mediation().CollectAnalytics());
}

TEST_F(AdsTest, InterstitialNotReadyLeavesTheStamp) {
  StartScene();
  SetNow(kStart);
  ASSERT_TRUE(ads().Interstitial_Show());
  const std::string stamp = Stamp();
  // Set while the first video is still showing, so that the reload started by its close is the one
  // that comes back empty.
  mediation().behaviour().fill = engine::AdBehaviour::Fill::NoFill;
  CloseAndReload();
  LogRecorder log;
  // Five minutes is well past the 30 s spacing, which leaves the missing video as the only reason
  // to refuse. The stamp must not move, because nothing was shown.
  SetNow(kStart.AddMinutes(5));
  EXPECT_FALSE(ads().Interstitial_Show());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[Ads::Interstitial_Show] Is not ready"), 1);
  EXPECT_EQ(Stamp(), stamp);
}

TEST(CUtilsActionTime, NeverStampedActions) {
  testing_support::TestEngine engine;
  // Not available the first time: stamped now and refused.
  EXPECT_FALSE(CUtils::IsActionAvailable("gift", 10, false));
  EXPECT_TRUE(engine::Prefs::HasKey("gift_time"));
  // The last argument decides only for an action with no stamp. The call above stored one, so true
  // does not help here: 0 of the 10 seconds have passed.
  EXPECT_FALSE(CUtils::IsActionAvailable("gift", 10, true));
  engine.Run(10.0, 0.5);
  // Exactly 10 s is enough; the limit itself counts as available.
  EXPECT_TRUE(CUtils::IsActionAvailable("gift", 10, false));
  // Available the first time: nothing is stored.
  EXPECT_TRUE(CUtils::IsActionAvailable("other", 10, true));
  EXPECT_FALSE(engine::Prefs::HasKey("other_time"));
  // A missing stamp reads as 0.
  EXPECT_EQ(CUtils::GetActionTime("other"), 0);
}

TEST_F(AdsTest, AdvertisementPausesAndGivesBackThePause) {
  StartScene();
  SetNow(kStart);
  // Marks the tutorial as done so that it does not open over the new level and get in the way of
  // the pause checks.
  player().IsEducated = true;
  Press("HomeTab/Column/NewGame");
  // 0.5 s is before the interstitial's 1 s delay, which shows the level running unpaused; the next
  // 0.7 s makes 1.2 s and brings the video up.
  engine.Run(0.5, 0.1);
  ASSERT_FALSE(player().IsPause());
  // The start-of-level interstitial, 1 s after the load.
  engine.Run(0.7, 0.1);
  ASSERT_EQ(interstitial().state(), AdVideo::State::Showing);
  EXPECT_TRUE(player().IsPause());
  EXPECT_TRUE(Find("AdsCanvas/Video")->activeSelf());
  Press("AdsCanvas/Video/Creative");
  EXPECT_EQ(EventCount("Ads_interstitial_click"), 1);
  // The close button waits for its countdown.
  auto* close = Find("AdsCanvas/Video/Close")->GetComponent<engine::Button>();
  EXPECT_FALSE(close->interactable());
  // Frames have to pass for the countdown to run; until it ends the button exists but cannot be
  // pressed.
  engine.Run(5.0, 0.25);
  EXPECT_TRUE(close->interactable());
  EXPECT_GT(engine.runtime().SecondsUntilDue(), 0.25) << "a played interstitial waits for its close without frames";
  Press("AdsCanvas/Video/Close");
  engine.Step();
  EXPECT_FALSE(player().IsPause());
  EXPECT_FALSE(Find("AdsCanvas/Video")->activeSelf());

  // A video over a paused game (the lose dialog) leaves it paused when it closes.
  player().SetIsPause(true);
  ads().Rewarded_Show();
  engine.Step();
  rewarded().ReportClosed();
  engine.Step();
  // Closing restores the pause state held before the video: false in the first half, true here.
  // Clearing it unconditionally would resume the game behind the lose dialog.
  EXPECT_TRUE(player().IsPause());
}

TEST_F(AdsTest, RewardedVideoCreditsOncePerClick) {
  StartScene();
  player().IsEducated = true;
  Press("HomeTab/Column/NewGame");
  engine.Run(1.5, 0.1);
  // The start-of-level interstitial may be up by now. It is closed first so that its pause does
  // not mix with that of the rewarded video.
  if (interstitial().state() == AdVideo::State::Showing) interstitial().ReportClosed();
  engine.Run(1.2, 0.1);
  // With no hints left, GetHint offers a video, and whatever is credited can be read directly as
  // the new count.
  player().Hints = 0;
  const int hintsPerVideo = 3;

  // Closed early: nothing is credited.
  board().GetHint();
  engine.Step();
  ASSERT_EQ(rewarded().state(), AdVideo::State::Showing);
  EXPECT_TRUE(player().IsPause());
  // Far short of the 15 s video, so this close is an abandoned one.
  engine.Run(3.0, 0.1);
  Press("AdsCanvas/Video/Close");
  engine.Run(1.2, 0.1);
  EXPECT_EQ(player().Hints, 0);
  EXPECT_FALSE(player().IsPause());

  // The next video watched to its end credits once, not once per earlier click.
  board().GetHint();
  engine.Step();
  ASSERT_EQ(rewarded().state(), AdVideo::State::Showing);
  // 15.2 s passes the 15 s length. The credit is due at this point, with the video still on
  // screen, and the count is read again after the close to show that closing adds nothing.
  engine.Run(15.2, 0.1);
  EXPECT_EQ(Find("AdsCanvas/Video/Reward")->GetComponent<engine::Text>()->text(),
            Marvolt::Common::Localization::Translate("ads_reward_earned"));
  // Two clicks have been made and one video finished. If the abandoned click still had its handler
  // attached, this would read 6 instead of 3.
  EXPECT_EQ(player().Hints, hintsPerVideo);
  EXPECT_EQ(EventCount("Easy_0_ads_get_hint"), 1);
  Press("AdsCanvas/Video/Close");
  engine.Run(0.5, 0.1);
  EXPECT_EQ(player().Hints, hintsPerVideo);
  EXPECT_FALSE(player().IsPause());

  // A tap on the creative is the rewarded click.
  player().Hints = 0;
  // Gives the next rewarded video time to load before the hint is asked for.
  engine.Run(1.2, 0.1);
  board().GetHint();
  engine.Step();
  Press("AdsCanvas/Video/Creative");
  engine.Step();
  EXPECT_EQ(EventCount("Ads_rewarded_click"), 1);
}

TEST_F(AdsTest, SecondChanceAfterARewardedVideo) {
  StartScene();
  player().IsEducated = true;
  Press("HomeTab/Column/NewGame");
  engine.Run(1.5, 0.1);
  if (interstitial().state() == AdVideo::State::Showing) interstitial().ReportClosed();
  engine.Run(1.2, 0.1);
  auto* lose = engine.scene().FindObjectOfType<Marvolt::Sudoku::UI::LoseView>(true);
  ASSERT_NE(lose, nullptr);
  // Taken before any video, so the final check measures the whole change made by three clicks.
  const int allowed = Marvolt::Sudoku::GameManager::instance->SavedGame()->errorsMax;
  int offline = 0;
  board().OnShowNoInternetView.Add(std::function<void()>([&] { ++offline; }));

  // Offline: the notice, and nothing else.
  engine::Reachability::Override(false);
  lose->Show();
  Press("LoseView/Card/SecondChance");
  EXPECT_EQ(offline, 1);
  // Still Ready means that the offline press did not use up the loaded video.
  EXPECT_EQ(rewarded().state(), AdVideo::State::Ready);
  engine::Reachability::Override(true);

  // Closed early twice, then watched: one more mistake, once.
  for (int i = 0; i < 2; ++i) {
    // Each early close must drop its pending reward. If both stayed attached, the finished video
    // would raise errorsMax by 3 instead of 1.
    Press("LoseView/Card/SecondChance");
    ASSERT_EQ(rewarded().state(), AdVideo::State::Showing);
    Press("AdsCanvas/Video/Close");
    engine.Run(1.2, 0.1);
    EXPECT_TRUE(lose->IsShown());
    EXPECT_TRUE(player().IsPause());
  }
  Press("LoseView/Card/SecondChance");
  // Watches past the 15 s end; the close that follows is what the dialog and the pause are checked
  // after.
  engine.Run(15.2, 0.1);
  Press("AdsCanvas/Video/Close");
  engine.Step();
  EXPECT_EQ(Marvolt::Sudoku::GameManager::instance->SavedGame()->errorsMax, allowed + 1);
  EXPECT_FALSE(lose->IsShown());
  EXPECT_FALSE(player().IsPause());
}

TEST_F(AdsTest, NoVideoToWatchIsToldAndAskedAgain) {
  StartScene();
  // The video already loaded can still be shown; the changed fill takes effect on the reload after
  // its close, which ends in Empty.
  mediation().behaviour().fill = engine::AdBehaviour::Fill::NoFill;
  ads().Rewarded_Show();
  rewarded().ReportClosed();
  engine.Run(1.2, 0.1);
  ASSERT_EQ(rewarded().state(), AdVideo::State::Empty);
  // With nothing to show, the same call starts a new load and tells the player through the toast,
  // so a later press can succeed.
  ads().Rewarded_Show();
  EXPECT_EQ(rewarded().state(), AdVideo::State::Loading);
  ASSERT_NE(Toast::instance, nullptr);
  EXPECT_TRUE(Toast::instance->isShowing());
  EXPECT_EQ(Toast::instance->messageText->text(),
            Marvolt::Common::Localization::Translate("ads_video_unavailable"));
}

TEST(AdsBeforeStart, BannerCallsRaiseOnlyTheShowEvent) {
  testing_support::TestEngine engine;
  Marvolt::Common::Ads* ads = nullptr;
  // Built without stepping a frame afterwards, so the component has no banner view yet and its
  // calls must cope with that.
  engine.scene().Build(
      [&] { ads = engine.scene().CreateObject("Ads")->AddComponent<Marvolt::Common::Ads>(); });
  std::vector<bool> changed;
  int shown = 0;
  ads->onBannerChanged.Add(std::function<void(bool)>([&](bool v) { changed.push_back(v); }));
  ads->OnBannerShow.Add(std::function<void()>([&] { ++shown; }));

  EXPECT_EQ(ads->BannerView(), nullptr);
  ads->Banner_Hide();
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(shown, 0);
  // The show event goes out even without a view, while the visibility event waits for a real
  // change of the banner.
  ads->Banner_Show();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(changed.empty());

  ads->SetIsBannerVisible(true);
  ads->SetIsBannerVisible(true);
  // The setter does not filter repeats: setting true twice raises the event twice, so listeners
  // must tolerate an unchanged value.
  EXPECT_EQ(changed, (std::vector<bool>{true, true}));
}

TEST_F(AdsTest, BannerShowsAtTheBottomInPortraitAndHidesWithTheHomeScreen) {
  StartScene();
  Press("HomeTab/Column/NewGame");
  engine.Run(1.5, 0.1);
  // IsBannerVisible and the strip's active state are separate: the first stays true under a dialog
  // while the strip itself is switched off, and the strip returns when the dialog goes.
  ASSERT_TRUE(ads().IsBannerVisible());
  // The tutorial over the first game, like every dialog, keeps the strip out of the way.
  EXPECT_FALSE(Find("AdsCanvas/Banner")->activeSelf());
  Press("Education/Card/Skip");
  engine.Run(0.5, 0.1);
  EXPECT_TRUE(Find("AdsCanvas/Banner")->activeSelf());
  Marvolt::Sudoku::UI::MainUI::instance->PauseGame();
  engine.Step();
  EXPECT_FALSE(Find("AdsCanvas/Banner")->activeSelf()) << "not over the pause card";
  Marvolt::Sudoku::UI::MainUI::instance->ResumeGame();
  engine.Step();
  engine::AdBannerView* banner = ads().BannerView();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position(), engine::AdBannerView::Position::BottomCenter);
  engine::Rect strip = engine::RectTransform::Of(Find("AdsCanvas/Banner"))->ScreenRect();
  // Screen y grows downwards, so the strip's y plus its height must meet the lower edge of the
  // 1920-pixel-high screen.
  EXPECT_NEAR(strip.y + strip.h, 1920, 1);
  EXPECT_NEAR(strip.h, banner->HeightPixels(), 1);
  Press("AdsCanvas/Banner");
  EXPECT_EQ(EventCount("Ads_banner_click"), 1);
  // The number pad stays above the banner.
  engine::Rect pad = engine::RectTransform::Of(Find("Game/Numbers"))->ScreenRect();
  EXPECT_LE(pad.y + pad.h, strip.y);

  Press("Header/Return");
  // Leaving the level clears the visibility itself, unlike a dialog, which only takes the strip
  // off the screen.
  EXPECT_FALSE(ads().IsBannerVisible());
  EXPECT_FALSE(Find("AdsCanvas/Banner")->activeSelf());
}

// The size is changed in the constructor, before StartScene, so the scene is laid out in landscape
// from its first frame.
class AdsLandscapeTest : public AdsTest {
 protected:
  AdsLandscapeTest() : AdsTest() { host->SetSize(1920, 1080); }
};

TEST_F(AdsLandscapeTest, BannerStandsBesideTheBoardsTopRightCorner) {
  StartScene();
  player().IsEducated = true;
  Press("HomeTab/Column/NewGame");
  engine.Run(1.5, 0.1);
  engine.Run(0.3, 0.1);
  ASSERT_TRUE(ads().IsBannerVisible());
  engine::AdBannerView* banner = ads().BannerView();
  const engine::Rect board = engine::RectTransform::Of(Find("Game/BoardBack"))->ScreenRect();
  EXPECT_EQ(banner->position(), engine::AdBannerView::Position::Custom);
  // The banner's x is the board's right edge and its y the board's top, which makes the board's
  // top right corner the strip's top left one.
  EXPECT_NEAR(banner->x(), board.x + board.w, 1);
  EXPECT_NEAR(banner->y(), board.y, 1);
  // Drawn there, whole on screen, and the controls below it.
  const engine::Rect strip = engine::RectTransform::Of(Find("AdsCanvas/Banner"))->ScreenRect();
  EXPECT_NEAR(strip.y, board.y, 1);
  // Half a pixel of tolerance for rounding in the layout.
  EXPECT_LE(strip.x + strip.w, 1920.5f);
  const engine::Rect info = engine::RectTransform::Of(Find("Game/Info"))->ScreenRect();
  EXPECT_GE(info.y, strip.y + strip.h);

  // Back to portrait: the banner returns to the bottom centre.
  host->SetSize(1080, 1920);
  // The layout follows a resize over the next frames, so the position is read only after some have
  // run.
  engine.Run(1.2, 0.1);
  EXPECT_EQ(banner->position(), engine::AdBannerView::Position::BottomCenter);
}

TEST_F(AdsTest, LoadFailuresAreReported) {
  struct Case {
    engine::AdBehaviour::Fill fill;
    const char* name;
  } cases[] = {{engine::AdBehaviour::Fill::NoFill, "NoFill"},
               {engine::AdBehaviour::Fill::Error, "NetworkError"}};
  StartScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Changed before either request, so both answers in this pass carry the same failure.
    // Fill::Error reaches the reports as NetworkError, hence the separate name column.
    mediation().behaviour().fill = c.fill;
    // A closed interstitial is reloaded by Ads; one that failed is asked again here.
    if (interstitial().IsReady()) {
      ASSERT_TRUE(ads().Interstitial_Show());
      interstitial().ReportClosed();
    } else {
      interstitial().Load();
    }
    ads().Banner_Show();
    engine.Run(1.2, 0.1);
    const std::string suffix = std::string(": ") + c.name;
    EXPECT_TRUE(WaitForReports("Ads interstitial failed to load" + suffix, 1));
    EXPECT_TRUE(WaitForReports("Ads banner failed to load" + suffix, 1));
    EXPECT_FALSE(ads().IsBannerVisible());
    ads().Banner_Hide();
    engine::Prefs::DeleteKey("show_ads_time");
  }
  const auto reports = logServer.Reports();
  bool found = false;
  for (const auto& r : reports) {
    // Any one report may match, so the results are combined with or. A report without a Message
    // yields the empty default instead of throwing.
    found |= r.value("Message", "") == "[Ads::Interstitial_OnFailedToLoad]: NoFill";
  }
  EXPECT_TRUE(found);

  // Without a network no advertisement loads, whatever the networks would have answered.
  mediation().behaviour().fill = engine::AdBehaviour::Fill::Ready;
  engine::Reachability::Override(false);
  // A new recorder, so that the NetworkError lines logged during the loop do not enter the counts
  // of exactly one.
  LogRecorder log;
  interstitial().Load();
  ads().Banner_Show();
  engine.Run(1.2, 0.1);
  EXPECT_FALSE(interstitial().IsReady());
  EXPECT_FALSE(ads().IsBannerVisible());
  EXPECT_EQ(log.Count(engine::LogType::Log, "[Ads::Interstitial_OnFailedToLoad]: NetworkError"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "[Ads::Banner_OnFailedToLoad]: NetworkError"), 1);
}

TEST(AdsInit, FailureIsLoggedAsAnErrorAndLoadsFail) {
  testing_support::TestEngine engine;
  // Overridden before the component is built, so the setting is in place when initialization runs
  // in the frames below.
  engine::Settings::Override("adsInit", "fail");
  LogRecorder log;
  Marvolt::Common::Ads* ads = nullptr;
  engine.scene().Build(
      [&] { ads = engine.scene().CreateObject("Ads")->AddComponent<Marvolt::Common::Ads>(); });
  engine.StepFrames(3, 0.1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "[Ads::OnInit] Error: "), 1);
  // A failed initialization still leaves a manager object behind; callers must look at
  // IsInitialized and not at the pointer. Showing an interstitial is then refused with false.
  ASSERT_NE(ads->manager, nullptr);
  EXPECT_FALSE(ads->manager->IsInitialized());
  EXPECT_FALSE(ads->Interstitial_Show());
}

}  // namespace
}  // namespace services_test
