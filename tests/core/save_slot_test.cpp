// Slot files: layout, round trips, line endings, hostile files and safe writing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SaveFolder.h"
#include "platform/AtomicFile.h"
#include "core/SaveData.h"
#include "platform/LunaLog.h"
#include "core/StageSelectData.h"
#include "stage/Player.h"
#include "support/SaveWriter.h"

namespace {
namespace save_slot_test {

using savefix::SlotFile;

namespace {

// Distinct values in every field of a slot file.
SlotFile DistinctSlot() {
  SlotFile f;
  f.world = 7;
  f.column = 4;
  f.row = 2;
  f.lives = 123;
  f.money = 4567;
  f.deaths = 11;
  f.playSeconds = 98765;
  for (int i = 0; i < 90; ++i) {
    f.stageClear[i] = i % 2;
    f.secretGoal[i] = (i / 3) % 2;
    f.moonShard[i] = (i % 5 == 0) ? 1 : 0;
    f.eventSeen[i] = (i % 7 == 3) ? 1 : 0;
  }
  f.stageClear[6] = 1;   // world 1's boss
  f.stageClear[68] = 1;  // world 7's boss
  f.stageClear[16] = 0;  // world 2's boss not beaten
  f.moneySpent = 2345;
  f.mapExits = 17;
  f.gameOvers = 9;
  int rabbits[7] = {0, 1, 0, 1, 1, 0, 1};
  for (int i = 0; i < 7; ++i) f.rabbitFriend[i] = rabbits[i];
  return f;
}

// Puts the values of a slot file into memory as the game holds them.
void PutInMemory(const SlotFile& f, int slot) {
  GameData.currentSlot = slot;
  StageSelectData.world = f.world;
  PlaceMapCursor(f.column, f.row);
  Player.lives = f.lives;
  Player.money = f.money;
  GameData.slotDeaths = f.deaths;
  GameData.slotPlaySeconds[slot] = f.playSeconds;
  for (int i = 0; i < 90; ++i) {
    GameData.stageClear[i] = f.stageClear[i];
    GameData.secretGoal[i] = f.secretGoal[i];
    GameData.moonShard[i] = f.moonShard[i];
    GameData.eventSeen[i] = f.eventSeen[i];
  }
  GameData.moneySpent = f.moneySpent;
  GameData.slotMapExits = f.mapExits;
  GameData.slotGameOvers = f.gameOvers;
  for (int i = 0; i < 7; ++i) GameData.rabbitFriend[i] = f.rabbitFriend[i];
}

// Every slot field in memory equals the file's values.
void ExpectInMemory(const SlotFile& f, int slot) {
  EXPECT_EQ(StageSelectData.world, f.world);
  EXPECT_EQ(StageSelectData.cursorColumn, f.column);
  EXPECT_EQ(StageSelectData.cursorRow, f.row);
  EXPECT_EQ(StageSelectData.cursorX, f.column * 100 + 100);
  EXPECT_EQ(StageSelectData.cursorY, f.row * 76 + 76);
  EXPECT_EQ(Player.lives, f.lives);
  EXPECT_EQ(Player.money, f.money);
  EXPECT_EQ(GameData.slotDeaths, f.deaths);
  EXPECT_EQ(GameData.slotPlaySeconds[slot], f.playSeconds);
  for (int i = 0; i < 90; ++i) {
    EXPECT_EQ(GameData.stageClear[i], f.stageClear[i]) << i;
    EXPECT_EQ(GameData.secretGoal[i], f.secretGoal[i]) << i;
    EXPECT_EQ(GameData.moonShard[i], f.moonShard[i]) << i;
    EXPECT_EQ(GameData.eventSeen[i], f.eventSeen[i]) << i;
  }
  EXPECT_EQ(GameData.moneySpent, f.moneySpent);
  EXPECT_EQ(GameData.slotMapExits, f.mapExits);
  EXPECT_EQ(GameData.slotGameOvers, f.gameOvers);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GameData.rabbitFriend[i], f.rabbitFriend[i]) << i;
}

// Fills the slot fields with values no file in these tests holds.
void Scramble() {
  StageSelectData.world = 3;
  PlaceMapCursor(6, 4);
  Player.lives = 77;
  Player.money = 777;
  GameData.slotDeaths = 777;
  for (int& v : GameData.slotPlaySeconds) v = 777;
  for (int i = 0; i < 100; ++i) {
    GameData.stageClear[i] = GameData.secretGoal[i] = GameData.moonShard[i] = 1;
    GameData.eventSeen[i] = 1;
  }
  GameData.moneySpent = GameData.slotMapExits = GameData.slotGameOvers = 777;
  for (int& r : GameData.rabbitFriend) r = 1;
}

class SlotSaveTest : public savefix::SaveFolderTest {};

TEST_F(SlotSaveTest, WriteThenLoadRestoresEveryFieldAndTheFileHasItsLineLayout) {
  const SlotFile f = DistinctSlot();
  PutInMemory(f, 2);
  GameData.slotPlaySeconds[0] = 5;  // other slots' times are not in this file
  ASSERT_TRUE(WriteSlotSave());

  // The bytes: 196 lines, each closed by CR LF, exactly the values line by line.
  std::string expected;
  for (const auto& l : f.Lines()) expected += l + "\r\n";
  EXPECT_EQ(savefix::ReadFileBytes(Path("save02.dat")), expected);
  EXPECT_EQ(f.Lines().size(), 196u);
  EXPECT_FALSE(savefix::FileExists(Path("save00.dat")));
  EXPECT_TRUE(savefix::FileExists(Path("globalsave.dat")));

  Scramble();
  GameData.stageClear[95] = 1;  // world 10 is memory only
  GameData.eventSeen[99] = 0;
  ASSERT_TRUE(LoadSlotSave(2));
  EXPECT_EQ(GameData.currentSlot, 2);
  ExpectInMemory(f, 2);
  EXPECT_EQ(GameData.stageClear[95], 1);
  EXPECT_EQ(GameData.eventSeen[99], 0);
  EXPECT_EQ(GameData.slotPlaySeconds[0], 777);
  // worldCleared rebuilt: worlds 1 and 7 cleared, world 2 not.
  const int cleared[8] = {1, 0, 1, 1, 1, 1, 0, 1};  // from entries 6, 16, 27, 37, 47, 57, 68
  for (int e = 0; e < 8; ++e) EXPECT_EQ(GameData.worldCleared[e], cleared[e]) << e;
}

TEST_F(SlotSaveTest, LfAndCrLfFilesLoadTheSame) {
  const SlotFile f = DistinctSlot();
  savefix::WriteLines(Path("save00.dat"), f.Lines(), "\n");
  savefix::WriteLines(Path("save01.dat"), f.Lines(), "\r\n");
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    Scramble();
    ASSERT_TRUE(LoadSlotSave(slot));
    ExpectInMemory(f, slot);
  }
  // The last line without a line break still counts.
  std::string bytes = savefix::ReadFileBytes(Path("save00.dat"));
  bytes.pop_back();
  savefix::WriteBytes(Path("save00.dat"), bytes);
  Scramble();
  ASSERT_TRUE(LoadSlotSave(0));
  ExpectInMemory(f, 0);
}

TEST_F(SlotSaveTest, MissingFileGivesTheNewGameValues) {
  Scramble();
  GameData.stageClear[93] = 1;
  EXPECT_FALSE(LoadSlotSave(1));
  EXPECT_EQ(GameData.currentSlot, 1);
  ExpectInMemory(SlotFile{}, 1);
  for (int e : GameData.worldCleared) EXPECT_EQ(e, 0);
  EXPECT_EQ(GameData.stageClear[93], 1);     // not a slot entry
  EXPECT_EQ(GameData.slotPlaySeconds[0], 777);  // other slots keep their time
  EXPECT_FALSE(savefix::FileExists(Path("save01.dat")));  // nothing written
}

TEST_F(SlotSaveTest, ShortFileKeepsNothingOfTheSlotLoadedBefore) {
  // A full slot is loaded first, then a slot whose file has only its first six lines.
  savefix::WriteLines(Path("save00.dat"), DistinctSlot().Lines());
  ASSERT_TRUE(LoadSlotSave(0));
  SlotFile six;
  six.world = 2;
  six.column = 4;
  six.row = 4;
  six.lives = 8;
  six.money = 300;
  six.deaths = 3;
  six.playSeconds = 400;
  std::vector<std::string> lines = six.Lines();
  lines.resize(6);
  savefix::WriteLines(Path("save01.dat"), lines);
  ASSERT_TRUE(LoadSlotSave(1));
  ExpectInMemory(six, 1);  // tables, counters and rabbit friends are the new-game zeros
  for (int e : GameData.worldCleared) EXPECT_EQ(e, 0);
}

TEST_F(SlotSaveTest, SwitchingSlotsReplacesTheSlotFieldsAndKeepsTheGlobalOnes) {
  savefix::WriteLines(Path("save00.dat"), DistinctSlot().Lines());
  SlotFile other;
  other.world = 5;
  other.column = 6;
  other.row = 4;
  other.lives = 40;
  other.stageClear[47] = 1;
  other.rabbitFriend[5] = 1;
  savefix::WriteLines(Path("save01.dat"), other.Lines());
  ASSERT_TRUE(LoadSlotSave(0));
  GameData.bgmVolume = 12;
  GameData.totalDeaths = 345;
  GameData.bestProgress = 8;
  GameData.magicPickups[3] = 9;
  GameData.secretFlags[1] = 1;
  GameData.jellyBought = 77;
  AchievementData.state[20] = 2;
  ASSERT_TRUE(LoadSlotSave(1));
  ExpectInMemory(other, 1);
  const int cleared[8] = {0, 0, 0, 0, 1, 0, 0, 0};  // only world 5's boss stage (entry 47)
  for (int e = 0; e < 8; ++e) EXPECT_EQ(GameData.worldCleared[e], cleared[e]) << e;
  EXPECT_EQ(GameData.bgmVolume, 12);
  EXPECT_EQ(GameData.totalDeaths, 345);
  EXPECT_EQ(GameData.bestProgress, 8);
  EXPECT_EQ(GameData.magicPickups[3], 9);
  EXPECT_EQ(GameData.secretFlags[1], 1);
  EXPECT_EQ(GameData.jellyBought, 77);
  EXPECT_EQ(AchievementData.state[20], 2);
  EXPECT_EQ(GameData.Language, 2);
}

// One hostile slot file: the lines, then what must come out of it.
struct HostileCase {
  const char* name;
  std::vector<std::string> lines;
  int world, column, row, lives, money;
  int moneySpent = 0;
  int stageClear0 = 0;
};

std::vector<std::string> ValidPrefix(std::vector<std::string> tail, int world = 3) {
  // A well-formed slot with world `world` at column 2, row 2, then `tail` replacing the lines
  // from line 3 on.
  SlotFile f;
  f.world = world;
  f.column = 2;
  f.row = 2;
  std::vector<std::string> lines = f.Lines();
  lines.resize(2);
  for (auto& t : tail) lines.push_back(t);
  return lines;
}

std::vector<std::string> WithLine(int lineNumber, const std::string& text) {
  SlotFile f;
  f.world = 4;
  f.column = 2;
  f.row = 2;
  f.lives = 12;
  f.money = 345;
  f.moneySpent = 50;
  std::vector<std::string> lines = f.Lines();
  lines[lineNumber - 1] = text;
  return lines;
}

// Lines that are cut, too long or not numbers leave their fields at the new game's values; a
// value out of any range the game gives (a world of 12, a cell off the grid, negative money, a
// stage flag of 7) is taken as written.
TEST_F(SlotSaveTest, HostileFilesLoadWhatTheyHoldAsWritten) {
  const std::string long64(64, '7');
  std::string spaced62(62, ' '), spaced61(61, ' ');
  spaced62 += "42";
  spaced61 += "42";
  const std::vector<HostileCase> cases = {
      {"empty", {}, 1, 0, 0, 5, 100},
      {"six lines", ValidPrefix({"9", "250", "1", "2"}), 3, 2, 2, 9, 250},
      // Line 3 is cut to its first 63 characters (too big for an int: not taken) and no later
      // line is read.
      {"64-character line", ValidPrefix({long64, "250"}), 3, 2, 2, 5, 100},
      {"64 characters of spaces and a number", ValidPrefix({spaced62, "250"}), 3, 2, 2, 4,
       100},
      {"63 characters and CR LF still count", ValidPrefix({spaced61, "250"}), 3, 2, 2, 42,
       250},
      {"world 0", WithLine(1, "0"), 0, 2, 2, 12, 345, 50},
      {"world 12", WithLine(1, "12"), 12, 2, 2, 12, 345, 50},
      {"world 9 is the test layout", WithLine(1, "9"), 9, 2, 2, 12, 345, 50},
      {"column 9", WithLine(2, "9 2"), 4, 9, 2, 12, 345, 50},
      {"row -1", WithLine(2, "2 -1"), 4, 2, -1, 12, 345, 50},
      {"path cell", WithLine(2, "3 2"), 4, 3, 2, 12, 345, 50},
      {"cursor half missing", WithLine(2, "2"), 4, 2, 0, 12, 345, 50},
      {"lives abc", WithLine(3, "abc"), 4, 2, 2, 5, 345, 50},
      {"money 99999999999", WithLine(4, "99999999999"), 4, 2, 2, 12, 100, 50},
      {"money spent 99999999999", WithLine(187, "99999999999"), 4, 2, 2, 12, 345, 0},
      {"money spent negative", WithLine(187, "-40"), 4, 2, 2, 12, 345, -40},
      {"lives above the cap", WithLine(3, "5000"), 4, 2, 2, 5000, 345, 50},
      {"money negative", WithLine(4, "-3"), 4, 2, 2, 12, -3, 50},
      {"stage flag 7", WithLine(7, "7 1 1"), 4, 2, 2, 12, 345, 50, 7},
      {"stage flags partly there", WithLine(7, "1 x"), 4, 2, 2, 12, 345, 50, 1},
      {"trailing text after a number", WithLine(3, "21abc"), 4, 2, 2, 21, 345, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    savefix::WriteLines(Path("save02.dat"), c.lines);
    Scramble();
    ASSERT_TRUE(LoadSlotSave(2));
    EXPECT_EQ(StageSelectData.world, c.world);
    EXPECT_EQ(StageSelectData.cursorColumn, c.column);
    EXPECT_EQ(StageSelectData.cursorRow, c.row);
    EXPECT_EQ(StageSelectData.cursorX, c.column * 100 + 100);
    EXPECT_EQ(StageSelectData.cursorY, c.row * 76 + 76);
    EXPECT_EQ(Player.lives, c.lives);
    EXPECT_EQ(Player.money, c.money);
    EXPECT_EQ(GameData.moneySpent, c.moneySpent);
    EXPECT_EQ(GameData.stageClear[0], c.stageClear0);
  }
}

// Every value out of its range comes through a load and the next save as written: the slot file
// the game writes holds the very lines it read. Only the cursor's pixel position, which the game
// works out from the cell, stops far off the screen instead of past the end of an int.
TEST_F(SlotSaveTest, OutOfRangeValuesComeBackWholeThroughALoadAndASave) {
  SlotFile low;
  low.world = -7;
  low.column = INT_MIN;
  low.row = -1;
  low.lives = INT_MIN;
  low.money = -3;
  low.deaths = -5;
  low.playSeconds = -20;
  low.moneySpent = INT_MIN;
  low.mapExits = -1;
  low.gameOvers = -2;
  SlotFile high;
  high.world = 12;
  high.column = INT_MAX;
  high.row = 3;
  high.lives = INT_MAX;
  high.money = INT_MAX;
  high.deaths = INT_MAX;
  high.playSeconds = INT_MAX;
  high.moneySpent = INT_MAX;
  high.mapExits = INT_MAX;
  high.gameOvers = INT_MAX;
  for (int i = 0; i < 90; ++i) {
    low.stageClear[i] = -i;
    low.secretGoal[i] = 2;
    low.moonShard[i] = INT_MIN;
    low.eventSeen[i] = -1;
    high.stageClear[i] = i + 2;
    high.secretGoal[i] = INT_MAX;
    high.moonShard[i] = 5;
    high.eventSeen[i] = 9;
  }
  for (int i = 0; i < 7; ++i) {
    low.rabbitFriend[i] = -i - 1;
    high.rabbitFriend[i] = 100 + i;
  }
  high.stageClear[6] = 1;  // a cleared boss stage among them
  for (const SlotFile* f : {&low, &high}) {
    SCOPED_TRACE(f == &low ? "low" : "high");
    savefix::WriteLines(Path("save01.dat"), f->Lines());
    Scramble();
    ASSERT_TRUE(LoadSlotSave(1));
    EXPECT_EQ(StageSelectData.world, f->world);
    EXPECT_EQ(StageSelectData.cursorColumn, f->column);
    EXPECT_EQ(Player.lives, f->lives);
    EXPECT_EQ(Player.money, f->money);
    EXPECT_EQ(GameData.slotPlaySeconds[1], f->playSeconds);
    EXPECT_EQ(GameData.eventSeen[3], f->eventSeen[3]);
    EXPECT_EQ(GameData.worldCleared[0], f == &high ? 1 : 0);  // only a 1 clears a world
    EXPECT_EQ(std::abs(StageSelectData.cursorX), 1 << 24);  // far off the screen, both ways
    ReadSlotSummaries();
    EXPECT_EQ(GameData.slotWorld1, f->world);
    EXPECT_EQ(GameData.slotPlaySeconds[1], f->playSeconds);
    for (const auto& l : LunaLog::Captured()) EXPECT_EQ(l.find("LoadSlotSave"), std::string::npos) << l;
    ASSERT_TRUE(WriteSlotSave());
    EXPECT_EQ(savefix::FileLines(Path("save01.dat")), f->Lines());
    EXPECT_FALSE(savefix::FileExists(Path("save01.dat.bad")));  // no damage
  }
}

TEST_F(SlotSaveTest, HugeFileWithoutLineBreaksIsNotReadAndCountsAsMissing) {
  savefix::WriteBytes(Path("save00.dat"), std::string(4 << 20, '5'));
  EXPECT_FALSE(LoadSlotSave(0));
  EXPECT_EQ(StageSelectData.world, 1);
  EXPECT_EQ(Player.lives, 5);
}

TEST_F(SlotSaveTest, AFolderInPlaceOfTheFileCountsAsMissing) {
  ASSERT_EQ(mkdir(Path("save00.dat").c_str(), 0755), 0);
  Scramble();
  EXPECT_FALSE(LoadSlotSave(0));
  ExpectInMemory(SlotFile{}, 0);
}

TEST_F(SlotSaveTest, APipeInPlaceOfAFileCountsAsMissingAndIsNotWaitedOn) {
  // Opening a pipe for reading would wait for a writer that never comes.
  ASSERT_EQ(mkfifo(Path("save01.dat").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(Path("globalsave.dat").c_str(), 0644), 0);
  Scramble();
  EXPECT_FALSE(LoadSlotSave(1));
  ExpectInMemory(SlotFile{}, 1);
  ReadSlotSummaries();
  EXPECT_EQ(GameData.slotWorld1, 9);
  GameData.bgmVolume = 5;
  LoadGlobalSave();
  EXPECT_EQ(GameData.bgmVolume, 70);
}

TEST_F(SlotSaveTest, ResetSlotDataGivesTheNewGameValuesAndKeepsWorldTen) {
  Scramble();
  GameData.currentSlot = 1;
  GameData.worldCleared[3] = 1;
  ResetSlotData();
  ExpectInMemory(SlotFile{}, 1);
  EXPECT_EQ(StageSelectData.cursorX, 100);
  EXPECT_EQ(StageSelectData.cursorY, 76);
  for (int e : GameData.worldCleared) EXPECT_EQ(e, 0);
  for (int i = 90; i < 100; ++i) EXPECT_EQ(GameData.stageClear[i], 1);
  EXPECT_EQ(GameData.slotPlaySeconds[0], 777);
  EXPECT_EQ(GameData.slotPlaySeconds[2], 777);
  // An out-of-range slot touches no play time.
  GameData.currentSlot = 3;
  ResetSlotData();
  EXPECT_EQ(GameData.slotPlaySeconds[0], 777);
  EXPECT_EQ(GameData.slotPlaySeconds[1], 0);
  EXPECT_EQ(GameData.slotPlaySeconds[2], 777);
}

TEST_F(SlotSaveTest, WorldClearFlagsFollowTheBossStages) {
  // stageClear entry -> worldCleared entry; entry 6 is never set.
  const int table[][2] = {{6, 0}, {16, 1}, {27, 2}, {37, 3}, {47, 4}, {57, 5}, {68, 7}};
  for (const auto& row : table) {
    SCOPED_TRACE(row[0]);
    for (int& s : GameData.stageClear) s = 0;
    for (int& w : GameData.worldCleared) w = 1;
    GameData.stageClear[row[0]] = 1;
    RebuildWorldClearFlags();
    for (int e = 0; e < 8; ++e) EXPECT_EQ(GameData.worldCleared[e], e == row[1] ? 1 : 0) << e;
  }
  for (int& s : GameData.stageClear) s = 1;
  RebuildWorldClearFlags();
  EXPECT_EQ(GameData.worldCleared[6], 0);
  // Stage 6 of world 6 is not a world's last stage.
  for (int& s : GameData.stageClear) s = 0;
  GameData.stageClear[56] = 1;
  RebuildWorldClearFlags();
  for (int e : GameData.worldCleared) EXPECT_EQ(e, 0);
}

TEST_F(SlotSaveTest, SummariesShowWorldsTimesAndEmptySlots) {
  SlotFile atStart;  // world 1 at column 0, row 0: counts as empty though the file exists
  atStart.playSeconds = 120;
  savefix::WriteLines(Path("save00.dat"), atStart.Lines());
  SlotFile advanced;
  advanced.world = 3;
  advanced.column = 4;
  advanced.row = 0;
  advanced.playSeconds = 4321;
  savefix::WriteLines(Path("save01.dat"), advanced.Lines(), "\n");
  // save02.dat is missing
  GameData.slotPlaySeconds[2] = 55;
  ReadSlotSummaries();
  EXPECT_EQ(GameData.slotWorld0, 9);
  EXPECT_EQ(GameData.slotWorld1, 3);
  EXPECT_EQ(GameData.slotWorld2, 9);
  EXPECT_EQ(GameData.slotPlaySeconds[0], 120);
  EXPECT_EQ(GameData.slotPlaySeconds[1], 4321);
  EXPECT_EQ(GameData.slotPlaySeconds[2], 55);  // no file: keeps its value

  // Damaged files: the summary matches what loading them would give.
  savefix::WriteLines(Path("save02.dat"), {"12", "4 0"});
  savefix::WriteLines(Path("save01.dat"), {"5", "3 3", "1", "1", "1", "99999999999"});
  ReadSlotSummaries();
  EXPECT_EQ(GameData.slotWorld2, 12);  // world 12 as written
  EXPECT_EQ(GameData.slotWorld1, 5);
  // A missing or unreadable line 6 leaves each play time as it was.
  EXPECT_EQ(GameData.slotPlaySeconds[2], 55);
  EXPECT_EQ(GameData.slotPlaySeconds[1], 4321);
  savefix::WriteLines(Path("save01.dat"), {"5", "3 3", "1", "1", "1", "-20"});
  ReadSlotSummaries();
  EXPECT_EQ(GameData.slotPlaySeconds[1], -20);  // a time below 0 as written
  savefix::WriteLines(Path("save02.dat"), {"abc"});
  ReadSlotSummaries();
  EXPECT_EQ(GameData.slotWorld2, 9);
}

TEST_F(SlotSaveTest, DeletedSlotIsWrittenWithNewGameValuesAndShowsEmpty) {
  PutInMemory(DistinctSlot(), 1);
  ASSERT_TRUE(WriteSlotSave());
  ResetSlotData();
  ASSERT_TRUE(WriteSlotSave());
  EXPECT_EQ(savefix::FileLines(Path("save01.dat")), SlotFile{}.Lines());
  ReadSlotSummaries();
  EXPECT_EQ(GameData.slotWorld1, 9);
}

TEST_F(SlotSaveTest, FailedWriteIntoAFileNotAFolderIsLoggedAndReported) {
  savefix::WriteBytes(Path("notafolder"), "x");
  SetSaveFolderForTest(Path("notafolder") + "/");
  const SlotFile f = DistinctSlot();
  PutInMemory(f, 0);
  EXPECT_FALSE(WriteSlotSave());
  EXPECT_FALSE(WriteGlobalSave());
  ExpectInMemory(f, 0);
  int failures = 0;
  for (const auto& l : LunaLog::Captured()) {
    if (l.find("could not write") == std::string::npos) continue;
    ++failures;
    EXPECT_NE(l.find("; no file was made\n"), std::string::npos) << l;  // there was none to keep
  }
  EXPECT_EQ(failures, 3);  // slot, global after it, global alone
  EXPECT_EQ(savefix::ReadFileBytes(Path("notafolder")), "x");
}

TEST_F(SlotSaveTest, FailedWriteLeavesTheOldFileIntact) {
  PutInMemory(DistinctSlot(), 0);
  ASSERT_TRUE(WriteSlotSave());
  const std::string oldSlot = savefix::ReadFileBytes(Path("save00.dat"));
  const std::string oldGlobal = savefix::ReadFileBytes(Path("globalsave.dat"));
  // The temporary files cannot be made: folders stand where they would go.
  ASSERT_EQ(mkdir(Path("save00.dat.tmp").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(Path("globalsave.dat.tmp").c_str(), 0755), 0);
  ResetSlotData();
  GameData.bgmVolume = 3;
  LunaLog::ClearCaptured();
  EXPECT_FALSE(WriteSlotSave());
  EXPECT_EQ(savefix::ReadFileBytes(Path("save00.dat")), oldSlot);
  EXPECT_EQ(savefix::ReadFileBytes(Path("globalsave.dat")), oldGlobal);
  ASSERT_EQ(LunaLog::Captured().size(), 2u);
  for (const auto& l : LunaLog::Captured()) EXPECT_NE(l.find("; the file there is left as it was\n"), std::string::npos) << l;
  EXPECT_EQ(GameData.bgmVolume, 3);
  EXPECT_EQ(Player.lives, 5);
}

TEST_F(SlotSaveTest, CrashBeforeRenameLeavesTheOldFileIntact) {
  const SlotFile f = DistinctSlot();
  PutInMemory(f, 1);
  ASSERT_TRUE(WriteSlotSave());
  const std::string oldSlot = savefix::ReadFileBytes(Path("save01.dat"));
  const std::string oldGlobal = savefix::ReadFileBytes(Path("globalsave.dat"));
  ResetSlotData();
  GameData.totalDeaths = 42;
  SetAtomicWriteCrashBeforeRenameForTest(true);
  EXPECT_FALSE(WriteSlotSave());
  SetAtomicWriteCrashBeforeRenameForTest(false);
  EXPECT_EQ(savefix::ReadFileBytes(Path("save01.dat")), oldSlot);
  EXPECT_EQ(savefix::ReadFileBytes(Path("globalsave.dat")), oldGlobal);
  Scramble();
  ASSERT_TRUE(LoadSlotSave(1));
  ExpectInMemory(f, 1);

  // The next save replaces the temporary files the crash left behind.
  ASSERT_TRUE(savefix::FileExists(Path("save01.dat.tmp")));
  ResetSlotData();
  ASSERT_TRUE(WriteSlotSave());
  EXPECT_EQ(savefix::FileLines(Path("save01.dat")), SlotFile{}.Lines());
  EXPECT_FALSE(savefix::FileExists(Path("save01.dat.tmp")));
  EXPECT_FALSE(savefix::FileExists(Path("globalsave.dat.tmp")));
}

TEST_F(SlotSaveTest, ALinkAtTheTemporaryPathIsReplacedNotWrittenThrough) {
  savefix::WriteBytes(Path("elsewhere"), "keep");
  ASSERT_EQ(symlink(Path("elsewhere").c_str(), Path("save00.dat.tmp").c_str()), 0);
  PutInMemory(DistinctSlot(), 0);
  ASSERT_TRUE(WriteSlotSave());
  EXPECT_EQ(savefix::ReadFileBytes(Path("elsewhere")), "keep");
  EXPECT_EQ(savefix::FileLines(Path("save00.dat")), DistinctSlot().Lines());
}

TEST_F(SlotSaveTest, SlotSaveAlsoEvaluatesAchievementsAndWritesTheGlobalFile) {
  GameData.currentSlot = 0;
  ResetSlotData();
  Player.lives = 100;
  GameData.stageClear[27] = 1;  // world 3's boss
  GameData.bestProgress = 1;
  ASSERT_TRUE(WriteSlotSave());
  EXPECT_EQ(AchievementData.state[24], 2);
  EXPECT_EQ(GameData.bestProgress, 3);
  std::vector<std::string> global = savefix::FileLines(Path("globalsave.dat"));
  ASSERT_EQ(global.size(), 117u);
  EXPECT_EQ(global[6 + 24 - 1], "2");  // achievement 24 is on line 30
  EXPECT_EQ(global[107 - 1], "3");     // best progress
}

TEST_F(SlotSaveTest, OutOfRangeSlotIsRefused) {
  GameData.currentSlot = 3;
  EXPECT_FALSE(WriteSlotSave());
  EXPECT_FALSE(savefix::FileExists(Path("save03.dat")));
  EXPECT_TRUE(savefix::FileExists(Path("globalsave.dat")));  // the global save still runs
  EXPECT_FALSE(LoadSlotSave(-1));
  EXPECT_FALSE(LoadSlotSave(3));
  EXPECT_EQ(GameData.currentSlot, 3);
}

}  // namespace

}  // namespace save_slot_test
}  // namespace
