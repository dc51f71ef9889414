// The localization package: languages and culture codes, detection from the system locale, the stored
// current language and its change event, and guarded loading of the phrase files.
#include "engine/services/localization_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/localization.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/prefs.h"
#include "engine/text/culture.h"
#include "support/test_engine.h"

namespace {

using engine::LocalizationPackage;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Tests the localization package from the choice of a language to the text of a phrase. The
// language tests set a system locale or a stored preference and check what the package settles on,
// also after a restart over the same data folder. The phrase tests compare the shipped files with
// English, or point the assets path at broken files and check the log and the fallback. Settings
// and preferences belong to the running engine, so each test creates its engine first and sets the
// locale or path before it asks the package.
void UseSystemLocale(const std::string& locale) {
  auto settings = engine::Application::Settings();
  settings.systemLocale = locale;
  engine::Application::Configure(settings);
}

// The current language a later run over the same data folder starts with.
std::string LanguageAfterRestart(const std::string& dataDir, const std::string& systemLocale) {
  // Only the data folder links this run to the one before. The language therefore comes from the
  // preferences stored there or, if they hold none, from the locale passed in.
  engine::Runtime next;
  engine::ApplicationSettings settings;
  settings.dataPath = dataDir;
  settings.assetsPath = ZORVA_ASSETS_DIR;
  settings.systemLocale = systemLocale;
  settings.openUrlsInDesktop = false;
  engine::Application::Configure(settings);
  return LocalizationPackage::Instance().CurrentLanguage();
}

TEST(LocalizationPackageTest, NineLanguagesInChooserOrderEachWithAFormattingCultureIcuKnows) {
  TestEngine engine;
  const std::vector<std::string> expected = {"English", "Russian", "Spanish",    "Portuguese", "Turkish",
                                             "French",  "German",  "Vietnamese", "Italian"};
  const auto& languages = LocalizationPackage::Instance().Languages();
  ASSERT_EQ(languages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& language = languages[i];
    EXPECT_EQ(language.name, expected[i]);
    EXPECT_FALSE(language.nativeName.empty());
    ASSERT_FALSE(language.cultures.empty());
    // The home screen formats dates with the first code that has a region.
    EXPECT_NE(language.cultures.front().find('-'), std::string::npos) << language.name;
    for (const auto& code : language.cultures) {
      // A code that does not resolve to a culture would leave the language without its formatting
      // rules, so every listed code is tried and not just the first.
      EXPECT_TRUE(engine::Culture::TryFromName(code).has_value()) << language.name << " " << code;
    }
  }
}

TEST(LocalizationPackageTest, TheFirstStartDetectsTheLanguageFromTheSystemLocale) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The locale is matched loosely: an underscore works as the separator (es_AR), case does not
  // matter (EN-gb) and a bare language is enough (tr). A locale outside the nine languages, such
  // as zh-CN, C or an empty one, gives English.
  const std::vector<Case> cases = {
      {"de-DE", "German"},     {"de", "German"},     {"de-LI", "German"},   {"pt-PT", "Portuguese"},
      {"pt-BR", "Portuguese"}, {"es_AR", "Spanish"}, {"es-419", "Spanish"}, {"EN-gb", "English"},
      {"vi-VN", "Vietnamese"}, {"tr", "Turkish"},    {"fr-CA", "French"},   {"it-CH", "Italian"},
      {"ru-UA", "Russian"},    {"zh-CN", "English"}, {"C", "English"},      {"", "English"},
  };
  for (const auto& c : cases) {
    // Each case needs an engine with no stored language. With a shared one, the language kept by
    // the first case would win over the locale in all later cases.
    TestEngine engine;
    UseSystemLocale(c.locale);
    auto& package = LocalizationPackage::Instance();
    EXPECT_EQ(package.CurrentLanguage(), c.language) << "locale '" << c.locale << "'";
    // The detected language is kept, so a later change of the system locale does not move it.
    EXPECT_EQ(engine::Prefs::GetString(LocalizationPackage::c_prefsKey), c.language);
    EXPECT_EQ(LanguageAfterRestart(engine.dataDir(), "ru-RU"), c.language) << "locale '" << c.locale << "'";
  }
}

TEST(LocalizationPackageTest, CurrentCulturesAreTheCurrentLanguages) {
  TestEngine engine;
  auto& package = LocalizationPackage::Instance();
  package.SetCurrentLanguage("Portuguese");
  ASSERT_FALSE(package.CurrentCultures().empty());
  EXPECT_EQ(package.CurrentCultures().front(), "pt-BR");
  // The pointers are compared, so the culture has to lead to the very entry that the name finds. A
  // code that fits no language gives null here; the fallback to English belongs to the detection
  // at start.
  EXPECT_EQ(package.LanguageForCulture("pt-PT"), package.FindLanguage("Portuguese"));
  EXPECT_EQ(package.LanguageForCulture("xx-YY"), nullptr);
}

TEST(LocalizationPackageTest, ASwitchIsStoredAndRaisesTheChangeEventOnlyWhenTheLanguageChanges) {
  TestEngine engine;
  // Fixes the starting language as English, so the switch to French is a real change whatever the
  // locale of the machine.
  UseSystemLocale("en-US");
  auto& package = LocalizationPackage::Instance();
  int changes = 0;
  package.OnLocalizationChanged.Add([&] {
    // The handler checks the language while the event is being raised. The counter is still
    // needed, because a handler that is never called would fail nothing.
    ++changes;
    EXPECT_EQ(package.CurrentLanguage(), "French") << "subscribers already see the new language";
  });
  package.SetCurrentLanguage("French");
  EXPECT_EQ(changes, 1);
  package.SetCurrentLanguage("French");
  EXPECT_EQ(changes, 1);
  // An unknown name is refused before anything changes: the language stays French and no event is
  // raised.
  EXPECT_THROW(package.SetCurrentLanguage("Klingon"), engine::ArgumentException);
  EXPECT_EQ(package.CurrentLanguage(), "French");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LanguageAfterRestart(engine.dataDir(), "de-DE"), "French")
      << "the stored choice wins over the locale";
}

TEST(LocalizationPackageTest, AStoredLanguageThePackageDoesNotKnowIsDetectedAgain) {
  TestEngine engine;
  // Stored before the package is first used, because the package looks at the preference when it
  // settles on its first language.
  engine::Prefs::SetString(LocalizationPackage::c_prefsKey, "Klingon");
  UseSystemLocale("it-IT");
  LogRecorder log;
  EXPECT_EQ(LocalizationPackage::Instance().CurrentLanguage(), "Italian");
  EXPECT_EQ(log.Count(engine::LogType::Error, "'Klingon' is unknown"), 1);
  // The detected language replaces the unknown name in the preferences too, so the next start does
  // not meet the bad value again.
  EXPECT_EQ(engine::Prefs::GetString(LocalizationPackage::c_prefsKey), "Italian");
}

// Every text of a phrase file must survive the composite formatter: "{N[,align][:format]}", "{{", "}}".
std::string FormatProblem(const std::string& text, std::vector<int>& indices) {
  // Returns an empty string for a good text and otherwise the first problem found. The indices
  // come in text order with duplicates kept: "{1} of {0}" gives 1 and 0, while the escaped "{{0}}"
  // gives none.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Doubled braces have to be handled first, or an escaped brace would be taken for the start of
    // an item or for a lone '}'. The length check keeps a brace at the very end from looking past
    // the text.
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      ++i;
      continue;
    }
    if (c == '}') return "a lone '}'";
    if (c != '{') continue;
    std::size_t end = text.find('}', i);
    if (end == std::string::npos) return "an unclosed '{'";
    std::string item = text.substr(i + 1, end - i - 1);
    std::size_t digits = 0;
    while (digits < item.size() && std::isdigit(static_cast<unsigned char>(item[digits]))) ++digits;
    // An item is a number, alone or followed by a comma or a colon. "{0,5}" passes with one digit
    // and then a comma; "{}" has no digit and "{0x}" has a wrong character after it, so both are
    // refused.
    if (digits == 0 || (digits < item.size() && item[digits] != ',' && item[digits] != ':')) {
      return "a malformed item {" + item + "}";
    }
    indices.push_back(std::stoi(item.substr(0, digits)));
    // Moves to the closing brace, and the loop's own increment then steps past it. Otherwise that
    // brace would be reported as a lone '}'.
    i = end;
  }
  return "";
}

TEST(PhraseFilesTest, EveryPhraseHasATextInEachLanguageWithTheEnglishPlaceholders) {
  TestEngine engine;
  // The recorder has to exist before Phrases() is called, since the files are read at the first
  // lookup and their errors are logged then.
  LogRecorder log;
  auto& package = LocalizationPackage::Instance();
  const auto& phrases = package.Phrases();
  EXPECT_EQ(log.Count(engine::LogType::Error, "Phrases of"), 0)
      << "a shipped phrase file is missing or damaged";
  ASSERT_FALSE(phrases.empty());
  for (const auto& [name, phrase] : phrases) {
    const auto* english = phrase.FindEntry("English");
    if (!english) {
      // A missing text is recorded and skipped instead of ending the test, so one run lists every
      // gap in the files.
      ADD_FAILURE() << name << " has no English text";
      continue;
    }
    std::vector<int> englishIndices;
    EXPECT_EQ(FormatProblem(english->text, englishIndices), "") << name;
    std::sort(englishIndices.begin(), englishIndices.end());
    for (const auto& language : package.Languages()) {
      const auto* entry = phrase.FindEntry(language.name);
      if (!entry) {
        ADD_FAILURE() << name << " has no " << language.name << " text";
        continue;
      }
      // A text made up only of spaces and no-break spaces counts as empty.
      EXPECT_NE(entry->text.find_first_not_of(" \u00a0"), std::string::npos)
          << name << " is empty in " << language.name;
      std::vector<int> indices;
      EXPECT_EQ(FormatProblem(entry->text, indices), "") << name << " in " << language.name;
      // Both lists are sorted because a translation may put its placeholders in another order:
      // "{1} of {0}" matches "{0} of {1}". A placeholder that is missing, added or used a
      // different number of times still fails.
      std::sort(indices.begin(), indices.end());
      EXPECT_EQ(indices, englishIndices) << name << " in " << language.name << ": \"" << entry->text << "\"";
    }
  }
}

TEST(PhraseFilesTest, ThePhrasesTheScreensNameExist) {
  TestEngine engine;
  auto& package = LocalizationPackage::Instance();
  // Phrases are looked up by string, so a renamed key shows only at run time, as a null result.
  // This list has to be kept in step by hand with the names that the code asks for.
  for (const char* name : {"mode_easy",
                           "mode_medium",
                           "mode_hard",
                           "mode_expert",
                           "mode_zorva",
                           "mode_easy_plural",
                           "mode_medium_plural",
                           "mode_hard_plural",
                           "mode_expert_plural",
                           "mode_zorva_plural",
                           "rank_beginner",
                           "rank_advanced",
                           "rank_experienced",
                           "rank_professional",
                           "rank_expert",
                           "rank_master",
                           "rank_grandmaster",
                           "rank_zorva",
                           "game_errors",
                           "game_score",
                           "home_daily_done",
                           "home_daily_continue",
                           "newgame_locked_hint",
                           "nextmode_title",
                           "nextmode_try",
                           "nextmode_continue",
                           "ranks_score_to_next",
                           "ranks_wins_to_next",
                           "puzzle_day_short",
                           "puzzle_hour_short",
                           "lose_reward_toast",
                           "toast_hints_added",
                           "toast_free_hints",
                           "toast_quit",
                           "notify_daily_title",
                           "notify_daily_message",
                           "notify_play_title",
                           "notify_play_message",
                           "notify_cup_title",
                           "notify_cup_message",
                           "notify_hints_title",
                           "notify_hints_message",
                           "calendar_cup_description"}) {
    EXPECT_NE(package.FindPhrase(name), nullptr) << name;
  }
  // Texts the system also fixes in code read the same in English.
  EXPECT_EQ(package.FindTranslation("game_errors", "English"), "Errors");
  EXPECT_EQ(package.FindTranslation("game_score", "English"), "Score");
  EXPECT_EQ(package.FindTranslation("toast_quit", "English"), "Press back again to quit game");
  EXPECT_EQ(package.FindTranslation("home_daily_done", "English"), "Done");
  EXPECT_EQ(package.FindTranslation("notify_channel_name", "English"), "Come back");
  EXPECT_EQ(package.FindTranslation("notify_channel_description", "English"),
            "Open the game and train your brain!");
}

// Five of the nine phrase files exist here. English is good, German is cut off, Russian has a list
// at the top level, French has a number where a text belongs, and Italian starts with bytes that
// are not valid UTF-8. The other four are left out, so the tests can tell a damaged file from an
// absent one.
class DamagedPhraseFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine_.dataDir() + "/assets";
    engine::FileSystem::CreateDirectories(folder_ + "/phrases");
    Write("en-US.json", R"({"greeting": "Hello", "count": "{0} left"})");
    Write("de-DE.json", R"({"greeting": "Hallo", "count": )");  // cut off
    Write("ru-RU.json", R"(["Привет"])");
    Write("fr-FR.json", R"({"greeting": "Bonjour", "count": 3})");
    Write("it-IT.json", "\xff\xfe{}");
    // Starts from the current settings and changes only the assets path, so the data folder and
    // the rest stay as the engine set them up.
    auto settings = engine::Application::Settings();
    settings.assetsPath = folder_;
    engine::Application::Configure(settings);
  }
  void Write(const std::string& file, const std::string& text) {
    engine::FileSystem::WriteAllText(folder_ + "/phrases/" + file, text);
  }

  TestEngine engine_;
  std::string folder_;
};

TEST_F(DamagedPhraseFilesTest, ADamagedFileIsLoggedAndItsLanguageFallsBackToEnglish) {
  LogRecorder log;
  auto& package = LocalizationPackage::Instance();
  // This first lookup is what loads the files, so the error counts below depend on it.
  ASSERT_NE(package.FindPhrase("greeting"), nullptr);
  for (const char* file : {"de-DE.json", "ru-RU.json", "it-IT.json"}) {
    EXPECT_EQ(log.Count(engine::LogType::Error, std::string(file) + "' is damaged"), 1) << file;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error, "'count' in"), 1) << "a value that is not a text is skipped";
  for (const char* file : {"es-ES.json", "pt-BR.json", "tr-TR.json", "vi-VN.json"}) {
    EXPECT_EQ(log.Count(engine::LogType::Error, std::string(file) + "' not found"), 1) << file;
  }
  EXPECT_EQ(package.FindTranslation("greeting", "French"), "Bonjour") << "the good entries of a file stay";
  EXPECT_EQ(package.FindTranslation("count", "French"), std::nullopt);
  // FindTranslation answers for the asked language only and gives nothing when the text is
  // missing. The fallback to English is made by Translate, as checked below.
  EXPECT_EQ(package.FindTranslation("greeting", "German"), std::nullopt);

  package.SetCurrentLanguage("German");
  // Drops the errors from loading, so that what follows concerns the translation alone.
  log.Clear();
  EXPECT_EQ(Marvolt::Common::Localization::Translate(std::string("greeting")), "Hello");
  EXPECT_EQ(log.Count(engine::LogType::Error, "Can't translate to German phrase greeting(2) 'Hello'"), 1);
}

TEST_F(DamagedPhraseFilesTest, PreloadedFilesGiveTheSamePhrasesAndTheirErrorsAtTheFirstLookup) {
  LogRecorder log;
  auto& package = LocalizationPackage::Instance();
  package.PreloadPhrases();
  // Gives the reading thread time to reach the damaged files, so that an error logged from there
  // would be seen by the next check.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // An empty text is part of every message, so this counts all errors whatever they say.
  EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0) << "the reading thread only collects";
  EXPECT_EQ(package.FindTranslation("greeting", "French"), "Bonjour");
  EXPECT_EQ(package.FindTranslation("greeting", "German"), std::nullopt);
  // The errors collected by the thread appear once the first lookup has been made, with the same
  // counts as when the files are read without a preload.
  EXPECT_EQ(log.Count(engine::LogType::Error, "de-DE.json' is damaged"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "' not found"), 4);

  // A preload that a reload overtakes is not used: the repaired file is read.
  package.ReloadPhrases();
  package.PreloadPhrases();
  // The file is repaired only after the second preload has started, so that preload may have read
  // the cut-off text. If its result were used after the reload, German would still have no
  // greeting.
  Write("de-DE.json", R"({"greeting": "Hallo"})");
  package.ReloadPhrases();
  EXPECT_EQ(package.FindTranslation("greeting", "German"), "Hallo");
}

TEST_F(DamagedPhraseFilesTest, ReloadingReadsRepairedFiles) {
  auto& package = LocalizationPackage::Instance();
  // This lookup makes the package load the broken file. Without it, the first read could come
  // after the repair, and the test would pass even if reloading did nothing.
  EXPECT_EQ(package.FindTranslation("greeting", "German"), std::nullopt);
  Write("de-DE.json", R"({"greeting": "Hallo"})");
  package.ReloadPhrases();
  EXPECT_EQ(package.FindTranslation("greeting", "German"), "Hallo");
}

TEST(LocalizationPackageTest, AMissingPhrasesFolderLeavesNoPhrasesButWorks) {
  TestEngine engine;
  auto settings = engine::Application::Settings();
  settings.assetsPath = engine.dataDir() + "/nothing-here";
  engine::Application::Configure(settings);
  LogRecorder log;
  auto& package = LocalizationPackage::Instance();
  EXPECT_TRUE(package.Phrases().empty());
  // One error for each of the nine languages, as none of their files can be found.
  EXPECT_EQ(log.Count(engine::LogType::Error, "not found"), 9);
  // With no English text to fall back on either, Translate gives a fixed word instead of throwing,
  // so a caller still has something to show.
  EXPECT_EQ(Marvolt::Common::Localization::Translate(std::string("mode_easy")), "Unknown");
}

}  // namespace
