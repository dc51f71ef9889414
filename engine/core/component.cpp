// Component state changes and hosted routines.
#include "engine/core/component.h"

#include <algorithm>
#include <limits>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
long long g_nextRoutineId = 0;  // ids only need to be unique within the process
}

Component::~Component() = default;

Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (enabled) {
    scene()->CallEnable(this);
  } else {
    scene()->CallDisable(this);
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!routine.Valid()) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                      (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  long long id = ++g_nextRoutineId;
  if (routine.Begin()) {
    if (auto error = routine.Error()) Debug::LogException(error);
    Runtime::Current()->Bury(std::move(routine));
    return RoutineId{id};
  }
  routines_.push_back(std::make_unique<RoutineSlot>(RoutineSlot{id, std::move(routine)}));
  if (!listedForRoutines_) scene()->ListRoutineHost(this);
  return RoutineId{id};
}

void Component::StopCoroutine(RoutineId id) {
  auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& s) { return s->id == id.value; });
  if (it == routines_.end()) return;
  // The routine may be the one running now: its frame is destroyed at the end of the frame.
  Runtime::Current()->Bury(std::move((*it)->routine));
  routines_.erase(it);
}

void Component::StopAllCoroutines() {
  if (routines_.empty()) return;
  auto* runtime = Runtime::Current();
  for (auto& slot : routines_) runtime->Bury(std::move(slot->routine));
  routines_.clear();
}

void Component::StepRoutines() {
  // A step may start or stop routines of this host: step the routines present now, found by id.
  std::vector<long long> ids;
  ids.reserve(routines_.size());
  for (auto& slot : routines_) ids.push_back(slot->id);
  for (long long id : ids) {
    auto find = [&] { return std::find_if(routines_.begin(), routines_.end(), [&](auto& s) { return s->id == id; }); };
    auto it = find();
    if (it == routines_.end()) continue;
    RoutineSlot* slot = it->get();  // stable while the routine runs
    bool finished = slot->routine.Step();
    it = find();
    if (it == routines_.end() || !finished) continue;
    if (auto error = (*it)->routine.Error()) Debug::LogException(error);
    Runtime::Current()->Bury(std::move((*it)->routine));
    routines_.erase(it);
  }
}

double Component::RoutinesDueIn() const {
  double due = std::numeric_limits<double>::infinity();
  for (auto& slot : routines_) due = std::min(due, slot->routine.SecondsUntilDue());
  return due;
}

}  // namespace engine
