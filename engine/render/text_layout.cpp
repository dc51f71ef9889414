// Greedy word wrap with exact measurement of every candidate line (shaping makes a line's width
// differ from the sum of its words).
#include "engine/render/text_layout.h"

#include <cmath>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// Splits text at newlines into paragraphs and turns each into one or more lines, with widths taken
// from the caller's measure function. Words join the current line while the whole candidate still
// fits; a word too wide for a line is cut at character boundaries. Finished lines go into one
// shared TextLayout in reading order. The tolerance keeps tiny float differences from forcing a
// wrap.
constexpr float kTolerance = 0.01f;

void RightTrimSpaces(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

class Wrapper {
 public:
  Wrapper(float maxWidth, const std::function<float(std::string_view)>& measure, TextLayout& out)
      : maxWidth_(maxWidth), measure_(measure), out_(out) {}

  void Paragraph(std::string_view paragraph) {
    // Zero, negative, NaN or infinite widths turn wrapping off, so the paragraph stays one line.
    bool wrap = maxWidth_ > 0 && std::isfinite(maxWidth_);
    if (!wrap) {
      Push(std::string(paragraph));
      return;
    }
    std::string line;
    bool started = false;
    std::size_t start = 0;
    // The <= lets an empty paragraph run once with an empty word, which yields one blank line.
    // Repeated spaces also give empty words, so they survive within a line.
    while (start <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', start);
      if (end == std::string_view::npos) end = paragraph.size();
      std::string_view word = paragraph.substr(start, end - start);
      if (!started) {
        line = Place(word);
        started = true;
      } else {
        std::string candidate = line + " " + std::string(word);
        if (measure_(candidate) <= maxWidth_ + kTolerance) {
          line = std::move(candidate);
        } else {
          // Only wrapped lines lose trailing spaces; the paragraph's last line keeps them.
          RightTrimSpaces(line);
          Push(std::move(line));
          line = Place(word);
        }
      }
      start = end + 1;
    }
    Push(std::move(line));
  }

 private:
  // Starts a line with word, first pushing the pieces of a word too wide for a line of its own.
  std::string Place(std::string_view word) {
    while (!word.empty() && measure_(word) > maxWidth_ + kTolerance) {
      auto offsets = BreakOffsets(word);
      // offsets[lo] fits (at least one character is always taken), offsets[hi] does not.
      std::size_t lo = 1, hi = offsets.size() - 1;
      if (lo >= hi) break;  // a single character wider than the line stays whole
      // With 7 single-byte characters of which 3 fit, mid goes 4, 2, 3 and lo ends at 3.
      while (hi - lo > 1) {
        std::size_t mid = (lo + hi) / 2;
        if (measure_(word.substr(0, offsets[mid])) <= maxWidth_ + kTolerance) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      Push(std::string(word.substr(0, offsets[lo])));
      word.remove_prefix(offsets[lo]);
    }
    return std::string(word);
  }

  void Push(std::string line) {
    float w = line.empty() ? 0.f : measure_(line);
    out_.widths.push_back(w);
    out_.width = std::max(out_.width, w);
    out_.lines.push_back(std::move(line));
  }

  float maxWidth_;
  const std::function<float(std::string_view)>& measure_;
  TextLayout& out_;
};

}  // namespace

// Returns the byte offsets where text may be cut, including 0 and its size. Combining marks U+0300
// to U+036F stay with their base: "e", U+0301, "x" gives 0, 3, 4.
std::vector<std::size_t> BreakOffsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Utf8::IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    std::size_t next = i;
    const char32_t cp = Utf8::Next(text, next);
    if (i > 0 && cp >= 0x300 && cp <= 0x36F) continue;
    offsets.push_back(i);
  }
  if (offsets.empty() || offsets.front() != 0) offsets.insert(offsets.begin(), 0);
  offsets.push_back(text.size());
  return offsets;
}

TextLayout LayoutText(std::string_view text, float maxWidth,
                      const std::function<float(std::string_view)>& measure) {
  TextLayout out;
  Wrapper wrapper(maxWidth, measure, out);
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    wrapper.Paragraph(paragraph);
    // Text ending in a newline therefore gets a final blank line.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace engine
