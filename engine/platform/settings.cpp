// Settings over one flat JSON object; a damaged file is an error and leaves the defaults.
#include "engine/platform/settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/json_depth.h"

namespace engine {
namespace {

struct SettingsState {
  bool loaded = false;
  std::map<std::string, std::string> values;
  std::map<std::string, std::string> overrides;
};

SettingsState& Load() {
  auto& state = Runtime::Require().Service<SettingsState>();
  if (state.loaded) return state;
  state.loaded = true;
  try {
    auto text = FileSystem::TryReadAllText(Settings::FilePath());
    if (!text) return state;
    JsonDepth::Check(*text);
    auto json = nlohmann::json::parse(*text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [key, value] : json.items()) {
      state.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
  } catch (const std::exception& e) {
    Debug::LogError("Settings file '" + Settings::FilePath() + "' was not read: " + e.what());
  }
  return state;
}

}  // namespace

std::string Settings::FilePath() { return Application::assetsPath() + "/settings.json"; }

std::string Settings::Get(const std::string& key, const std::string& defaultValue) {
  auto& state = Load();
  if (auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
  if (auto it = state.values.find(key); it != state.values.end()) return it->second;
  return defaultValue;
}

bool Settings::Has(const std::string& key) {
  auto& state = Load();
  return state.overrides.count(key) > 0 || state.values.count(key) > 0;
}

// The file is read at the first lookup, not here: overrides may come before the assets folder is known.
void Settings::Override(const std::string& key, const std::string& value) {
  Runtime::Require().Service<SettingsState>().overrides[key] = value;
}

}  // namespace engine
