// The address the game was started with comes from outside (the desktop, a web page, the command
// line): only the game's own scheme and the product site's pages are kept, so no other site can
// steer the game. Any thread.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class LaunchAddress {
 public:
  static constexpr std::size_t kMaxLength = 2048;
  static constexpr std::string_view kScheme = "sudoku-zorva:";

  // True for kScheme addresses and for addresses on productSite (its scheme and host, any case,
  // followed by the end, '/', '?' or '#'), of at most kMaxLength bytes with no control character
  // or space.
  static bool IsExpected(std::string_view url, std::string_view productSite);
};

}  // namespace engine
