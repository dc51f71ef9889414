// Pictures in and out: PNG decoding with libpng and JPEG decoding with libjpeg-turbo, straight into
// the returned pixels, with size caps checked from the header before anything is decoded (a hostile
// file cannot make the decoder allocate gigabytes), and PNG encoding with libpng. Pixels are packed
// 0xAARRGGBB, row-major. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PictureInfo {
  enum class Format { Png, Jpeg };
  Format format = Format::Png;
  int width = 0;
  int height = 0;
};

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};

class PictureCodec {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr std::size_t kMaxBytes = 16u << 20;

  // The format and size read from a PNG or JPEG header; nullopt for anything else or a damaged
  // header.
  static std::optional<PictureInfo> Probe(const uint8_t* data, std::size_t size);
  // The format and size of a picture within the caps; throws ArgumentException with a clear message for
  // more than kMaxBytes bytes, not a PNG or JPEG, or a side over kMaxSide pixels. Reads only the header.
  static PictureInfo Check(const std::vector<uint8_t>& encoded);
  // Throws ArgumentException with a clear message for: more than kMaxBytes bytes, not a PNG or
  // JPEG, a side over kMaxSide pixels, a decoded size that is not the header's, or data the decoder
  // rejects (a file that ends early included). 16-bit PNGs come down to 8 bits a channel, CMYK JPEGs
  // to RGB.
  static DecodedPicture Decode(const std::vector<uint8_t>& encoded);
  // PNG bytes of the pixels; throws Exception when encoding fails.
  static std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& argb);
  // Writes a PNG file whole (temporary file, then rename); throws IOException on failure.
  static void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
};

}  // namespace engine
