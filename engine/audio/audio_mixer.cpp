// The voice mixer and the SDL audio device it plays on.
#include "engine/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/exception.h"

namespace engine {

// Mixes voices from a fixed array of slots into 16-bit output, and runs that mixer on an SDL
// device. Play fills a free slot and hands out an id, by which the other calls find the voice
// until it is stopped or Mix reaches its end. Mix sums the voices in 32 bits and clamps once at
// the end. The mixer itself takes no lock: AudioDevice guards it with the device's lock, which SDL
// also holds during Callback.
VoiceMixer::VoiceMixer(int channels) : channels_(std::max(1, channels)) {}

VoiceMixer::Voice* VoiceMixer::Find(long long id) {
  // Free slots carry id 0, so looking up 0 would otherwise match one of them.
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
  // Mix relies on these checks: an empty looping sound would never advance and spin forever, and a
  // partial frame, such as 5 samples in stereo, would swap left and right on each loop.
  if (!sound || sound->channels != channels_ || sound->samples.empty() ||
      sound->samples.size() % static_cast<std::size_t>(channels_) != 0) {
    return 0;
  }
  auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
  if (slot == voices_.end()) return 0;
  // Ids only count up and are not tied to the slot, so an old id cannot reach a later voice that
  // took the same slot.
  slot->id = nextId_++;
  slot->sound = std::move(sound);
  slot->position = 0;
  slot->gain = std::clamp(gain, 0.f, 1.f);
  slot->loop = loop;
  return slot->id;
}

void VoiceMixer::Stop(long long id) {
  // Resetting the whole slot frees it and also drops its share of the samples. An unknown or
  // finished id does nothing.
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
  // The buffer only grows, so mixes no larger than an earlier one allocate nothing.
  if (sum_.size() < count) sum_.resize(count);
  std::fill_n(sum_.begin(), count, 0);
  int playing = 0;
  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    const std::vector<int16_t>& samples = v.sound->samples;
    const float gain = v.gain * master_;
    std::size_t at = 0;
    while (at < count) {
      // Takes what fits in both the output and the rest of the sound. A looping sound of 600
      // samples fills 2048 as 600 + 600 + 600 + 248, leaving its position at 248.
      std::size_t n = std::min(count - at, samples.size() - v.position);
      // A silent voice still advances, so that it ends when the sound would have.
      if (gain > 0) {
        const int16_t* from = samples.data() + v.position;
        for (std::size_t i = 0; i < n; ++i) sum_[at + i] += static_cast<int32_t>(from[i] * gain);
      }
      at += n;
      v.position += n;
      if (v.position < samples.size()) continue;
      if (!v.loop) break;
      v.position = 0;
    }
    // Only a voice that does not loop can still be at its end here, as a loop has gone back to 0.
    // Its slot is freed in the same mix that plays its last sample.
    if (v.position >= samples.size()) {
      v = Voice{};
    } else {
      ++playing;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Clamping waits until all voices are in, so that opposite peaks can cancel: 30000 + 10000
    // gives 32767, but with a third voice at -15000 the result is 25000. Even 32 voices at full
    // scale, about 1.05 million, fit in the 32-bit sum.
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], INT16_MIN, INT16_MAX));
  }
  return playing;
}

// --- device -----------------------------------------------------------------------------------------

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw Exception(std::string("Cannot start SDL audio: ") + SDL_GetError());
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to whatever the hardware wants beyond rate and channel count; the mixer always
  // works in signed 16-bit.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw Exception("Cannot open the audio device: " + error);
  }
  // These are the values SDL granted, which may differ from those asked; Play refuses sounds with
  // another channel count.
  freq_ = have.freq;
  channels_ = have.channels;
  mixer_ = std::make_unique<VoiceMixer>(channels_);
  // The first buffer is mixed on the audio thread: its scratch space is made here instead.
  std::vector<int16_t> warm(static_cast<std::size_t>(have.samples) * static_cast<std::size_t>(channels_));
  mixer_->Mix(warm.data(), have.samples);
}

AudioDevice::~AudioDevice() {
  // No Callback runs once this returns, so the mixer can then be destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioDevice::Callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<AudioDevice*>(self);
  try {
    int frames = length / static_cast<int>(sizeof(int16_t) * static_cast<std::size_t>(device->channels_));
    int playing = device->mixer_->Mix(reinterpret_cast<int16_t*>(stream), frames);
    std::size_t mixed =
        static_cast<std::size_t>(frames) * sizeof(int16_t) * static_cast<std::size_t>(device->channels_);
    // Bytes beyond the last whole frame are not written by Mix and would otherwise play as noise.
    if (mixed < static_cast<std::size_t>(length))
      std::memset(stream + mixed, 0, static_cast<std::size_t>(length) - mixed);
    // The callback holds the device's (recursive) lock, so pausing here cannot race a Play.
    if (playing == 0) SDL_PauseAudioDevice(device->device_, 1);
  } catch (...) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    // The counter is atomic because TakeFailures reads and clears it without the device's lock.
    device->failures_.fetch_add(1);
  }
}

long long AudioDevice::Play(std::shared_ptr<const DecodedSound> sound, float gain, bool loop) {
  SDL_LockAudioDevice(device_);
  long long id = mixer_->Play(std::move(sound), gain, loop);
  if (id && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING) SDL_PauseAudioDevice(device_, 0);
  SDL_UnlockAudioDevice(device_);
  return id;
}

void AudioDevice::Stop(long long id) {
  SDL_LockAudioDevice(device_);
  mixer_->Stop(id);
  // Other voices may still be sounding, so the device pauses only when this was the last one.
  if (mixer_->active() == 0) SDL_PauseAudioDevice(device_, 1);
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::StopAll() {
  SDL_LockAudioDevice(device_);
  mixer_->StopAll();
  SDL_PauseAudioDevice(device_, 1);
  SDL_UnlockAudioDevice(device_);
}

bool AudioDevice::Playing(long long id) {
  SDL_LockAudioDevice(device_);
  bool playing = mixer_->Playing(id);
  SDL_UnlockAudioDevice(device_);
  return playing;
}

void AudioDevice::SetGain(long long id, float gain) {
  SDL_LockAudioDevice(device_);
  mixer_->SetGain(id, gain);
  SDL_UnlockAudioDevice(device_);
}

void AudioDevice::SetMasterGain(float gain) {
  SDL_LockAudioDevice(device_);
  mixer_->SetMasterGain(gain);
  SDL_UnlockAudioDevice(device_);
}

bool AudioDevice::Running() const { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING; }

}  // namespace engine
