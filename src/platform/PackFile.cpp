// The data search: 16 pack slots, each a folder of loose files and a PACK archive, searched in
// slot order (loose file first, then the archive's member), then the bare name.
//
// PACK archive (little-endian): "PACK", u32 entry count N, N entries of 80 bytes (64-byte name,
// u32 CRC-32 of the normalised name, u32 unused, u32 offset, u32 stored size) sorted by the
// checksum, then the member data. Members are found by checksum alone.
//
// Names come from data authored on a case-insensitive system with '\\' separators, so loose
// files are matched regardless of letter case and of '/' or '\\' (cached folder listings).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/SjisText.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"
#include "platform/RegularFile.h"

namespace LunaFile {

struct Stream {
  int fd = -1;
  bool member = false;  // a member of an archive (true) or a disk file
  uint64_t base = 0;    // the member's offset in the archive; 0 for a disk file
  uint32_t size = 0;    // the member's stored size or the file's size
  uint64_t pos = 0;     // relative to base
  std::string fileName;
  struct timespec accessed {};  // the file's access time at opening, put back at closing
};

namespace {

constexpr size_t kEntrySize = 80;
constexpr size_t kHeaderSize = 8;

struct PackEntry {
  uint32_t checksum = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
};

struct PackSlot {
  std::string root;         // loose-file folder, ending in '/' when not empty
  std::string archiveName;  // as registered, slashes converted
  std::string archivePath;  // the file that was opened
  int fd = -1;
  uint64_t fileSize = 0;
  struct timespec accessed {};  // the archive's access time before its table was read
  std::vector<PackEntry> entries;
};

std::recursive_mutex& FileLock() {
  static std::recursive_mutex m;
  return m;
}

std::array<PackSlot, kPackSlots>& Slots() {
  static std::array<PackSlot, kPackSlots> slots;
  return slots;
}

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Walks a name byte by byte, mapping each single byte through `map`; a Shift-JIS pair (lead
// byte and the byte after it) is copied unchanged, so a second byte equal to '\\', '/' or a letter
// stays part of its character. A lead byte at the very end is mapped alone: the terminator is
// never taken as its partner.
template <typename Map>
std::string MapNameBytes(const char* in, size_t n, Map map) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t c = static_cast<uint8_t>(in[i]);
    if (IsSjisLead(c) && i + 1 < n) {
      out += in[i];
      out += in[++i];
    } else {
      out += static_cast<char>(map(c));
    }
  }
  return out;
}

// '\\' becomes '/' (the separator here).
std::string ToSlashes(const std::string& in) {
  return MapNameBytes(in.data(), in.size(), [](uint8_t c) { return c == '\\' ? uint8_t{'/'} : c; });
}

// ASCII letters folded to lower case: the key of a folder listing.
std::string FoldName(const std::string& in) {
  return MapNameBytes(in.data(), in.size(),
                      [](uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c - 'A' + 'a') : c; });
}

// ---- folder listings ----

struct Listing {
  bool loaded = false;
  struct timespec mtime {};
  time_t readAt = 0;
  std::unordered_set<std::string> exact;
  std::unordered_map<std::string, std::string> folded;  // folded name -> first name in sorted order
};

std::map<std::pair<dev_t, ino_t>, Listing>& Listings() {
  static std::map<std::pair<dev_t, ino_t>, Listing> listings;
  return listings;
}

// A listing read within two seconds of the folder's last change may miss a file added in the
// same clock tick (the folder's time would not move): such a listing is read again on a miss.
bool IsRacy(const Listing& l) { return l.readAt - l.mtime.tv_sec < 2; }

// The listing of a folder, read once and again whenever the folder's modification time moves
// (or, with `refreshRacy`, while it is too fresh to trust).
const Listing* ListingOf(const std::string& dir, bool refreshRacy) {
  struct stat st {};
  if (stat(dir.empty() ? "." : dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  Listing& l = Listings()[{st.st_dev, st.st_ino}];
  if (l.loaded && l.mtime.tv_sec == st.st_mtim.tv_sec && l.mtime.tv_nsec == st.st_mtim.tv_nsec &&
      !(refreshRacy && IsRacy(l)))
    return &l;
  l = Listing{};
  l.loaded = true;
  l.mtime = st.st_mtim;
  l.readAt = time(nullptr);
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.empty() ? "." : dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  for (auto& n : names) {
    l.folded.emplace(FoldName(n), n);
    l.exact.insert(std::move(n));
  }
  return &l;
}

// The name in `dir` that matches `part` exactly, or else regardless of letter case.
bool MatchName(const std::string& dir, const std::string& part, std::string& found) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Listing* l = ListingOf(dir, attempt == 1);
    if (!l) return false;
    if (l->exact.count(part)) {
      found = part;
      return true;
    }
    auto it = l->folded.find(FoldName(part));
    if (it != l->folded.end()) {
      found = it->second;
      return true;
    }
    if (!IsRacy(*l)) return false;
  }
  return false;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---- archives ----

// Only a regular file opens: something else put in its place since the lookup is not waited on.
int OpenRead(const std::string& path) { return OpenRegularFile(path); }

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t count) {
  auto* p = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    const ssize_t n = pread(fd, p, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    offset += static_cast<uint64_t>(n);
    count -= static_cast<size_t>(n);
  }
  return true;
}

void CloseArchive(PackSlot& s) {
  if (s.fd >= 0) close(s.fd);
  s.fd = -1;
  s.fileSize = 0;
  s.entries.clear();
  s.entries.shrink_to_fit();
}

// Reads and checks the entry table. A table that does not fit in the file or is not sorted by
// checksum is refused: the lookup depends on the order, and nothing may be read past the end.
bool ReadTable(PackSlot& s) {
  uint8_t header[kHeaderSize];
  if (s.fileSize < kHeaderSize) {
    LogPrintf("LunaFile: %s: %llu bytes, too short for an archive; its folder serves loose files only\n",
              s.archivePath.c_str(), static_cast<unsigned long long>(s.fileSize));
    return false;
  }
  if (!ReadAt(s.fd, 0, header, sizeof header)) {
    LogPrintf("LunaFile: %s: the archive could not be read; its folder serves loose files only\n",
              s.archivePath.c_str());
    return false;
  }
  if (std::memcmp(header, "PACK", 4) != 0) {
    LogPrintf("LunaFile: %s: not an archive (no PACK magic); its folder serves loose files only\n",
              s.archivePath.c_str());
    return false;
  }
  const uint64_t count = Le32(header + 4);
  // The count is checked before anything is sized by it: a large (or sparse) file would pass
  // the size test below with a table of gigabytes.
  if (count > kMaxPackEntries) {
    LogPrintf("LunaFile: %s: %llu entries is more than an archive may hold\n", s.archivePath.c_str(),
              static_cast<unsigned long long>(count));
    return false;
  }
  if (kHeaderSize + count * kEntrySize > s.fileSize) {
    LogPrintf("LunaFile: %s: the entry table does not fit in the archive\n", s.archivePath.c_str());
    return false;
  }
  std::vector<uint8_t> table(static_cast<size_t>(count * kEntrySize));
  if (!table.empty() && !ReadAt(s.fd, kHeaderSize, table.data(), table.size())) {
    LogPrintf("LunaFile: %s: the entry table could not be read\n", s.archivePath.c_str());
    return false;
  }
  std::vector<PackEntry> entries(static_cast<size_t>(count));
  for (size_t i = 0; i < entries.size(); ++i) {
    const uint8_t* e = table.data() + i * kEntrySize;
    entries[i] = PackEntry{Le32(e + 64), Le32(e + 72), Le32(e + 76)};
    if (i > 0 && entries[i].checksum < entries[i - 1].checksum) {
      LogPrintf("LunaFile: %s: entries are not sorted by checksum\n", s.archivePath.c_str());
      return false;
    }
  }
  s.entries = std::move(entries);
  return true;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Why a slot has no archive, for the log: nothing by that name, something that is not a file, or
// a file that cannot be opened; and what the slot serves instead.
void LogNoArchive(const PackSlot& s, const char* why) {
  const std::string folder = s.root.empty() ? std::string("the bare path") : "the folder " + s.root;
  if (IsFolder(s.root.empty() ? "." : s.root))
    LogPrintf("LunaFile: %s: %s; %s serves loose files only\n", s.archiveName.c_str(), why, folder.c_str());
  else
    LogPrintf("LunaFile: %s: %s, and no folder %s: nothing is read from this slot\n", s.archiveName.c_str(), why,
              s.root.c_str());
}

// Opens the slot's archive by its name and reads its table. Missing, without the magic or with
// a damaged table: false, and the slot is left without an archive. `report` logs an archive that
// is missing or cannot be opened (the damaged ones always are).
bool OpenArchive(PackSlot& s, bool report = false) {
  CloseArchive(s);
  s.archivePath.clear();
  if (s.archiveName.empty()) return false;
  if (!ResolveDiskPath(s.archiveName, s.archivePath)) {
    struct stat st {};
    if (report) LogNoArchive(s, stat(s.archiveName.c_str(), &st) == 0 ? "not a regular file" : "no archive");
    return false;
  }
  errno = 0;
  s.fd = OpenRead(s.archivePath);
  if (s.fd < 0) {
    const int error = errno;  // none: it opened but is no regular file (replaced since the lookup)
    if (report)
      LogNoArchive(s, error ? (std::string("could not be opened (") + std::strerror(error) + ")").c_str()
                            : "not a regular file");
    return false;
  }
  struct stat st {};
  if (fstat(s.fd, &st) == 0) {
    s.fileSize = static_cast<uint64_t>(st.st_size);
    s.accessed = st.st_atim;
  }
  if (!ReadTable(s)) {
    CloseArchive(s);
    return false;
  }
  return true;
}

// Binary search down to five candidates, then a scan of the rest in rising order.
const PackEntry* FindEntry(const PackSlot& s, uint32_t c) {
  const auto& e = s.entries;
  if (e.empty()) return nullptr;
  if (c < e.front().checksum || c > e.back().checksum) return nullptr;
  size_t lo = 0, hi = e.size() - 1;
  while (hi - lo >= 5) {
    const size_t mid = lo + (hi - lo) / 2;
    if (c == e[mid].checksum) return &e[mid];
    if (c < e[mid].checksum) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  for (size_t i = lo; i <= hi; ++i) {
    if (e[i].checksum == c) return &e[i];
  }
  return nullptr;
}

// The member of a slot, or null; an entry whose data passes the end of the archive is refused.
const PackEntry* FindMember(const PackSlot& s, const char* name) {
  if (s.fd < 0) return nullptr;
  const PackEntry* e = FindEntry(s, NameCrc32(name));
  if (!e) return nullptr;
  if (static_cast<uint64_t>(e->offset) + e->size > s.fileSize) {
    LogPrintf("LunaFile: %s: member %s passes the end of the archive\n", s.archivePath.c_str(), name);
    return nullptr;
  }
  return e;
}

// ---- the search ----

struct Place {
  bool member = false;
  std::string path;  // the disk file, or the archive for a member
  int slot = -1;
  PackEntry entry;
};

// Calls `take` for each place that holds `name`, in search order, until it returns true.
template <typename Take>
bool Search(const char* name, Take take) {
  std::string disk;
  bool bareTried = false;
  for (int i = 0; i < kPackSlots; ++i) {
    const PackSlot& s = Slots()[static_cast<size_t>(i)];
    // A slot that was never registered has an empty root: its loose step is the bare name.
    if (!s.root.empty() || !bareTried) {
      if (s.root.empty()) bareTried = true;
      if (ResolveDiskPath(s.root + name, disk) && take(Place{false, disk, -1, {}})) return true;
    }
    if (const PackEntry* e = FindMember(s, name); e && take(Place{true, s.archivePath, i, *e})) return true;
  }
  if (!bareTried && ResolveDiskPath(name, disk) && take(Place{false, disk, -1, {}})) return true;
  return false;
}

// The most bytes a file or member may hold to give at most `maxBytes` once loaded: an LZSS
// block is at most one flag byte per eight literals longer than what it decodes to, plus its head.
uint64_t StoredLimit(size_t maxBytes) { return static_cast<uint64_t>(maxBytes) + maxBytes / 8 + 16; }

void LogTooLarge(const std::string& what, uint64_t size, size_t maxBytes) {
  LogPrintf("LunaFile: %s: %llu bytes, more than the %zu its kind of file may hold; not loaded\n", what.c_str(),
            static_cast<unsigned long long>(size), maxBytes);
}

// Reads `size` bytes at `offset` into `data`; false when the read fails or memory runs out.
bool ReadInto(int fd, uint64_t offset, uint64_t size, std::vector<uint8_t>& data) {
  try {
    data.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return data.empty() || ReadAt(fd, offset, data.data(), data.size());
}

// A stream record over an open handle: a disk file (member null) or a member of the archive the
// handle reads. Takes the handle; null (handle closed) when it is not a regular file or a disk
// file is too large for a 32-bit size. `accessed`, when given, is the access time to put back
// at closing (the file was read before the stream was made); else the file's time now.
Stream* NewStream(int fd, const std::string& fileName, const PackEntry* member,
                  const struct timespec* accessed = nullptr) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (!member && static_cast<uint64_t>(st.st_size) > UINT32_MAX)) {
    close(fd);
    return nullptr;
  }
  auto* s = new Stream();
  s->fd = fd;
  s->fileName = fileName;
  s->accessed = accessed ? *accessed : st.st_atim;
  if (member) {
    s->member = true;
    s->base = member->offset;
    s->size = member->size;
  } else {
    s->size = static_cast<uint32_t>(st.st_size);
  }
  return s;
}

// Replaces an LZSS block by its decoded form; false when the block is damaged or would give
// more than `maxBytes`.
bool DecodeIfCompressed(const std::string& what, std::vector<uint8_t>& data, size_t maxBytes) {
  if (data.size() < 4 || std::memcmp(data.data(), "LZSS", 4) != 0) return true;
  if (data.size() >= 8) {
    const uint32_t announced = Le32(data.data() + 4);
    if (announced > maxBytes) {
      LogPrintf("LunaFile: %s: the LZSS block inflates to %u bytes, more than the %zu its kind of file may hold\n",
                what.c_str(), announced, maxBytes);
      data.clear();
      return false;
    }
  }
  std::vector<uint8_t> decoded;
  bool ok;
  try {
    ok = DecodeLzss(data.data(), data.size(), decoded);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    LogPrintf("LunaFile: %s: damaged LZSS block\n", what.c_str());
    data.clear();
    return false;
  }
  data.swap(decoded);
  return true;
}

}  // namespace

// ---- names ----

std::string NormalizePackName(const char* name) {
  if (!name) return {};
  return MapNameBytes(name, std::strlen(name), [](uint8_t c) {
    if (c == '/') return uint8_t{'\\'};
    return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
  });
}

uint32_t NameCrc32(const char* name) {
  const std::string n = NormalizePackName(name);
  return static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(n.data()), static_cast<uInt>(n.size())));
}

// ---- disk paths ----

bool ResolveDiskPath(const std::string& path, std::string& actual) {
  const std::string p = ToSlashes(path);
  const bool absolute = !p.empty() && p[0] == '/';
  std::vector<std::string> parts;
  for (size_t i = 0; i < p.size();) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = p.substr(i, j - i);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    i = j + 1;
  }
  if (parts.empty()) return false;

  std::string joined = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "/" : "") + parts[i];

  std::lock_guard<std::recursive_mutex> lock(FileLock());
  if (IsRegularFile(joined)) {  // spelled as on disk
    actual = joined;
    return true;
  }
  std::string dir = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string found;
    if (parts[i] == "..") {
      found = "..";
    } else if (!MatchName(dir, parts[i], found)) {
      return false;
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    dir += found;
  }
  if (!IsRegularFile(dir)) return false;
  actual = dir;
  return true;
}

void ForgetDiskListings() {
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  Listings().clear();
}

// ---- slots ----

void ClearPackSlots() {
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  for (PackSlot& s : Slots()) {
    CloseArchive(s);
    s = PackSlot{};
  }
}

void ClosePackFiles() {
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  for (PackSlot& s : Slots()) CloseArchive(s);
}

void SetPackFile(int slot, const char* root, const char* packFile) {
  if (slot < 0 || slot >= kPackSlots) return;
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  PackSlot& s = Slots()[static_cast<size_t>(slot)];
  s.root = ToSlashes(root ? root : "");
  if (!s.root.empty() && s.root.back() != '/') s.root += '/';
  s.archiveName = ToSlashes(packFile ? packFile : "");
  // Without the archive, its magic or a sound table, the slot serves loose files only.
  OpenArchive(s, true);
}

bool FindPackEntry(int slot, const char* name, uint32_t& offset, uint32_t& size) {
  if (slot < 0 || slot >= kPackSlots || !name) return false;
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  const PackEntry* e = FindMember(Slots()[static_cast<size_t>(slot)], name);
  if (!e) return false;
  offset = e->offset;
  size = e->size;
  return true;
}

// ---- whole files ----

bool Load(const char* name, std::vector<uint8_t>& data, size_t maxBytes) {
  data.clear();
  if (!name || !*name) return false;
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  bool ok = false;
  std::string where;  // the file, or the archive and member, for the log
  // The first place that opens ends the search, whether or not its data is sound.
  const bool found = Search(name, [&](const Place& place) {
    if (place.member) {
      const PackSlot& s = Slots()[static_cast<size_t>(place.slot)];
      where = place.path + " member " + name;
      if (place.entry.size > StoredLimit(maxBytes)) {
        LogTooLarge(where, place.entry.size, maxBytes);
        return true;
      }
      ok = ReadInto(s.fd, place.entry.offset, place.entry.size, data);
      if (!ok) LogPrintf("LunaFile: %s could not be read\n", where.c_str());
      return true;
    }
    const int fd = OpenRead(place.path);
    if (fd < 0) return false;
    where = place.path;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
      LogPrintf("LunaFile: %s could not be read\n", where.c_str());
    } else if (static_cast<uint64_t>(st.st_size) > StoredLimit(maxBytes)) {
      LogTooLarge(where, static_cast<uint64_t>(st.st_size), maxBytes);
    } else {
      ok = ReadInto(fd, 0, static_cast<uint64_t>(st.st_size), data);
      if (!ok) LogPrintf("LunaFile: %s could not be read\n", where.c_str());
    }
    close(fd);
    return true;
  });
  if (!found || !ok) {
    std::vector<uint8_t>().swap(data);
    return false;
  }
  if (!DecodeIfCompressed(where, data, maxBytes)) return false;
  if (data.size() > maxBytes) {
    LogTooLarge(where, data.size(), maxBytes);
    std::vector<uint8_t>().swap(data);
    return false;
  }
  return true;
}

bool ResolvePath(const char* name, std::string& out) {
  if (!name || !*name) return false;
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  return Search(name, [&](const Place& place) {
    if (place.member) {
      out = name;
      return true;
    }
    if (access(place.path.c_str(), R_OK) != 0) return false;
    out = place.path;
    return true;
  });
}

bool Identify(const char* name, FileIdentity& out) {
  if (!name || !*name) return false;
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  return Search(name, [&](const Place& place) {
    struct stat st {};
    // As the search reads: a loose file it cannot open is passed over.
    if ((!place.member && access(place.path.c_str(), R_OK) != 0) || stat(place.path.c_str(), &st) != 0) return false;
    out.device = static_cast<uint64_t>(st.st_dev);
    out.inode = static_cast<uint64_t>(st.st_ino);
    out.size = static_cast<uint64_t>(st.st_size);
    out.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.memberOffset = place.member ? place.entry.offset : 0;
    out.memberSize = place.member ? place.entry.size : 0;
    return true;
  });
}

// ---- streams ----

Stream* FileOpen(const char* name) {
  if (!name || !*name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  Stream* result = nullptr;
  Search(name, [&](const Place& place) {
    const int fd = OpenRead(place.path);  // each stream has its own handle
    if (fd >= 0) result = NewStream(fd, place.path, place.member ? &place.entry : nullptr);
    return result != nullptr;
  });
  return result;
}

// One root pair on its own, outside the 16 slots: the loose file under `folder`, else the member
// of `archive`. The music engine registers its own roots this way.
Stream* FileOpenInRoot(const char* folder, const char* archive, const char* name) {
  if (!name || !*name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(FileLock());
  std::string root = ToSlashes(folder ? folder : "");
  if (!root.empty() && root.back() != '/') root += '/';
  std::string disk;
  if (!root.empty() && ResolveDiskPath(root + name, disk)) {
    const int fd = OpenRead(disk);
    if (fd >= 0)
      if (Stream* s = NewStream(fd, disk, nullptr)) return s;
  }
  PackSlot slot;
  slot.archiveName = ToSlashes(archive ? archive : "");
  if (!OpenArchive(slot)) return nullptr;
  const PackEntry* e = FindMember(slot, name);
  if (!e) {
    CloseArchive(slot);
    return nullptr;
  }
  const int fd = slot.fd;  // the stream takes the archive's handle
  slot.fd = -1;
  return NewStream(fd, slot.archivePath, e, &slot.accessed);
}

int FileRead(uint32_t count, Stream* s, void* buffer) {
  if (!s || s->fd < 0 || !buffer) return 0;
  const uint64_t remaining = s->pos < s->size ? s->size - s->pos : 0;
  size_t n = static_cast<size_t>(std::min<uint64_t>({count, remaining, static_cast<uint64_t>(INT_MAX)}));
  auto* p = static_cast<uint8_t*>(buffer);
  size_t got = 0;
  while (got < n) {
    const ssize_t r = pread(s->fd, p + got, n - got, static_cast<off_t>(s->base + s->pos + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;  // the file shrank under us: hand out what was there
    got += static_cast<size_t>(r);
  }
  s->pos += got;
  return static_cast<int>(got);
}

bool FileSeek(Stream* s, int64_t offset, int whence) {
  if (!s || s->fd < 0) return false;
  int64_t from;
  switch (whence) {
    case SEEK_SET: from = 0; break;
    case SEEK_CUR: from = static_cast<int64_t>(s->pos); break;
    case SEEK_END: from = s->size; break;
    default: return false;
  }
  if ((offset > 0 && offset > INT64_MAX - from)) return false;
  const int64_t target = from + offset;
  if (target < 0 || target > static_cast<int64_t>(s->size)) return false;
  s->pos = static_cast<uint64_t>(target);
  return true;
}

int64_t FileTell(Stream* s) { return s ? static_cast<int64_t>(s->pos) : -1; }

uint32_t FileSize(Stream* s) { return s ? s->size : 0; }

void FileClose(Stream* s) {
  if (!s) return;
  if (s->fd >= 0) {
    // Reading leaves the file's dates as they were: its access time goes back to the value it
    // had at opening. The modification time is left alone (a reader never changes it, and
    // putting it back would hide a write made meanwhile by someone else).
    const struct timespec times[2] = {s->accessed, {0, UTIME_OMIT}};
    futimens(s->fd, times);
    close(s->fd);
  }
  delete s;
}

}  // namespace LunaFile
