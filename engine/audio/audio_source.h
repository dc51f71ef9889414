// A component that plays clips: the source's clip with Play / Stop (optionally looping), and
// overlapping one-shots with PlayOneShot. Volume and mute apply to everything it is playing; a
// muted source keeps playing silently. Disabling or destroying the source stops it. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // Clamped to 0..1; applies at once to what is playing.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Plays the clip when the source is enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  // Plays clip() from its start, replacing an earlier Play (not the one-shots). Without a clip
  // nothing plays.
  void Play();
  // Stops Play and every one-shot of this source.
  void Stop();
  // Plays a clip once over whatever plays, at volume() x volumeScale. nullptr plays nothing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // Whether Play or a one-shot of this source is still sounding (for the silent backend: until
  // the clip's length has passed on the engine's unscaled clock; a looping play until Stop).
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Prune() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = false;
  long long main_ = 0;  // voice of Play, 0 when none
  struct Shot {
    long long voice;
    float scale;
  };
  mutable std::vector<Shot> shots_;  // voices of one-shots
};

}  // namespace engine
