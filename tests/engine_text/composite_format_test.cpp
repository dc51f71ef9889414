// The composite formatter: the format strings the game uses, alignment, escapes, cultures, and malformed
// formats (translated phrases are outside input) failing with FormatException and never reading past
// the text.
#include "engine/text/composite_format.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/exception.h"
#include "engine/text/culture.h"

namespace {

using engine::Culture;
using engine::DateTime;
using engine::Format;
using engine::TimeSpan;

// The braced list mixes dates, spans, numbers and text, and each item's format string is read by
// the rules of the type at its index. No culture is passed here, yet month names come out in
// English.
TEST(CompositeFormatTest, TheGamesFormatStrings) {
  const DateTime may(2024, 5, 1);
  const DateTime dec(2026, 12, 22, 23, 5, 9);
  EXPECT_EQ(Format("daily_{0:yyyyMMdd}_start", {may}), "daily_20240501_start");
  EXPECT_EQ(Format("daily_{0:yyyyMM}_cup_open", {dec}), "daily_202612_cup_open");
  EXPECT_EQ(Format("(Daily) Task {0:yyyy-MMM-dd} is done", {may}), "(Daily) Task 2024-May-01 is done");
  EXPECT_EQ(Format("(Daily) All tasks {0:MMM-yyyy} is done. Got cup!", {dec}),
            "(Daily) All tasks Dec-2026 is done. Got cup!");
  EXPECT_EQ(Format("{0:MMMM}", {dec}), "December");
  EXPECT_EQ(Format("{0:yyyy.MM.dd HH:mm}", {dec}), "2026.12.22 23:05");
  // The format text holds `\:`, which makes the colon a literal. A bare colon in a TimeSpan format
  // is refused, as a later test checks. The day is dropped here, while the default form below
  // keeps it as `1.` and omits it only when zero.
  EXPECT_EQ(Format("{0:hh\\:mm\\:ss}", {TimeSpan(1, 2, 3, 4)}), "02:03:04");
  EXPECT_EQ(Format("{0}", {TimeSpan(1, 2, 3, 4)}), "1.02:03:04");
  EXPECT_EQ(Format("{0}", {TimeSpan(0, 0, 7, 42)}), "00:07:42");
  // Two zeros before the point are a minimum width: 5 is padded to 05.00, while 100 keeps all
  // three digits.
  EXPECT_EQ(Format("{0:00.00}%", {2.0f / 3.0f * 100.0f}), "66.67%");
  EXPECT_EQ(Format("{0:00.00}%", {1.0f / 20.0f * 100.0f}), "05.00%");
  EXPECT_EQ(Format("{0:00.00}%", {100.0}), "100.00%");
  EXPECT_EQ(Format("{0:N2}%", {0.4567 * 100}), "45.67%");
  EXPECT_EQ(Format("{0:N0}{1} {2:N0}{3}", {3, "d", 7, "h"}), "3d 7h");
  // A midpoint rounds away from zero; rounding to even would give 2.
  EXPECT_EQ(Format("{0:0}", {2.5}), "3");
  EXPECT_EQ(Format("({0}::{1}) {2}", {"HomeView", "OnTab", "Home"}), "(HomeView::OnTab) Home");
  EXPECT_EQ(Format("Rank: {0} --> {1}", {std::string("Beginner"), std::string_view("Advanced")}),
            "Rank: Beginner --> Advanced");
  EXPECT_EQ(Format("Not found day config for {0}", {may}), "Not found day config for 05/01/2024 00:00:00");
}

TEST(CompositeFormatTest, DefaultFormsAlignmentAndEscapes) {
  EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}", {42, -7LL, 29.9, true, false}), "42|-7|29.9|True|False");
  // The last argument is the largest unsigned 64-bit value, so passing it through a signed type
  // would print -1.
  EXPECT_EQ(Format("{0} {1} {2}", {1e21, 2.5, 18446744073709551615ull}), "1E+21 2.5 18446744073709551615");
  // A null C string counts as empty text and does not throw.
  EXPECT_EQ(Format("{0}{1}", {'x', static_cast<const char*>(nullptr)}), "x");
  EXPECT_EQ(Format("[{0,5}]", {42}), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", {42}), "[42   ]");
  // Spaces around the width are accepted. `1,234` takes five characters, so a width of 6 adds one
  // space.
  EXPECT_EQ(Format("[{0, 6 :N0}]", {1234}), "[ 1,234]");
  EXPECT_EQ(Format("[{0,2}]", {12345}), "[12345]") << "alignment never cuts";
  EXPECT_EQ(Format("[{0,5}]", {"дек"}), "[  дек]") << "alignment counts characters, not bytes";
  // The outer pairs are escapes around a real item: `{{` gives `{`, `{0}` gives 5, and the
  // remaining `}}` gives `}`.
  EXPECT_EQ(Format("{{{0}}}", {5}), "{5}");
  EXPECT_EQ(Format("}}{{", {}), "}{");
  EXPECT_EQ(Format("{1}{0}{1}", {"a", "b"}), "bab");
  EXPECT_EQ(Format("{0:}", {7}), "7");
  EXPECT_EQ(Format("no items", {}), "no items");
  EXPECT_EQ(Format("{0}-{1}", 3, "x"), "3-x") << "the variadic spelling";
}

TEST(CompositeFormatTest, Cultures) {
  const Culture de = Culture::FromName("de-DE");
  const Culture ru = Culture::FromName("ru-RU");
  const DateTime dec(2026, 12, 22);
  EXPECT_EQ(Format(de, "{0:N2}", {1234.5}), "1.234,50");
  EXPECT_EQ(Format(de, "{0}", {1.5}), "1,5");
  EXPECT_EQ(Format(de, "{0:00.00}", {5.25}), "05,25");
  // Russian month names change with the pattern: a month beside a year is nominative (декабрь),
  // but beside a day it is genitive (декабря).
  EXPECT_EQ(Format(ru, "{0:MMMM yyyy}", {dec}), "декабрь 2026");
  EXPECT_EQ(Format(ru, "{0:M}", {dec}), "22 декабря");
  EXPECT_EQ(Format(Culture::FromName("en-US"), "{0}", {dec}), "12/22/2026 12:00:00 AM");
  EXPECT_EQ(Format(ru, "{0} {1}", dec.Day(), true), "22 True");
}

TEST(CompositeFormatTest, MalformedFormatsThrowFormatException) {
  const char* const bad[] = {
      "{",           "}",     "{0",     "{0,",      "{0,}",  "{0:",    "{a}",
      "{-1}",        "{1}",   "{0:{}}", "{ 0}",     "{0,-}", "{0,5x}", "{99999999999}",
      "{0,9999999}", "x{0}}", "{0}{",   "{0:N100}", "{0:Q}", "{0 x}",  "{0:N2",
  };
  // With a single argument only index 0 exists, so `{1}` fails on its index while most of the
  // others fail on syntax, width or specifier.
  for (const char* format : bad) {
    EXPECT_THROW(Format(format, {1}), engine::FormatException) << format;
  }
  EXPECT_THROW(Format("{0:hh:mm}", {TimeSpan(0, 1, 0)}), engine::FormatException);
  // Fractions of a second go to seven digits at most, so eight are refused.
  EXPECT_THROW(Format("{0:ffffffff}", {DateTime(2024, 1, 1)}), engine::FormatException);
  EXPECT_THROW(Format("{0}", {}), engine::FormatException);
  try {
    Format("Score {2}", {1, 2});
    FAIL();
  } catch (const engine::FormatException& e) {
    // The message must carry both the whole format and the failing index, so a bad phrase can be
    // found from the error alone.
    const std::string message = e.what();
    EXPECT_NE(message.find("'Score {2}'"), std::string::npos) << message;
    EXPECT_NE(message.find("index 2"), std::string::npos) << message;
  }
}

// Every prefix and a deterministic stream of mutations of real phrases either format or throw
// FormatException; under the sanitizers this also proves no read past the text.
TEST(CompositeFormatTest, HostileFormatsNeverCrash) {
  const std::string seeds[] = {
      "{0:N0}{1} {2:N0}{3}",      "(Daily) Task {0:yyyy-MMM-dd} is done", "{0:hh\\:mm\\:ss} {1,-8:00.00}%",
      "{{{0}}} {1:'q\"}{2,3:%d}", "{0:MMMM yyyy}{1:0.0E+0;(#);zero}",
  };
  // The fixed start value makes every run produce the same formats, so a failure can be repeated.
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat after very few steps, and the small moduli below
    // would expose that, so they are dropped.
    return state >> 8;
  };
  const char alphabet[] = "{}:,-0123456789NDFXEGRyMdhHmsfFtKz'\"\\%;.#x ";
  const DateTime date(2024, 5, 1);
  const TimeSpan span(1, 2, 3, 4);
  int formatted = 0, rejected = 0;
  auto attempt = [&](const std::string& format) {
    try {
      // Indexes 0 to 3 are valid. An exception of another type is not caught and fails the test.
      Format(format, {7, 2.5, date, span});
      ++formatted;
    } catch (const engine::FormatException&) {
      ++rejected;
    }
  };
  for (const std::string& seed : seeds) {
    // The bound is inclusive, so both the empty string and the whole seed are tried.
    for (size_t n = 0; n <= seed.size(); ++n) attempt(seed.substr(0, n));
    for (int round = 0; round < 2000; ++round) {
      std::string format = seed;
      const int edits = 1 + static_cast<int>(next() % 3);
      for (int e = 0; e < edits; ++e) {
        const size_t pos = format.empty() ? 0 : next() % format.size();
        // Subtracting one leaves out the terminating zero of the array.
        const char c = alphabet[next() % (sizeof(alphabet) - 1)];
        switch (next() % 3) {
          case 0:
            if (!format.empty()) format[pos] = c;
            break;
          case 1:
            format.insert(format.begin() + static_cast<std::ptrdiff_t>(pos), c);
            break;
          default:
            if (!format.empty()) format.erase(pos, 1);
            break;
        }
      }
      attempt(format);
    }
  }
  // Both outcomes must occur, otherwise a formatter that rejected or accepted everything would
  // pass.
  EXPECT_GT(formatted, 0);
  EXPECT_GT(rejected, 0);
}

}  // namespace
