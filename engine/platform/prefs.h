// The preference store: integers, floats and strings by key, kept in one JSON file ("prefs.json" in the
// data folder), written whole after every change.
#pragma once

#include <string>

namespace engine {

class Prefs {
 public:
  // Main thread. Values of another type under the same key read as absent.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // The file the store uses: the data folder followed by "/prefs.json".
  static std::string FilePath();
};

}  // namespace engine
