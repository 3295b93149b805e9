// The last fight on the sample set: the real game walks into Falilina's map, talks, fights her
// four phases, shows the results screen and goes back to the title with the victory saved.
#include <gtest/gtest.h>

#include <string>

#include "SampleGame.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "enemies/Bosses.h"
#include "stage/BossBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageState.h"

namespace {
namespace sample_final_boss_test {

namespace {

Boss_Falilina* Falilina() {
  return StageState.bossPresent ? dynamic_cast<Boss_Falilina*>(CurrentBoss.get()) : nullptr;
}

// Loads the map of stage 1-6 that holds her, as the world map's stage start would.
bool LoadFalilinaMap() {
  const StageRoot* root = FindStageRoot(1, 6);
  if (!root) return false;
  for (const MapRecord& record : root->maps) {
    MapState.map = record.map;
    ClearObjectLists();
    LoadMap();
    if (Falilina()) return true;
  }
  return false;
}

}  // namespace

TEST(SampleSet, TheLastFightEndsOnTheTitleWithTheVictorySaved) {
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  game.EnterStage(1, 6);
  ASSERT_TRUE(LoadFalilinaMap());
  ASSERT_TRUE(game.StepUntil([] { return Falilina() && Falilina()->state == 1; }, 1200));
  if (SampleGame::Shooting()) {
    game.Step(60);
    game.Screenshot("falilina-opening");
  }
  for (int f = 0; f < 400 && Falilina()->state == 1; f += 3) game.Press(BtnMagic, 1);
  ASSERT_EQ(Falilina()->state, 4);
  for (int fight : {5, 7, 9, 11}) {
    ASSERT_TRUE(game.StepUntil([fight] { return Falilina()->state == fight; }, 200)) << fight;
    game.Step(5);
    if (SampleGame::Shooting()) {
      // A while into the phase, out of harm's way, for the picture.
      const int noDamage = Player.noDamage;
      Player.noDamage = 1;
      game.Step(120);
      game.Screenshot("falilina-fight-" + std::to_string(fight));
      Player.noDamage = noDamage;
      ASSERT_EQ(Falilina()->state, fight);
    }
    Falilina()->hp = 0.0f;  // as a last hit would leave her
    game.Step(1);
    ASSERT_EQ(Falilina()->state, fight + 1);
  }
  for (int f = 0; f < 200 && Falilina()->state == 12; f += 3) game.Press(BtnMagic, 1);
  ASSERT_EQ(Falilina()->state, 13);
  game.Step(40);
  game.Press(BtnMagic, 1);
  EXPECT_EQ(StageState.goTitle, 1);
  ASSERT_TRUE(game.StepUntil([] { return CurrentScene == SceneTitle; }, 120));
  int index = 0;
  ASSERT_TRUE(StageTableIndex(1, 6, index));
  EXPECT_EQ(GameData.stageClear[index], 1);
  EXPECT_EQ(AchievementData.state[45], 2);
  game.Stop();
}

}  // namespace sample_final_boss_test
}  // namespace
