// The synthesised sound cues and the shipped WAV files: 16-bit mono 44.1 kHz, lengths, peaks under -1 dBFS,
// silent ends for one-shots, seamless music loop, deterministic output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "tools/soundgen/sound_cues.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/wav_file.h"

namespace {

using soundgen::SoundCues;
using soundgen::WavFile;

// The loudest sample decides the level, measured against full scale, 32768. Widening to int before
// std::abs matters: -32768 has no positive counterpart in int16_t, but as an int it gives 32768,
// which is 0 dB. A peak of 16384 gives about -6.02 dB.
double PeakDb(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // The logarithm of zero is minus infinity, so pure silence gets a finite -200. That value still
  // fails the -30 dB audibility check in CheckCue.
  return peak == 0 ? -200 : 20 * std::log10(peak / 32768.0);
}

// Checks one cue's samples as a player would hear them.
void CheckCue(const SoundCues::Cue& cue, const WavFile::Pcm& pcm) {
  SCOPED_TRACE(cue.name);
  EXPECT_EQ(pcm.sampleRate, 44100);
  EXPECT_EQ(pcm.channels, 1);
  EXPECT_EQ(pcm.bitsPerSample, 16);
  const auto& s = pcm.samples;
  // An ASSERT, since front() and back() further down are undefined on an empty vector.
  ASSERT_FALSE(s.empty());
  // 4410 samples at 44100 Hz make 100 ms.
  const double ms = 1000.0 * static_cast<double>(s.size()) / pcm.sampleRate;
  if (cue.isLoop) {
    EXPECT_GE(ms, 4000);
  } else if (cue.name == "win") {
    EXPECT_GE(ms, 1000);
    EXPECT_LE(ms, 1500);
  } else {
    EXPECT_GE(ms, 50);
    EXPECT_LE(ms, 400);
  }
  const double peak = PeakDb(s);
  EXPECT_LT(peak, -1.0) << "clipping headroom";
  EXPECT_GT(peak, -30.0) << "audible";
  if (cue.isLoop) {
    // The end runs into the start: no jump larger than a normal step of the waveform.
    int largestStep = 0;
    // Both samples are promoted to int before the subtraction, so even a jump from -32768 to
    // 32767, which is 65535, does not overflow.
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  } else {
    // Starts and ends in silence, and the first and last millisecond stay quiet (no click).
    EXPECT_LE(std::abs(s.front()), 8);
    EXPECT_LE(std::abs(s.back()), 8);
    // Integer division: 44100 / 1000 gives 44 samples for one millisecond.
    const std::size_t ms1 = static_cast<std::size_t>(pcm.sampleRate / 1000);
    for (std::size_t i = 0; i < ms1; ++i) {
      EXPECT_LT(std::abs(s[i]), 3000) << "sample " << i;
      EXPECT_LT(std::abs(s[s.size() - 1 - i]), 3000) << "sample " << s.size() - 1 - i << " from the end";
    }
  }
}

TEST(SoundgenTest, EveryCueIsAValidQuietClickFreeWav) {
  for (const auto& cue : SoundCues::All()) {
    auto samples = cue.render();
    auto pcm = WavFile::Decode(WavFile::EncodeMono16(samples, soundgen::Synth::c_sampleRate));
    // Encoding and decoding must be lossless. CheckCue then works on the decoded form, so the
    // header values it reads went through the encoder too.
    EXPECT_EQ(pcm.samples, samples) << cue.name << ": the file holds exactly the samples";
    CheckCue(cue, pcm);
    // The second render is compared sample by sample with the first, so state carried over between
    // renders, such as an unseeded noise source, would show here.
    EXPECT_EQ(cue.render(), samples) << cue.name << ": rendering is deterministic";
  }
}

TEST(SoundgenTest, TheShippedSoundsAreThereAndPassTheSameChecks) {
  for (const auto& cue : SoundCues::All()) {
    std::string path = std::string(ZORVA_ASSETS_DIR) + "/sounds/" + cue.name + ".wav";
    ASSERT_TRUE(engine::FileSystem::Exists(path)) << path << " (run soundgen)";
    CheckCue(cue, WavFile::Decode(engine::FileSystem::ReadAllBytes(path)));
  }
}

TEST(SoundgenTest, TheHeaderIsTheCanonicalFortyFourBytes) {
  auto bytes = WavFile::EncodeMono16({0, 1, -1}, 44100);
  // Three samples of two bytes follow the 44-byte header.
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  // The RIFF size leaves out the first eight bytes of the file: 50 - 8 = 42. Only its low two
  // bytes are read here.
  EXPECT_EQ(bytes[4] | bytes[5] << 8, 36 + 6);                     // RIFF size
  EXPECT_EQ(bytes[24] | bytes[25] << 8 | bytes[26] << 16, 44100);  // sample rate
  // Sample data starts at byte 44, so the 0 fills bytes 44 and 45, the 1 fills 46 and 47, and the
  // -1 fills 48 and 49.
  EXPECT_EQ(bytes[46], 0x01);                                      // 1, little-endian
  EXPECT_EQ(bytes[48], 0xff);                                      // -1
  EXPECT_EQ(bytes[49], 0xff);
}

TEST(SoundgenTest, TheReaderRejectsWhatIsNotSixteenBitPcm) {
  const auto good = WavFile::EncodeMono16({1, 2, 3, 4}, 44100);
  // Copies the valid file and changes one byte, so a rejection can only come from that field.
  auto withByte = [&](std::size_t at, uint8_t value) {
    auto bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto truncated = good;
  // Forty bytes end right after the "data" tag, before the size of that chunk.
  truncated.resize(40);
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"not RIFF", withByte(0, 'X')},
      {"RIFF size wrong", withByte(4, 0)},
      {"not PCM", withByte(20, 3)},
      {"8-bit", withByte(34, 8)},
      {"truncated", truncated},
  };
  for (const auto& [what, bytes] : cases) EXPECT_THROW(WavFile::Decode(bytes), std::runtime_error) << what;
}

}  // namespace
