// The guarded boundary: the engine calls game code through Guard, which logs any error as an
// exception and lets the caller go on.
#pragma once

#include <exception>
#include <utility>

#include "engine/core/debug.h"

namespace engine {

// Runs f; returns false when it failed (the error is logged). Any thread.
template <class F>
bool Guard(F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    Debug::LogException(std::current_exception());
    return false;
  }
}

}  // namespace engine
