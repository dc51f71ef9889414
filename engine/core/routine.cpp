// Stepping of routines and their sub-routines.
#include "engine/core/routine.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kPollSeconds = 1.0 / 30.0;  // predicate waits poll at this rate when idle

bool WaitIsOver(const detail::RoutineWait& wait) {
  switch (wait.kind) {
    case detail::WaitKind::None: return true;
    case detail::WaitKind::NextFrame: return detail::FrameNow() > wait.frame;
    case detail::WaitKind::GameTime: return detail::FrameNow() > wait.frame && detail::GameNow() >= wait.until;
    case detail::WaitKind::RealTime: return detail::FrameNow() > wait.frame && detail::RealNow() >= wait.until;
    case detail::WaitKind::Predicate:
    case detail::WaitKind::Signal: return wait.ready();
  }
  return true;
}

// Resumes finished sub-routines' parents until one waits again; returns true when the root is done.
bool Unwind(Routine::Handle h, Routine::Handle root) {
  while (h.done()) {
    if (h == root) return true;
    Routine::Handle parent = h.promise().parent;
    parent.promise().child = {};
    parent.resume();  // the parent's await_resume rethrows the child's error into the parent
    h = parent;
  }
  return false;
}

}  // namespace

bool Routine::Begin() {
  if (!handle_) return true;
  handle_.resume();
  return handle_.done();
}

bool Routine::Step() {
  if (Done()) return true;
  // The routine may stop itself while it runs, moving this object's handle away: keep a copy.
  Handle root = handle_;
  Handle h = root;
  while (h.promise().child) h = h.promise().child;
  if (!WaitIsOver(h.promise().wait)) return false;
  h.promise().wait = {};
  h.resume();
  // The resumed step may have started a deeper sub-routine that already waits: nothing to unwind.
  return Unwind(h, root);
}

double Routine::SecondsUntilDue() const {
  if (Done()) return 0;
  Handle h = handle_;
  while (h.promise().child) h = h.promise().child;
  const auto& wait = h.promise().wait;
  switch (wait.kind) {
    case detail::WaitKind::None:
    case detail::WaitKind::NextFrame: return 0;
    case detail::WaitKind::GameTime: {
      double scale = detail::TimeScaleNow();
      if (scale <= 0) return std::numeric_limits<double>::infinity();
      return std::max(0.0, (wait.until - detail::GameNow()) / scale);
    }
    case detail::WaitKind::RealTime: return std::max(0.0, wait.until - detail::RealNow());
    case detail::WaitKind::Predicate: return kPollSeconds;
    case detail::WaitKind::Signal: return wait.ready() ? 0 : std::numeric_limits<double>::infinity();
  }
  return 0;
}

bool Routine::await_suspend(Handle parent) {
  handle_.promise().parent = parent;
  handle_.resume();
  if (handle_.done()) return false;  // finished synchronously: the parent goes on at once
  parent.promise().child = handle_;
  return true;
}

}  // namespace engine
