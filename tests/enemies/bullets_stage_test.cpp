// Enemy shots in the real stage frame: placed by a map, flying, hurting the heroine through her own
// collision step, and every shot kind run side by side.
#include "BulletTestWorld.h"
#include "stage/Player.h"

namespace {
namespace bullets_stage_test {

namespace {

TEST(ShotStageTest, AShotFlyingAtTheHeroineHurtsHerOnce) {
  FixtureMap map = FixtureMap::FromPicture({
      "....................",
      "....................",
      ".P..................",
      "####################",  // floor tops at y 80
  });
  // A plain shot (type 1) at tile (12, 2), level with her, flying left (angle 0x8000) at 3 px a frame.
  map.objects.push_back(FixtureObject{12, 2, 400, 1, 3.0f, 0x8000, 0});
  FixtureStage stage;
  stage.maps = {map};

  StageRunner run;
  run.Load(stage);
  run.Step(5);
  const int life = Player.life;
  ASSERT_EQ(CountKind(400), 1);
  run.Step(200);
  EXPECT_EQ(Player.life, life - 1);
  EXPECT_EQ(Player.invincible, 1);
  StageRunner::ResetRecords();
}

TEST(ShotStageTest, EveryShotKindRunsOnAStage) {
  FixtureMap map = FixtureMap::FromPicture({
      "..............................",
      "..............................",
      "..............................",
      "..........#...................",
      ".P............................",
      "##############################",
  });
  int i = 0;
  for (int kind = 400; kind <= 420; ++kind) {
    if (kind == 406) continue;  // the armour piece is a stage gimmick
    for (int mode : {0, 1, 2, 9, 14}) {
      const int extra = (i % 4 == 0) ? 0 : (i % 4 == 1 ? 1 : (i % 4 == 2 ? 2 : 10));
      const int param = (i % 3 == 0) ? 0 : (i % 3 == 1 ? 0x4000 : 0x8000);
      map.objects.push_back(FixtureObject{static_cast<float>(3 + i % 26), static_cast<float>(1 + i % 4), kind, mode,
                                          1.5f, param, extra});
      ++i;
    }
  }
  FixtureStage stage;
  stage.maps = {map};

  StageRunner run;
  run.Load(stage);
  for (int kind = 400; kind <= 420; ++kind) {
    if (kind != 406) {
      EXPECT_GE(CountKind(kind), 1) << kind;
    }
  }
  Player.noDamage = 1;  // she stays alive: a death would restart the map and make them all again
  run.Buttons(0x08);   // walking right into them
  run.Step(300);
  run.Buttons(0);
  run.Step(700);
  // Everything with a lifetime is gone (a cursor with a mode of its own never starts); what stays
  // is bounded.
  EXPECT_LE(ObjectLists::EnemyObjects.size(), 2000u);
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->kind == 402) {
      EXPECT_NE(o->mode, 0);
      EXPECT_NE(o->mode, 1);
    }
  }
  EXPECT_EQ(CountKind(414), 0);
  EXPECT_EQ(CountKind(416), 0);
  StageRunner::ResetRecords();
}

}  // namespace

}  // namespace bullets_stage_test
}  // namespace
