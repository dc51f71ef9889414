// Internal: SDL's audio device running a VoiceMixer in its callback, paused whenever no voice plays so
// that its thread mixes nothing while the game is quiet.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <memory>

#include "engine/audio/voice_mixer.h"

namespace engine {

class AudioDevice {
 public:
  // Opens the default output device (44.1 kHz stereo asked, signed 16-bit always) and leaves it
  // paused. Throws Exception when SDL's audio or the device cannot start.
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int freq() const { return freq_; }
  int channels() const { return channels_; }

  // As VoiceMixer's, under the device's lock; Play resumes a paused device.
  long long Play(std::shared_ptr<const DecodedSound> sound, float gain, bool loop);
  void Stop(long long id);
  void StopAll();
  bool Playing(long long id);
  void SetGain(long long id, float gain);
  void SetMasterGain(float gain);
  // Whether the device is running its callback (false while no voice plays).
  bool Running() const;
  // Callbacks that failed since the last call (their buffer went out silent).
  int TakeFailures() { return failures_.exchange(0); }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  int freq_ = 0;
  int channels_ = 0;
  std::unique_ptr<VoiceMixer> mixer_;
  std::atomic<int> failures_{0};
};

}  // namespace engine
