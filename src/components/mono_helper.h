// The way to the one main-thread dispatcher: found in the scene or created on first use.
#pragma once

#include "components/mono_instance.h"
#include "engine/core/object.h"

namespace Game::Helpers {

class MonoHelper {
 public:
  // First read on the main thread; later reads from any thread use the stored instance.
  static MonoInstance* Instance();
  // Any thread.
  static void StartCoroutineOnMainThread(engine::Routine routine);

 private:
  static engine::Weak<MonoInstance> _instance;
  static bool _isInitialized;
  // The lookup is done once per run of an engine; a new engine (as in tests) looks again.
  static long long _lookupRuntime;
};

}  // namespace Game::Helpers
