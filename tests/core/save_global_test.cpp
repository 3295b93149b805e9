// "globalsave.dat", the play clock, the checkpoint and best progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/SaveData.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "support/SaveWriter.h"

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

TEST_F(GlobalSaveTest, ShortFileGetsTheDefaultsForTheLinesItLacks) {
  savefix::WriteLines(Path("globalsave.dat"), {"10 20 30", "500"});
  Scramble();
  LoadGlobalSave();
  GlobalFile expected;
  expected.bgmVolume = 10;
  expected.seVolume = 20;
  expected.voiceVolume = 30;
  expected.totalPlaySeconds = 500;
  ExpectInMemory(expected);

  savefix::WriteLines(Path("globalsave.dat"), {"10 20"});  // the voice volume is missing
  Scramble();
  LoadGlobalSave();
  EXPECT_EQ(GameData.bgmVolume, 10);
  EXPECT_EQ(GameData.seVolume, 20);
  EXPECT_EQ(GameData.voiceVolume, 75);
}

TEST_F(GlobalSaveTest, HostileValuesLoadSane) {
  struct Case {
    const char* name;
    int line;  // 1-based
    std::string text;
  };
  const std::vector<Case> cases = {
      {"volumes out of range", 1, "300 -5 101"},
      {"total time above the cap", 2, "99999999"},
      {"total time overflow", 2, "99999999999"},
      {"negative total", 3, "-7"},
      {"filter 5", 4, "5"},
      {"deaths abc", 5, "abc"},
      {"achievement state 7", 6 + 3, "7"},
      {"achievement state -1", 6 + 4, "-1"},
      {"magic pickups above the cap", 76 + 2, "5000"},
      {"jelly overflow", 106, "99999999999"},
      {"best progress 9", 107, "9"},
      {"secret flag 2", 108, "2"},
      {"64-character line", 5, std::string(64, '1')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = DistinctGlobal().Lines();
    lines[c.line - 1] = c.text;
    savefix::WriteLines(Path("globalsave.dat"), lines);
    Scramble();
    GameData.jellyBought = 0;
    LoadGlobalSave();
    for (int v : {GameData.bgmVolume, GameData.seVolume, GameData.voiceVolume}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 100);
    }
    EXPECT_GE(GameData.totalPlaySeconds, 0);
    EXPECT_LE(GameData.totalPlaySeconds, kMaxPlaySeconds);
    EXPECT_GE(GameData.totalGameOvers, 0);
    EXPECT_GE(GameData.totalDeaths, 0);
    EXPECT_TRUE(GameData.textureFilter == 0 || GameData.textureFilter == 1);
    for (int s : AchievementData.state) ASSERT_TRUE(s >= 0 && s <= 2);
    for (int m : GameData.magicPickups) ASSERT_TRUE(m >= 0 && m <= 1000);
    EXPECT_GE(GameData.jellyBought, 0);
    EXPECT_LE(GameData.jellyBought, 5001);
    EXPECT_GE(GameData.bestProgress, 0);
    EXPECT_LE(GameData.bestProgress, 8);
    for (int s : GameData.secretFlags) ASSERT_TRUE(s == 0 || s == 1);
  }
  // Specific outcomes: volumes clamp, bad enumerations take the default.
  std::vector<std::string> lines = DistinctGlobal().Lines();
  lines[0] = "300 -5 101";
  lines[6 + 4 - 1] = "7";  // achievement 4, which the file otherwise gives 1
  lines[106] = "9";
  savefix::WriteLines(Path("globalsave.dat"), lines);
  Scramble();
  LoadGlobalSave();
  EXPECT_EQ(GameData.bgmVolume, 100);
  EXPECT_EQ(GameData.seVolume, 0);
  EXPECT_EQ(GameData.voiceVolume, 100);
  EXPECT_EQ(AchievementData.state[4], 0);
  EXPECT_EQ(AchievementData.state[5], 2);
  EXPECT_EQ(GameData.bestProgress, 0);
  // A long line ends the reading: what follows gets the defaults.
  lines = DistinctGlobal().Lines();
  lines[2] = std::string(70, '2');
  savefix::WriteLines(Path("globalsave.dat"), lines);
  Scramble();
  LoadGlobalSave();
  EXPECT_EQ(GameData.bgmVolume, 11);
  EXPECT_EQ(GameData.totalPlaySeconds, 3599998);
  EXPECT_EQ(GameData.totalGameOvers, 0);
  EXPECT_EQ(GameData.textureFilter, 1);
  EXPECT_EQ(AchievementData.state[2], 0);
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
