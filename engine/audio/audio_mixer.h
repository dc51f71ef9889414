// Internal: the engine's own mixer. VoiceMixer adds a fixed number of voices (decoded clips with a
// gain) into interleaved signed 16-bit frames, clamping the sum; it knows nothing of threads or
// devices. AudioDevice opens SDL's audio device and runs a VoiceMixer in its callback, keeping the
// device paused whenever no voice plays so that its thread mixes nothing while the game is quiet.
#pragma once

#include <SDL_audio.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Samples in the device's layout: interleaved signed 16-bit, `channels` per frame.
struct DecodedSound {
  std::vector<int16_t> samples;
  int channels = 0;
  int freq = 0;
};

class VoiceMixer {
 public:
  static constexpr int kVoices = 32;

  explicit VoiceMixer(int channels);

  int channels() const { return channels_; }
  // Starts a voice at `gain` (0..1); returns its id, or 0 when every voice is busy or the sound
  // has no whole frames in this mixer's channel count.
  long long Play(std::shared_ptr<const DecodedSound> sound, float gain, bool loop);
  void Stop(long long id);
  void StopAll();
  bool Playing(long long id) const;
  void SetGain(long long id, float gain);
  float masterGain() const { return master_; }
  void SetMasterGain(float gain);
  int active() const;

  // Writes `frames` frames into out (overwriting it) and returns how many voices still play.
  // A voice that reaches the end of a non-looping sound frees its slot.
  int Mix(int16_t* out, int frames);

 private:
  struct Voice {
    long long id = 0;  // 0: the slot is free
    std::shared_ptr<const DecodedSound> sound;
    std::size_t position = 0;  // next sample index
    float gain = 1;
    bool loop = false;
  };
  Voice* Find(long long id);
  const Voice* Find(long long id) const;

  int channels_;
  float master_ = 1;
  long long nextId_ = 1;
  std::array<Voice, kVoices> voices_{};
  std::vector<int32_t> sum_;
};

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
