// Whether the network can be reached: a real interface is up, unless overridden (--offline, tests).
#pragma once

#include <optional>

namespace engine {

class Reachability {
 public:
  // Main thread. True when an interface other than loopback is up and running, or as overridden.
  static bool IsReachable();
  // nullopt returns to the real answer.
  static void Override(std::optional<bool> reachable);
};

}  // namespace engine
