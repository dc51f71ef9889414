// Interface sound cues and the app-wide mute.
#include "core/audio_core.h"

#include "core/data/user.h"
#include "core/game_core.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"

namespace Marvolt::Core {

// Plays one-shot interface sounds on one required source and turns the profile's sound setting
// into a mute over up to three sources. AddAudioCore builds the component with its sources and
// clips. Init has to run after that, and again after a change of the setting, because cue playback
// relies on the mute alone, while playback of a caller's clip checks the setting itself.
AudioCore* AudioCore::instance = nullptr;

AudioCore::AudioCore() { instance = this; }

// Clears the pointer only while it is still this object's: if a second core was built meanwhile,
// destroying the first leaves the second one in place.
AudioCore::~AudioCore() {
  if (instance == this) instance = nullptr;
}

engine::AudioSource& AudioCore::MainSource() const {
  auto* source = _mainSource.Get();
  if (!source) throw engine::InvalidOperationException("_mainSource is NULL");
  return *source;
}

// A run without an application controller (a demo scene) has a new profile's settings.
bool AudioCore::IsSoundOn() {
  auto* core = GameCore::curr;
  if (!core) return true;
  Data::User* user = core->User();
  return !user || user->IsSound;
}

void AudioCore::Play(AudioType type) {
  const std::shared_ptr<engine::AudioClip>* clip = nullptr;
  switch (type) {
    case AudioType::ButtonClick: clip = &_buttonClick; break;
    case AudioType::Error: clip = &_error; break;
    case AudioType::WindowOpen: clip = &_windowOpen; break;
    case AudioType::WindowClose: clip = &_windowClose; break;
    case AudioType::Win: clip = &_win; break;
  }
  // A value outside the enum leaves the pointer null and returns before MainSource() could throw.
  if (!clip) return;
  MainSource().PlayOneShot(*clip);
}

void AudioCore::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  // Tested before the sound setting, so a missing clip is logged even with sound off.
  if (!clip) {
    engine::Debug::LogError("Sound clip not set");
    return;
  }
  if (IsSoundOn()) MainSource().PlayOneShot(clip);
}

bool AudioCore::IsMute() const { return MainSource().mute(); }

void AudioCore::SetIsMute(bool value) {
  // The required source goes first: if it is missing, this throws before the other two have
  // changed.
  MainSource().SetMute(value);
  if (auto* source = _uiSource.Get()) source->SetMute(value);
  if (auto* source = _sfxSource.Get()) source->SetMute(value);
}

void AudioCore::Init() { SetIsMute(!IsSoundOn()); }

AudioCore* AddAudioCore(engine::GameObject* object) {
  auto* core = object->AddComponent<AudioCore>();
  core->_mainSource = object->AddComponent<engine::AudioSource>();
  core->_uiSource = object->AddComponent<engine::AudioSource>();
  core->_sfxSource = object->AddComponent<engine::AudioSource>();
  auto load = [](const char* name) { return engine::AudioClip::TryLoad(name); };
  core->_buttonClick = load("button_click");
  core->_error = load("error");
  core->_windowOpen = load("window_open");
  core->_windowClose = load("window_close");
  core->_win = load("win");
  return core;
}

}  // namespace Marvolt::Core
