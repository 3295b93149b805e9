/*
 * Builds PACK archive bytes for the data-search tests and writes fixture files. BuildPack lays out
 * a header, a table of 80-byte entries ordered by PackChecksum, and then the member data in the
 * order given; each entry points back at its data by offset.
 */
#include "support/PackWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace testsupport {

uint32_t PackChecksum(const std::string& name) {
  std::string n = name;
  for (char& c : n) {
    // For example, "data/a.txt" is hashed as "DATA\A.TXT", so names that differ only in case or
    // slash direction get the same checksum.
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(n.data()), static_cast<uInt>(n.size())));
}

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> BuildPack(const std::vector<PackMember>& members) {
  std::vector<size_t> order(members.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort is stable, so members with equal checksums keep their given order in the table.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return PackChecksum(members[a].name) < PackChecksum(members[b].name); });
  std::vector<uint8_t> out(8 + 80 * members.size(), 0);
  std::memcpy(out.data(), "PACK", 4);
  PutLe32(out, 4, static_cast<uint32_t>(members.size()));
  std::vector<uint32_t> offsets(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    // Data starts right after the table: with two members, the first member's data starts at 8 +
    // 160 = 168.
    offsets[i] = static_cast<uint32_t>(out.size());
    out.insert(out.end(), members[i].data.begin(), members[i].data.end());
  }
  for (size_t k = 0; k < order.size(); ++k) {
    const PackMember& m = members[order[k]];
    const size_t e = PackEntryOffset(k);
    // out was zero-filled on construction, so a name of up to 63 bytes stays zero-terminated in
    // its 64-byte field and longer names are cut; bytes 68 to 71 stay zero.
    std::memcpy(out.data() + e, m.name.data(), std::min<size_t>(m.name.size(), 63));
    PutLe32(out, e + 64, PackChecksum(m.name));
    PutLe32(out, e + 72, offsets[order[k]]);
    PutLe32(out, e + 76, static_cast<uint32_t>(m.data.size()));
  }
  return out;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
