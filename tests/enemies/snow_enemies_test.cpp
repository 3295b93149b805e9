// The snow enemies and the rolling snowball: pushing, riding, the wall throw and the rolling
// hits; the icicle's shake, fall and stolen magic; the snow child's rings, the monster's sprays
// and the chasing snowman's give-up distance.
#include <cmath>
#include <cstdint>
#include <vector>

#include "GimmickWorld.h"
#include "enemies/SnowEnemies.h"

namespace {
namespace snow_enemies_test {

namespace {

class SnowTest : public GimmickTest {};

Yukidama* AddBall(float x, float y) {
  auto* b = static_cast<Yukidama*>(CreateEnemyObject(x, y, 112, 0, 0.0f, 0, 0));
  b->x = x;
  b->y = y;
  b->vx = 0.0f;
  b->vy = 0.0f;
  return b;
}

int ActiveShots(int kind) {
  int n = 0;
  for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool) n += (b->active == 1 && b->kind == kind) ? 1 : 0;
  return n;
}

// She walks into the resting ball at 3: her speed is cut to 0.6 and the ball takes it.
TEST_F(SnowTest, BallPushedAtThreeMovesOffAtPointSixAndSlowsHer) {
  Yukidama* b = AddBall(300.0f, 300.0f);
  PlacePlayer(300.0f - 36.0f - 11.0f, 300.0f);  // her box overlaps its left side by 1
  Player.vx = 3.0f;
  b->CheckTerrain();
  EXPECT_FLOAT_EQ(Player.vx, 0.2f * 3.0f);
  EXPECT_FLOAT_EQ(b->vx, 0.2f * 3.0f);
  EXPECT_FLOAT_EQ(Player.x, 253.0f);  // it rolls away from her: she is not moved by it
  EXPECT_FLOAT_EQ(b->boxLeft, 264.0f);
  EXPECT_FLOAT_EQ(b->boxBottom, 336.0f);
}

// Against a wall the push throws her back: set against its near side, 2 px a frame away.
TEST_F(SnowTest, BallPushedIntoAWallThrowsHerBackAtTwo) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    ResetObjectWorld();
    Yukidama* b = AddBall(300.0f, 300.0f);
    AddChip(right ? 350.0f : 250.0f, 300.0f);  // a wall chip the ball already touches
    PlacePlayer(right ? 253.0f : 347.0f, 300.0f);
    Player.vx = right ? 0.5f : -0.5f;
    b->CheckTerrain();
    ASSERT_EQ(b->hitWall, 1);
    // Set against its side, then carried by the ball that rolls against her new motion.
    EXPECT_FLOAT_EQ(b->vx, right ? 0.5f : -0.5f);
    EXPECT_FLOAT_EQ(Player.x, (right ? b->x - 36.0f : b->x + 36.0f) + b->vx);
    EXPECT_FLOAT_EQ(Player.vx, right ? -2.0f : 2.0f);

    // Pressed against something herself, she is left where she is.
    ResetObjectWorld();
    b = AddBall(300.0f, 300.0f);
    AddChip(right ? 350.0f : 250.0f, 300.0f);
    PlacePlayer(right ? 253.0f : 347.0f, 300.0f);
    Player.vx = right ? 0.5f : -0.5f;
    Player.wallHit = 1;
    b->CheckTerrain();
    EXPECT_FLOAT_EQ(Player.x, right ? 253.0f : 347.0f);
    EXPECT_FLOAT_EQ(Player.vx, right ? 0.5f : -0.5f);
    Player.wallHit = 0;
  }
}

// Standing right of its centre it rolls right, 0.2 a frame, braking 0.2002 beyond 3.5.
TEST_F(SnowTest, RidingRightOfCentreRollsItRight) {
  Yukidama* b = AddBall(300.0f, 300.0f);
  PlacePlayer(310.0f, 264.0f - 30.0f);
  Player.vy = 2.0f;
  b->CheckTerrain();
  EXPECT_FLOAT_EQ(Player.y, 234.0f);
  EXPECT_EQ(Player.onGround, 1);
  EXPECT_EQ(Player.vy, 0.0f);
  EXPECT_FLOAT_EQ(b->vx, 0.2f);

  struct Case {
    float from, to;
  };
  const Case cases[] = {{1.0f, 1.0f + 0.2f}, {3.5f, 3.5f + 0.2f}, {3.6f, (3.6f - 0.2002f) + 0.2f}};
  for (const Case& c : cases) {
    PlacePlayer(310.0f, 234.0f);
    b->x = 300.0f;
    b->vx = c.from;
    b->CheckTerrain();
    EXPECT_EQ(b->vx, c.to) << c.from;
  }
  // Left of its centre it rolls left, and brakes beyond -3.5.
  PlacePlayer(290.0f, 234.0f);
  b->x = 300.0f;
  b->vx = -3.6f;
  b->CheckTerrain();
  EXPECT_EQ(b->vx, (-3.6f + 0.2002f) - 0.2f);
}

TEST_F(SnowTest, RollingBallHitsEveryThirdFrameWhileFasterThanOne) {
  Yukidama* b = AddBall(300.0f, 300.0f);
  b->vx = 1.5f;  // friction takes 0.05 a frame: still above 1 for the next 6 frames
  for (int t = 1; t <= 6; ++t) b->Update();
  EXPECT_EQ(ActiveShots(55), 2);  // frames 3 and 6
  b->vx = -1.0f;
  for (int t = 7; t <= 12; ++t) b->Update();
  EXPECT_EQ(ActiveShots(55), 2);
  b->vx = 0.04f;  // within 0.05 of rest: it stops
  b->Update();
  EXPECT_EQ(b->vx, 0.0f);
}

TEST_F(SnowTest, BallSpinStaysWithinSixteenBits) {
  Yukidama* b = AddBall(300.0f, 300.0f);
  b->spinAngle = 0xFFFF;
  b->vx = 8.0f;  // 0.05 taken first, then 7.95 x 400
  b->Update();
  EXPECT_EQ(b->spinAngle, (0xFFFF + 3180) & 0xFFFF);
}

// A ball placed at an absurd speed runs into the map's side, which turns it: its turn step is
// then near the top of the int range, and the sum with the turn so far stays a 16-bit angle
// without overflowing (the test build stops on any overflow).
TEST_F(SnowTest, BallAtAnAbsurdSpeedTurnsWithinSixteenBitsWhenTheSideFlipsIt) {
  for (float speed : {-1.0e7f, 1.0e7f, -3.0e38f}) {
    SCOPED_TRACE(speed);
    ResetObjectWorld();
    auto* b = static_cast<Yukidama*>(CreateEnemyObject(300.0f, 300.0f, 112, 0, speed, 0, 0));
    ASSERT_NE(b, nullptr);
    bool flipped = false;
    for (int t = 0; t < 6; ++t) {
      const int before = b->spinAngle;
      const float sign = b->vx;
      b->Update();
      const uint32_t step = static_cast<uint32_t>(TruncateToPixel(b->vx * 400.0f));
      EXPECT_EQ(b->spinAngle, static_cast<int>((static_cast<uint32_t>(before) + step) & 0xFFFFu)) << "frame " << t;
      b->Collide();
      flipped = flipped || (sign < 0.0f) != (b->vx < 0.0f);
    }
    EXPECT_TRUE(flipped);
  }
}

// The armed icicle drops when she is within 80 px across: it shakes 2 px on the beat for 50
// frames, then falls, gathering 0.2 a frame up to 8; a staff swing takes ice from it.
TEST_F(SnowTest, IcicleShakesFiftyFramesThenFalls) {
  cEnemyObjectBase* t = CreateEnemyObject(300.0f, 100.0f, 111, 0, 0.0f, 0, 0);
  ASSERT_EQ(t->mode, 1);
  EXPECT_EQ(t->carriesMagic, 0);
  Player.posX = 300.0f + 80.0f;
  Player.posY = 400.0f;
  ObjectFrame(*t);
  EXPECT_EQ(t->mode, 1);
  Player.posX = 300.0f - 79.0f;
  ObjectFrame(*t);
  ASSERT_EQ(t->mode, 2);
  EXPECT_EQ(t->carriesMagic, 1);
  EXPECT_EQ(t->magicKind, 3);
  const float x0 = t->x, y0 = t->y;
  for (int s = 1; s <= 50; ++s) {
    ObjectFrame(*t);
    const float expected = (s % 4 == 2 || s % 4 == 3) ? x0 - 2.0f : x0;  // -2 on 2, 6.., +2 on 4, 8..
    EXPECT_FLOAT_EQ(t->x, expected) << s;
    EXPECT_FLOAT_EQ(t->y, y0);
  }
  float vy = 0.0f, y = y0;
  for (int s = 51; s <= 100; ++s) {
    ObjectFrame(*t);
    if (vy < 8.0f) vy += 0.2f;
    y += vy;
    EXPECT_EQ(t->y, y) << s;
  }
  EXPECT_FLOAT_EQ(t->boxTop, t->y - 29.0f);  // the box follows it

  // The swing: the ice magic comes out of it.
  cPlayerBullet* swing = ActivateBullet(1, 0, t->x, t->y, 1);
  (void)swing;
  Player.motion = 18;
  t->Collide();
  EXPECT_EQ(CountKind(200), 1);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->mode, 3);
}

TEST_F(SnowTest, FixedIcicleNeverFallsAndKeepsItsSpeedOnRespawn) {
  cEnemyObjectBase* fixed = CreateEnemyObject(300.0f, 100.0f, 110, 0, 0.0f, 0, 0);
  Player.posX = 300.0f;
  Player.posY = 160.0f;
  for (int i = 0; i < 100; ++i) ObjectFrame(*fixed);
  EXPECT_EQ(fixed->mode, 0);
  EXPECT_EQ(fixed->hurtsPlayer, 1);

  cEnemyObjectBase* armed = CreateEnemyObject(600.0f, 100.0f, 111, 0, 0.0f, 0, 0);
  Player.posX = 600.0f;
  for (int i = 0; i < 200; ++i) ObjectFrame(*armed);
  const float full = armed->vy;
  EXPECT_GE(full, 8.0f);
  EXPECT_LT(full, 8.2f + 0.001f);
  ReturnObjectToSpawn(*armed);
  EXPECT_EQ(armed->mode, 1);
  EXPECT_EQ(armed->vy, full);  // the next fall starts at full speed
}

// The ring thrower: rings of six at 500t + 0x2AAA k on frames 30, 40, 50 and 60 of its stop.
TEST_F(SnowTest, SnowChildThrowsFourRingsOfSix) {
  cEnemyObjectBase* c = CreateEnemyObject(300.0f, 300.0f, 105, 0, 1.0f, 1, 0);
  c->stateTimer = 80;
  Player.posX = 300.0f + 129.0f;
  Player.posY = 300.0f - 319.0f;
  c->Update();  // 81: stops
  ASSERT_EQ(c->mode, 1);
  std::vector<int> angles;
  for (int t = 1; t <= 60; ++t) {
    const size_t before = ObjectLists::EnemyObjects.size();
    c->Update();
    for (size_t i = before; i < ObjectLists::EnemyObjects.size(); ++i) {
      const cEnemyObjectBase* s = ObjectLists::EnemyObjects[i];
      EXPECT_EQ(s->kind, 400);
      EXPECT_EQ(s->mode, 4);
      EXPECT_FLOAT_EQ(s->vx, 3.0f);
      angles.push_back(s->angle);
      EXPECT_EQ(s->angle, 500 * t + 0x2AAA * static_cast<int>(i - before + 1)) << t;
    }
  }
  EXPECT_EQ(angles.size(), 24u);
  EXPECT_EQ(c->mode, 0);
  EXPECT_EQ(c->stateTimer, 0);
}

TEST_F(SnowTest, SnowChildRunsAtHerUpToItsMapSpeedUnlessPlacedWithAParameter) {
  auto* c = static_cast<Yukinko*>(CreateEnemyObject(300.0f, 300.0f, 105, 0, 0.1f, 0, 0));
  Player.posX = 100.0f;  // left of it
  Player.posY = 300.0f;
  c->Update();
  EXPECT_FLOAT_EQ(c->topSpeed, 0.1f);
  EXPECT_FLOAT_EQ(c->vx, 0.1f - 0.05f);
  for (int i = 0; i < 10; ++i) c->Update();
  EXPECT_LE(c->vx, -0.1f);
  EXPECT_GT(c->vx, -0.16f);

  auto* still = static_cast<Yukinko*>(CreateEnemyObject(300.0f, 300.0f, 105, 0, 0.0f, 0, 7));
  for (int i = 0; i < 50; ++i) still->Update();
  EXPECT_EQ(still->topSpeed, 0.0f);
  EXPECT_EQ(still->vx, 0.0f);
  EXPECT_FLOAT_EQ(still->x, 300.0f);
}

// 17 shots from frame 35 to 115 with extra 0, 13 aimed ones from 35 to 95 with extra 1.
TEST_F(SnowTest, SnowMonsterSpraysSeventeenOrThirteenShots) {
  struct Case {
    int extra, shots, bulletMode, lastFrame, endFrame;
  };
  const Case cases[] = {{0, 17, 17, 115, 241}, {1, 13, 4, 95, 231}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.extra);
    ResetObjectWorld();
    cEnemyObjectBase* m = CreateEnemyObject(300.0f, 300.0f, 107, 0, 0.0f, k.extra, 0);
    Player.posX = 300.0f - 299.0f;
    Player.posY = 300.0f;
    for (int t = 0; t < 141; ++t) m->Update();
    ASSERT_EQ(m->mode, 1);
    std::vector<int> frames;
    for (int t = 1; t <= k.endFrame; ++t) {
      const int before = CountKind(400);
      m->Update();
      if (CountKind(400) > before) {
        frames.push_back(t);
        const cEnemyObjectBase* s = ObjectLists::EnemyObjects.back();
        EXPECT_EQ(s->mode, k.bulletMode);
        EXPECT_EQ(s->extra, 800);
        if (k.extra == 0) {
          EXPECT_FLOAT_EQ(s->vx, -3.0f);  // she is on the left
          EXPECT_EQ(s->angle, 800);
        } else {
          EXPECT_FLOAT_EQ(s->vx, 3.0f);
          EXPECT_EQ(s->angle, 0x8000);  // aimed at her on frame 20
        }
      }
    }
    ASSERT_EQ(static_cast<int>(frames.size()), k.shots);
    EXPECT_EQ(frames.front(), 35);
    EXPECT_EQ(frames.back(), k.lastFrame);
    EXPECT_EQ(m->mode, 0);
  }
}

// The chasing snowman wakes within 250 px both ways and gives up at exactly 350 across, then
// hangs where it is, even in the air.
TEST_F(SnowTest, ChasingSnowmanStopsAtExactlyThreeFifty) {
  cEnemyObjectBase* s = CreateEnemyObject(300.0f, 300.0f, 98, 0, 1.0f, 1, 0);
  Player.posX = 300.0f + 250.0f;
  Player.posY = 300.0f;
  s->Update();
  EXPECT_EQ(s->mode, 0);
  EXPECT_FLOAT_EQ(s->y, 300.0f - 11.0f);  // idle: not even falling
  Player.posX = s->x - 249.0f;
  s->Update();
  ASSERT_EQ(s->mode, 1);
  EXPECT_FLOAT_EQ(s->vx, -1.0f);  // turned toward her
  Player.posX = s->x + 348.0f;  // 349 after its step
  s->Update();
  EXPECT_EQ(s->mode, 1);
  Player.posX = s->x - 1.0f - 350.0f;  // after this frame's step of -1 she is 350 away
  s->Update();
  EXPECT_EQ(s->mode, 0);
  const float x = s->x, y = s->y;
  for (int i = 0; i < 20; ++i) s->Update();
  EXPECT_FLOAT_EQ(s->x, x);
  EXPECT_FLOAT_EQ(s->y, y);
}

// The walking snowman stands 120 frames, falling at most 4 a frame, and turns toward her.
TEST_F(SnowTest, WalkingSnowmanStandsThenTurnsTowardHer) {
  cEnemyObjectBase* s = CreateEnemyObject(300.0f, 300.0f, 98, 1, 1.0f, 0, 0);
  Player.posX = 100.0f;
  Player.posY = 300.0f;
  float vy = 0.0f, y = s->y;
  for (int t = 1; t <= 121; ++t) {
    s->Update();
    if (vy < 4.0f) vy += 0.3f;
    y += vy;
    EXPECT_EQ(s->y, y) << t;
  }
  EXPECT_FLOAT_EQ(s->x, 300.0f);
  EXPECT_EQ(s->mode, 0);
  EXPECT_FLOAT_EQ(s->vx, -1.0f);
}

}  // namespace

}  // namespace snow_enemies_test
}  // namespace
