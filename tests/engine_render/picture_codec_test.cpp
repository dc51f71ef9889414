// The picture codec's decoders against files written byte by byte (PNG) or by libjpeg itself, so
// that the 0xAARRGGBB words are checked against what the files hold, not against our own encoder.
// The size caps and the renderer's use of the codec are in render_test.cpp.
#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/exception.h"
#include "engine/render/picture_codec.h"

namespace {

using engine::PictureCodec;

// Pushes the top byte first, since PNG stores its lengths, dimensions and checksums big-endian:
// 0x01020304 goes out as 01 02 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The CRC-32 that PNG and zlib use, worked out bit by bit with the reflected polynomial; slow, but
// the inputs here are tiny and no table is needed.
uint32_t Crc32(const uint8_t* p, std::size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Appends length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length, so that the checksum leaves it out, and kept as an index because the
  // inserts may move the vector's storage.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

// What Write needs for one PNG. Depths under 8 bits come already packed in rows, and rows.size()
// must be a multiple of height, which must not be 0.
struct RawPng {
  int width, height, depth, colourType;
  std::vector<uint8_t> rows;  // the scanlines, without their filter bytes
  std::vector<uint8_t> palette = {}, transparency = {};
  int claimedHeight = 0;  // the header's height when not height
};

// A PNG with stored (uncompressed) deflate blocks and no filtering.
std::vector<uint8_t> Write(const RawPng& png) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(png.width));
  // Only the header tells the lie: the pixel data still follows height, and the chunk's checksum
  // is computed over the claimed value, so the header itself stays valid.
  Put32(header, static_cast<uint32_t>(png.claimedHeight ? png.claimedHeight : png.height));
  // The three zeros are the compression method, the filter method and no interlacing.
  header.insert(header.end(), {static_cast<uint8_t>(png.depth), static_cast<uint8_t>(png.colourType), 0, 0, 0});
  Chunk(out, "IHDR", header);
  if (!png.palette.empty()) Chunk(out, "PLTE", png.palette);
  // The transparency entries refer to the palette, so PNG wants tRNS after PLTE and before IDAT.
  if (!png.transparency.empty()) Chunk(out, "tRNS", png.transparency);
  // Derived from the data, not from width and depth, so packed rows work too: three 4-bit pixels
  // in one row give 2 bytes.
  std::size_t rowBytes = png.rows.size() / static_cast<std::size_t>(png.height);
  std::vector<uint8_t> raw;
  for (int y = 0; y < png.height; ++y) {
    // PNG puts a filter type before each scanline; 0 means the bytes are stored as they are.
    raw.push_back(0);
    raw.insert(raw.end(), png.rows.begin() + static_cast<long>(y * rowBytes),
               png.rows.begin() + static_cast<long>((y + 1) * rowBytes));
  }
  // Adler-32 of the uncompressed bytes, filter bytes included, which ends a zlib stream.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block has a 16-bit length, so raw must stay below 65536 bytes. The largest picture
  // here needs 4 * (1 + 12) = 52.
  auto n = static_cast<uint16_t>(raw.size());
  // One stored deflate block. Sized up front: appending to a 7-byte vector trips GCC 12's false
  // -Warray-bounds under the thread sanitizer's inlining.
  const uint8_t head[] = {0x78, 0x01, 0x01, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                          static_cast<uint8_t>(~n), static_cast<uint8_t>(~n >> 8)};
  std::vector<uint8_t> zlib(sizeof head + raw.size());
  std::copy(std::begin(head), std::end(head), zlib.begin());
  std::copy(raw.begin(), raw.end(), zlib.begin() + sizeof head);
  // Big-endian, unlike the block length in head, which deflate stores low byte first.
  Put32(zlib, (b << 16) | a);
  Chunk(out, "IDAT", zlib);
  Chunk(out, "IEND", {});
  return out;
}

// Compares whole words, as PNG is lossless: the file bytes 11 22 33 44 must come out as
// 0x44112233, with alpha moved from last to the top.
TEST(PictureCodecTest, EveryPngLayoutDecodesToArgbWords) {
  struct Case {
    const char* name;
    RawPng png;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"RGBA", {2, 1, 8, 6, {0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x80, 0xFF}}, {0x44112233u, 0xFFFF0080u}},
      {"RGB", {2, 1, 8, 2, {0x01, 0x02, 0x03, 0xFE, 0xFD, 0xFC}}, {0xFF010203u, 0xFFFEFDFCu}},
      {"grey and alpha", {2, 1, 8, 4, {0x40, 0x80, 0xC0, 0xFF}}, {0x80404040u, 0xFFC0C0C0u}},
      // Indexes 1, 0, 1 packed in 4 bits; the first entry is half transparent.
      {"palette",
       {3, 1, 4, 3, {0x10, 0x10}, {10, 20, 30, 200, 100, 50}, {0x7F}},
       {0xFFC86432u, 0x7F0A141Eu, 0xFFC86432u}},
      {"16-bit RGBA",
       {1, 1, 16, 6, {0xAB, 0xAB, 0x12, 0x12, 0xFE, 0xFE, 0x80, 0x80}},
       {0x80AB12FEu}},
      // Without colour-space chunks 16-bit grey is taken as sRGB: 0x8080 stays mid grey.
      {"16-bit grey", {2, 1, 16, 0, {0x80, 0x80, 0x20, 0x20}}, {0xFF808080u, 0xFF202020u}},
  };
  for (const auto& c : cases) {
    auto picture = PictureCodec::Decode(Write(c.png));
    EXPECT_EQ(picture.width, c.png.width) << c.name;
    EXPECT_EQ(picture.height, c.png.height) << c.name;
    EXPECT_EQ(picture.argb, c.expected) << c.name;
  }
}

// A picture of one repeated pixel; the size of pixel also tells libjpeg how many components there
// are.
struct RawJpeg {
  int width, height;
  J_COLOR_SPACE space;
  std::vector<uint8_t> pixel;  // every pixel's components
  bool progressive = false;
};

// Compresses in memory. libjpeg allocates the output buffer because bytes starts out null, and the
// caller has to free it.
std::vector<uint8_t> Write(const RawJpeg& jpeg) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  // Must be set before the compressor is created, since creation already reports its errors
  // through it.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &bytes, &size);
  cinfo.image_width = static_cast<JDIMENSION>(jpeg.width);
  cinfo.image_height = static_cast<JDIMENSION>(jpeg.height);
  cinfo.input_components = static_cast<int>(jpeg.pixel.size());
  cinfo.in_color_space = jpeg.space;
  // Reads in_color_space, so it comes after that is set, and before quality and progression, which
  // it would otherwise reset.
  jpeg_set_defaults(&cinfo);
  // The finest quantisation, which keeps the loss within the tolerance of ExpectNear.
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (jpeg.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row;
  for (int x = 0; x < jpeg.width; ++x) row.insert(row.end(), jpeg.pixel.begin(), jpeg.pixel.end());
  while (cinfo.next_scanline < cinfo.image_height) {
    // A gradient down the picture, so that its scan holds enough data to be cut short.
    std::vector<uint8_t> shaded = row;
    // Pictures of 8 rows stay flat so that one expected colour fits each pixel. In taller ones row
    // 1 is XORed with 7, and row 37 with 259, which the cast cuts to 3.
    if (jpeg.height > 8) {
      for (auto& v : shaded) v = static_cast<uint8_t>(v ^ (cinfo.next_scanline * 7));
    }
    JSAMPROW p = shaded.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  // Flushes the last data and settles bytes and size; the buffer may have moved while growing, so
  // neither is read earlier.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(bytes, bytes + size);
  std::free(bytes);
  return out;
}

// Compares byte by byte with a tolerance of 3, because JPEG is lossy and a difference of whole
// words would mix the channels. Byte 3 in a message is alpha.
void ExpectNear(uint32_t actual, uint32_t expected, const std::string& name) {
  for (int shift : {24, 16, 8, 0}) {
    int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_LE(std::abs(a - e), 3) << name << ": byte " << shift / 8 << " of " << std::hex << actual;
  }
}

// In the CMYK case 255 means no ink, so a channel is ink * black / 255: red 255, green 127, blue
// 0.
TEST(PictureCodecTest, JpegsDecodeToOpaqueArgbWords) {
  struct Case {
    const char* name;
    RawJpeg jpeg;
    uint32_t expected;
  } cases[] = {
      {"colour", {8, 8, JCS_RGB, {200, 40, 90}}, 0xFFC8285Au},
      {"grey", {8, 8, JCS_GRAYSCALE, {0x80}}, 0xFF808080u},
      // Adobe's inverted inks (libjpeg writes its marker for CMYK): no cyan, half magenta, full
      // yellow, no black.
      {"CMYK", {8, 8, JCS_CMYK, {255, 127, 0, 255}}, 0xFFFF7F00u},
  };
  for (const auto& c : cases) {
    auto picture = PictureCodec::Decode(Write(c.jpeg));
    ASSERT_EQ(picture.width, 8) << c.name;
    ASSERT_EQ(picture.height, 8) << c.name;
    for (uint32_t p : picture.argb) ExpectNear(p, c.expected, c.name);
  }
}

TEST(PictureCodecTest, DataShortOfTheHeaderIsRefusedWithAMessage) {
  RawPng png{4, 4, 8, 2, std::vector<uint8_t>(48, 0x55)};
  auto full = Write(png);
  // Set after full was written, so only the later Write(png) claims 8 rows while holding 4.
  png.claimedHeight = 8;
  auto jpeg = Write(RawJpeg{32, 64, JCS_RGB, {10, 120, 230}});
  auto progressive = Write(RawJpeg{32, 64, JCS_RGB, {10, 120, 230}, true});
  auto tallJpeg = jpeg;
  // The baseline frame header's marker. Two length bytes and one precision byte follow it, which
  // puts the height at offsets 5 and 6, high byte first.
  const uint8_t marker[] = {0xFF, 0xC0};
  auto at = std::search(tallJpeg.begin(), tallJpeg.end(), std::begin(marker), std::end(marker));
  ASSERT_NE(at, tallJpeg.end());
  at[5] = 0, at[6] = 128;  // 128 rows where the scan holds 64
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"PNG cut short", std::vector<uint8_t>(full.begin(), full.end() - 30), "Picture cannot be decoded"},
      {"PNG rows missing", Write(png), "Picture cannot be decoded"},
      {"JPEG cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)),
       "premature end of data segment"},
      {"JPEG rows missing", tallJpeg, "premature end of data segment"},
      {"progressive JPEG cut short",
       std::vector<uint8_t>(progressive.begin(), progressive.begin() + static_cast<long>(progressive.size() * 3 / 4)),
       "Picture cannot be decoded"},
  };
  for (const auto& c : cases) {
    // Shows that the refusal below comes from decoding the pixel data and not from an unreadable
    // header.
    ASSERT_TRUE(PictureCodec::Probe(c.bytes.data(), c.bytes.size())) << c.name << ": the header is intact";
    try {
      PictureCodec::Decode(c.bytes);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const engine::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
  EXPECT_EQ(PictureCodec::Decode(full).argb, std::vector<uint32_t>(16, 0xFF555555u)) << "the whole file decodes";
  EXPECT_EQ(PictureCodec::Decode(jpeg).height, 64);
  EXPECT_EQ(PictureCodec::Decode(progressive).height, 64);
  // The two bytes dropped are the end-of-image marker FF D9, so no pixel data is lost.
  EXPECT_EQ(PictureCodec::Decode(std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 2)).height, 64)
      << "a missing end marker after the last row is forgiven";
}

}  // namespace
