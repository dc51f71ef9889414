// The preference file and the settings file, both flat JSON objects read through the engine: any text
// loads, a damaged one as empty with a logged error, and typed lookups never throw.
#include "engine/platform/prefs.h"
#include "engine/platform/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzEngine engine;
  auto text = fuzzing::Text(data, size);
  fuzzing::PutFile(engine.DataFile("prefs.json"), text);
  fuzzing::PutFile(engine.AssetFile("settings.json"), text);
  for (const char* key : {"SelectedTheme", "music_enabled", "ri", "localization_language", "show_ads_time"}) {
    (void)engine::Prefs::GetInt(key, 1);
    (void)engine::Prefs::GetFloat(key, 1.5f);
    (void)engine::Prefs::GetString(key, "default");
    (void)engine::Prefs::HasKey(key);
    (void)engine::Settings::Get(key);
  }
  (void)engine::Settings::Get("logEndpoint", "fallback");
  return 0;
}
