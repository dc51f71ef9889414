// Adding voices into frames.
#include "engine/audio/voice_mixer.h"

#include <algorithm>

namespace engine {

// Each voice sits in a fixed slot whose id is 0 while free. Play claims a slot, Mix advances it
// and frees it when a non-looping sound runs out, and callers hold only the id, so a finished
// voice is simply no longer found. Mix sums in 32 bits and clamps once at the end.
VoiceMixer::VoiceMixer(int channels) : channels_(std::max(1, channels)) {}

VoiceMixer::Voice* VoiceMixer::Find(long long id) {
  // Free slots carry id 0, so looking up the 0 of a failed Play would otherwise match one.
  if (id <= 0) return nullptr;
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(long long id) const {
  return const_cast<VoiceMixer*>(this)->Find(id);
}

long long VoiceMixer::Play(std::shared_ptr<const DecodedSound> sound, float gain, bool loop) {
  // Mix relies on these checks: an empty looping sound would never advance and its loop would not
  // end. Five samples in stereo are refused as a broken frame.
  if (!sound || sound->channels != channels_ || sound->samples.empty() ||
      sound->samples.size() % static_cast<std::size_t>(channels_) != 0) {
    return 0;
  }
  auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
  if (slot == voices_.end()) return 0;
  // Ids keep counting up, so an old id does not reach a later voice in the same slot.
  slot->id = nextId_++;
  slot->sound = std::move(sound);
  slot->position = 0;
  slot->gain = std::clamp(gain, 0.f, 1.f);
  slot->loop = loop;
  return slot->id;
}

void VoiceMixer::Stop(long long id) {
  if (Voice* v = Find(id)) *v = Voice{};
}

void VoiceMixer::StopAll() { voices_.fill(Voice{}); }

bool VoiceMixer::Playing(long long id) const { return Find(id) != nullptr; }

void VoiceMixer::SetGain(long long id, float gain) {
  if (Voice* v = Find(id)) v->gain = std::clamp(gain, 0.f, 1.f);
}

void VoiceMixer::SetMasterGain(float gain) { master_ = std::clamp(gain, 0.f, 1.f); }

int VoiceMixer::active() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

int VoiceMixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return active();
  const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
  if (sum_.size() < count) sum_.resize(count);
  std::fill_n(sum_.begin(), count, 0);
  int playing = 0;
  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    const std::vector<int16_t>& samples = v.sound->samples;
    const float gain = v.gain * master_;
    std::size_t at = 0;
    while (at < count) {
      // With 8 samples wanted and a 6-sample loop at position 4, this takes 2, wraps, then takes
      // 6.
      std::size_t n = std::min(count - at, samples.size() - v.position);
      // A silent voice still advances, so that it ends when the sound would have.
      if (gain > 0) {
        const int16_t* from = samples.data() + v.position;
        // Gain is at most 1, so 32 full-scale voices reach about 1,048,576, well inside 32 bits.
        for (std::size_t i = 0; i < n; ++i) sum_[at + i] += static_cast<int32_t>(from[i] * gain);
      }
      at += n;
      v.position += n;
      if (v.position < samples.size()) continue;
      if (!v.loop) break;
      v.position = 0;
    }
    // A sound ending exactly with the buffer is freed in this same call and not counted; a loop
    // has already wrapped to 0.
    if (v.position >= samples.size()) {
      v = Voice{};
    } else {
      ++playing;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], INT16_MIN, INT16_MAX));
  }
  return playing;
}

}  // namespace engine
