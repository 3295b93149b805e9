// The field enemies of the common sheet: the archer's range and its arrow, the ice block as a
// platform that melts and shatters, the dogs' iron balls and glow, the prairie dogs' throws and
// shots, the iron ball's end below the map, and their pictures.
#include <vector>

#include "CastRecorder.h"
#include "core/SpriteSlots.h"
#include "enemies/FieldEnemies.h"
#include "platform/CSprite2D.h"
#include "support/StageRunner.h"

namespace {
namespace field_enemies_test {

namespace {

using FieldEnemyTest = ObjectWorldTest;

// One stage frame for one object: the draw pass, the update pass, the contact pass.
void StageFrame(cEnemyObjectBase& o) {
  o.DrawFrame();
  o.Update();
  o.Collide();
}

// ---- ArrowGirl ----

TEST_F(FieldEnemyTest, ArcherDrawsWithinItsRangeByExtra) {
  struct RangeCase {
    int extra;
    float gap;
    bool draws;
  };
  const RangeCase cases[] = {{0, 350.0f, true},  {0, -350.0f, true}, {0, 351.0f, false}, {1, 800.0f, true},
                             {1, 801.0f, false}, {2, 0.0f, false},   {2, 10.0f, false},  {-1, 10.0f, false}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "extra " << c.extra << " gap " << c.gap);
    ResetObjectWorld();
    cEnemyObjectBase* a = CreateEnemyObject(1000.0f, 300.0f, 33, 0, 0.0f, c.extra, 0);
    Player.posX = a->x + c.gap;
    Player.posY = a->y;
    RecordSteps(*a, 190);
    EXPECT_EQ(a->mode, 0);  // never before its 191st frame
    RecordSteps(*a, 1);
    EXPECT_EQ(a->mode, c.draws ? 2 : 0);
    if (c.draws) {
      EXPECT_FLOAT_EQ(a->vx, c.gap > 0.0f ? 1.0f : -1.0f);  // level counts as left
    }
  }
}

// The bow is drawn 20 frames in, held to frame 160 (a flash at 140), then the counter runs on:
// the arrow leaves at 26, and the picture ends the shot after 38. Under Slow the contact step
// runs on the frames between updates too, and each of the three that see the flash's frame or
// the arrow's counter looses them again.
TEST_F(FieldEnemyTest, ArcherLoosesAnArrowForEachContactStepThatSeesItsFrame) {
  for (const bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "under Slow" : "at speed");
    ResetObjectWorld();
    StageRunner run;  // sprite batches for the draw
    ResetObjectWorld();
    cEnemyObjectBase* a = CreateEnemyObject(1000.0f, 300.0f, 33, 0, 0.0f, 0, 0);
    Player.posX = 700.0f;
    Player.posY = a->y;
    while (a->mode == 0) StageFrame(*a);
    if (slow) {
      StageState.slowFrames = 3000;
      StageState.slowDivisor = 3;
    }
    std::vector<int> arrows, flashes;
    int updates = 0, endUpdate = -1;
    const std::size_t before = ObjectLists::EnemyObjects.size();
    for (int frame = 0; frame < 900 && a->mode == 2; ++frame) {
      // The stage frame: the counter and the update move on every third frame under Slow, the
      // contact step runs every frame.
      if (slow) StageState.slowFrames -= 1;
      const bool moves = !slow || StageState.slowFrames % 3 == 0;
      const int effects = CountActiveEffects(35);
      const std::size_t objects = ObjectLists::EnemyObjects.size();
      a->DrawFrame();
      if (moves) {
        a->Update();
        ++updates;
      }
      a->Collide();
      if (ObjectLists::EnemyObjects.size() > objects) arrows.push_back(updates);
      if (CountActiveEffects(35) > effects) flashes.push_back(updates);
      if (a->mode == 0) endUpdate = updates;
    }
    const std::size_t times = slow ? 3 : 1;
    EXPECT_EQ(arrows, std::vector<int>(times, 166));
    EXPECT_EQ(flashes, std::vector<int>(times, 140));
    EXPECT_EQ(endUpdate, 179);  // the draw of its 179th frame ends it
    ASSERT_EQ(ObjectLists::EnemyObjects.size(), before + times);
    const cEnemyObjectBase* arrow = ObjectLists::EnemyObjects.back();
    EXPECT_EQ(arrow->kind, 400);
    EXPECT_EQ(arrow->mode, 6);
    EXPECT_FLOAT_EQ(arrow->spawnSpeed, -14.0f);
    StageState.slowFrames = 0;
    StageRunner::ResetRecords();
  }
}

// ---- ChangeIce ----

TEST_F(FieldEnemyTest, IceBlockHangsAsAPlatformAndMelts) {
  cEnemyObjectBase* ice = CreateEnemyObject(400.0f, 300.0f, 34, 0, 0.0f, 0, 0);
  // A rabbit dropped on it lands on its top.
  cEnemyObjectBase* rabbit = CreateEnemyObject(400.0f, 200.0f, 1, 0, 0.0f, 0, 0);
  // An ice spray passing through it all the while.
  cPlayerBullet* spray = ActivateBullet(1, 3, 400.0f, 300.0f, 1);
  spray->look = 3;
  for (int f = 1; f <= 360; ++f) {
    ice->Update();
    rabbit->Update();
    ice->Collide();
    rabbit->Collide();
    ASSERT_EQ(ice->isDead, 0) << f;
  }
  EXPECT_FLOAT_EQ(ice->x, 400.0f);
  EXPECT_FLOAT_EQ(ice->y, 300.0f);
  EXPECT_EQ(ice->solidTop, 1);
  EXPECT_FLOAT_EQ(ice->hp, 1.0f);
  EXPECT_EQ(spray->hits, 1);
  EXPECT_EQ(rabbit->onGround, 1);
  EXPECT_FLOAT_EQ(rabbit->y, 300.0f - 20.0f - 20.0f);
  ice->Update();
  ice->Collide();
  EXPECT_EQ(ice->isDead, 1);  // on its 361st frame, without an effect
}

TEST_F(FieldEnemyTest, IceBlockBreaksUnderShotsByReach) {
  struct ShotCase {
    int kind, look;
    float gap;
    bool breaks;
  };
  const ShotCase cases[] = {{1, 1, 60.0f, true},  {1, 1, 69.0f, true},  {1, 1, 70.0f, false}, {2, 2, 60.0f, false},
                            {2, 2, 39.0f, true},  {2, 2, 40.0f, false}, {3, 3, 0.0f, false},  {6, 6, 30.0f, true}};
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "look " << c.look << " gap " << c.gap);
    ResetObjectWorld();
    cEnemyObjectBase* ice = CreateEnemyObject(400.0f, 300.0f, 34, 0, 0.0f, 0, 0);
    Player.posX = 600.0f;  // to its right
    cPlayerBullet* shot = ActivateBullet(1, c.kind, 400.0f - c.gap, 300.0f, 2);
    shot->look = c.look;
    ice->Update();
    ice->Collide();
    if (!c.breaks) {
      EXPECT_FLOAT_EQ(ice->hp, 1.0f);
      EXPECT_EQ(shot->hits, 1);
      continue;
    }
    EXPECT_FLOAT_EQ(ice->hp, 0.0f);
    EXPECT_EQ(shot->hits, 0);
    EXPECT_EQ(ice->lastBulletKind, c.kind);
    EXPECT_FLOAT_EQ(CameraState.shakePower, 2.0f);
    EXPECT_EQ(CameraState.shakeFrames, 6);
    EXPECT_EQ(StageState.hitStopFrames, c.kind == 6 ? 5 : 0);
    EXPECT_FLOAT_EQ(ice->vx, -7.0f);  // away from her
    EXPECT_FLOAT_EQ(ice->vy, -3.0f);
    EXPECT_EQ(ice->solidTop, 0);
    shot->active = 0;
    // Its own death: one coin, then gone 60 frames later.
    const int coinsBefore = CountKind(100);
    float y = ice->y;
    int frames = 0;
    while (ice->isDead == 0 && frames < 100) {
      ice->Update();
      // Die adds 0.2 and moves, then the block adds 0.1; its contact step sets -3 again.
      y += -3.0f + 0.2f;
      EXPECT_FLOAT_EQ(ice->y, y);
      ice->Collide();
      ++frames;
    }
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(CountKind(100), coinsBefore + 1);
  }
}

// ---- Patainu, Patainu_V ----

TEST(PatainuGlowTest, AlphaWrapsIntoAByte) {
  const int counters[] = {0, 18, 19, 35, 1, 17};
  const int alphas[] = {170, 242, 238, 174, 174, 238};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PatainuGlowAlpha(counters[i]), alphas[i]) << counters[i];
}

TEST_F(FieldEnemyTest, GlowingDogDrawsItsGlowAndSparklesEvenWhilePaused) {
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* dog = CreateEnemyObject(400.0f, 300.0f, 36, 0, 2.0f, 1, 60);
  EXPECT_EQ(dog->carriesMagic, 1);
  EXPECT_EQ(dog->magicKind, 9);
  dog->animCounter = 17;  // the draw makes it 18
  SlotSprite(12)->ResetBuffer();
  SlotSprite(35)->ResetBuffer();
  dog->DrawFrame();
  std::vector<QuadRecord> body = StageRunner::Quads(12), glow = StageRunner::Quads(35);
  ASSERT_EQ(body.size(), 1u);
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_FLOAT_EQ(body[0].sx, 868.0f + 55.0f * 2.0f);
  EXPECT_FLOAT_EQ(body[0].sy, 270.0f);
  EXPECT_FLOAT_EQ(body[0].h, 48.0f);
  EXPECT_FLOAT_EQ(glow[0].sx, 550.0f);
  EXPECT_FLOAT_EQ(glow[0].w, 250.0f);
  EXPECT_EQ(glow[0].argb, 0xF2FFFFFFu);  // 242

  // Paused on a frame whose counter is 3 modulo 18: the count stands there, and the dog, its glow
  // and a sparkle come on every paused frame.
  dog->animCounter = 21;
  StageState.paused = 1;
  for (int i = 1; i <= 4; ++i) {
    SlotSprite(12)->ResetBuffer();
    SlotSprite(35)->ResetBuffer();
    dog->DrawFrame();
    EXPECT_EQ(StageRunner::Quads(12).size(), 1u);
    EXPECT_EQ(StageRunner::Quads(35).size(), 1u);
    EXPECT_EQ(CountActiveEffects(54), i);
  }
  StageState.paused = 0;
  EXPECT_EQ(dog->animCounter, 21);
  dog->DrawFrame();  // 22 in play: no sparkle
  EXPECT_EQ(CountActiveEffects(54), 4);
  SlotSprite(12)->ResetBuffer();
  SlotSprite(35)->ResetBuffer();
  StageRunner::ResetRecords();
}

TEST_F(FieldEnemyTest, DroppingDogsLetABallFallEvery140Frames) {
  for (const int extra : {2, 3}) {
    SCOPED_TRACE(extra);
    ResetObjectWorld();
    cEnemyObjectBase* dog = CreateEnemyObject(400.0f, 300.0f, 36, 0, 1.0f, extra, 0);
    const CastLog log = RecordSteps(*dog, 300);
    EXPECT_EQ(log.FramesOf(38), (std::vector<int>{140, 280}));
    EXPECT_EQ(log.flashFrames, (std::vector<int>{140, 280}));
    ASSERT_FALSE(log.made.empty());
    EXPECT_FLOAT_EQ(log.made[0].speed, 0.0f);
  }
  // The counter wraps at 14000 and keeps the beat.
  ResetObjectWorld();
  auto* dog = static_cast<Patainu*>(CreateEnemyObject(400.0f, 300.0f, 36, 0, 1.0f, 2, 0));
  dog->dropCounter = 13999;
  RecordSteps(*dog, 1);
  EXPECT_EQ(dog->dropCounter, 14000);
  EXPECT_EQ(CountKind(38), 1);
  RecordSteps(*dog, 1);
  EXPECT_EQ(dog->dropCounter, 1);
}

// ---- Prairiedog, Prairiedog_BIG ----

// With a positive map speed the dog throws its ball upward first; the ball then gathers 0.1 a
// frame downward, up to 8.
TEST_F(FieldEnemyTest, PrairieDogThrowsItsBallByItsSpeed) {
  cEnemyObjectBase* dog = CreateEnemyObject(400.0f, 300.0f, 37, 0, 2.0f, 0, 10);
  EXPECT_FLOAT_EQ(dog->y, 305.0f);
  std::vector<int> modes;
  const CastLog log = RecordSteps(*dog, 220, [&](int) { modes.push_back(dog->mode); });
  EXPECT_EQ(modes[9], 1);  // up on its 10th frame
  EXPECT_EQ(modes[8], 0);
  EXPECT_EQ(modes[109], 2);
  EXPECT_EQ(modes[159], 0);
  EXPECT_EQ(log.FramesOf(38), (std::vector<int>{50, 210}));
  ASSERT_FALSE(log.made.empty());
  cEnemyObjectBase* ball = nullptr;
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == 38 && ball == nullptr) ball = o;
  ASSERT_NE(ball, nullptr);
  EXPECT_FLOAT_EQ(ball->spawnSpeed, -2.0f);
  ball->vx = -2.0f;
  ball->y = 305.0f;
  float v = -2.0f, y = 305.0f;
  for (int i = 0; i < 150; ++i) {
    ball->Update();
    if (v < 8.0f) v += 0.1f;
    y += v;
    ASSERT_FLOAT_EQ(ball->y, y) << i;
  }
  EXPECT_GE(ball->vx, 8.0f);

  // Out of the view's height it pops up but throws nothing.
  ResetObjectWorld();
  cEnemyObjectBase* low = CreateEnemyObject(400.0f, 695.0f, 37, 0, 2.0f, 0, 0);  // y 700
  EXPECT_TRUE(RecordSteps(*low, 120).FramesOf(38).empty());
  EXPECT_EQ(low->hurtsPlayer, 1);  // hidden or not, it still hurts
}

TEST_F(FieldEnemyTest, BigPrairieDogShootsUpwardTowardHerSide) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "she is right" : "she is left");
    ResetObjectWorld();
    cEnemyObjectBase* dog = CreateEnemyObject(400.0f, 300.0f, 129, 0, 5.0f, 0, 0);
    Player.posX = right ? 500.0f : 400.0f;  // level counts as left
    std::vector<int> modes;
    const CastLog log = RecordSteps(*dog, 200, [&](int) { modes.push_back(dog->mode); });
    EXPECT_EQ(modes[0], 1);  // waits 0 frames
    EXPECT_EQ(modes[100], 2);
    EXPECT_EQ(modes[170], 0);
    ASSERT_EQ(log.made.size(), 2u);
    EXPECT_EQ(log.made[0].frame, 41);
    EXPECT_EQ(log.made[1].frame, 51);
    ReferenceRand rr;
    for (std::size_t i = 0; i < 2; ++i) {
      const int r = rr.Next() % 5000;
      EXPECT_EQ(log.made[i].param, right ? r - 0x4000 + 0x10000 : 0x10000 - 0x4000 - r);
      EXPECT_EQ(log.made[i].mode, 8);
      EXPECT_FLOAT_EQ(log.made[i].speed, 5.0f);
    }
  }
}

// ---- MiniTekkyuu ----

TEST_F(FieldEnemyTest, IronBallEndsAtTheFallOutLineAndSpinsInSixteenBits) {
  // The map is 1200 high: the line is a bottom of 1400, a centre of 1380.
  auto* ball = static_cast<MiniTekkyuu*>(CreateEnemyObject(400.0f, 1300.0f, 38, 0, 8.0f, 0, 0));
  EXPECT_EQ(ball->alwaysAwake, 1);
  for (int i = 0; i < 9; ++i) RecordSteps(*ball, 1);
  EXPECT_FLOAT_EQ(ball->y, 1372.0f);
  EXPECT_EQ(ball->isDead, 0);
  RecordSteps(*ball, 1);
  EXPECT_EQ(ball->isDead, 1);

  StageRunner run;
  MiniTekkyuu spinner;
  spinner.spinAngle = 0xFF00;
  spinner.DrawFrame();
  EXPECT_EQ(spinner.spinAngle, 0xFF00 + 400 - 0x10000);
  StageRunner::ResetRecords();
}

// ---- HoukiHamu ----

TEST_F(FieldEnemyTest, BroomHamsterCarriesItsBroomOnlyOutsideModeZero) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ResetObjectWorld();
    cEnemyObjectBase* h = CreateEnemyObject(400.0f, 300.0f, 35, mode, -2.0f, 0, 0);
    RecordSteps(*h, 3);
    EXPECT_FLOAT_EQ(h->x, 394.0f);
    EXPECT_FLOAT_EQ(h->y, 300.0f);
    const std::size_t before = ObjectLists::EnemyObjects.size();
    ActivateBullet(1, 0, h->x, h->y, 1);
    h->Collide();
    EXPECT_EQ(ObjectLists::EnemyObjects.size(), before + (mode == 0 ? 0u : 1u));
    if (mode == 1) {
      EXPECT_EQ(ObjectLists::EnemyObjects.back()->mode, 6);
    }
  }
}

// ---- pictures ----

TEST(FieldEnemyDrawTest, CellsByModeAndFacing) {
  StageRunner run;
  struct DrawCase {
    int kind, mode;
    float vx;
    int counter;  // before the draw adds one
    float sx, sy, w, h, ox, oy;
  };
  const DrawCase cases[] = {
      {33, 0, 0.0f, 5, 660.0f, 565.0f, 60, 80, 30, 40},      {33, 0, -1.0f, 5, 0.0f, 565.0f, 60, 80, 30, 40},
      {33, 2, -1.0f, 10, 60.0f + 120.0f, 565.0f, 60, 80, 30, 40},
      {33, 2, 1.0f, 38, 660.0f, 565.0f, 60, 80, 30, 40},      // 39 ends the shot: the standing cell
      {34, 0, 0.0f, 0, 320.0f, 110.0f, 40, 40, 20, 20},
      {35, 0, 0.0f, 0, 380.0f, 0.0f, 60, 40, 30, 20},        {35, 1, -1.0f, 0, 440.0f, 0.0f, 60, 40, 30, 20},
      {36, 0, -1.0f, 9, 55.0f, 230.0f, 55, 35, 27, 17},      {36, 0, 1.0f, 35, 220.0f, 230.0f, 55, 35, 27, 17},
      {125, 0, 1.0f, 20, 330.0f, 230.0f, 55, 35, 23, 17},
      {37, 0, 0.0f, 30, 760.0f, 230.0f, 40, 40, 20, 25},     {37, 1, 0.0f, 8, 800.0f, 230.0f, 40, 40, 20, 25},
      {37, 1, 0.0f, 50, 880.0f, 230.0f, 40, 40, 20, 25},     {37, 2, 0.0f, 20, 840.0f, 230.0f, 40, 40, 20, 25},
      {129, 0, 0.0f, 30, 440.0f, 230.0f, 50, 55, 25, 23},    {129, 1, 0.0f, 26, 590.0f, 230.0f, 50, 55, 25, 23},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " mode " << c.mode << " counter " << c.counter);
    ResetObjectWorld();
    cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, c.kind, c.mode, c.vx, 0, 0);
    o->mode = c.mode;
    o->vx = c.vx;
    o->animCounter = c.counter;
    SlotSprite(12)->ResetBuffer();
    o->DrawFrame();
    const std::vector<QuadRecord> q = StageRunner::Quads(12);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].w, c.w);
    EXPECT_FLOAT_EQ(q[0].h, c.h);
    EXPECT_FLOAT_EQ(q[0].x, o->x - c.ox);
    EXPECT_FLOAT_EQ(q[0].y, o->y - c.oy);
  }
  SlotSprite(12)->ResetBuffer();
  ResetObjectWorld();
}

}  // namespace

}  // namespace field_enemies_test
}  // namespace
