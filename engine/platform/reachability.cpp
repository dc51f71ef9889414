// Interface check with getifaddrs.
#include "engine/platform/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/runtime.h"

namespace engine {
namespace {
// An override kept with the running engine answers first; without one, the system's interface list
// is walked afresh at each call, with no caching.
struct ReachabilityState {
  std::optional<bool> override;
};
}  // namespace

bool Reachability::IsReachable() {
  if (auto forced = Runtime::Require().Service<ReachabilityState>().override) return *forced;
  ifaddrs* list = nullptr;
  // A failed query counts as offline.
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An interface can be listed without an address, and such an entry does not count.
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

void Reachability::Override(std::optional<bool> reachable) {
  Runtime::Require().Service<ReachabilityState>().override = reachable;
}

}  // namespace engine
