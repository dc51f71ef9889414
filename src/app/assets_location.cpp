// The running binary is found through /proc/self/exe, so an installed game works from any prefix.
#include "app/assets_location.h"

#include <filesystem>
#include <system_error>

namespace app {

std::string AssetsLocation::Installed(const std::string& binaryFolder) {
  std::filesystem::path candidate = std::filesystem::path(binaryFolder) / ZORVA_ASSETS_FROM_BINARY;
  std::error_code error;
  if (!std::filesystem::is_regular_file(candidate / "settings.json", error)) return "";
  return candidate.lexically_normal().string();
}

std::string AssetsLocation::Default() {
  std::error_code error;
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    if (std::string installed = Installed(binary.parent_path().string()); !installed.empty())
      return installed;
  }
  return ZORVA_ASSETS_DIR;
}

}  // namespace app
