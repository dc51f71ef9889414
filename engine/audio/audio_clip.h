// A sound: loaded from a WAV sound resource, from WAV bytes or from raw 16-bit PCM. It is decoded
// and converted to the device's rate and channels the first time it plays on a device; the silent
// backend only needs its name and length. A clip of a resource keeps only its file's path until
// then (read again for another format), so the sounds a game never plays cost no memory. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound;

class AudioClip {
 public:
  static constexpr std::size_t kMaxBytes = 32u << 20;

  // The sound named like a resource ("click", "Sounds/win"): <assets>/sounds/<name> or
  // <assets>/resources/<name>, ending .wav (or .ogg, .mp3, .flac, which are found only to be
  // refused by name). The clip's name is the resource name; loads of one file share a clip while it
  // is held. Throws IOException when there is none, the name is not a plain relative name or the
  // file cannot be read, and ArgumentException when the file is not a WAV or is over kMaxBytes.
  static std::shared_ptr<AudioClip> Load(const std::string& resourceName);
  // Load, or nullptr with the reason logged as a warning (a scene goes on without the sound).
  static std::shared_ptr<AudioClip> TryLoad(const std::string& resourceName);
  // Throws ArgumentException for empty or oversized bytes, another format than WAV (named when it
  // is OGG, MP3 or FLAC) and WAV data that does not parse.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
  // Interleaved signed 16-bit samples; channels 1 or 2, sampleRate 8000..192000.
  static std::shared_ptr<AudioClip> FromPcm(std::string name, const std::vector<int16_t>& samples,
                                            int channels, int sampleRate);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Seconds.
  double length() const { return length_; }

  // The samples as signed 16-bit at `freq` Hz with `channels` channels, converted on first use
  // and kept for later plays at that format; nullptr (logged once per format) when they cannot be
  // (a resource's file that has gone or changed into something else included).
  std::shared_ptr<const DecodedSound> Decoded(int freq, int channels);

 private:
  AudioClip(std::string name, std::vector<uint8_t> bytes, std::string path, double length);
  // The clip of a WAV file, checked now and read again when it is decoded.
  static std::shared_ptr<AudioClip> FromFile(std::string name, const std::string& path);

  std::string name_;
  std::vector<uint8_t> bytes_;  // the WAV of a clip made from bytes or PCM
  std::string path_;            // the WAV file of a resource's clip
  double length_ = 0;
  std::shared_ptr<const DecodedSound> decoded_;
  int failedFreq_ = 0, failedChannels_ = 0;  // the format that last failed, not tried again
};

}  // namespace engine
