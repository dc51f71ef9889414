#include "engine/platform/process_environment.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? home : "";
}

}  // namespace

void OfferComposeCache() {
  if (std::getenv("XCOMPOSECACHE")) return;
  if (const std::string home = Home(); home.empty() || IsFolder(home + "/.compose-cache")) return;
  const std::string folder = ComposeCacheFolder();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // libX11 uses only a folder of the user's that nobody else may write.
  if (error || chmod(folder.c_str(), 0700) != 0) return;
  setenv("XCOMPOSECACHE", folder.c_str(), /*overwrite=*/0);
}

std::string ComposeCacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
    return std::string(xdg) + "/sudoku-zorva/compose";
  }
  const std::string home = Home();
  return home.empty() ? "" : home + "/.cache/sudoku-zorva/compose";
}

void PrepareProcessEnvironment() {
  // An address of no known transport: libdbus fails the connection at once, without a fork.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/0);
  if (geteuid() != 0) OfferComposeCache();
  if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
  // Large blocks (pictures, their decoded pixels) go back to the system when freed. Left to itself,
  // glibc raises this threshold to the largest block freed so far, and a decoded picture's pages then
  // stay resident in the heap after it has become a texture.
  if (!std::getenv("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace engine
