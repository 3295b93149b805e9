#pragma once
// Test-only LZSS encoder: writes blocks that the game's decoder reads ("LZSS", decoded size,
// groups of a flag byte and up to eight literal or copy items over a 4096-byte ring that starts
// zero-filled with its write index at 0xFF0).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {
// Greedy matching over the last 4095 bytes written (copies of 3 to 18 bytes).
std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size);
inline std::vector<uint8_t> LzssEncode(const std::vector<uint8_t>& data) { return LzssEncode(data.data(), data.size()); }
// A block of literals only (a flag byte 0xFF before every eight bytes).
std::vector<uint8_t> LzssLiterals(const std::vector<uint8_t>& data);
}  // namespace testsupport
