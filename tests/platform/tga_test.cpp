// TGA sheets: the layouts a font tool writes, and damaged files.
#include <gtest/gtest.h>

#include "platform/CTexture.h"
#include "support/TgaWriter.h"

namespace {
namespace tga_test {

using testsupport::BuildTga;
using testsupport::TgaOptions;

namespace {

// 3 x 2 pixels, top row first: a run of three equal pixels and three different ones.
const std::vector<uint32_t> kColour = {0x80112233, 0x80112233, 0x80112233, 0xFF0000FF, 0x00FFFFFF, 0xC0405060};

// Expected result for a format that cannot carry alpha: alpha forced to 255, so 0x00FFFFFF becomes
// 0xFFFFFFFF.
std::vector<uint32_t> Opaque(std::vector<uint32_t> px) {
  for (auto& p : px) p |= 0xFF000000u;
  return px;
}

// Expected result for greyscale: each pixel's lowest byte is repeated into all three channels with
// full alpha, so 0x80112233 becomes 0xFF333333 and 0xFF0000FF becomes 0xFFFFFFFF.
std::vector<uint32_t> Grey(const std::vector<uint32_t>& px) {
  std::vector<uint32_t> out;
  for (uint32_t p : px) {
    const uint32_t g = p & 0xFF;
    out.push_back(0xFF000000u | g << 16 | g << 8 | g);
  }
  return out;
}

// Builds the 18-byte TGA header with no image id and a zero origin, each 16-bit field
// little-endian; the colour-map fields stay zero unless a test asks for a map.
std::vector<uint8_t> Header(int type, int w, int h, int depth, int descriptor, int mapType = 0, int mapLength = 0,
                            int mapBits = 0) {
  return {0,
          static_cast<uint8_t>(mapType),
          static_cast<uint8_t>(type),
          0,
          0,
          static_cast<uint8_t>(mapLength),
          static_cast<uint8_t>(mapLength >> 8),
          static_cast<uint8_t>(mapBits),
          0,
          0,
          0,
          0,
          static_cast<uint8_t>(w),
          static_cast<uint8_t>(w >> 8),
          static_cast<uint8_t>(h),
          static_cast<uint8_t>(h >> 8),
          static_cast<uint8_t>(depth),
          static_cast<uint8_t>(descriptor)};
}

std::vector<uint8_t> Append(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Every layout encodes the same 3 x 2 picture, so one expected list per case shows exactly what
// that format keeps.
TEST(DecodeTga, ReadsEveryLayoutAFontToolWrites) {
  struct Case {
    const char* what;
    TgaOptions opt;
    std::vector<uint32_t> expect;
  };
  // The options read as image type, depth and top-down rows, as the case names pair them (2 raw,
  // 10 run-length, 3 and 11 grey, 1 and 9 colour-mapped); the fourth value goes with the image-id
  // case.
  const Case cases[] = {
      {"32-bit, rows bottom-up", {2, 32, false}, kColour},
      {"32-bit, rows top-down", {2, 32, true}, kColour},
      {"24-bit", {2, 24, false}, Opaque(kColour)},
      {"32-bit run-length", {10, 32, false}, kColour},
      {"24-bit run-length, top-down", {10, 24, true}, Opaque(kColour)},
      {"greyscale", {3, 8, false}, Grey(kColour)},
      {"greyscale run-length", {11, 8, true}, Grey(kColour)},
      {"colour-mapped", {1, 8, false}, kColour},
      {"colour-mapped run-length", {9, 8, false}, kColour},
      {"with an image id", {2, 32, false, 7}, kColour},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = BuildTga(3, 2, kColour, c.opt);
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(DecodeTga(file.data(), file.size(), w, h, px)) << c.what;
    EXPECT_EQ(w, 3) << c.what;
    EXPECT_EQ(h, 2) << c.what;
    EXPECT_EQ(px, c.expect) << c.what;
  }
}

// The descriptor's low four bits give the alpha bits per pixel, bit 5 puts rows top-down and bit 4
// stores columns right to left.
TEST(DecodeTga, SixteenBitAlphaAndColumnOrder) {
  // Two 16-bit pixels A1R5G5B5: pure red without its attribute bit, pure blue with it.
  const std::vector<uint8_t> pixels = {0x00, 0x7C, 0x1F, 0x80};
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  // With 0x21, one alpha bit is declared, so the attribute bit decides alpha: 0x7C00 gives red
  // with alpha 0 and 0x801F gives blue with alpha 255.
  auto withAlpha = Append(Header(2, 2, 1, 16, 0x21), pixels);
  ASSERT_TRUE(DecodeTga(withAlpha.data(), withAlpha.size(), w, h, px));
  EXPECT_EQ(px, (std::vector<uint32_t>{0x00FF0000, 0xFF0000FF}));
  auto noAlpha = Append(Header(2, 2, 1, 16, 0x20), pixels);
  // With no alpha bits declared, both pixels come out opaque whatever their attribute bit.
  ASSERT_TRUE(DecodeTga(noAlpha.data(), noAlpha.size(), w, h, px));
  EXPECT_EQ(px, (std::vector<uint32_t>{0xFFFF0000, 0xFF0000FF}));
  // Right-to-left columns.
  auto mirrored = Append(Header(2, 2, 1, 16, 0x30), pixels);
  // Stored order red, blue is read right to left, so the row becomes blue, red.
  ASSERT_TRUE(DecodeTga(mirrored.data(), mirrored.size(), w, h, px));
  EXPECT_EQ(px, (std::vector<uint32_t>{0xFF0000FF, 0xFFFF0000}));
  // 32-bit pixels that declare no alpha and carry none are opaque.
  auto noAlpha32 = Append(Header(2, 1, 1, 32, 0x20), {1, 2, 3, 0});
  // Stored bytes are blue, green, red, alpha, so 1, 2, 3, 0 becomes 0xFF030201 once the zero alpha
  // is ignored.
  ASSERT_TRUE(DecodeTga(noAlpha32.data(), noAlpha32.size(), w, h, px));
  EXPECT_EQ(px, (std::vector<uint32_t>{0xFF030201}));
}

TEST(DecodeTga, RefusesDamagedFiles) {
  // The three well-formed files that the damaged cases cut short or patch one byte of.
  const std::vector<uint8_t> raw = BuildTga(3, 2, kColour, {2, 32, false});
  const std::vector<uint8_t> rle = BuildTga(3, 2, kColour, {10, 32, false});
  const std::vector<uint8_t> mapped = BuildTga(3, 2, kColour, {1, 8, false});
  // Both helpers take the file by value, so every case damages its own copy.
  auto cut = [](std::vector<uint8_t> b, size_t n) {
    b.resize(n);
    return b;
  };
  auto patch = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  // Patched offsets follow the header layout: 0 is the id length, 1 the colour-map type, 2 the
  // image type, 12 and 14 the low bytes of width and height, 16 the depth and 17 the descriptor
  // (0x48 sets the interleave bits).
  const Case cases[] = {
      {"empty", {}},
      {"shorter than the header", cut(raw, 17)},
      {"raw pixels cut short", cut(raw, raw.size() - 1)},
      {"run-length packets cut short", cut(rle, rle.size() - 1)},
      {"run-length stream missing its last packet", cut(rle, rle.size() - 5)},
      {"width 0", patch(raw, 12, 0)},
      {"height 0", patch(raw, 14, 0)},
      {"wider than the largest image", Append(Header(2, 16385, 1, 32, 0x28), std::vector<uint8_t>(16385 * 4, 0))},
      {"huge run-length image from a few bytes", Append(Header(10, 16384, 16384, 32, 0x28), {0xFF, 1, 2, 3, 4})},
      {"no image type", patch(raw, 2, 0)},
      {"unknown image type", patch(raw, 2, 4)},
      {"compressed type 32", patch(raw, 2, 32)},
      {"unknown colour-map type", patch(raw, 1, 2)},
      {"unsupported depth", patch(raw, 16, 12)},
      {"interleaved rows", patch(raw, 17, 0x48)},
      {"colour-mapped without a map", patch(mapped, 1, 0)},
      {"palette cut short", cut(mapped, 18 + 4)},
      {"index outside the palette", patch(mapped, mapped.size() - 1, 200)},
      {"id field passes the end", patch(cut(raw, 18), 0, 200)},
  };
  // A refused file must leave every output as it was: px still {7} and w still -1.
  for (const Case& c : cases) {
    int w = -1, h = -1;
    std::vector<uint32_t> px = {7};
    EXPECT_FALSE(DecodeTga(c.file.data(), c.file.size(), w, h, px)) << c.what;
    EXPECT_EQ(px, std::vector<uint32_t>{7}) << c.what;
    EXPECT_EQ(w, -1) << c.what;
  }
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  // A null buffer with size zero is refused rather than read.
  EXPECT_FALSE(DecodeTga(nullptr, 0, w, h, px));

  // A run-length packet that spills past the last pixel is cut at the image's end.
  auto spill = Append(Header(10, 2, 1, 32, 0x28), {0x83, 1, 2, 3, 4});
  // 0x83 is a run packet of four copies of one pixel, but the image holds only two, so decoding
  // stops at two copies of bytes 1, 2, 3, 4, read as 0x04030201.
  ASSERT_TRUE(DecodeTga(spill.data(), spill.size(), w, h, px));
  EXPECT_EQ(px, (std::vector<uint32_t>{0x04030201, 0x04030201}));
}

}  // namespace tga_test
}  // namespace
