// WAV encoding and a strict reader for 16-bit PCM.
#include "tools/soundgen/wav_file.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// Writers at a fixed offset: appending byte by byte trips a false gcc 12 overflow warning.
void Put16(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
  // Low byte first, whatever the host's byte order: 44100 (0xAC44) is stored as 44 AC.
  out[at] = static_cast<uint8_t>(v & 0xff);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

void Put32(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
  Put16(out, at, v & 0xffff);
  Put16(out, at + 2, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, std::size_t at, const char* tag) {
  // Copies four characters without the terminator, so tags must be padded to that length, as in
  // "fmt ".
  std::memcpy(out.data() + at, tag, 4);
}

// Returns 32 bits so that Get32 can shift the upper half without losing it. Callers check the
// bounds.
uint32_t Get16(const std::vector<uint8_t>& in, std::size_t at) {
  return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8;
}

uint32_t Get32(const std::vector<uint8_t>& in, std::size_t at) {
  return Get16(in, at) | Get16(in, at + 2) << 16;
}

bool TagIs(const std::vector<uint8_t>& in, std::size_t at, const char* tag) {
  return std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> WavFile::EncodeMono16(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  const auto rate = static_cast<uint32_t>(sampleRate);
  // The header is 44 bytes: 12 for RIFF/WAVE, 24 for the format chunk and 8 for the data chunk's
  // header.
  std::vector<uint8_t> out(44 + dataSize);
  PutTag(out, 0, "RIFF");
  // Counts everything after the first 8 bytes. Three samples give 6 data bytes, a 50-byte file and
  // 42 here.
  Put32(out, 4, 36 + dataSize);
  PutTag(out, 8, "WAVE");
  PutTag(out, 12, "fmt ");
  Put32(out, 16, 16);
  Put16(out, 20, 1);  // PCM
  Put16(out, 22, 1);  // mono
  Put32(out, 24, rate);
  Put32(out, 28, rate * 2);  // byte rate
  Put16(out, 32, 2);         // block align
  Put16(out, 34, 16);
  PutTag(out, 36, "data");
  Put32(out, 40, dataSize);
  // The cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
  for (std::size_t i = 0; i < samples.size(); ++i) Put16(out, 44 + 2 * i, static_cast<uint16_t>(samples[i]));
  return out;
}

WavFile::Pcm WavFile::Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
    throw std::runtime_error("not a RIFF/WAVE file");
  }
  // The length check above guarantees at least 12 bytes, so the subtraction cannot wrap.
  if (Get32(bytes, 4) != bytes.size() - 8) throw std::runtime_error("RIFF size does not match the file size");
  Pcm pcm;
  bool haveFormat = false, haveData = false;
  std::size_t at = 12;
  // Walks the chunks by their declared sizes. Fewer than 8 bytes left over cannot hold a chunk
  // header and are ignored.
  while (at + 8 <= bytes.size()) {
    const uint32_t size = Get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Compared with the space left rather than by adding to `body`, which avoids overflow for huge
    // sizes. The reads below depend on this check.
    if (size > bytes.size() - body) throw std::runtime_error("a chunk runs past the end of the file");
    if (TagIs(bytes, at, "fmt ")) {
      // Longer format chunks are accepted; only their first 16 bytes are read.
      if (size < 16) throw std::runtime_error("format chunk too short");
      if (Get16(bytes, body) != 1) throw std::runtime_error("not PCM");
      pcm.channels = static_cast<int>(Get16(bytes, body + 2));
      pcm.sampleRate = static_cast<int>(Get32(bytes, body + 4));
      const uint32_t byteRate = Get32(bytes, body + 8);
      const uint32_t blockAlign = Get16(bytes, body + 12);
      pcm.bitsPerSample = static_cast<int>(Get16(bytes, body + 14));
      if (pcm.bitsPerSample != 16) throw std::runtime_error("not 16-bit");
      // The redundant fields must agree: 16-bit mono at 44100 Hz needs a block align of 2 and a
      // byte rate of 88200.
      if (pcm.channels < 1 || blockAlign != static_cast<uint32_t>(pcm.channels) * 2 ||
          byteRate != static_cast<uint32_t>(pcm.sampleRate) * blockAlign) {
        throw std::runtime_error("inconsistent format chunk");
      }
      haveFormat = true;
    } else if (TagIs(bytes, at, "data")) {
      // The format must be known to be 16-bit before the bytes are read as samples.
      if (!haveFormat) throw std::runtime_error("data before the format chunk");
      if (size % 2 != 0) throw std::runtime_error("odd data size for 16-bit samples");
      // The count covers all channels together. A later data chunk would replace the samples of an
      // earlier one.
      pcm.samples.resize(size / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = static_cast<int16_t>(static_cast<uint16_t>(Get16(bytes, body + 2 * i)));
      }
      haveData = true;
    }
    // A 5-byte chunk advances by 6. If the padding byte is absent at the end of the file, `at`
    // lands past the end and the loop stops.
    at = body + size + (size & 1);  // chunks are word-aligned
  }
  // Flags rather than sample counts, so an empty data chunk is valid.
  if (!haveFormat || !haveData) throw std::runtime_error("missing format or data chunk");
  return pcm;
}

}  // namespace soundgen
