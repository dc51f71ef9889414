// Background music with a stored switch and a stepped fade between clips.
#include "components/music.h"

#include "components/c_utils.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace {
// Keeps one background track in step with a stored switch. Play leaves the change to a coroutine
// that fades, swaps the clip and reads the switch again before starting it, while UpdateSetting
// either replays the current type or stops the source.
constexpr const char* kMusicKey = "music_enabled";
}  // namespace

Music* Music::instance = nullptr;

Music::~Music() {
  if (instance == this) instance = nullptr;
}

void Music::Awake() { instance = this; }

bool Music::IsEnabled() { return CUtils::GetBool(kMusicKey, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
  CUtils::SetBool(kMusicKey, enabled);
  if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
  auto* source = audioSource.Get();
  if (!source) return;
  if (IsEnabled()) {
    Play(currentType);
  } else {
    source->Stop();
  }
}

void Music::Play(Type type) {
  auto* source = audioSource.Get();
  if (type == Type::None || !source) return;
  if (type == currentType && source->isPlaying()) return;
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(PlayNewMusic(type));
}

void Music::Stop() {
  if (auto* source = audioSource.Get()) source->Stop();
}

engine::Routine Music::PlayNewMusic(Type type) {
  engine::Weak<engine::AudioSource> source = audioSource;
  // From volume 1 the steps give 0.8, 0.6, 0.4, 0.2 and about 0, five waits of 0.1 seconds. A
  // source already below 0.1 skips the loop.
  while (source && source->volume() >= 0.1f) {
    source->SetVolume(source->volume() - 0.2f);
    co_await engine::WaitForSeconds(0.1);
  }
  fade_ = {};
  if (!source) co_return;
  source->Stop();
  currentType = type;
  const auto index = static_cast<std::size_t>(type);
  // A type without an entry in the list gets a null clip instead of reading past its end.
  source->SetClip(index < musicClips.size() ? musicClips[index] : nullptr);
  if (IsEnabled()) source->Play();
  source->SetVolume(1);
}
