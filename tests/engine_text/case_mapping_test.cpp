// Case mapping without ICU against ICU itself: every letter of the Latin, Greek, Cyrillic and Armenian
// blocks and of Vietnamese, lowered and with its upper case first, in the languages whose rules differ
// (Turkish and Azerbaijani i) and in others, and words where the neighbours matter (Greek final sigma).
#include "engine/text/case_mapping.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <vector>

namespace {

using engine::case_mapping::ToLower;
using engine::case_mapping::UpperFirst;

std::string Utf8(char32_t c) {
  std::string out;
  icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(out);
  return out;
}

std::string IcuLower(const std::string& text, const char* language) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
  s.toLower(icu::Locale(language));
  std::string out;
  return s.toUTF8String(out);
}

std::string IcuUpperFirst(const std::string& first, const std::string& rest, const char* language) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(first);
  s.toUpper(icu::Locale(language));
  std::string out;
  s.toUTF8String(out);
  return out + rest;
}

TEST(CaseMappingTest, LettersMapAsIcuMapsThem) {
  const struct {
    char32_t from, to;
  } blocks[] = {{0x0020, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x0531, 0x058F}, {0x1E00, 0x1EFF},
                {0xFB00, 0xFB06}};
  std::vector<std::string> mismatches;
  int compared = 0;
  for (const char* language : {"", "en", "tr", "az", "de", "ru", "vi", "el"}) {
    for (const auto& block : blocks) {
      for (char32_t c = block.from; c <= block.to; ++c) {
        const std::string letter = Utf8(c);
        ++compared;
        if (ToLower(letter, language) != IcuLower(letter, language) && mismatches.size() < 20)
          mismatches.push_back(std::string(language) + " lower U+" + std::to_string(c));
        if (UpperFirst(letter + "x", language) != IcuUpperFirst(letter, "x", language) && mismatches.size() < 20)
          mismatches.push_back(std::string(language) + " upper U+" + std::to_string(c));
      }
    }
  }
  EXPECT_GT(compared, 5000);
  EXPECT_EQ(mismatches, std::vector<std::string>());
}

TEST(CaseMappingTest, WordsAndContext) {
  const struct {
    const char* language;
    const char* text;
  } cases[] = {
      {"el", "ΟΔΟΣ ΟΔΟΣ. ΣΑΣ Σ Α.Σ ΟΔΟΣ's ΑΣ\xCC\x81 ΑΣ\xCC\x81Α"},  // final sigma at word ends only
      {"tr", "ISPARTA İZMİR I\xCC\x87"},        // I with a combining dot above
      {"en", "İSTANBUL I\xCC\x87"},
      {"de", "STRASSE Äpfel ẞ"},
      {"ru", "ЁЛКА Ёлка"},
      {"vi", "TRUNG BÌNH ĐƯỜNG"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToLower(c.text, c.language), IcuLower(c.text, c.language)) << c.text;
  EXPECT_EQ(UpperFirst("straße", "de"), "Straße");
  EXPECT_EQ(UpperFirst("ßa", "de"), "SSa");
  EXPECT_EQ(UpperFirst("istanbul", "tr-TR"), "İstanbul");
  EXPECT_EQ(UpperFirst("istanbul", "en-US"), "Istanbul");
  EXPECT_EQ(UpperFirst("декабрь 2026", "ru-RU"), "Декабрь 2026");
  EXPECT_EQ(UpperFirst("\xff" "abc", "en"), "\xff" "abc") << "malformed first bytes: as they are";
  EXPECT_EQ(UpperFirst("", "en"), "");
  // Each maximal ill-formed part becomes one U+FFFD, as ICU reads UTF-8.
  for (const char* bad : {"a\xff" "b", "\xe2\x82", "\xe2\x82" "a", "\xf0\x9f\x98", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"}) {
    EXPECT_EQ(ToLower(bad, ""), IcuLower(bad, "")) << bad;
  }
}

}  // namespace
