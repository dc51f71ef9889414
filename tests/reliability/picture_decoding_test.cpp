// Pictures from outside decode only as the format their header names: bytes that begin like a JPEG
// but carry another format's marks (found by fuzzing: "<svg" inside) never reach another decoder,
// which leaked on them. The sanitizer build checks the leak.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/exception.h"
#include "engine/render/picture_codec.h"

namespace {

TEST(PictureDecodingTest, BytesThatStartLikeAJpegAreReadByTheJpegDecoderOnly) {
  const std::vector<uint8_t> found = {
      0xff, 0xd8, 0xff, 0xca, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0xff, 0x01,
      0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0x3c, 0x73, 0x76, 0x67, 0xff, 0x01, 0xff, 0x01, 0xbd,
      0x60, 0x02, 0x00, 0xb0, 0x60, 0x00, 0x00, 0xff, 0x01, 0xff, 0x01, 0x41, 0x01, 0x00, 0x00};
  std::vector<uint8_t> svgInside = {0xff, 0xd8, 0xff, 0xc0, 0x00, 0x0b, 0x08, 0x00, 0x02, 0x00, 0x02};
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="2"/></svg>)";
  svgInside.insert(svgInside.end(), svg.begin(), svg.end());
  for (const auto& bytes : {found, svgInside}) {
    ASSERT_TRUE(engine::PictureCodec::Probe(bytes.data(), bytes.size()));
    try {
      engine::PictureCodec::Decode(bytes);
      ADD_FAILURE() << "decoded";
    } catch (const engine::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find("cannot be decoded"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
