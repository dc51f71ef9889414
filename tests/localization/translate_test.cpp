// Localization::Translate: the current language, then English, then the first entry, then "Unknown",
// each fallback with its error log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/localization.h"
#include "engine/services/localization_package.h"
#include "engine/services/localization_phrase.h"
#include "support/test_engine.h"

namespace {

using engine::LocalizationPhrase;
using Marvolt::Common::Localization;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Collects the texts of Error and Exception messages in logged order. Other message types are left
// out, so they cannot disturb the counts the tests compare.
std::vector<std::string> Errors(const LogRecorder& log) {
  std::vector<std::string> errors;
  for (const auto& m : log.Messages()) {
    if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception) errors.push_back(m.text);
  }
  return errors;
}

// One row of the fallback table, translated while German is the current language. The error is
// compared as a whole text, not as a fragment.
struct TranslateCase {
  const char* what;
  std::vector<LocalizationPhrase::Entry> entries;
  std::string expected;
  std::string expectedError;  // empty: no error
};

TEST(TranslateTest, FallsBackFromTheCurrentLanguageToEnglishToTheFirstEntryToUnknown) {
  const std::vector<TranslateCase> cases = {
      {"current language", {{"English", "Hello"}, {"German", "Hallo"}}, "Hallo", ""},
      {"only another language",
       {{"Russian", "Привет"}},
       "Привет",
       "Can't translate to German phrase greeting(1) 'Привет'"},
      {"English before another",
       {{"English", "Hello"}, {"Russian", "Привет"}},
       "Hello",
       "Can't translate to German phrase greeting(2) 'Hello'"},
      {"English wins over the first entry",
       {{"Russian", "Привет"}, {"English", "Hello"}},
       "Hello",
       "Can't translate to German phrase greeting(2) 'Hello'"},
      {"no entries", {}, "Unknown", "Can't translate to German phrase greeting(0) No languages defined"},
      {"language names match exactly",
       {{"german", "hallo"}, {"Italian", "Ciao"}},
       "hallo",
       "Can't translate to German phrase greeting(2) 'hallo'"},
  };
  TestEngine engine;
  // The language is set once and holds for the whole table, so a row without a "German" entry has
  // to fall back.
  engine::LocalizationPackage::Instance().SetCurrentLanguage("German");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each row keeps the error count per row. With one shared recorder, the
    // second failing row would already see two messages.
    LogRecorder log;
    // The number in brackets in the logged text is the count of entries in the phrase: 2 for
    // Russian plus English, 0 for none. The quoted text is the one returned instead.
    EXPECT_EQ(Localization::Translate(LocalizationPhrase("greeting", c.entries)), c.expected);
    auto errors = Errors(log);
    if (c.expectedError.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      // Stops before errors[0] is read when nothing was logged.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], c.expectedError);
    }
  }
}

TEST(TranslateTest, FollowsTheCurrentLanguageAfterASwitch) {
  TestEngine engine;
  auto& package = engine::LocalizationPackage::Instance();
  // The phrase is built before either switch, so the language must be looked up at each Translate
  // call and not fixed when the phrase is made.
  LocalizationPhrase phrase("greeting", {{"English", "Hello"}, {"Vietnamese", "Xin chào"}});
  package.SetCurrentLanguage("English");
  EXPECT_EQ(Localization::Translate(phrase), "Hello");
  package.SetCurrentLanguage("Vietnamese");
  // Passing the address selects the pointer overload, which must follow the language just as the
  // reference form does.
  EXPECT_EQ(Localization::Translate(&phrase), "Xin chào");
}

TEST(TranslateTest, ByNameUsesThePackagePhrasesAndAnUnknownNameIsAPhraseWithoutEntries) {
  TestEngine engine;
  engine::LocalizationPackage::Instance().SetCurrentLanguage("German");
  LogRecorder log;
  EXPECT_EQ(Localization::Translate(std::string("mode_easy")), "Leicht");
  EXPECT_EQ(Localization::Translate(std::string("game_errors")), "Fehler");
  // The two known names have to be resolved without a fallback, so the single error counted below
  // belongs to the unknown name.
  EXPECT_TRUE(Errors(log).empty());
  EXPECT_EQ(Localization::Translate(std::string("no_such_phrase")), "Unknown");
  ASSERT_EQ(Errors(log).size(), 1u);
  // An unknown name reports the same way as an existing phrase with no entries: count 0 and the
  // text about no languages.
  EXPECT_EQ(Errors(log)[0], "Can't translate to German phrase no_such_phrase(0) No languages defined");
}

TEST(TranslateTest, NeverThrowsEvenWithoutAPhraseOrAnEngine) {
  LogRecorder log;
  // The cast picks the pointer overload. A bare nullptr could also convert to std::string, which
  // would make the call ambiguous.
  EXPECT_EQ(Localization::Translate(static_cast<const LocalizationPhrase*>(nullptr)), "Unknown");
  // No engine runs: the package cannot be reached, and the failure is logged instead of raised.
  EXPECT_EQ(Localization::Translate(LocalizationPhrase("greeting", {{"English", "Hello"}})), "Unknown");
  EXPECT_EQ(Localization::Translate(std::string("mode_easy")), "Unknown");
  // The recorder spans the whole test: the null phrase, the ready phrase and the lookup by name
  // add up to three errors.
  EXPECT_EQ(Errors(log).size(), 3u);
}

}  // namespace
