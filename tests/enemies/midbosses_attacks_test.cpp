// The mid-bosses' attack cycles: the boxer's wait, charge and gusts; the cactus's swing of
// heights, its walk off the view's left edge and its volleys; the monster's spiral with its one
// gap and its aimed volleys.
#include <cmath>

#include "MidBossWorld.h"
#include "enemies/MidBosses.h"

namespace {
namespace midbosses_attacks_test {

namespace {

using MidBossAttackTest = GimmickTest;

// ---- ChuubosuPanchi ----

// 60 waiting, 600 charging at its speed, 300 shooting: 14 gusts from 90 to 285, every 15th
// frame, all around the side it chose on its first shooting frame.
TEST_F(MidBossAttackTest, BoxerWaitsChargesAndShoots) {
  auto* boxer = MakeMidBoss<ChuubosuPanchi>(251, 400.0f, 300.0f, -8.0f);
  const float x0 = boxer->x;
  for (int i = 0; i < 59; ++i) boxer->Update();
  EXPECT_EQ(boxer->phase, 0);
  EXPECT_EQ(boxer->x, x0);
  EXPECT_EQ(boxer->magicKind, 8);
  boxer->Update();
  EXPECT_EQ(boxer->phase, 1);
  EXPECT_EQ(boxer->magicKind, 18);
  EXPECT_EQ(boxer->x, x0 - 8.0f);  // the walk starts in the same frame
  for (int i = 0; i < 599; ++i) boxer->Update();
  EXPECT_EQ(boxer->phase, 1);
  EXPECT_EQ(boxer->chargeCount, 0);
  boxer->Update();
  EXPECT_EQ(boxer->phase, 2);
  EXPECT_EQ(boxer->chargeCount, 1);
  EXPECT_EQ(boxer->stateTimer, 0);

  PlacePlayer(boxer->x, 300.0f);  // level counts as right
  boxer->Update();                // timer 1 picks the side
  EXPECT_EQ(boxer->vx, 8.0f);
  PlacePlayer(boxer->x - 300.0f, 300.0f);  // crossing over later turns nothing
  const float x2 = boxer->x;
  const std::vector<Made> shots = RunAndCollect(*boxer, 298);
  EXPECT_EQ(boxer->phase, 2);
  EXPECT_EQ(boxer->x, x2);  // it stands while it shoots
  ASSERT_EQ(shots.size(), 14u);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shots[i].timer, 90 + 15 * static_cast<int>(i));
    const cEnemyObjectBase* b = shots[i].object;
    EXPECT_EQ(b->mode, 5);
    EXPECT_EQ(b->spawnSpeed, 6.0f);
    EXPECT_TRUE(b->angle <= 10000 || b->angle >= 0x10000 - 10000) << b->angle;  // around straight right
  }
  EXPECT_EQ(boxer->vx, 8.0f);
  boxer->Update();
  EXPECT_EQ(boxer->phase, 0);
  EXPECT_EQ(boxer->stateTimer, 0);
}

// Shooting to the left: the aim lies around straight left.
TEST_F(MidBossAttackTest, BoxerShootsLeftWhenSheIsLeft) {
  auto* boxer = MakeMidBoss<ChuubosuPanchi>(251, 400.0f, 300.0f, 8.0f);
  boxer->phase = 2;
  PlacePlayer(boxer->x - 1.0f, 300.0f);
  const std::vector<Made> shots = RunAndCollect(*boxer, 300);
  EXPECT_EQ(boxer->vx, -8.0f);
  ASSERT_EQ(shots.size(), 14u);
  for (const Made& s : shots) {
    EXPECT_GE(s.object->angle, 22768);
    EXPECT_LT(s.object->angle, 42768);
  }
}

// ---- ChuubosuSaboten ----

// With a still camera it walks left from where it stands, its half height rising from 80 and
// then swinging between 194 and 524, and attacks once it is past the view's left edge.
TEST_F(MidBossAttackTest, CactusWalksOffTheLeftEdgeThenAttacks) {
  auto* cactus = MakeMidBoss<ChuubosuSaboten>(252, 400.0f, 300.0f);
  EXPECT_EQ(cactus->halfHeight, 80);
  int lo = 1000, hi = 0;
  bool risen = false;
  int frames = 0;
  while (cactus->mode == 0 && frames < 1000) {
    const std::size_t before = ObjectLists::EnemyObjects.size();
    const float x = cactus->x;
    cactus->Update();
    ++frames;
    if (cactus->mode == 0) {
      EXPECT_EQ(ObjectLists::EnemyObjects.size(), before);
      EXPECT_EQ(cactus->x, x - 2.0f);
    }
    if (cactus->halfHeight >= 520) risen = true;
    if (risen) {
      lo = std::min(lo, cactus->halfHeight);
      hi = std::max(hi, cactus->halfHeight);
    }
    // Its box follows its height.
    EXPECT_EQ(cactus->boxTop, cactus->y - static_cast<float>(cactus->halfHeight));
    EXPECT_EQ(cactus->boxLeft, cactus->x - 60.0f);
  }
  ASSERT_EQ(cactus->mode, 1);
  EXPECT_EQ(lo, 194);
  EXPECT_EQ(hi, 524);
  EXPECT_EQ(frames, 202);  // x 400 to 0 in 200 frames, -2 one frame later, then the test
  EXPECT_EQ(cactus->x, 0.0f);
  EXPECT_EQ(cactus->walkRight, 1);
}

// The attack: shots straight up while the timer is below 120, a row falling from the top edge
// sweeping right to 910 and back to 130, then random drops, and after 600 the walk again, 4
// further right.
TEST_F(MidBossAttackTest, CactusVolleys) {
  auto* cactus = MakeMidBoss<ChuubosuSaboten>(252, 400.0f, 300.0f);
  CameraState.x = 1000.0f;
  CameraState.y = 100.0f;
  cactus->Update();  // past the left edge: the attack starts
  ASSERT_EQ(cactus->mode, 1);
  const float x = cactus->x;
  const std::vector<Made> ups = RunAndCollect(*cactus, 119);
  for (const Made& s : ups) {
    EXPECT_EQ(s.timer % 2, 0);
    EXPECT_EQ(s.object->mode, 15);
    EXPECT_EQ(s.object->spawnSpeed, 12.0f);
    EXPECT_EQ(s.object->angle, 0xC000);
    EXPECT_EQ(s.object->spawnX, std::trunc(x));
  }
  EXPECT_EQ(ups.size(), 59u);  // 2 .. 118 after the first frame's
  RunAndCollect(*cactus, 181 - 119);
  const std::vector<Made> right = RunAndCollect(*cactus, 249 - 181);
  ASSERT_EQ(right.size(), 10u);
  EXPECT_EQ(cactus->volleyX, 910);
  for (std::size_t i = 0; i < right.size(); ++i) {
    EXPECT_EQ(right[i].timer, 182 + 7 * static_cast<int>(i));
    EXPECT_EQ(right[i].object->spawnX, 1000.0f + 91.0f * static_cast<float>(i + 1));
    EXPECT_EQ(right[i].object->angle, 0x4000);
    EXPECT_EQ(right[i].object->spawnSpeed, 4.0f);
  }
  const std::vector<Made> left = RunAndCollect(*cactus, 329 - 249);
  ASSERT_EQ(left.size(), 10u);
  EXPECT_EQ(cactus->volleyX, 130);
  EXPECT_EQ(left.back().object->spawnX, 1130.0f);
  EXPECT_TRUE(RunAndCollect(*cactus, 400 - 329).empty());
  const std::vector<Made> drops = RunAndCollect(*cactus, 200);  // to timer 600
  EXPECT_EQ(drops.size(), 28u);                                      // 406 .. 595
  EXPECT_EQ(cactus->mode, 1);
  cactus->Update();
  EXPECT_EQ(cactus->mode, 0);
  EXPECT_EQ(cactus->stateTimer, 0);
  EXPECT_EQ(cactus->x, x + 4.0f);
}

// Its body hurts while she stands strictly inside its box, and not once it is dead.
TEST_F(MidBossAttackTest, CactusBodyHurtsInsideItsBox) {
  // dy in steps of its half height (86 after its first update) plus pixels.
  struct Place {
    float dx;
    int hhSign;
    float dy;
    bool hurt;
  };
  for (const Place& c : {Place{0, 0, 0, true}, Place{59, 0, 0, true}, Place{60, 0, 0, false}, Place{-60, 0, 0, false},
                         Place{0, 1, -1, true}, Place{0, -1, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.dx << " " << c.hhSign << " " << c.dy);
    InitPlayer();
    ResetObjectWorld();
    auto* cactus = MakeMidBoss<ChuubosuSaboten>(252, 400.0f, 300.0f);
    cactus->Update();
    ASSERT_EQ(cactus->halfHeight, 86);
    PlacePlayer(cactus->x + c.dx, cactus->y + static_cast<float>(c.hhSign * 86) + c.dy);
    const int life = Player.life;
    cactus->Collide();
    EXPECT_EQ(Player.life < life, c.hurt);
    EXPECT_EQ(cactus->hurtsPlayer, 0);
  }
}

// ---- ChuubosuKaijuu ----

// Waits past 180, then the draw picks the attack (41 from state 1: rand() % 2 + 1 = 2).
TEST_F(MidBossAttackTest, MonsterChoosesAfterItsWait) {
  auto* monster = MakeMidBoss<ChuubosuKaijuu>(254, 400.0f, 300.0f, -3.0f);
  const float x = monster->x, y = monster->y;
  for (int i = 0; i < 180; ++i) monster->Update();
  EXPECT_EQ(monster->mode, 0);
  monster->Update();
  EXPECT_EQ(monster->mode, 2);
  EXPECT_EQ(monster->stateTimer, 0);
  EXPECT_EQ(monster->magicKind, 1);
  EXPECT_EQ(monster->carriesMagic, 1);
  EXPECT_EQ(ActiveEffects(33).size(), 1u);  // the chosen attack runs in the same frame
  EXPECT_EQ(monster->x, x);
  EXPECT_EQ(monster->y, y);
}

// The spiral: a shot every 10 frames 1600 further on, one gap of 10600 where the angle first
// passes its random gap angle (41 % 17000 + 15000 = 15041: after 16000), 36 shots, the last at
// 66600, handed to the shot masked.
TEST_F(MidBossAttackTest, MonsterSpiralSkipsOneArc) {
  auto* monster = MakeMidBoss<ChuubosuKaijuu>(254, 400.0f, 300.0f);
  monster->mode = 1;
  monster->stateTimer = -1;
  std::vector<Made> shots = RunAndCollect(*monster, 1);
  EXPECT_EQ(monster->gapAngle, 15041);
  const std::vector<Made> rest = RunAndCollect(*monster, 400);
  shots.insert(shots.end(), rest.begin(), rest.end());
  ASSERT_EQ(shots.size(), 36u);
  EXPECT_EQ(monster->mode, 0);
  EXPECT_EQ(monster->angle, 66600);
  int gaps = 0;
  int expectAngle = 0;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shots[i].timer, 10 * static_cast<int>(i));
    EXPECT_EQ(shots[i].object->mode, 16);
    EXPECT_EQ(shots[i].object->spawnSpeed, 0.01f);
    expectAngle += 1600;
    if (i == 10) {
      expectAngle += 9000;
      ++gaps;
    }
    EXPECT_EQ(shots[i].object->angle, expectAngle & 0xFFFF);
  }
  EXPECT_EQ(gaps, 1);
  EXPECT_EQ(shots.back().object->angle, 66600 - 0x10000);
}

// Aimed volleys: charge effects every 10th frame below 200, four shots at 200..260, 320..380 and
// 440..500 at her (25 px below her centre) from 20 px above its own, and rest after 600.
TEST_F(MidBossAttackTest, MonsterAimedVolleys) {
  auto* monster = MakeMidBoss<ChuubosuKaijuu>(254, 400.0f, 300.0f);
  monster->mode = 2;
  monster->stateTimer = -1;
  PlacePlayer(monster->x - 300.0f, monster->y - 25.0f);  // straight left once the 25 is added
  const std::vector<Made> shots = RunAndCollect(*monster, 601);
  EXPECT_EQ(ActiveEffects(33).size(), 20u);
  ASSERT_EQ(shots.size(), 12u);
  const int timers[] = {200, 220, 240, 260, 320, 340, 360, 380, 440, 460, 480, 500};
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(shots[i].timer, timers[i]);
    EXPECT_EQ(shots[i].object->angle, 0x8000);
    EXPECT_EQ(shots[i].object->spawnSpeed, 0.04f);
    EXPECT_EQ(shots[i].object->spawnY, std::trunc(monster->y - 20.0f));
  }
  EXPECT_EQ(monster->mode, 2);
  monster->Update();
  EXPECT_EQ(monster->mode, 0);
}

}  // namespace

namespace {

// ---- pictures ----

struct PictureCase {
  const char* name;
  int kind;
  void (*setup)(cEnemyObjectBase& o);  // mode or phase, vx, counter, her side
  int slot;
  float sx, sy, sw, sh, dx, dy, w, h;
  int counterAfter;
};

// The boss stands at (400, 300) with the camera at (100, 50); the heroine far right unless set.
const PictureCase kPictures[] = {
    {"boxer waits, left", 251, [](cEnemyObjectBase& o) { o.vx = -8.0f; o.animCounter = 29; },
     12, 112 * 5, 341, 112, 112, 188, 118, 224, 224, 29},
    {"boxer walks right, wraps", 251, [](cEnemyObjectBase& o) { o.vx = 8.0f; o.animCounter = 30; },
     12, 112 * 6, 341, 112, 112, 188, 118, 224, 224, 0},
    {"boxer shoots right", 251,
     [](cEnemyObjectBase& o) { static_cast<ChuubosuPanchi&>(o).phase = 2; o.vx = 8.0f; o.animCounter = 34; },
     12, 112 * 13, 453, 112, 112, 188, 118, 224, 224, 34},
    {"boxer shoots left, wraps", 251,
     [](cEnemyObjectBase& o) { static_cast<ChuubosuPanchi&>(o).phase = 2; o.vx = -8.0f; o.animCounter = 35; },
     12, 0, 453, 112, 112, 188, 118, 224, 224, 0},
    {"cactus stretched", 252, [](cEnemyObjectBase& o) { o.halfHeight = 301; o.animCounter = 19; },
     16, 37 * 4, 0, 37, 150, 240, -51, 120, 602, 19},
    {"cactus wraps", 252, [](cEnemyObjectBase& o) { o.halfHeight = 200; o.animCounter = 20; },
     16, 0, 0, 37, 100, 240, 50, 120, 400, 0},
    {"monster waits, she is level", 254, [](cEnemyObjectBase& o) { Player.posX = o.x; o.animCounter = 9; },
     16, 35, 425, 35, 35, 230, 180, 140, 140, 9},
    {"monster waits, she is left", 254, [](cEnemyObjectBase& o) { Player.posX = o.x - 1; o.animCounter = 18; },
     16, 35 * 4, 425, 35, 35, 230, 180, 140, 140, 0},
    {"monster attacks, held", 254, [](cEnemyObjectBase& o) { o.mode = 1; o.animCounter = 40; },
     16, 35 * 7, 425, 35, 35, 230, 180, 140, 140, 17},
    {"monster attacks, she is left", 254, [](cEnemyObjectBase& o) { o.mode = 2; Player.posX = 0; o.animCounter = 3; },
     16, 35 * 2, 425, 35, 35, 230, 180, 140, 140, 3},
    {"snow girl, she is right", 255, [](cEnemyObjectBase& o) { Player.posX = o.x + 1; o.animCounter = 9; },
     17, 234, 41, 30, 41, 240, 168, 120, 164, 9},
    {"snow girl, she is level, wraps", 255, [](cEnemyObjectBase& o) { Player.posX = o.x; o.animCounter = 18; },
     17, 144, 41, 30, 41, 240, 168, 120, 164, 0},
    {"maid, seventh frame", 256, [](cEnemyObjectBase& o) { o.animCounter = 48; },
     18, 137 * 6, 760, 137, 80, 95, 100, 411, 240, 48},
    {"maid, closing pose", 256, [](cEnemyObjectBase& o) { o.animCounter = 55; },
     18, 0, 840, 137, 80, 95, 100, 411, 240, 55},
    {"maid wraps", 256, [](cEnemyObjectBase& o) { o.animCounter = 56; },
     18, 0, 760, 137, 80, 95, 100, 411, 240, 0},
    {"white mage idle, left", 257, [](cEnemyObjectBase& o) { o.vx = -0.2f; o.animCounter = 35; },
     14, 51 * 3, 640, 51, 80, 198, 65, 204, 320, 35},
    {"white mage idle, right, wraps", 257, [](cEnemyObjectBase& o) { o.vx = 0.2f; o.animCounter = 36; },
     14, 51 * 7, 640, 51, 80, 198, 65, 204, 320, 0},
    {"white mage casting, held", 257, [](cEnemyObjectBase& o) { o.mode = 3; o.vx = 0.0f; o.animCounter = 30; },
     14, 51 * 5, 640, 51, 80, 198, 65, 204, 320, 10},
    {"white mage casting, right", 257, [](cEnemyObjectBase& o) { o.mode = 1; o.vx = 1.0f; o.animCounter = 9; },
     14, 51 * 11, 640, 51, 80, 198, 65, 204, 320, 9},
    {"lake creature idle", 259, [](cEnemyObjectBase& o) { o.animCounter = 34; },
     19, 78 * 4, 83, 78, 83, 142, 84, 316, 332, 34},
    {"lake creature attacking, wraps", 259, [](cEnemyObjectBase& o) { o.mode = 2; o.animCounter = 35; },
     19, 0, 898, 78, 83, 142, 84, 316, 332, 0},
};

TEST(MidBossPictures, CellsPlacesAndGauge) {
  StageRunner run;
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    SlotSprite(c.slot)->ResetBuffer();
    SlotSprite(29)->ResetBuffer();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    cEnemyObjectBase* boss = MakeMidBoss(c.kind, 400.0f, 300.0f);
    boss->x = 400.0f;
    boss->y = 300.0f;
    c.setup(*boss);
    boss->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(c.slot);
    ASSERT_EQ(q.size(), 1u);
    ExpectQuad(q[0], c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.w, c.h);
    EXPECT_EQ(boss->animCounter, c.counterAfter);
    EXPECT_FLOAT_EQ(GaugeOf(StageRunner::Quads(29)).frame, 3.0f * boss->hp);
  }
  SlotSprite(12)->ResetBuffer();
  for (int slot : {14, 16, 17, 18, 19, 29}) SlotSprite(slot)->ResetBuffer();
  ClearEnemyObjects();
}

}  // namespace

}  // namespace midbosses_attacks_test
}  // namespace
