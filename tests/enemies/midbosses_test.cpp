// The mid-bosses' shared death: the reward runs once in the killing step (also for an ice shot),
// each class's way out, the boss signal, and the door that still opens when a jumper falls out
// of its arena. Then the rabbit throwers: jumps, summons and their cap, the big rabbit's landings
// and its walk through chip walls, and their pictures with the gauge.
#include <memory>
#include <typeinfo>

#include "MidBossWorld.h"
#include "enemies/BossHina.h"
#include "enemies/MidBosses.h"
#include "enemies/Rabbits.h"

namespace {
namespace midbosses_test {

namespace {

using MidBossTest = GimmickTest;

// ---- the reward ----

// Two shots in the killing frame: the first kills, the second meets its blink; the contact step
// runs once and pays 20 coins thrown up at 7, and Die adds its own one.
TEST_F(MidBossTest, TwoShotsInTheKillingFrameRewardOnce) {
  auto* boss = MakeMidBoss(250, 400.0f, 300.0f, -2.0f);
  ShootDead(*boss, 1, 2);
  EXPECT_LE(boss->hp, 0.0f);
  EXPECT_EQ(CountKind(100), 20);
  for (cEnemyObjectBase* coin : ObjectsOfKind(100)) {
    EXPECT_EQ(coin->spawnParam, -7);
    EXPECT_EQ(coin->mode, 2);
  }
  EXPECT_EQ(CountKind(220), 1);
  EXPECT_EQ(ActiveEffects(50).size(), 1u);
  for (int i = 0; i < 3; ++i) {  // later collision steps skip the contact step
    ActivateBullet(1, 1, boss->x, boss->y, 1);
    boss->Update();
    boss->Collide();
  }
  EXPECT_EQ(CountKind(100), 21);
  EXPECT_EQ(CountKind(220), 1);
  EXPECT_EQ(ActiveEffects(50).size(), 1u);
}

// The coins' speeds are rand() % 10 - 5 times 0.4 in creation order, after the ten effect
// angles of the killing hit, and the cactus drops them from 120 above its centre.
TEST_F(MidBossTest, CoinSpeedsAndTheCactusDropsFromAbove) {
  auto* cactus = MakeMidBoss(252, 400.0f, 300.0f);
  const float y = cactus->y;
  ShootDead(*cactus);
  const std::vector<cEnemyObjectBase*> coins = ObjectsOfKind(100);
  ASSERT_EQ(coins.size(), 20u);
  ReferenceRand r;
  for (int i = 0; i < 10; ++i) r.Next();
  for (cEnemyObjectBase* coin : coins) {
    EXPECT_EQ(coin->spawnSpeed, static_cast<float>(r.Next() % 10 - 5) * 0.4f);
    EXPECT_EQ(coin->spawnParam, -4);
    EXPECT_FLOAT_EQ(coin->spawnX, 400.0f);
    EXPECT_FLOAT_EQ(coin->spawnY, static_cast<float>(static_cast<int>(y - 120.0f)));
  }
}

struct ExitCase {
  int kind;
  bool door;
  float doorX, doorY;
  int map, tileX, tileY;
  int scrollAngle;  // scroll rows
};

// Every class's way out: a door (map, tile) with its flash 20 px below, or the race scroll.
TEST_F(MidBossTest, EachClassOpensItsExit) {
  const ExitCase cases[] = {
      {250, true, 520, 1060, 3, 2, 19, 0},   {251, true, 600, 660, 4, 1, 17, 0},
      {252, false, 0, 0, 0, 0, 0, 500},      {253, false, 0, 0, 0, 0, 0, 0},
      {255, true, 1120, 580, 3, 1, 20, 0},   {256, true, 1400, 660, 4, 2, 12, 0},
      {257, true, 840, 660, 3, 10, 12, 0},   {258, true, 840, 660, 5, 10, 12, 0},
      {259, true, 480, 1060, 7, 2, 16, 0},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    auto* boss = MakeMidBoss(c.kind, 400.0f, 300.0f);
    ShootDead(*boss);
    EXPECT_EQ(CountKind(100), 20);
    EXPECT_EQ(ActiveEffects(50).size(), 1u);
    if (c.door) {
      const std::vector<cEnemyObjectBase*> doors = ObjectsOfKind(220);
      ASSERT_EQ(doors.size(), 1u);
      EXPECT_FLOAT_EQ(doors[0]->spawnX, c.doorX);
      EXPECT_FLOAT_EQ(doors[0]->spawnY, c.doorY);
      EXPECT_EQ(doors[0]->mode, c.map);
      EXPECT_EQ(doors[0]->param, c.tileX);
      EXPECT_EQ(doors[0]->extra, c.tileY);
      const auto flashes = ActiveEffects(10);
      ASSERT_EQ(flashes.size(), 1u);
      EXPECT_FLOAT_EQ(flashes[0]->x, c.doorX);
      EXPECT_FLOAT_EQ(flashes[0]->y, c.doorY + 20.0f);
      EXPECT_EQ(CameraState.mode, 0);
    } else {
      EXPECT_EQ(CountKind(220), 0);
      EXPECT_EQ(CameraState.mode, 1);
      EXPECT_EQ(CameraState.scrollSpeed, 2.0f);
      EXPECT_EQ(CameraState.scrollAngle, c.scrollAngle);
    }
  }
}

// The race's monster pays nothing: the burst, and the waiting boss moves on by one state.
TEST_F(MidBossTest, TheMonsterSignalsTheLiveBossOnly) {
  struct Case {
    bool boss;
    uint8_t present;
    int stateAfter;
  };
  for (const Case& c : {Case{true, 1, 6}, Case{true, 0, 5}, Case{false, 1, -1}, Case{false, 0, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.boss << " " << int(c.present));
    ResetObjectWorld();
    if (c.boss) {
      SetCurrentBoss(std::make_unique<Boss_Hina>());
      CurrentBoss->state = 5;
    }
    StageState.bossPresent = c.present;
    auto* monster = MakeMidBoss(254, 400.0f, 300.0f);
    ShootDead(*monster);
    EXPECT_EQ(CountKind(100), 0);
    EXPECT_EQ(CountKind(220), 0);
    EXPECT_EQ(ActiveEffects(50).size(), 1u);
    if (c.boss) {
      EXPECT_EQ(CurrentBoss->state, c.stateAfter);
    }
    monster->Update();  // Die's own coin still falls
    EXPECT_EQ(CountKind(100), 1);
  }
}

// An ice shot kills it: the reward runs in the killing step, then Die turns it into ice.
TEST_F(MidBossTest, AnIceShotKillStillRewards) {
  auto* boss = MakeMidBoss(251, 400.0f, 300.0f, -8.0f);
  ShootDead(*boss, 3);
  EXPECT_EQ(CountKind(100), 20);
  EXPECT_EQ(CountKind(220), 1);
  boss->Update();
  EXPECT_EQ(boss->isDead, 1);
  EXPECT_EQ(CountKind(34), 1);
  EXPECT_EQ(CountKind(100), 21);
}

// The jumpers that fall 200 px below the map take no coins, but their door still opens, once.
TEST_F(MidBossTest, FallingOutOfTheArenaStillOpensTheDoor) {
  struct Case {
    int kind;
    float doorX, doorY;
  };
  for (const Case& c : {Case{250, 520, 1060}, Case{251, 600, 660}, Case{258, 840, 660}}) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    auto* boss = MakeMidBoss(c.kind, 400.0f, 300.0f);
    boss->y = static_cast<float>(CurrentMap.heightPx) + 200.0f - static_cast<float>(boss->halfHeight) - 1.0f;
    boss->Collide();
    EXPECT_EQ(boss->isDead, 0);
    boss->y += 1.0f;
    boss->Collide();
    EXPECT_EQ(boss->isDead, 1);
    boss->Collide();  // still below before the cull: no second door
    const std::vector<cEnemyObjectBase*> doors = ObjectsOfKind(220);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_FLOAT_EQ(doors[0]->spawnX, c.doorX);
    EXPECT_FLOAT_EQ(doors[0]->spawnY, c.doorY);
    EXPECT_EQ(ActiveEffects(10).size(), 1u);
    EXPECT_EQ(CountKind(100), 0);
    EXPECT_EQ(ActiveEffects(50).size(), 0u);
  }
}

// ---- the rabbit throwers ----

struct SummonCase {
  int timer;
  const std::type_info* cls;
  float speed;
  int param;
};

void ExpectSummons(const std::vector<SummonCase>& expected, std::size_t firstIndex) {
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), firstIndex + expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].timer);
    const cEnemyObjectBase* r = ObjectLists::EnemyObjects[firstIndex + i];
    EXPECT_EQ(typeid(*r), *expected[i].cls);
    EXPECT_EQ(r->spawnSpeed, expected[i].speed);
    EXPECT_EQ(r->spawnParam, expected[i].param);
  }
}

// Four (six) rabbits at their timers of the summoning phase, by the thrower's own vx.
TEST_F(MidBossTest, RabbitSummonsBySpeedAndParameter) {
  auto* usagi = MakeMidBoss<ChuubosuUsagi>(250, 400.0f, 300.0f, -2.0f);
  usagi->phase = 1;
  usagi->stateTimer = 119;
  for (int i = 0; i < 20; ++i) usagi->Update();
  ExpectSummons({{120, &typeid(NormalUsagi), -2.0f, 9},
                 {125, &typeid(KuroUsagi), -3.0f, 9},
                 {130, &typeid(PinkUsagi), -1.0f, 0},
                 {135, &typeid(KiUsagi), -1.5f, 0}},
                1);

  ResetObjectWorld();
  auto* usagi2 = MakeMidBoss<ChuubosuUsagi2>(253, 400.0f, 300.0f, -4.0f);
  usagi2->phase = 1;
  usagi2->stateTimer = 119;
  for (int i = 0; i < 30; ++i) usagi2->Update();
  ExpectSummons({{120, &typeid(NormalUsagi), -4.0f, 9},
                 {125, &typeid(KuroUsagi), -5.0f, 9},
                 {130, &typeid(PinkUsagi), -3.0f, 0},
                 {135, &typeid(KiUsagi), -3.5f, 0},
                 {140, &typeid(AoUsagi), -3.0f, 0},
                 {145, &typeid(MidoriUsagi), -1.0f, 0}},
                1);
  // Moving right the last one goes right at 1.
  ResetObjectWorld();
  usagi2 = MakeMidBoss<ChuubosuUsagi2>(253, 400.0f, 300.0f, 0.0f);
  usagi2->phase = 1;
  usagi2->stateTimer = 144;
  usagi2->Update();
  ExpectSummons({{145, &typeid(MidoriUsagi), 1.0f, 0}}, 1);
}

// The cap counts the objects whose kind is its parameter and whose mode is its own: created
// with parameter 0, only kind-0 objects count, so rabbits never stop it.
TEST_F(MidBossTest, TheRabbitCapCountsKindZeroObjects) {
  struct Case {
    int kindZero;   // objects of kind 0 and mode 0 around
    int rabbits;    // ordinary rabbits around
    bool summons;
  };
  for (const Case& c : {Case{0, 30, true}, Case{19, 0, true}, Case{20, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.kindZero << " " << c.rabbits);
    ResetObjectWorld();
    auto* usagi = MakeMidBoss<ChuubosuUsagi>(250, 400.0f, 300.0f, -2.0f);
    for (int i = 0; i < c.kindZero; ++i) AddProbe(1000.0f, 100.0f);
    for (int i = 0; i < c.rabbits; ++i) CreateEnemyObject(1000.0f, 100.0f, 1, 0, 0.0f, 0, 0);
    const std::size_t before = ObjectLists::EnemyObjects.size();
    usagi->phase = 1;
    usagi->stateTimer = 119;
    usagi->Update();
    EXPECT_EQ(usagi->rabbitCount, c.kindZero);
    EXPECT_EQ(ObjectLists::EnemyObjects.size(), before + (c.summons ? 1u : 0u));
  }
}

// The jumps: the warning effect, a jump every 140 frames, and the third cut off at once.
TEST_F(MidBossTest, JumpsThenTheThirdIsCutOff) {
  auto* usagi = MakeMidBoss<ChuubosuUsagi>(250, 400.0f, 300.0f, -2.0f);
  usagi->stateTimer = 119;
  usagi->Update();
  EXPECT_EQ(ActiveEffects(35).size(), 1u);
  for (int i = 0; i < 20; ++i) usagi->Update();
  EXPECT_EQ(usagi->stateTimer, 0);
  EXPECT_EQ(usagi->jumpCount, 1);
  EXPECT_EQ(usagi->vy, -12.0f);
  usagi->jumpCount = 2;
  usagi->stateTimer = 139;
  usagi->Update();
  EXPECT_EQ(usagi->phase, 1);
  EXPECT_EQ(usagi->jumpCount, 0);
  EXPECT_EQ(usagi->stateTimer, 0);
  EXPECT_EQ(usagi->vy, 0.0f);
  const float y = usagi->y, x = usagi->x;
  for (int i = 0; i < 199; ++i) usagi->Update();  // hangs where it is
  EXPECT_EQ(usagi->y, y);
  EXPECT_EQ(usagi->x, x);
  EXPECT_EQ(usagi->phase, 1);
  usagi->Update();
  EXPECT_EQ(usagi->phase, 0);
  EXPECT_EQ(usagi->stateTimer, 0);
}

// The second rabbit jumps every 120 frames with its warning at 100.
TEST_F(MidBossTest, TheSecondRabbitJumpsSooner) {
  auto* usagi2 = MakeMidBoss<ChuubosuUsagi2>(253, 400.0f, 300.0f, -4.0f);
  for (int i = 0; i < 99; ++i) usagi2->Update();
  EXPECT_EQ(ActiveEffects(35).size(), 0u);
  usagi2->Update();
  EXPECT_EQ(ActiveEffects(35).size(), 1u);
  for (int i = 0; i < 19; ++i) usagi2->Update();
  EXPECT_EQ(usagi2->jumpCount, 0);
  usagi2->Update();
  EXPECT_EQ(usagi2->jumpCount, 1);
  EXPECT_EQ(usagi2->vy, -12.0f);
}

// The big rabbit jumps in the first update after each landing, with two random rabbits (kinds
// rand() % 9 + 1 and rand() % 10 + 1: 41 and 18467 from state 1 give 6 and 8), and turns when
// it landed against a wall. Eight jumps, then three rabbits at 60 and back to jumping at 100.
TEST_F(MidBossTest, TheBigRabbitJumpsFromEveryLanding) {
  auto* big = MakeMidBoss<ChuubosuUsagi3>(258, 400.0f, 300.0f, -3.0f);
  big->onGround = 1;
  big->hitWall = 1;
  big->stateTimer = 40;
  big->Update();
  EXPECT_EQ(big->vy, -14.0f);
  EXPECT_EQ(big->jumpCount, 1);
  EXPECT_EQ(big->stateTimer, 0);
  EXPECT_EQ(big->vx, 3.0f);
  ExpectSummons({{0, &typeid(AoUsagi), 3.0f, 9}, {0, &typeid(MidoriUsagi), 3.0f, 9}}, 1);

  big->jumpCount = 7;
  big->hitWall = 0;
  big->Update();
  EXPECT_EQ(big->phase, 1);
  EXPECT_EQ(big->vy, 0.0f);
  EXPECT_EQ(big->jumpCount, 0);
  const std::size_t before = ObjectLists::EnemyObjects.size();
  big->onGround = 0;
  for (int i = 0; i < 60; ++i) big->Update();
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), before + 3);
  EXPECT_EQ(ObjectLists::EnemyObjects[before]->spawnSpeed, 3.0f);
  EXPECT_EQ(ObjectLists::EnemyObjects[before + 1]->spawnSpeed, 4.0f);
  EXPECT_EQ(ObjectLists::EnemyObjects[before + 2]->spawnSpeed, 2.0f);
  for (int i = 0; i < 39; ++i) big->Update();
  EXPECT_EQ(big->phase, 1);
  big->Update();
  EXPECT_EQ(big->phase, 0);
  EXPECT_EQ(big->stateTimer, 100);  // its timer runs on until the next landing
}

// Chip walls never stop the big rabbit; chip floors and the map's sides do.
TEST_F(MidBossTest, TheBigRabbitPassesThroughChipWalls) {
  auto* big = MakeMidBoss<ChuubosuUsagi3>(258, 400.0f, 300.0f, -3.0f);
  // A wall chip overlapping its left side, level with its body.
  big->x = 400.0f;
  big->y = 300.0f;
  big->vy = 0.0f;
  AddChip(260.0f, 300.0f);
  big->Collide();
  EXPECT_EQ(big->hitWall, 0);
  EXPECT_EQ(big->x, 400.0f);
  EXPECT_EQ(big->vx, -3.0f);
  // A floor: it lands on it.
  ClearMapChips();
  AddChip(400.0f, 465.0f);
  big->y = 300.0f;
  big->vy = 2.0f;
  big->Collide();
  EXPECT_EQ(big->onGround, 1);
  EXPECT_EQ(big->y, 445.0f - 150.0f);
  // The map's left side turns it.
  ClearMapChips();
  big->x = 100.0f;
  big->vx = -3.0f;
  big->Collide();
  EXPECT_EQ(big->hitWall, 1);
  EXPECT_EQ(big->vx, 3.0f);
  EXPECT_EQ(big->x, 150.0f - 39.0f);
}

// ---- pictures ----

TEST_F(MidBossTest, RabbitThrowerPicturesAndGauge) {
  StageRunner run;
  ResetObjectWorld();
  struct Case {
    int kind;
    float vx;
    int counter;
    float sx, sy, sw, sh, dx, dy, w, h;
  };
  // Camera at (100, 50), the boss at (400, 300). Period 9 - |vx|; 8 or more steps at 3.
  const Case cases[] = {
      {250, -2.0f, 13, 41.0f, 0, 41, 32, 239, 202, 123, 96},    // period 7: frame 1
      {250, 2.0f, 34, 41.0f * 10, 0, 41, 32, 239, 202, 123, 96}, // frame 4, right strip
      {250, 2.0f, 35, 41.0f * 6, 0, 41, 32, 239, 202, 123, 96},  // 5p wraps to 0
      {253, -9.0f, 14, 41.0f * 4, 0, 41, 32, 239, 202, 123, 96}, // fast: period 3
      {253, 0.0f, 8, 41.0f * 6, 0, 41, 32, 239, 202, 123, 96},   // at rest: right, period 9
      {258, -1.0f, 55, 96.0f * 7, 288, 96, 100, 156, 100, 288, 300},
      {258, 1.0f, 56, 0.0f, 388, 96, 100, 156, 100, 288, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.vx << " " << c.counter);
    ResetObjectWorld();
    SlotSprite(13)->ResetBuffer();
    SlotSprite(29)->ResetBuffer();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    auto* boss = MakeMidBoss(c.kind, 400.0f, 300.0f);
    boss->x = 400.0f;
    boss->y = 300.0f;
    boss->vx = c.vx;
    boss->animCounter = c.counter;
    boss->hp = 12.7f;
    boss->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(13);
    ASSERT_EQ(q.size(), 1u);
    ExpectQuad(q[0], c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.w, c.h);
    const GaugeWidths g = GaugeOf(StageRunner::Quads(29));
    const int maxHp = c.kind == 250 ? 40 : c.kind == 253 ? 35 : 65;
    EXPECT_FLOAT_EQ(g.frame, 3.0f * static_cast<float>(maxHp));
    EXPECT_FLOAT_EQ(g.bar, 36.0f);  // hp truncated to 12
  }
  SlotSprite(13)->ResetBuffer();
  SlotSprite(29)->ResetBuffer();
}

// The gauge is drawn while it dies too, empty.
TEST_F(MidBossTest, TheGaugeStaysWhileItDies) {
  StageRunner run;
  ResetObjectWorld();
  SlotSprite(29)->ResetBuffer();
  auto* boss = MakeMidBoss(250, 400.0f, 300.0f, -2.0f);
  ShootDead(*boss);
  boss->Update();
  boss->Draw();
  const GaugeWidths g = GaugeOf(StageRunner::Quads(29));
  EXPECT_FLOAT_EQ(g.frame, 120.0f);
  EXPECT_LT(g.bar, 0.0f);  // no bar at 0
  SlotSprite(29)->ResetBuffer();
}

}  // namespace

}  // namespace midbosses_test
}  // namespace
