// A restart after a death in the small form: she comes back at full height, standing on the
// floor, never inside a chip, and walks away whatever was held through the restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Input.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/SoakPlayer.h"
#include "support/StageRunner.h"

namespace {
namespace player_restart_test {

namespace {

constexpr int kMagicSmall = 5;
constexpr float kFloorTop = 440.0f;  // row 12, as row r spans 40r - 40 to 40r

// 60 x 15 tiles, floor from row 12 down; the start 'P' sits in cell (5, 11).
FixtureStage FlatStage() {
  std::vector<std::string> rows(15, std::string(60, '.'));
  rows[11][5] = 'P';
  for (int r = 12; r < 15; ++r) rows[static_cast<size_t>(r)] = std::string(60, '#');
  FixtureStage st;
  st.maps = {FixtureMap::FromPicture(rows)};
  return st;
}

// She lands, takes the small form and stands in it.
void StandInTheSmallForm(StageRunner& run) {
  run.Buttons(0);
  run.Step(20);
  GivePlayerMagic(Player, kMagicSmall);
  for (int i = 0; i < 300 && (StageState.freeze != 0 || Player.onGround == 0); ++i) run.Step(1);
  ASSERT_EQ(Player.magic, kMagicSmall);
  ASSERT_EQ(Player.halfH, 13);
  ASSERT_EQ(Player.onGround, 1);
  ASSERT_FLOAT_EQ(Player.boxBottom, kFloorTop);
  run.Step(10);  // standing: her last pose before the death is the standing one
  ASSERT_EQ(Player.prevMotion, 0);
}

}  // namespace

// The sequence that once left her stuck for good: Down held from the death through the restart
// and beyond. She is back at full height on the floor, and Right walks her away.
TEST(PlayerRestart, AfterADeathInTheSmallFormSheStandsAndWalksAway) {
  for (bool checkpoint : {false, true}) {
    SCOPED_TRACE(checkpoint ? "from a checkpoint touched in the small form" : "from the stage's start");
    StageRunner run;
    run.Load(FlatStage());
    Player.lives = 5;
    ASSERT_NO_FATAL_FAILURE(StandInTheSmallForm(run));
    if (checkpoint) SetCheckpoint(Player.posX, Player.posY);
    DamagePlayer(20);  // dead where she stands
    ASSERT_EQ(StageState.playerDead, 1);

    run.Buttons(BtnDown);
    run.Step(60);
    RestartStage();
    EXPECT_EQ(Player.magic, 0);
    EXPECT_EQ(Player.halfW, 12);
    EXPECT_EQ(Player.halfH, 30);
    EXPECT_FLOAT_EQ(Player.boxBottom - Player.boxTop, 60.0f);
    EXPECT_FALSE(PlayerInsideSolidChip());

    run.Step(120);  // Down still held: she crouches where she lands
    EXPECT_EQ(Player.stuck, 0);
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_FLOAT_EQ(Player.y, kFloorTop - 30.0f);

    const float from = Player.x;
    run.Buttons(BtnRight);
    int stuckFrames = 0;
    for (int i = 0; i < 120; ++i) {
      run.Step(1);
      stuckFrames += Player.stuck;
    }
    EXPECT_EQ(stuckFrames, 0);
    EXPECT_GT(Player.x, from + 300.0f);
    EXPECT_FLOAT_EQ(Player.boxBottom, kFloorTop);
    EXPECT_FALSE(PlayerInsideSolidChip());
  }
}

// A reset out of any form leaves the full standing box around where she is.
TEST(PlayerRestart, ResetGivesTheFullStandingBox) {
  struct Case {
    int magic;
    int motion;
  };
  for (const Case c : {Case{kMagicSmall, 0}, Case{8, 20}, Case{0, 12}, Case{0, 0}}) {
    SCOPED_TRACE(c.magic * 100 + c.motion);
    InitPlayer();
    Player.x = 300.0f;
    Player.y = 200.0f;
    Player.magic = c.magic;
    Player.motion = c.motion;
    UpdatePlayerHitbox(Player);
    ResetPlayer(Player);
    EXPECT_EQ(Player.halfW, Player.normalHalfW);
    EXPECT_EQ(Player.halfH, Player.normalHalfH);
    EXPECT_FLOAT_EQ(Player.boxLeft, 288.0f);
    EXPECT_FLOAT_EQ(Player.boxRight, 312.0f);
    EXPECT_FLOAT_EQ(Player.boxTop, 170.0f);
    EXPECT_FLOAT_EQ(Player.boxBottom, 230.0f);
  }
  InitPlayer();
}

}  // namespace player_restart_test
}  // namespace
