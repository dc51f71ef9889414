// Font Awesome 4.7 icons by name, for text drawn with FontFace::Icons: Icons::Get("fa-undo") is the
// UTF-8 of the glyph (U+F0E2). Any thread.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Icons {
 public:
  // The UTF-8 text of the named icon ("fa-undo" or "undo"); empty when the name is unknown.
  static std::string_view Get(std::string_view name);
  // The code point of the named icon, 0 when unknown.
  static char32_t CodePoint(std::string_view name);
  // Every known name ("fa-...") with its code point, in table order.
  static const std::vector<std::pair<std::string_view, char32_t>>& All();

  // The icons the screens use.
  static constexpr std::string_view Undo = "\uf0e2";
  static constexpr std::string_view Eraser = "\uf12d";
  static constexpr std::string_view Pencil = "\uf040";
  static constexpr std::string_view Hint = "\uf0eb";  // fa-lightbulb-o
  static constexpr std::string_view Pause = "\uf04c";
  static constexpr std::string_view Settings = "\uf013";  // fa-cog
  static constexpr std::string_view Theme = "\uf1fc";     // fa-paint-brush
  static constexpr std::string_view Trophy = "\uf091";
  static constexpr std::string_view Calendar = "\uf073";
  static constexpr std::string_view Statistics = "\uf080";  // fa-bar-chart
  static constexpr std::string_view Home = "\uf015";
  static constexpr std::string_view Lock = "\uf023";
  static constexpr std::string_view Star = "\uf005";
  static constexpr std::string_view StarOutline = "\uf006";
  static constexpr std::string_view ChevronLeft = "\uf053";
  static constexpr std::string_view ChevronRight = "\uf054";
  static constexpr std::string_view Close = "\uf00d";  // fa-times
  static constexpr std::string_view Play = "\uf04b";
  static constexpr std::string_view Rank = "\uf132";           // fa-shield
  static constexpr std::string_view Advertisement = "\uf008";  // fa-film
  static constexpr std::string_view Check = "\uf00c";
  static constexpr std::string_view Refresh = "\uf021";
  static constexpr std::string_view VolumeUp = "\uf028";
  static constexpr std::string_view VolumeOff = "\uf026";
  static constexpr std::string_view Vibration = "\uf10b";  // fa-mobile
  static constexpr std::string_view Help = "\uf059";       // fa-question-circle
  static constexpr std::string_view Language = "\uf0ac";   // fa-globe
  static constexpr std::string_view Gift = "\uf06b";
  static constexpr std::string_view Clock = "\uf017";  // fa-clock-o
  static constexpr std::string_view CalendarCheck = "\uf274";
  static constexpr std::string_view Info = "\uf05a";  // fa-info-circle
};

}  // namespace engine
