#pragma once
// Writes a small stage into a temporary data folder and makes that folder the working folder,
// so the game's own readers find it: the stage list and roots under "stage/" (found by the data
// search's bare path) and the map files under "data/stage/".
//
//   #include "support/StageFixture.h"
//   StageFixture fx;                              // temp folder, now the working folder
//   FixtureMap m = FixtureMap::FromPicture({
//       "..........",
//       "P.....R...",                             // objects by the legend below
//       "####==####",
//   });
//   m.objectLegend['R'] = FixtureObject{0, 0, 1};  // kind 1 at that cell
//   fx.AddStage({.world = 1, .stage = 1, .maps = {m}});
//   fx.LoadList();                                // CreateStageList + FreeStageList + LoadStageList
//   fx.Select(1, 1, 1);                           // MapState world, stage, map
//   ClearObjectLists(); LoadMap();
//
// Picture: one character per tile, rows from the top. Chip legend (change `chipLegend`):
// '#' 1 solid, '=' 100 one-way, '/' 4 slope up, '\\' 5 slope down, '~' 52 ice, '|' 22 drawn
// only; '.' and ' ' and anything unknown are 0 (empty). Object legend (`objectLegend`):
// 'P' the heroine's start (kind 300). An object character leaves its cell empty and puts the
// object at tile (column, row): tile x is centred at 40x - 20, the same spot as the chip of
// column x: an object drawn in a cell is centred where that cell's chip would be.
// The destructor restores the working folder and deletes the temporary folder.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

struct FixtureObject {
  float tileX = 0, tileY = 0;  // ignored for legend objects (the picture places them)
  int kind = 0;
  int mode = 0;
  float speed = 0;
  int param = 0;
  int extra = 0;
};

struct FixtureMap {
  int map = 1;
  std::vector<std::string> picture;
  std::map<char, int> chipLegend;             // defaults above, filled by the constructor
  std::map<char, FixtureObject> objectLegend;  // defaults above
  std::vector<FixtureObject> objects;          // extra objects by tile position, after the picture's
  // The map record. Width and height left empty take the picture's size.
  int graphicsSet = 0;
  int bgm = 0;
  std::optional<int> widthTiles;
  std::optional<int> heightTiles;
  int scrollAngle = 0;
  float scrollSpeed = 0.0f;
  int chipset = 0;
  // Raw file texts instead of the generated ones; writeMapDat / writeEnemyDat false: no file.
  std::optional<std::string> mapDatText;
  std::optional<std::string> enemyDatText;
  bool writeMapDat = true;
  bool writeEnemyDat = true;

  FixtureMap();
  static FixtureMap FromPicture(std::vector<std::string> rows, int mapNumber = 1);
  int Width() const;   // widthTiles, or the longest picture row
  int Height() const;  // heightTiles, or the number of picture rows
  // Map.dat is written for the record's size (cells beyond the picture 0), or for the
  // picture's own size when the record's is not a real map size (0, negative, > 10000).
};

struct FixtureStage {
  int world = 1;
  int stage = 1;
  std::string name = "Test stage";
  std::vector<FixtureMap> maps;
};

// Byte images of the files, for tests that write hostile variants themselves.
std::string BuildStageListBytes(const std::vector<std::pair<int, int>>& worldStage);
std::string BuildStageRootBytes(const FixtureStage& stage);
std::string BuildMapRecordBytes(const FixtureMap& map);  // one 292-byte record
std::string BuildMapDatText(const FixtureMap& map);
std::string BuildEnemyDatText(const FixtureMap& map);

class StageFixture {
 public:
  StageFixture();
  ~StageFixture();
  StageFixture(const StageFixture&) = delete;
  StageFixture& operator=(const StageFixture&) = delete;

  // Writes the stage's root and map files and rewrites the stage list with every stage added.
  void AddStage(const FixtureStage& stage);
  // Any file under the folder (parent folders made), for hostile cases.
  void WriteFile(const std::string& relativePath, const std::string& bytes);
  // Rewrites "stage/stagelist.bin" from explicit (world, stage) pairs.
  void WriteStageList(const std::vector<std::pair<int, int>>& worldStage);

  void LoadList();                          // CreateStageList, FreeStageList, LoadStageList
  void Select(int world, int stage, int map);  // MapState world, stage, map

  const std::string& Folder() const { return folder_; }

 private:
  TempDir dir_;
  std::string folder_;  // dir_'s path without the final '/'
  std::string previous_;
  std::vector<std::pair<int, int>> listed_;
};
