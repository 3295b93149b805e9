// A headless run of a fixture stage: the heroine runs right to the far wall and back while the
// rabbits on the way wake, fall asleep behind her and are sent home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Input.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace frame_run_test {

namespace {

FixtureStage LongStage() {
  std::string air(150, '.');
  std::string row = air;
  std::string rabbits = air;
  std::string wall = air;
  wall[0] = wall[149] = '#';
  std::vector<std::string> picture;
  for (int r = 0; r < 10; ++r) picture.push_back(wall);
  picture.push_back(row);
  picture[10][0] = picture[10][149] = '#';
  picture.emplace_back(150, '#');  // her floor; the rabbits walk in the gallery below
  picture.push_back(rabbits);
  picture[12][0] = picture[12][149] = '#';
  picture.emplace_back(150, '#');
  FixtureMap m = FixtureMap::FromPicture(picture);
  // By tile: the cell of picture row r, column c is tile (c, r).
  m.objects.push_back(FixtureObject{2, 10, 300});  // the heroine's start, above her floor (row 11)
  for (int c : {30, 75, 120}) m.objects.push_back(FixtureObject{static_cast<float>(c), 12, 1});  // rabbits
  FixtureStage st;
  st.maps = {m};
  return st;
}

struct Watch {
  cEnemyObjectBase* o;
  float spawnX;
  bool woke = false;
  bool slept = false;  // fell asleep after waking
};

}  // namespace

TEST(FrameRun, ObjectsWakeSleepAndReturnHome) {
  StageRunner run;
  run.Load(LongStage());
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), 3u);
  std::vector<Watch> watch;
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) watch.push_back({o, o->spawnX});
  EXPECT_EQ(watch[0].o->isAwake, 0);

  auto step = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      Player.noDamage = 1;  // rabbits may touch her; only the loops are watched here
      run.Step(1);
      ASSERT_EQ(ObjectLists::EnemyObjects.size(), 3u);
      for (Watch& w : watch) {
        if (w.o->isAwake) w.woke = true;
        else if (w.woke) w.slept = true;
      }
    }
  };
  run.Buttons(BtnRight);
  step(1800);
  EXPECT_GT(Player.posX, 5000.0f);
  EXPECT_GT(CameraState.x, 4000.0f);
  for (const Watch& w : watch) EXPECT_TRUE(w.woke) << w.spawnX;
  // The first rabbit is far behind: asleep, and back at its spawn point.
  EXPECT_TRUE(watch[0].slept);
  EXPECT_EQ(watch[0].o->isAwake, 0);
  EXPECT_FLOAT_EQ(watch[0].o->x, watch[0].spawnX);
  EXPECT_EQ(watch[0].o->stateTimer, 0);

  run.Buttons(BtnLeft);
  step(1800);
  EXPECT_LT(Player.posX, 1000.0f);
  EXPECT_TRUE(watch[2].slept);
  EXPECT_FLOAT_EQ(watch[2].o->x, watch[2].spawnX);
  EXPECT_EQ(StageState.playerDead, 0);
  run.Buttons(0);
  step(100);
  EXPECT_EQ(StageState.frameCount, 3700);
}

}  // namespace frame_run_test
}  // namespace
