// Preference store over one JSON object. A damaged file loads as empty, with a logged error.
#include "engine/platform/prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/json_depth.h"

namespace engine {
namespace {

// Keeps the parsed preference file in memory as a service of the running engine and serves every
// read from it. Each access goes through Load, which reads the file on first use and again when
// its path changes. Setters and deletions change the values in memory first, and Save then writes
// the whole object.
struct PrefsState {
  bool loaded = false;
  std::string path;
  nlohmann::json values = nlohmann::json::object();
};

PrefsState& Load() {
  auto& state = Runtime::Require().Service<PrefsState>();
  std::string path = Prefs::FilePath();
  // A changed data folder gives another path, and the values of the old one are dropped.
  if (state.loaded && state.path == path) return state;
  // Marked as loaded before reading, so a missing or damaged file is tried once and not read and
  // logged again at every access.
  state.loaded = true;
  state.path = path;
  state.values = nlohmann::json::object();
  try {
    if (auto text = FileSystem::TryReadAllText(path)) {
      // Checked before parsing, so that an overly deep file ends in the catch below with empty
      // values.
      JsonDepth::Check(*text);
      auto parsed = nlohmann::json::parse(*text);
      if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
      state.values = std::move(parsed);
    }
  } catch (const std::exception& e) {
    Debug::LogError("Preferences file '" + path + "' is damaged and was ignored: " + e.what());
  }
  return state;
}

void Save(PrefsState& state) {
  Guard([&] {
    FileSystem::CreateDirectories(Application::persistentDataPath());
    FileSystem::WriteAllText(state.path, state.values.dump());
  });
}

template <class T, class Check>
T Get(const std::string& key, T defaultValue, Check isType) {
  auto& values = Load().values;
  auto it = values.find(key);
  // The type test comes before the conversion: a stored 1.5 read by GetInt gives the default, not
  // 1.
  if (it == values.end() || !isType(*it)) return defaultValue;
  return it->template get<T>();
}

template <class T>
void Set(const std::string& key, T value) {
  auto& state = Load();
  // A missing key is inserted here as null, which equals no wanted value, so a new key always
  // reaches the write. The types are compared too because the library holds 1 and 1.0 equal, yet
  // GetFloat would not accept a stored integer 1.
  nlohmann::json& slot = state.values[key];
  const nlohmann::json wanted(value);
  // The file holds it already (an integer read back may be unsigned, still an integer): no write.
  if (slot.is_number_float() == wanted.is_number_float() && slot.is_string() == wanted.is_string() &&
      slot == wanted)
    return;
  slot = wanted;
  Save(state);
}

}  // namespace

std::string Prefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
  return Get<int>(key, defaultValue, [](const nlohmann::json& j) { return j.is_number_integer(); });
}
void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  return Get<float>(key, defaultValue, [](const nlohmann::json& j) { return j.is_number_float(); });
}
// Widening to double is exact, so the value narrows back to the same float.
void Prefs::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue, [](const nlohmann::json& j) { return j.is_string(); });
}
void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Prefs::HasKey(const std::string& key) { return Load().values.contains(key); }

void Prefs::DeleteKey(const std::string& key) {
  auto& state = Load();
  // Deleting an absent key leaves the file untouched.
  if (state.values.erase(key) > 0) Save(state);
}

void Prefs::DeleteAll() {
  auto& state = Load();
  state.values = nlohmann::json::object();
  Save(state);
}

}  // namespace engine
