#pragma once
// Loading a map from its stage root record and its two text files, and emptying the stage.
#include <cstddef>
#include <string>
#include <vector>

// Loads the map named by MapState world, stage and map (after ClearObjectLists).
void LoadMap();
// A following camera (mode 0) placed on the heroine as LoadMap places it: her position less 200
// each way. Called again once she has been put at a checkpoint or a door's target.
void PlaceFollowCamera();
// Deletes every chip and list object, switches off every pooled bullet and effect.
void ClearObjectLists();

// The largest map file read: Map.dat holds a million cells at most (10000 x 100 tiles, the
// longest side a map may have) at up to 16 bytes a cell (an id, padding and line breaks);
// Enemy.dat 65536 lines of the reader's 256 bytes, far more objects than a map holds.
constexpr size_t kMaxMapFileBytes = 16u << 20;
// A disk file in binary with a NUL added; empty when it cannot be opened or holds more than
// `maxBytes` (logged). Never throws.
std::vector<char> ReadWholeFile(const std::string& path, size_t maxBytes = kMaxMapFileBytes);
// "./data/stage/<world>_<stage>_<map>" + suffix ("Map.dat" or "Enemy.dat").
std::string MapFilePath(int world, int stage, int map, const char* suffix);

// One object line of Enemy.dat. Tile coordinates; pixel = 40 x tile - 20.
struct EnemyLine {
  float tileX, tileY;
  int kind, mode;
  float speed;
  int param, extra;
  int line = 0;  // 1-based line of the file
};
// What ParseEnemyFile passed over: lines that are neither comments nor blank and give no object.
struct EnemyFileReport {
  int skipped = 0;
  int firstSkippedLine = 0;  // 1-based; 0 when none
};
// Every object line of an Enemy.dat text, in file order (comment, blank, short, over-long
// and out-of-range lines skipped; kinds below 1 included, LoadMap ignores them).
std::vector<EnemyLine> ParseEnemyFile(const char* text, size_t size, EnemyFileReport* report = nullptr);
// Creates the chips of a Map.dat text for a map of that size; returns the number placed.
// `cellsRead`, when given, gets the number of cells the text gave an id for.
int PlaceMapChips(const char* text, size_t size, int widthTiles, int heightTiles, int* cellsRead = nullptr);

// Where LoadMap sends each object line: (x, y, kind, mode, speed, extra, param). Defaults to
// the object factory; tests replace it to record the calls.
using MapObjectFactory = void (*)(float x, float y, int kind, int mode, float speed, int extra, int param);
extern MapObjectFactory LoadMapObjectFactory;
