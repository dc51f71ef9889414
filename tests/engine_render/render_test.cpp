// The headless renderer: shapes, text, pictures, clipping and screenshots, checked by their pixels;
// the pure pieces under it (colours, coverage masks, line breaking, icon names).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/exception.h"
#include "engine/platform/file_system.h"
#include "engine/render/font_library.h"
#include "engine/render/icons.h"
#include "engine/render/picture_codec.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/shape_coverage.h"
#include "engine/render/text_layout.h"
#include "render_support.h"
#include "support/test_engine.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::SdlRenderer;
using engine::TextStyle;
using render_support::Pixels;

// Pixels::At drops the alpha byte, so the colours compared with it are plain 0xRRGGBB, without the
// 0xFF of an opaque ARGB pixel.
constexpr uint32_t kWhite = 0xFFFFFF;
const Color kRed = Color::RGBA8(255, 0, 0);
const Color kGreen = Color::RGBA8(0, 255, 0);
const Color kBlue = Color::RGBA8(0, 0, 255);

// The process id keeps the files of test processes running at the same time apart. Only the path
// is built here: the test that uses it creates the file and removes it.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("zorva-render-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

// --- colours -----------------------------------------------------------------------------------------

TEST(ColorTest, FromHexReadsThemeColoursAndShowsTyposAsMagenta) {
  const Color magenta{1, 0, 1, 1};
  // After the '#' come 3, 4, 6 or 8 hex digits of either case. In the short forms each digit is
  // doubled, so "#abc" reads as AA BB CC, and a fourth digit or pair is the alpha. Any other
  // length, a missing '#' or a space at either end gives magenta.
  struct Case {
    const char* text;
    Color expected;
  } cases[] = {
      {"#FFFFFF", Color::RGBA8(255, 255, 255)},
      {"#1F2A44", Color::RGBA8(0x1F, 0x2A, 0x44)},
      {"#c9d2e3", Color::RGBA8(0xC9, 0xD2, 0xE3)},
      {"#00000080", Color::RGBA8(0, 0, 0, 0x80)},
      {"#abc", Color::RGBA8(0xAA, 0xBB, 0xCC)},
      {"#abcd", Color::RGBA8(0xAA, 0xBB, 0xCC, 0xDD)},
      {"", magenta},
      {"#", magenta},
      {"FFFFFF", magenta},
      {"#GGGGGG", magenta},
      {"#12345", magenta},
      {"#1234567", magenta},
      {"#FFFFFFFFF", magenta},
      {" #FFFFFF", magenta},
      {"#FFFFFF ", magenta},
  };
  // The comparison is exact, so FromHex must arrive at the very same channel values as RGBA8 does,
  // with no tolerance for rounding.
  for (const auto& c : cases) {
    EXPECT_EQ(Color::FromHex(c.text), c.expected) << '"' << c.text << '"';
  }
}

// --- coverage masks ------------------------------------------------------------------------------------

TEST(RectTest, OverlapsExactlyWhenTheIntersectionIsNotEmpty) {
  using engine::Rect;
  // Covers x from 10 to 40 and y from 20 to 60. The far edges are exclusive, so a neighbour that
  // starts at x = 40 or y = 60 only touches it.
  const Rect r{10, 20, 30, 40};
  struct Case {
    Rect other;
    bool overlaps;
  } cases[] = {
      {{0, 0, 100, 100}, true},        // around it
      {{15, 25, 5, 5}, true},          // inside
      {{39.5f, 59.5f, 10, 10}, true},  // half a pixel at the corner
      {{40, 20, 10, 40}, false},       // touching the right edge
      {{10, 60, 30, 5}, false},        // touching the bottom edge
      {{-20, 20, 25, 40}, false},      // left of it
      {{20, 30, 0, 10}, false},        // empty
      {{20, 30, 10, -5}, false},       // negative
  };
  for (const Case& c : cases) {
    // Each case is asked in both directions and then against Intersect, so the quick test and the
    // computed intersection cannot drift apart. Empty and negative sizes overlap nothing, even
    // when they lie inside r.
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps)
        << c.other.x << "," << c.other.y << " " << c.other.w << "x" << c.other.h;
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    EXPECT_EQ(r.Overlaps(c.other), !r.Intersect(c.other).Empty());
  }
}

// The mask is a square of 2r by 2r bytes, row by row, 255 meaning fully covered. The second
// argument of CircleCoverage is the ring's thickness; 0 asks for a full disc.
TEST(ShapeCoverageTest, DiscsAndRingsAreSymmetricWithTheRightArea) {
  const int r = 40;
  auto disc = engine::CircleCoverage(r, 0);
  // For r = 40 that is 80 x 80 = 6400 bytes. An assertion that stops the test, because the lookups
  // below index the mask without a range check.
  ASSERT_EQ(disc.size(), std::size_t{4 * r * r});
  auto at = [&](const std::vector<uint8_t>& m, int x, int y) {
    return m[static_cast<std::size_t>(y) * 2 * r + x];
  };
  EXPECT_EQ(at(disc, r, r), 255);
  EXPECT_EQ(at(disc, 0, 0), 0);
  // Summing the covered fraction of each pixel gives the area in pixels: about 5026.5 for radius
  // 40, with a tolerance of half a percent, some 25 pixels.
  double area = 0;
  for (int y = 0; y < 2 * r; ++y) {
    for (int x = 0; x < 2 * r; ++x) {
      area += at(disc, x, y) / 255.0;
      // The centre lies on the corner between pixels 39 and 40, not on a pixel, so the mirror
      // image of column x is 79 - x. The rows mirror in the same way.
      EXPECT_EQ(at(disc, x, y), at(disc, 2 * r - 1 - x, y));
      EXPECT_EQ(at(disc, x, y), at(disc, x, 2 * r - 1 - y));
    }
  }
  EXPECT_NEAR(area, M_PI * r * r, M_PI * r * r * 0.005);
  // Edges are blended, not stepped: some pixels are partly covered.
  int partial = 0;
  for (auto v : disc) partial += v > 0 && v < 255;
  EXPECT_GT(partial, 2 * r);

  // A ring of thickness 6 lies between the radii 34 and 40. Pixel (40, 2) has its centre about
  // 37.5 from the middle, well inside that band, so it must be solid.
  auto ring = engine::CircleCoverage(r, 6);
  EXPECT_EQ(at(ring, r, r), 0) << "a ring is hollow";
  EXPECT_EQ(at(ring, r, 2), 255) << "and solid within its thickness";
  double ringArea = 0;
  for (auto v : ring) ringArea += v / 255.0;
  // The expected area is pi * (1600 - 1156), about 1395. The tolerance is taken from the whole
  // disc's area, about 50 pixels, because a ring has two blended edges.
  EXPECT_NEAR(ringArea, M_PI * (r * r - (r - 6) * (r - 6)), 0.01 * M_PI * r * r);
  EXPECT_EQ(engine::CircleCoverage(r, r), disc) << "thickness at least the radius is a disc";
}

// --- line breaking ---------------------------------------------------------------------------------------

TEST(TextLayoutTest, BreaksAtNewlinesAndWrapsAtSpaces) {
  // 10 px per byte: widths are easy to read.
  std::function<float(std::string_view)> measure = [](std::string_view s) {
    // Bytes are counted, not characters, which is the same thing for the ASCII texts below.
    return 10.f * static_cast<float>(s.size());
  };
  // A maxWidth of 0 means no wrapping, so only newlines break. "aaa bbb" measures 70: it fits at
  // exactly 70 but not at 69, where each word gets its own line. Spaces at a break are dropped, a
  // trailing newline adds an empty last line, and a word too long for a line is cut to fit.
  struct Case {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 0, {""}},
      {"one line", 0, {"one line"}},
      {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
      {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},
      {"first\nsecond", 0, {"first", "second"}},
      {"first\r\nsecond\n", 0, {"first", "second", ""}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"ab abcdefghij", 40, {"ab", "abcd", "efgh", "ij"}},
      {"aaa   bbb", 200, {"aaa   bbb"}},
      {"aaa   bbb", 60, {"aaa", "bbb"}},
      {"x", 5, {"x"}},  // a single character wider than the line stays whole
  };
  for (const auto& c : cases) {
    auto layout = engine::LayoutText(c.text, c.maxWidth, measure);
    EXPECT_EQ(layout.lines, c.lines) << '"' << c.text << "\" at " << c.maxWidth;
    // There must be one width for each line, and the layout's width is the widest of them: "aaa
    // bbb" over "ccc" gives 70 and 30, so 70.
    ASSERT_EQ(layout.widths.size(), layout.lines.size());
    float widest = 0;
    for (float w : layout.widths) widest = std::max(widest, w);
    EXPECT_EQ(layout.width, widest);
  }
}

// A word without spaces must be cut by width alone, which is where a cut could land inside a
// character or just before a mark that belongs to the letter ahead of it.
TEST(TextLayoutTest, NeverSplitsACodePointOrACombiningMark) {
  // Still 10 px per byte, so a limit of 30 holds three bytes. A cut after "Vie" would fit, but
  // would leave the dot below at the start of the next line, so the e has to move down with its
  // mark.
  std::function<float(std::string_view)> measure = [](std::string_view s) {
    return 10.f * static_cast<float>(s.size());
  };
  // "Việt" with a combining dot below (U+0323) after the e, and Cyrillic letters of two bytes.
  std::string word = "Vie\xCC\xA3t\xD0\x96\xD0\x96\xD0\x96";
  auto layout = engine::LayoutText(word, 30, measure);
  std::string joined;
  for (auto& line : layout.lines) {
    // An empty line would make the read of line[0] below meaningless, and would mean that the
    // breaking made no progress.
    ASSERT_FALSE(line.empty());
    auto first = static_cast<unsigned char>(line[0]);
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them
    // and for no first byte of a character.
    EXPECT_NE(first & 0xC0, 0x80) << "a line starts inside a code point";
    EXPECT_NE(line.substr(0, 2), "\xCC\xA3") << "a line starts with a combining mark";
    joined += line;
  }
  // There are no spaces to drop at the breaks, so the lines put together must give back every
  // byte.
  EXPECT_EQ(joined, word);
}

// --- icons --------------------------------------------------------------------------------------------

TEST(IconsTest, NamesMapToFontAwesomeGlyphs) {
  // Get takes the name with or without its "fa-" prefix and returns the glyph as UTF-8 text, ready
  // for DrawText. A name it does not know gives an empty string rather than an error.
  EXPECT_EQ(engine::Icons::Get("fa-undo"), "\uf0e2");
  EXPECT_EQ(engine::Icons::Get("undo"), engine::Icons::Get("fa-undo"));
  EXPECT_EQ(engine::Icons::Get("fa-undo"), engine::Icons::Undo);
  EXPECT_EQ(engine::Icons::Get("fa-lightbulb-o"), engine::Icons::Hint);
  EXPECT_EQ(engine::Icons::Get("fa-no-such-icon"), "");
  EXPECT_EQ(engine::Icons::CodePoint("fa-film"), U'\uf008');
  // Because an unknown name fails silently, these names are looked up one by one: a missing entry
  // would otherwise just be an icon with no text to draw.
  for (const char* name :
       {"fa-undo",       "fa-eraser",      "fa-pencil",     "fa-lightbulb-o",   "fa-pause",
        "fa-cog",        "fa-paint-brush", "fa-trophy",     "fa-calendar",      "fa-bar-chart",
        "fa-home",       "fa-lock",        "fa-star",       "fa-chevron-left",  "fa-times",
        "fa-play",       "fa-shield",      "fa-film",       "fa-chevron-right", "fa-check",
        "fa-refresh",    "fa-volume-up",   "fa-volume-off", "fa-mobile",        "fa-question-circle",
        "fa-globe",      "fa-star-o",      "fa-gift",       "fa-clock-o",       "fa-calendar-check-o",
        "fa-info-circle"}) {
    EXPECT_FALSE(engine::Icons::Get(name).empty()) << name;
  }
}

// Checks the built-in table against two sources: the style sheet for the code point of each name,
// and the font itself for a glyph at that code point.
TEST(IconsTest, TableAgreesWithTheInstalledStyleSheetAndFont) {
  // The style sheet is optional: when it cannot be opened this half is skipped. The font further
  // down is required.
  std::ifstream css("/usr/share/fonts-font-awesome/css/font-awesome.css");
  if (css) {
    std::string text((std::istreambuf_iterator<char>(css)), {});
    for (auto& [name, cp] : engine::Icons::All()) {
      // .fa-undo:before {\n  content: "\f0e2";\n}
      // Appended, not concatenated: GCC 12 warns falsely of overlap on "." + name (-Wrestrict).
      std::string selector = ".";
      selector += name;
      // The ":before" also ends the name, so that looking for "fa-star" cannot stop at the rule of
      // "fa-star-o".
      selector += ":before";
      std::size_t rule = text.find(selector);
      ASSERT_NE(rule, std::string::npos) << name;
      // Searching from the rule onwards finds the first content line after it, which also works
      // when several selectors share one rule.
      std::size_t escape = text.find("content: \"\\", rule);
      ASSERT_NE(escape, std::string::npos) << name;
      // The text searched for is 11 characters long, up to and including the backslash, so the
      // four hex digits start at escape + 11. For fa-undo they are "f0e2", read in base 16 as
      // 0xF0E2.
      EXPECT_EQ(std::stoul(text.substr(escape + 11, 4), nullptr, 16), cp) << name;
    }
  }
  engine::FontLibrary fonts;
  TTF_Font* icons = fonts.Get(engine::FontFace::Icons, 40);
  ASSERT_NE(icons, nullptr) << "the icon font (fonts-font-awesome) is installed";
  // SDL_ttf draws a placeholder for a character that the font lacks, so the glyph is asked for
  // directly instead of being judged by its look.
  for (auto& [name, cp] : engine::Icons::All()) EXPECT_TRUE(TTF_GlyphIsProvided32(icons, cp)) << name;
}

// Decodes a sample text by hand into code points and asks the regular and the bold font for each
// of them.
TEST(FontLibraryTest, DejaVuCoversTheNineLanguages) {
  engine::FontLibrary fonts;
  EXPECT_NE(fonts.PathOf(engine::FontFace::Regular).find("DejaVuSans"), std::string::npos);
  EXPECT_NE(fonts.PathOf(engine::FontFace::Bold).find("Bold"), std::string::npos);
  // English, Russian, Spanish, Portuguese, Turkish, French, German, Vietnamese, Italian.
  const std::string samples =
      "Sudoku Судоку Ñandú ¿Qué? Ação Çok güzel ığşİ Élève œuvre Straße ÄÖÜ Tiếng Việt ữ ặ ỗ ự đ Perché è "
      "così";
  for (auto face : {engine::FontFace::Regular, engine::FontFace::Bold}) {
    TTF_Font* font = fonts.Get(face, 40);
    ASSERT_NE(font, nullptr);
    std::u32string cps;
    // The loop header has no step: i moves on by the length of each character at the end of its
    // decoding. The sample is a well-formed literal, so the continuation bytes are read without
    // checks.
    for (std::size_t i = 0; i < samples.size();) {
      auto b = static_cast<unsigned char>(samples[i]);
      // The leading byte tells the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
      // otherwise four.
      int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
      // Shifting 0xFF by n + 1 leaves just the payload bits of the leading byte, 0x1F for two
      // bytes and 0x0F for three. The first Cyrillic letter, D0 A1, gives 0x10; shifted by six and
      // joined with 0x21 it becomes U+0421.
      char32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(samples[i + k]) & 0x3F);
      i += n;
      if (cp != ' ') {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
      }
    }
  }
  // The same face and size must return the same pointer, so fonts are shared and callers must not
  // close them.
  EXPECT_EQ(fonts.Get(engine::FontFace::Regular, 40), fonts.Get(engine::FontFace::Regular, 40))
      << "opened once";
}

// Builds a small tree of folders with real files, near misses and links, then checks which path
// the search picks. Folder order comes first; the preferred file name and the depth matter only
// within one folder.
TEST(FontLibraryTest, SearchesTheGivenFoldersInOrderForTheFaceFileNames) {
  namespace fs = std::filesystem;
  const fs::path root = TempPath("font-folders");
  // Leftovers of an earlier run would make create_symlink throw, since it does not replace an
  // existing link.
  fs::remove_all(root);
  // Creates the parent folders and a file holding just the word "font", so the search has to
  // succeed by file name, without opening the file as a real font.
  auto file = [&](const std::string& relative) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << "font";
    return (root / relative).string();
  };
  const std::string nested = file("deep/a/b/DejaVuSans.ttf");
  const std::string bold = file("deep/DejaVuSans-Bold.ttf");
  // Begins like the regular face's name but is another font, so only a match of the whole file
  // name may count.
  file("deep/DejaVuSansMono.ttf");
  const std::string firstBold = file("first/DejaVuSans-Bold.ttf");
  const std::string otf = file("icons/FontAwesome.otf");
  const std::string ttf = file("icons/z/fontawesome-webfont.ttf");
  const std::string otfOnly = file("otf-only/FontAwesome.otf");
  fs::create_directories(root / "decoys/DejaVuSans.ttf");  // a folder of that name is no font
  // A link whose target does not exist: the name is right, but there is no file behind it, so the
  // search must go on to the next folder.
  fs::create_symlink(root / "gone.ttf", root / "decoys/DejaVuSans-Bold.ttf");
  fs::create_directories(root / "linked");
  // The search is expected to return the path of the link itself, not that of the file it points
  // to.
  fs::create_symlink(nested, root / "linked/DejaVuSans.ttf");  // as the Debian packages link theirs

  using engine::FontFace;
  struct Case {
    FontFace face;
    std::vector<std::string> folders;
    std::string expected;
  };
  // The folder "missing" is never created and must be passed over without an error. With
  // "otf-only" ahead of "icons" the less preferred name wins, because an earlier folder beats a
  // better name in a later one. No match, or no folders at all, gives an empty path.
  const Case cases[] = {
      {FontFace::Regular, {"missing", "decoys", "deep"}, nested},
      {FontFace::Bold, {"decoys", "deep"}, bold},
      {FontFace::Bold, {"first", "deep"}, firstBold},
      {FontFace::Bold, {"deep", "first"}, bold},
      {FontFace::Regular, {"linked", "deep"}, (root / "linked/DejaVuSans.ttf").string()},
      {FontFace::Icons, {"icons"}, ttf},  // the preferred name, though deeper
      {FontFace::Icons, {"deep", "otf-only", "icons"}, otfOnly},
      {FontFace::Icons, {"deep", "first", "decoys"}, ""},
      {FontFace::Regular, {}, ""},
  };
  for (const Case& c : cases) {
    std::vector<fs::path> folders;
    std::string label;
    for (const std::string& f : c.folders) {
      folders.push_back(root / f);
      label += f + " ";
    }
    EXPECT_EQ(engine::FontLibrary::SearchFontDirectories(c.face, folders), c.expected)
        << static_cast<int>(c.face) << " in " << label;
  }
  fs::remove_all(root);
}

// --- the headless renderer -----------------------------------------------------------------------------

class RendererTest : public ::testing::Test {
 protected:
  // Each test starts inside an open frame of 400 x 300, cleared to white. It draws, calls EndFrame
  // and only then reads the pixels; drawing again after that needs another BeginFrame.
  void SetUp() override {
    renderer = SdlRenderer::CreateHeadless(400, 300);
    renderer->BeginFrame(Color::RGBA8(255, 255, 255));
  }

  // Black text, so that ink is whatever differs from the white canvas. The fields not set here
  // keep the defaults of TextStyle.
  TextStyle Style(float size = 32, engine::TextAlign align = engine::TextAlign::UpperLeft) {
    TextStyle s;
    s.size = size;
    s.align = align;
    s.color = Color::RGBA8(0, 0, 0);
    return s;
  }

  std::unique_ptr<SdlRenderer> renderer;
};

// Probes single pixels in the middle, at the edges and in the corners of each shape. Shapes are
// kept apart, so a wrong pixel points to one call.
TEST_F(RendererTest, FillsAntiAliasedShapes) {
  renderer->FillRect({10, 10, 50, 40}, kRed);
  renderer->FillRoundedRect({100, 10, 100, 60}, 20, kGreen);
  renderer->StrokeRoundedRect({220, 10, 100, 60}, 16, 4, kBlue);
  // A thickness larger than the radius fills the circle. The optional last argument is the share
  // of the circle to draw: with 0.5 only the half to the right of x = 260 is painted.
  renderer->FillCircle({60, 150}, 40, 100, kRed);          // disc
  renderer->FillCircle({160, 150}, 40, 6, kGreen);         // ring
  renderer->FillCircle({260, 150}, 40, 100, kBlue, 0.5f);  // right half of a disc
  renderer->EndFrame();
  Pixels px(*renderer);
  // Pixels::At does not check its coordinates, so a canvas of another size has to stop the test
  // here.
  ASSERT_EQ(px.width, 400);
  ASSERT_EQ(px.height, 300);

  EXPECT_EQ(px.At(30, 30), 0xFF0000u);
  EXPECT_EQ(px.At(9, 30), kWhite);
  EXPECT_EQ(px.At(60, 30), kWhite) << "the right edge is exclusive";

  // The corner's circle is centred on (120, 30) with radius 20. The middle of pixel (101, 11) is
  // about 26 away from it, so it stays white, while at row 40 the side is straight and painted
  // from the edge on.
  EXPECT_EQ(px.At(150, 40), 0x00FF00u);
  EXPECT_EQ(px.At(101, 11), kWhite) << "the rounded corner is cut";
  EXPECT_EQ(px.At(101, 40), 0x00FF00u) << "the straight side is full";
  int soft = 0;  // anti-aliased corner pixels, between background and fill
  for (int y = 10; y < 30; ++y) {
    for (int x = 100; x < 120; ++x) soft += px.At(x, y) != kWhite && px.At(x, y) != 0x00FF00u;
  }
  // Hard, stepped corners would leave no colour between white and green in this 20 x 20 corner
  // box.
  EXPECT_GT(soft, 5);

  // Row 11 and column 221 are the second ones inside the outline and row 69 is the last, so the
  // stroke has to reach each of these sides with its full colour.
  EXPECT_EQ(px.At(270, 40), kWhite) << "a stroke is hollow";
  EXPECT_EQ(px.At(270, 11), 0x0000FFu);
  EXPECT_EQ(px.At(221, 40), 0x0000FFu);
  EXPECT_EQ(px.At(270, 69), 0x0000FFu);

  EXPECT_EQ(px.At(60, 150), 0xFF0000u);
  // The disc's box starts at (20, 110), so this pixel is inside it but about 53 from the centre,
  // beyond the radius of 40.
  EXPECT_EQ(px.At(22, 112), kWhite) << "outside the disc, inside its box";
  EXPECT_EQ(px.At(160, 150), kWhite) << "a ring is hollow";
  // About 37.5 above the centre, between the ring's inner radius of 34 and its outer one of 40.
  EXPECT_EQ(px.At(160, 112), 0x00FF00u);

  EXPECT_EQ(px.At(280, 150), 0x0000FFu) << "the arc covers the right half";
  EXPECT_EQ(px.At(240, 150), kWhite) << "and not the left half";
}

TEST_F(RendererTest, TranslucentShapesBlendWithoutSeams) {
  // Over black, white at half alpha gives about 128. A pixel blended twice would show about 191
  // and one left out 0, so a seam of either kind is easy to see.
  renderer->FillRect({0, 0, 400, 300}, Color::RGBA8(0, 0, 0));
  renderer->FillRoundedRect({50.3f, 40.6f, 201.5f, 121.2f}, 24.4f, Color{1, 1, 1, 0.5f});
  renderer->EndFrame();
  Pixels px(*renderer);
  // Every pixel of the inside of the card (away from the corners) gets exactly one blend.
  int first = px.Red(100, 100);
  EXPECT_NEAR(first, 128, 2);
  // The card spans about 50.3 to 251.8 across and its rounded corners end at y = 65 and y = 137.4.
  // This area keeps inside those limits, clear of the soft edges.
  for (int y = 70; y < 130; ++y) {
    for (int x = 55; x < 245; ++x) ASSERT_EQ(px.Red(x, y), first) << x << "," << y;
  }
}

// A frame's clear is skipped for the rows its first opaque fills paint across the whole width; every
// other pixel must still lose the previous frame (all blue here) to the clear colour (white).
TEST_F(RendererTest, AFrameClearsWhatItsOpaqueBandsLeaveOpen) {
  struct Case {
    const char* what;
    std::function<void(SdlRenderer&)> draw;
    uint32_t rows[3];  // the colour expected at y = 50, 150 and 250 (x = 200)
  };
  // Over the white clear colour this gives 0x7F in each channel. Over the previous frame's blue,
  // red and green would stay 0, so a clear that was wrongly skipped shows at once.
  const Color halfBlack{0, 0, 0, 0.5f};
  // Each case covers the canvas in a way that could fool the bookkeeping of painted rows: a gap, a
  // missing last column, a clip that cuts off the right quarter, a fill that is not opaque, and
  // another shape before the last band. Where nothing opaque was painted, the clear must still
  // happen.
  const Case cases[] = {
      {"bands meeting",
       [&](SdlRenderer& r) {
         r.FillRect({0, 0, 400, 100}, kRed);
         r.FillRect({0, 100, 400, 200}, kGreen);
       },
       {0xFF0000u, 0x00FF00u, 0x00FF00u}},
      {"a gap between bands",
       [&](SdlRenderer& r) {
         r.FillRect({0, 0, 400, 100}, kRed);
         r.FillRect({0, 200, 400, 100}, kGreen);
       },
       {0xFF0000u, kWhite, 0x00FF00u}},
      {"a band short of the right edge",
       [&](SdlRenderer& r) {
         r.FillRect({0, 0, 399, 300}, kRed);
       },
       {0xFF0000u, 0xFF0000u, 0xFF0000u}},
      {"a band cut by a clip",
       [&](SdlRenderer& r) {
         r.PushClip({0, 0, 300, 300});
         r.FillRect({0, 0, 400, 300}, kRed);
         r.PopClip();
       },
       {0xFF0000u, 0xFF0000u, 0xFF0000u}},
      {"a translucent band",
       [&](SdlRenderer& r) {
         r.FillRect({0, 0, 400, 300}, halfBlack);
       },
       {0x7F7F7Fu, 0x7F7F7Fu, 0x7F7F7Fu}},
      {"a shape between bands",
       [&](SdlRenderer& r) {
         r.FillRect({0, 0, 400, 100}, kRed);
         r.FillCircle({20, 20}, 5, 10, kGreen);
         r.FillRect({0, 100, 400, 100}, kGreen);
       },
       {0xFF0000u, 0x00FF00u, kWhite}},
  };
  for (const Case& c : cases) {
    // Drawn into the frame that is already open, this makes the previous frame blue all over
    // before the frame under test begins.
    renderer->FillRect({0, 0, 400, 300}, kBlue);
    renderer->EndFrame();
    renderer->BeginFrame(Color::RGBA8(255, 255, 255));
    c.draw(*renderer);
    renderer->EndFrame();
    Pixels px(*renderer);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(px.At(200, 50 + 100 * i), c.rows[i]) << c.what << ", row " << i;
    // No case draws pure blue, so all 120000 pixels must differ from it. This catches what the
    // three probes at x = 200 miss, such as column 399 or the columns cut off by the clip.
    EXPECT_EQ(px.CountNot(0x0000FFu), px.width * px.height) << c.what << ": the previous frame shows through";
    // Opens the frame that the blue fill of the next round, or the code after the loop, draws
    // into.
    renderer->BeginFrame(Color::RGBA8(255, 255, 255));
  }
  // A partial frame: bands across the region's width, not the canvas's, leave nothing to clear in it.
  renderer->FillRect({0, 0, 400, 300}, kBlue);
  renderer->EndFrame();
  // The region is 100..199 both ways. The red fills rows 100 to 139, the green rows 140 to 169,
  // and rows 170 to 199 must get the white clear. The green is as wide as the canvas, yet must not
  // paint outside the region.
  renderer->BeginFrameRegion(Color::RGBA8(255, 255, 255), {100, 100, 100, 100});
  renderer->FillRect({100, 100, 100, 40}, kRed);
  renderer->FillRect({0, 140, 400, 30}, kGreen);
  renderer->EndFrame();
  Pixels px(*renderer);
  EXPECT_EQ(px.At(150, 120), 0xFF0000u);
  EXPECT_EQ(px.At(150, 150), 0x00FF00u);
  EXPECT_EQ(px.At(150, 185), kWhite);
  EXPECT_EQ(px.At(50, 150), 0x0000FFu) << "outside the region";
}

// What the frame will cover opaquely is left out of its clear, to the pixel, and nothing else is: the
// previous frame's blue shows exactly inside the holes (shrunk to whole pixels) and nowhere else.
TEST_F(RendererTest, AFrameLeavesWhatItWillCoverOpaquelyOutOfItsClear) {
  // Nothing is drawn over these areas afterwards, so the previous frame stays visible in them and
  // shows exactly which pixels the clear left out.
  const engine::Rect holes[] = {
      {10, 10, 100, 50},        // alone
      {60, 40, 100, 60},        // overlapping the first
      {300.4f, 0, 200, 20.6f},  // off the right edge, fractional: shrunk to 301..400 x 0..20
      {0, 150, 400, 10},        // a whole band
      {200, 200, 0.5f, 50},     // less than a pixel wide: nothing
      {250, 250, 10, 10},       // touching the next one
      {260, 250, 10, 10},
  };
  // Rounds the near edges up and the far edges down, so only pixels wholly inside a hole count.
  // From 300.4 the first column is 301; a hole from 200 to 200.5 rounds to an empty range.
  auto inside = [&](int x, int y) {
    for (const engine::Rect& h : holes) {
      if (x >= std::ceil(h.x) && x < std::floor(h.x + h.w) && y >= std::ceil(h.y) &&
          y < std::floor(h.y + h.h))
        return true;
    }
    return false;
  };
  renderer->FillRect({0, 0, 400, 300}, kBlue);
  renderer->EndFrame();
  renderer->BeginFrame(Color::RGBA8(255, 255, 255));
  // The areas are announced after BeginFrame and before anything is drawn, while the clear can
  // still be changed.
  for (const engine::Rect& h : holes) renderer->ExpectOpaque(h);
  renderer->EndFrame();
  Pixels px(*renderer);
  // One index is kept instead of checking each pixel with its own message, which could print
  // 120000 failures. On the 400 wide canvas 6150 would mean row 15, column 150.
  int firstWrong = -1;  // y * width + x
  for (int y = 0; y < px.height && firstWrong < 0; ++y) {
    for (int x = 0; x < px.width && firstWrong < 0; ++x) {
      if (px.At(x, y) != (inside(x, y) ? 0x0000FFu : kWhite)) firstWrong = y * px.width + x;
    }
  }
  EXPECT_EQ(firstWrong, -1) << "the first wrong pixel, as y x width + x";
}

TEST_F(RendererTest, DrawsTextAndWritesAScreenshotThatIsNotBlank) {
  auto style = Style(40, engine::TextAlign::MiddleCenter);
  renderer->DrawText("Sudoku Судоку Tiếng Việt", {0, 0, 400, 100}, style);
  style.face = engine::FontFace::Icons;
  renderer->DrawText(std::string(engine::Icons::Undo), {0, 150, 400, 100}, style);
  renderer->EndFrame();
  Pixels px(*renderer);
  // The limits are far below what the text covers; they only tell real drawing from a blank
  // canvas, without tying the test to exact glyph shapes.
  EXPECT_GT(px.CountNot(kWhite, 0, 0, 400, 100), 300) << "the text drew";
  EXPECT_GT(px.CountNot(kWhite, 0, 150, 400, 250), 200) << "the icon drew";
  EXPECT_EQ(px.CountNot(kWhite, 0, 0, 20, 100), 0) << "centred text leaves the margins";

  std::string path = TempPath("shot.png");
  // Taken after EndFrame, from the finished canvas. The test stops on failure because the file is
  // read back next.
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  auto png = engine::FileSystem::ReadAllBytes(path);
  auto decoded = engine::PictureCodec::Decode(png);
  EXPECT_EQ(decoded.width, 400);
  EXPECT_EQ(decoded.height, 300);
  int dark = 0;
  for (uint32_t p : decoded.argb) {
    EXPECT_EQ(p >> 24, 0xFFu) << "screenshots are opaque";
    // Text is black on white, so one channel is enough to count the dark pixels.
    dark += (p & 0xFF) < 128;
  }
  EXPECT_GT(dark, 200);
  // The canvas pixels are copied and their alpha set to 0xFF before comparing, because the file is
  // opaque whatever alpha the canvas reports. The colours must then match exactly.
  EXPECT_EQ(decoded.argb, [&] {
    auto a = px.argb;
    for (auto& p : a) p |= 0xFF000000u;
    return a;
  }()) << "the file holds exactly what was drawn";
  std::filesystem::remove(path);

  // A path that cannot be written gives false and one logged error rather than an exception.
  testing_support::LogRecorder log;
  EXPECT_FALSE(renderer->SaveScreenshot("/no/such/folder/shot.png"));
  EXPECT_EQ(log.Count(engine::LogType::Error, "Screenshot"), 1);
}

TEST_F(RendererTest, TextIsAlignedInItsBox) {
  // Closes the frame that SetUp opened, since the helper below opens and closes one for each
  // alignment.
  renderer->EndFrame();
  // Draws the same two letters and returns the box around their ink. Its far edges are the last
  // inked column and row, so the width is one less than the number of columns.
  auto draw = [&](engine::TextAlign align) {
    renderer->BeginFrame(Color::RGBA8(255, 255, 255));
    renderer->DrawText("Ab", {0, 0, 400, 300}, Style(40, align));
    renderer->EndFrame();
    Pixels px(*renderer);
    // Starts with the limits the wrong way round, so that the first inked pixel sets all four.
    int minX = 400, maxX = -1, minY = 300, maxY = -1;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 400; ++x) {
        if (px.At(x, y) != kWhite) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
          maxY = std::max(maxY, y);
        }
      }
    }
    return Rect{float(minX), float(minY), float(maxX - minX), float(maxY - minY)};
  };
  Rect ul = draw(engine::TextAlign::UpperLeft);
  Rect mc = draw(engine::TextAlign::MiddleCenter);
  Rect lr = draw(engine::TextAlign::LowerRight);
  // The vertical limits are looser than the horizontal ones: a line is taller than its letters,
  // and "Ab" has nothing below the baseline, which leaves blank rows above and below the ink.
  EXPECT_LT(ul.x, 10);
  EXPECT_LT(ul.y, 20);
  EXPECT_NEAR(mc.x + mc.w / 2, 200, 6);
  EXPECT_NEAR(mc.y + mc.h / 2, 150, 12);
  EXPECT_GT(lr.x + lr.w, 390);
  EXPECT_GT(lr.y + lr.h, 270);
}

TEST_F(RendererTest, MeasuringGrowsWithTheTextAndWrapsUnderAMaximumWidth) {
  auto style = Style(40);
  // Stands for no width limit at all, so only a newline can start another line.
  float inf = std::numeric_limits<float>::infinity();
  auto one = renderer->MeasureText("a", style, inf);
  auto three = renderer->MeasureText("abc", style, inf);
  auto six = renderer->MeasureText("abcdef", style, inf);
  EXPECT_GT(one.x, 0);
  EXPECT_LT(one.x, three.x);
  EXPECT_LT(three.x, six.x);
  // The height follows from the font and the number of lines, not from which letters are in the
  // text.
  EXPECT_EQ(one.y, six.y);
  EXPECT_NEAR(one.y, 47, 6) << "one line of a 40 px font";

  const std::string sentence = "The quick brown fox jumps over the lazy dog again and again";
  auto unwrapped = renderer->MeasureText(sentence, style, inf);
  auto wrapped = renderer->MeasureText(sentence, style, 300);
  EXPECT_GT(unwrapped.x, 300);
  EXPECT_LE(wrapped.x, 300);
  EXPECT_GE(wrapped.y, 3 * one.y);
  style.wrap = false;
  EXPECT_EQ(renderer->MeasureText(sentence, style, 300), unwrapped) << "wrap off ignores the width";
  style.wrap = true;

  auto twoLines = renderer->MeasureText("a\nb", style, inf);
  // A second line adds one LineHeight to the height of a single line, with a pixel allowed for
  // rounding.
  EXPECT_NEAR(twoLines.y, one.y + renderer->LineHeight(style), 1);
  style.lineSpacing = 2;
  // LineHeight is taken from a fresh style with normal spacing and doubled here, so this checks
  // that lineSpacing multiplies the distance between lines and leaves the first line's height
  // alone.
  EXPECT_NEAR(renderer->MeasureText("a\nb", style, inf).y, one.y + renderer->LineHeight(Style(40)) * 2, 1);
  style.lineSpacing = 1;

  auto bold = style;
  bold.face = engine::FontFace::Bold;
  EXPECT_GT(renderer->MeasureText("Sudoku", bold, inf).x, renderer->MeasureText("Sudoku", style, inf).x);
  // Twice the font size should be about twice as wide; 1.8 leaves room for glyph widths being
  // rounded to whole pixels.
  EXPECT_GT(renderer->MeasureText("Sudoku", Style(80), inf).x,
            renderer->MeasureText("Sudoku", style, inf).x * 1.8f);
  EXPECT_EQ(renderer->MeasureText("", style, inf).x, 0);
}

TEST_F(RendererTest, ALineLaysSdlTtfsCoverageAtItsPlaceWhicheverRowsItInks) {
  // Lines whose ink starts and ends at different rows of the font's line box: black on white is
  // 255 minus the coverage SDL_ttf renders, pixel for pixel, and nothing beside it.
  engine::FontLibrary fonts;
  TTF_Font* font = fonts.Get(engine::FontFace::Regular, 32);
  ASSERT_NE(font, nullptr);
  // Between them these cover a capital with a descender, small letters only, ink at the bottom, an
  // accent at the top, a thin bar in the middle and a mark near the top.
  const char* lines[] = {"Ag", "ace", "__", "\u00C9p", "-", "'"};
  for (int i = 0; i < 6; ++i) {
    // Places the lines on a grid of two columns and three rows. The fourth, i = 3, starts at (210,
    // 100). The boxes do not overlap, so each line can be predicted on its own.
    const int x0 = 20 + 190 * (i % 2), y0 = 10 + 90 * (i / 2);
    renderer->DrawText(lines[i], {static_cast<float>(x0), static_cast<float>(y0), 180, 80}, Style(32));
  }
  renderer->EndFrame();
  Pixels px(*renderer);
  // Starts as an all-white canvas, so a stray pixel outside the lines counts as an error too.
  std::vector<uint8_t> expected(static_cast<std::size_t>(px.width) * px.height, 255);
  for (int i = 0; i < 6; ++i) {
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i], SDL_Color{255, 255, 255, 255});
    ASSERT_NE(line, nullptr);
    // Brings the alpha into the top byte of each 32-bit pixel, where it is read below as the
    // coverage. Both surfaces belong to the test and are freed here, the first as soon as it has
    // been converted.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(line);
    ASSERT_NE(argb, nullptr);
    const int x0 = 20 + 190 * (i % 2), y0 = 10 + 90 * (i / 2);
    for (int y = 0; y < argb->h; ++y) {
      // The pitch is a length in bytes and can include padding, so the row is found with byte
      // arithmetic before it is read as 32-bit pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        // Black ink takes away from white: coverage 255 leaves 0, coverage 0 leaves 255 and a soft
        // edge of 100 leaves 155.
        expected[static_cast<std::size_t>(y0 + y) * px.width + x0 + x] = static_cast<uint8_t>(255 - (row[x] >> 24));
      }
    }
    SDL_FreeSurface(argb);
  }
  int wrong = 0;
  for (int y = 0; y < px.height; ++y) {
    for (int x = 0; x < px.width; ++x) wrong += px.Red(x, y) != expected[static_cast<std::size_t>(y) * px.width + x];
  }
  EXPECT_EQ(wrong, 0);
}

// The first draw renders the line and the second finds it again although its colour differs, so
// the colour has to be applied while drawing and must not be part of the cache's key.
TEST_F(RendererTest, LineTexturesAreCachedIndependentlyOfColour) {
  auto style = Style(30);
  renderer->ResetStats();
  renderer->DrawText("Cached", {0, 0, 400, 50}, style);
  style.color = kRed;
  renderer->DrawText("Cached", {0, 60, 400, 50}, style);
  EXPECT_EQ(renderer->stats().textCacheMisses, 1);
  EXPECT_EQ(renderer->stats().textCacheHits, 1);
  renderer->EndFrame();
  Pixels px(*renderer);
  int red = 0;
  for (int y = 60; y < 110; ++y) {
    // Counts strongly red pixels only. White fails on its green channel, and so do the pale pixels
    // at the edges of the letters.
    for (int x = 0; x < 400; ++x) red += px.Red(x, y) > 200 && px.Green(x, y) < 60;
  }
  EXPECT_GT(red, 50) << "the second copy is tinted red";

  // Three further lines go through a cache limited to two, so older entries must be dropped as new
  // ones arrive.
  renderer->SetTextCacheCapacity(2);
  for (const char* t : {"one", "two", "three"}) renderer->DrawText(t, {0, 0, 400, 50}, style);
  EXPECT_EQ(renderer->TextCacheSize(), 2u);
}

TEST_F(RendererTest, ALineThatCannotBeRenderedIsReportedOnce) {
  testing_support::LogRecorder log;
  renderer->ResetStats();
  // The same line fails three times but gives one warning and one cache miss, so the failure
  // itself must be remembered. Together with the line "fine" that makes two misses.
  for (int frame = 0; frame < 3; ++frame) {
    renderer->DrawText("\u200B", {0, 0, 400, 50}, Style());  // a zero-width space: no pixels at all
  }
  renderer->DrawText("fine", {0, 100, 400, 50}, Style());
  renderer->EndFrame();
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Text cannot be drawn"), 1);
  EXPECT_EQ(renderer->stats().textCacheMisses, 2);
  EXPECT_GT(Pixels(*renderer).CountNot(kWhite, 0, 100, 400, 150), 20);
}

TEST_F(RendererTest, TextOutsideTheClipIsNotRendered) {
  renderer->ResetStats();
  renderer->PushClip({0, 0, 400, 50});
  // The box covers rows 200 to 249 while the clip ends at row 50. The line must be skipped before
  // it is looked up or rendered, as the count of misses shows.
  renderer->DrawText("hidden far below", {0, 200, 400, 50}, Style());
  renderer->PopClip();
  EXPECT_EQ(renderer->stats().textCacheMisses, 0);
}

TEST_F(RendererTest, PreparedTextDrawsFromTheCacheAndPreparingDrawsNothing) {
  TextStyle style = Style(32);
  style.wrap = true;
  renderer->ResetStats();
  renderer->PrepareText("two lines of words", {0, 0, 200, 200}, style);
  renderer->EndFrame();
  // Each line is cached on its own, so this is also the number of lines the text was broken into
  // at a width of 200.
  const long long rendered = renderer->stats().textCacheMisses;
  EXPECT_GE(rendered, 2) << "every line of the wrapped text";
  EXPECT_EQ(Pixels(*renderer).CountNot(kWhite), 0);

  renderer->BeginFrame(Color::RGBA8(255, 255, 255));
  // Uses the same text, width and style as the preparation. Another width could break the lines
  // elsewhere and so ask for lines that were never prepared.
  renderer->DrawText("two lines of words", {0, 0, 200, 200}, style);
  renderer->EndFrame();
  EXPECT_EQ(renderer->stats().textCacheMisses, rendered) << "nothing left to render";
  EXPECT_EQ(renderer->stats().textCacheHits, rendered);
  EXPECT_GT(Pixels(*renderer).CountNot(kWhite), 50);
}

TEST_F(RendererTest, TheClipStackIntersectsAndRestores) {
  // The three clips shrink what can be drawn: first 50..149 both ways, then the shared part
  // 100..149, then nothing, because the third lies apart from the others. An empty intersection
  // must block drawing, not count as having no clip.
  renderer->PushClip({50, 50, 100, 100});
  renderer->FillRect({0, 0, 400, 300}, kRed);
  renderer->PushClip({100, 100, 200, 200});
  renderer->FillRect({0, 0, 400, 300}, kGreen);
  renderer->PushClip({300, 0, 50, 50});  // disjoint: nothing draws
  renderer->FillRect({0, 0, 400, 300}, kBlue);
  renderer->FillRoundedRect({0, 0, 400, 300}, 10, kBlue);
  renderer->DrawText("x", {0, 0, 400, 300}, Style());
  renderer->PopClip();
  renderer->PopClip();
  // Two pops bring back the first clip, which contains this small square. The one at (380, 280) is
  // outside all three clips and can appear only after the last pop.
  renderer->FillRect({60, 60, 10, 10}, kBlue);
  renderer->PopClip();
  renderer->FillRect({380, 280, 10, 10}, kBlue);
  renderer->EndFrame();
  Pixels px(*renderer);
  EXPECT_EQ(px.At(49, 75), kWhite);
  EXPECT_EQ(px.At(65, 65), 0x0000FFu) << "the first clip again after two pops";
  EXPECT_EQ(px.At(80, 80), 0xFF0000u);
  EXPECT_EQ(px.At(120, 120), 0x00FF00u) << "the intersection of both clips";
  EXPECT_EQ(px.At(160, 120), kWhite) << "outside the first clip";
  EXPECT_EQ(px.At(385, 285), 0x0000FFu) << "all clips popped";
  EXPECT_EQ(px.CountNot(kWhite, 150, 0, 400, 100), 0);

  // One pop more than pushes is reported with a warning and otherwise ignored.
  testing_support::LogRecorder log;
  renderer->PopClip();
  EXPECT_EQ(log.Count(engine::LogType::Warning, "PopClip"), 1);
}

TEST_F(RendererTest, PicturesRoundTripAndOversizedOnesAreRefused) {
  // Three by two pixels, among them a half-transparent one and a fully transparent one, to show
  // that alpha survives encoding and decoding.
  std::vector<uint32_t> argb = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0xFF000000, 0x00000000};
  auto png = engine::PictureCodec::EncodePng(3, 2, argb);
  auto decoded = engine::PictureCodec::Decode(png);
  EXPECT_EQ(decoded.argb, argb);
  auto texture = renderer->LoadTexture(png);
  EXPECT_EQ(texture.Width(), 3);
  EXPECT_EQ(texture.Height(), 2);
  // The last rectangle picks the part of the picture to draw, in its own pixels: here just the top
  // left one, which is red, stretched over the whole place.
  renderer->DrawTexture(texture, {0, 0, 30, 20}, Color{}, Rect{0, 0, 1, 1});
  renderer->EndFrame();
  EXPECT_EQ(Pixels(*renderer).At(15, 10), 0xFF0000u);

  // Returns the exception's message so that the caller can check the reason. If the picture is
  // accepted, the test fails and an empty string comes back, in which no reason can be found.
  auto refused = [&](const std::vector<uint8_t>& bytes, const std::string& why) {
    try {
      renderer->LoadTexture(bytes);
      ADD_FAILURE() << "accepted: " << why;
    } catch (const engine::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find("Picture"), std::string::npos) << e.what();
      return std::string(e.what());
    }
    return std::string();
  };
  // One pixel more than the largest side allowed, and below one byte more than the largest file,
  // so both limits are tested right at their edge.
  std::vector<uint32_t> wide(4097, 0xFF000000);
  EXPECT_NE(refused(engine::PictureCodec::EncodePng(4097, 1, wide), "wide").find("4096"), std::string::npos);
  EXPECT_NE(refused(std::vector<uint8_t>(engine::PictureCodec::kMaxBytes + 1, 0), "heavy").find("bytes"),
            std::string::npos);
  refused({}, "empty");
  refused({'h', 'e', 'l', 'l', 'o'}, "text");
  // A header that claims 100000 x 100000 pixels is refused before anything is decoded.
  auto bomb = png;
  // In a PNG the width is stored in bytes 16 to 19 and the height in bytes 20 to 23, highest byte
  // first. 00 01 86 A0 is 100000.
  bomb[16] = 0, bomb[17] = 1, bomb[18] = 0x86, bomb[19] = 0xA0;
  bomb[20] = 0, bomb[21] = 1, bomb[22] = 0x86, bomb[23] = 0xA0;
  EXPECT_NE(refused(bomb, "bomb").find("100000x100000"), std::string::npos);
  std::vector<uint8_t> jpegBomb(64, 0);
  // The start of a JPEG: the opening marker, then a frame header with 8 bits per sample, a height
  // and a width of 0xFFFF each, and three components. The claimed size must be read from this
  // header alone, as no image data follows.
  const uint8_t sof[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x03};
  std::copy(std::begin(sof), std::end(sof), jpegBomb.begin());
  EXPECT_NE(refused(jpegBomb, "jpeg bomb").find("65535x65535"), std::string::npos);
  EXPECT_NE(
      refused(std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), "truncated")
          .find("cannot be decoded"),
      std::string::npos);
  auto corrupt = png;
  // The signature and the header chunk take up the first 33 bytes and stay intact. The size is
  // therefore accepted, and the refusal has to come from the decoding itself.
  for (std::size_t i = 40; i < corrupt.size(); ++i) corrupt[i] ^= 0x5A;
  EXPECT_NE(refused(corrupt, "corrupt").find("cannot be decoded"), std::string::npos);
}

// CreatePicture takes pixels as ARGB with the alpha in the top byte, while CreateTexture in the
// next test takes RGBA with the alpha in the lowest.
TEST_F(RendererTest, DecodedPicturesDrawTheirOwnColours) {
  // Red, green, blue and half-transparent white, as the codec packs them.
  auto texture = renderer->CreatePicture({2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu}});
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.Height(), 2);
  renderer->FillRect({0, 0, 400, 300}, Color::RGBA8(0, 0, 0));
  // Draws each pixel of the picture in its own 20 px square, side by side. For i = 3 the source is
  // pixel (1, 1) and the place starts at x = 60.
  for (int i = 0; i < 4; ++i)
    renderer->DrawTexture(texture, {i * 20.f, 0, 20, 20}, Color{}, Rect{i % 2 * 1.f, i / 2 * 1.f, 1, 1});
  renderer->DrawTexture(texture, {100, 100, 100, 100});  // the whole picture, scaled
  renderer->EndFrame();
  Pixels px(*renderer);
  EXPECT_EQ(px.At(10, 10), 0xFF0000u);
  EXPECT_EQ(px.At(30, 10), 0x00FF00u);
  EXPECT_EQ(px.At(50, 10), 0x0000FFu);
  EXPECT_NEAR(px.Red(70, 10), 128, 1) << "alpha blends over the black";
  EXPECT_EQ(px.Green(70, 10), px.Red(70, 10));
  // Scaling may mix neighbouring colours towards the middle, so only points next to the corners
  // are compared exactly.
  EXPECT_EQ(px.At(101, 101), 0xFF0000u) << "corners keep their colour when scaled";
  EXPECT_EQ(px.At(198, 101), 0x00FF00u);
  EXPECT_EQ(px.At(101, 198), 0x0000FFu);
  // The number of pixels must equal width times height, and neither side may be zero.
  EXPECT_THROW(renderer->CreatePicture({2, 2, {0, 0, 0}}), engine::ArgumentException);
  EXPECT_THROW(renderer->CreatePicture({0, 1, {}}), engine::ArgumentException);
}

TEST_F(RendererTest, CreatedTexturesArePackedRgbaAndCheckTheirSize) {
  // Opaque red and opaque blue as RGBA. Read as ARGB the first value would come out blue, so a
  // mix-up of the two orders fails the checks below.
  auto texture = renderer->CreateTexture(2, 1, {0xFF0000FF, 0x0000FFFF});
  renderer->DrawTexture(texture, {0, 0, 20, 10}, Color{}, Rect{0, 0, 1, 1});
  renderer->DrawTexture(texture, {20, 0, 20, 10}, Color{}, Rect{1, 0, 1, 1});
  renderer->EndFrame();
  Pixels px(*renderer);
  EXPECT_EQ(px.At(5, 5), 0xFF0000u);
  EXPECT_EQ(px.At(25, 5), 0x0000FFu);
  EXPECT_THROW(renderer->CreateTexture(2, 2, {0, 0, 0}), engine::ArgumentException);
  EXPECT_THROW(renderer->CreateTexture(0, 1, {}), engine::ArgumentException);
}

TEST_F(RendererTest, SlicedPicturesKeepTheirBorders) {
  // 9 x 9: a 3-pixel red border around a green centre.
  std::vector<uint32_t> rgba(81);
  // Fills the 9 x 9 source: the outer three pixels on each side are red, the 3 x 3 in the middle
  // green.
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x)
      rgba[static_cast<std::size_t>(y * 9 + x)] =
          (x < 3 || x >= 6 || y < 3 || y >= 6) ? 0xFF0000FF : 0x00FF00FF;
  }
  auto texture = renderer->CreateTexture(9, 9, rgba);
  // Only the middle is stretched. Across 200 px the left border takes columns 100 to 102, the
  // centre 103 to 296 and the right border 297 to 299, and the probes sit on both sides of these
  // changes.
  renderer->DrawSliced(texture, {100, 100, 200, 100}, {3, 3, 3, 3});
  renderer->EndFrame();
  Pixels px(*renderer);
  EXPECT_EQ(px.At(101, 150), 0xFF0000u);
  EXPECT_EQ(px.At(103, 150), 0x00FF00u) << "the border stays 3 pixels wide";
  EXPECT_EQ(px.At(296, 150), 0x00FF00u);
  EXPECT_EQ(px.At(297, 150), 0xFF0000u);
  EXPECT_EQ(px.At(200, 102), 0xFF0000u);
  EXPECT_EQ(px.At(200, 103), 0x00FF00u);
}

TEST(RendererLifetimeTest, TexturesOutliveTheirRendererAndForeignOnesAreSkipped) {
  // Declared outside the block so that it outlives the renderer that made it.
  engine::Texture kept;
  {
    auto first = SdlRenderer::CreateHeadless(10, 10);
    kept = first->CreateTexture(1, 1, {0xFFFFFFFF});
  }
  EXPECT_EQ(kept.Width(), 1);  // the description stays; the SDL texture died with its renderer
  auto second = SdlRenderer::CreateHeadless(10, 10);
  testing_support::LogRecorder log;
  second->BeginFrame(Color::RGBA8(0, 0, 0));
  // Drawn twice, the foreign texture must be skipped both times but logged only once; otherwise a
  // picture drawn in each frame would flood the log.
  second->DrawTexture(kept, {0, 0, 10, 10});
  second->DrawTexture(kept, {0, 0, 10, 10});
  second->EndFrame();
  EXPECT_EQ(log.Count(engine::LogType::Error, "another renderer"), 1) << "reported once";
  EXPECT_EQ(Pixels(*second).CountNot(0x000000), 0);
  // Lets the last handle go long after its own renderer, which must work as well.
  kept = {};
}

TEST(RendererLifetimeTest, AHeadlessCanvasResizesAndKeepsItsTextures) {
  auto r = SdlRenderer::CreateHeadless(100, 50);
  EXPECT_TRUE(r->IsHeadless());
  EXPECT_EQ(r->BackendName(), "software");
  auto texture = r->CreateTexture(1, 1, {0x00FF00FF});
  auto picture = r->CreatePicture({2, 1, {0xFFFF0000u, 0x800000FFu}});
  // Resizing gives the canvas a new renderer underneath, so existing textures have to be carried
  // over. Handles the caller already holds must keep working.
  r->Resize(50, 100);
  EXPECT_EQ(r->OutputSize(), (engine::Vector2{50, 100}));
  r->Resize(60, 100);  // the pictures move twice
  r->BeginFrame(Color::RGBA8(0, 0, 0));
  r->DrawTexture(texture, {0, 90, 50, 10});
  r->DrawTexture(picture, {0, 0, 10, 10}, Color{}, Rect{0, 0, 1, 1});
  r->DrawTexture(picture, {10, 0, 10, 10}, Color{}, Rect{1, 0, 1, 1});
  r->EndFrame();
  Pixels px(*r);
  EXPECT_EQ(px.At(25, 95), 0x00FF00u);
  EXPECT_EQ(px.At(5, 5), 0xFF0000u);
  // The blue pixel has alpha 0x80, so over black it gives about 128. Alpha lost in the move would
  // show as 255.
  EXPECT_NEAR(px.Blue(15, 5), 128, 1) << "with its alpha";
  EXPECT_EQ(px.Red(15, 5), 0);
  EXPECT_THROW(r->Resize(0, 10), engine::ArgumentException);
  EXPECT_THROW(SdlRenderer::CreateHeadless(9000, 10), engine::ArgumentException);
}

// --- pictures that can be decoded again ------------------------------------------------------------

// Noise with some half-transparent pixels: any difference in scaling shows in it.
engine::DecodedPicture Noise(int w, int h) {
  engine::DecodedPicture p{w, h, {}};
  // A fixed start value makes each call with the same size return the same pixels, so a picture
  // made again by the decode callback equals the first one.
  uint32_t x = 12345;
  for (int i = 0; i < w * h; ++i) {
    x = x * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat quickly, so the colour is taken from the bits
    // above the lowest eight. Each seventh pixel is half transparent.
    p.argb.push_back(((i % 7 == 0) ? 0x80000000u : 0xFF000000u) | ((x >> 8) & 0xFFFFFFu));
  }
  return p;
}

// Whole frames of one picture at the rectangles given, in order.
Pixels DrawFrame(SdlRenderer& r, const engine::Texture& t, std::initializer_list<Rect> places) {
  // A black background, so that differences in alpha show up as differences in colour.
  r.BeginFrame(Color::RGBA8(0, 0, 0));
  for (const Rect& place : places) r.DrawTexture(t, place);
  r.EndFrame();
  return Pixels(r);
}

// Counts the pixels whose colour differs, ignoring alpha. Both canvases must have the same size,
// since the second is indexed by the length of the first.
int Differing(const Pixels& a, const Pixels& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.argb.size(); ++i) n += (a.argb[i] & 0xFFFFFFu) != (b.argb[i] & 0xFFFFFFu);
  return n;
}

// Draws the same noise on two renderers. The reference picture has no decode callback and so keeps
// its full pixels; the tested one has one and may let them go, keep a shrunk copy and decode again
// later. Both must look alike at all times, apart from the frames where the copy stands in.
class RedecodedPictureTest : public ::testing::Test {
 protected:
  // Sets every field anew, since one test calls it by hand to start over.
  void SetUp() override {
    decodes = 0;
    failure = Failure::None;
    reference = SdlRenderer::CreateHeadless(300, 300);
    tested = SdlRenderer::CreateHeadless(300, 300);
    kept = reference->CreatePicture(Noise(96, 80));
    // Called only when the released pixels are needed again, not on creation. The tests read the
    // counter once FinishPictures or the posted action has brought the result in.
    picture = tested->CreatePicture(Noise(96, 80), [this] {
      ++decodes;
      if (failure == Failure::Throws) throw engine::IOException("the file is gone");
      return Noise(failure == Failure::OtherSize ? 95 : 96, 80);
    });
  }

  // The picture drawn shrunk in two frames: the second finds the copy made earlier and lets the
  // full-size pixels go.
  void Release() {
    // The first frame makes the shrunk copy while the full pixels stay. Only a second frame at the
    // same size shows that the copy is of use, and then they go. A failed assertion here leaves
    // just this helper, not the test that called it.
    DrawFrame(*tested, picture, {{10, 10, 40, 30}});
    ASSERT_TRUE(SdlRenderer::HoldsFullPicture(picture)) << "not while the copy is new";
    DrawFrame(*tested, picture, {{10, 10, 40, 30}});
    ASSERT_FALSE(SdlRenderer::HoldsFullPicture(picture));
  }

  // What the callback does: deliver the same picture, throw, or deliver one that is a column
  // narrower than the original.
  enum class Failure { None, Throws, OtherSize };
  std::unique_ptr<SdlRenderer> reference, tested;
  engine::Texture kept, picture;
  int decodes = 0;
  Failure failure = Failure::None;
};

TEST_F(RedecodedPictureTest, DrawsTheSamePixelsAsAKeptPictureAtEverySize) {
  Release();
  // The full pixels are needed for a shrunk size that has no copy yet, and for drawing at full
  // size or larger. They stay held while that goes on, or while one frame uses two sizes, and are
  // let go once a single shrunk size repeats.
  struct Step {
    const char* what;
    std::initializer_list<Rect> places;
    bool needsFull;  // a decode again, unless the full pixels are still held
    bool heldAfter;
  } steps[] = {
      {"the copy's size", {{10, 10, 40, 30}}, false, false},
      {"the copy's size, clipped by the canvas", {{280, 10, 40, 30}}, false, false},
      {"another shrunk size", {{20, 20, 70, 50}}, true, false},
      {"the picture's own size", {{0, 100, 96, 80}}, true, true},
      {"enlarged", {{100, 100, 150, 125}}, true, true},
      {"two shrunk sizes in one frame", {{10, 10, 40, 30}, {100, 10, 60, 50}}, true, true},
      {"the first size again", {{10, 10, 40, 30}}, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Twice: the copy made in the first frame serves the second, which then lets the pixels go.
    for (int frame = 0; frame < 2; ++frame) {
      // Read before drawing, because it decides what to expect: if the pixels are gone and needed,
      // this frame must start exactly one decode, otherwise none.
      bool held = SdlRenderer::HoldsFullPicture(picture);
      int decodesBefore = decodes;
      Pixels drawn = DrawFrame(*tested, picture, step.places);
      tested->FinishPictures();
      if (!held && step.needsFull) {
        EXPECT_EQ(decodes, decodesBefore + 1);
        drawn = DrawFrame(*tested, picture, step.places);
      } else {
        EXPECT_EQ(decodes, decodesBefore) << "frame " << frame;
      }
      EXPECT_EQ(Differing(drawn, DrawFrame(*reference, kept, step.places)), 0) << "frame " << frame;
    }
    EXPECT_EQ(SdlRenderer::HoldsFullPicture(picture), step.heldAfter);
  }
  // By the table two decodes are needed: for the other shrunk size, and for the picture's own size
  // after the pixels were released once more. The steps after that find them still held.
  EXPECT_EQ(tested->stats().picturesDecodedAgain, decodes);
  EXPECT_EQ(tested->stats().picturesReleased, 3) << "at the start, after another size, after the first again";
}

TEST_F(RedecodedPictureTest, AFailedDecodeKeepsTheShrunkCopyAndIsNotRetried) {
  for (Failure kind : {Failure::Throws, Failure::OtherSize}) {
    SCOPED_TRACE(kind == Failure::Throws ? "throws" : "another size");
    // Gives each kind of failure fresh renderers, pictures and counters.
    SetUp();
    Release();
    // Set only after the release, so it affects just the decode that the next frame asks for.
    failure = kind;
    testing_support::LogRecorder log;
    Pixels standIn = DrawFrame(*tested, picture, {{20, 20, 70, 50}});
    tested->FinishPictures();
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "cannot be decoded again"), 1);
    // The place is 70 x 50 = 3500 pixels. More than half of them must not be black, so something
    // is shown although the decode failed.
    EXPECT_GT(standIn.CountNot(0x000000, 20, 20, 90, 70), 70 * 50 / 2) << "the copy stands in, scaled";
    // Drawing the same place again must neither start another decode nor log another error, and
    // must look exactly the same.
    Pixels again = DrawFrame(*tested, picture, {{20, 20, 70, 50}});
    tested->FinishPictures();
    EXPECT_EQ(Differing(again, standIn), 0);
    EXPECT_EQ(decodes, 1) << "not retried";
    EXPECT_EQ(log.Count(engine::LogType::Error, "cannot be decoded again"), 1);
    EXPECT_FALSE(SdlRenderer::HoldsFullPicture(picture));
    // The failure must leave the 40 x 30 copy as it was, so its own size still matches the
    // reference exactly.
    EXPECT_EQ(Differing(DrawFrame(*tested, picture, {{10, 10, 40, 30}}),
                        DrawFrame(*reference, kept, {{10, 10, 40, 30}})),
              0)
        << "the copy's own size draws as before";
  }
}

TEST_F(RedecodedPictureTest, ACanvasResizeMovesTheCopyOfAReleasedPicture) {
  Release();
  // Only the shrunk copy is left at this point, so it has to be moved itself. The count of decodes
  // stays 0, which shows that it was not made anew from the file.
  tested->Resize(300, 250);
  reference->Resize(300, 250);
  EXPECT_EQ(Differing(DrawFrame(*tested, picture, {{10, 10, 40, 30}}), DrawFrame(*reference, kept, {{10, 10, 40, 30}})),
            0);
  EXPECT_EQ(decodes, 0);
  // Decoded again while the canvas changes size: the pixels arrive in the new renderer.
  DrawFrame(*tested, picture, {{20, 20, 70, 50}});
  // The frame before this asked for a size without a copy, so a decode is on its way when the
  // canvas changes.
  tested->Resize(280, 250);
  reference->Resize(280, 250);
  tested->FinishPictures();
  EXPECT_EQ(Differing(DrawFrame(*tested, picture, {{20, 20, 70, 50}}), DrawFrame(*reference, kept, {{20, 20, 70, 50}})),
            0);
  EXPECT_EQ(decodes, 1);
  // The full pixels are held again now. The draw at the picture's own size is compared at once,
  // without waiting for a decode, so they must have come along in the resize.
  tested->Resize(300, 300);
  reference->Resize(300, 300);
  EXPECT_EQ(Differing(DrawFrame(*tested, picture, {{0, 0, 96, 80}}), DrawFrame(*reference, kept, {{0, 0, 96, 80}})), 0)
      << "and move with it at the next resize";
}

// Through the hooks a Display gives: a picture whose copy is new goes once the next step has passed
// without a new size; the decode comes back through post and repaints where the copy stood in.
TEST_F(RedecodedPictureTest, TheHooksReleaseAfterTheNextStepAndRepaintWhatStoodIn) {
  // Guards the posted actions, which the decoding worker adds to from its own thread while the
  // test looks at them.
  std::mutex mutex;
  std::vector<std::function<void()>> posted, afterStep;
  std::vector<Rect> repainted;
  // The three hooks are, in order: run an action soon on the drawing thread, run one after the
  // next step, and repaint an area. The test collects them and decides itself when each one runs.
  tested->SetHooks({[&](std::function<void()> a) {
                      std::lock_guard lock(mutex);
                      posted.push_back(std::move(a));
                    },
                    [&](std::function<void()> a) { afterStep.push_back(std::move(a)); },
                    [&](const Rect& r) { repainted.push_back(r); }});
  // Takes the waiting actions out under the lock but runs them after releasing it, because an
  // action may post another one and the mutex cannot be locked twice by one thread. Returns how
  // many ran.
  auto run = [&](std::vector<std::function<void()>>& actions) {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex);
      now.swap(actions);
    }
    for (auto& a : now) a();
    return now.size();
  };
  // A view that fits itself one frame later: the copy made then is the one that counts.
  DrawFrame(*tested, picture, {{10, 10, 40, 30}});
  // Running the posted action asks for a check after the next step. The new size drawn in between
  // makes that check keep the pixels and start the wait over; the second one finds nothing changed
  // and lets them go.
  ASSERT_EQ(run(posted), 1u);
  DrawFrame(*tested, picture, {{10, 10, 44, 33}});
  ASSERT_EQ(run(afterStep), 1u);
  EXPECT_TRUE(SdlRenderer::HoldsFullPicture(picture)) << "the size changed in the step";
  ASSERT_EQ(run(posted), 1u);
  ASSERT_EQ(run(afterStep), 1u);
  EXPECT_FALSE(SdlRenderer::HoldsFullPicture(picture)) << "a still step followed";

  DrawFrame(*tested, picture, {{20, 20, 70, 50}});
  auto anyPosted = [&] {
    std::lock_guard lock(mutex);
    return !posted.empty();
  };
  // Waits up to 500 times 10 ms, five seconds in all, for the worker, so a decode that never
  // arrives fails the next check instead of hanging the test.
  for (int i = 0; i < 500 && !anyPosted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(run(posted), 1u) << "the worker posts once done";
  // The decoded pixels are taken in by the posted action, on this thread, and that same action
  // asks for the repaint.
  EXPECT_TRUE(SdlRenderer::HoldsFullPicture(picture));
  ASSERT_EQ(repainted.size(), 1u);
  EXPECT_TRUE(repainted[0].Contains(Rect{20, 20, 70, 50})) << "the stand-in's place";
  EXPECT_EQ(Differing(DrawFrame(*tested, picture, {{20, 20, 70, 50}}), DrawFrame(*reference, kept, {{20, 20, 70, 50}})),
            0);
  // The hooks refer to local variables of this test, while the renderer belongs to the fixture and
  // lives longer. They must be removed before those variables go.
  tested->SetHooks({});
}

}  // namespace
