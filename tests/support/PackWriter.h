#pragma once
// Test fixtures for the data search: PACK archives and files on disk.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {
struct PackMember {
  std::string name;
  std::vector<uint8_t> data;
};

// The member checksum: CRC-32 of the name in upper case with '\\' for '/'.
uint32_t PackChecksum(const std::string& name);
// A PACK archive: "PACK", count, the 80-byte entries sorted by checksum, then the data of each
// member in the order given.
std::vector<uint8_t> BuildPack(const std::vector<PackMember>& members);
// Byte offset of entry i's fields in an archive built above.
constexpr size_t PackEntryOffset(size_t i) { return 8 + 80 * i; }
void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);

std::vector<uint8_t> Bytes(const std::string& text);
// Writes a file, creating its folders.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
inline void WriteFile(const std::string& path, const std::string& text) { WriteFile(path, Bytes(text)); }
}  // namespace testsupport
