// A sound: loaded from a sound resource, from encoded bytes (WAV, OGG, MP3, FLAC) or from raw
// 16-bit PCM. The mixer decodes it (Mix_LoadWAV_RW) the first time it plays on a device; the
// silent backend only needs its name and length. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  static constexpr std::size_t kMaxBytes = 32u << 20;

  // The sound named like a resource ("click", "Sounds/win"): <assets>/sounds/<name> or
  // <assets>/resources/<name>, ending .ogg, .wav, .mp3 or .flac. The clip's name is the resource
  // name. Throws IOException when there is none or the name is not a plain relative name, and
  // ArgumentException when the file is not a sound.
  static std::shared_ptr<AudioClip> Load(const std::string& resourceName);
  // Load, or nullptr with the reason logged as a warning (a scene goes on without the sound).
  static std::shared_ptr<AudioClip> TryLoad(const std::string& resourceName);
  // Throws ArgumentException for empty or oversized bytes or an unknown format (and, for WAV,
  // data that does not parse).
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
  // Interleaved signed 16-bit samples; channels 1 or 2, sampleRate 8000..192000.
  static std::shared_ptr<AudioClip> FromPcm(std::string name, const std::vector<int16_t>& samples,
                                            int channels, int sampleRate);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Seconds; 0 when the format's length is not known without decoding (MP3, FLAC).
  double length() const { return length_; }

  // The mixer's decoded chunk, made on first use; nullptr (logged once) when it cannot be decoded.
  // Only with the mixer open.
  Mix_Chunk* Chunk();

 private:
  AudioClip(std::string name, std::vector<uint8_t> bytes, double length);

  std::string name_;
  std::vector<uint8_t> bytes_;
  double length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  bool failed_ = false;
};

}  // namespace engine
