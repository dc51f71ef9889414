// The SDL audio device the voices play on.
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/exception.h"

namespace engine {

// Links the game's calls to SDL's audio thread: the constructor opens the device and builds the
// mixer, SDL then asks Callback for one buffer after another, and the remaining calls change or
// query the voices. Both threads use the mixer, so those calls take the device's lock, which SDL
// also holds around Callback. Play wakes the device; Stop, StopAll and a mix that leaves no voice
// pause it again.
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
    // The text is copied first because a later SDL call may overwrite it. The quit has to happen
    // here, since no destructor runs for an object whose constructor throws.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw Exception("Cannot open the audio device: " + error);
  }
  freq_ = have.freq;
  channels_ = have.channels;
  mixer_ = std::make_unique<VoiceMixer>(channels_);
  // The first buffer is mixed on the audio thread: its scratch space is made here instead.
  std::vector<int16_t> warm(static_cast<std::size_t>(have.samples) * static_cast<std::size_t>(channels_));
  mixer_->Mix(warm.data(), have.samples);
}

AudioDevice::~AudioDevice() {
  // Closing comes first: SDL waits for a running Callback to end, so the mixer is out of use when
  // the members are destroyed after this body.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioDevice::Callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<AudioDevice*>(self);
  try {
    // The length is in bytes: 4096 bytes of stereo are 4096 / (2 * 2) = 1024 frames.
    int frames = length / static_cast<int>(sizeof(int16_t) * static_cast<std::size_t>(device->channels_));
    int playing = device->mixer_->Mix(reinterpret_cast<int16_t*>(stream), frames);
    std::size_t mixed =
        static_cast<std::size_t>(frames) * sizeof(int16_t) * static_cast<std::size_t>(device->channels_);
    if (mixed < static_cast<std::size_t>(length))
      std::memset(stream + mixed, 0, static_cast<std::size_t>(length) - mixed);
    // The callback holds the device's (recursive) lock, so pausing here cannot race a Play.
    if (playing == 0) SDL_PauseAudioDevice(device->device_, 1);
  } catch (...) {
    // An exception must not escape into SDL's C code, so the buffer becomes silence and the
    // failure is counted for TakeFailures.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    device->failures_.fetch_add(1);
  }
}

long long AudioDevice::Play(std::shared_ptr<const DecodedSound> sound, float gain, bool loop) {
  SDL_LockAudioDevice(device_);
  long long id = mixer_->Play(std::move(sound), gain, loop);
  // With id 0 no voice started, so a paused device stays paused.
  if (id && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING) SDL_PauseAudioDevice(device_, 0);
  SDL_UnlockAudioDevice(device_);
  return id;
}

void AudioDevice::Stop(long long id) {
  SDL_LockAudioDevice(device_);
  mixer_->Stop(id);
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
