/*
 * Checks UTF-8 decoding, encoding and repair on valid text and on malformed bytes. The decoding
 * cases run through Decode, which calls Next until the text is used up and notes how far the index
 * moved each time. The other cases go the opposite way, from code point to bytes, or compare
 * repaired text with the expected bytes. Malformed input reads as U+FFFD, and the tests fix how
 * many bytes one replacement stands for.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Decodes the whole text; each entry is the code point and the bytes it took.
std::vector<std::pair<char32_t, std::size_t>> Decode(std::string_view s) {
  std::vector<std::pair<char32_t, std::size_t>> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    // Next moves i past what it read, so i - start is the byte length. The loop ends only because
    // Next advances on malformed input too.
    const char32_t c = Utf8::Next(s, i);
    out.emplace_back(c, i - start);
  }
  return out;
}

TEST(Utf8Test, EachMaximalIllFormedPartReadsAsOneReplacement) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<char32_t, std::size_t>> decoded;
  };
  // A cut sequence whose bytes are a correct beginning is one part: E2 82 gives one replacement of
  // 2 bytes. Where the second byte cannot follow the lead, as in E0 80 or ED A0, the bytes count
  // one by one.
  const std::vector<Case> cases = {
      {"every length",
       "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       {{'a', 1}, {0xE9, 2}, {0x20AC, 3}, {0x1F600, 4}}},
      {"the edges of the range", "\xF4\x8F\xBF\xBF\xEF\xBF\xBF", {{0x10FFFF, 4}, {0xFFFF, 3}}},
      {"a stray continuation byte",
       "\x80"
       "a",
       {{0xFFFD, 1}, {'a', 1}}},
      {"an overlong two-byte form", "\xC0\xAF", {{0xFFFD, 1}, {0xFFFD, 1}}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {{0xFFFD, 1}, {0xFFFD, 1}, {0xFFFD, 1}}},
      {"a surrogate", "\xED\xA0\x80", {{0xFFFD, 1}, {0xFFFD, 1}, {0xFFFD, 1}}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {{0xFFFD, 1}, {0xFFFD, 1}, {0xFFFD, 1}, {0xFFFD, 1}}},
      {"a sequence cut by a letter",
       "\xE2\x82"
       "a",
       {{0xFFFD, 2}, {'a', 1}}},
      {"a sequence cut by the end", "\xF0\x9F\x98", {{0xFFFD, 3}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.text), c.decoded) << c.name;
    EXPECT_EQ(Utf8::IsValid(c.text), Utf8::ToValid(c.text) == c.text) << c.name;
  }
}

TEST(Utf8Test, AppendWritesWhatNextReads) {
  // The values sit on both sides of the length steps: U+07FF takes 2 bytes and U+0800 takes 3,
  // while U+10000 is the first to take 4.
  for (char32_t c :
       {U'\0', U'z', U'\u00E9', U'\u07FF', U'\u0800', U'\uF0E2', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
    std::string text;
    Utf8::Append(text, c);
    std::size_t i = 0;
    EXPECT_EQ(Utf8::Next(text, i), c);
    EXPECT_EQ(i, text.size());
    EXPECT_EQ(Utf8::SequenceLength(text, 0), text.size());
  }
}

TEST(Utf8Test, ToValidReplacesEveryByteOfAMalformedPartAndCountsLeadBytes) {
  // Repair counts differently from Next: the cut pair E2 82 becomes two replacements here, one per
  // byte, where Next reports a single one of length 2.
  EXPECT_EQ(Utf8::ToValid("ok\xE2\x82|\xFF"), "ok\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD");
  EXPECT_FALSE(Utf8::IsValid("ok\xE2\x82"));
  EXPECT_TRUE(Utf8::IsValid("caf\xC3\xA9"));
  // Three letters, the accented letter, the space and the emoji make 6 code points in 10 bytes.
  EXPECT_EQ(Utf8::CodePointCount("caf\xC3\xA9 \xF0\x9F\x98\x80"), 6u);
}

}  // namespace
}  // namespace engine
