// The application icon: a white sudoku box on an indigo tile with an amber cell and a bold Z.
#pragma once

#include "tools/icongen/painter.h"

namespace icongen {

class AppIcon {
 public:
  static constexpr uint32_t kTile = 0xFF303F9Fu;
  static constexpr uint32_t kBoard = 0xFFFFFFFFu;
  static constexpr uint32_t kGrid = 0xFFC5CAE9u;
  static constexpr uint32_t kCell = 0xFFFFC107u;

  // The icon drawn at size x size pixels; the corners outside the tile stay transparent.
  static Painter Paint(int size);
};

}  // namespace icongen
