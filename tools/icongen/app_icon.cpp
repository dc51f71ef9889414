// Geometry of the icon, in unit coordinates so that every size is drawn from the same shapes.
#include "tools/icongen/app_icon.h"

namespace icongen {

Painter AppIcon::Paint(int size) {
  Painter p(size, size, 0x00000000u);
  p.Fill(Painter::RoundedRect(0.02, 0.02, 0.98, 0.98, 0.2), kTile);
  constexpr double b0 = 0.16, b1 = 0.84, cell = (b1 - b0) / 3, line = 0.018;
  p.Fill(Painter::RoundedRect(b0, b0, b1, b1, 0.06), kBoard);
  p.Fill(Painter::RoundedRect(b0 + 2 * cell, b0, b1, b0 + cell, 0.06), kCell);
  for (int i = 1; i < 3; ++i) {
    double at = b0 + i * cell;
    p.Fill(Painter::Rect(at - line / 2, b0 + 0.03, at + line / 2, b1 - 0.03), kGrid);
    p.Fill(Painter::Rect(b0 + 0.03, at - line / 2, b1 - 0.03, at + line / 2), kGrid);
  }
  // The Z: two bars joined by a diagonal band.
  constexpr double z0 = 0.29, z1 = 0.71, bar = 0.09;
  Painter::Shape z = Painter::Union(Painter::RoundedRect(z0, z0, z1, z0 + bar, 0.02),
                                    Painter::RoundedRect(z0, z1 - bar, z1, z1, 0.02));
  z = Painter::Union(z, Painter::ConvexPolygon(
                            {{z1 - 0.11, z0 + bar}, {z1, z0 + bar}, {z0 + 0.11, z1 - bar}, {z0, z1 - bar}}));
  p.Fill(z, kTile);
  return p;
}

}  // namespace icongen
