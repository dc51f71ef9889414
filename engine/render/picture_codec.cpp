// Header probing, decoding with libpng's simplified API and libjpeg(-turbo) straight into the
// 0xAARRGGBB buffer the caller gets (one allocation, no conversion pass), and PNG encoding.
#include "engine/render/picture_codec.h"

// clang-format off
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
// clang-format on

#include <bit>
#include <cstring>
#include <memory>

#include "engine/core/exception.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

// The byte orders that read as 0xAARRGGBB words on this machine.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr png_uint_32 kPngArgb = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
constexpr J_COLOR_SPACE kJpegArgb = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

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

[[noreturn]] void SizeDiffers() {
  throw ArgumentException("Picture cannot be decoded: its size differs from its header");
}

void DecodePng(const std::vector<uint8_t>& encoded, const PictureInfo& info, DecodedPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Errors land in image.message: libpng's simplified API never longjmps out of these calls.
  if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size()))
    throw ArgumentException(std::string("Picture cannot be decoded: ") + image.message);
  std::unique_ptr<png_image, decltype(&png_image_free)> guard(&image, &png_image_free);
  if (image.width != static_cast<png_uint_32>(info.width) ||
      image.height != static_cast<png_uint_32>(info.height))
    SizeDiffers();
  image.format = kPngArgb;
  // 16-bit pictures without colour-space chunks are taken as sRGB like 8-bit ones, not as linear
  // light (which would brighten them on the way down to 8 bits).
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  out.argb.resize(static_cast<std::size_t>(info.width) * info.height);
  if (!png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr))
    throw ArgumentException(std::string("Picture cannot be decoded: ") + image.message);
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool pixelsPending;  // until the last row is decoded, missing data is an error
};

[[noreturn]] void JpegFail(j_common_ptr c) {
  auto* error = reinterpret_cast<JpegError*>(c->err);
  (*c->err->format_message)(c, error->message);
  std::longjmp(error->jump, 1);
}

// Damaged entropy data is drawn as well as it decodes, but a scan whose data ends before its last
// row (a file cut short, or a frame taller than its data) is refused instead of being padded with
// grey, and so is a progressive file that ends before its end marker (its later scans are missing).
// A baseline file that lacks only its end marker is forgiven. Nothing is printed.
void JpegMessage(j_common_ptr c, int level) {
  if (level >= 0) return;
  int code = c->err->msg_code;
  bool progressive = reinterpret_cast<j_decompress_ptr>(c)->progressive_mode;
  if (reinterpret_cast<JpegError*>(c->err)->pixelsPending &&
      (code == JWRN_HIT_MARKER || (code == JWRN_JPEG_EOF && progressive)))
    JpegFail(c);
  ++c->err->num_warnings;
}

enum class JpegResult { Decoded, Failed, SizeDiffers };

// Only trivially destructible state lives across the setjmp, so a failure's longjmp skips no
// destructor; cmyk reports that out holds C, M, Y, K bytes (inverted when adobe) still to convert.
JpegResult DecodeJpegInto(const uint8_t* data, std::size_t size, int width, int height, uint32_t* out,
                          JpegError& error, bool& cmyk, bool& adobe) {
  jpeg_decompress_struct cinfo;
  cinfo.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegMessage;
  error.pixelsPending = true;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return JpegResult::Failed;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width != static_cast<JDIMENSION>(width) ||
      cinfo.image_height != static_cast<JDIMENSION>(height)) {
    jpeg_destroy_decompress(&cinfo);
    return JpegResult::SizeDiffers;
  }
  cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  adobe = cinfo.saw_Adobe_marker;
  cinfo.out_color_space = cmyk ? JCS_CMYK : kJpegArgb;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(out + static_cast<std::size_t>(cinfo.output_scanline) * width);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  error.pixelsPending = false;
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return JpegResult::Decoded;
}

void DecodeJpeg(const std::vector<uint8_t>& encoded, const PictureInfo& info, DecodedPicture& out) {
  out.argb.resize(static_cast<std::size_t>(info.width) * info.height);
  JpegError error{};
  bool cmyk = false, adobe = false;
  switch (DecodeJpegInto(encoded.data(), encoded.size(), info.width, info.height, out.argb.data(), error,
                         cmyk, adobe)) {
    case JpegResult::Failed:
      throw ArgumentException(std::string("Picture cannot be decoded: ") + error.message);
    case JpegResult::SizeDiffers:
      SizeDiffers();
    case JpegResult::Decoded:
      break;
  }
  if (!cmyk) return;
  // Photoshop (the Adobe marker) stores the inks inverted: 255 is no ink.
  for (uint32_t& p : out.argb) {
    uint8_t ink[4];
    std::memcpy(ink, &p, 4);
    if (!adobe) {
      for (uint8_t& v : ink) v = static_cast<uint8_t>(255 - v);
    }
    auto light = [&](uint8_t v) { return static_cast<uint32_t>((v * ink[3] + 127) / 255); };
    p = 0xFF000000u | (light(ink[0]) << 16) | (light(ink[1]) << 8) | light(ink[2]);
  }
}

}  // namespace

std::optional<PictureInfo> PictureCodec::Probe(const uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  if (auto png = ProbePng(data, size)) return png;
  return ProbeJpeg(data, size);
}

PictureInfo PictureCodec::Check(const std::vector<uint8_t>& encoded) {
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
  return *info;
}

DecodedPicture PictureCodec::Decode(const std::vector<uint8_t>& encoded) {
  const PictureInfo info = Check(encoded);
  DecodedPicture out;
  out.width = info.width;
  out.height = info.height;
  if (info.format == PictureInfo::Format::Png) {
    DecodePng(encoded, info, out);
  } else {
    DecodeJpeg(encoded, info, out);
  }
  return out;
}

std::vector<uint8_t> PictureCodec::EncodePng(int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) {
    throw ArgumentException("EncodePng: " + std::to_string(argb.size()) + " pixels do not make " +
                            std::to_string(width) + "x" + std::to_string(height));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = kPngArgb;
  // The worst case bound; pages of it that the compressed bytes never reach are never touched.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, argb.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    throw Exception("EncodePng: " + message);
  }
  return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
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
