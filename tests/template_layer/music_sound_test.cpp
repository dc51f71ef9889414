// Music and sound effects of the template layer: their stored switches, the fade between clips and
// which source each effect plays on.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/prefs.h"
#include "template_layer_fixture.h"

namespace template_layer_test {
namespace {

using engine::Audio;
using engine::Prefs;

class MusicTest : public TemplateLayerTest {
 protected:
  MusicTest() { BuildLayer(); }
  Music& music() { return *Music::instance; }
  engine::AudioSource& source() { return *Music::instance->audioSource; }
};

TEST_F(MusicTest, TheMusicIsOnWhenNeverSwitchedAndPlaysAfterTheFade) {
  EXPECT_TRUE(Music::IsEnabled());
  EXPECT_EQ(music().currentType, Music::Type::None);
  EXPECT_EQ(Audio::PlayCount("music_loop", true), 0) << "nothing starts music by itself";
  music().Play(Music::Type::None);
  engine.Run(1);
  EXPECT_FALSE(source().isPlaying());

  music().Play(Music::Type::MainMusic);
  // The type changes only when the fade is over: at 0.3 seconds it is still None, and at 0.6
  // seconds it is MainMusic and the source plays.
  engine.Run(0.3);
  EXPECT_EQ(music().currentType, Music::Type::None) << "still fading";
  engine.Run(0.3);
  EXPECT_EQ(music().currentType, Music::Type::MainMusic);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_TRUE(source().loop());
  EXPECT_FLOAT_EQ(source().volume(), 1);
  music().Play(Music::Type::MainMusic);
  music().Play();
  // One second is longer than the fade, so a restart by either call would have raised the play
  // count to 2 by now.
  engine.Run(1);
  EXPECT_EQ(Audio::PlayCount("music_loop"), 1) << "the type already playing is not restarted";
}

TEST_F(MusicTest, StoredAsOffTheMusicStopsAndPlayStillSwitchesTheClipSilently) {
  music().Play(Music::Type::MainMusic);
  engine.Run(0.6);
  ASSERT_TRUE(source().isPlaying());

  // Writing the preference directly leaves the source alone. IsMuted sees the stored value at
  // once, but the music stops only when UpdateSetting is called.
  Prefs::SetInt("music_enabled", 0);
  EXPECT_TRUE(Music::IsMuted());
  music().UpdateSetting();
  EXPECT_FALSE(source().isPlaying());

  // Type and clip are put back by hand, because Play does nothing for the type already playing and
  // the clip change could not be seen.
  music().currentType = Music::Type::None;
  source().SetClip(nullptr);
  music().Play(Music::Type::MainMusic);
  engine.Run(0.6);
  EXPECT_EQ(music().currentType, Music::Type::MainMusic);
  ASSERT_NE(source().clip(), nullptr);
  EXPECT_EQ(source().clip()->name(), "music_loop");
  EXPECT_FALSE(source().isPlaying());
  EXPECT_EQ(Audio::PlayCount("music_loop", true), 1) << "only the play before the switch went off";
}

TEST_F(MusicTest, SetEnabledStoresTheSwitchAndAppliesItWhenAsked) {
  music().Play(Music::Type::MainMusic);
  engine.Run(0.6);
  music().SetEnabled(false, false);
  // The default of 7 is neither switch value, so a key that was never written would show up as 7
  // and not pass for off or on.
  EXPECT_EQ(Prefs::GetInt("music_enabled", 7), 0);
  EXPECT_TRUE(source().isPlaying()) << "not applied yet";
  music().SetEnabled(false, true);
  EXPECT_FALSE(source().isPlaying());
  music().SetEnabled(true, true);
  EXPECT_EQ(Prefs::GetInt("music_enabled", 7), 1);
  // Switching on goes through the fade again, so the source is checked only after it.
  engine.Run(0.6);
  EXPECT_TRUE(source().isPlaying()) << "switching on plays the current type again";
}

TEST_F(MusicTest, WithoutASourceTheSwitchIsIgnored) {
  // Only the reference to the source is cleared. The type must stay None even after a full second,
  // longer than any fade.
  music().audioSource.Reset();
  music().UpdateSetting();
  music().Play(Music::Type::MainMusic);
  engine.Run(1);
  EXPECT_EQ(music().currentType, Music::Type::None);
}

TEST(SoundSwitch, BothSourcesAreMutedExactlyWhenTheStoredSwitchIsNotOne) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool on;
  };
  // Only a stored 1 or no value at all means on. The 2 tells this rule from a test for non-zero,
  // which would take it as on.
  const Case cases[] = {{"absent", std::nullopt, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
  for (const Case& c : cases) {
    testing_support::TestEngine engine;
    engine::Settings::Override("templateReportHost", "");
    // The switch is stored before the game master is built, so the sources must pick it up at
    // their start. That is why each case has an engine of its own.
    if (c.stored) Prefs::SetInt("sound_enabled", *c.stored);
    engine.scene().Instantiate(scene::BuildGameMaster);
    engine.Step();
    Sound& sound = *Sound::instance;
    EXPECT_EQ(Sound::IsEnabled(), c.on) << c.name;
    EXPECT_EQ(sound.audioSource->mute(), !c.on) << c.name;
    EXPECT_EQ(sound.loopAudioSource->mute(), !c.on) << c.name;
    sound.PlayButton(Sound::Button::Default);
    ASSERT_NE(Audio::LastPlayed(), nullptr);
    EXPECT_EQ(Audio::LastPlayed()->clip, "button_click") << c.name;
    // A muted effect is still recorded as played, so the clip name is the same in all cases and
    // only Audible() follows the switch.
    EXPECT_EQ(Audio::LastPlayed()->Audible(), c.on) << c.name;
  }
}

class SoundTest : public TemplateLayerTest {
 protected:
  SoundTest() { BuildLayer(); }
  Sound& sound() { return *Sound::instance; }
};

TEST_F(SoundTest, SetEnabledStoresTheSwitchAndMutesBothSources) {
  sound().SetEnabled(false);
  EXPECT_EQ(Prefs::GetInt("sound_enabled", 7), 0);
  EXPECT_TRUE(sound().audioSource->mute());
  EXPECT_TRUE(sound().loopAudioSource->mute());
  sound().SetEnabled(true);
  EXPECT_EQ(Prefs::GetInt("sound_enabled", 7), 1);
  EXPECT_FALSE(sound().audioSource->mute());
  EXPECT_FALSE(sound().loopAudioSource->mute());
}

TEST_F(SoundTest, EffectsPlayOnTheirSourcesWithTheGivenVolume) {
  sound().Play(Sound::Others::Other2, 0.5f);
  ASSERT_NE(Audio::LastPlayed(), nullptr);
  EXPECT_EQ(Audio::LastPlayed()->clip, "window_close");
  EXPECT_FLOAT_EQ(Audio::LastPlayed()->volume, 0.5f);
  // The volume is left on the source as well as in the record of the play, so it is checked in
  // both places.
  EXPECT_FLOAT_EQ(sound().audioSource->volume(), 0.5f);

  sound().PlayLooping(Sound::Others::Other1, 0.25f);
  EXPECT_EQ(Audio::LastPlayed()->clip, "window_open");
  EXPECT_FALSE(Audio::LastPlayed()->loop) << "played once, not looped";
  EXPECT_FLOAT_EQ(sound().loopAudioSource->volume(), 0.25f);
  EXPECT_TRUE(sound().loopAudioSource->isPlaying());
  sound().StopLooping();
  EXPECT_FALSE(sound().loopAudioSource->isPlaying());

  // The number of plays is compared because LastPlayed would go on showing the earlier effect if
  // nothing new was played.
  const std::size_t plays = Audio::Played().size();
  sound().Play(static_cast<Sound::Others>(5), 1);
  sound().PlayButton(static_cast<Sound::Button>(3));
  EXPECT_EQ(Audio::Played().size(), plays) << "an index without a clip plays nothing";
}

TEST_F(SoundTest, AnotherSourceStartsOnlyWhileSoundIsOn) {
  auto* other = engine.scene().CreateObject("Other")->AddComponent<engine::AudioSource>();
  other->SetClip(Music::instance->musicClips[1]);
  sound().SetEnabled(false);
  // This source is not one of the two that the switch mutes, so the call itself has to look at the
  // switch and leave the source stopped.
  sound().Play(other);
  EXPECT_FALSE(other->isPlaying());
  sound().SetEnabled(true);
  sound().Play(other);
  EXPECT_TRUE(other->isPlaying());
}

}  // namespace
}  // namespace template_layer_test
