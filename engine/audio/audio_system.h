// Internal: the per-engine audio state behind Audio and AudioSource — the backend, the voices
// (one per play) on the audio device's mixer or on the engine's clock, and the play record. Main
// thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class AudioDevice;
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
  float masterVolume() const { return master_; }
  void SetMasterVolume(float volume);
  bool DeviceRunning() const;

  std::vector<PlayRecord> played;

 private:
  struct Voice {
    long long mixed = 0;  // the device mixer's voice, 0 for the silent backend
    std::shared_ptr<AudioClip> clip;
    double start = 0;
    bool loop = false;
  };

  double Now() const;
  void OpenDevice();
  void CloseDevice();
  void StopAll();
  void Prune();
  void ReportCallbackFailures();

  Runtime* runtime_;
  AudioBackend backend_ = AudioBackend::Silent;
  std::unique_ptr<AudioDevice> device_;
  float master_ = 1;
  long long nextVoice_ = 1;
  std::map<long long, Voice> voices_;
};

}  // namespace engine
