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

// A disk file in binary with a NUL added; empty when it cannot be opened.
std::vector<char> ReadWholeFile(const std::string& path);
// "./data/stage/<world>_<stage>_<map>" + suffix ("Map.dat" or "Enemy.dat").
std::string MapFilePath(int world, int stage, int map, const char* suffix);

// One object line of Enemy.dat. Tile coordinates; pixel = 40 x tile - 20.
struct EnemyLine {
  float tileX, tileY;
  int kind, mode;
  float speed;
  int param, extra;
};
// Every object line of an Enemy.dat text, in file order (comment, blank, short, over-long
// and out-of-range lines skipped; kinds below 1 included, LoadMap ignores them).
std::vector<EnemyLine> ParseEnemyFile(const char* text, size_t size);
// Creates the chips of a Map.dat text for a map of that size; returns the number placed.
int PlaceMapChips(const char* text, size_t size, int widthTiles, int heightTiles);

// Where LoadMap sends each object line: (x, y, kind, mode, speed, extra, param). Defaults to
// the object factory; tests replace it to record the calls.
using MapObjectFactory = void (*)(float x, float y, int kind, int mode, float speed, int extra, int param);
extern MapObjectFactory LoadMapObjectFactory;
