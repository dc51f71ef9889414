// The template layer's sound-effect player: button and other clips on two sources, muted by its own
// stored switch "sound_enabled" (1 on, 0 off, on when absent).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class Sound : public engine::Component {
 public:
  enum class Button { Default = 0 };
  enum class Others { Other1 = 0, Other2 = 1 };

  static Sound* instance;

  ~Sound() override;

  // Scene values: the one-shot source, the source of PlayLooping, and the clips by their enum value.
  engine::Weak<engine::AudioSource> audioSource;
  engine::Weak<engine::AudioSource> loopAudioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;
  std::vector<std::shared_ptr<engine::AudioClip>> otherClips;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  // Stores the switch and applies it to both sources.
  void SetEnabled(bool enabled);
  // Both sources are muted exactly when the switch is off.
  void UpdateSetting();

  // Each plays its clip once on audioSource (a missing clip plays nothing).
  void PlayButton(Button type);
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  // Starts another source, only while sound is on.
  void Play(engine::AudioSource* source);
  // audioSource takes the volume, then plays the clip once.
  void Play(Others type, float volume);
  // loopAudioSource takes the volume, then plays the clip once on it.
  void PlayLooping(Others type, float volume);
  void StopLooping();

  void Awake() override;
  void Start() override;

 private:
  static std::shared_ptr<engine::AudioClip> ClipAt(
      const std::vector<std::shared_ptr<engine::AudioClip>>& clips, int index);
};
