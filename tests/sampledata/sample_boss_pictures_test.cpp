// Pictures of stage 1-6's hall with the plates over its doors, and of every boss fight on the
// sample set: the opening scene with its portraits and the fight a second and a half in. Only
// the screen tour of scripts/screenshots runs it (with DODEZA_SCREENSHOT_DIR): the test command
// leaves the SamplePictures suite out. The fights themselves are tested in tests/enemies and the
// other walks.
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
namespace sample_boss_pictures_test {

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

constexpr int kDoor = 220;

// Her name on the pictures' files: whose fight it is.
const char* BossName(int kind) {
  static constexpr const char* kNames[] = {"asuka", "tubaki", "hina-race", "asuka2", "tubaki2",
                                           "hina2", "lusha", "sheep", "falilina"};
  return kNames[kind - 301];
}

// The hall of doors, walked along: its first doors, then its last ones, each with the plate
// that names whose room it opens.
void PicturesOfTheHall(SampleGame& game) {
  game.EnterStage(1, 6);
  game.Step(60);
  std::vector<float> doors;
  for (const Placed& d : PlacedOfKind(kDoor)) doors.push_back(d.x);
  ASSERT_GE(doors.size(), 10u);
  for (std::size_t i : {std::size_t{1}, doors.size() - 3}) {
    ASSERT_TRUE(game.WalkTo(doors[i], 60 * 30)) << "she stands at x " << Player.posX;
    game.Step(30);
    game.Screenshot("21-boss-hall-door-" + std::to_string(i + 1));
  }
}

TEST(SamplePictures, TheBossHallAndEveryBossFight) {
  if (!SampleGame::Shooting()) GTEST_SKIP() << "takes pictures only: set DODEZA_SCREENSHOT_DIR";
  SampleGame game;
  ASSERT_TRUE(game.Start());
  game.Step(1);
  game.SkipRasterising();
  ASSERT_NO_FATAL_FAILURE(PicturesOfTheHall(game));
  for (int kind = 301; kind <= 309; ++kind) {
    SCOPED_TRACE(kind);
    game.EnterStage(1, 6, false);
    const int map = MapOfBoss(kind);
    ASSERT_GT(map, 0);
    MapState.map = map;
    ClearObjectLists();
    LoadMap();
    ASSERT_TRUE(CurrentBoss);
    const std::string name = "22-boss-" + std::to_string(kind) + "-" + BossName(kind);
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
    EXPECT_EQ(fighting, 90) << "the fight was reached";
  }
  game.Stop();
}

}  // namespace

}  // namespace sample_boss_pictures_test
}  // namespace
