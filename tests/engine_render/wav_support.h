// WAV files built in memory for the audio tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wav_support {

// A PCM WAV (format tag 1 unless given) holding `data` as its sample bytes.
inline std::vector<uint8_t> Wav(int bits, int channels, int rate, const std::vector<uint8_t>& data,
                                uint16_t formatTag = 1) {
  std::vector<uint8_t> wav;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto text = [&](const std::string& s) { wav.insert(wav.end(), s.begin(), s.end()); };
  const uint32_t frameBytes = static_cast<uint32_t>(channels * bits / 8);
  text("RIFF");
  put(36 + static_cast<uint32_t>(data.size()), 4);
  text("WAVEfmt ");
  put(16, 4), put(formatTag, 2), put(static_cast<uint32_t>(channels), 2), put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate) * frameBytes, 4), put(frameBytes, 2), put(static_cast<uint32_t>(bits), 2);
  text("data");
  put(static_cast<uint32_t>(data.size()), 4);
  wav.insert(wav.end(), data.begin(), data.end());
  return wav;
}

// Little-endian bytes of signed 16-bit samples.
inline std::vector<uint8_t> Le16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes;
  for (int16_t s : samples) {
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return bytes;
}

}  // namespace wav_support
