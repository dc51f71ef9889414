// The app's interface sound player: five cues on one main source, and the mute of every sound source
// of the app following the profile's sound setting.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace Marvolt::Core {

class AudioCore : public engine::Component {
 public:
  enum class AudioType { ButtonClick = 0, Error = 1, WindowOpen = 2, WindowClose = 3, Win = 4 };

  // The sound player of this run; set at construction.
  static AudioCore* instance;

  AudioCore();
  ~AudioCore() override;

  // Scene values: the source that plays every cue (required), two more sources muted with it, and
  // the clip of each cue.
  engine::Weak<engine::AudioSource> _mainSource;
  engine::Weak<engine::AudioSource> _uiSource;
  engine::Weak<engine::AudioSource> _sfxSource;
  std::shared_ptr<engine::AudioClip> _buttonClick;
  std::shared_ptr<engine::AudioClip> _error;
  std::shared_ptr<engine::AudioClip> _windowOpen;
  std::shared_ptr<engine::AudioClip> _windowClose;
  std::shared_ptr<engine::AudioClip> _win;

  // The cue's clip once on the main source, over earlier one-shots; any other value plays nothing.
  // The sound setting acts through the mute, so with sound off the cue plays silently.
  void Play(AudioType type);
  // Any clip once on the main source, and only while User.IsSound is on. No clip: logs the error
  // "Sound clip not set" and plays nothing.
  void Play(const std::shared_ptr<engine::AudioClip>& clip);

  // The main source's mute. Writing also mutes the further sources that are set. Both throw
  // InvalidOperationException "_mainSource is NULL" without a main source.
  bool IsMute() const;
  void SetIsMute(bool value);

  // IsMute = not User.IsSound. Called when the game screen starts and when the sound setting changes.
  void Init();

 private:
  engine::AudioSource& MainSource() const;
  static bool IsSoundOn();
};

// Puts an audio core on the object with its three sources and the five cue clips from the assets'
// sounds ("button_click", "error", "window_open", "window_close", "win"). A clip that cannot be read is
// logged and left unset. Call inside Scene::Build.
AudioCore* AddAudioCore(engine::GameObject* object);

}  // namespace Marvolt::Core
