#include "stage/MapLoad.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Bgm.h"
#include "stage/BossBase.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"
#include "platform/RegularFile.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageState.h"
#include "stage/TalkAhead.h"

static void CreateMapObject(float x, float y, int kind, int mode, float speed, int extra, int param) {
  CreateEnemyObject(x, y, kind, mode, speed, extra, param);
}
MapObjectFactory LoadMapObjectFactory = &CreateMapObject;

namespace {
constexpr size_t kMaxObjectLine = 255;
constexpr int kMaxMapTiles = 10000;       // a side longer than this is not a map
constexpr float kMaxObjectTile = 100000;  // object positions beyond this are not in any map
constexpr float kMaxObjectSpeed = 1.0e6f;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The scanner's %d: optional whitespace, then a decimal integer that fits an int.
bool ScanInt(const char*& p, int& out) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(p, &end, 10);
  if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  p = end;
  return true;
}

// The scanner's %f: optional whitespace, then a finite number.
bool ScanFloat(const char*& p, float& out) {
  char* end = nullptr;
  float v = std::strtof(p, &end);
  if (end == p || !std::isfinite(v)) return false;
  out = v;
  p = end;
  return true;
}

// One line "%f %f %d %d %f %d %d"; anything after the seventh value is ignored.
bool ParseEnemyLine(const char* line, EnemyLine& out) {
  const char* p = line;
  EnemyLine e{};
  if (!ScanFloat(p, e.tileX) || !ScanFloat(p, e.tileY) || !ScanInt(p, e.kind) || !ScanInt(p, e.mode) ||
      !ScanFloat(p, e.speed) || !ScanInt(p, e.param) || !ScanInt(p, e.extra))
    return false;
  if (std::fabs(e.tileX) > kMaxObjectTile || std::fabs(e.tileY) > kMaxObjectTile ||
      std::fabs(e.speed) > kMaxObjectSpeed)
    return false;
  out = e;
  return true;
}

// strtol's reading of a token (sign, then leading digits; anything else gives 0), false when
// the number does not fit an int.
bool TokenToInt(const char* p, size_t len, long long& out) {
  size_t i = 0;
  bool negative = false;
  if (i < len && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
  long long v = 0;
  for (; i < len && p[i] >= '0' && p[i] <= '9'; ++i) {
    v = v * 10 + (p[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  out = v;
  return true;
}

// The map size in pixels. A side beyond any real map is held at the largest one, so the
// size stays far from the int limits in everything that adds margins to it.
int SidePixels(int tiles) {
  if (tiles > kMaxMapTiles) tiles = kMaxMapTiles;
  if (tiles < -kMaxMapTiles) tiles = -kMaxMapTiles;
  return tiles * TileSize;
}

// Reads a map file from the disk, whatever letter case the data was authored with.
std::vector<char> ReadMapFile(const std::string& path) {
  std::string actual;
  if (!LunaFile::ResolveDiskPath(path, actual)) {
    LogPrintf("【LoadMap】 %s: not found; as if empty\n", path.c_str());
    return {};
  }
  return ReadWholeFile(actual);
}
}  // namespace

std::vector<char> ReadWholeFile(const std::string& path, size_t maxBytes) {
  std::vector<char> data;
  // Anything but a regular file counts as missing; a file too large for a map is refused.
  if (ReadWholeRegularFile(path, maxBytes, "map file", data) != WholeFile::kRead) return {};
  try {
    data.push_back('\0');
  } catch (const std::bad_alloc&) {
    LogPrintf("【LoadMap】 %s: no memory to read it; as if missing\n", path.c_str());
    return {};
  }
  return data;
}

std::string MapFilePath(int world, int stage, int map, const char* suffix) {
  char path[96];
  std::snprintf(path, sizeof(path), "./data/stage/%d_%d_%d%s", world, stage, map, suffix);
  return path;
}

std::vector<EnemyLine> ParseEnemyFile(const char* text, size_t size, EnemyFileReport* report) {
  std::vector<EnemyLine> lines;
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < size) {
    ++lineNumber;
    size_t end = pos;
    while (end < size && text[end] != '\n') ++end;
    size_t next = end + 1;
    size_t len = end - pos;
    if (len > 0 && text[pos + len - 1] == '\r') --len;
    // Lines too long for the reader's buffer are skipped whole.
    const bool tooLong = len > kMaxObjectLine;
    // A stray NUL byte ends the text of its own line only; the next line is read as usual.
    if (const void* nul = std::memchr(text + pos, '\0', len)) len = static_cast<const char*>(nul) - (text + pos);
    // Comments and blank lines are skipped; so is a line that does not give all seven values
    // (nothing of an earlier line is reused).
    bool taken = !tooLong && (len == 0 || text[pos] == '#');  // comments and blank lines count as read
    if (!tooLong && !taken) {
      char line[kMaxObjectLine + 1];
      std::memcpy(line, text + pos, len);
      line[len] = '\0';
      EnemyLine e;
      if (ParseEnemyLine(line, e)) {
        e.line = lineNumber;
        lines.push_back(e);
        taken = true;
      }
    }
    if (!taken && report && report->skipped++ == 0) report->firstSkippedLine = lineNumber;
    pos = next;
  }
  return lines;
}

int PlaceMapChips(const char* text, size_t size, int widthTiles, int heightTiles, int* cellsRead) {
  if (cellsRead) *cellsRead = 0;
  if (widthTiles <= 0 || heightTiles <= 0 || widthTiles > kMaxMapTiles || heightTiles > kMaxMapTiles) return 0;
  int placed = 0;
  int c = 0, r = 0;
  size_t pos = 0;
  for (;;) {
    if (c == widthTiles) {
      c = 0;
      ++r;
      if (r == heightTiles) break;
    }
    while (pos < size && IsSpace(text[pos])) ++pos;
    if (pos >= size || text[pos] == '\0') break;
    size_t start = pos;
    while (pos < size && text[pos] != '\0' && !IsSpace(text[pos])) ++pos;
    long long id = 0;
    bool fits = TokenToInt(text + start, pos - start, id);
    if (fits && id >= 1 && id <= kMapChipMaxId) {
      float x = static_cast<float>(TileSize * c - 20);
      float y = static_cast<float>(TileSize * r - 20);
      if (CreateMapChip(static_cast<int>(id), x, y)) ++placed;
    }
    ++c;
    if (cellsRead) ++*cellsRead;
  }
  return placed;
}

void LoadMap() {
  MapStateRecord& m = MapState;
  StageState.bossPresent = 0;

  const StageRoot* root = FindStageRoot(m.world, m.stage);
  LoadStageGraphics(GetMapGraphicsSet(root, m.map));
  PlayBGM(GetMapBGM(root, m.map));
  int chipset = GetMapChipSet(root, m.map);
  if (chipset != 0) CurrentMap.LoadChipset(chipset);
  const int widthTiles = GetMapWidth(root, m.map);
  const int heightTiles = GetMapHeight(root, m.map);
  const MapRecord* record = FindMapRecord(root, m.map);
  const bool laidOut = widthTiles > 0 && heightTiles > 0 && widthTiles <= kMaxMapTiles && heightTiles <= kMaxMapTiles;
  if (!record) {
    LogPrintf("【LoadMap】 stage %d-%d has no record for map %d; the map has no size and no chips\n", m.world, m.stage,
              m.map);
  } else if (!laidOut) {
    LogPrintf("【LoadMap】 stage %d-%d map %d: %d x %d tiles is no size a map can have; no chips placed\n", m.world,
              m.stage, m.map, widthTiles, heightTiles);
  }

  // Objects, in file order.
  {
    const std::string path = MapFilePath(m.world, m.stage, m.map, "Enemy.dat");
    std::vector<char> text = ReadMapFile(path);
    EnemyFileReport report;
    int unknown = 0;
    EnemyLine firstUnknown{};
    for (const EnemyLine& e : ParseEnemyFile(text.data(), text.size(), &report)) {
      if (e.kind < 1 || !LoadMapObjectFactory) continue;
      if (!ObjectKindCreates(e.kind) && unknown++ == 0) firstUnknown = e;
      float x = 40.0f * e.tileX - 20.0f;
      float y = 40.0f * e.tileY - 20.0f;
      LoadMapObjectFactory(x, y, e.kind, e.mode, e.speed, e.extra, e.param);
    }
    if (report.skipped > 0)
      LogPrintf("【LoadMap】 %s: %d lines skipped: not seven values in range, or over %zu characters (first: line %d)\n",
                path.c_str(), report.skipped, kMaxObjectLine, report.firstSkippedLine);
    if (unknown > 0)
      LogPrintf("【LoadMap】 %s: %d objects of kinds the game does not know, nothing made (first: kind %d, line %d)\n",
                path.c_str(), unknown, firstUnknown.kind, firstUnknown.line);
  }

  CurrentMap.widthPx = SidePixels(widthTiles);
  CurrentMap.heightPx = SidePixels(heightTiles);

  {
    const std::string path = MapFilePath(m.world, m.stage, m.map, "Map.dat");
    std::vector<char> text = ReadMapFile(path);
    int cells = 0;
    PlaceMapChips(text.data(), text.size(), widthTiles, heightTiles, &cells);
    const long long wanted = laidOut ? static_cast<long long>(widthTiles) * heightTiles : 0;
    if (!text.empty() && cells < wanted)
      LogPrintf("【LoadMap】 %s: ids for %d of the map's %lld cells (the file ends early); the rest stay empty\n",
                path.c_str(), cells, wanted);
  }

  // A speed that is no finite number would carry the camera to NaN and nothing would ever be
  // drawn or woken: it is taken as 0, as the object lines' numbers are refused.
  float scrollSpeed = record ? record->scrollSpeed : -1.0f;
  if (!std::isfinite(scrollSpeed)) {
    LogPrintf("【LoadMap】 stage %d-%d map %d: the root's scroll speed %f is not a number the camera can move by; "
              "taken as 0 (no automatic scroll)\n",
              m.world, m.stage, m.map, static_cast<double>(scrollSpeed));
    scrollSpeed = 0.0f;
  }
  if (record && scrollSpeed == 0.0f) {
    CameraState.mode = 0;
    PlaceFollowCamera();
  } else {
    CameraState.mode = 1;
    CameraState.scrollAngle = record ? record->scrollAngle : -1;
    CameraState.scrollSpeed = scrollSpeed;
  }
  DecodeTalkPicturesAhead(true);
}

void PlaceFollowCamera() {
  if (CameraState.mode != 0) return;
  CameraState.x = Player.posX - 200.0f;
  CameraState.y = Player.posY - 200.0f;
}

void ClearObjectLists() {
  for (cMapHitObjectBase* chip : ObjectLists::MapChips) delete chip;
  ObjectLists::MapChips.clear();
  MapChipsChanged();
  for (cEnemyObjectBase* object : ObjectLists::EnemyObjects) delete object;
  ObjectLists::EnemyObjects.clear();
  CarriersChanged();
  ClearCurrentBoss();  // the boss belongs to the map it was made on
  DeactivateAllPlayerBullets();
  DeactivateAllEffects();
}
