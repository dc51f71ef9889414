// The engine's audio output: which backend plays (the engine's mixer on SDL's audio device, or a
// silent one for tests and headless runs), and the record of every play, which both backends keep
// so tests can check what would have been heard. One per engine (a Runtime service). Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioBackend {
  Silent,  // no device: plays are recorded and timed by the engine's clock, nothing is heard
  Mixer,   // the engine's mixer on the audio device
  Auto,    // Mixer when a device opens, otherwise Silent (for Open only)
};

struct PlayRecord {
  std::string clip;    // the clip's name
  float volume = 1;    // source volume x one-shot scale, 0..1
  bool muted = false;  // the source was muted when the play began
  bool loop = false;
  bool oneShot = false;
  double time = 0;  // the engine's unscaled time when the play began
  bool Audible() const { return !muted && volume > 0; }
};

class Audio {
 public:
  // Chooses the engine's backend. Mixer opens the device (44.1 kHz stereo asked) and throws Exception
  // when it cannot; Auto falls back to Silent with a logged warning (also when SDL_AUDIODRIVER is
  // "dummy" or there is no device). Returns the backend in use. An engine that never calls Open
  // is Silent. Switching stops every voice.
  static AudioBackend Open(AudioBackend backend);
  static AudioBackend backend();

  // Every play since the engine started (or ClearPlayed), in order.
  static const std::vector<PlayRecord>& Played();
  // Plays of a clip; muted and zero-volume plays count only when includeSilenced.
  static int PlayCount(std::string_view clip, bool includeSilenced = false);
  // The last play, or nullptr.
  static const PlayRecord* LastPlayed();
  static void ClearPlayed();

  // The master volume over every source, 0..1 (clamped); it outlasts a change of backend.
  static float volume();
  static void SetVolume(float volume);
  // Whether the device is open and running its mixer; it is paused while no voice plays, so that
  // a quiet game mixes nothing (SDL's audio thread still hands silence to the driver).
  static bool DeviceRunning();
};

}  // namespace engine
