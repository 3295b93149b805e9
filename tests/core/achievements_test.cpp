// Achievement states: the rising rule, the derived conditions and the ending checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SaveData.h"
#include "stage/Player.h"
#include "support/SaveWriter.h"

namespace {
namespace achievements_test {

namespace {

// Each test runs in the save folder that the base class prepares. Slot 0 is selected before the
// slot data is reset; the extra-ending test later switches to slot 3, which it names "no slot in
// play".
class AchievementTest : public savefix::SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    GameData.currentSlot = 0;
    ResetSlotData();
  }
};

// Each row writes one value over a preset state. A higher value among 1 and 2 replaces it, and a
// lower or equal one leaves it. Values outside 0 to 2, such as 7 or -1, are ignored, so 1 <- 7
// stays 1.
TEST_F(AchievementTest, StatesOnlyRise) {
  // before, written, after
  const int table[][3] = {{0, 1, 1}, {0, 2, 2}, {1, 1, 1}, {1, 2, 2}, {2, 1, 2}, {2, 2, 2},
                          {2, 0, 2}, {1, 0, 1}, {0, 0, 0}, {1, 7, 1}, {0, -1, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row[0]) + " <- " + std::to_string(row[1]));
    // The preset goes straight into the record, bypassing the rule under test.
    AchievementData.state[5] = row[0];
    SetAchievementState(5, row[1]);
    EXPECT_EQ(AchievementData.state[5], row[2]);
  }
  // Indices -1 and 48 must both be ignored. Only 48 lies inside the array, so it is the one
  // checked for staying 0.
  SetAchievementState(-1, 2);
  SetAchievementState(48, 2);
  EXPECT_EQ(AchievementData.state[48], 0);
  AchievementData.state[9] = 0;
  // false reveals (0 to 1) and true grants (1 to 2). A later reveal never takes a granted state
  // back to 1.
  GrantOrRevealAchievement(9, false);
  EXPECT_EQ(AchievementData.state[9], 1);
  GrantOrRevealAchievement(9, true);
  EXPECT_EQ(AchievementData.state[9], 2);
  GrantOrRevealAchievement(9, false);
  EXPECT_EQ(AchievementData.state[9], 2);
}

// One condition at its boundary: `below` leaves the achievement alone, `at` grants it.
struct Boundary {
  // Shown through SCOPED_TRACE when a case fails.
  const char* name;
  // Index into AchievementData.state that is checked: below must leave it at 0, and at must make
  // it 2.
  int achievement;
  std::function<void()> below, at;
};

// Marks pickups 1 to 26 as taken except missing, and always clears 0 and 27 to 29. A missing of 0
// or 27 therefore gives the full set, which is why those calls are the passing side.
void AllMagicBut(int missing) {
  for (int k = 0; k < 30; ++k) GameData.magicPickups[k] = (k >= 1 && k <= 26 && k != missing) ? 1 : 0;
}

// Sets shards first..last to 1 except missing, and leaves indices outside the range as they were.
// A missing of 0 lies outside every range used here, so it gives the full set.
void ShardsOf(int first, int last, int missing) {
  for (int i = first; i <= last; ++i) GameData.moonShard[i] = (i == missing) ? 0 : 1;
}

// Every case runs twice on freshly reset records, once below and once at the boundary, and only
// the state the case names is checked. The pairs fix the limits: 100 lives, 5000 money, 100
// jellies, both photo flags and every shard of a world. For magic, every pickup from 1 to 26 is
// needed except 17, which may be missing.
TEST_F(AchievementTest, EvaluationGrantsExactlyAtEachBoundary) {
  // For the secret goals, the neighbouring index is shown not to count: 1-4 needs secretGoal[4]
  // and not [5], and 2-5 needs [15] and not [14]. The remaining goals have an empty below side.
  const std::vector<Boundary> cases = {
      {"lives", 24, [] { Player.lives = 99; }, [] { Player.lives = 100; }},
      {"money", 25, [] { Player.money = 4999; }, [] { Player.money = 5000; }},
      {"jelly", 26, [] { GameData.jellyBought = 99; }, [] { GameData.jellyBought = 100; }},
      {"magic without 18 / without only 17", 34, [] { AllMagicBut(18); }, [] { AllMagicBut(17); }},
      {"magic without 1", 34, [] { AllMagicBut(1); }, [] { AllMagicBut(0); }},
      {"magic without 26", 34, [] { AllMagicBut(26); }, [] { AllMagicBut(27); }},
      {"photos", 43, [] { GameData.secretFlags[0] = 1; }, [] { GameData.secretFlags[0] = GameData.secretFlags[1] = 1; }},
      {"world 1 shards", 2, [] { ShardsOf(1, 6, 6); }, [] { ShardsOf(1, 6, 0); }},
      {"world 2 shards", 6, [] { ShardsOf(11, 16, 11); }, [] { ShardsOf(11, 16, 0); }},
      {"world 3 shards", 10, [] { ShardsOf(21, 27, 27); }, [] { ShardsOf(21, 27, 0); }},
      {"world 4 shards", 14, [] { ShardsOf(31, 37, 31); }, [] { ShardsOf(31, 37, 0); }},
      {"world 5 shards", 18, [] { ShardsOf(41, 47, 44); }, [] { ShardsOf(41, 47, 0); }},
      {"world 6 shards", 22, [] { ShardsOf(51, 56, 56); }, [] { ShardsOf(51, 56, 0); }},
      {"world 7 shards", 38, [] { ShardsOf(61, 68, 68); }, [] { ShardsOf(61, 68, 0); }},
      {"secret goal 1-4", 3, [] { GameData.secretGoal[5] = 1; }, [] { GameData.secretGoal[4] = 1; }},
      {"secret goal 2-5", 7, [] { GameData.secretGoal[14] = 1; }, [] { GameData.secretGoal[15] = 1; }},
      {"secret goal 3-4", 11, [] {}, [] { GameData.secretGoal[24] = 1; }},
      {"secret goal 4-5", 15, [] {}, [] { GameData.secretGoal[35] = 1; }},
      {"secret goal 5-4", 19, [] {}, [] { GameData.secretGoal[44] = 1; }},
      {"secret goal 6-5", 23, [] {}, [] { GameData.secretGoal[55] = 1; }},
      {"all world shards", 35,
       [] {
         // Five world achievements are granted and 22 is only revealed. A revealed state does not
         // count, so 35 stays 0.
         for (int i : {2, 6, 10, 14, 18}) AchievementData.state[i] = 2;
         AchievementData.state[22] = 1;
       },
       [] { for (int i : {2, 6, 10, 14, 18, 22}) AchievementData.state[i] = 2; }},
      {"world shards found in this evaluation count for 35", 35,
       [] { for (int i : {2, 6, 10, 14, 18}) AchievementData.state[i] = 2; },
       [] {
         // 22 is not set here. The full world 6 shard set lets the evaluation grant 22 first, and
         // 35 must see that grant in the same call.
         for (int i : {2, 6, 10, 14, 18}) AchievementData.state[i] = 2;
         ShardsOf(51, 56, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool grant : {false, true}) {
      // Both records are replaced for every run, because a case's setup changes fields that the
      // next case does not overwrite. currentSlot must then be set again before ResetSlotData.
      AchievementData = AchievementDataRecord{};
      GameData = GameDataRecord{};
      GameData.currentSlot = 0;
      ResetSlotData();
      (grant ? c.at : c.below)();
      EvaluateAchievements();
      EXPECT_EQ(AchievementData.state[c.achievement], grant ? 2 : 0) << (grant ? "at" : "below");
    }
  }
}

// 47 needs every state from 1 to 46 granted except those divisible by ten. States 0 and 10 to 40
// stay hidden, yet a single other state that is only revealed keeps 47 at 0.
TEST_F(AchievementTest, FortySevenIgnoresTheTens) {
  auto setAll = [] {
    AchievementData = AchievementDataRecord{};
    for (int i = 1; i <= 46; ++i)
      if (i % 10 != 0) AchievementData.state[i] = 2;
  };
  setAll();  // 0, 10, 20, 30 and 40 still hidden
  EvaluateAchievements();
  EXPECT_EQ(AchievementData.state[47], 2);
  // Picked on both sides of the tens and at the ends of the range, 1 and 46.
  for (int missing : {1, 9, 11, 29, 39, 41, 46}) {
    SCOPED_TRACE(missing);
    setAll();
    AchievementData.state[missing] = 1;
    EvaluateAchievements();
    EXPECT_EQ(AchievementData.state[47], 0);
  }
  // 35 granted in step 2 counts for 47 in the same evaluation.
  setAll();
  // With 10 granted and 35 cleared, all six world achievements (2, 6, 10, 14, 18, 22) are at 2.
  // The evaluation therefore grants 35 before it checks 47.
  AchievementData.state[10] = 2;
  AchievementData.state[35] = 0;
  EvaluateAchievements();
  EXPECT_EQ(AchievementData.state[35], 2);
  EXPECT_EQ(AchievementData.state[47], 2);
}

// Every state below 48 is filled first with 1 and then with 2, while no condition in the record is
// met. Each must keep its value; 47 is not checked when the fill is 1.
TEST_F(AchievementTest, EvaluationNeverLowersAState) {
  for (int fill : {1, 2}) {
    // States from 48 up stay at 0 in both fills.
    for (int i = 0; i < kAchievementStateCount; ++i) AchievementData.state[i] = (i < 48) ? fill : 0;
    EvaluateAchievements();  // nothing in the record is met
    for (int i = 0; i < 48; ++i) {
      if (fill == 1 && i == 47) continue;
      EXPECT_EQ(AchievementData.state[i], fill) << i;
    }
  }
  // Only 2 is ever written by the evaluation.
  AchievementData = AchievementDataRecord{};
  // From a default record nothing is met, so every state, including those past 48, stays 0.
  EvaluateAchievements();
  for (int s : AchievementData.state) EXPECT_EQ(s, 0);
  // The achievements screen evaluates without saving: a grant shows at once, no file is written.
  Player.lives = 100;
  EvaluateAchievements();
  EXPECT_EQ(AchievementData.state[24], 2);
  // Neither the global file nor slot 0's file may exist after evaluating.
  EXPECT_FALSE(savefix::FileExists(Path("globalsave.dat")));
  EXPECT_FALSE(savefix::FileExists(Path("save00.dat")));
}

// Short reader for the expectations below.
int State(int i) { return AchievementData.state[i]; }

// 44 is granted up to 3900 seconds and not at 3901. 31 is granted up to 10800 seconds and not at
// 10801. 32 is granted up to 20 map exits and only revealed at 21. The hurt case leaves 21 and 32
// revealed and 40 and 41 at 0. 40 is granted at 10 exits and 5 deaths but not at 20 exits with
// none.
TEST_F(AchievementTest, NormalEndingBoundaries) {
  struct Case {
    const char* name;
    int seconds, gameOvers, mapExits, deaths, spent;
    bool unhurt;
    // Expected state of each achievement after the call: 2 granted, 1 revealed, 0 untouched.
    int s21, s31, s32, s40, s41, s44;
  };
  const std::vector<Case> cases = {
      {"3900 s", 3900, 0, 10, 5, 0, true, 2, 2, 2, 2, 2, 2},
      {"3901 s", 3901, 0, 10, 5, 0, true, 2, 2, 2, 2, 2, 0},
      {"10800 s", 10800, 0, 0, 0, 0, true, 2, 2, 2, 2, 2, 0},
      {"10801 s", 10801, 0, 0, 0, 0, true, 2, 0, 2, 2, 2, 0},
      {"hurt, a game over, 11 exits, 6 deaths, money spent", 100, 1, 11, 6, 1, false, 1, 2, 1, 0, 0, 2},
      {"20 exits", 100, 0, 20, 0, 0, true, 2, 2, 2, 0, 2, 2},
      {"21 exits", 100, 0, 21, 0, 0, true, 2, 2, 1, 0, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AchievementData = AchievementDataRecord{};
    AchievementData.state[6] = 2;  // a hint never replaces an achievement
    GameData.slotPlaySeconds[0] = c.seconds;
    GameData.slotGameOvers = c.gameOvers;
    GameData.slotMapExits = c.mapExits;
    GameData.slotDeaths = c.deaths;
    GameData.moneySpent = c.spent;
    // The call returns true in every case; the save it performs is checked after the loop.
    EXPECT_TRUE(ApplyNormalEndingAchievements(c.unhurt));
    EXPECT_EQ(State(20), 2);
    EXPECT_EQ(State(21), c.s21);
    EXPECT_EQ(State(31), c.s31);
    EXPECT_EQ(State(32), c.s32);
    EXPECT_EQ(State(40), c.s40);
    EXPECT_EQ(State(41), c.s41);
    EXPECT_EQ(State(44), c.s44);
    // These five world achievements are revealed by the ending. 6 belongs to the same group but
    // keeps its preset 2.
    for (int i : {2, 10, 14, 18, 22}) EXPECT_EQ(State(i), 1) << i;
    EXPECT_EQ(State(6), 2);
  }
  // The ending saves: the slot and the global file hold the result.
  EXPECT_TRUE(savefix::FileExists(Path("save00.dat")));
  // Entry index 25 (6 + 20 - 1) of the global file is expected to hold state 20 as text.
  EXPECT_EQ(savefix::FileLines(Path("globalsave.dat"))[6 + 20 - 1], "2");
}

// 28799 seconds with 100 deaths and unhurt grants 37, 39 and 42. At 28800 seconds with 101 deaths
// and hurt, all three are only revealed. With slot 3, 39 stays revealed even at 0 seconds while 37
// and 42 are granted, so 39 alone depends on the slot's clock.
TEST_F(AchievementTest, ExtraEndingBoundaries) {
  struct Case {
    const char* name;
    int seconds, deaths;
    bool unhurt;
    int s37, s39, s42;
    // currentSlot for the case; the third case sets 3 and names that "no slot in play".
    int slot;
  };
  const std::vector<Case> cases = {
      {"7 h 59 min 59 s", 28799, 100, true, 2, 2, 2, 0},
      {"8 h", 28800, 101, false, 1, 1, 1, 0},
      {"no slot in play: no clock", 0, 0, true, 2, 1, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AchievementData = AchievementDataRecord{};
    AchievementData.state[44] = 2;
    GameData.currentSlot = c.slot;
    GameData.slotPlaySeconds[0] = c.seconds;
    GameData.slotDeaths = c.deaths;
    const bool saved = ApplyExtraEndingAchievements(c.unhurt);
    // The return value is checked only when a slot is in play.
    if (c.slot == 0) {
      EXPECT_TRUE(saved);
    }
    EXPECT_EQ(State(36), 2);
    EXPECT_EQ(State(37), c.s37);
    EXPECT_EQ(State(39), c.s39);
    EXPECT_EQ(State(42), c.s42);
    // Revealed by the ending; 44 was preset to 2 and must keep it.
    for (int i : {31, 40, 38, 28, 34, 41, 43, 45}) EXPECT_EQ(State(i), 1) << i;
    EXPECT_EQ(State(44), 2);
  }
}

// The call grants 45 and reveals eight others without touching 20 or lowering the preset 46.
// Unlike the normal ending, it writes no global file.
TEST_F(AchievementTest, FinalBossGrantsFortyFiveAndRevealsItsList) {
  AchievementData.state[46] = 2;
  ApplyFinalBossAchievements();
  EXPECT_EQ(State(45), 2);
  for (int i : {28, 47, 40, 38, 34, 41, 43, 44}) EXPECT_EQ(State(i), 1) << i;
  EXPECT_EQ(State(46), 2);
  EXPECT_EQ(State(20), 0);
  EXPECT_FALSE(savefix::FileExists(Path("globalsave.dat")));  // no save of its own
}

}  // namespace

}  // namespace achievements_test
}  // namespace
