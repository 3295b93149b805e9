/*
 * Builds LZSS blocks for the decoder: "LZSS" and the decoded size as 32 bits little-endian, then
 * either greedy hash-chain matching or literals only.
 */
#include "support/LzssEncoder.h"

#include <algorithm>
#include <cstring>

namespace testsupport {
namespace {
void PutHeader(std::vector<uint8_t>& out, size_t size) {
  out = {'L', 'Z', 'S', 'S'};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  PutHeader(out, size);
  // A 4095-byte window keeps copies inside the 4096-byte ring, and 18 is 3 plus the largest 4-bit
  // length. kChain limits how many earlier positions are tried for each byte.
  constexpr size_t kWindow = 4095, kMin = 3, kMax = 18, kChain = 64;
  constexpr size_t kHashSize = 1 << 15;
  // head holds each hash bucket's latest position; prev links each position to the one before it
  // with the same hash.
  std::vector<int64_t> head(kHashSize, -1), prev(size, -1);
  auto hash = [&](size_t i) {
    // Reads three bytes: insert guards this itself, and the search runs only when i + kMin <=
    // size.
    return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1);
  };
  auto insert = [&](size_t i) {
    if (i + 2 >= size) return;
    const size_t h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };
  // A flag byte is reserved before every eight items, and its bits are filled as the items are
  // chosen.
  size_t flagAt = 0;
  int bit = 8;
  size_t i = 0;
  while (i < size) {
    if (bit == 8) {
      flagAt = out.size();
      out.push_back(0);
      bit = 0;
    }
    size_t bestLen = 0, bestPos = 0;
    if (i + kMin <= size) {
      const size_t limit = std::min(kMax, size - i);
      size_t tries = 0;
      for (int64_t j = head[hash(i)]; j >= 0 && tries < kChain; j = prev[static_cast<size_t>(j)], ++tries) {
        // The chain runs from newest to oldest, so the first position that is too far ends the
        // search.
        if (i - static_cast<size_t>(j) > kWindow) break;
        size_t len = 0;
        // Overlapping matches are fine: the decoder writes the ring while it reads it.
        while (len < limit && data[static_cast<size_t>(j) + len] == data[i + len]) ++len;
        // The strict comparison keeps the nearest of equally long matches.
        if (len > bestLen) {
          bestLen = len;
          bestPos = static_cast<size_t>(j);
          if (len == limit) break;
        }
      }
    }
    if (bestLen >= kMin) {
      // The byte at bestPos sits at ring index 0xFF0 + bestPos, modulo 4096. For bestPos 0x200
      // with length 5, p is 0x1F0, giving 0xF0 and then (0x10 | 2) = 0x12.
      const unsigned p = static_cast<unsigned>((0xFF0 + bestPos) & 0xFFF);
      out.push_back(static_cast<uint8_t>(p & 0xFF));
      out.push_back(static_cast<uint8_t>(((p >> 4) & 0xF0) | (bestLen - kMin)));
      // Each covered position enters the hash, so later matches can start inside this copy.
      for (size_t k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      // A set bit marks a literal; a copy leaves its bit 0.
      out[flagAt] |= static_cast<uint8_t>(1u << bit);
      out.push_back(data[i]);
      insert(i);
      ++i;
    }
    ++bit;
  }
  return out;
}

std::vector<uint8_t> LzssLiterals(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  PutHeader(out, data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    // 0xFF marks all eight items as literals. In a last group with fewer items, the extra bits go
    // unused.
    if (i % 8 == 0) out.push_back(0xFF);
    out.push_back(data[i]);
  }
  return out;
}
}  // namespace testsupport
