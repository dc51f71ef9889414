// 16-bit PCM WAV files: encoding a mono buffer, and reading one back (header checks included).
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

class WavFile {
 public:
  struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved when there are several channels
  };

  // RIFF/WAVE with one "fmt " chunk (PCM, 1 channel) and one "data" chunk, little-endian.
  static std::vector<uint8_t> EncodeMono16(const std::vector<int16_t>& samples, int sampleRate);
  // Reads a 16-bit PCM file, skipping chunks it does not need. Throws std::runtime_error naming what is
  // wrong for anything else (not RIFF/WAVE, another format, sizes that run past the end).
  static Pcm Decode(const std::vector<uint8_t>& bytes);
};

}  // namespace soundgen
