// The settings screen on the whole game scene: each option's profile field and its effect, the two
// events the game screen follows, opening from a game or the home screen, and the language chooser.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/audio_core.h"
#include "core/game_core.h"
#include "engine/platform/screen.h"
#include "engine/services/localization_package.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/toggle.h"
#include "game_screen/game_screen_fixture.h"
#include "sudoku/ui/setting_language_view.h"
#include "sudoku/ui/setting_view.h"

namespace settings_test {
namespace {

using game_screen_test::GameScreenTest;
using Marvolt::Sudoku::GameManager;
using Marvolt::Sudoku::Profile::Player;
using Marvolt::Sudoku::UI::SettingLanguageView;
using Marvolt::Sudoku::UI::SettingView;
using ToggleField = engine::Weak<engine::Toggle> SettingView::*;

// The profile file's value of a top-level boolean key, as the next save writes it.
std::optional<bool> SavedFlag(const std::string& key) {
  // Scans the text instead of parsing it: the quoted key, then the next colon, then the first
  // character that is not white space. For "IsSound": false that character is the f, so the result
  // is false. A missing key or a value that is not a boolean gives nullopt, which the tests can
  // tell apart from false.
  std::ifstream in(Marvolt::Core::GameCore::FilePath_Profile());
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // The quotes belong to the search, so a key does not match inside a longer one that contains it.
  // The first occurrence in the file is the one read.
  const std::size_t at = text.find("\"" + key + "\"");
  if (at == std::string::npos) return std::nullopt;
  std::size_t v = text.find(':', at);
  if (v == std::string::npos) return std::nullopt;
  v = text.find_first_not_of(" \t\r\n", v + 1);
  if (text.compare(v, 4, "true") == 0) return true;
  if (text.compare(v, 5, "false") == 0) return false;
  return std::nullopt;
}

// One row of the table behind the loops over all options. The toggle and the profile field are two
// sides of one setting: the tests change one side and expect the other to follow.
struct Option {
  const char* name;
  // A pointer to member, so the table needs no SettingView to be built; ToggleOf applies it to the
  // fixture's instance.
  ToggleField toggle;
  // A function rather than a second pointer to member, because the difficulty flag is read through
  // IsDifficulty() while the others are plain fields.
  std::function<bool(const Player&)> field;
  const char* key;
  bool fresh;  // a new profile's value
  // The two raises flags give the number of events that a single change must cause: 1 where set, 0
  // otherwise.
  bool raisesAutoCheck, raisesHideUsed, clicks;
};

// After the key come the fresh value and the flags in the struct's order. Hide used numbers has
// true, false, true, true: it starts on, leaves the auto-check event alone and raises the
// hide-used one. Difficulty is the one option that starts off. A new row also needs its default
// and its flip in the Init test below, which sets the fields by hand.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"difficulty", &SettingView::_isDifficultyToggle, [](const Player& p) { return p.IsDifficulty(); },
       "_isDifficulty", false, false, false, false},
      {"sound", &SettingView::_soundToggle, [](const Player& p) { return p.IsSound; }, "IsSound", true, false,
       false, true},
      {"vibration", &SettingView::_vibrationToggle, [](const Player& p) { return p.IsHaptics; }, "IsHaptics", true,
       false, false, true},
      {"screen lock", &SettingView::_lockScreenToggle, [](const Player& p) { return p.IsScreenLock; },
       "IsScreenLock", true, false, false, true},
      {"duplicates", &SettingView::_duplicateToggle, [](const Player& p) { return p.IsHighlightDuplicate; },
       "IsHighlightDuplicate", true, false, false, false},
      {"identical", &SettingView::_identicalNumToggle,
       [](const Player& p) { return p.IsHighlightIdenticalNumbers; }, "IsHighlightIdenticalNumbers", true, false,
       false, false},
      {"row and column", &SettingView::_rowAndColumnToggle,
       [](const Player& p) { return p.IsHighlightRowAndColumn; }, "IsHighlightRowAndColumn", true, false, false,
       false},
      {"auto remove notes", &SettingView::_autoToggle, [](const Player& p) { return p.IsAutoRemoveNotes; },
       "IsAutoRemoveNotes", true, false, false, false},
      {"hide used numbers", &SettingView::_hideUsedNumberButtonsToggle,
       [](const Player& p) { return p.IsHideUsedNumberButtons; }, "IsHideUsedNumberButtons", true, false, true,
       true},
      {"auto check mistakes", &SettingView::_autoCheckMistakesToggle,
       [](const Player& p) { return p.IsAutoCheckMistakes; }, "IsAutoCheckMistakes", true, true, false, true},
  };
  return options;
}

// Counts the raises of both events instead of only noting them, so a test also catches an event
// that comes twice for one change.
class SettingsTest : public GameScreenTest {
 protected:
  SettingsTest() {
    // The base constructor has finished by now and must have built the scene, since the next lines
    // subscribe through this pointer.
    settings = engine.scene().FindObjectOfType<SettingView>();
    autoCheckToken = settings->OnIsAutoCheckMistakesChange.Add([this] { ++autoCheckRaised; });
    hideUsedToken = settings->OnIsHideUsedNumberButtonsChange.Add([this] { ++hideUsedRaised; });
  }
  ~SettingsTest() override {
    // The chosen language is kept across runs: leave the next test the default one.
    engine::LocalizationPackage::Instance().SetCurrentLanguage("English");
  }

  // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
  // void.
  engine::Toggle& ToggleOf(ToggleField field) {
    engine::Toggle* t = (settings->*field).Get();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  // A tap on the toggle, as the event system delivers it.
  void Tap(engine::Toggle& toggle) {
    engine::PointerEventData data;
    toggle.OnPointerClick(data);
    engine.Step();
  }
  void OpenSettings() {
    Press("Header/Settings");
    engine.Run(0.6);
  }
  // Clears the log together with the counters, so that a later log.Has() speaks only of what
  // happened since this call.
  void ResetCounts() {
    autoCheckRaised = 0;
    hideUsedRaised = 0;
    log.Clear();
  }

  // Constructed after the base fixture, so messages from building the scene are not in it; an Init
  // message found here comes from opening the screen.
  testing_support::LogRecorder log;
  SettingView* settings = nullptr;
  int autoCheckRaised = 0, hideUsedRaised = 0;
  engine::Event<>::Token autoCheckToken = 0, hideUsedToken = 0;
};

TEST_F(SettingsTest, OpensFromTheHeaderButtonOnAFreshProfileWithTheProfileDefaults) {
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->IsVisible());
  OpenSettings();
  EXPECT_TRUE(settings->IsVisible());
  EXPECT_TRUE(log.Has("(SettingView::Init)"));
  for (const auto& o : Options()) {
    EXPECT_EQ(ToggleOf(o.toggle).isOn(), o.fresh) << o.name;
  }
  // Nothing changed, so no handler ran: no audio re-initialisation and no event.
  EXPECT_FALSE(log.Has("Game.Audio.Init();"));
  EXPECT_EQ(autoCheckRaised, 0);
  EXPECT_EQ(hideUsedRaised, 0);
  // The game scene gives the screen its tutorial, so the replay button shows.
  EXPECT_TRUE(Find("Content/Education")->activeSelf());
}

TEST_F(SettingsTest, EachToggleSetsItsFieldAndTheNextSaveWritesIt) {
  OpenSettings();
  for (const auto& o : Options()) {
    engine::Toggle& toggle = ToggleOf(o.toggle);
    // Two taps cover both directions and leave the option as it was for the next row. Sound starts
    // on: round 0 expects off, round 1 expects on again.
    for (int round = 0; round < 2; ++round) {
      const bool expected = !toggle.isOn();
      // Reset before each tap, so the counts below are those of one tap and not a running total.
      ResetCounts();
      Tap(toggle);
      EXPECT_EQ(toggle.isOn(), expected) << o.name;
      EXPECT_EQ(o.field(player()), expected) << o.name;
      EXPECT_EQ(autoCheckRaised, o.raisesAutoCheck ? 1 : 0) << o.name;
      EXPECT_EQ(hideUsedRaised, o.raisesHideUsed ? 1 : 0) << o.name;
      // SavedFlag reads the file on disk, so the save has to come first. A key that is absent
      // fails the comparison too, because nullopt equals neither true nor false.
      GameManager::instance->UserSave(false);
      EXPECT_EQ(SavedFlag(o.key), std::optional<bool>(expected)) << o.name;
    }
  }
}

// Covers the other direction from the tap test: the profile changes without the screen, and Init
// has to bring the toggle in line and run the same handler as a tap would.
TEST_F(SettingsTest, InitShowsFieldsChangedElsewhereAndRunsTheirHandlers) {
  for (const auto& o : Options()) {
    ResetCounts();
    // Puts every field back to its fresh value and lets Init show it. This undoes the flip of the
    // previous round, so each option is tested from the same start.
    player().IsSound = true;
    player().IsHaptics = true;
    player().IsScreenLock = true;
    player().SetIsDifficulty(false);
    player().IsHighlightDuplicate = player().IsHighlightIdenticalNumbers = player().IsHighlightRowAndColumn = true;
    player().IsAutoRemoveNotes = player().IsHideUsedNumberButtons = player().IsAutoCheckMistakes = true;
    settings->Init();
    // The Init above may itself raise events while it undoes the previous round's flip, for
    // instance after the hide-used row. Those must not count for this option.
    ResetCounts();
    // Flip the one field behind the screen's back, then show the screen again.
    ToggleOf(o.toggle).SetIsOnWithoutNotify(o.fresh);
    // The table can read a field but not write it, so each option has its own line here. The value
    // written is the opposite of fresh: true for difficulty, false for the rest.
    if (o.toggle == &SettingView::_isDifficultyToggle) player().SetIsDifficulty(true);
    if (o.toggle == &SettingView::_soundToggle) player().IsSound = false;
    if (o.toggle == &SettingView::_vibrationToggle) player().IsHaptics = false;
    if (o.toggle == &SettingView::_lockScreenToggle) player().IsScreenLock = false;
    if (o.toggle == &SettingView::_duplicateToggle) player().IsHighlightDuplicate = false;
    if (o.toggle == &SettingView::_identicalNumToggle) player().IsHighlightIdenticalNumbers = false;
    if (o.toggle == &SettingView::_rowAndColumnToggle) player().IsHighlightRowAndColumn = false;
    if (o.toggle == &SettingView::_autoToggle) player().IsAutoRemoveNotes = false;
    if (o.toggle == &SettingView::_hideUsedNumberButtonsToggle) player().IsHideUsedNumberButtons = false;
    if (o.toggle == &SettingView::_autoCheckMistakesToggle) player().IsAutoCheckMistakes = false;
    // Toggle and field now disagree for exactly one option. For sound, the toggle is on and the
    // field off, so Init must switch the toggle off and keep the field's value, not the other way
    // round.
    settings->Init();
    EXPECT_EQ(ToggleOf(o.toggle).isOn(), !o.fresh) << o.name;
    EXPECT_EQ(o.field(player()), !o.fresh) << o.name;
    EXPECT_EQ(autoCheckRaised, o.raisesAutoCheck ? 1 : 0) << o.name;
    EXPECT_EQ(hideUsedRaised, o.raisesHideUsed ? 1 : 0) << o.name;
    // The other options still agree with their fields, so Init must leave their toggles alone.
    for (const auto& other : Options()) {
      if (other.toggle == o.toggle) continue;
      EXPECT_EQ(ToggleOf(other.toggle).isOn(), other.fresh) << o.name << "/" << other.name;
    }
  }
}

TEST_F(SettingsTest, ScreenLockOptionSetsTheScreenSleep) {
  OpenSettings();
  engine::Toggle& lock = ToggleOf(&SettingView::_lockScreenToggle);
  // The lock starts on in a fresh profile, so the first tap switches it off and the cases begin
  // with false. The third case shows that the system setting comes back after NeverSleep.
  struct Case {
    bool on;
    int sleep;
  } cases[] = {{false, engine::Screen::SleepTimeout::SystemSetting},
               {true, engine::Screen::SleepTimeout::NeverSleep},
               {false, engine::Screen::SleepTimeout::SystemSetting}};
  for (const auto& c : cases) {
    Tap(lock);
    ASSERT_EQ(lock.isOn(), c.on);
    EXPECT_EQ(engine::Screen::sleepTimeout(), c.sleep) << c.on;
  }
}

TEST_F(SettingsTest, SoundOptionReinitialisesTheAudioAtOnce) {
  OpenSettings();
  auto* audio = Marvolt::Core::AudioCore::instance;
  ASSERT_NE(audio, nullptr);
  engine::Toggle& sound = ToggleOf(&SettingView::_soundToggle);
  // Drops any earlier audio message, so the one checked below comes from the tap.
  ResetCounts();
  Tap(sound);
  EXPECT_TRUE(audio->IsMute());
  // The logged value follows the sound option and is thus the reverse of IsMute(): sound off gives
  // False and a muted audio. The two texts differ, so the second check cannot be met by the first
  // message.
  EXPECT_TRUE(log.Has("Game.Audio.Init();False"));
  Tap(sound);
  EXPECT_FALSE(audio->IsMute());
  EXPECT_TRUE(log.Has("Game.Audio.Init();True"));
}

TEST_F(SettingsTest, AutoCheckMistakesDuringAGameZeroesItsPoints) {
  StartFirstGame();
  ASSERT_NE(record(), nullptr);
  // A score other than zero, so that the reset can be seen. Auto check starts on, so the first tap
  // switches it off and the label shows dashes; the second switches it on and the label shows a
  // number again.
  record()->pts = 240;
  OpenSettings();
  Tap(ToggleOf(&SettingView::_autoCheckMistakesToggle));
  EXPECT_EQ(record()->pts, 0);
  EXPECT_EQ(TextOf(ui->_ptsLabel), "Score: ---");
  // Planted again because the first tap has already zeroed the score; without it the second check
  // would pass with no reset at all.
  record()->pts = 90;
  Tap(ToggleOf(&SettingView::_autoCheckMistakesToggle));
  EXPECT_EQ(record()->pts, 0);
  EXPECT_EQ(TextOf(ui->_ptsLabel), "Score: 0");
}

TEST_F(SettingsTest, OpenedFromAGamePausesAndClosingResumes) {
  StartFirstGame();
  ASSERT_FALSE(player().IsPause());
  OpenSettings();
  EXPECT_TRUE(settings->isFromGame);
  EXPECT_TRUE(player().IsPause());
  // A copy of the game time, used twice: it must be unchanged after 3 s with the settings open,
  // and exceeded after 2.5 s of play once they are closed.
  const auto clock = record()->time;
  engine.Run(3);
  EXPECT_EQ(record()->time, clock);  // the clock stands while the settings are open
  ResetCounts();
  Press("SettingView/Card/Close");
  engine.Run(0.6);
  EXPECT_FALSE(settings->IsVisible());
  EXPECT_FALSE(player().IsPause());
  EXPECT_TRUE(log.Has("SETTINGS --> GAME!"));
  engine.Run(2.5);
  EXPECT_GT(record()->time, clock);
}

TEST_F(SettingsTest, OpenedFromHomeClosingRefreshesTheHomeTab) {
  OpenSettings();
  EXPECT_FALSE(settings->isFromGame);
  // Difficulty is off in a fresh profile, so this tap gives the home tab something new to show
  // after closing.
  Tap(ToggleOf(&SettingView::_isDifficultyToggle));
  EXPECT_TRUE(player().IsDifficulty());
  ResetCounts();
  Press("SettingView/Card/Close");
  engine.Run(0.6);
  EXPECT_TRUE(log.Has("SETTINGS --> MENU!"));
  // The closing message names where the screen returns to, and just one of the two may appear.
  EXPECT_FALSE(log.Has("SETTINGS --> GAME!"));
  auto* harder = Find("HomeTab/Column/Harder")->GetComponent<engine::Toggle>();
  ASSERT_NE(harder, nullptr);
  EXPECT_TRUE(harder->isOn());
}

TEST_F(SettingsTest, LanguageRowOpensTheChooserWithTheNineLanguages) {
  OpenSettings();
  auto* chooser = engine.scene().FindObjectOfType<SettingLanguageView>();
  ASSERT_NE(chooser, nullptr);
  Press("SettingView/Card/Scroll/Viewport/Content/Language");
  engine.Run(0.6);
  EXPECT_TRUE(chooser->IsVisible());
  // Each language's own name in the order of the chooser's toggles; the position in this list is
  // the index into _toggles, and index 0 is on by default.
  const char* natives[] = {"English", "Русский", "Español", "Português", "Türkçe",
                           "Français", "Deutsch", "Tiếng Việt", "Italiano"};
  for (std::size_t i = 0; i < 9; ++i) {
    engine::Toggle* t = chooser->_toggles[i].Get();
    ASSERT_NE(t, nullptr);
    auto* label = t->gameObject()->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), natives[i]);
    EXPECT_EQ(t->isOn(), i == 0) << natives[i];
  }
}

TEST_F(SettingsTest, PickingALanguageSwitchesTheTexts) {
  OpenSettings();
  auto* chooser = engine.scene().FindObjectOfType<SettingLanguageView>();
  auto* language = Marvolt::Common::LanguageSwitch::instance;
  ASSERT_NE(language, nullptr);
  int changes = 0;
  language->OnChange.Add(engine::Event<>::Handler([&changes] { ++changes; }));
  auto* title = Find("SettingView/Card/Title")->GetComponent<engine::Text>();
  auto* sound = Find("Content/Sound/Label")->GetComponent<engine::Text>();
  auto* name = Find("Content/Language/Value")->GetComponent<engine::Text>();
  ASSERT_EQ(title->text(), "Settings");
  ASSERT_EQ(name->text(), "English");
  // Each case differs from the language before it, starting from English, so every pick is a real
  // change and must raise OnChange once. The last one goes back to English.
  struct Case {
    std::size_t index;
    const char* language;
    const char* native;
  } cases[] = {{6, "German", "Deutsch"}, {1, "Russian", "Русский"}, {7, "Vietnamese", "Tiếng Việt"}, {0, "English", "English"}};
  auto& package = engine::LocalizationPackage::Instance();
  for (const auto& c : cases) {
    Press("SettingView/Card/Scroll/Viewport/Content/Language");
    engine.Run(0.6);
    // Set to zero only after the chooser has opened, so that what is counted is the pick alone.
    changes = 0;
    Tap(*chooser->_toggles[c.index].Get());
    engine.Run(0.6);
    EXPECT_EQ(changes, 1) << c.language;
    EXPECT_EQ(package.CurrentLanguage(), c.language);
    // The expected text comes from the package itself, so a reworded translation does not break
    // the test. A missing translation turns into a question mark and fails the comparison.
    EXPECT_EQ(title->text(), package.FindTranslation("settings_title", c.language).value_or("?")) << c.language;
    EXPECT_EQ(sound->text(), package.FindTranslation("settings_sound", c.language).value_or("?")) << c.language;
    EXPECT_EQ(name->text(), c.native);
    EXPECT_FALSE(chooser->IsVisible()) << "a pick closes the chooser";
    // Exactly one toggle may be on, so the previous language has to go off when the new one goes
    // on.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(chooser->_toggles[i]->isOn(), i == c.index) << c.language << i;
  }
  // The German title differs from the English one, so the first case really tells the languages apart.
  EXPECT_NE(package.FindTranslation("settings_title", "German").value_or("Settings"), "Settings");
}

TEST_F(SettingsTest, TappingTheLanguageThatIsOnKeepsIt) {
  OpenSettings();
  auto* chooser = engine.scene().FindObjectOfType<SettingLanguageView>();
  int changes = 0;
  Marvolt::Common::LanguageSwitch::instance->OnChange.Add(engine::Event<>::Handler([&changes] { ++changes; }));
  Press("SettingView/Card/Scroll/Viewport/Content/Language");
  engine.Run(0.6);
  engine::Toggle& english = *chooser->_toggles[0].Get();
  ASSERT_TRUE(english.isOn());
  // A second tap must not switch off the only chosen language. Since nothing changes, no event is
  // raised and the chooser stays open, whereas a real pick closes it.
  Tap(english);
  EXPECT_TRUE(english.isOn());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(chooser->IsVisible());
  EXPECT_EQ(engine::LocalizationPackage::Instance().CurrentLanguage(), "English");
}

}  // namespace
}  // namespace settings_test
