#include "stage/StageList.h"

#include <cstdio>
#include <cstring>

#include "core/GameData.h"
#include "platform/Luna.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"

StageListRecord* StageList = nullptr;
bool (*StageLoadShouldStop)() = &Luna::QuitRequested;

namespace {
// Reads through a callback so that a stream and a memory image share one parser. Returns
// the number of bytes delivered; bytes past the end are not delivered.
struct ByteSource {
  virtual ~ByteSource() = default;
  virtual size_t Read(void* buffer, size_t count) = 0;
};

struct StreamSource : ByteSource {
  LunaFile::Stream* stream;
  explicit StreamSource(LunaFile::Stream* s) : stream(s) {}
  size_t Read(void* buffer, size_t count) override {
    int got = LunaFile::FileRead(static_cast<uint32_t>(count), stream, buffer);
    return got > 0 ? static_cast<size_t>(got) : 0;
  }
};

struct MemorySource : ByteSource {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  MemorySource(const uint8_t* d, size_t n) : data(d), size(n) {}
  size_t Read(void* buffer, size_t count) override {
    size_t n = size - pos < count ? size - pos : count;
    if (n) std::memcpy(buffer, data + pos, n);
    pos += n;
    return n;
  }
};

// Reads exactly `count` bytes unless the source ends first.
size_t ReadFull(ByteSource& src, void* buffer, size_t count) {
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < count) {
    size_t got = src.Read(out + done, count - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

constexpr size_t kStageListRecordSize = 8;
// The game keeps its per-stage tables by 10 x (world - 1) + stage, 100 entries: a list of more
// records names stages no table can hold.
constexpr size_t kMaxStageListBytes = kStageListRecordSize * kStageTableSize;
// A stage is a handful of maps joined by doors; 1024 is far beyond any stage and keeps a root
// under 300 KiB.
constexpr int32_t kMaxMapsPerRoot = 1024;
constexpr size_t kMaxStageRootBytes = kStageRootMapsOffset + sizeof(MapRecord) * kMaxMapsPerRoot;

// Opens a stage file as a stream; null when it is missing or larger than `maxBytes` (logged:
// it is then treated as missing).
LunaFile::Stream* OpenStageFile(const char* path, size_t maxBytes, const char* what) {
  LunaFile::Stream* stream = LunaFile::FileOpen(path);
  if (!stream) LogPrintf("【LoadStageList】 %s: the %s was not found; as if empty\n", path, what);
  if (stream && LunaFile::FileSize(stream) > maxBytes) {
    LogPrintf("【LoadStageList】 %s: %u bytes, more than a %s can hold (%zu); ignored as if missing\n", path,
              LunaFile::FileSize(stream), what, maxBytes);
    LunaFile::FileClose(stream);
    return nullptr;
  }
  return stream;
}

// Returns false when the magic is bad (the caller shows the message). `name` names the file in
// the log.
bool ParseStageRoot(StageRoot& root, ByteSource& src, const char* name) {
  root.magicBytes.assign(kStageRootMagicSize, 0);
  ReadFull(src, root.magicBytes.data(), kStageRootMagicSize);
  if (root.magicBytes[0] != 'B' || root.magicBytes[1] != 'M' || root.magicBytes[2] != 'L') return false;

  root.header.reset();
  root.maps.clear();
  auto header = std::make_unique<StageRootHeader>();
  std::memset(header.get(), 0, sizeof(StageRootHeader));
  // A file cut short inside the header keeps zeros for what is missing.
  if (ReadFull(src, header.get(), sizeof(StageRootHeader)) != sizeof(StageRootHeader))
    LogPrintf("【LoadStageRoot】 %s: the file ends inside its header; the rest reads as 0\n", name);
  header->stageName[sizeof(header->stageName) - 1] = '\0';

  // Records are read one by one, so the count a file declares never sizes an allocation:
  // a count larger than the file holds stops at the last whole record.
  int32_t declared = header->mapCount;
  for (int32_t i = 0; i < declared && i < kMaxMapsPerRoot; ++i) {
    MapRecord record;
    if (ReadFull(src, &record, sizeof(record)) != sizeof(record)) break;
    root.maps.push_back(record);
  }
  if (declared < 0 || static_cast<size_t>(declared) != root.maps.size())
    LogPrintf("【LoadStageRoot】 %s: declares %d maps but holds %zu whole map records\n", name, declared,
              root.maps.size());
  header->mapCount = static_cast<int32_t>(root.maps.size());
  root.header = std::move(header);
  return true;
}

void ReportBadRoot(const char* path = nullptr) { Luna::MessageBox("ステージファイルが不正です。", "エラー", path); }
}  // namespace

void CreateStageList() {
  if (!StageList) StageList = new StageListRecord();
}

void LoadStageRoot(StageRoot& root, const char* path) {
  LunaFile::Stream* stream = OpenStageFile(path, kMaxStageRootBytes, "stage root");
  if (!stream) return;
  StreamSource src(stream);
  bool ok = ParseStageRoot(root, src, path);
  LunaFile::FileClose(stream);
  if (!ok) ReportBadRoot(path);
}

void LoadStageRootFromBytes(StageRoot& root, const uint8_t* data, size_t size) {
  MemorySource src(data, size);
  if (!ParseStageRoot(root, src, "stage root")) ReportBadRoot();
}

void LoadStageList() {
  CreateStageList();
  const char* const path = "stage/stagelist.bin";
  LunaFile::Stream* stream = OpenStageFile(path, kMaxStageListBytes, "stage list");
  if (!stream) return;
  StreamSource src(stream);
  for (;;) {
    // A quit signal is answered between records: the entries read so far stay.
    if (StageLoadShouldStop && StageLoadShouldStop()) {
      LogPrintf("【LoadStageList】 %s: stopped by a quit request after %zu records\n", path, StageList->roots.size());
      break;
    }
    uint8_t bytes[kStageListRecordSize];
    // A trailing record shorter than 8 bytes names no stage and is dropped.
    const size_t got = ReadFull(src, bytes, sizeof(bytes));
    if (got != sizeof(bytes)) {
      if (got > 0) LogPrintf("【LoadStageList】 %s: ends in a partial record of %zu bytes; dropped\n", path, got);
      break;
    }
    int32_t world, stage;
    std::memcpy(&world, bytes, 4);
    std::memcpy(&stage, bytes + 4, 4);
    char path[64];
    std::snprintf(path, sizeof(path), "stage/%d_%dRoot.bml", world, stage);
    auto root = std::make_unique<StageRoot>();
    LoadStageRoot(*root, path);
    StageList->roots.push_back(std::move(root));
  }
  LunaFile::FileClose(stream);
}

void FreeStageList() {
  if (StageList) StageList->roots.clear();
}

void DeleteStageList() {
  delete StageList;
  StageList = nullptr;
}

const StageRoot* FindStageRoot(int world, int stage) {
  if (!StageList) return nullptr;
  for (const auto& root : StageList->roots)
    if (root && root->header && root->header->world == world && root->header->stage == stage) return root.get();
  return nullptr;
}

const MapRecord* FindMapRecord(const StageRoot* root, int map) {
  if (!root || !root->header || root->header->mapCount <= 0) return nullptr;
  for (const MapRecord& record : root->maps)
    if (record.map == map) return &record;
  return nullptr;
}

namespace {
// One field of the map's record, or -1 when there is no such record.
template <typename Field>
int MapField(const StageRoot* root, int map, Field field) {
  const MapRecord* r = FindMapRecord(root, map);
  return r ? field(*r) : -1;
}
}  // namespace

int GetMapGraphicsSet(const StageRoot* root, int map) {
  return MapField(root, map, [](const MapRecord& r) { return r.graphicsSet; });
}
int GetMapBGM(const StageRoot* root, int map) {
  return MapField(root, map, [](const MapRecord& r) { return r.bgm; });
}
int GetMapWidth(const StageRoot* root, int map) {
  return MapField(root, map, [](const MapRecord& r) { return r.widthTiles; });
}
int GetMapHeight(const StageRoot* root, int map) {
  return MapField(root, map, [](const MapRecord& r) { return r.heightTiles; });
}
int GetMapChipSet(const StageRoot* root, int map) {
  return MapField(root, map, [](const MapRecord& r) { return r.chipset; });
}
