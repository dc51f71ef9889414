// The Font Awesome 4.7 name table (code points as in the package's font-awesome.css).
#include "engine/render/icons.h"

#include <string>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// Built at the first call and unchanged afterwards. The names are views of string literals, so
// they stay valid for the whole process. An entry's position is its index in Utf8Table() as well,
// which is how a name found here leads to its encoded text.
const std::vector<std::pair<std::string_view, char32_t>>& Table() {
  static const std::vector<std::pair<std::string_view, char32_t>> table = {
      {"fa-undo", 0xf0e2},
      {"fa-eraser", 0xf12d},
      {"fa-pencil", 0xf040},
      {"fa-lightbulb-o", 0xf0eb},
      {"fa-pause", 0xf04c},
      {"fa-cog", 0xf013},
      {"fa-paint-brush", 0xf1fc},
      {"fa-trophy", 0xf091},
      {"fa-calendar", 0xf073},
      {"fa-bar-chart", 0xf080},
      {"fa-home", 0xf015},
      {"fa-lock", 0xf023},
      {"fa-star", 0xf005},
      {"fa-star-o", 0xf006},
      {"fa-chevron-left", 0xf053},
      {"fa-chevron-right", 0xf054},
      {"fa-chevron-up", 0xf077},
      {"fa-chevron-down", 0xf078},
      {"fa-times", 0xf00d},
      {"fa-play", 0xf04b},
      {"fa-shield", 0xf132},
      {"fa-film", 0xf008},
      {"fa-check", 0xf00c},
      {"fa-refresh", 0xf021},
      {"fa-volume-up", 0xf028},
      {"fa-volume-off", 0xf026},
      {"fa-mobile", 0xf10b},
      {"fa-question-circle", 0xf059},
      {"fa-globe", 0xf0ac},
      {"fa-language", 0xf1ab},
      {"fa-gift", 0xf06b},
      {"fa-clock-o", 0xf017},
      {"fa-calendar-check-o", 0xf274},
      {"fa-info-circle", 0xf05a},
      {"fa-bell", 0xf0f3},
      {"fa-bell-o", 0xf0a2},
      {"fa-music", 0xf001},
      {"fa-plus", 0xf067},
      {"fa-minus", 0xf068},
      {"fa-trash", 0xf1f8},
      {"fa-share-alt", 0xf1e0},
      {"fa-envelope", 0xf0e0},
      {"fa-check-circle", 0xf058},
      {"fa-times-circle", 0xf057},
      {"fa-arrow-left", 0xf060},
      {"fa-bars", 0xf0c9},
      {"fa-heart", 0xf004},
      {"fa-puzzle-piece", 0xf12e},
      {"fa-picture-o", 0xf03e},
      {"fa-hourglass-half", 0xf252},
      {"fa-bolt", 0xf0e7},
      {"fa-circle", 0xf111},
      {"fa-circle-o", 0xf10c},
      {"fa-thumbs-up", 0xf164},
      {"fa-sun-o", 0xf185},
      {"fa-moon-o", 0xf186},
      {"fa-user", 0xf007},
      {"fa-users", 0xf0c0},
      {"fa-line-chart", 0xf201},
      {"fa-flag", 0xf024},
      {"fa-certificate", 0xf0a3},
      {"fa-comment", 0xf075},
      {"fa-keyboard-o", 0xf11c},
      {"fa-magic", 0xf0d0},
      {"fa-external-link", 0xf08e},
      {"fa-download", 0xf019},
      {"fa-wifi", 0xf1eb},
      {"fa-exclamation-triangle", 0xf071},
      {"fa-ban", 0xf05e},
      {"fa-tablet", 0xf10a},
      {"fa-hand-pointer-o", 0xf25a},
      {"fa-th", 0xf00a},
      {"fa-bullseye", 0xf140},
  };
  return table;
}

// The UTF-8 of every entry, built once; string_views into it stay valid for the process.
const std::vector<std::string>& Utf8Table() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> out;
    // One string is pushed per entry, in table order and with none skipped; leaving one out would
    // shift every later icon to its neighbour's glyph.
    out.reserve(Table().size());
    for (auto& [name, cp] : Table()) {
      std::string s;
      // These code points lie between U+0800 and U+FFFF, so each takes three bytes in UTF-8:
      // 0xf0e2 becomes EF 83 A2.
      Utf8::Append(s, cp);
      out.push_back(std::move(s));
    }
    return out;
  }();
  return table;
}

// Position of a name in Table(), or -1 when it is unknown. The scan is linear, the match exact and
// case-sensitive, and the first of two equal names would win.
int IndexOf(std::string_view name) {
  const auto& kTable = Table();
  // The prefix is optional: "undo" and "fa-undo" both give 0. A name shorter than three
  // characters, even an empty one, is compared here without its prefix and does not throw.
  if (name.substr(0, 3) != "fa-") {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
      // substr(3) needs every table name to have at least three characters, or it throws
      // std::out_of_range; a new entry must start with "fa-" to be found by its short name.
      if (kTable[i].first.substr(3) == name) return static_cast<int>(i);
    }
    return -1;
  }
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (kTable[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// An unknown name gives an empty view with a null data pointer, so check for empty before passing
// data() on as a C string.
std::string_view Icons::Get(std::string_view name) {
  int i = IndexOf(name);
  return i < 0 ? std::string_view() : std::string_view(Utf8Table()[static_cast<std::size_t>(i)]);
}

// 0 means unknown, which is unambiguous because no entry has that code point.
char32_t Icons::CodePoint(std::string_view name) {
  int i = IndexOf(name);
  return i < 0 ? 0 : Table()[static_cast<std::size_t>(i)].second;
}

const std::vector<std::pair<std::string_view, char32_t>>& Icons::All() { return Table(); }

}  // namespace engine
