// Picture decoding with its caps: any bytes decode to a picture within the size limit or are refused
// with an ArgumentException; nothing is allocated for a side beyond the cap.
#include <vector>

#include "engine/core/exception.h"
#include "engine/render/picture_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::PictureCodec;
  auto info = PictureCodec::Probe(data, size);
  try {
    auto picture = PictureCodec::Decode(std::vector<uint8_t>(data, data + size));
    fuzzing::Require(info && picture.width == info->width && picture.height == info->height);
    fuzzing::Require(picture.width <= PictureCodec::kMaxSide && picture.height <= PictureCodec::kMaxSide);
    fuzzing::Require(picture.argb.size() == static_cast<std::size_t>(picture.width) * picture.height);
  } catch (const engine::ArgumentException&) {
  }
  return 0;
}
