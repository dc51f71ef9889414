// The application's built-in resources by name, from the assets' resources/ folder: texts
// ("Easy/Level_0" is resources/Easy/Level_0.json) and pictures ("Icons/cup" is resources/Icons/cup.png).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  // Main thread. Throw IOException naming the resource when it does not exist or its name is not a
  // plain relative name.
  static std::string LoadText(const std::string& name);
  static std::optional<std::string> TryLoadText(const std::string& name);
  // The file TryLoadText would read, for reading it off the main thread; nullopt when there is none.
  static std::optional<std::string> TextPath(const std::string& name);
  // The encoded bytes of a picture (PNG or JPEG).
  static std::vector<uint8_t> LoadPictureBytes(const std::string& name);
  static bool Exists(const std::string& name);
  // True for a relative name of plain segments: no leading '/', no '\\', no empty, "." or ".." segment.
  static bool IsPlainName(const std::string& name);
  static std::string Root();
};

}  // namespace engine
