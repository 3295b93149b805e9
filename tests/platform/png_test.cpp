/*
 * Tests DecodePng by encoding known pixels with MakePng or MakeStoredPng and checking the decoded
 * ARGB, by plain and Adam7 interlaced runs, and by a list of malformed files that must all fail.
 * The malformed files are made by patching a good PNG in place: a flipped byte under an unchanged
 * CRC, a cut-off tail, an IHDR size rewritten with its CRC recomputed, or an extra chunk whose
 * stated length runs far past the bytes that follow. In AddressSanitizer builds, malloc hooks
 * record the largest single allocation made during each failing decode; elsewhere that record
 * stays 0 and its check passes.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <atomic>
#include <cstring>

#include "platform/Sanitizers.h"

// Outside the file's namespace: the sanitizer runtime's own C function.
#if DODEZA_ADDRESS_SANITIZER
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                        void (*free_hook)(const volatile void*));
#endif

#include "platform/CTexture.h"
#include "support/PngWriter.h"

namespace {
namespace png_test {

namespace {
// Offset of the first byte of a chunk's type field, or npos.
size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
  // The chunks start after the 8-byte signature. Each chunk is a 4-byte big-endian length, a
  // 4-byte type, the data and a 4-byte CRC, so the next chunk begins at pos + 12 + len.
  size_t pos = 8;
  while (pos + 8 <= png.size()) {
    uint32_t len = (uint32_t(png[pos]) << 24) | (uint32_t(png[pos + 1]) << 16) | (uint32_t(png[pos + 2]) << 8) | png[pos + 3];
    if (memcmp(&png[pos + 4], type, 4) == 0) return pos + 4;
    pos += 12 + len;
  }
  return std::string::npos;
}

// Writes `v` big-endian, so 0x01020304 becomes 01 02 03 04. It does no bounds check: the caller
// must leave four bytes at `at`.
void Put32(std::vector<uint8_t>& png, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the IHDR size and its CRC, so only the size is wrong.
std::vector<uint8_t> WithSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
  // Width sits at type + 4 and height at type + 8. The CRC covers the 4 type bytes plus the 13
  // data bytes and is stored right after them at type + 17. This expects the file to have an IHDR
  // chunk.
  size_t type = FindChunk(png, "IHDR");
  Put32(png, type + 4, w);
  Put32(png, type + 8, h);
  uint32_t crc = static_cast<uint32_t>(crc32(0, &png[type], 4 + 13));
  Put32(png, type + 4 + 13, crc);
  return png;
}

// The largest single allocation made while tracking (sanitizer builds only; 0 elsewhere).
std::atomic<bool> g_tracking{false};
std::atomic<size_t> g_largest{0};
#if DODEZA_ADDRESS_SANITIZER
void OnMalloc(const volatile void*, size_t size) {
  // Only allocations made while `g_tracking` is set count, so each decode is measured apart from
  // the test's own setup.
  if (g_tracking && size > g_largest) g_largest = size;
}
void OnFree(const volatile void*) {}
// Set at static initialisation, so the hooks are in place before any test runs.
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
#endif

// A chunk of `type` claiming `length` bytes, followed by a few bytes of data, inserted after IHDR.
std::vector<uint8_t> WithChunkAfterHeader(const std::vector<uint8_t>& png, const char* type, uint32_t length) {
  // This is the end of the IHDR chunk: type, 13 data bytes, CRC. The chunk inserted there holds an
  // 8-byte header and 16 bytes of 0x41 with no CRC. Its stated `length` is far more than the file
  // holds, so only a decoder that checks the length against the data left can refuse it without
  // allocating.
  size_t after = FindChunk(png, "IHDR") + 4 + 13 + 4;
  std::vector<uint8_t> chunk(8 + 16, 0x41);
  Put32(chunk, 0, length);
  memcpy(&chunk[4], type, 4);
  std::vector<uint8_t> out(png.begin(), png.begin() + static_cast<long>(after));
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.begin() + static_cast<long>(after), png.end());
  return out;
}

// Neighbouring pixels alternate between opaque and half-alpha colours, so a swapped channel, a
// lost alpha or a shifted row each changes the output.
std::vector<uint32_t> Checker(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = ((x + y) & 1) ? 0xFF102030u : 0x80C0D0E0u;
  return px;
}
}  // namespace

TEST(DecodePng, ReadsPixelsAsArgbPlainAndInterlaced) {
  for (bool interlaced : {false, true}) {
    auto px = Checker(7, 5);
    auto png = MakePng(7, 5, px, interlaced);
    int w = 0, h = 0;
    std::vector<uint32_t> out;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), w, h, out)) << interlaced;
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(out, px);
  }
}

TEST(DecodePng, RefusesHostileInput) {
  const auto good = MakePng(16, 16, Checker(16, 16));
  size_t idat = FindChunk(good, "IDAT");
  ASSERT_NE(idat, std::string::npos);

  auto badCrc = good;
  // `idat` points at the type field, so idat + 6 is the third byte of the chunk's data.
  badCrc[idat + 6] ^= 0x55;  // a byte of the compressed data: the chunk's CRC no longer matches

  auto badIhdrCrc = good;
  // This flips the low bit of the last IHDR data byte (type + 16) and leaves the stored CRC
  // unchanged.
  badIhdrCrc[FindChunk(good, "IHDR") + 13 + 4 - 1] ^= 1;

  // A huge but allowed size whose data ends early must fail without allocating the full image.
  auto bigTruncated = WithSize(good, 16000, 16000);
  // WithSize keeps the byte length, so `idat` still applies. The file keeps its header and a few
  // IDAT bytes, while 16000 x 16000 ARGB would need 1,024,000,000 bytes.
  bigTruncated.resize(idat + 20);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"garbage", std::vector<uint8_t>(300, 0xAB)},
      {"truncated in IHDR", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"truncated in IDAT", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(idat) + 10)},
      {"missing IEND", std::vector<uint8_t>(good.begin(), good.end() - 12)},
      {"bad IDAT CRC", badCrc},
      {"bad IHDR CRC", badIhdrCrc},
      {"width above the limit", WithSize(good, kMaxImageSide + 1, 16)},
      {"height absurd", WithSize(good, 16, 0x7FFFFFFF)},
      {"zero width", WithSize(good, 0, 16)},
      {"huge size, truncated data", bigTruncated},
      {"text chunk claiming 1.9 GB", WithChunkAfterHeader(good, "tEXt", 0x73114725)},
      {"profile chunk claiming 2 GB", WithChunkAfterHeader(good, "iCCP", 0x7FFFFFFF)},
      {"unknown chunk claiming 1 GB", WithChunkAfterHeader(good, "abCd", 0x40000000)},
  };
  for (const Case& c : cases) {
    int w = -1, h = -1;
    std::vector<uint32_t> out;
    // Reset for each case, so the maximum checked below (64 << 20, i.e. 64 MiB) belongs to that
    // case alone.
    g_largest = 0;
    g_tracking = true;
    EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), w, h, out)) << c.name;
    g_tracking = false;
    // What the file claims never turns into memory it does not hold.
    EXPECT_LT(g_largest.load(), size_t{64} << 20) << c.name;
  }
}

TEST(DecodePng, ReadsEveryStoredLayoutAsArgb) {
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255};  // red, green, blue
  // A 9 x 9 picture of palette indices (x + y) % 3, so every Adam7 pass holds pixels.
  std::vector<uint8_t> indices;
  std::vector<uint32_t> fromPalette;
  // The one-entry transparency list gives palette entry 0 an alpha of 0x80; the entries it doesn't
  // reach decode as opaque.
  const uint32_t withAlpha[] = {0x80FF0000u, 0xFF00FF00u, 0xFF0000FFu};
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      indices.push_back(static_cast<uint8_t>((x + y) % 3));
      fromPalette.push_back(withAlpha[(x + y) % 3]);
    }
  auto layout = [](int w, int h, int type, int depth, std::vector<uint8_t> palette = {},
                   std::vector<uint8_t> transparency = {}, bool interlaced = false) {
    PngLayout l;
    l.width = w;
    l.height = h;
    l.colorType = type;
    l.bitDepth = depth;
    l.palette = std::move(palette);
    l.transparency = std::move(transparency);
    l.interlaced = interlaced;
    return l;
  };
  // Worked rows: at 2 bits, 0x18 holds indices 0, 1, 2 and 0x90 holds 2, 1, 0, giving red, green,
  // blue, then blue, green, red. At 1 bit, 0xA0 and 0x40 give white, black, white, then black,
  // white, black. The grey key {0x00, 0x40} means 16-bit grey 0x0040, so those pixels get alpha 0.
  // At 16 bits, each sample keeps its high byte: R 0x12, G 0x56, B 0x9A, A 0xDE.
  struct Case {
    const char* name;
    PngLayout layout;
    std::vector<uint8_t> stored;
    std::vector<uint32_t> argb;
  } cases[] = {
      {"palette, 8 bits, with alphas", layout(9, 9, PNG_COLOR_TYPE_PALETTE, 8, rgb, {0x80}), indices, fromPalette},
      {"palette, interlaced", layout(9, 9, PNG_COLOR_TYPE_PALETTE, 8, rgb, {0x80}, true), indices, fromPalette},
      {"palette, 2 bits", layout(3, 2, PNG_COLOR_TYPE_PALETTE, 2, rgb), {0x18, 0x90},
       {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}},
      {"grey, 1 bit", layout(3, 2, PNG_COLOR_TYPE_GRAY, 1), {0xA0, 0x40},
       {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u}},
      {"grey, 8 bits, keyed", layout(3, 2, PNG_COLOR_TYPE_GRAY, 8, {}, {0x00, 0x40}),
       {0x00, 0x40, 0xFF, 0x40, 0x80, 0x40},
       {0xFF000000u, 0x00404040u, 0xFFFFFFFFu, 0x00404040u, 0xFF808080u, 0x00404040u}},
      {"grey with alpha", layout(3, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8), {0x10, 0x20, 0x30, 0x40, 0x50, 0x60},
       {0x20101010u, 0x40303030u, 0x60505050u}},
      {"RGB", layout(3, 1, PNG_COLOR_TYPE_RGB, 8), {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {0xFF010203u, 0xFF040506u, 0xFF070809u}},
      {"RGBA, 16 bits", layout(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16), {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0},
       {0xDE12569Au}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = MakeStoredPng(c.layout, c.stored);
    ASSERT_FALSE(png.empty()) << c.name;
    int w = 0, h = 0;
    std::vector<uint32_t> out;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), w, h, out)) << c.name;
    EXPECT_EQ(w, c.layout.width) << c.name;
    EXPECT_EQ(h, c.layout.height) << c.name;
    EXPECT_EQ(out, c.argb) << c.name;
  }
}

}  // namespace png_test
}  // namespace
