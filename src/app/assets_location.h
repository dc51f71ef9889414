// Where the game's assets are when --assets does not say: next to an installed binary
// (<prefix>/share/sudoku-zorva beside <prefix>/bin), otherwise the source tree it was built from.
#pragma once

#include <string>

namespace app {

class AssetsLocation {
 public:
  static std::string Default();
  // The installed assets seen from the folder holding the binary, or empty when there are none.
  static std::string Installed(const std::string& binaryFolder);
};

}  // namespace app
