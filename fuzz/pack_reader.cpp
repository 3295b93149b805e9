// Fuzz target: a PACK archive registered in a slot, then looked up, loaded and streamed.
// The first input byte picks options; the rest is the archive. With option bit 0 set, each
// entry's checksum is filled in from its own name field, so lookups by those names can hit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/LunaFile.h"

namespace fuzz_pack {
// Names from the entries' name fields, as far as the input holds them.
std::vector<std::string> EntryNames(const std::vector<uint8_t>& a) {
  std::vector<std::string> names;
  for (size_t at = 8; at + 80 <= a.size() && names.size() < 16; at += 80) {
    const char* p = reinterpret_cast<const char*>(a.data() + at);
    names.emplace_back(p, strnlen(p, 64));
  }
  return names;
}

// Loads and streams read the disk for loose files first: keep to names inside the folder.
bool StaysInside(const std::string& n) {
  return !n.empty() && n[0] != '/' && n[0] != '\\' && n.find("..") == std::string::npos;
}
}  // namespace fuzz_pack

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t options = data[0];
  std::vector<uint8_t> archive(data + 1, data + size);
  std::vector<std::string> names = fuzz_pack::EntryNames(archive);
  if (options & 1) {
    for (size_t i = 0; i < names.size(); ++i) {
      const uint32_t c = LunaFile::NameCrc32(names[i].c_str());
      for (int k = 0; k < 4; ++k) archive[8 + 80 * i + 64 + static_cast<size_t>(k)] = static_cast<uint8_t>(c >> (8 * k));
    }
  }
  // Two names every data set has, whatever the archive holds.
  for (const char* known : {"img/dodeza.png", "stage/stagelist.bin"}) names.emplace_back(known);

  const std::string path = fuzzsupport::ScratchPath("pack");
  if (!fuzzsupport::WriteScratch(path, archive.data(), archive.size())) return 0;
  LunaFile::ClearPackSlots();
  LunaFile::SetPackFile(0, "", path.c_str());
  std::vector<uint8_t> buffer(4096);
  for (const std::string& n : names) {
    uint32_t offset = 0, stored = 0;
    LunaFile::FindPackEntry(0, n.c_str(), offset, stored);
    if (!fuzz_pack::StaysInside(n)) continue;
    std::vector<uint8_t> whole;
    LunaFile::Load(n.c_str(), whole);
    std::string key;
    LunaFile::ResolvePath(n.c_str(), key);
    if (LunaFile::Stream* s = LunaFile::FileOpen(n.c_str())) {
      const uint32_t total = LunaFile::FileSize(s);
      uint64_t got = 0;
      for (int r; (r = LunaFile::FileRead(static_cast<uint32_t>(buffer.size()), s, buffer.data())) > 0;) got += static_cast<uint64_t>(r);
      if (got > total) abort();
      if (total > 8 && LunaFile::FileSeek(s, -8, SEEK_END) && LunaFile::FileRead(4096, s, buffer.data()) != 8) abort();
      LunaFile::FileClose(s);
    }
  }
  LunaFile::ClearPackSlots();
  remove(path.c_str());
  return 0;
}
