// Runs an automation script against the live scene, headless: pointer and key input is injected as a
// player would give it, frames advance with a fixed step (waits step simulated time), screenshots are
// written into a folder, and expectations compare a widget's property with a value. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/ui/script.h"

namespace engine {

class GameObject;
class Runtime;

struct ScriptOptions {
  std::string screenshotDir = ".";
  double frameSeconds = 1.0 / 60;
  // Receives each failure and progress line; stderr when unset.
  std::function<void(const std::string&)> report;
};

class ScriptRunner {
 public:
  ScriptRunner(Runtime& runtime, ScriptOptions options);

  // Runs every command. Returns 0 when all succeeded; 1 after a failed expectation (the run goes on)
  // or a failed action (the run stops there); 2 when the script did not parse (nothing runs).
  int Run(const Script& script);
  // One command; false with a message naming the line on failure.
  bool Execute(const ScriptCommand& command, std::string* error);
  const std::vector<std::string>& failures() const { return failures_; }

  // Advances the engine by at least seconds of simulated time in fixed steps (one step at least).
  void StepFor(double seconds);
  void StepFrame();

  // The property of an object as the script compares it: text, active, visible, interactable, isOn,
  // alpha, color (#RRGGBBAA), value, exists, center (the drawable-pixel
  // point "X Y" a tap at the middle uses). False with an error when the object has no such property.
  static bool ReadProperty(GameObject* object, const std::string& property, std::string* value,
                           std::string* error);
  // Whether a read value matches the expected text (numbers within 0.001, colours within one step per
  // channel and #RRGGBB ignoring alpha, booleans case-insensitive).
  static bool Matches(const std::string& property, const std::string& actual, const std::string& expected);

 private:
  bool Click(const ScriptCommand& c, std::string* error);
  // Steps frames, waiting real time while HTTP requests are in flight, until the network has been
  // quiet for a while; false when that takes longer than realSeconds.
  bool Settle(double realSeconds, std::string* error);
  void Tap(Vector2 at);
  void Drag(Vector2 from, Vector2 to, double seconds);
  bool Screenshot(const std::string& file, std::string* error);
  void Report(const std::string& message) const;

  Runtime& runtime_;
  ScriptOptions options_;
  std::vector<std::string> failures_;
};

}  // namespace engine
