#include "engine/platform/process_environment.h"

#include <cstdlib>

namespace engine {

void PrepareProcessEnvironment() {
  // An address of no known transport: libdbus fails the connection at once, without a fork.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/0);
}

}  // namespace engine
