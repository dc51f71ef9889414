// Internal: the per-engine audio state behind Audio and AudioSource — the backend, the voices
// (one per play) on mixer channels or on the engine's clock, and the play record. Main thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class Runtime;

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Current();

  AudioBackend Open(AudioBackend backend);
  AudioBackend backend() const { return backend_; }

  // Starts a voice and records the play; returns its id (0 when nothing could start).
  long long Start(const std::shared_ptr<AudioClip>& clip, float volume, bool muted, bool loop, bool oneShot);
  void Stop(long long voice);
  bool Alive(long long voice);
  void SetVolume(long long voice, float volume, bool muted);

  std::vector<PlayRecord> played;

 private:
  struct Voice {
    int channel = -1;  // mixer channel, -1 for the silent backend
    std::shared_ptr<AudioClip> clip;
    double start = 0;
    bool loop = false;
  };

  double Now() const;
  void OpenMixer();
  void CloseMixer();
  void StopAll();
  void Prune();
  int FreeChannel();
  static int MixVolume(float volume, bool muted);

  Runtime* runtime_;
  AudioBackend backend_ = AudioBackend::Silent;
  bool mixerOpen_ = false;
  long long nextVoice_ = 1;
  std::map<long long, Voice> voices_;
  std::vector<long long> channelVoice_;  // mixer channel -> the voice that last started on it
};

}  // namespace engine
