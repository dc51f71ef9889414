// LanguageSwitch: mirrors the package's language at start, switches it once per pick, raises OnChange once
// and the choice persists.
#include "common/language_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/services/localization_package.h"
#include "support/test_engine.h"

namespace {

using engine::LocalizationPackage;
using Marvolt::Common::LanguageSwitch;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Drives the language chooser against the localization package inside a test engine. The fixture
// sets the package's language first, then adds the chooser and steps the engine once so that it
// starts from that language. The tests then pick languages or set toggles and watch the package's
// current language, the change events and the log. The package is one shared instance, so a change
// made through the chooser can be read back from it directly.
class LanguageSwitchTest : public ::testing::Test {
 protected:
  LanguageSwitch* StartSwitch(const std::string& current) {
    LocalizationPackage::Instance().SetCurrentLanguage(current);
    auto* chooser = engine_.scene().CreateObject("Language")->AddComponent<LanguageSwitch>();
    // Subscribed before the step, because the toggle shown at start is reported during that step
    // and would otherwise be missed.
    chooser->OnToggleShown.Add([this](std::size_t index, bool isOn) { shown_.push_back({index, isOn}); });
    engine_.Step();
    return chooser;
  }
  // An unknown name gives the size of the list, one past the last index, so it never passes for a
  // real language.
  static std::size_t IndexOf(const std::string& language) {
    const auto& languages = LanguageSwitch::Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
      if (language == languages[i]) return i;
    }
    return languages.size();
  }

  TestEngine engine_;
  std::vector<std::pair<std::size_t, bool>> shown_;
};

TEST_F(LanguageSwitchTest, TogglesFollowTheChooserOrderOfTheNineLanguages) {
  const std::vector<std::string> expected = {
      LanguageSwitch::c_english,    LanguageSwitch::c_russian,    LanguageSwitch::c_spanish,
      LanguageSwitch::c_portuguese, LanguageSwitch::c_turkish,    LanguageSwitch::c_french,
      LanguageSwitch::c_german,     LanguageSwitch::c_vietnamese, LanguageSwitch::c_italian};
  const auto& languages = LanguageSwitch::Languages();
  ASSERT_EQ(languages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(languages[i], expected[i]);
    EXPECT_EQ(LocalizationPackage::Instance().Languages()[i].name, expected[i])
        << "the package lists them alike";
  }
}

TEST_F(LanguageSwitchTest, StartTurnsOnTheToggleOfTheCurrentLanguageWithoutSwitching) {
  auto& package = LocalizationPackage::Instance();
  package.SetCurrentLanguage("Turkish");
  // Turkish is already current when the counter subscribes, so setting it again in StartSwitch
  // raises nothing. A count above 0 would have to come from the chooser's own start.
  int packageChanges = 0;
  package.OnLocalizationChanged.Add([&] { ++packageChanges; });
  LogRecorder log;
  auto* chooser = StartSwitch("Turkish");
  EXPECT_EQ(LanguageSwitch::instance, chooser);
  EXPECT_EQ(chooser->ToggleOn(), IndexOf("Turkish"));
  EXPECT_EQ(shown_, (std::vector<std::pair<std::size_t, bool>>{{IndexOf("Turkish"), true}}));
  EXPECT_EQ(packageChanges, 0);
  EXPECT_FALSE(log.Has("[LanguageSwitch::OnLanguage]"));
}

TEST_F(LanguageSwitchTest, APickSwitchesOnceRaisesOnChangeOnceAfterThePackageAndPersists) {
  auto* chooser = StartSwitch("English");
  auto& package = LocalizationPackage::Instance();
  std::vector<std::string> order;
  package.OnLocalizationChanged.Add([&] { order.push_back("package:" + package.CurrentLanguage()); });
  // Both events write to one list, which makes their order visible: the package has switched by
  // the time OnChange is raised, so its subscribers already find the new language.
  chooser->OnChange.Add([&] { order.push_back("OnChange"); });
  LogRecorder log;

  chooser->Pick(IndexOf("German"));  // English turns off (nothing happens), German turns on

  EXPECT_EQ(order, (std::vector<std::string>{"package:German", "OnChange"}));
  EXPECT_EQ(log.Count(engine::LogType::Log, "[LanguageSwitch::OnLanguage] German"), 1);
  // With the count above, this shows that the German line is the only one with this tag, so
  // turning English off logged nothing.
  EXPECT_EQ(log.Count(engine::LogType::Log, "[LanguageSwitch::OnLanguage]"), 1);
  EXPECT_EQ(chooser->ToggleOn(), IndexOf("German"));
  EXPECT_FALSE(chooser->IsToggleOn(IndexOf("English")));
  EXPECT_EQ(engine::Prefs::GetString(LocalizationPackage::c_prefsKey), "German");

  chooser->Pick(IndexOf("German"));
  EXPECT_EQ(order.size(), 2u) << "picking the language that is on changes nothing";
}

TEST_F(LanguageSwitchTest, TheToggleTurningOffDoesNothing) {
  auto* chooser = StartSwitch("Spanish");
  int changes = 0;
  chooser->OnChange.Add([&] { ++changes; });
  chooser->SetToggle(IndexOf("Spanish"), false);
  // Italian is not the current language, so it is the false flag alone that keeps this call from
  // switching.
  chooser->OnLanguage(false, "Italian");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(LocalizationPackage::Instance().CurrentLanguage(), "Spanish");
  // The toggle count is the first index past the end.
  EXPECT_THROW(chooser->SetToggle(LanguageSwitch::c_toggleCount, true), engine::ArgumentException);
}

TEST_F(LanguageSwitchTest, ALanguageOutsideTheNineLeavesEveryToggleOffWithAnError) {
  // The package has to know the language before it can be made current, since it throws for an
  // unknown name. The chooser keeps its own list of nine and so finds no toggle for it.
  LocalizationPackage::Instance().AddLanguage({"Klingon", "tlhIngan Hol", {"tlh-QO"}});
  LogRecorder log;
  auto* chooser = StartSwitch("Klingon");
  EXPECT_EQ(chooser->ToggleOn(), std::nullopt);
  EXPECT_TRUE(shown_.empty());
  // The unsupported language ends up as one logged error and does not escape from the engine step,
  // which leaves the chooser usable for the pick below.
  EXPECT_EQ(log.Count(engine::LogType::Error, "NotSupportedException: Language 'Klingon' is not supported"),
            1);

  // The player can still pick one of the nine.
  int changes = 0;
  chooser->OnChange.Add([&] { ++changes; });
  chooser->Pick(IndexOf("French"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LocalizationPackage::Instance().CurrentLanguage(), "French");
}

}  // namespace
