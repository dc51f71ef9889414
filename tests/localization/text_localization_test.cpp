// TextLocalization.Get picks the entry of the exact culture name, else the first one; and its JSON form.
#include "core/localization/text_localization.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using Marvolt::Core::Localization::TextLocale;
using Marvolt::Core::Localization::TextLocalization;

// English stands first, so a result of "Spring" for a foreign culture shows the fallback to the
// first entry.
TextLocalization Titles() {
  return TextLocalization{{{"Spring", "en-US"}, {"Весна", "ru-RU"}, {"Frühling", "de-DE"}}};
}

TEST(TextLocalizationTest, GetMatchesTheCultureNameExactlyElseTakesTheFirstEntry) {
  struct Case {
    std::string culture;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"ru-RU", "Весна"},  {"de-DE", "Frühling"}, {"en-US", "Spring"},
      {"ru", "Spring"},     // the language alone is not the culture
      {"ru-ru", "Spring"},  // case counts
      {"ru_RU", "Spring"}, {"de-AT", "Spring"},   {"", "Spring"},
  };
  const TextLocalization titles = Titles();
  for (const auto& c : cases) EXPECT_EQ(titles.Get(c.culture), c.expected) << "culture '" << c.culture << "'";
}

TEST(TextLocalizationTest, TheFirstOfSeveralEntriesForOneCultureWinsAndAnEmptyListGivesNoText) {
  TextLocalization twice{{{"first", "fr-FR"}, {"second", "fr-FR"}}};
  EXPECT_EQ(twice.Get("fr-FR"), "first");
  // With no first entry to fall back to, Get returns nullopt, which callers can tell apart from an
  // empty text.
  EXPECT_EQ(TextLocalization{}.Get("en-US"), std::nullopt);
  TextLocalization emptyText{{{"", "en-US"}, {"x", "de-DE"}}};
  // The match is decided by the culture alone. Were an empty text taken as missing, the result
  // here would be nullopt or "x".
  EXPECT_EQ(emptyText.Get("en-US"), "") << "an empty text is still a text";
}

TEST(TextLocalizationTest, TextFormOfALocaleIsTheBracketedCultureAndTheText) {
  EXPECT_EQ((TextLocale{"Весна", "ru-RU"}).ToString(), "[ru-RU] Весна");
  // The brackets and the space stay even when both members are empty.
  EXPECT_EQ(TextLocale{}.ToString(), "[] ");
}

TEST(TextLocalizationTest, ReadsAndWritesTheConfigurationObject) {
  auto parsed =
      nlohmann::json::parse(
          R"({"locs": [{"text": "Spring", "locale": "en-US"}, {"locale": "ru-RU", "text": "Весна", "x": 1}]})")
          .get<TextLocalization>();
  ASSERT_EQ(parsed.locs.size(), 2u);
  EXPECT_EQ(parsed.Get("ru-RU"), "Весна");
  // The unknown key "x" is ignored on reading, so it is gone from the output. nlohmann::json keeps
  // object keys sorted, which puts "locale" before "text" whatever the order in the input.
  EXPECT_EQ(nlohmann::json(parsed).dump(),
            R"({"locs":[{"locale":"en-US","text":"Spring"},{"locale":"ru-RU","text":"Весна"}]})");

  // Missing and null members keep the empty defaults.
  for (const char* text : {R"({})", R"({"locs": null})", "null"}) {
    // A missing list, a null list and a null document read the same way: as an object without
    // entries, not as an error.
    EXPECT_TRUE(nlohmann::json::parse(text).get<TextLocalization>().locs.empty()) << text;
  }
  auto partial =
      nlohmann::json::parse(R"({"locs": [{"text": "only text"}, {"locale": null}]})").get<TextLocalization>();
  // Incomplete entries are kept, not dropped: the first has no locale, the second has a null
  // locale and no text.
  ASSERT_EQ(partial.locs.size(), 2u);
  EXPECT_EQ(partial.locs[0].locale, "");
  EXPECT_EQ(partial.locs[1].text, "");
}

TEST(TextLocalizationTest, MembersOfTheWrongTypeAreRejected) {
  for (const char* text :
       {R"({"locs": "Spring"})", R"({"locs": [{"text": 5}]})", R"({"locs": [["Spring"]]})", "[]"}) {
    // These inputs are valid JSON, so parse() succeeds and the type_error comes from the
    // conversion in get().
    EXPECT_THROW(nlohmann::json::parse(text).get<TextLocalization>(), nlohmann::json::type_error) << text;
  }
}

}  // namespace
