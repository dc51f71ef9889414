// The theme service: the stored choice at start and across a restart, every widget list painted with
// its slot, OnThemeChanged once per pick, the chooser's show and close, and widgets that follow one
// colour (also when they come before the manager).
#include "sudoku/ui/theme_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio_core.h"
#include "engine/audio/audio.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "sudoku/ui/theme_change_handler.h"
#include "support/test_engine.h"
#include "themes_audio_support.h"

namespace themes_audio {
namespace {

using engine::Color;
using engine::Image;
using engine::Prefs;
using Marvolt::Sudoku::UI::Theme;
using Marvolt::Sudoku::UI::ThemeChangeHandler;
using Marvolt::Sudoku::UI::ThemeColor;
using Marvolt::Sudoku::UI::ThemeManager;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Every slot of every theme has its own colour, so a list painted from the wrong slot or theme shows.
Theme Distinct(int theme) {
  // Theme 2, slot 3 gives red 40 + 140 = 180, green 30 and blue 200 - 30 = 170. Red tells the
  // themes apart, green and blue the slots. The values must fit in a byte: slot 16 gives 160 and
  // 40, and red holds up to theme 3 (250), while theme 4 would wrap around.
  Theme t;
  for (int k = 0; k < Marvolt::Sudoku::UI::c_themeColorCount; ++k) {
    t.Slot(static_cast<ThemeColor>(k)) =
        Color::RGBA8(static_cast<uint8_t>(40 + 70 * theme), static_cast<uint8_t>(10 * k),
                     static_cast<uint8_t>(200 - 10 * k));
  }
  return t;
}

using List = std::vector<engine::Weak<engine::Graphic>> ThemeManager::*;
// Ties one of the manager's lists to the slot it must be painted with. The chooser fills its
// widgets from this table and the check walks the same table, so a new list needs one new entry
// here.
struct Painted {
  const char* name;
  List list;
  ThemeColor slot;
};
// BoardElements take the colour of the board's lines. The board itself takes the Board slot
// through _boardContainer, which is not a list and is checked separately.
const Painted kLists[] = {
    {"lightColorElements", &ThemeManager::lightColorElements, ThemeColor::Light},
    {"DarkColorElements", &ThemeManager::DarkColorElements, ThemeColor::Dark},
    {"BackgroundElements", &ThemeManager::BackgroundElements, ThemeColor::Background},
    {"BoardElements", &ThemeManager::BoardElements, ThemeColor::BoardLines},
    {"BasicButtons", &ThemeManager::BasicButtons, ThemeColor::BasicButton},
    {"ContrastElements", &ThemeManager::ContrastElements, ThemeColor::ActiveButton},
    {"TextElements", &ThemeManager::TextElements, ThemeColor::Text},
    {"TextNotes", &ThemeManager::TextNotes, ThemeColor::TextNotes},
};

Image* NewImage(engine::GameObject* parent, const std::string& name) {
  // The name ends up on the scene object, which helps to tell the widgets apart.
  auto* o = parent->CreateChild(name);
  // Called for its effect on the object; the returned rectangle is not needed here.
  engine::RectTransform::Of(o);
  return o->AddComponent<Image>();
}

// The manager as a scene sets it up: three toggles in a group, two widgets in every list, the board.
struct Chooser {
  ThemeManager* manager = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Button* close = nullptr;
  // The same toggles as in the manager's themeToggles, in the same order, so index i also stands
  // for theme i.
  std::vector<engine::Toggle*> toggles;
  std::vector<std::vector<Image*>> widgets;  // per entry of kLists
  Image* board = nullptr;

  // Wires everything inside one Build call. The manager is added before its toggles, themes and
  // lists exist, but all are filled when Build returns. The first frame is left to the test, which
  // can store a choice or subscribe before it.
  explicit Chooser(engine::Scene& scene) {
    scene.Build([&] {
      auto* root = scene.CreateObject("ThemeChooser");
      engine::RectTransform::Of(root);
      group = root->AddComponent<engine::CanvasGroup>();
      manager = root->AddComponent<ThemeManager>();
      auto* row = root->CreateChild("Themes");
      auto* toggleGroup = row->AddComponent<engine::ToggleGroup>();
      for (int i = 0; i < 3; ++i) {
        Image* swatch = NewImage(row, "Theme_" + std::to_string(i));
        auto* toggle = swatch->gameObject()->AddComponent<engine::Toggle>();
        // The toggle's own image is its target graphic, the swatch that shows the colour of the
        // theme it stands for.
        toggle->SetTargetGraphic(swatch);
        // The group turns the other toggles off when one is picked; ExpectPaintedWith relies on
        // exactly one being on.
        toggle->SetGroup(toggleGroup);
        toggles.push_back(toggle);
        // Toggle and theme are added in the same pass, because the manager pairs them by index.
        manager->themeToggles.push_back(toggle);
        manager->themes.push_back(Distinct(i));
      }
      for (const auto& entry : kLists) {
        widgets.emplace_back();
        // Two widgets per list, so that painting just the first entry would fail.
        for (int k = 0; k < 2; ++k) {
          Image* w = NewImage(root, std::string(entry.name) + "_" + std::to_string(k));
          widgets.back().push_back(w);
          (manager->*entry.list).push_back(w);
        }
      }
      board = NewImage(root, "Board");
      manager->_boardContainer = board;
      Image* closeImage = NewImage(root, "_closeButton");
      close = closeImage->gameObject()->AddComponent<engine::Button>();
      manager->_closeButton = close;
    });
  }

  // Builds the expected theme afresh instead of reading the manager's copy, so a manager that
  // altered its themes would be noticed. It also checks that the toggle of this theme, and no
  // other, is on.
  void ExpectPaintedWith(int theme) const {
    const Theme t = Distinct(theme);
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
      for (Image* w : widgets[i])
        EXPECT_EQ(w->color(), t.GetColor(kLists[i].slot)) << kLists[i].name << " theme " << theme;
    }
    EXPECT_EQ(board->color(), t.boardColor) << "_boardContainer theme " << theme;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(toggles[i]->isOn(), i == theme) << "toggle " << i;
  }
};

// The themes passed to OnThemeChanged, by their text colour.
struct ThemeEvents {
  std::vector<Color> seen;
  // The handler keeps a pointer to this object and is not removed again, so the recorder must stay
  // where it is and no theme may change after it is gone.
  explicit ThemeEvents(ThemeManager& m) {
    m.OnThemeChanged.Add(
        engine::Event<const Theme&>::Handler([this](const Theme& t) { seen.push_back(t.textColor); }));
  }
};

TEST(ThemeManagerTest, WithNothingStoredTheFirstThemeIsUsed) {
  TestEngine engine;
  Chooser c(engine.scene());
  EXPECT_EQ(ThemeManager::intance, c.manager);
  EXPECT_EQ(c.manager->OnThemeChanged.Count(), 1u) << "an empty handler from construction";
  // The first frame runs the manager's start, which reads the stored choice and paints the
  // widgets.
  engine.Step();
  c.ExpectPaintedWith(0);
  EXPECT_EQ(c.manager->SelectedToggle(), 0);
}

TEST(ThemeManagerTest, AStoredIndexTwoTurnsOnTheThirdToggleAndPaintsEveryListWithTheThirdTheme) {
  TestEngine engine;
  LogRecorder log;
  // Must be stored before the first frame, since the manager reads it when it starts.
  Prefs::SetInt("SelectedTheme", 2);
  Chooser c(engine.scene());
  // Subscribes before the first frame to catch the start-up event. How many events start-up raises
  // is left open: at least one, the last with theme 2.
  ThemeEvents events(*c.manager);
  engine.Step();
  c.ExpectPaintedWith(2);
  ASSERT_FALSE(events.seen.empty());
  EXPECT_EQ(events.seen.back(), Distinct(2).textColor);
  EXPECT_GE(log.Count(engine::LogType::Log, "THEME UPDATED!"), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.toggles[i]->targetGraphic()->color(), Distinct(i).lightColor)
        << "swatch " << i << " shows its own theme";
  }
}

TEST(ThemeManagerTest, APickRepaintsEverythingRaisesOnThemeChangedOnceAndIsStoredAtOnce) {
  TestEngine engine;
  Chooser c(engine.scene());
  engine.Step();
  // Subscribes after the first frame, so start-up events stay out and each pick can be held to
  // exactly one.
  ThemeEvents events(*c.manager);

  // The group also turns toggle 0 off, so two toggles change; the event must still be raised once.
  c.toggles[1]->SetIsOn(true);
  c.ExpectPaintedWith(1);
  EXPECT_EQ(events.seen, std::vector<Color>{Distinct(1).textColor});
  // No frame has run since the pick, so the choice must be stored within the call itself.
  EXPECT_EQ(Prefs::GetInt("SelectedTheme", -1), 1);
  // Comparing addresses shows that CurrentTheme() refers to the entry in the list and is not a
  // copy.
  EXPECT_EQ(&c.manager->CurrentTheme(), &c.manager->themes[1]);

  c.toggles[0]->SetIsOn(true);
  c.ExpectPaintedWith(0);
  EXPECT_EQ(events.seen, (std::vector<Color>{Distinct(1).textColor, Distinct(0).textColor}));
  EXPECT_EQ(Prefs::GetInt("SelectedTheme", -1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.toggles[i]->targetGraphic()->color(), Distinct(i).lightColor);
}

TEST(ThemeManagerTest, APickSurvivesARestart) {
  TestEngine first;
  // Kept for the second runtime, which has to look for the stored choice in the same place.
  const engine::ApplicationSettings settings = engine::Application::Settings();
  {
    Chooser c(first.scene());
    first.Step();
    c.toggles[2]->SetIsOn(true);
    // Ends the first run before the second begins. The manager's instance pointer is static,
    // shared by both runtimes, and has to be null again by then.
    first.scene().Clear(false);
  }
  EXPECT_EQ(ThemeManager::intance, nullptr);
  // A second run over the same data folder.
  engine::Runtime second;
  // Must come before the second manager starts, or the choice would be looked up under other
  // settings.
  engine::Application::Configure(settings);
  Chooser c(second.scene());
  second.Step(1.0 / 60);
  c.ExpectPaintedWith(2);
  second.scene().Clear(false);
}

TEST(ThemeManagerTest, EmptyListEntriesAreSkipped) {
  TestEngine engine;
  Chooser c(engine.scene());
  // An entry that was never set. It goes in front, so a loop that stopped at the first empty entry
  // would leave the real text widgets unpainted.
  c.manager->TextElements.insert(c.manager->TextElements.begin(), engine::Weak<engine::Graphic>());
  // The second kind of empty entry: it pointed to a widget that has since been destroyed. It is
  // also the first of its list.
  Image* gone = c.widgets[0][0];
  engine.scene().DestroyImmediate(gone->gameObject());
  // Removes the test's own raw pointer, which ExpectPaintedWith would otherwise follow to a
  // destroyed image. The manager's list keeps its entry.
  c.widgets[0].erase(c.widgets[0].begin());
  engine.Step();
  c.ExpectPaintedWith(0);
}

TEST(ThemeManagerTest, AStoredIndexThatIsNoThemeIsLoggedAndTheFirstThemeIsUsed) {
  TestEngine engine;
  LogRecorder log;
  // With three themes the valid indices are 0 to 2.
  Prefs::SetInt("SelectedTheme", 7);
  Chooser c(engine.scene());
  engine.Step();
  c.ExpectPaintedWith(0);
  EXPECT_EQ(log.Count(engine::LogType::Error, "stored theme 7"), 1);
}

TEST(ThemeManagerTest, SelectedToggleIsTheFirstOneOnLimitedToTheThemes) {
  TestEngine engine;
  ThemeManager* manager = nullptr;
  std::vector<engine::Toggle*> toggles;
  engine.scene().Build([&] {
    auto* root = engine.scene().CreateObject("Themes");
    // Built without a toggle group, so several toggles can be on at once, and with three toggles
    // for two themes.
    manager = root->AddComponent<ThemeManager>();
    for (int i = 0; i < 3; ++i) {
      toggles.push_back(root->CreateChild(std::to_string(i))->AddComponent<engine::Toggle>());
      manager->themeToggles.push_back(toggles.back());
    }
    manager->themes = {Distinct(0), Distinct(1)};
  });
  EXPECT_EQ(manager->SelectedToggle(), 0) << "none on";
  // Changes the state without running the toggle's listeners, so the answers come from
  // SelectedToggle() looking at the toggles.
  toggles[2]->SetIsOnWithoutNotify(true);
  // Toggle 2 has no theme, so the answer is held to the last theme: 2 becomes 1.
  EXPECT_EQ(manager->SelectedToggle(), 1) << "a toggle without a theme";
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(manager->SelectedToggle(), 1);
  toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(manager->SelectedToggle(), 0) << "the first that is on";
  manager->themes.clear();
  // With an empty list there is no theme to refer to, so the call must throw.
  EXPECT_THROW(manager->CurrentTheme(), engine::InvalidOperationException);
}

TEST(ThemeManagerTest, ShowAndClosePauseAndResumeOnlyOverAGameWithTheClickCue) {
  TestEngine engine;
  Chooser c(engine.scene());
  // The sound player must exist for the click cue to reach the play record.
  engine.scene().Build([&] { Marvolt::Core::AddAudioCore(engine.scene().CreateObject("Audio")); });
  engine.Step();
  // The first pass stands for an open game and expects one pause and one resume; the second, with
  // the home screen active, expects neither.
  for (bool home : {false, true}) {
    int pauses = 0, resumes = 0;
    // The hooks refer to variables of this pass, so they are set anew on each one before Show() is
    // called.
    c.manager->isHomeActive = [&] { return home; };
    c.manager->pauseGame = [&] { ++pauses; };
    c.manager->resumeGame = [&] { ++resumes; };
    engine::Audio::ClearPlayed();

    c.manager->Show();
    EXPECT_EQ(c.group->alpha(), 1.f);
    EXPECT_TRUE(c.group->blocksRaycasts());
    EXPECT_TRUE(c.manager->IsShown());
    EXPECT_EQ(pauses, home ? 0 : 1) << "home " << home;
    EXPECT_EQ(resumes, 0);

    // Closes through the real button, so the link from _closeButton to the manager is tested too.
    c.close->Press();
    EXPECT_EQ(c.group->alpha(), 0.f);
    EXPECT_FALSE(c.group->blocksRaycasts());
    EXPECT_FALSE(c.manager->IsShown());
    EXPECT_EQ(resumes, home ? 0 : 1) << "home " << home;
    // One cue for Show() and one for the close button.
    EXPECT_EQ(engine::Audio::PlayCount("button_click"), 2);
  }
}

// Builds a widget that follows one theme colour. Each test creates the manager itself, before or
// after the handler, since that order is what makes the cases differ.
class ThemeChangeHandlerTest : public ::testing::Test {
 protected:
  // Makes the label and its handler and keeps the label for the checks. The second target is an
  // empty pointer, so each test that paints also shows that such entries are skipped.
  ThemeChangeHandler* Caption(ThemeColor color) {
    ThemeChangeHandler* handler = nullptr;
    engine.scene().Build([&] {
      auto* o = engine.scene().CreateObject("Caption");
      engine::RectTransform::Of(o);
      label = o->AddComponent<Image>();
      handler = o->AddComponent<ThemeChangeHandler>();
      handler->_targetColor = color;
      handler->_targetGraphics = {label, engine::Weak<engine::Graphic>()};
    });
    return handler;
  }
  TestEngine engine;
  Image* label = nullptr;
};

TEST_F(ThemeChangeHandlerTest, AHandlerCreatedBeforeTheManagerPaintsItselfOnceTheManagerExists) {
  LogRecorder log;
  Prefs::SetInt("SelectedTheme", 1);
  Caption(ThemeColor::Text);
  // Logged while the handler is being created, before a frame has run.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Caption can't find ThemeManager"), 1);
  engine.StepFrames(5, 1.0 / 60);
  EXPECT_EQ(label->color(), Color(1, 1, 1, 1)) << "nothing to follow yet";

  Chooser c(engine.scene());
  // Gives the waiting handler time to notice the new manager and paint.
  engine.StepFrames(2, 1.0 / 60);
  EXPECT_EQ(label->color(), Distinct(1).textColor);
  // Seven frames have run by now, so a count of 1 shows that the message is not repeated on every
  // frame of waiting.
  EXPECT_EQ(log.Count(engine::LogType::Log, "Caption tries to find ThemeManager"), 1);

  c.toggles[2]->SetIsOn(true);
  // No frame runs between the pick and this check.
  EXPECT_EQ(label->color(), Distinct(2).textColor) << "follows every change at once";
}

TEST_F(ThemeChangeHandlerTest, ADisabledHandlerStopsFollowingAndCatchesUpWhenEnabledAgain) {
  Chooser c(engine.scene());
  engine.Step();
  ThemeChangeHandler* handler = Caption(ThemeColor::BoxWithWrongNumber);
  EXPECT_EQ(label->color(), Distinct(0).boxWithWrongNum) << "painted at once when the manager exists";

  handler->SetEnabled(false);
  // The event is missed while the handler is disabled, so enabling it must read the current theme
  // and not wait for the next change.
  c.toggles[1]->SetIsOn(true);
  EXPECT_EQ(label->color(), Distinct(0).boxWithWrongNum);
  handler->SetEnabled(true);
  EXPECT_EQ(label->color(), Distinct(1).boxWithWrongNum);

  // Compared as a difference because the manager also holds an empty handler of its own.
  std::size_t subscribers = c.manager->OnThemeChanged.Count();
  handler->SetEnabled(false);
  EXPECT_EQ(c.manager->OnThemeChanged.Count(), subscribers - 1) << "one subscription per enabled period";
}

TEST_F(ThemeChangeHandlerTest, OutlivingTheManagerIsHarmless) {
  Chooser c(engine.scene());
  engine.Step();
  ThemeChangeHandler* handler = Caption(ThemeColor::Dark);
  // Takes effect at once, with no frame in between, while the handler is still enabled and
  // subscribed.
  engine.scene().DestroyImmediate(c.manager->gameObject());
  EXPECT_EQ(ThemeManager::intance, nullptr);
  // Disabling normally removes the subscription; here there is no manager left to remove it from.
  handler->SetEnabled(false);
  handler->SetEnabled(true);  // waits for a manager again
  engine.Step();
  // One waiting routine: enabling the handler again started a single search.
  EXPECT_EQ(handler->RoutineCount(), 1u);
}

}  // namespace
}  // namespace themes_audio
