// Map loading: Enemy.dat and Map.dat readers and LoadMap on a fixture stage.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/SpriteSlots.h"
#include "stage/BossBase.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/PlayerBullet.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageState.h"
#include "support/StageFixture.h"
#include "maps_log.h"

namespace {
namespace maps_load_test {

namespace {
// One factory call as the recording stub saw it, with the arguments in the factory's own order
// (extra before param).
struct Call {
  float x, y;
  int kind, mode;
  float speed;
  int extra, param;
};
// Filled by Record while LoadMap runs. MapsLoadMap::SetUp clears it, and some tests clear it again
// between cases.
std::vector<Call> g_calls;
// Has the factory's signature, so SetUp can put it in LoadMapObjectFactory and count objects
// without making any.
void Record(float x, float y, int kind, int mode, float speed, int extra, int param) {
  g_calls.push_back({x, y, kind, mode, speed, extra, param});
}

// Parses a string as an Enemy.dat image. The length is passed explicitly, so embedded NUL bytes
// reach the parser.
std::vector<EnemyLine> Parse(const std::string& text) { return ParseEnemyFile(text.data(), text.size()); }

struct EnemyCase {
  const char* name;
  std::string text;
  std::vector<int> kinds;  // kinds of the lines read, in order
};

TEST(MapsEnemyFile, LinesTable) {
  // "1 1 9 0 0 0 0" is 13 characters, plus 250 spaces, giving 263: over the limit, so the whole
  // line is skipped.
  const std::string longLine = "1 1 9 0 0 0 0" + std::string(250, ' ');  // 263 characters
  // 13 + 242 = 255 characters, the longest line the parser still reads.
  const std::string line255 = "1 1 8 0 0 0 0" + std::string(242, ' ');  // exactly 255
  // 14 bytes including the NUL, plus 250 spaces, giving 264. Length is counted past the NUL, so
  // the valid-looking start does not save the line.
  std::string longNul("1 1 9 0 0 0 0\0", 14);
  longNul.append(250, ' ');
  const EnemyCase cases[] = {
      {"comments and LF", "# header\n1 1 5 0 0 0 0\n#2 2 6 0 0 0 0\n3 3 7 0 0 0 0\n", {5, 7}},
      {"CR LF with a blank CR LF line", "1 1 5 0 0 0 0\r\n\r\n2 2 6 0 0 0 0\r\n", {5, 6}},
      {"last line without a break", "1 1 5 0 0 0 0\n2 2 6 0 0 0 0", {5, 6}},
      {"spaces only", "1 1 5 0 0 0 0\n   \n\t\n2 2 6 0 0 0 0\n", {5, 6}},
      {"short line is skipped, not a copy", "1 1 5 0 0 0 0\n2 2 6 0 0\n3 3 7 0 0 0 0\n", {5, 7}},
      {"too many tokens", "1 1 5 0 0 0 0 99 extra\n", {5}},
      {"kind below 1 is still a line", "1 1 0 0 0 0 0\n1 1 -3 0 0 0 0\n", {0, -3}},
      {"over-long line skipped whole", "1 1 5 0 0 0 0\n" + longLine + "\n2 2 6 0 0 0 0\n", {5, 6}},
      {"255 characters is a line", line255 + "\n", {8}},
      {"non-finite numbers", "inf 1 5 0 0 0 0\n1 nan 6 0 0 0 0\n1 1 7 0 1e999 0 0\n2 2 8 0 0 0 0\n", {8}},
      {"absurd positions and speeds", "1e30 1 5 0 0 0 0\n1 1 6 0 1e30 0 0\n-7 -2 7 0 -3.5 0 0\n", {7}},
      {"int that does not fit", "1 1 4294967297 0 0 0 0\n1 1 5 0 0 0 99999999999\n1 1 6 0 0 0 0\n", {6}},
      {"text where a number belongs", "a b c d e f g\n1 1 x 0 0 0 0\n1 1 6 0 0 0 0\n", {6}},
      {"empty file", "", {}},
      {"a NUL byte ends its own line only",
       std::string("1 1 5 0 0 0 0\n\0 2 2 6 0 0 0 0\n3 3 7 0 0 0 0\0junk\n4 4 8 0 0 0 0", 62), {5, 7, 8}},
      {"over-long line with a NUL early on", longNul + "\n2 2 6 0 0 0 0\n", {6}},
  };
  // Only the kinds are compared. They show which lines survived and in what order. Lines with kind
  // 0 or below are kept here; dropping them happens later.
  for (const EnemyCase& c : cases) {
    std::vector<int> kinds;
    for (const EnemyLine& e : Parse(c.text)) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

// The file's sixth value goes to param and the seventh to extra: 77 and 3 here.
TEST(MapsEnemyFile, FieldsInFileOrder) {
  std::vector<EnemyLine> lines = Parse("2.5 -1.25 42 6 -1.5 77 3\n");
  ASSERT_EQ(lines.size(), 1u);
  // Fractional and negative tile positions are kept as written, not rounded.
  EXPECT_EQ(lines[0].tileX, 2.5f);
  EXPECT_EQ(lines[0].tileY, -1.25f);
  EXPECT_EQ(lines[0].kind, 42);
  EXPECT_EQ(lines[0].mode, 6);
  EXPECT_EQ(lines[0].speed, -1.5f);
  EXPECT_EQ(lines[0].param, 77);
  EXPECT_EQ(lines[0].extra, 3);
}

// cells and ids run in parallel: entry i of each describes the i-th chip in ObjectLists::MapChips.
struct ChipCase {
  const char* name;
  std::string text;
  int w, h;
  std::vector<std::pair<int, int>> cells;  // (column, row) of each chip, in list order
  std::vector<int> ids;
};

class MapsMapFile : public ::testing::Test {
 protected:
  void SetUp() override { ClearObjectLists(); }
  void TearDown() override { ClearObjectLists(); }
};

// Ids are read as whitespace-separated tokens and filled row by row. Any token, even one that
// makes no chip, uses up a cell, and tokens past width × height are ignored.
TEST_F(MapsMapFile, ChipsTable) {
  const ChipCase cases[] = {
      {"row by row", "1 2 3\n4 5 6\n", 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, {1, 2, 3, 4, 5, 6}},
      {"line breaks do not matter", "1\n2 3 4\r\n5\n\n6", 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}},
       {1, 2, 3, 4, 5, 6}},
      {"extra ids ignored", "1 0 0 0 0 2 7 7 7", 2, 3, {{0, 0}, {1, 2}}, {1, 2}},
      {"missing ids leave cells empty", "0 1", 3, 3, {{1, 0}}, {1}},
      {"ids that make nothing", "0 -1 208 14 49 abc 1000", 7, 1, {}, {}},
      {"leading digits count", "12abc +3 -0 007", 4, 1, {{0, 0}, {1, 0}, {3, 0}}, {12, 3, 7}},
      {"out of int range", "4294967297 2147483648 99999999999999999999 1", 4, 1, {{3, 0}}, {1}},
      {"width 0", "1 1 1", 0, 3, {}, {}},
      {"width -1", "1 1 1", -1, 3, {}, {}},
      {"height 0", "1 1 1", 3, 0, {}, {}},
      {"height -1", "1 1 1", 3, -1, {}, {}},
      {"width huge", "1 1 1", 10001, 1, {}, {}},
      {"height huge", "1 1 1", 1, 0x7FFFFFFF, {}, {}},
      {"largest side", "1 1", 10000, 1, {{0, 0}, {1, 0}}, {1, 1}},
      {"empty text", "", 3, 3, {}, {}},
  };
  for (const ChipCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectLists();
    // The return value is the number of chips made, which must equal what was appended to the
    // list.
    int placed = PlaceMapChips(c.text.data(), c.text.size(), c.w, c.h);
    ASSERT_EQ(placed, static_cast<int>(c.cells.size()));
    ASSERT_EQ(ObjectLists::MapChips.size(), c.cells.size());
    for (size_t i = 0; i < c.cells.size(); ++i) {
      const cMapHitObjectBase* chip = ObjectLists::MapChips[i];
      // The centre of column c is 40c - 20, so column 2, row 1 sits at (60, 20).
      EXPECT_EQ(chip->x, 40.0f * c.cells[i].first - 20.0f);
      EXPECT_EQ(chip->y, 40.0f * c.cells[i].second - 20.0f);
      EXPECT_EQ(chip->id, c.ids[i]);
    }
  }
}

class MapsLoadMap : public ::testing::Test {
 protected:
  // Every test starts with empty lists and zeroed stage, camera and map records, with the
  // recording stub in place of the real factory.
  void SetUp() override {
    ClearObjectLists();
    g_calls.clear();
    saved_ = LoadMapObjectFactory;
    LoadMapObjectFactory = &Record;
    StageState = StageStateRecord{};
    CameraState = CameraStateRecord{};
    MapState = MapStateRecord{};
  }
  // Puts the real factory back and frees the stage list and layer slots 5 to 8 that LoadMap may
  // have filled.
  void TearDown() override {
    LoadMapObjectFactory = saved_;
    ClearObjectLists();
    FreeStageList();
    MapState = MapStateRecord{};
    for (int slot : {5, 6, 7, 8}) releaseSprite(SpriteSlots[static_cast<size_t>(slot)]);
  }
  // The factory that was installed before SetUp, restored in TearDown and used directly by
  // ObjectLinesReachTheFactory.
  MapObjectFactory saved_ = nullptr;

  // Writes a one-map stage for world 1, stage 1, reads the list and loads that map.
  static void LoadOnly(StageFixture& fx, const FixtureMap& m) {
    // Registers the one stage, reads the list, then selects that stage and map before loading.
    // LoadMap reads the selection, so the order matters.
    fx.AddStage({.world = 1, .stage = 1, .maps = {m}});
    fx.LoadList();
    fx.Select(1, 1, m.map);
    LoadMap();
  }
};

TEST_F(MapsLoadMap, ObjectsChipsSizeAndFollowCamera) {
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({
      "..........",
      "..........",
      "......=...",
      "#####/####",
  });
  m.bgm = 7;
  // Three object lines plus a comment and a blank line. The kind-0 line is parsed but never
  // reaches the factory, so only two calls are recorded.
  m.enemyDatText = "# objects\n3 5 100 0 0 0 0\r\n1 1 7 2 1.5 33 44\n\n1 1 0 0 0 0 0\n";
  fx.AddStage({.world = 2, .stage = 5, .maps = {m}});
  fx.LoadList();
  fx.Select(2, 5, 1);
  // Set beforehand to show that LoadMap clears it.
  StageState.bossPresent = 1;
  Player.posX = 500;
  Player.posY = 300;
  LoadMap();

  EXPECT_EQ(StageState.bossPresent, 0);
  ASSERT_EQ(g_calls.size(), 2u);
  // Tile (3, 5) is the centre of the cell at column 2, row 4.
  EXPECT_EQ(g_calls[0].x, 100.0f);
  EXPECT_EQ(g_calls[0].y, 180.0f);
  EXPECT_EQ(g_calls[0].kind, 100);
  // The file says (kind, mode, speed, param, extra); the factory takes (kind, mode, speed, extra, param).
  EXPECT_EQ(g_calls[1].x, 20.0f);
  EXPECT_EQ(g_calls[1].y, 20.0f);
  EXPECT_EQ(g_calls[1].kind, 7);
  EXPECT_EQ(g_calls[1].mode, 2);
  EXPECT_EQ(g_calls[1].speed, 1.5f);
  EXPECT_EQ(g_calls[1].extra, 44);
  EXPECT_EQ(g_calls[1].param, 33);

  // The picture is 10 × 4 cells of 40 pixels.
  EXPECT_EQ(CurrentMap.widthPx, 400);
  EXPECT_EQ(CurrentMap.heightPx, 160);
  // One chip from the '=' in row 2, then ten from the bottom row, in reading order.
  ASSERT_EQ(ObjectLists::MapChips.size(), 11u);
  const cMapHitObjectBase* oneWay = ObjectLists::MapChips[0];
  EXPECT_EQ(oneWay->id, 100);
  // Column 6, row 2: 40 × 6 - 20 = 220 and 40 × 2 - 20 = 60.
  EXPECT_EQ(oneWay->x, 220.0f);
  EXPECT_EQ(oneWay->y, 60.0f);
  // Entry 6 is column 5 of the bottom row, the '/', which comes out as a slope-up chip.
  EXPECT_EQ(ObjectLists::MapChips[6]->slopeUp, 1);

  // With no scroll speed set, the camera follows the heroine: 500 becomes 300 and 300 becomes 100
  // here.
  EXPECT_EQ(CameraState.mode, 0);
  EXPECT_EQ(CameraState.x, 300.0f);
  EXPECT_EQ(CameraState.y, 100.0f);

  // LoadMap adds to what is there; ClearObjectLists empties the chips.
  ClearObjectLists();
  EXPECT_TRUE(ObjectLists::MapChips.empty());
}

// Only a zero speed keeps follow mode. A negative speed still switches to mode 1 and is stored
// unchanged along with the angle.
TEST_F(MapsLoadMap, AnyNonZeroSpeedScrollsEvenNegative) {
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({"#"});
  m.scrollSpeed = -0.5f;
  m.scrollAngle = 0x4000;
  LoadOnly(fx, m);
  EXPECT_EQ(CameraState.mode, 1);
  EXPECT_EQ(CameraState.scrollAngle, 0x4000);
  EXPECT_EQ(CameraState.scrollSpeed, -0.5f);
}

// A scroll speed that is no finite number would carry the camera off to NaN: it is taken as 0,
// so the camera follows the heroine, and the map and its root are named in the log.
TEST_F(MapsLoadMap, ANonFiniteScrollSpeedIsTakenAsZero) {
  // Each case gets a fresh fixture and fresh lists, and the log is captured around the load alone.
  const struct {
    float speed;
    const char* text;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), "nan"},
               {std::numeric_limits<float>::infinity(), "inf"},
               {-std::numeric_limits<float>::infinity(), "-inf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ClearObjectLists();
    FreeStageList();
    CameraState = CameraStateRecord{};
    StageFixture fx;
    FixtureMap m = FixtureMap::FromPicture({"###"}, 2);
    m.scrollSpeed = c.speed;
    m.scrollAngle = 0x4000;
    Player.posX = 500.0f;
    Player.posY = 300.0f;
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    LoadOnly(fx, m);
    LunaLog::StopCapture();
    // A speed taken as 0 gives follow mode, with the same camera position as for a still map.
    EXPECT_EQ(CameraState.mode, 0);
    EXPECT_EQ(CameraState.x, 300.0f);
    EXPECT_EQ(CameraState.y, 100.0f);
    EXPECT_TRUE(std::isfinite(CameraState.scrollSpeed));
    // The expected log line names the stage, map number 2 and the value as text.
    const std::string want = std::string("【LoadMap】 stage 1-1 map 2: the root's scroll speed ") + c.text +
                             " is not a number the camera can move by; taken as 0 (no automatic scroll)\n";
    const auto& log = LunaLog::Captured();
    EXPECT_NE(std::find(log.begin(), log.end(), want), log.end()) << want;
  }
}

// Both a map with files but no record and a world with no root fall back to the same values.
TEST_F(MapsLoadMap, MissingRecordOrRootGivesTheMissingValues) {
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({"###", "###"});
  m.enemyDatText = "1 1 5 0 0 0 0\n";
  fx.AddStage({.world = 1, .stage = 1, .maps = {m}});
  // Map 2 has files but no record; world 4 has no root at all.
  fx.WriteFile("data/stage/1_1_2Map.dat", "1 1 1\n");
  fx.WriteFile("data/stage/4_4_1Map.dat", "1 1 1\n");
  fx.LoadList();
  for (auto [world, stage, map] : {std::tuple{1, 1, 2}, std::tuple{4, 4, 1}}) {
    ClearObjectLists();
    fx.Select(world, stage, map);
    LoadMap();
    // Negative pixel sizes mean PlaceMapChips places nothing, even though the Map.dat there holds
    // ids.
    EXPECT_EQ(CurrentMap.widthPx, -40);
    EXPECT_EQ(CurrentMap.heightPx, -40);
    EXPECT_TRUE(ObjectLists::MapChips.empty());
    // Mode 1 with angle -1 and speed -1 comes from the fallback values, not from a root.
    EXPECT_EQ(CameraState.mode, 1);
    EXPECT_EQ(CameraState.scrollAngle, -1);
    EXPECT_EQ(CameraState.scrollSpeed, -1.0f);
    EXPECT_EQ(GraphicsSetId, -1);
  }
}

TEST_F(MapsLoadMap, AbsurdSizesPlaceNoChipsAndStayInRange) {
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({"###"});
  // 0x7FFFFFFF tiles times 40 would not fit in an int.
  m.widthTiles = 0x7FFFFFFF;
  m.heightTiles = INT32_MIN;
  LoadOnly(fx, m);
  EXPECT_TRUE(ObjectLists::MapChips.empty());
  // The pixel size is held to 10000 tiles (±400000) either way, while no chips are placed for the
  // refused size.
  EXPECT_EQ(CurrentMap.widthPx, 400000);
  EXPECT_EQ(CurrentMap.heightPx, -400000);
}

// Without Map.dat or Enemy.dat, the record still gives the size: 3 tiles make 120 pixels.
TEST_F(MapsLoadMap, MissingFilesGiveAnEmptyMap) {
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({"###"});
  m.writeMapDat = false;
  m.writeEnemyDat = false;
  LoadOnly(fx, m);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(ObjectLists::MapChips.empty());
  EXPECT_EQ(CurrentMap.widthPx, 120);
}

TEST_F(MapsLoadMap, APipeOrFolderInPlaceOfAMapFileCountsAsMissing) {
  // If a read blocks on the FIFO, SIGALRM ends the process after 60 seconds instead of leaving the
  // run stuck.
  alarm(60);  // a reader that waits on the pipe ends the test program instead of hanging it
  for (bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    StageFixture fx;
    FixtureMap m = FixtureMap::FromPicture({"###"});
    m.writeMapDat = false;
    m.writeEnemyDat = false;
    std::filesystem::create_directories(fx.Folder() + "/data/stage");
    for (const char* suffix : {"Map.dat", "Enemy.dat"}) {
      const std::string path = fx.Folder() + "/data/stage/1_1_1" + suffix;
      // The pipe case uses mkfifo and the folder case uses mkdir. Either must make ReadWholeFile
      // give nothing.
      ASSERT_EQ(pipe ? mkfifo(path.c_str(), 0644) : mkdir(path.c_str(), 0755), 0);
      EXPECT_TRUE(ReadWholeFile(path).empty());
    }
    LoadOnly(fx, m);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(ObjectLists::MapChips.empty());
    EXPECT_EQ(CurrentMap.widthPx, 120);
  }
  // Cancels the pending alarm once both cases have passed.
  alarm(0);
}

// Damaged map files and records: the map loads what it can (as the missing-file cases do) and
// each damage gets one log line naming the file or the map and what was wrong.
TEST_F(MapsLoadMap, DamagedMapFilesAreLoggedAndTheStagePlaysOn) {
  // 2^32 bytes. truncate makes the file this big without writing its contents.
  constexpr off_t kFourGiB = off_t{1} << 32;
  const struct {
    const char* name;
    std::function<void(FixtureMap&)> edit;
    const char* hugeFile;  // a file made sparse and huge after writing, or null
    // The expected number of chips placed and factory calls recorded after the damaged load.
    size_t chips, objects;
    std::string log;
  } cases[] = {
      {"Map.dat cut short", [](FixtureMap& m) { m.mapDatText = "1 1 1\n1"; }, nullptr, 4, 1,
       "1_1_1Map.dat: ids for 4 of the map's 6 cells (the file ends early)"},
      {"Map.dat of 4 GiB", [](FixtureMap&) {}, "data/stage/1_1_1Map.dat", 0, 1,
       "1_1_1Map.dat: larger than a map file can be"},
      {"Enemy.dat of 4 GiB", [](FixtureMap&) {}, "data/stage/1_1_1Enemy.dat", 6, 0,
       "1_1_1Enemy.dat: larger than a map file can be"},
      {"Enemy.dat with garbage lines",
       [](FixtureMap& m) { m.enemyDatText = "# ok\n1 1 300 0 0 0 0\nxyz\n2 2 300\n" + std::string(300, '7') + "\n"; },
       nullptr, 6, 1, "1_1_1Enemy.dat: 3 lines skipped: not seven values in range, or over 255 characters (first: line 3)"},
      {"Enemy.dat with an unknown kind", [](FixtureMap& m) { m.enemyDatText = "1 1 300 0 0 0 0\n2 2 31999 0 0 0 0\n"; },
       nullptr, 6, 2, "1_1_1Enemy.dat: 1 objects of kinds the game does not know, nothing made (first: kind 31999, line 2)"},
      {"negative width", [](FixtureMap& m) { m.widthTiles = -5; }, nullptr, 0, 1,
       "stage 1-1 map 1: -5 x 2 tiles is no size a map can have"},
      {"huge height", [](FixtureMap& m) { m.heightTiles = 20000; }, nullptr, 0, 1,
       "stage 1-1 map 1: 3 x 20000 tiles is no size a map can have"},
  };
  // Each case gets a fresh fixture on a 3 × 2 map with one kind-300 object, so its counts start at
  // six chips and one object.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectLists();
    FreeStageList();
    g_calls.clear();
    StageFixture fx;
    FixtureMap m = FixtureMap::FromPicture({"###", "###"});
    m.enemyDatText = "1 1 300 0 0 0 0\n";
    // The edit runs before AddStage, so the damaged text or size is what is written to disk.
    c.edit(m);
    fx.AddStage({.world = 1, .stage = 1, .maps = {m}});
    if (c.hugeFile) {
      // Enlarged after AddStage has written the file, so the load sees the huge size.
      ASSERT_EQ(truncate((fx.Folder() + "/" + c.hugeFile).c_str(), kFourGiB), 0);
    }
    fx.LoadList();
    fx.Select(1, 1, 1);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    LoadMap();
    LunaLog::StopCapture();
    // "1 1 1\n1" holds 4 of 6 ids, giving 4 chips. A refused size gives 0. A bad Enemy.dat leaves
    // the 6 chips.
    EXPECT_EQ(ObjectLists::MapChips.size(), c.chips);
    // The unknown kind still reaches the recording stub, so 2 are counted there although the log
    // says nothing was made.
    EXPECT_EQ(g_calls.size(), c.objects);
    std::vector<std::string> reports;
    for (const std::string& line : LunaLog::Captured())
      if (line.find("【LoadMap】") != std::string::npos || line.find("【ReadFile】") != std::string::npos)
        reports.push_back(line);
    // Only lines tagged 【LoadMap】 or 【ReadFile】 count, and each kind of damage must add exactly
    // one of them.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(c.log), std::string::npos) << reports[0];
  }
}

TEST_F(MapsLoadMap, PictureObjectsComeFromTheLegend) {
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({"....", ".P.R", "####"});
  // The fields give kind 1, mode 4, speed 2, then param 5 and extra 6.
  m.objectLegend['R'] = FixtureObject{0, 0, 1, 4, 2.0f, 5, 6};
  LoadOnly(fx, m);
  ASSERT_EQ(g_calls.size(), 2u);
  // 'P' is placed as kind 300 with no legend entry.
  EXPECT_EQ(g_calls[0].kind, 300);
  // Column 1, row 1: 40 × 1 - 20 = 20 on both axes.
  EXPECT_EQ(g_calls[0].x, 20.0f);  // the centre of cell (1, 1), where a chip there would sit
  EXPECT_EQ(g_calls[0].y, 20.0f);
  EXPECT_EQ(g_calls[1].kind, 1);
  // 'R' sits at column 3: 40 × 3 - 20 = 100.
  EXPECT_EQ(g_calls[1].x, 100.0f);
  EXPECT_EQ(g_calls[1].mode, 4);
  EXPECT_EQ(g_calls[1].speed, 2.0f);
  EXPECT_EQ(g_calls[1].param, 5);
  EXPECT_EQ(g_calls[1].extra, 6);
  // Only the "####" row makes chips. Object letters leave their cells empty.
  EXPECT_EQ(ObjectLists::MapChips.size(), 4u);
}

TEST_F(MapsLoadMap, ObjectLinesReachTheFactory) {
  // With the real factory, the kind-1 line makes an enemy and the kind-0 line makes nothing.
  LoadMapObjectFactory = saved_;  // the real factory
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({"....", "####"});
  m.enemyDatText = "3 5 1 0 0 0 0\n2 1 0 0 0 0 0\n";
  LoadOnly(fx, m);
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), 1u);
  EXPECT_EQ(ObjectLists::EnemyObjects[0]->x, 100.0f);
  EXPECT_EQ(ObjectLists::EnemyObjects[0]->y, 180.0f);
  ClearObjectLists();
  // Enemies made by LoadMap are owned by the list and go with ClearObjectLists.
  EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
}

TEST_F(MapsLoadMap, MapFilesMatchWhateverTheLetterCase) {
  StageFixture fx;
  FixtureMap m = FixtureMap::FromPicture({"##"});
  m.writeMapDat = false;
  m.writeEnemyDat = false;
  fx.AddStage({.world = 1, .stage = 1, .maps = {m}});
  fx.WriteFile("data/stage/1_1_1MAP.DAT", "1 1\n");
  fx.WriteFile("data/stage/1_1_1enemy.DAT", "1 1 5 0 0 0 0\n");
  std::string actual;
  // If the disk search here cannot find the differently cased files, there is nothing to test.
  if (!LunaFile::ResolveDiskPath("./data/stage/1_1_1Map.dat", actual))
    GTEST_SKIP() << "the disk search here does not match letter case";
  fx.LoadList();
  fx.Select(1, 1, 1);
  LoadMap();
  // The upper-case MAP.DAT gives two chips and enemy.DAT gives one object.
  EXPECT_EQ(ObjectLists::MapChips.size(), 2u);
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(MapsLoadMap, ClearObjectListsEmptiesTheListsAndSwitchesThePoolsOff) {
  CreateEffectPool();
  CreatePlayerBulletPool();
  const size_t effects = ObjectLists::EffectPool.size(), bullets = ObjectLists::PlayerBulletPool.size();
  ASSERT_GT(effects, 0u);
  ASSERT_GT(bullets, 0u);
  // Marks one entry in each pool as in use, so the test can show ClearObjectLists switches it off.
  ObjectLists::EffectPool[3]->active = 1;
  ObjectLists::PlayerBulletPool[2]->active = 1;
  CreateMapChip(1, 20, 20);
  ClearObjectLists();
  EXPECT_TRUE(ObjectLists::MapChips.empty());
  EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
  // The pools keep their size; only the active flags are reset.
  EXPECT_EQ(ObjectLists::EffectPool.size(), effects);
  EXPECT_EQ(ObjectLists::PlayerBulletPool.size(), bullets);
  EXPECT_EQ(ObjectLists::EffectPool[3]->active, 0);
  EXPECT_EQ(ObjectLists::PlayerBulletPool[2]->active, 0);
}

TEST_F(MapsLoadMap, ClearObjectListsFreesTheBossOfTheMap) {
  SetCurrentBoss(std::make_unique<cBossBase>());
  StageState.bossPresent = 1;
  ClearObjectLists();
  // The boss set for the map is released, not just left flagged.
  EXPECT_EQ(CurrentBoss, nullptr);
}

// The record picks the graphics set, then the music, then a chip set that replaces the set's one.
TEST_F(MapsLoadMap, RecordChoosesGraphicsMusicAndChipSet) {
  struct Row {
    int graphicsSet, chipset, bgm;
    std::vector<std::string> loaded;  // every image asked for, in order
    bool chipSheet;                   // slot 8 holds a sheet afterwards
  };
  const std::string b = "img/bg/", c = "img/mapchip/";
  // Chip set 0 adds no override. 4 loads chipset_03 after the set's own sheet. 7 empties slot 8.
  // An unknown set loads only the override.
  const Row rows[] = {
      {20, 0, 4, {b + "2_1_b.png", b + "2_1_f.png", c + "chipset_02.png"}, true},
      {20, 4, 5, {b + "2_1_b.png", b + "2_1_f.png", c + "chipset_02.png", c + "chipset_03.png"}, true},
      {51, 3, 6, {b + "5_2_b.png", c + "chipset_06.png", c + "chipset_04.png"}, true},
      {30, 7, 7, {b + "3_1_b.png", b + "3_1_f.png", c + "chipset_04.png"}, false},  // 7 empties slot 8
      {-5, 12, 8, {c + "chipset_12.png"}, true},  // no such set: only the override loads
  };
  // PlayBGM below restores the music that was playing before, so the load's choice does not reach
  // later tests.
  const int savedBgm = CurrentBgmNumber;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.graphicsSet * 100 + r.chipset);
    ClearObjectLists();
    StageFixture fx;
    FixtureMap m = FixtureMap::FromPicture({"#"});
    m.graphicsSet = r.graphicsSet;
    m.chipset = r.chipset;
    m.bgm = r.bgm;
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    LoadOnly(fx, m);
    LunaLog::StopCapture();
    EXPECT_EQ(LoadedSpritePaths(), r.loaded);
    LunaLog::ClearCaptured();
    EXPECT_EQ(GraphicsSetId, r.graphicsSet);
    EXPECT_EQ(CurrentBgmNumber, r.bgm);
    EXPECT_EQ(SlotSprite(8) != nullptr, r.chipSheet);
  }
  PlayBGM(savedBgm);
}

TEST(MapsMapFilePath, NamesTheThreeNumbers) {
  // World, stage and map are joined by underscores under ./data/stage, followed by the suffix.
  EXPECT_EQ(MapFilePath(2, 5, 3, "Map.dat"), "./data/stage/2_5_3Map.dat");
  EXPECT_EQ(MapFilePath(10, 1, 12, "Enemy.dat"), "./data/stage/10_1_12Enemy.dat");
}

TEST(MapsReadWholeFile, AddsOneZeroAndGivesNothingForAMissingFile) {
  StageFixture fx;
  fx.WriteFile("a.txt", "abc");
  // "abc" comes back as four bytes, the last one a zero, so the text can be read as a C string.
  std::vector<char> data = ReadWholeFile("a.txt");
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[3], '\0');
  // A missing file gives an empty vector, not a lone zero.
  EXPECT_TRUE(ReadWholeFile("missing.txt").empty());
}
}  // namespace

}  // namespace maps_load_test
}  // namespace
