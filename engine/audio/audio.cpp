// The audio backends: SDL_mixer channels, or voices timed by the engine's clock.
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

}  // namespace

AudioSystem::AudioSystem() : runtime_(Runtime::Current()) {}

AudioSystem::~AudioSystem() {
  StopAll();
  CloseMixer();
}

AudioSystem& AudioSystem::Current() { return Runtime::Require().Service<AudioSystem>(); }

double AudioSystem::Now() const { return runtime_ ? runtime_->time().unscaledTime : 0.0; }

AudioBackend AudioSystem::Open(AudioBackend wanted) {
  StopAll();
  if (wanted == AudioBackend::Silent) {
    CloseMixer();
    backend_ = AudioBackend::Silent;
    return backend_;
  }
  if (wanted == AudioBackend::Auto) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
      CloseMixer();
      backend_ = AudioBackend::Silent;
      return backend_;
    }
  }
  try {
    OpenMixer();
    backend_ = AudioBackend::Mixer;
  } catch (const Exception& e) {
    if (wanted == AudioBackend::Mixer) throw;
    Debug::LogWarning(std::string("No sound: ") + e.what());
    backend_ = AudioBackend::Silent;
  }
  return backend_;
}

void AudioSystem::OpenMixer() {
  if (mixerOpen_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw Exception(std::string("Cannot start SDL audio: ") + SDL_GetError());
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw Exception("Cannot open the audio device: " + error);
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_AllocateChannels(-1) < kInitialChannels) Mix_AllocateChannels(kInitialChannels);
  mixerOpen_ = true;
  channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  Debug::Log(std::string("Audio device open (") + (driver ? driver : "?") + ")");
}

void AudioSystem::CloseMixer() {
  if (!mixerOpen_) return;
  mixerOpen_ = false;
  channelVoice_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::StopAll() {
  for (auto& [id, voice] : voices_) {
    if (voice.channel >= 0 && mixerOpen_ && channelVoice_[static_cast<std::size_t>(voice.channel)] == id) {
      Mix_HaltChannel(voice.channel);
    }
  }
  voices_.clear();
}

int AudioSystem::MixVolume(float volume, bool muted) {
  if (muted) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

int AudioSystem::FreeChannel() {
  int channel = Mix_GroupAvailable(-1);
  if (channel >= 0) return channel;
  int count = Mix_AllocateChannels(-1);
  if (count >= kMaxChannels) return -1;
  count = Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
  channelVoice_.resize(static_cast<std::size_t>(count), 0);
  return Mix_GroupAvailable(-1);
}

void AudioSystem::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    it = Alive(it->first) ? std::next(it) : voices_.erase(it);
  }
}

long long AudioSystem::Start(const std::shared_ptr<AudioClip>& clip, float volume, bool muted, bool loop,
                             bool oneShot) {
  if (!clip) return 0;
  Prune();
  Voice voice;
  voice.clip = clip;
  voice.start = Now();
  voice.loop = loop;
  if (backend_ == AudioBackend::Mixer) {
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) return 0;
    int channel = FreeChannel();
    if (channel < 0) {
      Debug::LogWarning("No free audio channel for " + clip->name());
      return 0;
    }
    Mix_Volume(channel, MixVolume(volume, muted));
    channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (channel < 0) {
      Debug::LogWarning("Cannot play " + clip->name() + ": " + Mix_GetError());
      return 0;
    }
    if (static_cast<std::size_t>(channel) >= channelVoice_.size())
      channelVoice_.resize(static_cast<std::size_t>(channel) + 1, 0);
    voice.channel = channel;
  }
  long long id = nextVoice_++;
  if (voice.channel >= 0) channelVoice_[static_cast<std::size_t>(voice.channel)] = id;
  voices_.emplace(id, std::move(voice));
  PlayRecord record;
  record.clip = clip->name();
  record.volume = std::clamp(volume, 0.f, 1.f);
  record.muted = muted;
  record.loop = loop;
  record.oneShot = oneShot;
  record.time = Now();
  played.push_back(std::move(record));
  return id;
}

bool AudioSystem::Alive(long long id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (v.channel >= 0) {
    return mixerOpen_ && static_cast<std::size_t>(v.channel) < channelVoice_.size() &&
           channelVoice_[static_cast<std::size_t>(v.channel)] == id && Mix_Playing(v.channel);
  }
  return v.loop || Now() - v.start < v.clip->length();
}

void AudioSystem::Stop(long long id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  int channel = it->second.channel;
  if (channel >= 0 && mixerOpen_ && channelVoice_[static_cast<std::size_t>(channel)] == id) {
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
  }
  voices_.erase(it);
}

void AudioSystem::SetVolume(long long id, float volume, bool muted) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.channel < 0 || !Alive(id)) return;
  Mix_Volume(it->second.channel, MixVolume(volume, muted));
}

// --- facade ------------------------------------------------------------------------------------------

AudioBackend Audio::Open(AudioBackend backend) { return AudioSystem::Current().Open(backend); }
AudioBackend Audio::backend() { return AudioSystem::Current().backend(); }
const std::vector<PlayRecord>& Audio::Played() { return AudioSystem::Current().played; }

int Audio::PlayCount(std::string_view clip, bool includeSilenced) {
  int n = 0;
  for (const auto& r : AudioSystem::Current().played) n += r.clip == clip && (includeSilenced || r.Audible());
  return n;
}

const PlayRecord* Audio::LastPlayed() {
  auto& played = AudioSystem::Current().played;
  return played.empty() ? nullptr : &played.back();
}

void Audio::ClearPlayed() { AudioSystem::Current().played.clear(); }

}  // namespace engine
