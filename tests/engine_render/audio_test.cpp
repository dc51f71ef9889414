// Audio: the silent backend records plays (and honours mute and the clip's length on the engine's
// clock), clips from bytes, PCM and resources, and the mixer backend on SDL's dummy audio device.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/exception.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "render_support.h"
#include "support/test_engine.h"
#include "wav_support.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using testing_support::TestEngine;

// Exercises sounds as a game uses them: clips made from PCM, bytes or resource files, played
// through a source. Most tests stay on the silent backend, where each play is added to a shared
// record and a sound's end is worked out from the engine clock, so running the engine decides when
// a clip is over. The resource tests point assetsPath into the test engine's data directory and
// write their own WAV files before loading them. The last two tests ask for a different backend.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds) {
  std::vector<int16_t> samples(static_cast<std::size_t>(seconds * 22050));
  // A sawtooth from -10000 to 9600 that repeats every 50 samples, or 441 times a second at this
  // rate.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return AudioClip::FromPcm(name, samples, 1, 22050);
}

class AudioTest : public ::testing::Test {
 protected:
  AudioSource* Source() { return engine.scene().CreateObject("Audio")->AddComponent<AudioSource>(); }
  TestEngine engine;
};

TEST_F(AudioTest, TheSilentBackendRecordsPlaysAndTimesThemOnTheEngineClock) {
  EXPECT_EQ(Audio::backend(), engine::AudioBackend::Silent)
      << "an engine is silent until the app opens a device";
  auto click = Tone("click", 0.5);
  EXPECT_NEAR(click->length(), 0.5, 1e-3);
  auto* source = Source();
  source->SetClip(click);
  source->SetVolume(0.8f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.Run(0.4);
  EXPECT_TRUE(source->isPlaying());
  // Brings the clock to 0.6, past the end of the half-second clip.
  engine.Run(0.2);
  EXPECT_FALSE(source->isPlaying()) << "the clip has ended";

  source->PlayOneShot(click, 0.5f);
  source->PlayOneShot(click);  // one-shots overlap
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(Audio::Played().size(), 3u);
  EXPECT_EQ(Audio::PlayCount("click"), 3);
  EXPECT_FALSE(Audio::Played()[0].oneShot);
  EXPECT_FLOAT_EQ(Audio::Played()[0].volume, 0.8f);
  // The record holds the resulting volume: the source's 0.8 times the one-shot's 0.5.
  EXPECT_FLOAT_EQ(Audio::Played()[1].volume, 0.4f) << "volume x scale";
  EXPECT_TRUE(Audio::LastPlayed()->oneShot);
  // The time of a play is the engine clock when it started, 0.4 + 0.2 here; the tolerance leaves
  // room for the clock moving in whole frames.
  EXPECT_NEAR(Audio::LastPlayed()->time, 0.6, 0.02);
  source->Stop();
  EXPECT_FALSE(source->isPlaying()) << "Stop ends the one-shots too";

  source->SetClip(nullptr);
  source->Play();
  source->PlayOneShot(nullptr);
  // Calls without a clip leave no entry, so the record still holds the three earlier plays.
  EXPECT_EQ(Audio::Played().size(), 3u) << "nothing to play";
  Audio::ClearPlayed();
  EXPECT_EQ(Audio::LastPlayed(), nullptr);
}

TEST_F(AudioTest, MutedAndSilentPlaysAreRecordedButNotCountedAsHeard) {
  auto win = Tone("win", 1);
  auto* source = Source();
  source->SetMute(true);
  source->PlayOneShot(win);
  EXPECT_TRUE(source->isPlaying()) << "a muted source still plays, silently";
  EXPECT_EQ(Audio::PlayCount("win"), 0);
  // With true as its second argument PlayCount also includes plays that could not be heard, which
  // it leaves out otherwise.
  EXPECT_EQ(Audio::PlayCount("win", true), 1);
  EXPECT_TRUE(Audio::LastPlayed()->muted);
  source->SetMute(false);
  source->PlayOneShot(win, 0);
  EXPECT_EQ(Audio::PlayCount("win"), 0) << "zero volume is not heard";
  source->PlayOneShot(win);
  // Three plays are on record by now, but the muted one and the one at zero volume do not count.
  EXPECT_EQ(Audio::PlayCount("win"), 1);
}

TEST_F(AudioTest, LoopsPlayUntilStoppedOrDisabled) {
  auto music = Tone("music", 0.2);
  auto* source = Source();
  source->SetClip(music);
  source->SetLoop(true);
  source->Play();
  // Two seconds are ten lengths of the clip, so only the loop keeps it playing.
  engine.Run(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Audio::LastPlayed()->loop);
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying()) << "disabling stops the source";

  // Set while the object is inactive, so the activation on the next line is what starts the sound.
  source->SetPlayOnAwake(true);
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "play on awake starts it when enabled";
  // A loop counts as one play however often it goes round: one from Play and one from the
  // activation.
  EXPECT_EQ(Audio::PlayCount("music"), 2);
  engine.scene().Destroy(source->gameObject());
  // The source is destroyed while its loop still plays, and the engine has to get through the next
  // frame without it.
  engine.Step();
}

TEST_F(AudioTest, ClipsComeFromBytesPcmAndSoundResources) {
  EXPECT_THROW(AudioClip::FromBytes("empty", {}), engine::ArgumentException);
  EXPECT_THROW(AudioClip::FromBytes("text", {'h', 'e', 'l', 'l', 'o'}), engine::ArgumentException);
  // A RIFF header whose size field covers only the word WAVE, so it looks like a WAV but has
  // neither a format nor a data chunk.
  std::vector<uint8_t> fakeWav = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_THROW(AudioClip::FromBytes("broken", fakeWav), engine::ArgumentException);
  // Three samples do not divide into whole stereo frames.
  EXPECT_THROW(AudioClip::FromPcm("bad", {1, 2, 3}, 2, 22050), engine::ArgumentException);
  EXPECT_THROW(AudioClip::FromPcm("bad", {1, 2}, 3, 22050), engine::ArgumentException);

  // A sound file in the assets' sounds folder, by resource name.
  std::string assets = engine.dataDir() + "/assets";
  engine::FileSystem::CreateDirectories(assets + "/sounds/ui");
  // A canonical one-second 16-bit mono WAV at 11025 Hz.
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
  // Writes the low n bytes of v, lowest first, which is the order WAV fields need whatever the
  // machine's own byte order.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the fmt chunk, 8 for
  // the data chunk's header and then the 22050 bytes of samples.
  put(36 + 22050, 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  // In order: chunk size 16, PCM, one channel, 11025 Hz, 11025 x 2 = 22050 bytes a second, 2 bytes
  // a frame and 16 bits a sample.
  put(16, 4), put(1, 2), put(1, 2), put(11025, 4), put(22050, 4), put(2, 2), put(16, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
  put(22050, 4);
  wav.resize(wav.size() + 22050, 0);
  engine::FileSystem::WriteAllBytes(assets + "/sounds/ui/click.wav", wav);
  // Starts from the current settings and changes one field, so the rest of the configuration stays
  // as the test engine set it.
  auto settings = engine::Application::Settings();
  settings.assetsPath = assets;
  engine::Application::Configure(settings);

  auto clip = AudioClip::Load("ui/click");
  EXPECT_EQ(clip->name(), "ui/click");
  EXPECT_NEAR(clip->length(), 1.0, 1e-3);
  // Length counts frames, not samples: 22050 samples in two channels are 11025 frames, one second
  // at this rate.
  EXPECT_NEAR(AudioClip::FromPcm("pcm", std::vector<int16_t>(22050, 0), 2, 11025)->length(), 1.0, 1e-3);
  EXPECT_THROW(AudioClip::Load("ui/missing"), engine::IOException);
  // A resource name may not be absolute or climb out of the sounds folder, even when it starts
  // inside it as ui/../../x does. Load refuses such a name with the same exception type as a
  // missing file.
  for (const char* bad : {"../secret", "/etc/passwd", "ui/../../x", ""}) {
    EXPECT_THROW(AudioClip::Load(bad), engine::IOException) << bad;
  }
  // Created after the failing Load calls, so the counts below cover the TryLoad calls only.
  testing_support::LogRecorder log;
  EXPECT_EQ(AudioClip::TryLoad("ui/click")->name(), "ui/click");
  EXPECT_EQ(AudioClip::TryLoad("ui/missing"), nullptr);
  EXPECT_EQ(AudioClip::TryLoad("../secret"), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Sound 'ui/missing' was not loaded"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0) << "a missing sound is not an error report";
}

TEST_F(AudioTest, AResourceClipReadsItsFileWhenItIsDecodedAndKeepsNoCopyBefore) {
  std::string assets = engine.dataDir() + "/assets";
  engine::FileSystem::CreateDirectories(assets + "/sounds");
  auto settings = engine::Application::Settings();
  settings.assetsPath = assets;
  engine::Application::Configure(settings);
  // The step sets the slope and so marks which version of the file was read: 3 for the first and
  // -5 for its replacement.
  auto ramp = [](int16_t step) {
    std::vector<int16_t> samples(882);  // 441 stereo frames: 10 ms at 44.1 kHz
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(step * static_cast<int>(i));
    return samples;
  };
  const std::string path = assets + "/sounds/tone.wav";
  engine::FileSystem::WriteAllBytes(path, wav_support::Wav(16, 2, 44100, wav_support::Le16(ramp(3))));
  auto clip = AudioClip::Load("tone");
  EXPECT_NEAR(clip->length(), 0.01, 1e-6);
  // Compares the pointers: a second Load hands out the same clip while the first is still held.
  EXPECT_EQ(AudioClip::Load("tone"), clip) << "one clip per file while it is held";

  // Until it plays the clip holds only the file's name: a file replaced meanwhile plays its new samples.
  engine::FileSystem::WriteAllBytes(path, wav_support::Wav(16, 2, 44100, wav_support::Le16(ramp(-5))));
  auto decoded = clip->Decoded(44100, 2);
  ASSERT_NE(decoded, nullptr);
  // Can be compared exactly because the file already has the requested format. Reading the file
  // early would give the ramp with step 3.
  EXPECT_EQ(decoded->samples, ramp(-5));
  auto mono = clip->Decoded(44100, 1);
  ASSERT_NE(mono, nullptr);
  ASSERT_EQ(mono->samples.size(), 441u);
  // Frame 100 holds samples 200 and 201, which are -1000 and -1005, so their mean is -1002.5.
  EXPECT_NEAR(mono->samples[100], -5 * 200.5, 2) << "the mean of frame 100's channels";

  // Another format of a file that has gone is logged once and gives nothing; the kept one still plays.
  std::filesystem::remove(path);
  testing_support::LogRecorder log;
  // 22050 Hz has not been asked for before, so no decoded copy exists and the clip has to go back
  // to the removed file.
  EXPECT_EQ(clip->Decoded(22050, 2), nullptr);
  EXPECT_EQ(clip->Decoded(22050, 2), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Sound 'tone' cannot be decoded"), 1);

  // A file is checked when it is loaded, as bytes are.
  const std::pair<std::vector<uint8_t>, const char*> bad[] = {
      {{'O', 'g', 'g', 'S', 0, 2, 0, 0}, "Sound 'odd' is OGG; only WAV sounds play"},
      {{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "Sound 'odd': "},
      {{'x'}, "Sound 'odd' is not a WAV sound"},
  };
  for (const auto& [bytes, reason] : bad) {
    // Each row overwrites the same file, so Load has to judge the new bytes and not repeat an
    // earlier answer.
    engine::FileSystem::WriteAllBytes(assets + "/sounds/odd.wav", bytes);
    try {
      AudioClip::Load("odd");
      ADD_FAILURE() << "accepted: " << reason;
    } catch (const engine::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST_F(AudioTest, AutoStaysSilentOnTheDummyDriver) {
  ASSERT_TRUE(render_support::kDummyDrivers);
  // Auto passes over SDL's dummy driver, while the next test gets the mixer on that same driver by
  // asking for it by name.
  EXPECT_EQ(Audio::Open(engine::AudioBackend::Auto), engine::AudioBackend::Silent);
}

TEST_F(AudioTest, TheMixerBackendPlaysOnSdlsDummyDevice) {
  ASSERT_TRUE(render_support::kDummyDrivers);
  ASSERT_EQ(Audio::Open(engine::AudioBackend::Mixer), engine::AudioBackend::Mixer);
  // Five seconds are far longer than the calls below take, so the source falls silent because of
  // Stop and not because the tone ran out.
  auto tone = Tone("tone", 5);
  auto* source = Source();
  source->SetClip(tone);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->SetMute(true);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(tone);
  // The one-shot was started on a muted source, so it is counted only because unheard plays are
  // included.
  EXPECT_EQ(Audio::PlayCount("tone", true), 2);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // A WAV that parses but cannot be converted for the device is logged when it first plays, and
  // nothing plays (ten channels: SDL converts at most eight).
  testing_support::LogRecorder log;
  auto wide = AudioClip::FromBytes("bad", wav_support::Wav(16, 10, 44100, std::vector<uint8_t>(200, 0)));
  source->PlayOneShot(wide);
  source->PlayOneShot(wide);
  EXPECT_EQ(log.Count(engine::LogType::Error, "cannot be decoded"), 1);
  EXPECT_FALSE(source->isPlaying());
  // A sound that gives no samples must not start the device, which Stop left paused.
  EXPECT_FALSE(Audio::DeviceRunning());
  // The fixture has no TearDown, so the test returns to the silent backend itself.
  EXPECT_EQ(Audio::Open(engine::AudioBackend::Silent), engine::AudioBackend::Silent);
}

}  // namespace
