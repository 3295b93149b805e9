// The mages: when each colour stops to cast, what it casts on which frames, when it walks on,
// the activity window around the view, facing at rest, the range tests of the dark and white
// mages, the stolen magic and the picture.
#include <cstdint>
#include <vector>

#include "CastRecorder.h"
#include "core/SpriteSlots.h"
#include "enemies/Mages.h"
#include "platform/CSprite2D.h"
#include "support/StageRunner.h"

namespace {
namespace mages_test {

namespace {

using MageTest = ObjectWorldTest;

constexpr float kFloorTop = 480.0f;

// A mage on a floor: placed at (x, 460), SetPosition lifts it 10 px, so its feet are on 480.
cEnemyObjectBase* PlaceMage(int kind, float x, float speed, int extra, int param = 0) {
  AddFloorRow(0.0f, 1200.0f, kFloorTop);
  return CreateEnemyObject(x, 460.0f, kind, 0, speed, extra, param);
}

struct CastRun {
  int switchStep = -1;  // the step the cast began on
  int endStep = -1;     // the step it walked on again
  CastLog log;
};

CastRun RunOneCast(cEnemyObjectBase& m, int steps) {
  CastRun run;
  int last = m.mode;
  run.log = RecordSteps(m, steps, [&](int f) {
    if (last == 0 && m.mode == 1 && run.switchStep < 0) run.switchStep = f;
    if (last == 1 && m.mode == 0 && run.endStep < 0) run.endStep = f;
    last = m.mode;
  });
  return run;
}

struct MageCase {
  int kind, extra;
  int switchStep;               // first step with mode 1 (stateTimer passed the walk limit there)
  int flash;                    // cast frame of effect 9, -1 none
  std::vector<int> shotFrames;  // cast frames of the shots, one entry per bullet
  int bulletKind, bulletMode;
  int castEnd;
};

// Standing still (speed 0) with the heroine 200 px to its left, level with it.
TEST_F(MageTest, EveryColourWalksCastsOnItsFramesAndWalksOn) {
  const std::vector<int> ice11 = {20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60};
  const std::vector<int> ice6 = {20, 24, 28, 32, 36, 40};
  std::vector<int> stars;
  for (int t = 30; t <= 180; t += 10) stars.push_back(t);
  const MageCase cases[] = {
      {40, 0, 151, 2, {20}, 400, 1, 220},    {40, 1, 161, -1, {20}, 400, 1, 220}, {41, 0, 151, 2, ice11, 400, 4, 210},
      {41, 1, 151, 2, ice6, 400, 13, 180},   {41, 2, 151, 2, ice11, 400, 4, 210}, {42, 0, 151, 0, {20}, 400, 7, 120},
      {42, 1, 151, 0, {20}, 400, 14, 140},   {43, 0, 151, 0, {30}, 409, 0, 140},  {44, 0, 141, 0, {20}, 402, 0, 220},
      {45, 0, 150, 0, {20}, 401, 0, 110},    {46, 0, 161, 0, {20}, 403, 0, 110},  {46, 1, 151, 0, {20}, 400, 29, 100},
      {47, 0, 161, 0, {30, 30, 30}, 400, 23, 160}, {48, 0, 241, 0, stars, 400, 9, 180},
  };
  for (const MageCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " extra " << c.extra);
    ResetObjectWorld();
    cEnemyObjectBase* m = PlaceMage(c.kind, 400.0f, 0.0f, c.extra);
    Player.posX = m->x - 200.0f;
    Player.posY = m->y;
    const CastRun run = RunOneCast(*m, c.switchStep + c.castEnd + 5);
    ASSERT_EQ(run.switchStep, c.switchStep);
    EXPECT_EQ(run.endStep, c.switchStep + c.castEnd);
    std::vector<int> flashes;
    for (int f : run.log.flashFrames) flashes.push_back(f - c.switchStep);
    if (c.flash < 0) {
      EXPECT_TRUE(flashes.empty());
    } else {
      EXPECT_EQ(flashes, std::vector<int>{c.flash});
    }
    std::vector<int> shots;
    for (const MadeObject& o : run.log.made) {
      shots.push_back(o.frame - c.switchStep);
      EXPECT_EQ(o.kind, c.bulletKind);
      EXPECT_EQ(o.mode, c.bulletMode);
    }
    EXPECT_EQ(shots, c.shotFrames);
  }
}

// Left-hand variants at rest, right-hand ones walking right: directions, offsets and masks.
TEST_F(MageTest, SpellsAimByFacingAndKeepAnglesInSixteenBits) {
  struct Aim {
    int kind, extra;
    float speed;
    int param;           // expected shot direction of the first shot, -1: checked by range below
    float dx, dy;        // its offset from the mage
    float shotSpeed;
  };
  const Aim cases[] = {
      {40, 0, 0.0f, 0x8000, 0, 0, 5.0f},    {40, 0, 1.0f, 0, 0, 0, 5.0f},
      {41, 1, 0.0f, 65536 - 21384, 0, 0, 6.0f}, {41, 1, 1.0f, 65536 - 11384, 0, 0, 6.0f},
      {42, 0, 0.0f, 0, -40, -600, 8.0f},    {42, 0, 1.0f, 0, 40, -600, 8.0f},
      {42, 1, 0.0f, 1, -50, 0, 6.0f},       {42, 1, 1.0f, 0, 50, 0, 6.0f},
      // The bound ball is 26 px high: placing it lifts it 6 px.
      {43, 0, 0.0f, 0, 0, -6, -4.0f},       {43, 0, 1.0f, 0, 0, -6, 4.0f},
      {45, 0, 0.0f, 0x8000, 0, 0, 5.0f},    {45, 0, 1.0f, 0, 0, 0, 5.0f},
      {46, 1, 0.0f, 0x1234, 0, 0, 4.0f},
  };
  for (const Aim& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " extra " << c.extra << " speed " << c.speed);
    ResetObjectWorld();
    cEnemyObjectBase* m = PlaceMage(c.kind, 400.0f, c.speed, c.extra, 0x1234);
    Player.posX = 3000.0f;
    Player.posY = m->y;
    const CastRun run = RunOneCast(*m, 240);
    ASSERT_FALSE(run.log.made.empty());
    const MadeObject& shot = run.log.made[0];
    EXPECT_EQ(shot.param, c.param);
    EXPECT_FLOAT_EQ(shot.speed, c.shotSpeed);
    // Where it stood when it cast: it walked at its speed until then.
    const float castX = 400.0f + c.speed * static_cast<float>(run.switchStep);
    EXPECT_FLOAT_EQ(shot.x, castX + c.dx);
    EXPECT_FLOAT_EQ(shot.y, 450.0f + c.dy);
  }

  // The ice spray: rand() % 2000 - 1000 to the right lands on either side of 0, masked.
  ResetObjectWorld();
  cEnemyObjectBase* ao = PlaceMage(41, 400.0f, 0.5f, 0);
  CastRun run = RunOneCast(*ao, 230);
  ASSERT_EQ(run.log.made.size(), 11u);
  ReferenceRand rr;
  for (const MadeObject& o : run.log.made) {
    const int expected = (rr.Next() % 2000 - 1000) & 0xFFFF;
    EXPECT_EQ(o.param, expected);
  }
  ResetObjectWorld();
  ao = PlaceMage(41, 400.0f, 0.0f, 0);
  run = RunOneCast(*ao, 230);
  ASSERT_EQ(run.log.made.size(), 11u);
  rr = ReferenceRand{};
  for (const MadeObject& o : run.log.made) EXPECT_EQ(o.param, rr.Next() % 2000 + 31768);
}

TEST_F(MageTest, DarkMageFiresOnlyWithinFiveHundredAndMasksItsFan) {
  for (const float gap : {499.0f, 500.0f}) {
    SCOPED_TRACE(gap);
    ResetObjectWorld();
    cEnemyObjectBase* m = PlaceMage(47, 400.0f, 0.0f, 0);
    Player.posX = m->x + gap;  // level with it: the aim is 0
    Player.posY = m->y;
    const CastRun run = RunOneCast(*m, 161 + 160);
    EXPECT_EQ(run.switchStep, 161);
    EXPECT_EQ(run.log.flashFrames.size(), 1u);  // it casts either way
    if (gap < 500.0f) {
      ASSERT_EQ(run.log.made.size(), 3u);
      EXPECT_EQ(run.log.made[0].param, 0);
      EXPECT_EQ(run.log.made[1].param, 65536 - 2000);
      EXPECT_EQ(run.log.made[2].param, 2000);
      for (const MadeObject& o : run.log.made) EXPECT_FLOAT_EQ(o.speed, 3.0f);
    } else {
      EXPECT_TRUE(run.log.made.empty());
    }
  }
}

// Each star tests the range on its own frame; the last one also drops the heroine's own star.
TEST_F(MageTest, WhiteMageDropsStarsWithinFourHundredAndEndsWithAPlayerStar) {
  for (const float gap : {399.0f, 400.0f}) {
    SCOPED_TRACE(gap);
    ResetObjectWorld();
    CameraState.y = 100.0f;
    cEnemyObjectBase* m = PlaceMage(48, 400.0f, 0.0f, 0);
    Player.posX = m->x - gap;
    Player.posY = m->y;
    const CastRun run = RunOneCast(*m, 241 + 180);
    ASSERT_EQ(run.switchStep, 241);
    EXPECT_EQ(run.endStep, 241 + 180);
    int stars = 0;
    for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
      if (b->active == 1 && b->kind == 23) {
        ++stars;
        EXPECT_FLOAT_EQ(b->x, m->x);
        EXPECT_FLOAT_EQ(b->y, 100.0f - 70.0f);
        EXPECT_EQ(b->look, 23);
        EXPECT_EQ(b->angle, 0x4000);
        EXPECT_EQ(b->param, 1);
      }
    }
    if (gap < 400.0f) {
      ASSERT_EQ(run.log.made.size(), 16u);
      ReferenceRand rr;
      for (const MadeObject& o : run.log.made) {
        EXPECT_EQ(o.param, 0x4BB8);
        EXPECT_FLOAT_EQ(o.y, 100.0f - 70.0f);
        EXPECT_FLOAT_EQ(o.x, m->x - 200.0f + static_cast<float>(rr.Next() % 800));
      }
      EXPECT_EQ(stars, 1);
    } else {
      EXPECT_TRUE(run.log.made.empty());
      EXPECT_EQ(stars, 0);
    }
  }
}

// Out of the window it stands frozen, in the air if it was falling; its timer counts on, so
// back in view it starts casting at once.
TEST_F(MageTest, FrozenOutsideTheWindowAndCastingAtOnceBackInside) {
  cEnemyObjectBase* m = CreateEnemyObject(400.0f, 200.0f, 40, 0, 1.0f, 0, 0);  // in the air
  Player.posX = 3000.0f;
  RecordSteps(*m, 5);
  const float x = m->x, y = m->y, vy = m->vy;
  CameraState.x = x - 1050.0f;  // x == camera x + 1050: just outside
  const CastLog away = RecordSteps(*m, 200);
  EXPECT_FLOAT_EQ(m->x, x);
  EXPECT_FLOAT_EQ(m->y, y);
  EXPECT_FLOAT_EQ(m->vy, vy);
  EXPECT_EQ(m->mode, 0);
  EXPECT_EQ(m->stateTimer, 205);
  EXPECT_TRUE(away.made.empty());
  CameraState.x += 1.0f;
  RecordSteps(*m, 1);
  EXPECT_EQ(m->mode, 1);
  EXPECT_EQ(m->graphic, 1);
  EXPECT_EQ(m->stateTimer, 0);
  EXPECT_FLOAT_EQ(m->x, x + 1.0f);  // it walked one step before it stopped
}

TEST_F(MageTest, StandingIceMageNeverMovesEvenInTheAir) {
  cEnemyObjectBase* m = CreateEnemyObject(400.0f, 200.0f, 46, 0, 2.0f, 1, 0x4000);
  RecordSteps(*m, 400);
  EXPECT_FLOAT_EQ(m->x, 400.0f);
  EXPECT_FLOAT_EQ(m->y, 190.0f);
}

// The thunder mage with extra 1 carries magic 15, which a swing takes once.
TEST_F(MageTest, SwingStealsTheCarriedMagic) {
  for (const int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    ResetObjectWorld();
    cEnemyObjectBase* m = PlaceMage(42, 400.0f, 0.0f, extra);
    RecordSteps(*m, 1);
    EXPECT_EQ(m->magicKind, extra == 1 ? 15 : 16);
    const std::size_t before = ObjectLists::EnemyObjects.size();
    ActivateBullet(1, 0, m->x + 30.0f, m->y, 1);
    m->Collide();
    ASSERT_EQ(ObjectLists::EnemyObjects.size(), before + 1);
    const cEnemyObjectBase* pickup = ObjectLists::EnemyObjects.back();
    EXPECT_EQ(pickup->kind, 200);
    EXPECT_EQ(pickup->mode, extra == 1 ? 15 : 16);
    EXPECT_EQ(m->carriesMagic, 0);
  }
}

TEST(MageDrawTest, WalkAndCastPosesFaceLeftAtRest) {
  StageRunner run;
  struct DrawCase {
    float vx;
    int graphic, counter;  // counter before the draw adds one
    float sx;
    int counterAfter;
  };
  const DrawCase cases[] = {
      {0.0f, 0, 8, 51.0f, 9},           {0.0f, 0, 35, 0.0f, 0},         {1.0f, 0, 26, 357.0f + 153.0f, 27},
      {-1.0f, 0, 17, 102.0f, 18},       {0.0f, 1, 8, 204.0f, 9},        {0.0f, 1, 9, 255.0f, 10},
      {0.0f, 1, 30, 255.0f, 10},        {1.0f, 1, 3, 561.0f, 4},        {1.0f, 1, 10, 612.0f, 10},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "vx " << c.vx << " graphic " << c.graphic << " counter " << c.counter);
    KuroMahoutukai m;  // row 560
    m.x = 300.0f;
    m.y = 200.0f;
    m.vx = c.vx;
    m.graphic = c.graphic;
    m.animCounter = c.counter;
    SlotSprite(14)->ResetBuffer();
    m.DrawFrame();
    const std::vector<QuadRecord> q = StageRunner::Quads(14);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, 560.0f);
    EXPECT_FLOAT_EQ(q[0].x, 300.0f - 25.0f);
    EXPECT_FLOAT_EQ(q[0].y, 200.0f - 48.0f);
    EXPECT_FLOAT_EQ(q[0].w, 51.0f);
    EXPECT_FLOAT_EQ(q[0].h, 80.0f);
    EXPECT_EQ(m.animCounter, c.counterAfter);
  }
  SlotSprite(14)->ResetBuffer();
}

}  // namespace

}  // namespace mages_test
}  // namespace
