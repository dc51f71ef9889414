// One downloaded picture known to the profile: its address and the version now in the local file.
#pragma once

#include <string>

namespace Marvolt::Core::Data {

class SpriteCache {
 public:
  std::string uri;
  int version = 0;

  friend bool operator==(const SpriteCache&, const SpriteCache&) = default;
};

}  // namespace Marvolt::Core::Data
