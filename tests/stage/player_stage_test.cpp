// The heroine on a fixture stage run by the real stage frame: she starts in her own cell, lands
// exactly on the floor, runs at her full speed and dies once in a pit, with damage on or off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "stage/Map.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace player_stage_test {

namespace {

// 60 x 15 tiles. The floor is row 12 (top 440, as row r spans 40r - 40 to 40r); a pit opens in
// columns 30..33 down to the bottom of the map. The start 'P' sits in cell (5, 11).
FixtureStage PitStage() {
  std::vector<std::string> rows(15, std::string(60, '.'));
  rows[11][5] = 'P';
  for (int r = 12; r < 15; ++r) {
    rows[static_cast<size_t>(r)] = std::string(60, '#');
    for (int c = 30; c <= 33; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '.';
  }
  FixtureStage st;
  st.maps = {FixtureMap::FromPicture(rows)};
  return st;
}

}  // namespace

TEST(PlayerStage, StartLandRunAndOneDeathInAPit) {
  for (int noDamage : {0, 1}) {
    StageRunner run;
    GameData.totalDeaths = 0;
    GameData.slotDeaths = 0;
    run.Load(PitStage());
    // The start object stands at the centre of its cell (180, 420); she is placed 20 above it.
    EXPECT_FLOAT_EQ(Player.posX, 180.0f);
    EXPECT_FLOAT_EQ(Player.posY, 400.0f);
    ASSERT_EQ(CurrentMap.heightPx, 600);
    Player.lives = 5;
    Player.noDamage = static_cast<uint8_t>(noDamage);

    run.Buttons(0);
    run.Step(20);
    ASSERT_EQ(Player.onGround, 1);
    EXPECT_FLOAT_EQ(Player.posY, 410.0f);
    EXPECT_FLOAT_EQ(Player.boxBottom, 440.0f);

    // The ordinary run reaches 6.0 on the way to the pit.
    run.Buttons(BtnRight);
    bool fullSpeed = false;
    int frames = 0;
    while (StageState.playerDead == 0 && frames < 600) {
      run.Step(1);
      ++frames;
      if (Player.onGround == 1 && Player.vx == 6.0f) fullSpeed = true;
      if (StageState.playerDead == 0) {
        ASSERT_EQ(GameData.totalDeaths, 0);
      }
    }
    EXPECT_TRUE(fullSpeed);
    ASSERT_EQ(StageState.playerDead, 1) << "noDamage " << noDamage;
    // Below the map: the 20 of a pit, counted as one death, whether damage was on or off.
    EXPECT_GT(Player.posY, 600.0f);
    EXPECT_EQ(Player.life, 3 - 20);
    EXPECT_EQ(GameData.totalDeaths, 1);
    EXPECT_EQ(GameData.slotDeaths, 1);
    run.Buttons(0);
    run.Step(10);
    EXPECT_EQ(GameData.totalDeaths, 1);
  }
}

}  // namespace player_stage_test
}  // namespace
