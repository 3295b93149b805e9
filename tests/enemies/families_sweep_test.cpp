// The rabbits, mages, flying rabbits and the field enemies of the common sheet together on one
// stage, in the real stage frame, while the heroine runs, jumps, swings and casts through them,
// pauses the game and casts Slow: the sanitizer build watches for faults; the test watches that
// everything really ran and that nothing piles up.
#include <algorithm>
#include <vector>

#include "ObjectTestWorld.h"
#include "core/Input.h"
#include "stage/PlayerMagic.h"
#include "support/StageRunner.h"

namespace {
namespace families_sweep_test {

namespace {

constexpr int kFamilyKinds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 33, 34, 35, 36, 37, 38, 40, 41, 42,
                                43, 44, 45, 46, 47, 48, 125, 129, 140, 141, 142, 143, 144, 145, 146};

FixtureStage FamiliesStage() {
  FixtureMap map = FixtureMap::FromPicture({
      "................................................................................................",
      "................................................................................................",
      "................................................................................................",
      "................................................................................................",
      "................................................................................................",
      "..........................====..........................====....................................",
      "................................................................................................",
      "................................................................................................",
      "...............#.......................#...........................#..............####..........",
      ".P.............#.......####............#...........................#............................",
      "################################################################################################",
      "################################################################################################",
  });
  // Every kind along the field, with the variants their map lines select (tile x, tile y, kind,
  // mode, speed, param, extra).
  int i = 0;
  for (const int kind : kFamilyKinds) {
    const float tx = 6.0f + static_cast<float>((i * 7) % 88);
    const bool flyer = kind >= 140 || kind == 36 || kind == 125 || kind == 35;
    const float ty = flyer ? 4.0f + static_cast<float>(i % 3) : 8.0f;
    for (int variant = 0; variant < 2; ++variant) {
      FixtureObject o;
      o.tileX = tx + static_cast<float>(variant * 3);
      o.tileY = ty;
      o.kind = kind;
      o.speed = variant == 0 ? -1.5f : 1.0f;
      o.extra = variant;
      o.param = kind >= 140 ? (variant == 0 ? 0x8000 : 0x2000) : (variant == 0 ? 6 : 40);
      if (kind == 36) o.extra = variant == 0 ? 1 : 2;  // the glowing dog and a ball dropper
      if (kind == 37 || kind == 129) o.param = 30 + 40 * variant;
      if (kind == 35) o.mode = variant;  // a hamster with the broom
      map.objects.push_back(o);
    }
    ++i;
  }
  map.objects.push_back(FixtureObject{70, 8, 36, 0, 1.0f, 60, 3});  // the patrolling dropper
  map.objects.push_back(FixtureObject{50, 8, 46, 0, 0.0f, 0x6000, 1});  // the standing slow mage
  FixtureStage stage;
  stage.maps = {map};
  return stage;
}

int CountFamilyObjects() {
  int n = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o == nullptr || o->isDead != 0) continue;
    n += std::find(std::begin(kFamilyKinds), std::end(kFamilyKinds), o->kind) != std::end(kFamilyKinds) ? 1 : 0;
  }
  return n;
}

TEST(FamiliesSweepTest, HeroineFightsPausesAndCastsSlowAmongEveryKind) {
  StageRunner run;
  run.Load(FamiliesStage());
  for (const int kind : kFamilyKinds) {
    if (kind == 34 || kind == 37 || kind == 38) continue;  // the ice comes from kills; 37 stores 35
    EXPECT_GE(CountKind(kind), 1) << kind;
  }
  const int familiesAtStart = CountFamilyObjects();

  bool sawSlow = false, sawPause = false, sawEnemyShot = false, sawIronBall = false, sawIce = false;
  int pausedFrames = 0;
  size_t mostObjects = 0;
  constexpr int kFrames = 3000;
  for (int frame = 0; frame < kFrames; ++frame) {
    Player.noDamage = 1;  // she stays alive: a death would restart the map and make them all again
    Player.life = std::max(Player.life, 3);
    const int phase = frame % 1000;
    int buttons = 0;
    if (phase == 300 || phase == 700) {
      // Slow, cast on a press of its own.
      Player.magic = MagicSlow;
      Player.actionActive = 0;
      Player.actionFrames = 0;
      buttons = BtnMagic;
    } else if (phase >= 450 && phase < 500) {
      // The pause menu: opened, held open, closed with cancel.
      buttons = phase == 450 ? BtnMenu : (phase == 495 ? BtnJump : 0);
    } else if (phase >= 290 && phase < 310) {
      buttons = 0;  // a clean press edge for the cast
    } else {
      buttons = ((frame / 250) % 3 == 2) ? BtnLeft : BtnRight;
      if (frame % 40 < 10) buttons |= BtnJump;
      if (frame % 14 == 0) buttons |= BtnMagic;  // the staff, or whatever she holds
      if (frame % 200 < 100) buttons |= BtnDash;
    }
    run.Buttons(buttons);
    run.Step(1);

    sawSlow |= StageState.slowFrames > 0;
    if (StageState.paused == 1) {
      sawPause = true;
      ++pausedFrames;
    }
    sawEnemyShot |= CountKind(400) + CountKind(401) + CountKind(402) + CountKind(403) + CountKind(409) > 0;
    sawIronBall |= CountKind(38) > 0;
    sawIce |= CountKind(34) > 0;
    mostObjects = std::max(mostObjects, ObjectLists::EnemyObjects.size());
    ASSERT_LE(ObjectLists::EnemyObjects.size(), 3000u) << "frame " << frame;
    for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      // Iron balls end at the fall-out line instead of falling on forever.
      if (o->kind == 38) {
        ASSERT_LT(o->y + 20.0f, static_cast<float>(CurrentMap.heightPx) + 200.0f + 8.5f);
      }
    }
  }
  EXPECT_TRUE(sawSlow);
  EXPECT_TRUE(sawPause);
  EXPECT_GE(pausedFrames, 2 * 40);
  EXPECT_TRUE(sawEnemyShot);
  EXPECT_TRUE(sawIronBall);
  EXPECT_LT(CountFamilyObjects(), familiesAtStart);  // she beat some of them
  RecordProperty("mostObjects", static_cast<int>(mostObjects));
  RecordProperty("sawIce", sawIce ? 1 : 0);
  StageRunner::ResetRecords();
}

}  // namespace

}  // namespace families_sweep_test
}  // namespace
