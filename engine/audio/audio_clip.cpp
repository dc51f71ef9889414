// Clip sources (resources, bytes, PCM), format sniffing, lengths without a device, and lazy
// decoding for the mixer.
#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

enum class Format { Wav, Ogg, Mp3, Flac, Unknown };

Format Sniff(const std::vector<uint8_t>& b) {
  auto starts = [&](const char* magic, std::size_t at = 0) {
    std::size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
  };
  if (starts("RIFF") && starts("WAVE", 8)) return Format::Wav;
  if (starts("OggS")) return Format::Ogg;
  if (starts("fLaC")) return Format::Flac;
  if (starts("ID3") || (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0)) return Format::Mp3;
  return Format::Unknown;
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Length of a WAV from SDL's parser; throws for data it rejects.
double WavLength(const std::vector<uint8_t>& bytes) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    throw ArgumentException(std::string("Not a readable WAV sound: ") + SDL_GetError());
  }
  SDL_FreeWAV(buffer);
  double frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8.0);
  return spec.freq > 0 && frameBytes > 0 ? length / (frameBytes * spec.freq) : 0;
}

// Length of an Ogg Vorbis stream: the last page's granule position over the sample rate.
double OggVorbisLength(const std::vector<uint8_t>& b) {
  static const uint8_t kId[7] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  const uint8_t* id = nullptr;
  for (std::size_t i = 0; i + 16 <= b.size() && i < 4096; ++i) {
    if (std::memcmp(b.data() + i, kId, 7) == 0) {
      id = b.data() + i;
      break;
    }
  }
  if (!id || b.size() < 27) return 0;
  uint32_t rate = Le32(id + 12);
  if (rate == 0) return 0;
  for (std::size_t i = b.size() - 27;; --i) {
    if (std::memcmp(b.data() + i, "OggS", 4) == 0) {
      uint64_t granule = 0;
      for (int k = 7; k >= 0; --k) granule = (granule << 8) | b[i + 6 + static_cast<std::size_t>(k)];
      if (granule == ~uint64_t{0}) return 0;
      return static_cast<double>(granule) / rate;
    }
    if (i == 0) break;
  }
  return 0;
}

void RequirePlainName(const std::string& name) {
  if (!Resources::IsPlainName(name)) throw IOException("Sound name '" + name + "' is not a plain relative name");
}

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<uint8_t> bytes, double length)
    : name_(std::move(name)), bytes_(std::move(bytes)), length_(length) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
  if (bytes.empty()) throw ArgumentException("Sound '" + name + "' is empty");
  if (bytes.size() > kMaxBytes) {
    throw ArgumentException("Sound '" + name + "' is " + std::to_string(bytes.size()) +
                            " bytes, over the limit of " + std::to_string(kMaxBytes));
  }
  double length = 0;
  switch (Sniff(bytes)) {
    case Format::Wav:
      try {
        length = WavLength(bytes);
      } catch (const ArgumentException& e) {
        throw ArgumentException("Sound '" + name + "': " + e.what());
      }
      break;
    case Format::Ogg:
      length = OggVorbisLength(bytes);
      break;
    case Format::Mp3:
    case Format::Flac:
      break;
    case Format::Unknown:
      throw ArgumentException("Sound '" + name + "' is not WAV, OGG, MP3 or FLAC");
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(bytes), length));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const std::vector<int16_t>& samples,
                                              int channels, int sampleRate) {
  if (channels < 1 || channels > 2) throw ArgumentException("PCM sound '" + name + "': 1 or 2 channels");
  if (sampleRate < 8000 || sampleRate > 192000)
    throw ArgumentException("PCM sound '" + name + "': bad sample rate");
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw ArgumentException("PCM sound '" + name + "': samples do not fill whole frames");
  }
  auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  if (dataBytes > kMaxBytes) throw ArgumentException("PCM sound '" + name + "' is too long");
  // A canonical 16-bit PCM WAV, so that the mixer converts it like any other file.
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  PutLe(wav, 36 + dataBytes, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, static_cast<uint32_t>(channels), 2);
  PutLe(wav, static_cast<uint32_t>(sampleRate), 4);
  PutLe(wav, static_cast<uint32_t>(sampleRate * channels * 2), 4);
  PutLe(wav, static_cast<uint32_t>(channels * 2), 2);
  PutLe(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  PutLe(wav, dataBytes, 4);
  for (int16_t s : samples) PutLe(wav, static_cast<uint16_t>(s), 2);
  double length = static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / sampleRate;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(wav), length));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourceName) {
  RequirePlainName(resourceName);
  const std::string& assets = Application::assetsPath();
  for (const char* folder : {"/sounds/", "/resources/"}) {
    for (const char* ending : {".ogg", ".wav", ".mp3", ".flac"}) {
      std::string path = assets + folder + resourceName + ending;
      if (FileSystem::Exists(path)) return FromBytes(resourceName, FileSystem::ReadAllBytes(path));
    }
  }
  throw IOException("Sound resource not found: '" + resourceName + "'");
}

std::shared_ptr<AudioClip> AudioClip::TryLoad(const std::string& resourceName) {
  try {
    return Load(resourceName);
  } catch (const std::exception& e) {
    std::string message = "Sound '";
    message.append(resourceName).append("' was not loaded: ").append(e.what());
    Debug::LogWarning(message);
    return nullptr;
  }
}

Mix_Chunk* AudioClip::Chunk() {
  if (chunk_ || failed_) return chunk_;
  // SDL_mixer does not free the source when some decoders fail, so it is closed here.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  chunk_ = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk_) {
    failed_ = true;
    Debug::LogError("Sound '" + name_ + "' cannot be decoded: " + Mix_GetError());
    return nullptr;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
    length_ = chunk_->alen / (channels * (SDL_AUDIO_BITSIZE(format) / 8.0) * freq);
  }
  return chunk_;
}

}  // namespace engine
