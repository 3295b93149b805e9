#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                        void (*free_hook)(const volatile void*));
#endif

#include "platform/CTexture.h"
#include "support/PngWriter.h"

namespace {
// Offset of the first byte of a chunk's type field, or npos.
size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
  size_t pos = 8;
  while (pos + 8 <= png.size()) {
    uint32_t len = (uint32_t(png[pos]) << 24) | (uint32_t(png[pos + 1]) << 16) | (uint32_t(png[pos + 2]) << 8) | png[pos + 3];
    if (memcmp(&png[pos + 4], type, 4) == 0) return pos + 4;
    pos += 12 + len;
  }
  return std::string::npos;
}

void Put32(std::vector<uint8_t>& png, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the IHDR size and its CRC, so only the size is wrong.
std::vector<uint8_t> WithSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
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
#if defined(__SANITIZE_ADDRESS__)
void OnMalloc(const volatile void*, size_t size) {
  if (g_tracking && size > g_largest) g_largest = size;
}
void OnFree(const volatile void*) {}
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
#endif

// A chunk of `type` claiming `length` bytes, followed by a few bytes of data, inserted after IHDR.
std::vector<uint8_t> WithChunkAfterHeader(const std::vector<uint8_t>& png, const char* type, uint32_t length) {
  size_t after = FindChunk(png, "IHDR") + 4 + 13 + 4;
  std::vector<uint8_t> chunk(8 + 16, 0x41);
  Put32(chunk, 0, length);
  memcpy(&chunk[4], type, 4);
  std::vector<uint8_t> out(png.begin(), png.begin() + static_cast<long>(after));
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.begin() + static_cast<long>(after), png.end());
  return out;
}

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
  badCrc[idat + 6] ^= 0x55;  // a byte of the compressed data: the chunk's CRC no longer matches

  auto badIhdrCrc = good;
  badIhdrCrc[FindChunk(good, "IHDR") + 13 + 4 - 1] ^= 1;

  // A huge but allowed size whose data ends early must fail without allocating the full image.
  auto bigTruncated = WithSize(good, 16000, 16000);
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
    g_largest = 0;
    g_tracking = true;
    EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), w, h, out)) << c.name;
    g_tracking = false;
    // What the file claims never turns into memory it does not hold.
    EXPECT_LT(g_largest.load(), size_t{64} << 20) << c.name;
  }
}
