// Line breaking for the renderer's text: paragraphs at '\n', word wrap at spaces under a maximum
// width, and overlong words broken between characters. Pure logic over a measuring function, so it
// is tested without fonts. Any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<float> widths;  // measured width of each line
  float width = 0;            // the widest line
};

// Splits text into lines at '\n' ("\r\n" counts as one break; an empty text is one empty line).
// When maxWidth is positive and finite, each paragraph is wrapped greedily at spaces so that every
// line measures at most maxWidth; the spaces at a break are dropped, and a word wider than maxWidth
// on its own is broken between code points (never before a combining mark, never leaving a line
// empty). measure(run) returns the width of a run of text in pixels.
TextLayout LayoutText(std::string_view text, float maxWidth,
                      const std::function<float(std::string_view)>& measure);

// Byte offsets where a line may be broken inside a word: every code point start except before a
// combining mark (U+0300..U+036F). Includes 0 and text.size().
std::vector<std::size_t> BreakOffsets(std::string_view text);

}  // namespace engine
