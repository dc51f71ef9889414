// Lower-casing by a language's rules, for names placed inside sentences.
#include <gtest/gtest.h>

#include "engine/text/case_mapping.h"

namespace {

TEST(CaseMapping, LowerCaseByLanguage) {
  struct Case {
    const char* text;
    const char* culture;
    const char* expected;
  } cases[] = {
      {"Medium games", "en-US", "medium games"},
      {"Средние игры", "ru-RU", "средние игры"},
      {"Ván DỄ", "vi-VN", "ván dễ"},
      {"Sehr schwere Spiele", "de-DE", "sehr schwere spiele"},
      // Turkish has a dotless i: its capital I lowers to ı, unlike elsewhere.
      {"ISLAK İZ", "tr-TR", "ıslak iz"},
      {"ISLAK", "", "islak"},
      {"", "fr-FR", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ToLowerCase(c.text, c.culture), c.expected) << c.text;
}

TEST(CaseMapping, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(engine::ToLowerCase("A\xff" "B"), "a\xEF\xBF\xBD" "b");
}

}  // namespace
