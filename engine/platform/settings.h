// Build settings: addresses and keys the game needs, read from the assets' settings.json and
// overridable on the command line (--set key=value). Never literals in code.
#pragma once

#include <map>
#include <string>

namespace engine {

class Settings {
 public:
  // Main thread. The value under key, or defaultValue when it is absent.
  static std::string Get(const std::string& key, const std::string& defaultValue = "");
  static bool Has(const std::string& key);
  // Command-line overrides win over the file.
  static void Override(const std::string& key, const std::string& value);
  // The file: the assets folder followed by "/settings.json".
  static std::string FilePath();
};

}  // namespace engine
