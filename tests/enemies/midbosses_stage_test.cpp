// Each mid-boss in a running stage: it attacks, a shot kills it, it rewards once and opens its
// way out (a door, the race scroll, or the waiting boss's next state), and it is gone a moment
// later. And the sheep spawner sending sheep into a running stage.
#include <memory>

#include "MidBossWorld.h"
#include "enemies/MidBosses.h"

namespace {
namespace midbosses_stage_test {

namespace {

// A 40 x 30 map (1600 x 1200) with its floor on the last two rows (top at y 1080): every arena's
// door lies inside it. The heroine stands at column 3; the mid-boss is centred at column 20 of
// row 26 (x 780, y 1020).
FixtureStage ArenaStage(int kind) {
  std::vector<std::string> rows(30, std::string(40, '.'));
  rows[28] = rows[29] = std::string(40, '#');
  rows[27][3] = 'P';
  rows[26][20] = 'M';
  return GimmickStage(rows, {{'M', {0, 0, kind}}});
}

// Kinds a mid-boss's attacks create: rabbits, bullets, winds, slow fields, ghosts, flying rabbits.
bool IsAttackKind(int kind) {
  return (kind >= 1 && kind <= 10) || kind == 400 || kind == 401 || kind == 403 || kind == 117 || kind == 135 ||
         kind == 140;
}

int CountAttackObjects() {
  int n = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) n += IsAttackKind(o->kind) ? 1 : 0;
  return n;
}

cEnemyObjectBase* FindKind(int kind) {
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->kind == kind && o->isDead == 0) return o;
  }
  return nullptr;
}

struct ArenaCase {
  int kind;
  int exit;  // 0 a door, 1 the scroll, 2 the boss signal
  float doorX, doorY;
};

TEST(MidBossStage, EachFightsDiesOnceAndOpensItsWay) {
  const ArenaCase cases[] = {
      {250, 0, 520, 1060}, {251, 0, 600, 660},  {252, 1, 0, 0},     {253, 1, 0, 0},     {254, 2, 0, 0},
      {255, 0, 1120, 580}, {256, 0, 1400, 660}, {257, 0, 840, 660}, {258, 0, 840, 660}, {259, 0, 480, 1060},
  };
  for (const ArenaCase& c : cases) {
    SCOPED_TRACE(c.kind);
    StageRunner run;
    run.Load(ArenaStage(c.kind));
    Player.noDamage = 1;
    if (c.exit == 2) {  // the race boss waiting for the monster
      SetCurrentBoss(std::make_unique<cBossBase>());
      CurrentBoss->state = 5;
      StageState.bossPresent = 1;
    }
    cEnemyObjectBase* boss = FindKind(c.kind);
    ASSERT_NE(boss, nullptr);

    // It fights: something of its attacks appears.
    int frames = 0;
    while (CountAttackObjects() == 0 && frames < 900) {
      run.Step(1);
      ++frames;
    }
    EXPECT_GT(CountAttackObjects(), 0) << "no attack in " << frames << " frames";
    ASSERT_EQ(FindKind(c.kind), boss);
    EXPECT_EQ(CountKind(220), 0);

    // A shot kills it at its last hit point.
    const int coinsBefore = CountKind(100);
    boss->hp = 1.0f;
    boss->invincibleFrames = 0;
    SpawnPlayerBullet(boss->x, boss->y, 55, 0, 0, 0);
    run.Step(1);
    ASSERT_LE(boss->hp, 0.0f);
    EXPECT_EQ(CountKind(100) - coinsBefore, c.exit == 2 ? 0 : 20);  // Die's own coin comes next frame
    switch (c.exit) {
      case 0: {
        cEnemyObjectBase* door = FindKind(220);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->spawnX, c.doorX);
        EXPECT_EQ(door->spawnY, c.doorY);
        break;
      }
      case 1:
        EXPECT_EQ(CameraState.mode, 1);
        EXPECT_EQ(CameraState.scrollSpeed, 2.0f);
        break;
      default:
        EXPECT_EQ(CurrentBoss->state, 6);
        break;
    }
    run.Step(70);
    EXPECT_EQ(FindKind(c.kind), nullptr);
    EXPECT_EQ(CountKind(220), c.exit == 0 ? 1 : 0);
    if (c.exit == 2) {
      EXPECT_EQ(CurrentBoss->state, 6);
    }
    ClearCurrentBoss();
  }
}

// A spawner with delay 100 and interval 120 in a running stage: sheep at its 120th and 240th
// update.
TEST(SheepStage, TheSpawnerSendsSheepOnItsRhythm) {
  std::vector<std::string> rows = OpenRows();
  rows[12][3] = 'P';
  rows[12][15] = 'S';
  StageRunner run;
  run.Load(GimmickStage(rows, {{'S', {0, 0, 161, 0, -1.0f, 120, 100}}}));
  Player.noDamage = 1;
  run.Step(119);
  EXPECT_EQ(CountKind(160), 0);
  run.Step(1);
  EXPECT_EQ(CountKind(160), 1);
  run.Step(119);
  EXPECT_EQ(CountKind(160), 1);
  run.Step(1);
  EXPECT_EQ(CountKind(160), 2);
}

}  // namespace

}  // namespace midbosses_stage_test
}  // namespace
