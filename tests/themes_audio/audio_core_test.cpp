// The interface sound player: cue clips, the mute of every source following the profile's sound
// setting, and its two error texts.
#include "core/audio_core.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "support/test_engine.h"
#include "themes_audio_support.h"

namespace themes_audio {
namespace {

using Marvolt::Core::AudioCore;
using AudioType = Marvolt::Core::AudioCore::AudioType;
using engine::Audio;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Checks the sound player against the engine's record of played clips, which notes for each play
// the clip, whether it was a one-shot and whether it could be heard. The fixture builds a profile
// and an audio object in one scene build. A test then flips the profile's sound flag and calls
// Init(), which carries the flag to the sources as their mute. The last test leaves the fixture
// aside and adds a bare component, so that it can start without a main source.
class AudioCoreTest : public ::testing::Test {
 protected:
  AudioCoreTest() {
    engine.scene().Build([&] {
      profile = engine.scene().CreateObject("GameManager")->AddComponent<ProfileCore>();
      audio = Marvolt::Core::AddAudioCore(engine.scene().CreateObject("Audio"));
    });
  }
  engine::AudioSource* Main() { return audio->_mainSource.Get(); }

  TestEngine engine;
  ProfileCore* profile = nullptr;
  AudioCore* audio = nullptr;
};

TEST_F(AudioCoreTest, InitMutesEverySourceExactlyWhenSoundIsOff) {
  EXPECT_EQ(AudioCore::instance, audio);
  // Going off, on and off again covers both directions, so an Init() that could mute but not
  // unmute fails on the second pass.
  for (bool sound : {false, true, false}) {
    profile->user.IsSound = sound;
    audio->Init();
    EXPECT_EQ(audio->IsMute(), !sound);
    for (auto* source : {audio->_mainSource.Get(), audio->_uiSource.Get(), audio->_sfxSource.Get()}) {
      ASSERT_NE(source, nullptr);
      EXPECT_EQ(source->mute(), !sound) << "IsSound " << sound;
    }
  }
}

TEST_F(AudioCoreTest, EachCuePlaysItsOwnClipOnceOnTheMainSourceOverEarlierOnes) {
  const std::pair<AudioType, const char*> cues[] = {{AudioType::ButtonClick, "button_click"},
                                                    {AudioType::Error, "error"},
                                                    {AudioType::WindowOpen, "window_open"},
                                                    {AudioType::WindowClose, "window_close"},
                                                    {AudioType::Win, "win"}};
  for (auto [type, clip] : cues) {
    // Clearing before each cue makes entry 0 the cue of this pass.
    Audio::ClearPlayed();
    audio->Play(type);
    ASSERT_EQ(Audio::Played().size(), 1u) << clip;
    EXPECT_EQ(Audio::Played()[0].clip, clip);
    EXPECT_TRUE(Audio::Played()[0].oneShot);
  }
  // The loop ended with Win and its record is kept, so that play and these two make 3.
  audio->Play(AudioType::Win);
  audio->Play(AudioType::Win);
  EXPECT_EQ(Audio::PlayCount("win"), 3) << "one-shots overlap";
  EXPECT_TRUE(Main()->isPlaying());

  Audio::ClearPlayed();
  audio->Play(static_cast<AudioType>(5));
  audio->Play(static_cast<AudioType>(-1));
  EXPECT_TRUE(Audio::Played().empty()) << "a value outside the five cues plays nothing";
}

TEST_F(AudioCoreTest, WithSoundOffCuesPlaySilentlyAndClipsDoNotStart) {
  auto note = engine::AudioClip::Load("note_entry");
  profile->user.IsSound = false;
  audio->Init();
  // The two overloads differ when muted: the cue is still recorded, silently, while the clip does
  // not start, which leaves one entry instead of two.
  audio->Play(AudioType::ButtonClick);
  audio->Play(note);
  ASSERT_EQ(Audio::Played().size(), 1u);
  EXPECT_EQ(Audio::Played()[0].clip, "button_click");
  EXPECT_FALSE(Audio::Played()[0].Audible()) << "the cue runs on the muted source";

  profile->user.IsSound = true;
  audio->Init();
  // The silent button_click from above is still in the record, so a count of 1 shows that
  // PlayCount leaves it out.
  audio->Play(AudioType::ButtonClick);
  audio->Play(note);
  EXPECT_EQ(Audio::PlayCount("button_click"), 1) << "audible plays only";
  EXPECT_EQ(Audio::PlayCount("note_entry"), 1);
}

TEST_F(AudioCoreTest, PlayingNoClipLogsTheErrorAndPlaysNothing) {
  LogRecorder log;
  // The typed empty pointer selects the clip overload of Play.
  audio->Play(std::shared_ptr<engine::AudioClip>());
  EXPECT_EQ(log.Count(engine::LogType::Error, "Sound clip not set"), 1);
  EXPECT_TRUE(Audio::Played().empty());
}

TEST(AudioCoreSourcesTest, TheMainSourceIsRequiredAndTheOthersAreOptional) {
  TestEngine engine;
  AudioCore* audio = engine.scene().CreateObject("Audio")->AddComponent<AudioCore>();
  // A try block is used because the text is checked as well as the type; ADD_FAILURE is reached if
  // the call returns normally.
  try {
    audio->SetIsMute(true);
    ADD_FAILURE() << "muting without a main source must fail";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "_mainSource is NULL");
  }
  EXPECT_THROW(audio->IsMute(), engine::InvalidOperationException);

  // The other two sources stay unset from here on, so the mute calls must cope without them.
  audio->_mainSource = audio->gameObject()->AddComponent<engine::AudioSource>();
  audio->SetIsMute(true);
  EXPECT_TRUE(audio->IsMute());
  EXPECT_TRUE(audio->_mainSource->mute());
  audio->SetIsMute(false);
  EXPECT_FALSE(audio->IsMute());
}

}  // namespace
}  // namespace themes_audio
