// Header probing, SDL_image decoding and PNG encoding into memory.
#include "engine/render/picture_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "engine/core/exception.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

void EnsureImageLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
int BigEndian16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

std::optional<PictureInfo> ProbePng(const uint8_t* d, std::size_t n) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n < 24 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0)
    return std::nullopt;
  uint32_t w = BigEndian32(d + 16), h = BigEndian32(d + 20);
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return PictureInfo{PictureInfo::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PictureInfo> ProbeJpeg(const uint8_t* d, std::size_t n) {
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  while (i + 4 <= n) {
    if (d[i] != 0xFF) return std::nullopt;
    uint8_t marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before any frame header
    int length = BigEndian16(d + i + 2);
    if (length < 2) return std::nullopt;
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > n || length < 7) return std::nullopt;
      int h = BigEndian16(d + i + 5), w = BigEndian16(d + i + 7);
      if (w == 0 || h == 0) return std::nullopt;
      return PictureInfo{PictureInfo::Format::Jpeg, w, h};
    }
    i += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A growable in-memory SDL_RWops for IMG_SavePNG_RW.
struct MemoryWriter {
  std::vector<uint8_t> bytes;
  std::size_t position = 0;

  static size_t Write(SDL_RWops* ops, const void* ptr, size_t size, size_t count) {
    auto* self = static_cast<MemoryWriter*>(ops->hidden.unknown.data1);
    std::size_t n = size * count;
    if (self->position + n > self->bytes.size()) self->bytes.resize(self->position + n);
    std::memcpy(self->bytes.data() + self->position, ptr, n);
    self->position += n;
    return count;
  }
  static Sint64 Seek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* self = static_cast<MemoryWriter*>(ops->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(self->position)
                                          : static_cast<Sint64>(self->bytes.size());
    Sint64 target = base + offset;
    if (target < 0) return -1;
    self->position = static_cast<std::size_t>(target);
    return target;
  }
  static Sint64 Size(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<MemoryWriter*>(ops->hidden.unknown.data1)->bytes.size());
  }
  static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  static int Close(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
  }
};

}  // namespace

std::optional<PictureInfo> PictureCodec::Probe(const uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  if (auto png = ProbePng(data, size)) return png;
  return ProbeJpeg(data, size);
}

DecodedPicture PictureCodec::Decode(const std::vector<uint8_t>& encoded) {
  if (encoded.size() > kMaxBytes) {
    throw ArgumentException("Picture refused: " + std::to_string(encoded.size()) +
                            " bytes is over the limit of " + std::to_string(kMaxBytes) + " bytes");
  }
  auto info = Probe(encoded.data(), encoded.size());
  if (!info) throw ArgumentException("Picture refused: not a PNG or JPEG picture");
  if (info->width > kMaxSide || info->height > kMaxSide) {
    throw ArgumentException("Picture refused: " + std::to_string(info->width) + "x" +
                            std::to_string(info->height) + " pixels is over the limit of " +
                            std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide));
  }
  EnsureImageLibrary();
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (!rw) throw ArgumentException(std::string("Picture refused: ") + SDL_GetError());
  // The decoder of the probed format only: letting SDL_image guess would hand bytes that merely
  // start like a JPEG to its other decoders (SVG, XCF, ...), which this game never needs.
  SurfacePtr decoded(info->format == PictureInfo::Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
  SDL_RWclose(rw);
  if (!decoded) throw ArgumentException(std::string("Picture cannot be decoded: ") + IMG_GetError());
  if (decoded->w != info->width || decoded->h != info->height) {
    throw ArgumentException("Picture cannot be decoded: its size differs from its header");
  }
  SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) throw ArgumentException(std::string("Picture cannot be converted: ") + SDL_GetError());
  DecodedPicture out;
  out.width = argb->w;
  out.height = argb->h;
  out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
  SDL_LockSurface(argb.get());
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.argb.data() + static_cast<std::size_t>(y) * out.width,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(out.width) * 4);
  }
  SDL_UnlockSurface(argb.get());
  return out;
}

std::vector<uint8_t> PictureCodec::EncodePng(int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) {
    throw ArgumentException("EncodePng: " + std::to_string(argb.size()) + " pixels do not make " +
                            std::to_string(width) + "x" + std::to_string(height));
  }
  EnsureImageLibrary();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw Exception(std::string("EncodePng: ") + SDL_GetError());
  MemoryWriter writer;
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) throw Exception(std::string("EncodePng: ") + SDL_GetError());
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = &MemoryWriter::Size;
  ops->seek = &MemoryWriter::Seek;
  ops->read = &MemoryWriter::Read;
  ops->write = &MemoryWriter::Write;
  ops->close = &MemoryWriter::Close;
  ops->hidden.unknown.data1 = &writer;
  if (IMG_SavePNG_RW(surface.get(), ops, 1) != 0)
    throw Exception(std::string("EncodePng: ") + IMG_GetError());
  return std::move(writer.bytes);
}

void PictureCodec::WritePng(const std::string& path, int width, int height,
                            const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> bytes;
  try {
    bytes = EncodePng(width, height, argb);
  } catch (const IOException&) {
    throw;
  } catch (const std::exception& e) {
    throw IOException("Cannot write the picture " + path + ": " + e.what());
  }
  FileSystem::WriteAllBytes(path, bytes);
}

}  // namespace engine
