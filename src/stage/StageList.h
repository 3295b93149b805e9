#pragma once
// The stage list and the stage roots: read once at start-up, kept until the program ends.
//
// "stage/stagelist.bin" is a run of 8-byte records (int32 world, int32 stage); each names a
// root "stage/%d_%dRoot.bml": 8 magic bytes ("BML" + 5 unchecked), a 268-byte header and
// mapCount 292-byte map records. Both are read through the data search as streams.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#pragma pack(push, 1)
struct StageRootHeader {
  char stageName[256];  // Shift-JIS title, always zero-terminated after loading
  int32_t stage;
  int32_t world;
  int32_t mapCount;  // after loading: the number of records actually held (0 when none)
};
struct MapRecord {
  int32_t map;  // the key of every lookup
  uint8_t reserved[256];
  int32_t graphicsSet;
  int32_t bgm;
  int32_t widthTiles;
  int32_t heightTiles;
  int32_t scrollAngle;  // Angle16
  float scrollSpeed;    // exactly 0.0: the camera follows the heroine
  int32_t chipset;      // 0 keeps the graphics set's chip set
  int32_t reserved2;
};
#pragma pack(pop)
static_assert(sizeof(StageRootHeader) == 268);
static_assert(sizeof(MapRecord) == 292);

constexpr int kStageRootMagicSize = 8;
constexpr int kStageRootHeaderOffset = 8;
constexpr int kStageRootMapsOffset = 8 + 268;

struct StageRoot {
  std::unique_ptr<StageRootHeader> header;  // none: missing file or bad magic
  std::vector<MapRecord> maps;              // empty: none
  std::vector<uint8_t> magicBytes;          // the first 8 bytes of the file, or empty
};

struct StageListRecord {
  std::vector<std::unique_ptr<StageRoot>> roots;  // in the order of the stage list file
};
extern StageListRecord* StageList;  // null until CreateStageList

// Asked between the records of the stage list: true ends the load there (the entries read so far
// stay). The platform's quit request (a quit signal); tests wrap it.
extern bool (*StageLoadShouldStop)();

void CreateStageList();  // empty list; nothing when it exists
void LoadStageList();    // appends one entry per 8-byte record of "stage/stagelist.bin"
// Fills one entry from one root file; a missing file leaves it as it was, a bad magic shows
// "ステージファイルが不正です。" and leaves it without header or maps.
void LoadStageRoot(StageRoot& root, const char* path);
// The same from bytes in memory (what LoadStageRoot reads from the stream).
void LoadStageRootFromBytes(StageRoot& root, const uint8_t* data, size_t size);
void FreeStageList();    // frees every entry and empties the list
void DeleteStageList();  // destroys the emptied list object

// The first entry in list order with a header of that world and stage; null when none.
const StageRoot* FindStageRoot(int world, int stage);
// The first record in array order with that map number; null when none (or root null).
const MapRecord* FindMapRecord(const StageRoot* root, int map);

// The record's field, or -1 when the root is null, has no header, no maps or no such map.
int GetMapGraphicsSet(const StageRoot* root, int map);
int GetMapBGM(const StageRoot* root, int map);
int GetMapWidth(const StageRoot* root, int map);
int GetMapHeight(const StageRoot* root, int map);
int GetMapChipSet(const StageRoot* root, int map);
