// Internal: the engine's own mixer. VoiceMixer adds a fixed number of voices (decoded clips with a
// gain) into interleaved signed 16-bit frames, clamping the sum; it knows nothing of threads or
// devices.
#pragma once

#include <array>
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

}  // namespace engine
