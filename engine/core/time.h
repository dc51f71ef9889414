// The frame clocks: scaled game time, unscaled time and the frame count of the running engine.
// Read from the main thread; advanced only by the engine's frame step, so tests choose each frame's duration.
#pragma once

namespace engine {

class Time {
 public:
  // Seconds of scaled game time since the engine started.
  static double time();
  // Scaled duration of the current frame.
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  // Seconds of real (unscaled) time since start; equal to unscaledTime() for a stepped engine.
  static double realtimeSinceStartup();
  static double timeScale();
  static void SetTimeScale(double scale);
  static long long frameCount();
};

// The per-engine state behind Time.
struct TimeState {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  long long frameCount = 0;

  void Advance(double unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
