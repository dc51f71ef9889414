// Tone and noise rendering, envelopes, peak scaling and quantisation.
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {
namespace {

// Adds voices sample by sample into a buffer of doubles, then turns the sum into 16-bit samples.
// Each Add shapes its tone or noise with Envelope and hands the values to Mix, which drops or
// wraps those beyond the end. Voices are summed without limiting, so levels may exceed 1 until
// Finish scales a copy of the buffer.
constexpr double c_pi = std::numbers::pi;

// Rises 0 -> 1 over `attack`, decays exponentially, falls 1 -> 0 over the last `release` seconds.
double Envelope(double t, double duration, double attack, double decay, double release) {
  if (t < 0 || t >= duration) return 0;
  double env = 1;
  if (attack > 0 && t < attack) env *= 0.5 - 0.5 * std::cos(c_pi * t / attack);
  // Decay counts from the end of the attack, where the factor is 1, so the level does not jump
  // between the two phases.
  if (decay > 0 && t > attack) env *= std::exp(-(t - attack) / decay);
  double fromEnd = duration - t;
  if (release > 0 && fromEnd < release) env *= 0.5 - 0.5 * std::cos(c_pi * fromEnd / release);
  return env;
}

}  // namespace

Synth::Synth(double seconds, bool wrap)
    : samples_(static_cast<std::size_t>(std::lround(seconds * c_sampleRate)), 0.0), wrap_(wrap) {
  // Also catches lengths that round to zero samples. Mix relies on a non-empty buffer for its
  // modulo.
  if (samples_.empty()) throw std::invalid_argument("a cue needs a length");
}

std::vector<double> Synth::Warm() { return {1.0, 0.18, 0.06, 0.02}; }

// Odd harmonics at 1/n² with alternating signs, the start of a triangle wave's Fourier series.
std::vector<double> Synth::Triangle() { return {1.0, 0, -1.0 / 9, 0, 1.0 / 25, 0, -1.0 / 49}; }

void Synth::Mix(std::size_t index, double value) {
  if (index >= samples_.size()) {
    if (!wrap_) return;
    index %= samples_.size();
  }
  samples_[index] += value;
}

void Synth::Add(const Tone& tone) {
  const double rate = c_sampleRate;
  const std::size_t first = static_cast<std::size_t>(std::lround(tone.start * rate));
  const std::size_t count = static_cast<std::size_t>(std::lround(tone.duration * rate));
  const double freqEnd = tone.freqEnd > 0 ? tone.freqEnd : tone.freqStart;
  std::vector<double> harmonics = tone.harmonics.empty() ? std::vector<double>{1.0} : tone.harmonics;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    double progress = tone.duration > 0 ? t / tone.duration : 0;
    // Equal time gives equal musical intervals: halfway from 523 to 784 Hz is about 640 Hz, the
    // geometric mean. Without a glide the ratio is 1 and the pitch stays put.
    double freq = tone.freqStart * std::pow(freqEnd / tone.freqStart, progress);
    if (tone.vibratoHz > 0)
      freq *= std::pow(2.0, tone.vibratoCents / 1200 * std::sin(2 * c_pi * tone.vibratoHz * t));
    double value = 0;
    for (std::size_t k = 0; k < harmonics.size(); ++k) {
      double harmonicFreq = freq * static_cast<double>(k + 1);
      // Harmonics near Nyquist would alias into harsh partials.
      if (harmonics[k] == 0 || harmonicFreq > 0.45 * rate) continue;
      value += harmonics[k] * std::sin(phase * static_cast<double>(k + 1));
    }
    Mix(first + i, tone.amp * Envelope(t, tone.duration, tone.attack, tone.decay, tone.release) * value);
    // Phase is accumulated from the current frequency rather than computed as frequency times
    // time, so glides and vibrato bend the pitch without jumps in the waveform.
    phase += 2 * c_pi * freq / rate;
    // Keeps the phase small for precision. Removing whole turns is inaudible because harmonics
    // multiply it by whole numbers.
    if (phase > 2 * c_pi * 1024) phase = std::fmod(phase, 2 * c_pi);
  }
}

void Synth::Add(const Noise& noise) {
  const double rate = c_sampleRate;
  const std::size_t first = static_cast<std::size_t>(std::lround(noise.start * rate));
  const std::size_t count = static_cast<std::size_t>(std::lround(noise.duration * rate));
  const double alpha = 1 - std::exp(-2 * c_pi * noise.cutoffHz / rate);
  // Xorshift would stay at zero forever from a zero state.
  uint32_t state = noise.seed ? noise.seed : 1;
  double stage1 = 0, stage2 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // xorshift32: a fixed sequence per seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    double white = static_cast<double>(state) / 4294967295.0 * 2 - 1;
    stage1 += alpha * (white - stage1);
    stage2 += alpha * (stage1 - stage2);
    double t = static_cast<double>(i) / rate;
    Mix(first + i, noise.amp * Envelope(t, noise.duration, noise.attack, 0, noise.release) * stage2);
  }
}

// Leaves samples_ untouched, so it can be called again with another level.
std::vector<int16_t> Synth::Finish(double peakDb) const {
  std::vector<double> mix = samples_;
  // Loops skip the fades, which would leave a dip at the join.
  if (!wrap_) {
    // A last guard against a click at either end, whatever the voices did.
    const std::size_t fadeIn = c_sampleRate / 500, fadeOut = c_sampleRate / 200;
    for (std::size_t i = 0; i < std::min(fadeIn, mix.size()); ++i) {
      mix[i] *= 0.5 - 0.5 * std::cos(c_pi * static_cast<double>(i) / static_cast<double>(fadeIn));
    }
    for (std::size_t i = 0; i < std::min(fadeOut, mix.size()); ++i) {
      mix[mix.size() - 1 - i] *=
          0.5 - 0.5 * std::cos(c_pi * static_cast<double>(i) / static_cast<double>(fadeOut));
    }
  }
  // Measured after the fades, so the requested peak holds for what is actually output. A mix
  // peaking at 1.4 with -12 dB gets a gain of about 0.18.
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  if (peak == 0) throw std::logic_error("a cue rendered silence");
  const double gain = std::pow(10.0, peakDb / 20) / peak;
  std::vector<int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767));
  }
  return out;
}

}  // namespace soundgen
