// Hina's race on the sample set's own map (stage 1-6): the long map lets the view reach all three
// waits, and the heroine keeps up with the scroll from the approach to the end of the race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleGame.h"
#include "core/Input.h"
#include "enemies/BossHina.h"
#include "stage/BossBase.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/StageList.h"
#include "stage/StageState.h"

namespace {
namespace sample_race_test {

namespace {

TEST(SampleSet, HinaRaceRunsToItsEndOnItsMap) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  game.EnterStage(1, 6);
  const int map = MapPlacingKind(1, 6, 303);
  ASSERT_GT(map, 0);
  MapState.map = map;
  ClearObjectLists();
  LoadMap();
  auto* hina = dynamic_cast<Boss_Hina*>(CurrentBoss.get());
  ASSERT_NE(hina, nullptr);
  ASSERT_EQ(StageState.bossPresent, 1);
  // The talks are skipped with ChangeF; otherwise she runs right. A mid-boss the race calls is
  // taken off the map a moment later (its own fight is not what this walk is about).
  int lastKind = 0;
  for (int frame = 0; frame < 12000 && hina->state < 12; ++frame) {
    const bool talking = StageState.talkActive == 1;
    ASSERT_EQ(game.Step(1, talking ? BtnChangeF : BtnRight), 1);
    if (frame % 1500 == 700) game.Screenshot("hina-race-" + std::to_string(frame), BtnRight);
    ASSERT_EQ(StageState.playerDead, 0) << "frame " << frame << " camera " << CameraState.x << "," << CameraState.y;
    if (hina->calledKind != 0 && hina->calledKind != lastKind && !ObjectLists::EnemyObjects.empty()) {
      lastKind = hina->calledKind;
      game.Step(20, BtnRight);
      game.Screenshot("hina-race-midboss-" + std::to_string(lastKind), BtnRight);
      for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
        if (o->kind == lastKind) o->isDead = 1;
      if (lastKind == 254 && hina->state == 5) AdvanceCurrentBossState();
    }
  }
  EXPECT_EQ(hina->state, 12);
  EXPECT_EQ(StageState.stageCleared, 1);
  game.Stop();
}

}  // namespace

}  // namespace sample_race_test
}  // namespace
