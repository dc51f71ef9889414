// The base record of a downloaded configuration document's root (the daily and the puzzle
// configurations derive from it).
#pragma once

namespace Marvolt::Core::Backend {

class WebConfig {
 public:
  virtual ~WebConfig() = default;
};

}  // namespace Marvolt::Core::Backend
