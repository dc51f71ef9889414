// Shared by the sound, haptics and theme tests: an application controller that owns a plain profile, and
// colours printed as hex in failure messages.
#pragma once

#include <cmath>
#include <cstdio>
#include <ostream>

#include "core/data/user.h"
#include "core/game_core.h"
#include "engine/render/geometry.h"

namespace engine {
// Failure messages show colours as #RRGGBBAA.
inline void PrintTo(const Color& c, std::ostream* out) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  *out << hex;
}
}  // namespace engine

namespace themes_audio {

class ProfileCore : public Marvolt::Core::GameCore {
 public:
  Marvolt::Core::Data::User* User() override { return &user; }
  Marvolt::Core::Data::User user;
};

}  // namespace themes_audio
