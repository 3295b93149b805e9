#include "stage/StageList.h"

#include <cstdio>
#include <cstring>

#include "platform/Luna.h"
#include "platform/LunaFile.h"

StageListRecord* StageList = nullptr;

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

// Returns false when the magic is bad (the caller shows the message).
bool ParseStageRoot(StageRoot& root, ByteSource& src) {
  root.magicBytes.assign(kStageRootMagicSize, 0);
  ReadFull(src, root.magicBytes.data(), kStageRootMagicSize);
  if (root.magicBytes[0] != 'B' || root.magicBytes[1] != 'M' || root.magicBytes[2] != 'L') return false;

  root.header.reset();
  root.maps.clear();
  auto header = std::make_unique<StageRootHeader>();
  std::memset(header.get(), 0, sizeof(StageRootHeader));
  // A file cut short inside the header keeps zeros for what is missing.
  ReadFull(src, header.get(), sizeof(StageRootHeader));
  header->stageName[sizeof(header->stageName) - 1] = '\0';

  // Records are read one by one, so the count a file declares never sizes an allocation:
  // a count larger than the file holds stops at the last whole record.
  int32_t declared = header->mapCount;
  for (int32_t i = 0; i < declared; ++i) {
    MapRecord record;
    if (ReadFull(src, &record, sizeof(record)) != sizeof(record)) break;
    root.maps.push_back(record);
  }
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
  LunaFile::Stream* stream = LunaFile::FileOpen(path);
  if (!stream) return;
  StreamSource src(stream);
  bool ok = ParseStageRoot(root, src);
  LunaFile::FileClose(stream);
  if (!ok) ReportBadRoot(path);
}

void LoadStageRootFromBytes(StageRoot& root, const uint8_t* data, size_t size) {
  MemorySource src(data, size);
  if (!ParseStageRoot(root, src)) ReportBadRoot();
}

void LoadStageList() {
  CreateStageList();
  LunaFile::Stream* stream = LunaFile::FileOpen("stage/stagelist.bin");
  if (!stream) return;
  StreamSource src(stream);
  for (;;) {
    uint8_t bytes[8];
    // A trailing record shorter than 8 bytes names no stage and is dropped.
    if (ReadFull(src, bytes, sizeof(bytes)) != sizeof(bytes)) break;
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
