// AudioSource over the engine's voices.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

// Keeps the ids of the voices this component started, one for Play and a list for one-shots, and
// passes volume, mute and stop on to the current AudioSystem. Ids of ended one-shots stay listed
// until Prune drops them.
AudioSource::~AudioSource() = default;

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (!main_ && shots_.empty()) return;
  auto& system = AudioSystem::Current();
  if (main_) system.SetVolume(main_, volume_, mute_);
  // Each shot keeps its own scale, so a new volume of 0.5 gives a shot of scale 0.5 a volume of
  // 0.25.
  for (const Shot& shot : shots_) system.SetVolume(shot.voice, volume_ * shot.scale, mute_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Sends the unchanged volume again so that the playing voices receive the new mute state.
  SetVolume(volume_);
}

void AudioSource::Play() {
  auto& system = AudioSystem::Current();
  if (main_) system.Stop(main_);
  main_ = clip_ ? system.Start(clip_, volume_, mute_, loop_, false) : 0;
}

void AudioSource::Stop() {
  if (!main_ && shots_.empty()) return;
  auto& system = AudioSystem::Current();
  if (main_) system.Stop(main_);
  for (const Shot& shot : shots_) system.Stop(shot.voice);
  main_ = 0;
  shots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // Clearing ended shots before adding one keeps the list from growing with every shot played.
  Prune();
  float scale = std::clamp(volumeScale, 0.f, 1.f);
  if (long long voice = AudioSystem::Current().Start(clip, volume_ * scale, mute_, false, true)) {
    shots_.push_back({voice, scale});
  }
}

void AudioSource::Prune() const {
  if (shots_.empty()) return;
  auto& system = AudioSystem::Current();
  shots_.erase(
      std::remove_if(shots_.begin(), shots_.end(), [&](const Shot& s) { return !system.Alive(s.voice); }),
      shots_.end());
}

bool AudioSource::isPlaying() const {
  if (!main_ && shots_.empty()) return false;
  auto& system = AudioSystem::Current();
  // Ids are not cleared when a sound ends by itself, so a nonzero id alone does not prove that it
  // still plays.
  if (main_ && system.Alive(main_)) return true;
  Prune();
  return !shots_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
