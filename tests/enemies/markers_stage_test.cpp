// The markers in a running stage: she walks through coins and a checkpoint to the goal, a
// restart puts her back at the checkpoint in silence, and a door takes her to another map.
#include <cmath>

#include "MarkerWorld.h"
#include "core/GameData.h"
#include "core/SaveFolder.h"
#include "core/StageSelectData.h"
#include "enemies/StageMarkers.h"
#include "stage/MapState.h"
#include "stage/StageFlow.h"
#include "stage/StageScene.h"
#include "support/TempDir.h"

namespace {
namespace markers_stage_test {

namespace {

class MarkerStage : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    StageSelectData = StageSelectDataRecord{};
  }
  void TearDown() override {
    GameData = GameDataRecord{};
    InputState = InputStateRecord{};
  }
  TempDir saves_;
};

// Coins at columns 6 to 8, the checkpoint at 12, the goal at 24, all on the floor row.
FixtureStage WalkStage() {
  std::vector<std::string> rows = OpenRows();
  rows[12][3] = 'P';
  rows[12][6] = rows[12][7] = rows[12][8] = 'o';
  rows[12][12] = 'C';
  rows[12][24] = 'G';
  return GimmickStage(rows, {{'o', {0, 0, 100}}, {'C', {0, 0, 209}}, {'G', {0, 0, 210}}});
}

TEST_F(MarkerStage, SheWalksThroughCoinsAndTheCheckpointToTheGoal) {
  StageRunner run;
  run.Load(WalkStage());
  Player.noDamage = 1;
  run.Step(20);
  const int money = Player.money;
  run.Buttons(BtnRight);
  int frames = 0;
  while (StageState.stageCleared == 0 && frames < 600) {
    run.Step(1);
    ++frames;
  }
  ASSERT_EQ(StageState.stageCleared, 1);
  EXPECT_EQ(Player.money, money + 3);
  EXPECT_EQ(CountKind(100), 0);
  // The checkpoint of column 12 (x 460, its y lifted 6 from the row's 460) stores 30 above it.
  EXPECT_EQ(GameData.Checkpoint.set, 1);
  EXPECT_FLOAT_EQ(GameData.Checkpoint.x, 460.0f);
  EXPECT_FLOAT_EQ(GameData.Checkpoint.y, 424.0f);
  // The goal of column 24 (x 940) takes her once she is past 980.
  EXPECT_GT(Player.posX, 980.0f);
  EXPECT_LT(Player.posX, 990.0f);
  EXPECT_EQ(GameData.stageClear[1], 1);
  EXPECT_EQ(StageState.secretExit, 0);
}

TEST_F(MarkerStage, ARestartFromTheCheckpointTakesItAgainInSilence) {
  StageRunner run;
  run.Load(WalkStage());
  Player.noDamage = 1;
  run.Step(20);
  run.Buttons(BtnRight);
  while (GameData.Checkpoint.set == 0 && run.frames() < 400) run.Step(1);
  ASSERT_EQ(GameData.Checkpoint.set, 1);
  run.Buttons(0);
  RestartStage();
  run.Step(3);
  auto* flag = FindObject<ChuukanPoint>();
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->graphic, 1);
  EXPECT_EQ(CountActiveEffects(46), 0);
  EXPECT_FLOAT_EQ(GameData.Checkpoint.x, 460.0f);
}

TEST_F(MarkerStage, DoorTakesHerToItsMapAfter54Frames) {
  std::vector<std::string> rows = OpenRows();
  rows[12][3] = 'P';
  rows[12][6] = 'D';
  FixtureStage st = GimmickStage(rows, {{'D', {0, 0, 220, 2, 0.0f, 15, 12}}});
  FixtureMap second = FixtureMap::FromPicture(OpenRows(), 2);
  st.maps.push_back(second);
  StageRunner run;
  run.Load(st);
  Player.noDamage = 1;
  run.Step(20);
  // Up in the air under the door does nothing.
  Player.x = Player.posX = 225.0f;
  run.Step(5);
  run.Buttons(BtnJump);
  run.Step(6);
  ASSERT_EQ(Player.onGround, 0);
  run.Buttons(BtnJump | BtnUp);
  run.Step(1);
  EXPECT_EQ(StageState.doorWarp, 0);
  // Standing in front of it, Up opens it; the warp comes on the 54th frame of the door's
  // count, which starts in the frame she opens it.
  run.Buttons(0);
  run.Step(60);
  ASSERT_EQ(Player.onGround, 1);
  ASSERT_LE(std::fabs(Player.posX - 220.0f), 20.0f);
  run.Buttons(BtnUp);
  run.Step(1);
  ASSERT_EQ(StageState.doorWarp, 1);
  EXPECT_EQ(MapState.doorMap, 2);
  run.Buttons(0);
  run.Step(52);
  EXPECT_EQ(MapState.map, 1);
  run.Step(1);
  EXPECT_EQ(MapState.map, 2);
  EXPECT_EQ(StageState.doorWarp, 0);
  EXPECT_FLOAT_EQ(Player.posX, 600.0f);
}

}  // namespace

}  // namespace markers_stage_test
}  // namespace
