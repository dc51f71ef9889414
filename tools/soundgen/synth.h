// A tiny additive synthesiser for the interface cues: tones (with glides and gentle harmonics) and soft
// filtered noise under click-free envelopes, mixed into one mono buffer and scaled to a chosen peak.
// Pure arithmetic: the same calls give the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

class Synth {
 public:
  static constexpr int c_sampleRate = 44100;

  struct Tone {
    double start = 0;     // seconds
    double duration = 0;  // seconds; the envelope reaches zero at its end
    double freqStart = 440;
    double freqEnd = 0;  // glide target (exponential); 0 keeps freqStart
    double amp = 1;
    double attack = 0.004;  // raised-cosine rise, seconds
    double decay = 0;       // exponential decay time constant after the attack; 0: none
    double release = 0.01;  // raised-cosine fall at the end, seconds
    // Relative amplitudes of harmonics 1, 2, 3, ... (negative flips the phase); empty: a pure sine.
    std::vector<double> harmonics;
    double vibratoHz = 0;  // gentle pitch wobble for pads
    double vibratoCents = 0;
  };

  struct Noise {
    double start = 0;
    double duration = 0;
    double amp = 1;
    double attack = 0.01;
    double release = 0.05;
    double cutoffHz = 1500;  // two one-pole low-pass stages
    uint32_t seed = 1;
  };

  // A buffer of `seconds`; with wrap, sound running past the end continues at the start (seamless loops).
  explicit Synth(double seconds, bool wrap = false);

  void Add(const Tone& tone);
  void Add(const Noise& noise);

  // Harmonic sets: a soft sine with a little warmth, and a band-limited triangle.
  static std::vector<double> Warm();
  static std::vector<double> Triangle();

  // Scales the mix so its peak is peakDb dBFS and quantises to 16 bits (round to nearest). One-shots
  // also get a short fade at both ends, so the first and last samples are silent.
  std::vector<int16_t> Finish(double peakDb) const;

  std::size_t Size() const { return samples_.size(); }

 private:
  void Mix(std::size_t index, double value);

  std::vector<double> samples_;
  bool wrap_;
};

}  // namespace soundgen
