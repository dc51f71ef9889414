// The template layer's background-music player: one looping source, a clip per Music::Type, a stored
// switch "music_enabled" (1 on, 0 off, on when absent) and a short fade between clips.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class Music : public engine::Component {
 public:
  enum class Type { None = 0, MainMusic = 1 };

  static Music* instance;

  ~Music() override;

  // Scene values: the source and the clips by their Type value.
  engine::Weak<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  Type currentType = Type::None;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  // Stores the switch; with updateMusic it takes effect at once.
  void SetEnabled(bool enabled, bool updateMusic);
  // Plays the current type when on, stops the source when off; nothing without a source.
  void UpdateSetting();
  // Fades out whatever plays (about half a second) and switches to the type's clip, which starts only
  // when music is on. Nothing for None, nor for the type already playing.
  void Play(Type type);
  void Play() { Play(currentType); }
  void Stop();

  void Awake() override;

 private:
  engine::Routine PlayNewMusic(Type type);
  // The fade in progress: a later Play replaces it, so two fades never fight over the volume.
  engine::RoutineId fade_;
};
