// The mid-bosses the maps place: the snow girl's drift and her ring, aimed shots and wind; the
// maid's follow, ghosts, slow fields, winds and flying rabbit; the white mage's creep and star
// rain with the heroine's own rain; the lake creature's float, twin rows, spiral and fans.
#include <cmath>

#include "MidBossWorld.h"
#include "enemies/MidBosses.h"

namespace {
namespace midbosses_placed_test {

namespace {

using PlacedMidBossTest = GimmickTest;

// The timers of the made objects, in order.
std::vector<int> Timers(const std::vector<Made>& made) {
  std::vector<int> t;
  for (const Made& m : made) t.push_back(m.timer);
  return t;
}

// Starts attack `mode` as the choice does: mode set, the timer at 0 in this update.
void StartAttack(cEnemyObjectBase& o, int mode) {
  o.mode = mode;
  o.stateTimer = -1;
}

// ---- ChuubosuYukinko ----

// Absolute map x: outside 200..1000 it turns back at 0.02 per frame, never faster than 2.
TEST_F(PlacedMidBossTest, SnowGirlDriftsBackToHerBand) {
  struct Case {
    float x, vx, vxAfter;
  };
  const Case cases[] = {{1000.5f, 0.0f, -0.02f}, {1000.0f, 0.0f, 0.0f}, {1500.0f, -2.0f, -2.0f},
                        {1500.0f, -1.99f, -1.99f - 0.02f}, {199.0f, 0.0f, 0.02f}, {199.0f, 2.0f, 2.0f},
                        {500.0f, 1.5f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ResetObjectWorld();
    auto* girl = MakeMidBoss(255, 400.0f, 300.0f);
    girl->x = c.x;
    girl->vx = c.vx;
    const float y = girl->y;
    girl->Update();
    EXPECT_EQ(girl->vx, c.vxAfter);
    EXPECT_EQ(girl->x, c.x + c.vxAfter);
    EXPECT_EQ(girl->y, y);
  }
}

// Idle past 90, then the attack (41 from state 1: rand() % 3 + 1 = 3) with magic 3.
TEST_F(PlacedMidBossTest, SnowGirlChoosesWithMagicThree) {
  auto* girl = MakeMidBoss(255, 600.0f, 300.0f);
  girl->carriesMagic = 0;
  for (int i = 0; i < 90; ++i) girl->Update();
  EXPECT_EQ(girl->mode, 0);
  girl->Update();
  EXPECT_EQ(girl->mode, 3);
  EXPECT_EQ(girl->stateTimer, 0);
  EXPECT_EQ(girl->magicKind, 3);
  EXPECT_EQ(girl->carriesMagic, 1);
  EXPECT_EQ(girl->angle, 0);
}

TEST_F(PlacedMidBossTest, SnowGirlAttacks) {
  // The ring: 18 shots at 3640 k on frame 60; over at 200.
  auto* girl = MakeMidBoss(255, 600.0f, 300.0f);
  StartAttack(*girl, 1);
  std::vector<Made> ring = RunAndCollect(*girl, 200);
  ASSERT_EQ(ring.size(), 18u);
  for (std::size_t k = 0; k < 18; ++k) {
    EXPECT_EQ(ring[k].timer, 60);
    EXPECT_EQ(ring[k].object->angle, 3640 * static_cast<int>(k + 1));
    EXPECT_EQ(ring[k].object->mode, 4);
    EXPECT_EQ(ring[k].object->spawnSpeed, 1.0f);
    EXPECT_EQ(ring[k].object->extra, 900);
  }
  EXPECT_EQ(girl->mode, 1);
  girl->Update();
  EXPECT_EQ(girl->mode, 0);

  // Aimed: 21 shots from 70 to 270 every 10th frame, at her; over at 520.
  ResetObjectWorld();
  girl = MakeMidBoss(255, 600.0f, 300.0f);
  PlacePlayer(girl->x, girl->y + 400.0f);  // straight below
  StartAttack(*girl, 2);
  const std::vector<Made> aimed = RunAndCollect(*girl, 520);
  ASSERT_EQ(aimed.size(), 21u);
  EXPECT_EQ(aimed.front().timer, 70);
  EXPECT_EQ(aimed.back().timer, 270);
  EXPECT_EQ(aimed.front().object->angle, 0x4000);
  EXPECT_EQ(aimed.front().object->spawnSpeed, 2.0f);
  EXPECT_EQ(aimed.front().object->extra, 1200);
  EXPECT_EQ(static_cast<ChuubosuYukinko*>(girl)->lastAim, 0x4000);
  EXPECT_EQ(girl->mode, 2);
  girl->Update();
  EXPECT_EQ(girl->mode, 0);

  // Wind: one field wind pushing left for 500 frames on frame 60; over at 400.
  ResetObjectWorld();
  girl = MakeMidBoss(255, 600.0f, 300.0f);
  StartAttack(*girl, 3);
  const std::vector<Made> wind = RunAndCollect(*girl, 401, 135);
  ASSERT_EQ(wind.size(), 1u);
  EXPECT_EQ(wind[0].timer, 60);
  EXPECT_EQ(wind[0].object->spawnSpeed, -0.1f);
  EXPECT_EQ(wind[0].object->extra, 500);
  EXPECT_EQ(girl->mode, 0);
}

// ---- ChuubosuMeido ----

// She follows the heroine at 0.02 per frame up to 3.5, through every attack; a wall stops her.
TEST_F(PlacedMidBossTest, MaidFollowsAndAWallStopsHer) {
  struct Case {
    float playerDx, vx, vxAfter;
  };
  for (const Case& c : {Case{-10, 0, -0.02f}, Case{10, 3.5f, 3.5f}, Case{10, 3.49f, 3.49f + 0.02f}, Case{0, 1, 1}}) {
    ResetObjectWorld();
    auto* maid = MakeMidBoss(256, 600.0f, 300.0f);
    StartAttack(*maid, 2);
    PlacePlayer(maid->x + c.playerDx, 300.0f);
    maid->vx = c.vx;
    const float x = maid->x;
    maid->Update();
    EXPECT_EQ(maid->vx, c.vxAfter);
    EXPECT_EQ(maid->x, x + c.vxAfter);
  }
  ResetObjectWorld();
  auto* maid = MakeMidBoss(256, 600.0f, 300.0f);
  maid->vx = 2.0f;
  AddChip(maid->x + 100.0f, maid->y);  // inside her right side
  maid->Collide();
  EXPECT_EQ(maid->hitWall, 1);
  EXPECT_EQ(maid->vx, 0.0f);
}

TEST_F(PlacedMidBossTest, MaidAttacks) {
  // Ghosts at 100 and 150 in from the right edge at her height; over at 200.
  auto* maid = MakeMidBoss(256, 600.0f, 300.0f);
  CameraState.x = 300.0f;
  PlacePlayer(700.0f, 222.0f);
  StartAttack(*maid, 1);
  const std::vector<Made> ghosts = RunAndCollect(*maid, 201, 117);
  EXPECT_EQ(Timers(ghosts), (std::vector<int>{100, 150}));
  EXPECT_EQ(ghosts[0].object->spawnX, 1100.0f);
  EXPECT_EQ(ghosts[0].object->spawnSpeed, -2.0f);
  EXPECT_EQ(ghosts[0].object->spawnParam, 200);
  EXPECT_EQ(maid->mode, 0);

  // Slow fields at 90 and 180 from 50 below her centre; winds both ways at 100, 150, 200; over
  // after 219.
  ResetObjectWorld();
  maid = MakeMidBoss(256, 600.0f, 300.0f);
  StartAttack(*maid, 2);
  std::vector<Made> slows;
  std::vector<Made> winds;
  for (int i = 0; i < 221; ++i) {
    const std::size_t before = ObjectLists::EnemyObjects.size();
    const int timer = maid->stateTimer + 1;
    maid->Update();
    for (std::size_t k = before; k < ObjectLists::EnemyObjects.size(); ++k) {
      cEnemyObjectBase* o = ObjectLists::EnemyObjects[k];
      if (o->kind == 403) slows.push_back({timer, o});
      if (o->kind == 401) winds.push_back({timer, o});
    }
  }
  EXPECT_EQ(Timers(slows), (std::vector<int>{90, 180}));
  EXPECT_EQ(slows[0].object->spawnSpeed, 2.5f);
  EXPECT_EQ(Timers(winds), (std::vector<int>{100, 100, 150, 150, 200, 200}));
  for (std::size_t i = 0; i < winds.size(); ++i) {
    EXPECT_EQ(winds[i].object->spawnSpeed, i % 2 == 0 ? -5.0f : 5.0f);
    EXPECT_EQ(winds[i].object->angle, 0);
  }
  EXPECT_EQ(maid->mode, 0);

  // A flying rabbit at 60, its side from rand() % 2 (41: odd, left); over after 219.
  ResetObjectWorld();
  maid = MakeMidBoss(256, 600.0f, 300.0f);
  StartAttack(*maid, 3);
  const std::vector<Made> rabbits = RunAndCollect(*maid, 221, 140);
  ASSERT_EQ(rabbits.size(), 1u);
  EXPECT_EQ(rabbits[0].timer, 60);
  EXPECT_EQ(rabbits[0].object->spawnParam, 0x8000);
  EXPECT_EQ(rabbits[0].object->spawnSpeed, 1.0f);
  EXPECT_EQ(ActiveEffects(10).size(), 1u);
  EXPECT_EQ(maid->mode, 0);
}

// ---- ChuubosuSiroma ----

// It creeps left 0.2 a frame; the choice (rand 41: mode 3) carries magic 23.
TEST_F(PlacedMidBossTest, WhiteMageCreepsAndChooses) {
  auto* mage = MakeMidBoss(257, 600.0f, 300.0f);
  mage->vx = 3.0f;
  float x = mage->x;
  for (int i = 0; i < 131; ++i) {
    mage->Update();
    x += -0.2f;
  }
  EXPECT_EQ(mage->x, x);
  EXPECT_EQ(mage->mode, 3);
  EXPECT_EQ(mage->magicKind, 23);
  EXPECT_EQ(mage->carriesMagic, 1);
}

// Mode 1: the flash on the choice frame itself, stars every 6th frame above 50 from the top
// edge, the heroine-side rain at 180, over at 200.
TEST_F(PlacedMidBossTest, WhiteMageStarRain) {
  auto* mage = MakeMidBoss(257, 600.0f, 300.0f);
  CameraState.x = 200.0f;
  CameraState.y = 100.0f;
  StartAttack(*mage, 1);
  mage->Update();
  EXPECT_EQ(ActiveEffects(9).size(), 1u);
  const std::vector<Made> stars = RunAndCollect(*mage, 200);
  ASSERT_EQ(stars.size(), 25u);  // 54 .. 198
  EXPECT_EQ(stars.front().timer, 54);
  for (const Made& m : stars) {
    EXPECT_EQ(m.object->mode, 9);
    EXPECT_EQ(m.object->angle, 19384);
    EXPECT_EQ(m.object->spawnY, 30.0f);
    EXPECT_GE(m.object->spawnX, 200.0f);
    EXPECT_LT(m.object->spawnX, 1100.0f);
  }
  int rains = 0;
  for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
    if (b->active == 1 && b->kind == 23) ++rains;
  }
  EXPECT_EQ(rains, 1);
  EXPECT_EQ(mage->mode, 0);
}

// Mode 2: fifteen stars on frame 60, spread 90 apart from 800 left of it; over at 90.
TEST_F(PlacedMidBossTest, WhiteMageRow) {
  auto* mage = MakeMidBoss(257, 1000.0f, 300.0f);
  StartAttack(*mage, 2);
  const std::vector<Made> stars = RunAndCollect(*mage, 91);
  ASSERT_EQ(stars.size(), 15u);
  for (std::size_t k = 0; k < 15; ++k) {
    EXPECT_EQ(stars[k].timer, 60);
    // x creeps 0.2 a frame before the row is made (frames 0..59).
    float x = 1000.0f;
    for (int i = 0; i < 60; ++i) x += -0.2f;
    EXPECT_EQ(stars[k].object->spawnX, std::trunc(x - 800.0f + 90.0f * static_cast<float>(k + 1)));
  }
  EXPECT_EQ(mage->mode, 0);
}

// Mode 3: the slant drawn first (21384 - rand() % 10000), then the place; over at 220.
TEST_F(PlacedMidBossTest, WhiteMageSlantedRain) {
  auto* mage = MakeMidBoss(257, 600.0f, 300.0f);
  StartAttack(*mage, 3);
  SetGameRandState(1);
  ReferenceRand r;
  const std::vector<Made> stars = RunAndCollect(*mage, 221);
  ASSERT_EQ(stars.size(), 28u);  // 54 .. 216
  for (const Made& m : stars) {
    const int slant = 21384 - r.Next() % 10000;
    const int place = r.Next() % 900;
    EXPECT_EQ(m.object->angle, slant);
    EXPECT_EQ(m.object->spawnX, static_cast<float>(place));
  }
  EXPECT_EQ(ActiveEffects(10).size(), 1u);
  EXPECT_EQ(mage->mode, 0);
}

// ---- ChuubosuKimokuro ----

// It sinks toward the floor and rises again, turning below 140 above the map's bottom and above
// 600; it never moves sideways.
TEST_F(PlacedMidBossTest, LakeCreatureFloats) {
  struct Case {
    float y, vy;
    uint8_t sinking;
    float vyAfter;
    uint8_t sinkingAfter;
  };
  // Map height 1200: rising below y 1060, sinking above y 600.
  const Case cases[] = {{1060.5f, 1.0f, 1, 1.0f - 0.02f, 0}, {1060.0f, 1.0f, 1, 1.0f + 0.02f, 1},
                        {599.0f, -1.0f, 0, -1.0f + 0.02f, 1}, {800.0f, 1.5f, 1, 1.5f, 1},
                        {800.0f, -1.5f, 0, -1.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    ResetObjectWorld();
    auto* creature = MakeMidBoss<ChuubosuKimokuro>(259, 400.0f, 300.0f);
    creature->y = c.y;
    creature->vy = c.vy;
    creature->sinking = c.sinking;
    creature->Update();
    EXPECT_EQ(creature->vy, c.vyAfter);
    EXPECT_EQ(creature->sinking, c.sinkingAfter);
    EXPECT_EQ(creature->y, c.y + c.vyAfter);
    EXPECT_EQ(creature->x, 400.0f);
  }
}

// Mode 1: two rows of dark shots every 6th frame above 30, ending on frame 210 itself.
TEST_F(PlacedMidBossTest, LakeCreatureTwinRowsEndAt210) {
  auto* creature = MakeMidBoss(259, 400.0f, 600.0f);
  StartAttack(*creature, 1);
  const std::vector<Made> shots = RunAndCollect(*creature, 211);
  ASSERT_EQ(shots.size(), 60u);  // 36 .. 210
  EXPECT_EQ(shots.front().timer, 36);
  EXPECT_EQ(shots.back().timer, 210);
  EXPECT_EQ(shots[0].object->angle, 0x8000);
  EXPECT_EQ(shots[0].object->spawnSpeed, 4.0f);
  EXPECT_EQ(shots[0].object->spawnX, 500.0f);
  EXPECT_EQ(creature->mode, 0);
  EXPECT_EQ(creature->stateTimer, 0);
}

// Mode 2 goes on from wherever the spiral was, 1400 a shot, kept inside one turn.
TEST_F(PlacedMidBossTest, LakeCreatureSpiralStaysInOneTurn) {
  auto* creature = MakeMidBoss<ChuubosuKimokuro>(259, 400.0f, 600.0f);
  creature->spiralAngle = 0xFFFF - 100;
  StartAttack(*creature, 2);
  const std::vector<Made> shots = RunAndCollect(*creature, 221);
  ASSERT_EQ(shots.size(), 48u);  // 32 .. 220, the last frame shoots too
  int expect = 0xFFFF - 100;
  for (const Made& m : shots) {
    expect = (expect + 1400) & 0xFFFF;
    EXPECT_EQ(m.object->angle, expect);
    EXPECT_EQ(m.object->spawnSpeed, 5.0f);
  }
  EXPECT_EQ(creature->spiralAngle, expect);
  EXPECT_EQ(creature->mode, 0);
  // A long run keeps the angle in 16 bits.
  for (int round = 0; round < 30; ++round) {
    StartAttack(*creature, 2);
    RunAndCollect(*creature, 221);
    ASSERT_GE(creature->spiralAngle, 0);
    ASSERT_LE(creature->spiralAngle, 0xFFFF);
    for (std::size_t i = 1; i < ObjectLists::EnemyObjects.size(); ++i) delete ObjectLists::EnemyObjects[i];
    ObjectLists::EnemyObjects.resize(1);  // keeps the creature
  }
}

// Mode 3: fans of five at her on 60, 120, 180 and 240; the aim becomes the spiral's angle.
TEST_F(PlacedMidBossTest, LakeCreatureFans) {
  auto* creature = MakeMidBoss<ChuubosuKimokuro>(259, 400.0f, 600.0f);
  StartAttack(*creature, 3);
  PlacePlayer(100.0f, 10000.0f);  // far below: the fan points straight down
  const std::vector<Made> shots = RunAndCollect(*creature, 301);
  ASSERT_EQ(shots.size(), 20u);
  EXPECT_EQ(shots[0].timer, 60);
  EXPECT_EQ(shots[19].timer, 240);
  const int aim = creature->spiralAngle;
  EXPECT_NEAR(aim, 0x4000, 0x200);
  const int spreads[] = {0, -1000, 1000, -2000, 2000};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(shots[15 + k].object->angle, aim + spreads[k]);
    EXPECT_EQ(shots[15 + k].object->spawnSpeed, 11.0f);
  }
  EXPECT_EQ(creature->mode, 0);
}

// Two shot tests a collision step: the second clears the kind of the shot the first took, so an
// ice shot kills it without freezing it (its reward still comes).
TEST_F(PlacedMidBossTest, LakeCreatureTestsShotsTwice) {
  auto* creature = MakeMidBoss(259, 400.0f, 600.0f);
  ShootDead(*creature, 3);
  EXPECT_EQ(creature->lastBulletKind, 0);
  EXPECT_EQ(CountKind(100), 20);
  EXPECT_EQ(CountKind(220), 1);
  creature->Update();
  EXPECT_EQ(CountKind(34), 0);
  EXPECT_EQ(creature->isDead, 0);
}

}  // namespace

}  // namespace midbosses_placed_test
}  // namespace
