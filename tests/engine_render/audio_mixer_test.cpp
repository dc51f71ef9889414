// The engine's mixer: WAV clips decoded for the device's format, voices summed with clamping and
// gain, slots freed as voices end, and the device paused on SDL's dummy driver while nothing plays.
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/exception.h"
#include "render_support.h"
#include "support/test_engine.h"
#include "wav_support.h"

namespace {

using engine::AudioClip;
using engine::DecodedSound;
using engine::VoiceMixer;
using wav_support::Le16;
using wav_support::Wav;

// Covers audio from bytes to device: WAV data converted to 16-bit samples in a requested format,
// voices summed by the mixer, and the SDL device that runs the mixer. The mixer tests need no
// device, because they build decoded sounds from literal samples and pull frames by hand, which
// makes each output exact. The device tests open the mixer backend in SetUp and go back to the
// silent one in TearDown, since the backend belongs to Audio as a whole and not to a source.
// There, time is real time, so endings are polled for.
std::shared_ptr<const DecodedSound> Sound(std::vector<int16_t> samples, int channels) {
  auto sound = std::make_shared<DecodedSound>();
  sound->samples = std::move(samples);
  sound->channels = channels;
  sound->freq = 44100;
  return sound;
}

// The buffer starts filled with 12345, so a sample the mixer fails to write shows up in the
// comparison; frames without any voice must come out as zeros. One frame holds a sample for each
// channel.
std::vector<int16_t> Mix(VoiceMixer& mixer, int frames) {
  std::vector<int16_t> out(static_cast<std::size_t>(frames * mixer.channels()), 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioClipDecodeTest, WavsAreConvertedToTheDevicesChannelsAndRate) {
  struct Case {
    const char* name;
    std::vector<uint8_t> wav;
    int freq, channels;
    std::vector<int16_t> expected;  // the first samples after conversion
    std::size_t frames;
  };
  // An 8-bit sample becomes (value - 128) x 256, so 0xC0 gives 64 x 256 = 16384. Stereo to mono
  // takes the mean: (1000 - 2000) / 2 = -500. The 2205 frames at 22050 Hz last 0.1 s, which is
  // 4410 frames at 44100 Hz.
  const Case cases[] = {
      // Unsigned 8-bit: 0x80 is silence, 0x00 the lowest value; mono is copied to both channels.
      {"8-bit mono", Wav(8, 1, 44100, {0x80, 0x00, 0xC0}), 44100, 2, {0, 0, -32768, -32768, 16384, 16384}, 3},
      {"16-bit stereo",
       Wav(16, 2, 44100, Le16({1000, -2000, -30000, 30000})),
       44100,
       2,
       {1000, -2000, -30000, 30000},
       2},
      {"16-bit stereo to mono",
       Wav(16, 2, 44100, Le16({1000, -2000, 8000, 4000})),
       44100,
       1,
       {-500, 6000},
       2},
      {"22.05 kHz to 44.1 kHz",
       Wav(16, 1, 22050, Le16(std::vector<int16_t>(2205, 0))),
       44100,
       2,
       {0, 0},
       4410},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::FromBytes(c.name, c.wav);
    auto decoded = clip->Decoded(c.freq, c.channels);
    ASSERT_NE(decoded, nullptr) << c.name;
    EXPECT_EQ(decoded->channels, c.channels) << c.name;
    EXPECT_EQ(decoded->freq, c.freq) << c.name;
    // Only the resampled row has more than 100 frames, so it alone may differ, by up to 16 samples
    // out of 4410 x 2 = 8820. The other rows must match exactly.
    EXPECT_NEAR(static_cast<double>(decoded->samples.size()), static_cast<double>(c.frames * c.channels),
                c.freq == 44100 && c.frames > 100 ? 16 : 0)
        << c.name;
    // Fatal, because the loop below indexes the decoded samples up to this size.
    ASSERT_GE(decoded->samples.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(decoded->samples[i], c.expected[i], 2) << c.name << " sample " << i;
    }
    // Compares the shared pointers, so the second call has to return the same object and not
    // merely equal samples.
    EXPECT_EQ(clip->Decoded(c.freq, c.channels), decoded) << c.name << ": decoded once per format";
  }
}

TEST(AudioClipDecodeTest, DamagedAndOtherFormatsAreRefusedWithTheirReason) {
  std::vector<uint8_t> truncatedHeader = Wav(16, 1, 44100, Le16({1, 2}));
  // In the canonical layout the fmt data starts at byte 20, so 30 bytes keep only 10 of its 16.
  truncatedHeader.resize(30);  // inside the fmt chunk
  // The first three rows are recognised as WAVs and fail while being parsed, so just the start of
  // the message is fixed. The others are told apart by their leading signature; MThd opens a MIDI
  // file, which gets the general message.
  const std::pair<std::vector<uint8_t>, const char*> bad[] = {
      {truncatedHeader, "Sound 'x': "},
      {Wav(16, 1, 44100, Le16({1, 2}), 0x1234), "Sound 'x': "},  // a format tag SDL does not know
      {Wav(16, 0, 44100, Le16({1, 2})), "Sound 'x': "},          // no channels
      {{'O', 'g', 'g', 'S', 0, 2, 0, 0}, "is OGG; only WAV sounds play"},
      {{'f', 'L', 'a', 'C', 0, 0, 0, 34}, "is FLAC; only WAV sounds play"},
      {{'I', 'D', '3', 4, 0, 0, 0, 0}, "is MP3; only WAV sounds play"},
      {{'M', 'T', 'h', 'd', 0, 0, 0, 6}, "is not a WAV sound"},
  };
  for (const auto& [bytes, reason] : bad) {
    try {
      AudioClip::FromBytes("x", bytes);
      ADD_FAILURE() << "accepted: " << reason;
    } catch (const engine::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
      // For the rows that expect only the prefix, the check above would also accept a message with
      // nothing after it.
      EXPECT_GT(std::string(e.what()).size(), std::string("Sound 'x': ").size()) << "SDL's reason follows";
    }
  }
}

TEST(AudioClipDecodeTest, AWavThatCannotBeConvertedIsLoggedOnceAndGivesNothing) {
  // Ten channels parse as a WAV, but SDL converts at most eight.
  auto clip = AudioClip::FromBytes("wide", Wav(16, 10, 44100, Le16(std::vector<int16_t>(40, 7))));
  testing_support::LogRecorder log;
  EXPECT_EQ(clip->Decoded(44100, 2), nullptr);
  // The failure is remembered: the second call gives null again without another log entry.
  EXPECT_EQ(clip->Decoded(44100, 2), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Sound 'wide' cannot be decoded"), 1);
}

TEST(VoiceMixerTest, TheSumOfVoicesClampsInsteadOfWrapping) {
  VoiceMixer mixer(2);
  ASSERT_NE(mixer.Play(Sound({30000, -30000, 20000, 100}, 2), 1, false), 0);
  ASSERT_NE(mixer.Play(Sound({30000, -30000, -25000, 100}, 2), 1, false), 0);
  // 30000 + 30000 = 60000 is cut to 32767 and -60000 to -32768. The second frame stays in range:
  // 20000 - 25000 = -5000 and 100 + 100 = 200.
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{32767, -32768, -5000, 200}));
}

TEST(VoiceMixerTest, GainAndMasterScaleAndZeroGainIsSilentButKeepsTime) {
  struct Case {
    float gain, master;
    int16_t expected;
  };
  // The two gains multiply: 20000 x 0.5 x 0.5 = 5000.
  for (Case c :
       {Case{1, 1, 20000}, Case{0.5f, 1, 10000}, Case{0.5f, 0.5f, 5000}, Case{0, 1, 0}, Case{1, 0, 0}}) {
    VoiceMixer mixer(1);
    mixer.SetMasterGain(c.master);
    long long id = mixer.Play(Sound({20000, 20000, 20000, 20000}, 1), c.gain, false);
    ASSERT_NE(id, 0);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{c.expected, c.expected})) << c.gain << " x " << c.master;
    EXPECT_TRUE(mixer.Playing(id)) << "a silent voice still lasts as long as its sound";
    // The sound has four frames and two are already used, so three more yield the last two and
    // then one of silence.
    EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{c.expected, c.expected, 0}));
    EXPECT_FALSE(mixer.Playing(id));
  }
  VoiceMixer mixer(1);
  long long id = mixer.Play(Sound({20000, 20000}, 1), 1, false);
  mixer.SetGain(id, 0.25f);
  EXPECT_EQ(Mix(mixer, 1), std::vector<int16_t>{5000}) << "a gain changes while the voice plays";
}

TEST(VoiceMixerTest, AFinishedVoiceFreesItsSlotAndALoopGoesRound) {
  VoiceMixer mixer(1);
  std::vector<long long> ids;
  for (int i = 0; i < VoiceMixer::kVoices; ++i) {
    // Only the first voice loops; the rest end after three frames.
    ids.push_back(mixer.Play(Sound({100, 100, 100}, 1), 1, i == 0));
    ASSERT_NE(ids.back(), 0);
  }
  EXPECT_EQ(mixer.Play(Sound({1}, 1), 1, false), 0) << "every voice is busy";
  std::vector<int16_t> out(4);
  // Called directly rather than through the helper, because the return value, the number of voices
  // still playing, is what is checked.
  EXPECT_EQ(mixer.Mix(out.data(), 4), 1) << "only the loop is left";
  // All voices add 100 for three frames, and 3200 means there are 32 of them. In the fourth frame
  // only the loop is left, back at its first sample.
  EXPECT_EQ(out, (std::vector<int16_t>{3200, 3200, 3200, 100}));
  EXPECT_TRUE(mixer.Playing(ids[0]));
  EXPECT_FALSE(mixer.Playing(ids[1]));
  EXPECT_EQ(mixer.active(), 1);
  long long next = mixer.Play(Sound({-50, -50}, 1), 1, false);
  EXPECT_NE(next, 0) << "the ended voices' slots are free again";
  // The new voice lasts two frames, -50 + 100 = 50, and the loop then plays on alone at 100.
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{50, 50, 100}));
  mixer.Stop(ids[0]);
  EXPECT_EQ(mixer.active(), 0);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{0, 0}));
}

// Play answers 0 when it refuses a sound, so 0 is never the id of a playing voice.
TEST(VoiceMixerTest, SoundsThatDoNotFitTheMixerAreNotPlayed) {
  VoiceMixer mixer(2);
  EXPECT_EQ(mixer.Play(nullptr, 1, false), 0);
  EXPECT_EQ(mixer.Play(Sound({}, 2), 1, true), 0) << "an empty loop would never advance";
  EXPECT_EQ(mixer.Play(Sound({1, 2}, 1), 1, false), 0) << "another channel count";
  EXPECT_EQ(mixer.active(), 0);
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_support::kDummyDrivers);
    // A fatal failure in SetUp makes googletest skip the test body, so no test here runs on
    // another backend.
    ASSERT_EQ(engine::Audio::Open(engine::AudioBackend::Mixer), engine::AudioBackend::Mixer);
  }
  // TearDown runs before the fixture's members are destroyed, so the device is closed while the
  // engine still exists.
  void TearDown() override { engine::Audio::Open(engine::AudioBackend::Silent); }
  engine::AudioSource* Source() {
    return engine.scene().CreateObject("Audio")->AddComponent<engine::AudioSource>();
  }
  // Waits on the wall clock (the dummy device plays in real time) until `done` holds or 5 s pass.
  template <typename F>
  bool WaitFor(F done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so one that already holds returns at once
    // without sleeping.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  testing_support::TestEngine engine;
};

TEST_F(AudioDeviceTest, TheDeviceRunsOnlyWhileAVoicePlays) {
  EXPECT_FALSE(engine::Audio::DeviceRunning()) << "an open device waits paused";
  auto blip = AudioClip::FromPcm("blip", std::vector<int16_t>(2205, 1000), 1, 44100);  // 50 ms
  auto* source = Source();
  source->PlayOneShot(blip);
  source->PlayOneShot(blip, 0.5f);
  EXPECT_TRUE(engine::Audio::DeviceRunning());
  EXPECT_TRUE(WaitFor([&] { return !source->isPlaying(); })) << "the voices end with their sound";
  // Waited for separately from the end of the voices, so the test does not demand that both happen
  // at the same moment.
  EXPECT_TRUE(WaitFor([] { return !engine::Audio::DeviceRunning(); }))
      << "the last voice to end pauses the device";

  auto tone = AudioClip::FromPcm("tone", std::vector<int16_t>(441000, 1000), 1, 44100);  // 10 s
  source->SetClip(tone);
  // A looping ten-second tone cannot end by itself during the test, so each later change of the
  // device comes from the calls here.
  source->SetLoop(true);
  source->Play();
  source->SetMute(true);
  EXPECT_TRUE(engine::Audio::DeviceRunning()) << "a muted voice keeps its time";
  source->Stop();
  // Checked without waiting, unlike the natural end above: Stop itself has to pause the device.
  EXPECT_FALSE(engine::Audio::DeviceRunning()) << "stopping the last voice pauses at once";
  source->Play();
  EXPECT_TRUE(engine::Audio::DeviceRunning());
  EXPECT_EQ(engine::Audio::Open(engine::AudioBackend::Silent), engine::AudioBackend::Silent);
  EXPECT_FALSE(engine::Audio::DeviceRunning());
  EXPECT_FALSE(source->isPlaying()) << "switching backends stops every voice";
}

}  // namespace
