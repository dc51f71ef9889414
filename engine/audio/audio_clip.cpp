// Clip sources (resources, bytes, PCM), format sniffing, lengths without a device, and lazy
// decoding for the mixer.
#include "engine/audio/audio_clip.h"

#include <map>

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/voice_mixer.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

enum class Format { Wav, Ogg, Mp3, Flac, Unknown };

// Tells the format from the leading bytes alone, never from the file's ending. Each test checks
// the size first, so short or empty data ends as Unknown.
Format Sniff(const std::vector<uint8_t>& b) {
  auto starts = [&](const char* magic, std::size_t at = 0) {
    std::size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
  };
  // RIFF holds other kinds of data too, so the form name at offset 8 must also match.
  if (starts("RIFF") && starts("WAVE", 8)) return Format::Wav;
  if (starts("OggS")) return Format::Ogg;
  if (starts("fLaC")) return Format::Flac;
  // An MP3 starts with an ID3 tag or directly with a frame, whose first 11 bits are set: 0xFF,
  // then a byte such as 0xFB, where 0xFB & 0xE0 is 0xE0.
  if (starts("ID3") || (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0)) return Format::Mp3;
  return Format::Unknown;
}

// Where a clip's WAV is read from: its bytes, or its file.
struct WavSource {
  // Both members are references, so a source must not outlive the vector and string it was made
  // from. A non-empty path wins over the bytes.
  const std::vector<uint8_t>& bytes;
  const std::string& path;

  SDL_RWops* Open() const {
    SDL_RWops* rw = path.empty() ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                                 : SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) throw ArgumentException(std::string("cannot be read: ") + SDL_GetError());
    return rw;
  }
};

// The WAV's samples as SDL's parser gives them; throws ArgumentException with its reason.
std::unique_ptr<Uint8, void (*)(Uint8*)> LoadWav(const WavSource& source, SDL_AudioSpec& spec, Uint32& length) {
  Uint8* buffer = nullptr;
  // The argument 1 makes SDL close the stream whether or not loading succeeds, so there is nothing
  // to close on the throwing path.
  if (!SDL_LoadWAV_RW(source.Open(), 1, &spec, &buffer, &length)) {
    throw ArgumentException(std::string("not a readable WAV: ") + SDL_GetError());
  }
  return {buffer, SDL_FreeWAV};
}

// Length of a WAV from SDL's parser; throws for data it rejects.
double WavLength(const WavSource& source) {
  SDL_AudioSpec spec{};
  Uint32 length = 0;
  // The returned samples are freed at the end of this statement; only spec and length are needed.
  LoadWav(source, spec, length);
  double frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8.0);
  // Bytes divided by bytes per second: 176,400 bytes of 16-bit stereo at 44,100 Hz are 176,400 /
  // (4 * 44,100) = 1 second. A zero rate or frame size gives 0 instead of a division by zero.
  return spec.freq > 0 && frameBytes > 0 ? length / (frameBytes * spec.freq) : 0;
}

// The WAV's samples converted to signed 16-bit at freq Hz and `channels` channels; throws
// ArgumentException with SDL's reason.
std::shared_ptr<DecodedSound> DecodeWav(const WavSource& source, int freq, int channels) {
  SDL_AudioSpec spec{};
  Uint32 length = 0;
  auto wav = LoadWav(source, spec, length);
  SDL_AudioCVT cvt{};
  // SDL answers 1 when a conversion is needed, 0 when the format already matches, and a negative
  // number when it cannot convert.
  int convert = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                  static_cast<Uint8>(channels), freq);
  if (convert < 0)
    throw ArgumentException(std::string("cannot convert it for the device: ") + SDL_GetError());
  Uint32 frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8u);
  // Cuts a trailing partial frame, which the converter could not treat as whole samples: 10 bytes
  // with 4-byte frames become 8.
  if (frameBytes > 0) length -= length % frameBytes;
  auto sound = std::make_shared<DecodedSound>();
  sound->freq = freq;
  sound->channels = channels;
  // The samples are converted where they stay, then trimmed to what the conversion made: the
  // clip holds one copy of its sound.
  std::vector<int16_t>& samples = sound->samples;
  std::size_t outBytes = length;
  if (convert == 1 && length > 0) {
    // SDL converts in place and may need len_mult times the input size on the way, so the buffer
    // gets that room up front: 1,000 bytes with len_mult 4 need 4,000 bytes, or 2,000 samples.
    std::size_t room = static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult));
    // Adding 1 rounds an odd byte count up: 5 bytes need 3 samples, not 2.
    samples.resize((room + 1) / sizeof(int16_t));
    std::memcpy(samples.data(), wav.get(), length);
    // The loader's copy is released before converting, so that both buffers are not held through
    // the conversion.
    wav.reset();
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
      throw ArgumentException(std::string("cannot convert it for the device: ") + SDL_GetError());
    }
    // len_cvt is the size actually produced, which can be well below the room reserved.
    outBytes = static_cast<std::size_t>(cvt.len_cvt);
  } else {
    // Reached when the data is already 16-bit in the wanted layout, or when it is empty, which
    // yields a sound without samples.
    samples.resize(length / sizeof(int16_t));
    if (!samples.empty()) std::memcpy(samples.data(), wav.get(), samples.size() * sizeof(int16_t));
  }
  // The minimum makes the resize below only ever shrink, so no zero samples are appended.
  std::size_t count = std::min(outBytes / sizeof(int16_t), samples.size());
  // Keeps whole frames only: 7 stereo samples become 6. channels must be at least 1 here.
  count -= count % static_cast<std::size_t>(channels);
  samples.resize(count);
  samples.shrink_to_fit();
  return sound;
}

void RequirePlainName(const std::string& name) {
  if (!Resources::IsPlainName(name))
    throw IOException("Sound name '" + name + "' is not a plain relative name");
}

// Writes the low byte first whatever the machine's own byte order: 0x1234 in 2 bytes becomes 0x34,
// 0x12.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length of a named sound whose first bytes are `head`; throws ArgumentException naming the
// format it has when that is not WAV, or the parser's reason.
double CheckedLength(const std::string& name, const std::vector<uint8_t>& head, const WavSource& source) {
  // head is only used to name the format; the length comes from parsing the complete source, so a
  // damaged WAV is refused when the clip is made and not at its first play.
  switch (Sniff(head)) {
    case Format::Wav:
      try {
        return WavLength(source);
      } catch (const ArgumentException& e) {
        throw ArgumentException("Sound '" + name + "': " + e.what());
      }
    case Format::Ogg:
      throw ArgumentException("Sound '" + name + "' is OGG; only WAV sounds play");
    case Format::Mp3:
      throw ArgumentException("Sound '" + name + "' is MP3; only WAV sounds play");
    case Format::Flac:
      throw ArgumentException("Sound '" + name + "' is FLAC; only WAV sounds play");
    case Format::Unknown:
      break;
  }
  throw ArgumentException("Sound '" + name + "' is not a WAV sound");
}

// Runs before any parsing, so an oversized file is refused without loading its samples.
void RequireSize(const std::string& name, std::size_t size) {
  if (size == 0) throw ArgumentException("Sound '" + name + "' is empty");
  if (size > AudioClip::kMaxBytes) {
    throw ArgumentException("Sound '" + name + "' is " + std::to_string(size) + " bytes, over the limit of " +
                            std::to_string(AudioClip::kMaxBytes));
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<uint8_t> bytes, std::string path, double length)
    : name_(std::move(name)), bytes_(std::move(bytes)), path_(std::move(path)), length_(length) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
  RequireSize(name, bytes.size());
  const std::string noPath;
  // The length must be taken before the return statement moves name and bytes away. noPath is a
  // named variable because the source holds a reference to it, and its emptiness selects the
  // bytes.
  double length = CheckedLength(name, bytes, {bytes, noPath});
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(bytes), {}, length));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const std::vector<int16_t>& samples,
                                              int channels, int sampleRate) {
  if (channels < 1 || channels > 2) throw ArgumentException("PCM sound '" + name + "': 1 or 2 channels");
  if (sampleRate < 8000 || sampleRate > 192000)
    throw ArgumentException("PCM sound '" + name + "': bad sample rate");
  // A stereo sound with an odd sample count would end in half a frame; refusing it also makes the
  // division for the length below exact.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw ArgumentException("PCM sound '" + name + "': samples do not fill whole frames");
  }
  auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  if (dataBytes > kMaxBytes) throw ArgumentException("PCM sound '" + name + "' is too long");
  // A canonical 16-bit PCM WAV, so that it is converted for the device like any other file.
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes plus the data, minus 8,
  // is 36 plus the data.
  PutLe(wav, 36 + dataBytes, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, static_cast<uint32_t>(channels), 2);
  PutLe(wav, static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second: 44,100 Hz stereo gives 44,100 * 2 * 2 = 176,400.
  PutLe(wav, static_cast<uint32_t>(sampleRate * channels * 2), 4);
  PutLe(wav, static_cast<uint32_t>(channels * 2), 2);
  PutLe(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  PutLe(wav, dataBytes, 4);
  for (int16_t s : samples) PutLe(wav, static_cast<uint16_t>(s), 2);
  // Frames over rate: 88,200 stereo samples are 44,100 frames, 1 second at 44,100 Hz. The new WAV
  // is not parsed to find this out.
  double length = static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / sampleRate;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(wav), {}, length));
}

// Keeps only the path and the length; Decoded reads the file again, so it has to stay in place
// while the clip may still need decoding.
std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) throw IOException("Sound file '" + path + "' cannot be read: " + SDL_GetError());
  Sint64 size = SDL_RWsize(rw);
  // 12 bytes reach to the end of "WAVE" at offset 8, the furthest Sniff looks. A shorter file
  // shrinks the vector to what was read.
  std::vector<uint8_t> head(12);
  head.resize(SDL_RWread(rw, head.data(), 1, head.size()));
  SDL_RWclose(rw);
  if (size < 0) throw IOException("Sound file '" + path + "' cannot be read: " + SDL_GetError());
  RequireSize(name, static_cast<std::size_t>(size));
  const std::vector<uint8_t> noBytes;
  double length = CheckedLength(name, head, {noBytes, path});
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, path, length));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourceName) {
  RequirePlainName(resourceName);
  const std::string& assets = Application::assetsPath();
  // The first existing file decides, folder before ending: an .ogg in /sounds/ is taken ahead of a
  // .wav in /resources/. Endings that cannot play are searched too, so that the error names the
  // format instead of saying the sound was not found.
  for (const char* folder : {"/sounds/", "/resources/"}) {
    for (const char* ending : {".wav", ".ogg", ".mp3", ".flac"}) {
      std::string path = assets + folder + resourceName + ending;
      if (!FileSystem::Exists(path)) continue;
      // The screens ask for the same cues again and again: they share one clip while any holds it.
      static std::map<std::string, std::weak_ptr<AudioClip>> loaded;
      // The weak pointer does not keep a clip alive: once its last holder lets go, the next Load
      // reads the file anew. If FromFile throws, the entry stays empty and a later call tries
      // again.
      if (auto clip = loaded[path].lock()) return clip;
      auto clip = FromFile(resourceName, path);
      loaded[path] = clip;
      return clip;
    }
  }
  throw IOException("Sound resource not found: '" + resourceName + "'");
}

// For callers that can go on without the sound: every failure of Load becomes a warning and a null
// clip, which AudioSystem::Start accepts and ignores.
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

// Decodes on first use and keeps the result for one output format; asking for another rate or
// channel count replaces it, while holders of the earlier sound keep theirs through the shared
// pointer.
std::shared_ptr<const DecodedSound> AudioClip::Decoded(int freq, int channels) {
  if (decoded_ && decoded_->freq == freq && decoded_->channels == channels) return decoded_;
  // A format that failed is not tried again, so a broken sound logs one error instead of one per
  // play. Only the latest failed format is remembered.
  if (failedFreq_ == freq && failedChannels_ == channels) return nullptr;
  try {
    // If this throws, decoded_ still holds the sound for the earlier format.
    decoded_ = DecodeWav({bytes_, path_}, freq, channels);
    return decoded_;
  } catch (const std::exception& e) {
    failedFreq_ = freq;
    failedChannels_ = channels;
    Debug::LogError("Sound '" + name_ + "' cannot be decoded: " + e.what());
    return nullptr;
  }
}

}  // namespace engine
