// Pictures of the boss fights that have no walk of their own on the sample set: the opening scene
// with its portraits and the fight a few seconds in. Only scripts/screenshots runs it (with
// DODEZA_SCREENSHOT_DIR); the test command leaves the SamplePictures suite out, and the fights
// themselves are tested in tests/enemies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleGame.h"
#include "core/Input.h"
#include "game/GameMain.h"
#include "stage/BossBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"

namespace {

int MapOfBoss(int kind) {
  const StageRoot* root = FindStageRoot(1, 6);
  if (!root) return 0;
  for (const MapRecord& record : root->maps) {
    std::vector<char> text = ReadWholeFile(MapFilePath(1, 6, record.map, "Enemy.dat"));
    for (const EnemyLine& line : ParseEnemyFile(text.data(), text.size()))
      if (line.kind == kind) return record.map;
  }
  return 0;
}

TEST(SamplePictures, TheOtherBossFights) {
  if (!SampleGame::Shooting()) GTEST_SKIP() << "takes pictures only: set DODEZA_SCREENSHOT_DIR";
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  bool first = true;
  for (int kind : {306, 307, 308}) {
    SCOPED_TRACE(kind);
    game.EnterStage(1, 6, first);
    first = false;
    const int map = MapOfBoss(kind);
    ASSERT_GT(map, 0);
    MapState.map = map;
    ClearObjectLists();
    LoadMap();
    ASSERT_TRUE(CurrentBoss);
    const std::string name = "boss-" + std::to_string(kind);
    // Through the opening scene (a picture a second into it), then a second and a half of the fight.
    int talking = 0, fighting = 0;
    for (int frame = 0; frame < 60 * 60 && CurrentScene == SceneStage && CurrentBoss; ++frame) {
      Player.noDamage = 1;
      if (StageState.talkActive == 1) {
        if (++talking == 60) game.Screenshot(name + "-talk");
        game.Step(1, talking > 60 && frame % 2 ? BtnMagic : 0);
      } else {
        game.Step(1);
        if (talking > 0 && ++fighting == 90) {
          game.Screenshot(name + "-fight");
          break;
        }
      }
    }
    // A boss still without its fight stands and never speaks: nothing to take.
    if (talking > 0) {
      EXPECT_EQ(fighting, 90) << "the fight was reached";
    }
  }
  game.Stop();
}

}  // namespace
