// Sound effects of the template layer over the engine's audio sources.
#include "components/sound.h"

#include "components/c_utils.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace {
// Plays short effects through two sources that follow one stored switch. The switch is written
// first and then read back by UpdateSetting, which mutes or unmutes both sources. Clips are picked
// from the lists by enum value, and a missing source makes the calls do nothing.
constexpr const char* kSoundKey = "sound_enabled";
}  // namespace

Sound* Sound::instance = nullptr;

Sound::~Sound() {
  if (instance == this) instance = nullptr;
}

void Sound::Awake() { instance = this; }

// Brings the sources in line with the stored switch from the start, before anyone calls
// SetEnabled.
void Sound::Start() { UpdateSetting(); }

bool Sound::IsEnabled() { return CUtils::GetBool(kSoundKey, true); }

void Sound::SetEnabled(bool enabled) {
  CUtils::SetBool(kSoundKey, enabled);
  UpdateSetting();
}

void Sound::UpdateSetting() {
  const bool muted = IsMuted();
  if (auto* source = audioSource.Get()) source->SetMute(muted);
  if (auto* source = loopAudioSource.Get()) source->SetMute(muted);
}

std::shared_ptr<engine::AudioClip> Sound::ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                 int index) {
  // With two clips, indexes 0 and 1 pass, while -1 and 2 give null. The sign is tested first,
  // since the cast to an unsigned index would turn -1 into a huge number.
  if (index < 0 || index >= static_cast<int>(clips.size())) return nullptr;
  return clips[static_cast<std::size_t>(index)];
}

void Sound::PlayButton(Button type) { Play(ClipAt(buttonClips, static_cast<int>(type))); }

void Sound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (auto* source = audioSource.Get()) source->PlayOneShot(clip);
}

void Sound::Play(engine::AudioSource* source) {
  // A source passed in from outside is not reached by UpdateSetting's muting, so the switch is
  // checked here.
  if (source && IsEnabled()) source->Play();
}

void Sound::Play(Others type, float volume) {
  auto* source = audioSource.Get();
  if (!source) return;
  source->SetVolume(volume);
  source->PlayOneShot(ClipAt(otherClips, static_cast<int>(type)));
}

void Sound::PlayLooping(Others type, float volume) {
  auto* source = loopAudioSource.Get();
  if (!source) return;
  source->SetVolume(volume);
  source->PlayOneShot(ClipAt(otherClips, static_cast<int>(type)));
}

void Sound::StopLooping() {
  if (auto* source = loopAudioSource.Get()) source->Stop();
}
