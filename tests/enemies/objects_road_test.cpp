// The road of one enemy through the real stage frame: read from Enemy.dat, woken near the view,
// walking and landing, shot, paying its coins and removed.
#include "ObjectTestWorld.h"
#include "support/StageRunner.h"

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

}  // namespace
