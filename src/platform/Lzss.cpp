// LZSS blocks: "LZSS", the decoded size (u32 little-endian), then groups of one flag byte and
// up to eight items. A flag bit of 1 (taken from the least significant bit upward) is a literal
// byte; 0 is a two-byte copy from a 4096-byte ring that starts zero-filled with its write index
// at 0xFF0.
#include <array>
#include <cstring>

#include "platform/LunaFile.h"

namespace LunaFile {

bool DecodeLzss(const uint8_t* block, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  if (!block || size < 8 || std::memcmp(block, "LZSS", 4) != 0) return false;
  const uint32_t decoded = static_cast<uint32_t>(block[4]) | static_cast<uint32_t>(block[5]) << 8 |
                           static_cast<uint32_t>(block[6]) << 16 | static_cast<uint32_t>(block[7]) << 24;
  if (decoded > kMaxLzssDecodedSize) return false;
  // A group of 17 coded bytes yields at most 144 bytes (eight copies of 18): a stream too short
  // for the announced size is refused before the output is allocated.
  if (static_cast<uint64_t>(size - 8) * 9 < decoded) return false;

  std::vector<uint8_t> result(decoded);
  std::array<uint8_t, 4096> ring{};
  unsigned r = 0xFF0;
  size_t in = 8;
  size_t o = 0;
  unsigned flags = 0;
  int flagBits = 0;
  uint8_t* dst = result.data();

  while (o < decoded) {
    if (flagBits == 0) {
      if (in >= size) return false;  // the coded stream ended before the decoded size
      flags = block[in++];
      flagBits = 8;
    }
    const bool literal = flags & 1u;
    flags >>= 1;
    --flagBits;
    if (literal) {
      if (in >= size) return false;
      const uint8_t c = block[in++];
      dst[o++] = c;
      ring[r] = c;
      r = (r + 1) & 0xFFF;
    } else {
      if (size - in < 2) return false;
      const unsigned b0 = block[in], b1 = block[in + 1];
      in += 2;
      const unsigned p = b0 | ((b1 & 0xF0u) << 4);
      const unsigned length = (b1 & 0x0Fu) + 3;
      // The ring is written while it is read, so a copy may repeat the bytes it is producing.
      for (unsigned i = 0; i < length; ++i) {
        const uint8_t c = ring[(p + i) & 0xFFF];
        dst[o++] = c;
        if (o == decoded) break;
        ring[r] = c;
        r = (r + 1) & 0xFFF;
      }
    }
  }
  out.swap(result);
  return true;
}

}  // namespace LunaFile
