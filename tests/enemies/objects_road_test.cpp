// The road of one enemy through the real stage frame: read from Enemy.dat, woken near the view,
// walking and landing, shot, paying its coins and removed.
#include "ObjectTestWorld.h"
#include "support/StageRunner.h"

namespace {
namespace objects_road_test {

namespace {

cEnemyObjectBase* FindKind(int kind) {
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->kind == kind) return o;
  }
  return nullptr;
}

TEST(ObjectRoadTest, FromMapLineToCoins) {
  FixtureMap map = FixtureMap::FromPicture({
      "........................",
      ".P......................",
      "........................",
      "########################",  // row 3: chips centred at y 100, top 80
  });
  // A green rabbit walking right, on the cell (12, 2) just above the floor: Enemy.dat tile
  // coordinates name the cell whose centre is (40 x - 20, 40 y - 20).
  map.objects.push_back(FixtureObject{12, 2, 8, 0, 1.0f, 0, 0});
  FixtureStage stage;
  stage.maps = {map};

  StageRunner run;
  run.Load(stage);
  cEnemyObjectBase* rabbit = FindKind(9);  // the green rabbit stores kind 9
  ASSERT_NE(rabbit, nullptr);
  EXPECT_FLOAT_EQ(rabbit->spawnX, 460.0f);
  EXPECT_FLOAT_EQ(rabbit->spawnY, 60.0f);

  run.Step(10);
  ASSERT_EQ(FindKind(9), rabbit);
  EXPECT_EQ(rabbit->isAwake, 1);
  EXPECT_EQ(rabbit->onGround, 1);  // lands on the floor row every frame
  EXPECT_FLOAT_EQ(rabbit->y, 60.0f);
  EXPECT_GT(rabbit->x, rabbit->spawnX);

  // A shot on it: five hit points, five coins.
  rabbit->hp = 1.0f;
  ActivateBullet(3, 1, rabbit->x, rabbit->y, 1);
  run.Step(2);
  ASSERT_EQ(FindKind(9), rabbit);
  EXPECT_LE(rabbit->hp, 0.0f);
  EXPECT_EQ(CountKind(100), 5);

  run.Step(70);
  EXPECT_EQ(FindKind(9), nullptr);  // gone after its 61 death frames
  StageRunner::ResetRecords();
}

// One Enemy.dat line with every value distinct: tile (5, 2), kind 61 (a spring, whose own
// preset mode is 0), mode 3, speed 1.5, parameter 33, extra 44. The line's order is (kind, mode,
// speed, parameter, extra); each value must land in its own field.
TEST(ObjectRoadTest, EnemyDatValuesReachTheirFields) {
  FixtureMap map = FixtureMap::FromPicture({
      "........",
      ".P......",
      "........",
      "########",
  });
  map.objects.push_back(FixtureObject{5, 2, 61, 3, 1.5f, 33, 44});
  FixtureStage stage;
  stage.maps = {map};

  StageRunner run;
  run.Load(stage);
  cEnemyObjectBase* spring = FindKind(61);
  ASSERT_NE(spring, nullptr);
  EXPECT_FLOAT_EQ(spring->spawnX, 180.0f);  // 40 x 5 - 20
  EXPECT_FLOAT_EQ(spring->spawnY, 60.0f);   // 40 x 2 - 20
  EXPECT_EQ(spring->mode, 3);
  EXPECT_EQ(spring->initialMode, 3);
  EXPECT_FLOAT_EQ(spring->vx, 1.5f);
  EXPECT_FLOAT_EQ(spring->spawnSpeed, 1.5f);
  EXPECT_EQ(spring->param, 33);
  EXPECT_EQ(spring->spawnParam, 33);
  EXPECT_EQ(spring->extra, 44);
  EXPECT_EQ(spring->angle, 0);  // below kind 400 the parameter is no angle
  StageRunner::ResetRecords();
}

}  // namespace

}  // namespace objects_road_test
}  // namespace
