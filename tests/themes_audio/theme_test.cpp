// The theme record's slots, the theme file's reader, and the shipped themes: their names and phrases,
// and WCAG AA contrast of every digit and text colour against the backgrounds it is drawn on.
#include "sudoku/ui/theme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/exception.h"
#include "engine/services/localization_package.h"
#include "support/test_engine.h"
#include "themes_audio_support.h"

namespace themes_audio {
namespace {

using engine::Color;
using Marvolt::Sudoku::UI::ReadThemes;
using Marvolt::Sudoku::UI::Theme;
using Marvolt::Sudoku::UI::ThemeColor;

// WCAG 2 relative luminance and contrast ratio, from 8-bit sRGB channels.
double Luminance(Color c) {
  // Colours are stored as floats, so each channel is first rounded to its nearest step of 1/255.
  // Otherwise a ratio close to the 4.5 limit could tip over through float error.
  auto channel = [](float v) {
    double s = std::round(v * 255) / 255;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white gives 1 and black 0.
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(Color a, Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ThemeTest, GetColorReadsTheFieldOfEverySlotAndRejectsOthers) {
  // Must list the slots in the order of the enum, because the first loop checks each slot's number
  // against its position, 0 to 16.
  const std::pair<ThemeColor, Color Theme::*> slots[] = {
      {ThemeColor::Dark, &Theme::darkColor},
      {ThemeColor::Light, &Theme::lightColor},
      {ThemeColor::Background, &Theme::bgColor},
      {ThemeColor::Text, &Theme::textColor},
      {ThemeColor::TextNotes, &Theme::textNotesColor},
      {ThemeColor::ActiveButton, &Theme::activeButtonColor},
      {ThemeColor::BasicButton, &Theme::basicButtonColor},
      {ThemeColor::Board, &Theme::boardColor},
      {ThemeColor::BoardLines, &Theme::boardLinesColor},
      {ThemeColor::DefaultNumber, &Theme::defultNumColor},
      {ThemeColor::RightNumber, &Theme::rightNumColor},
      {ThemeColor::WrongNumber, &Theme::wrongNumColor},
      {ThemeColor::HintNumber, &Theme::hintNumColor},
      {ThemeColor::BoxNormal, &Theme::boxNormalColor},
      {ThemeColor::BoxSelected, &Theme::boxSelectedColor},
      {ThemeColor::BoxHighlight, &Theme::boxHighlight},
      {ThemeColor::BoxWithWrongNumber, &Theme::boxWithWrongNum},
  };
  Theme theme;
  int n = 0;
  for (auto [slot, field] : slots) {
    EXPECT_EQ(static_cast<int>(slot), n);
    // The reds run from 5 to 165 in steps of 10, so each field differs from the others and fits in
    // a byte.
    theme.*field = Color::RGBA8(static_cast<uint8_t>(10 * n + 5), 0, 0);
    ++n;
  }
  // A second loop, run once all fields are set, so a slot that reads another slot's field is found
  // whichever comes first.
  for (auto [slot, field] : slots) EXPECT_EQ(theme.GetColor(slot), theme.*field) << static_cast<int>(slot);
  // 17 and -1 lie just past either end of the slots.
  EXPECT_THROW(theme.GetColor(static_cast<ThemeColor>(17)), engine::NotImplementedException);
  EXPECT_THROW(theme.GetColor(static_cast<ThemeColor>(-1)), engine::NotImplementedException);
}

// A theme file of one theme whose slot k is #0000kk, with one member changed by `edit`.
std::string OneTheme(const std::function<void(nlohmann::json&)>& edit = {}) {
  nlohmann::json t = {{"name", "Test"}, {"phrase", "theme_test"}};
  // Takes the member names from the record itself, so a new slot enters the file without a change
  // here.
  for (std::size_t k = 0; k < Theme::SlotNames().size(); ++k) {
    // Room for '#', six digits and the closing zero.
    char hex[8];
    // The number is written in hexadecimal, so slot 9 is #000009 and slot 16 is #000010.
    std::snprintf(hex, sizeof hex, "#0000%02X", static_cast<unsigned>(k));
    t[std::string(Theme::SlotNames()[k])] = hex;
  }
  // Runs after all members are written, so an edit can replace or erase any of them.
  if (edit) edit(t);
  // The inner braces make a list with one element, the form the reader expects under "themes".
  return nlohmann::json{{"themes", {t}}}.dump();
}

TEST(ThemeFileTest, ReadsEverySlotByItsFieldName) {
  // Eight digits carry an alpha value as well, which must not be dropped.
  auto themes = ReadThemes(OneTheme([](nlohmann::json& t) { t["boxHighlight"] = "#11223344"; }));
  ASSERT_EQ(themes.size(), 1u);
  EXPECT_EQ(themes[0].name, "Test");
  EXPECT_EQ(themes[0].phrase, "theme_test");
  // Three slots are checked by field name: the first (0), one from the middle (9) and the last
  // (16, #000010).
  EXPECT_EQ(themes[0].theme.darkColor, Color::FromHex("#000000"));
  EXPECT_EQ(themes[0].theme.defultNumColor, Color::FromHex("#000009"));
  EXPECT_EQ(themes[0].theme.boxWithWrongNum, Color::FromHex("#000010"));
  EXPECT_EQ(themes[0].theme.boxHighlight, Color::FromHex("#11223344")) << "with its alpha";
  for (int k = 0; k < Marvolt::Sudoku::UI::c_themeColorCount; ++k) {
    // This slot was replaced above and no longer holds its own number.
    if (k == static_cast<int>(ThemeColor::BoxHighlight)) continue;
    EXPECT_EQ(themes[0].theme.GetColor(static_cast<ThemeColor>(k)),
              Color::RGBA8(0, 0, static_cast<uint8_t>(k)));
  }
}

TEST(ThemeFileTest, RejectsMalformedFilesNamingWhatIsWrong) {
  struct Case {
    std::string json;
    // A part of the expected text, enough to show that the error names the faulty member or theme.
    std::string message;
  };
  // The first four break the file's structure; the others start from a valid theme and break one
  // member. The number 0xFFFFFF is refused because a colour must be a text. The three bad values
  // of textColor have one digit too few, letters that are not hexadecimal, and no '#'.
  const Case cases[] = {
      {"{\"themes\": [", "not valid JSON"},
      {"[]", "\"themes\" is missing"},
      {"{\"themes\": {}}", "\"themes\" is missing or not a list"},
      {"{\"themes\": [3]}", "Themes[0]: not an object"},
      {OneTheme([](nlohmann::json& t) { t.erase("name"); }), "\"name\" is missing"},
      {OneTheme([](nlohmann::json& t) { t.erase("defultNumColor"); }),
       "(Test): \"defultNumColor\" is missing"},
      {OneTheme([](nlohmann::json& t) { t["bgColor"] = 0xFFFFFF; }), "\"bgColor\" is missing or not a text"},
      {OneTheme([](nlohmann::json& t) { t["textColor"] = "#12345"; }), "\"textColor\" is not #RRGGBB"},
      {OneTheme([](nlohmann::json& t) { t["textColor"] = "#GG0000"; }), "\"textColor\" is not #RRGGBB"},
      {OneTheme([](nlohmann::json& t) { t["textColor"] = "123456"; }), "\"textColor\" is not #RRGGBB"},
  };
  for (const auto& c : cases) {
    try {
      ReadThemes(c.json);
      // Reached when ReadThemes returns normally. An exception of another type is not caught here
      // and also fails the test.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

class ShippedThemesTest : public ::testing::Test {
 protected:
  testing_support::TestEngine engine;
  // Declared after the engine because members are initialised in that order, so the themes are
  // loaded with the engine already running.
  std::vector<Marvolt::Sudoku::UI::ThemeEntry> themes = Marvolt::Sudoku::UI::LoadThemes();
};

TEST_F(ShippedThemesTest, PaperNightAndSageWithTheirLocalizedNames) {
  // Stops the test on a wrong count, since the code below indexes entries 0 to 2.
  ASSERT_EQ(themes.size(), 3u);
  const char* names[] = {"Paper", "Night", "Sage"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(themes[i].name, names[i]);
    // The theme file holds a phrase key, not the shown text, so each key must also exist in the
    // localization package.
    EXPECT_NE(engine::LocalizationPackage::Instance().FindPhrase(themes[i].phrase), nullptr)
        << themes[i].phrase;
  }
  // Fixes the order by content as well as by name: the luminance scale runs from 0 for black to 1
  // for white.
  EXPECT_GT(Luminance(themes[0].theme.bgColor), 0.8) << "Paper is light";
  EXPECT_LT(Luminance(themes[1].theme.bgColor), 0.02) << "Night is dark";
}

TEST_F(ShippedThemesTest, EveryDigitAndNoteReachesAaContrastOnEveryCellBackground) {
  const std::pair<const char*, ThemeColor> digits[] = {{"defultNumColor", ThemeColor::DefaultNumber},
                                                       {"rightNumColor", ThemeColor::RightNumber},
                                                       {"wrongNumColor", ThemeColor::WrongNumber},
                                                       {"hintNumColor", ThemeColor::HintNumber}};
  // Any digit can stand on a cell in any of these states, so all combinations count: four digits
  // by four cells for each theme.
  const std::pair<const char*, ThemeColor> cells[] = {{"boxNormalColor", ThemeColor::BoxNormal},
                                                      {"boxSelectedColor", ThemeColor::BoxSelected},
                                                      {"boxHighlight", ThemeColor::BoxHighlight},
                                                      {"boxWithWrongNum", ThemeColor::BoxWithWrongNumber}};
  for (const auto& entry : themes) {
    for (auto [digitName, digit] : digits) {
      for (auto [cellName, cell] : cells) {
        double ratio = Contrast(entry.theme.GetColor(digit), entry.theme.GetColor(cell));
        // 4.5 is the AA minimum for normal text. The check does not stop at a failure, so one run
        // lists each failing pair with its theme.
        EXPECT_GE(ratio, 4.5) << entry.name << ": " << digitName << " on " << cellName;
      }
    }
  }
}

TEST_F(ShippedThemesTest, ScreenTextsReachAaContrastOnTheSurfacesTheyAreDrawnOn) {
  struct Pair {
    const char* what;
    // The ink is drawn on the surface. Both are slots, so one list serves all themes.
    ThemeColor ink, surface;
  };
  // Some slots appear on both sides: Light is the card surface and also the label colour on accent
  // buttons. Changing such a colour in a theme affects several pairs, so all of them must be
  // checked again.
  const Pair pairs[] = {
      {"text on the background", ThemeColor::Text, ThemeColor::Background},
      {"text on cards", ThemeColor::Text, ThemeColor::Light},
      {"text on ordinary buttons", ThemeColor::Text, ThemeColor::BasicButton},
      {"secondary text on the background", ThemeColor::TextNotes, ThemeColor::Background},
      {"secondary text on cards", ThemeColor::TextNotes, ThemeColor::Light},
      {"secondary text on ordinary buttons", ThemeColor::TextNotes, ThemeColor::BasicButton},
      {"accent labels on the background", ThemeColor::ActiveButton, ThemeColor::Background},
      {"accent labels on cards", ThemeColor::ActiveButton, ThemeColor::Light},
      {"light labels on accent buttons", ThemeColor::Light, ThemeColor::ActiveButton},
  };
  for (const auto& entry : themes) {
    for (const auto& p : pairs) {
      EXPECT_GE(Contrast(entry.theme.GetColor(p.ink), entry.theme.GetColor(p.surface)), 4.5)
          << entry.name << ": " << p.what;
    }
  }
}

TEST(ContrastTest, MatchesTheWcagReferenceValues) {
  // Tests the helper itself, since the checks of the shipped themes are worth no more than its
  // arithmetic.
  EXPECT_NEAR(Contrast(Color::FromHex("#000000"), Color::FromHex("#FFFFFF")), 21.0, 1e-9);
  // Equal colours give 1, the lowest possible ratio.
  EXPECT_NEAR(Contrast(Color::FromHex("#2A63DA"), Color::FromHex("#2A63DA")), 1.0, 1e-9);
  // #777777 on white is the classic just-failing grey; #767676 the just-passing one.
  EXPECT_LT(Contrast(Color::FromHex("#777777"), Color::FromHex("#FFFFFF")), 4.5);
  // The two greys differ by one step per channel and fall on either side of 4.5, so a small error
  // in the formula would show here.
  EXPECT_GE(Contrast(Color::FromHex("#767676"), Color::FromHex("#FFFFFF")), 4.5);
  EXPECT_NEAR(Contrast(Color::FromHex("#FFFFFF"), Color::FromHex("#767676")), 4.54, 0.01) << "symmetric";
}

}  // namespace
}  // namespace themes_audio
