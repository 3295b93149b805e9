// Stand-in until the PACK search lands: loose files under the working folder only.
#include "platform/LunaFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace LunaFile {
// Each Stream owns one C file handle opened for binary reading: FileOpen allocates it with new,
// and FileClose closes the handle and deletes it, so each opened stream takes one FileClose.
struct Stream {
  FILE* f;
};
// The pack calls accept their arguments and keep nothing, so names are opened as plain paths from
// the working folder.
void SetPackFile(int, const char*, const char*) {}
void ClearPackSlots() {}
void ClosePackFiles() {}
// Reads the whole file into data, replacing what it held; false only when the file cannot be
// opened.
bool Load(const char* name, std::vector<uint8_t>& data) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
// Succeeds when the name opens for reading, and out is then the name unchanged.
bool ResolvePath(const char* name, std::string& out) {
  FILE* f = fopen(name, "rb");
  if (!f) return false;
  fclose(f);
  out = name;
  return true;
}
Stream* FileOpen(const char* name) {
  FILE* f = fopen(name, "rb");
  return f ? new Stream{f} : nullptr;
}
int FileRead(uint32_t count, Stream* s, void* buffer) {
  return s ? static_cast<int>(fread(buffer, 1, count, s->f)) : 0;
}
bool FileSeek(Stream* s, int64_t offset, int whence) { return s && fseek(s->f, offset, whence) == 0; }
int64_t FileTell(Stream* s) { return s ? ftell(s->f) : -1; }
// Seeks to the end to read the length, then back to the saved position, so a read under way goes
// on where it was.
uint32_t FileSize(Stream* s) {
  if (!s) return 0;
  long pos = ftell(s->f);
  fseek(s->f, 0, SEEK_END);
  long size = ftell(s->f);
  fseek(s->f, pos, SEEK_SET);
  return static_cast<uint32_t>(size);
}
void FileClose(Stream* s) {
  if (!s) return;
  fclose(s->f);
  delete s;
}
// Every block is refused.
bool DecodeLzss(const uint8_t*, size_t, std::vector<uint8_t>&) { return false; }
// Only the exact path is tried, so letter case and separators must match the disk.
bool ResolveDiskPath(const std::string& path, std::string& actual) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  fclose(f);
  actual = path;
  return true;
}
}  // namespace LunaFile
