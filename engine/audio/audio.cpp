// The audio backends: the engine's mixer on the audio device, or voices timed by the engine's clock.
#include "engine/audio/audio.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/runtime.h"

namespace engine {

// The runtime current at construction is kept for the clock; it may be null, in which case Now()
// stays at 0.
AudioSystem::AudioSystem() : runtime_(Runtime::Current()) {}

AudioSystem::~AudioSystem() {
  StopAll();
  CloseDevice();
}

AudioSystem& AudioSystem::Current() { return Runtime::Require().Service<AudioSystem>(); }

double AudioSystem::Now() const { return runtime_ ? runtime_->time().unscaledTime : 0.0; }

AudioBackend AudioSystem::Open(AudioBackend wanted) {
  // Voices go first, on every path, because their ids belong to the backend they were started on.
  StopAll();
  if (wanted == AudioBackend::Silent) {
    CloseDevice();
    backend_ = AudioBackend::Silent;
    return backend_;
  }
  if (wanted == AudioBackend::Auto) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // SDL's dummy driver would open without error yet play nothing, so Auto takes the clock-timed
    // backend instead. An explicit Mixer request skips this test and does open the device.
    if (driver && std::strcmp(driver, "dummy") == 0) {
      CloseDevice();
      backend_ = AudioBackend::Silent;
      return backend_;
    }
  }
  try {
    OpenDevice();
    backend_ = AudioBackend::Mixer;
  } catch (const Exception& e) {
    // Only Auto may fall back. A caller that asked for Mixer gets the exception, and backend_
    // keeps its earlier value.
    if (wanted == AudioBackend::Mixer) throw;
    Debug::LogWarning(std::string("No sound: ") + e.what());
    backend_ = AudioBackend::Silent;
  }
  return backend_;
}

void AudioSystem::OpenDevice() {
  // A device that is already open is reused, so repeated calls to Open do not reopen it.
  if (device_) return;
  device_ = std::make_unique<AudioDevice>();
  // A new device knows nothing of a volume set earlier or while silent, so the stored one is
  // applied here.
  device_->SetMasterGain(master_);
  const char* driver = SDL_GetCurrentAudioDriver();
  Debug::Log(std::string("Audio device open (") + (driver ? driver : "?") + ", " +
             std::to_string(device_->freq()) + " Hz, " + std::to_string(device_->channels()) + " channels)");
}

void AudioSystem::CloseDevice() { device_.reset(); }

void AudioSystem::StopAll() {
  if (device_) device_->StopAll();
  voices_.clear();
}

void AudioSystem::ReportCallbackFailures() {
  if (!device_) return;
  if (int failures = device_->TakeFailures()) {
    Debug::LogError("The audio mixer failed " + std::to_string(failures) +
                    " time(s); those buffers played silence");
  }
}

// Drops finished voices. Alive only looks the id up and leaves the map unchanged, so the iterator
// stays valid until erase returns the next one.
void AudioSystem::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    it = Alive(it->first) ? std::next(it) : voices_.erase(it);
  }
}

// Returns the new voice's id, or 0 when there is no clip, decoding fails or the mixer has no free
// voice; those cases leave no voice and no play record.
long long AudioSystem::Start(const std::shared_ptr<AudioClip>& clip, float volume, bool muted, bool loop,
                             bool oneShot) {
  if (!clip) return 0;
  Prune();
  ReportCallbackFailures();
  Voice voice;
  voice.clip = clip;
  voice.start = Now();
  voice.loop = loop;
  if (backend_ == AudioBackend::Mixer && device_) {
    auto decoded = clip->Decoded(device_->freq(), device_->channels());
    if (!decoded) return 0;
    // A muted play still occupies a mixer voice at gain 0, so SetVolume can make it audible
    // midway.
    voice.mixed = device_->Play(std::move(decoded), muted ? 0.f : volume, loop);
    if (!voice.mixed) {
      Debug::LogWarning("No free audio voice for " + clip->name());
      return 0;
    }
  }
  long long id = nextVoice_++;
  voices_.emplace(id, std::move(voice));
  PlayRecord record;
  record.clip = clip->name();
  // The record keeps the volume even when muted; PlayRecord::Audible combines the two.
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
  // A mixed voice ends when the device says so; the clock decides only for voices without a mixer
  // handle.
  if (v.mixed) return device_ && device_->Playing(v.mixed);
  // A silent voice of a 2-second clip started at 10.0 is alive at 11.9 and finished at 12.0. A
  // looping one lasts until Stop or StopAll.
  return v.loop || Now() - v.start < v.clip->length();
}

void AudioSystem::Stop(long long id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  if (it->second.mixed && device_) device_->Stop(it->second.mixed);
  voices_.erase(it);
}

// Affects mixed voices only: for an unknown id or a silent voice it does nothing, and the play
// record keeps the volume from the start.
void AudioSystem::SetVolume(long long id, float volume, bool muted) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.mixed || !device_) return;
  device_->SetGain(it->second.mixed, muted ? 0.f : volume);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.f, 1.f);
  if (device_) device_->SetMasterGain(master_);
}

bool AudioSystem::DeviceRunning() const { return device_ && device_->Running(); }

// --- facade ------------------------------------------------------------------------------------------

AudioBackend Audio::Open(AudioBackend backend) { return AudioSystem::Current().Open(backend); }
AudioBackend Audio::backend() { return AudioSystem::Current().backend(); }
const std::vector<PlayRecord>& Audio::Played() { return AudioSystem::Current().played; }

int Audio::PlayCount(std::string_view clip, bool includeSilenced) {
  int n = 0;
  // The condition adds 1 or 0 per record.
  for (const auto& r : AudioSystem::Current().played) n += r.clip == clip && (includeSilenced || r.Audible());
  return n;
}

// The pointer goes into the record list, so it is valid only until the next play or ClearPlayed.
const PlayRecord* Audio::LastPlayed() {
  auto& played = AudioSystem::Current().played;
  return played.empty() ? nullptr : &played.back();
}

void Audio::ClearPlayed() { AudioSystem::Current().played.clear(); }

float Audio::volume() { return AudioSystem::Current().masterVolume(); }
void Audio::SetVolume(float volume) { AudioSystem::Current().SetMasterVolume(volume); }
bool Audio::DeviceRunning() { return AudioSystem::Current().DeviceRunning(); }

}  // namespace engine
