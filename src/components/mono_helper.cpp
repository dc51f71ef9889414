// Lookup or creation of the dispatcher object.
#include "components/mono_helper.h"

#include "engine/core/debug.h"
#include "engine/core/runtime.h"

namespace Game::Helpers {

// Finds the dispatcher once per engine runtime and hands routines to it. While the runtime id
// stays the same, Instance returns the stored weak reference as it is, so an instance that has
// gone gives null and is not created again.
engine::Weak<MonoInstance> MonoHelper::_instance;
bool MonoHelper::_isInitialized = false;
long long MonoHelper::_lookupRuntime = 0;

MonoInstance* MonoHelper::Instance() {
  // With no current runtime the check is skipped and the stored state stands; a different id
  // reopens the lookup.
  if (auto* runtime = engine::Runtime::Current(); runtime && runtime->Id() != _lookupRuntime) {
    _isInitialized = false;
    _lookupRuntime = runtime->Id();
  }
  if (!_isInitialized) {
    _isInitialized = true;
    auto& scene = engine::Runtime::Require().scene();
    if (auto* found = scene.FindObjectOfType<MonoInstance>(true)) {
      _instance = found;
      engine::Debug::Log("MonoInstance is founded");
    } else {
      auto* object = scene.CreateObject("MonoGameHelper");
      _instance = object->AddComponent<MonoInstance>();
      engine::Debug::Log("MonoInstance is created");
    }
  }
  return _instance.Get();
}

void MonoHelper::StartCoroutineOnMainThread(engine::Routine routine) {
  if (auto* instance = Instance()) {
    instance->RunOnMainThread(std::move(routine));
  } else {
    engine::Debug::LogWarning("MonoInstance is gone: the routine is dropped");
  }
}

}  // namespace Game::Helpers
