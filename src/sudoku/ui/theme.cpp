// Theme slots and the theme file.
#include "sudoku/ui/theme.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"

namespace Marvolt::Sudoku::UI {

// Maps the colour slots to the fields of a theme and builds themes from JSON text. LoadThemes
// reads the file and hands its text to ReadThemes, which walks SlotNames by index, checks each
// text and writes the colour through Slot. The position of a name must therefore equal the
// ThemeColor value of its field; swapping two names would load colours into the wrong fields
// without an error. The names are also the file's keys, so their spelling, defultNumColor
// included, has to match it.
const std::array<std::string_view, c_themeColorCount>& Theme::SlotNames() {
  static const std::array<std::string_view, c_themeColorCount> names = {
      "darkColor",         "lightColor",       "bgColor",      "textColor",       "textNotesColor",
      "activeButtonColor", "basicButtonColor", "boardColor",   "boardLinesColor", "defultNumColor",
      "rightNumColor",     "wrongNumColor",    "hintNumColor", "boxNormalColor",  "boxSelectedColor",
      "boxHighlight",      "boxWithWrongNum"};
  return names;
}

namespace {

// One switch serves both callers: a const Theme yields a const reference for GetColor, a mutable
// one a reference that Slot can hand out for writing.
template <class Self>
auto& SlotOf(Self& t, ThemeColor color) {
  switch (color) {
    case ThemeColor::Dark: return t.darkColor;
    case ThemeColor::Light: return t.lightColor;
    case ThemeColor::Background: return t.bgColor;
    case ThemeColor::Text: return t.textColor;
    case ThemeColor::TextNotes: return t.textNotesColor;
    case ThemeColor::ActiveButton: return t.activeButtonColor;
    case ThemeColor::BasicButton: return t.basicButtonColor;
    case ThemeColor::Board: return t.boardColor;
    case ThemeColor::BoardLines: return t.boardLinesColor;
    case ThemeColor::DefaultNumber: return t.defultNumColor;
    case ThemeColor::RightNumber: return t.rightNumColor;
    case ThemeColor::WrongNumber: return t.wrongNumColor;
    case ThemeColor::HintNumber: return t.hintNumColor;
    case ThemeColor::BoxNormal: return t.boxNormalColor;
    case ThemeColor::BoxSelected: return t.boxSelectedColor;
    case ThemeColor::BoxHighlight: return t.boxHighlight;
    case ThemeColor::BoxWithWrongNumber: return t.boxWithWrongNum;
  }
  // Reached only by a value cast from outside the enum, such as 17, since each named slot returns
  // above.
  throw engine::NotImplementedException("ThemeColor " + std::to_string(static_cast<int>(color)) +
                                        " is not implemented");
}

}  // namespace

engine::Color Theme::GetColor(ThemeColor color) const { return SlotOf(*this, color); }
engine::Color& Theme::Slot(ThemeColor color) { return SlotOf(*this, color); }

namespace {

bool IsHexColor(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    // isxdigit is undefined for negative arguments other than EOF, which a plain char can become
    // for non-ASCII bytes, hence the cast.
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

std::string RequireText(const nlohmann::json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) {
    throw engine::FormatException(where + ": \"" + key + "\" is missing or not a text");
  }
  return it->get<std::string>();
}

}  // namespace

std::vector<ThemeEntry> ReadThemes(std::string_view json) {
  // With exceptions turned off the parser reports bad input as a discarded value, which the next
  // line turns into a FormatException.
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded()) throw engine::FormatException("Themes: not valid JSON");
  if (!root.is_object() || !root.contains("themes") || !root["themes"].is_array()) {
    throw engine::FormatException("Themes: \"themes\" is missing or not a list");
  }
  std::vector<ThemeEntry> entries;
  for (std::size_t i = 0; i < root["themes"].size(); ++i) {
    const nlohmann::json& item = root["themes"][i];
    std::string where = "Themes[" + std::to_string(i) + "]";
    if (!item.is_object()) throw engine::FormatException(where + ": not an object");
    ThemeEntry entry;
    // The name is read first so that later errors can carry it: Themes[2] becomes Themes[2]
    // (Paper).
    entry.name = RequireText(item, "name", where);
    where += " (" + entry.name + ")";
    entry.phrase = RequireText(item, "phrase", where);
    // Slot 9, for example, reads the key defultNumColor and fills the field behind DefaultNumber.
    // One bad colour gives up the whole list, since the exception leaves before the return.
    for (int slot = 0; slot < c_themeColorCount; ++slot) {
      std::string key(Theme::SlotNames()[static_cast<std::size_t>(slot)]);
      std::string hex = RequireText(item, key.c_str(), where);
      if (!IsHexColor(hex))
        throw engine::FormatException(where + ": \"" + key + "\" is not #RRGGBB or #RRGGBBAA: " + hex);
      entry.theme.Slot(static_cast<ThemeColor>(slot)) = engine::Color::FromHex(hex);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string ThemesFilePath() { return engine::Application::assetsPath() + "/themes/themes.json"; }

std::vector<ThemeEntry> LoadThemes() { return ReadThemes(engine::FileSystem::ReadAllText(ThemesFilePath())); }

}  // namespace Marvolt::Sudoku::UI
