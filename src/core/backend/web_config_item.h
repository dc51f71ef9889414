// The base record of an item inside a downloaded configuration that carries a picture: the picture's
// version, which the sprite loader compares with the version of its cached file.
#pragma once

namespace Marvolt::Core::Backend {

class WebConfigItem {
 public:
  virtual ~WebConfigItem() = default;

  int version = 0;
};

}  // namespace Marvolt::Core::Backend
