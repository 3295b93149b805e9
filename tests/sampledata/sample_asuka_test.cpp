// Asuka's two arenas in the sample set's boss hall: the real game, on the generated data, walks
// the heroine up, runs the opening scene, lets her fight, and hands the stage over after the
// closing scene.
#include <gtest/gtest.h>

#include <string>

#include "SampleGame.h"
#include "core/GameData.h"
#include "core/SaveData.h"
#include "core/Input.h"
#include "core/Sound.h"
#include "enemies/BossAsuka.h"
#include "stage/BossBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {
namespace sample_asuka_test {

TEST(SampleSet, AsukaIsFoughtInHerArenas) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  for (int kind : {301, 304}) {
    SCOPED_TRACE(kind);
    game.SkipRasterising();
    game.EnterStage(1, 6, kind == 301);
    const int map = MapPlacingKind(1, 6, kind);
    ASSERT_NE(map, 0);
    MapState.map = map;
    ClearObjectLists();
    LoadMap();
    ASSERT_EQ(StageState.bossPresent, 1);
    cBossBase* boss = CurrentBoss.get();
    for (int i = 0; i < asuka::VoiceCount; ++i) EXPECT_NE(BossVoiceHandles[kAsukaVoiceFirst + i], -1) << asuka::VoiceFile(i);

    ASSERT_TRUE(game.StepUntil([&] { return boss->state == 1; }, 600)) << "the approach";
    game.Screenshot(kind == 301 ? "asuka-opening" : "asuka02-opening");
    ASSERT_TRUE(game.StepUntil(
        [&] {
          game.Step(1, BtnMagic);
          return boss->state == 2;
        },
        400))
        << "the opening scene";
    Player.noDamage = 1;
    const int firstFight = 3;
    ASSERT_TRUE(game.StepUntil([&] { return boss->state == firstFight; }, 120));
    game.Step(400);
    game.Screenshot(kind == 301 ? "asuka-fight" : "asuka02-fight");
    EXPECT_EQ(boss->state, firstFight) << "she is still fighting";
    EXPECT_GT(boss->x, 40.0f);
    EXPECT_LT(boss->x, 1240.0f);
    EXPECT_LT(boss->y, 480.0f) << "she stays above the floor";
    // Each phase shot down in turn; then the closing scene with confirm, and the world map.
    const int last = kind == 301 ? 5 : 7;
    for (int fight = firstFight; fight <= last; fight += 2) {
      ASSERT_TRUE(game.StepUntil([&] { return boss->state == fight; }, 200));
      boss->hp = 0.0f;
      game.Step(2);
      EXPECT_EQ(boss->state, fight + 1);
    }
    ASSERT_TRUE(game.StepUntil(
        [&] {
          game.Step(1, BtnMagic);
          return CurrentScene == SceneStageSelect;
        },
        3000))
        << "the closing scene and the hand-off";
    EXPECT_EQ(GameData.stageClear[StageIndex(1, 6)], 1);
    EXPECT_EQ(AchievementData.state[kind == 301 ? 0 : 12], 2);
  }
  game.Stop();
}

}  // namespace sample_asuka_test
}  // namespace
