// "globalsave.dat", the play clock, the checkpoint and best progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/SaveData.h"
#include "platform/LunaLog.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "support/SaveWriter.h"

namespace {
namespace save_global_test {

using savefix::GlobalFile;

namespace {

GlobalFile DistinctGlobal() {
  GlobalFile f;
  f.bgmVolume = 11;
  f.seVolume = 22;
  f.voiceVolume = 33;
  f.totalPlaySeconds = 3599998;
  f.totalGameOvers = 44;
  f.textureFilter = 0;
  f.totalDeaths = 555;
  for (int k = 0; k < 48; ++k) f.achievements[k] = k % 3;
  for (int k = 0; k < 30; ++k) f.magicPickups[k] = k * 7 + 1;
  f.jellyBought = 66;
  f.bestProgress = 7;
  for (int k = 0; k < 10; ++k) f.secretFlags[k] = (k == 1 || k == 4) ? 1 : 0;
  return f;
}

void PutInMemory(const GlobalFile& f) {
  GameData.bgmVolume = f.bgmVolume;
  GameData.seVolume = f.seVolume;
  GameData.voiceVolume = f.voiceVolume;
  GameData.totalPlaySeconds = f.totalPlaySeconds;
  GameData.totalGameOvers = f.totalGameOvers;
  GameData.textureFilter = f.textureFilter;
  GameData.totalDeaths = f.totalDeaths;
  for (int k = 0; k < 70; ++k) AchievementData.state[k] = f.achievements[k];
  for (int k = 0; k < 30; ++k) GameData.magicPickups[k] = f.magicPickups[k];
  GameData.jellyBought = f.jellyBought;
  GameData.bestProgress = f.bestProgress;
  for (int k = 0; k < 10; ++k) GameData.secretFlags[k] = f.secretFlags[k];
}

void ExpectInMemory(const GlobalFile& f) {
  EXPECT_EQ(GameData.bgmVolume, f.bgmVolume);
  EXPECT_EQ(GameData.seVolume, f.seVolume);
  EXPECT_EQ(GameData.voiceVolume, f.voiceVolume);
  EXPECT_EQ(GameData.totalPlaySeconds, f.totalPlaySeconds);
  EXPECT_EQ(GameData.totalGameOvers, f.totalGameOvers);
  EXPECT_EQ(GameData.textureFilter, f.textureFilter);
  EXPECT_EQ(GameData.totalDeaths, f.totalDeaths);
  for (int k = 0; k < 70; ++k) EXPECT_EQ(AchievementData.state[k], f.achievements[k]) << k;
  for (int k = 0; k < 30; ++k) EXPECT_EQ(GameData.magicPickups[k], f.magicPickups[k]) << k;
  EXPECT_EQ(GameData.jellyBought, f.jellyBought);
  EXPECT_EQ(GameData.bestProgress, f.bestProgress);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(GameData.secretFlags[k], f.secretFlags[k]) << k;
}

void Scramble() {
  GameData.bgmVolume = GameData.seVolume = GameData.voiceVolume = 99;
  GameData.totalPlaySeconds = GameData.totalGameOvers = GameData.totalDeaths = 99;
  GameData.textureFilter = 0;
  for (int& s : AchievementData.state) s = 1;
  for (int& m : GameData.magicPickups) m = 99;
  GameData.bestProgress = 5;
  for (int& s : GameData.secretFlags) s = 1;
}

class GlobalSaveTest : public savefix::SaveFolderTest {};

TEST_F(GlobalSaveTest, FirstStartWithoutAFileGetsTheDefaults) {
  Scramble();
  GameData.jellyBought = 12;
  LoadGlobalSave();
  GlobalFile defaults;  // 70, 70, 75, filter on, everything else 0
  defaults.jellyBought = 12;  // the defaults leave it alone
  ExpectInMemory(defaults);
  EXPECT_FALSE(savefix::FileExists(Path("globalsave.dat")));
}

TEST_F(GlobalSaveTest, WriteThenLoadRestoresEveryFieldInItsLineLayout) {
  const GlobalFile f = DistinctGlobal();
  PutInMemory(f);
  ASSERT_TRUE(WriteGlobalSave());
  std::string expected;
  for (const auto& l : f.Lines()) expected += l + "\r\n";
  EXPECT_EQ(f.Lines().size(), 117u);
  EXPECT_EQ(f.Lines()[0], "11 22 33");  // music, effects, voices
  EXPECT_EQ(savefix::ReadFileBytes(Path("globalsave.dat")), expected);
  Scramble();
  GameData.jellyBought = 0;
  LoadGlobalSave();
  ExpectInMemory(f);
}

TEST_F(GlobalSaveTest, LfFileLoadsTheSame) {
  const GlobalFile f = DistinctGlobal();
  savefix::WriteLines(Path("globalsave.dat"), f.Lines(), "\n");
  Scramble();
  LoadGlobalSave();
  ExpectInMemory(f);
}

// A file that opens but lacks lines, or holds lines that are no numbers, leaves those fields as
// they were: at start-up the record's own start values (volumes 60, 60, 60), not the 70, 70, 75
// of a first start without the file.
TEST_F(GlobalSaveTest, LinesTheFileLacksOrCannotGiveLeaveTheirFieldsAsTheyWere) {
  // The record as the program starts: volumes 60, filtering on, everything else 0.
  GlobalFile start;
  start.bgmVolume = start.seVolume = start.voiceVolume = 60;
  GlobalFile twoLines = start;
  twoLines.bgmVolume = 10;
  twoLines.seVolume = 20;
  twoLines.voiceVolume = 30;
  twoLines.totalPlaySeconds = 500;
  GlobalFile twoVolumes = start;
  twoVolumes.bgmVolume = 10;
  twoVolumes.seVolume = 20;
  const struct {
    const char* name;
    std::vector<std::string> lines;
    GlobalFile expected;
  } cases[] = {
      {"two lines", {"10 20 30", "500"}, twoLines},
      {"two volumes", {"10 20"}, twoVolumes},
      {"one line of letters", {"abc"}, start},
      {"an empty file", {}, start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    savefix::WriteLines(Path("globalsave.dat"), c.lines);
    InitGameData();
    for (int& s : AchievementData.state) s = 0;
    LoadGlobalSave();
    ExpectInMemory(c.expected);
  }
  // Later loads leave what the record holds by then, as they leave the start values.
  Scramble();
  savefix::WriteLines(Path("globalsave.dat"), {"10 20"});
  LoadGlobalSave();
  EXPECT_EQ(GameData.bgmVolume, 10);
  EXPECT_EQ(GameData.seVolume, 20);
  EXPECT_EQ(GameData.voiceVolume, 99);
  EXPECT_EQ(GameData.totalGameOvers, 99);
}

// Values out of their range are taken as written, kept in the record and written back as they
// were; they are no damage (nothing logged, no .bad copy). Values that are no int at all leave
// their fields as they were, as a malformed line does.
TEST_F(GlobalSaveTest, OutOfRangeValuesAreTakenAsWrittenAndKeptThroughTheNextWrite) {
  std::vector<std::string> lines = DistinctGlobal().Lines();
  lines[0] = "300 -5 101";
  lines[1] = "-40";                    // total time
  lines[2] = "-7";                     // total game overs
  lines[3] = "5";                      // texture filter
  lines[4] = "2147483647";             // total deaths
  lines[6 + 3 - 1] = "7";              // achievement 3
  lines[6 + 4 - 1] = "-1";             // achievement 4
  lines[6 + 5 - 1] = "2147483647";     // achievement 5
  lines[76 + 2 - 1] = "5000";          // magic pickups of kind 2
  lines[76 + 3 - 1] = "2147483647";    // magic pickups of kind 3
  lines[105] = "-3";                   // jelly
  lines[106] = "9";                    // best progress
  lines[107] = "2";                    // secret flag 0
  savefix::WriteLines(Path("globalsave.dat"), lines, "\r\n");
  const std::string original = savefix::ReadFileBytes(Path("globalsave.dat"));
  Scramble();
  LunaLog::ClearCaptured();
  LoadGlobalSave();
  EXPECT_EQ(GameData.bgmVolume, 300);
  EXPECT_EQ(GameData.seVolume, -5);
  EXPECT_EQ(GameData.voiceVolume, 101);
  EXPECT_EQ(GameData.totalPlaySeconds, -40);
  EXPECT_EQ(GameData.totalGameOvers, -7);
  EXPECT_EQ(GameData.textureFilter, 5);
  EXPECT_EQ(GameData.totalDeaths, 2147483647);
  EXPECT_EQ(AchievementData.state[3], 7);
  EXPECT_EQ(AchievementData.state[4], -1);
  EXPECT_EQ(AchievementData.state[5], 2147483647);
  EXPECT_EQ(GameData.magicPickups[2], 5000);
  EXPECT_EQ(GameData.magicPickups[3], 2147483647);
  EXPECT_EQ(GameData.jellyBought, -3);
  EXPECT_EQ(GameData.bestProgress, 9);
  EXPECT_EQ(GameData.secretFlags[0], 2);
  for (const std::string& l : LunaLog::Captured()) EXPECT_EQ(l.find("【LoadGlobalSave】"), std::string::npos) << l;
  ASSERT_TRUE(WriteGlobalSave());
  EXPECT_EQ(savefix::ReadFileBytes(Path("globalsave.dat")), original);
  EXPECT_FALSE(savefix::FileExists(Path("globalsave.dat.bad")));

  // Numbers no int holds, and letters: the field stays as it was.
  lines = DistinctGlobal().Lines();
  lines[1] = "99999999999";
  lines[4] = "abc";
  lines[105] = "-99999999999";
  savefix::WriteLines(Path("globalsave.dat"), lines);
  Scramble();
  GameData.jellyBought = 12;
  LoadGlobalSave();
  EXPECT_EQ(GameData.totalPlaySeconds, 99);
  EXPECT_EQ(GameData.totalDeaths, 99);
  EXPECT_EQ(GameData.jellyBought, 12);
  EXPECT_EQ(GameData.bgmVolume, 11);
  EXPECT_EQ(GameData.bestProgress, 7);

  // A long line ends the reading: the fields after it stay as they were.
  lines = DistinctGlobal().Lines();
  lines[2] = std::string(70, '2');
  savefix::WriteLines(Path("globalsave.dat"), lines);
  Scramble();
  LoadGlobalSave();
  EXPECT_EQ(GameData.bgmVolume, 11);
  EXPECT_EQ(GameData.totalPlaySeconds, 3599998);
  EXPECT_EQ(GameData.totalGameOvers, 99);
  EXPECT_EQ(GameData.textureFilter, 0);
  EXPECT_EQ(AchievementData.state[2], 1);
}

TEST_F(GlobalSaveTest, PlayClockCountsSecondsAndStopsAtTheCap) {
  GameData.currentSlot = 1;
  CurrentScene = SceneStage;
  for (int i = 0; i < 59; ++i) TickPlayTime();
  EXPECT_EQ(GameData.totalPlaySeconds, 0);
  EXPECT_EQ(GameData.secondFrames, 59);
  TickPlayTime();
  EXPECT_EQ(GameData.secondFrames, 0);
  EXPECT_EQ(GameData.totalPlaySeconds, 1);
  EXPECT_EQ(GameData.slotPlaySeconds[1], 1);
  EXPECT_EQ(GameData.slotPlaySeconds[0], 0);

  // On the title only the total clock runs; on the world map both do.
  CurrentScene = SceneTitle;
  for (int i = 0; i < 60; ++i) TickPlayTime();
  EXPECT_EQ(GameData.totalPlaySeconds, 2);
  EXPECT_EQ(GameData.slotPlaySeconds[1], 1);
  CurrentScene = SceneStageSelect;
  for (int i = 0; i < 60; ++i) TickPlayTime();
  EXPECT_EQ(GameData.slotPlaySeconds[1], 2);

  // Each clock stops at 3599999 on its own.
  GameData.totalPlaySeconds = 3599998;
  GameData.slotPlaySeconds[1] = 3599999;
  for (int i = 0; i < 120; ++i) TickPlayTime();
  EXPECT_EQ(GameData.totalPlaySeconds, 3599999);
  EXPECT_EQ(GameData.slotPlaySeconds[1], 3599999);
  GameData.slotPlaySeconds[1] = 3599998;
  for (int i = 0; i < 120; ++i) TickPlayTime();
  EXPECT_EQ(GameData.slotPlaySeconds[1], 3599999);

  // An out-of-range slot has no clock.
  GameData.currentSlot = 5;
  GameData.totalPlaySeconds = 0;
  for (int i = 0; i < 60; ++i) TickPlayTime();
  EXPECT_EQ(GameData.totalPlaySeconds, 1);
  EXPECT_EQ(GameData.slotPlaySeconds[0], 0);
  EXPECT_EQ(GameData.slotPlaySeconds[2], 0);
}

TEST_F(GlobalSaveTest, CheckpointStoresTheSpotAndTheStageInPlay) {
  MapState.world = 4;
  MapState.stage = 3;
  MapState.map = 2;
  Player.magic = 0;
  SetCheckpoint(520.0f, 880.0f);
  const CheckpointRecord& c = GameData.Checkpoint;
  EXPECT_EQ(c.set, 1);
  EXPECT_EQ(c.world, 4);
  EXPECT_EQ(c.stage, 3);
  EXPECT_EQ(c.map, 2);
  EXPECT_FLOAT_EQ(c.x, 520.0f);
  EXPECT_FLOAT_EQ(c.y, 880.0f);
  EXPECT_EQ(c.moonShardTaken, 0);
  // Once the shard is taken the flag stays, whatever checkpoint follows.
  MapState.moonShardTaken = 1;
  SetCheckpoint(600.0f, 880.0f);
  EXPECT_EQ(c.moonShardTaken, 1);
  MapState.moonShardTaken = 0;
  SetCheckpoint(700.0f, 880.0f);
  EXPECT_EQ(c.moonShardTaken, 1);
}

TEST_F(GlobalSaveTest, CheckpointInTheSmallFormIsTwentyPixelsHigher) {
  struct Case {
    int magic;
    float y;
  } cases[] = {{5, 860.0f}, {8, 880.0f} /* the ball form is not the small form */, {0, 880.0f}};
  for (const Case& c : cases) {
    Player.magic = c.magic;
    SetCheckpoint(520.0f, 880.0f);
    EXPECT_FLOAT_EQ(GameData.Checkpoint.y, c.y) << c.magic;
    EXPECT_FLOAT_EQ(GameData.Checkpoint.x, 520.0f);
  }
  Player.magic = 0;
}

TEST_F(GlobalSaveTest, BestProgressTakesTheLastClearedBossStageAndNeverFalls) {
  // stageClear entry -> progress
  const int table[][2] = {{6, 1}, {16, 2}, {27, 3}, {37, 4}, {47, 5}, {56, 6}, {57, 7}, {68, 8}};
  for (const auto& row : table) {
    SCOPED_TRACE(row[0]);
    for (int& s : GameData.stageClear) s = 0;
    GameData.bestProgress = 0;
    GameData.stageClear[row[0]] = 1;
    UpdateBestProgress();
    EXPECT_EQ(GameData.bestProgress, row[1]);
  }
  // The last in story order counts, not the count of cleared stages.
  for (int& s : GameData.stageClear) s = 0;
  GameData.bestProgress = 0;
  GameData.stageClear[6] = 1;
  GameData.stageClear[68] = 1;
  UpdateBestProgress();
  EXPECT_EQ(GameData.bestProgress, 8);
  // A slot with less progress never lowers it.
  for (int& s : GameData.stageClear) s = 0;
  GameData.stageClear[16] = 1;
  UpdateBestProgress();
  EXPECT_EQ(GameData.bestProgress, 8);
  for (int& s : GameData.stageClear) s = 0;
  UpdateBestProgress();
  EXPECT_EQ(GameData.bestProgress, 8);
}

}  // namespace

}  // namespace save_global_test
}  // namespace
