// LZSS blocks: the decoder's cases, damaged blocks and a round trip through the test encoder.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/LunaFile.h"
#include "support/LzssEncoder.h"

namespace {
namespace lzss_test {

namespace {

// Builds a block as the decoder reads it: the magic "LZSS", then the decoded size in four bytes,
// least significant first, then the coded bytes. For example, a size of 19 gives 13 00 00 00.
std::vector<uint8_t> Block(uint32_t decodedSize, std::vector<uint8_t> coded) {
  std::vector<uint8_t> b = {'L', 'Z', 'S', 'S'};
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(decodedSize >> (8 * i)));
  b.insert(b.end(), coded.begin(), coded.end());
  return b;
}

// Copies the string's bytes with no terminator, so that Text("LZSS") is exactly the four magic
// bytes.
std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(Lzss, DecodesTheBlockFormat) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    std::vector<uint8_t> expect;
  };
  const Case cases[] = {
      {"eight literals after a flag byte 0xFF", Block(8, {0xFF, 'D', 'o', 'd', 'e', 'z', 'a', '!', '?'}),
       Text("Dodeza!?")},
      // p = 0xF0 | (0xF0 << 4) = 0xFF0, length (0 & 0x0F) + 3: the zero-filled ring.
      {"a copy at the start reads zeros", Block(3, {0x00, 0xF0, 0xF0}), {0, 0, 0}},
      // A literal lands at 0xFF0; a copy from p = r - 1 of length 18 repeats it.
      {"a copy from r - 1 repeats the last byte", Block(19, {0x01, 'A', 0xF0, 0xFF}), Text(std::string(19, 'A'))},
      {"the decoded size may end inside a copy", Block(10, {0x01, 'A', 0xF0, 0xFF}), Text(std::string(10, 'A'))},
      {"decoded size 0", Block(0, {}), {}},
      // Twenty literals fill 0xFF0..0x1003; the write index wraps, so ring position 0 holds the
      // seventeenth byte ('G').
      {"the ring wraps at 4096",
       Block(24, {0xFF, '0', '1', '2', '3', '4', '5', '6', '7', 0xFF, '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 0x0F,
                  'G', 'H', 'I', 'J', 0x00, 0x01}),
       Text("0123456789ABCDEFGHIJGHIJ")},
      {"flag bits are taken from the least significant bit",
       Block(9, {0x1A /* copy, literal, copy, literal, literal */, 0xF0, 0xF0, 'x', 0xF0, 0xF0, 'y', 'z'}),
       {0, 0, 0, 'x', 0, 0, 0, 'y', 'z'}},
  };
  // Each case's out starts as {9, 9}, so a match with the expected bytes also shows that the
  // decoder replaces out rather than appending to it.
  for (const Case& c : cases) {
    std::vector<uint8_t> out = {9, 9};
    ASSERT_TRUE(LunaFile::DecodeLzss(c.block.data(), c.block.size(), out)) << c.what;
    EXPECT_EQ(out, c.expect) << c.what;
  }
}

TEST(Lzss, RefusesDamagedBlocks) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
  };
  const Case cases[] = {
      {"no magic", {'L', 'Z', 'S', 'X', 1, 0, 0, 0, 0xFF, 'a'}},
      {"shorter than 8 bytes", Text("LZSS\x01")},
      {"only the magic", Text("LZSS")},
      {"no flag byte", Block(1, {})},
      {"literals run out", Block(5, {0xFF, 'a', 'b', 'c'})},
      {"a copy cut after one byte", Block(5, {0x00, 0xF0})},
      {"the next flag byte is missing", Block(9, {0xFF, '1', '2', '3', '4', '5', '6', '7', '8'})},
      {"100 MiB announced by a few coded bytes", Block(100u << 20, {0x00, 0xF0, 0xFF})},
      {"decoded size above 256 MiB", Block((256u << 20) + 1, {0xFF, 'a'})},
      {"decoded size 0xFFFFFFFF", Block(0xFFFFFFFFu, {0xFF, 'a'})},
  };
  // A refused block must leave out empty too, not keep the two bytes it started with or a partly
  // decoded prefix.
  for (const Case& c : cases) {
    std::vector<uint8_t> out = {9, 9};
    EXPECT_FALSE(LunaFile::DecodeLzss(c.block.data(), c.block.size(), out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
  std::vector<uint8_t> out;
  // No data at all is refused as well.
  EXPECT_FALSE(LunaFile::DecodeLzss(nullptr, 0, out));
}

TEST(Lzss, RoundTripsThroughTheEncoder) {
  // The fixed seed gives the same random payload on every run, so a failure can be reproduced.
  std::mt19937 rng(7);
  // The one- and two-byte payloads are shorter than the shortest copy of three bytes, so they can
  // only be coded as literals.
  std::vector<std::vector<uint8_t>> payloads = {{}, {42}, Text("ab"), Text(std::string(5000, 'z'))};
  std::vector<uint8_t> random(20000), text, mixed;
  for (auto& b : random) b = static_cast<uint8_t>(rng());
  for (int i = 0; i < 3000; ++i) {
    const std::string line = "Stage " + std::to_string(i % 13) + " cleared. Coins: " + std::to_string(i * 7 % 100) + "\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  // Repeats farther back than the 4096-byte ring reaches must not be used.
  for (int i = 0; i < 30; ++i) {
    // The random chunks grow from 3000 bytes by 97 each round, so the previous text copy lies 3500
    // + 97i bytes back. That is within the ring up to i = 6 (4082), but at i = 7 it is 4179, and
    // the encoder must not copy from there.
    mixed.insert(mixed.end(), random.begin(), random.begin() + 3000 + i * 97);
    mixed.insert(mixed.end(), text.begin(), text.begin() + 500);
  }
  payloads.push_back(random);
  payloads.push_back(text);
  payloads.push_back(mixed);
  for (const auto& p : payloads) {
    const std::vector<uint8_t> block = testsupport::LzssEncode(p);
    std::vector<uint8_t> out;
    // The size in the message tells which payload failed.
    ASSERT_TRUE(LunaFile::DecodeLzss(block.data(), block.size(), out)) << p.size();
    EXPECT_EQ(out, p) << p.size();
    // The literal-only block is decoded into the same out, which still holds the previous decode,
    // so it has to be replaced again.
    const std::vector<uint8_t> literal = testsupport::LzssLiterals(p);
    ASSERT_TRUE(LunaFile::DecodeLzss(literal.data(), literal.size(), out));
    EXPECT_EQ(out, p);
  }
  // The repetitive text must shrink to under a third of its size, so the encoder really uses
  // copies.
  EXPECT_LT(testsupport::LzssEncode(text).size(), text.size() / 3);
}

}  // namespace lzss_test
}  // namespace
