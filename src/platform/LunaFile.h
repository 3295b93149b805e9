#pragma once
// The data search: 16 pack slots, each a loose-file folder and a PACK archive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace LunaFile {
constexpr int kPackSlots = 16;
struct Stream;

void SetPackFile(int slot, const char* root, const char* packFile);
void ClearPackSlots();   // the boot's clearing of all 16 slots
void ClosePackFiles();

// The largest file any whole-file load takes: a picture at the side limit stored the least
// compact way (see CTexture); nothing else the game loads whole comes near it.
constexpr size_t kMaxWholeFileBytes = 96u << 20;
// A whole file by the search order, LZSS members unpacked. A file, a member or an LZSS block
// that would give more than `maxBytes` (the most the caller's format can hold) is refused with a
// log line, as if it were missing.
bool Load(const char* name, std::vector<uint8_t>& data, size_t maxBytes = kMaxWholeFileBytes);
// The path the search would read (a loose path, or the member name): the key for sharing textures.
bool ResolvePath(const char* name, std::string& out);

// What tells one state of a file from another without reading it: the disk file's (for a member,
// the archive's) device, inode, size and modification time, and the member's place in it. A file
// rewritten or replaced gets another.
struct FileIdentity {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedNs = 0;
  uint64_t memberOffset = 0, memberSize = 0;
  bool operator==(const FileIdentity&) const = default;
};
// The identity of the file the search would read now; false when there is none.
bool Identify(const char* name, FileIdentity& out);

Stream* FileOpen(const char* name);  // raw bytes by the search order; null when not found
int FileRead(uint32_t count, Stream* stream, void* buffer);  // bytes read
bool FileSeek(Stream* stream, int64_t offset, int whence);   // SEEK_SET / SEEK_CUR / SEEK_END within the file or member
int64_t FileTell(Stream* stream);
uint32_t FileSize(Stream* stream);
void FileClose(Stream* stream);  // puts back the access time the file had at opening
// A stream from one root pair outside the slots: the loose file under `folder`, else the member
// of the archive `archive`; null when neither holds `name`.
Stream* FileOpenInRoot(const char* folder, const char* archive, const char* name);

// LZSS: a block beginning "LZSS"; false for anything malformed.
bool DecodeLzss(const uint8_t* block, size_t size, std::vector<uint8_t>& out);

// A disk path as the data was authored on a case-insensitive system: letter case and '/' or
// '\\' do not matter. Fills `actual` with the existing path; false when nothing matches.
bool ResolveDiskPath(const std::string& path, std::string& actual);

// Folder listings behind the case-insensitive lookup are read once per folder and read again
// only when the folder's modification time changes. This drops them all (tests that create
// files in quick succession).
void ForgetDiskListings();

// The most entries an archive's table may claim; an archive claiming more is refused (its slot
// serves loose files only).
constexpr uint32_t kMaxPackEntries = 1000000;
// The largest decoded size an LZSS block may announce; larger blocks are refused.
constexpr uint32_t kMaxLzssDecodedSize = kMaxWholeFileBytes;

// Member names: upper case, '\\' for '/', Shift-JIS pairs copied unchanged; the checksum is the
// standard CRC-32 of that normalised name without its terminator.
std::string NormalizePackName(const char* name);
uint32_t NameCrc32(const char* name);
// The member of `slot`'s archive stored under `name` (any letter case, '/' or '\\'); false when
// the slot has no archive, no entry matches, or the entry points past the end of the archive.
bool FindPackEntry(int slot, const char* name, uint32_t& offset, uint32_t& size);
}  // namespace LunaFile
