// The special shots of the field enemies, Asuka and Tubaki (kinds 401-412).
#include <algorithm>
#include <climits>
#include <cmath>

#include "BulletTestWorld.h"
#include "platform/LunaMath.h"

namespace {
namespace bullets_variants_test {

namespace {

using ShotVariantTest = BulletWorldTest;

// ---- the gust ----

TEST_F(ShotVariantTest, GustPushesByItsSideSpeedSignAndTheWall) {
  struct Case {
    float gustX;  // the heroine stands at 500
    float speed;
    bool wall;
    float pushed;  // her vx afterwards, from 0
  };
  // One collision adds the gust's speed times 0.2 to her vx: 3 × 0.2 = 0.6.
  const float push = 3.0f * 0.2f;
  // From these cases, a wall cancels the push only when it drives her away from the gust:
  // rightward from a gust on her left, or leftward from one on her right. A push toward the gust
  // ignores the wall.
  const Case cases[] = {
      {480.0f, 3.0f, false, push},  {480.0f, 3.0f, true, 0.0f},    // on her left, the rightward rule
      {480.0f, -3.0f, false, -push}, {480.0f, -3.0f, true, -push},  // the leftward rule: the wall on her left
      {520.0f, 3.0f, false, push},  {520.0f, 3.0f, true, push},
      {520.0f, -3.0f, false, -push}, {520.0f, -3.0f, true, 0.0f},
      {545.0f, 3.0f, false, 0.0f},  {456.0f, -3.0f, false, -push},  // 45 px away: out; 44: in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gustX << " " << c.speed << " " << c.wall);
    ResetObjectWorld();
    ReadyHeroine(500.0f, 300.0f);
    Player.vx = 0.0f;
    // wallHit carries no side, so only the direction of the push decides whether it is blocked.
    Player.wallHit = c.wall ? 1 : 0;
    auto* g = Make<EnemyBullet_wind>(401, 0, c.gustX, 300.0f, c.speed, 0, 0);
    g->Collide();
    EXPECT_FLOAT_EQ(Player.vx, c.pushed);
    // Her vy is never changed.
    EXPECT_FLOAT_EQ(Player.vy, 0.0f);
  }
}

TEST_F(ShotVariantTest, GustFiredLeftKeepsPushingAndOneFiredRightStopsAtItsSpeed) {
  ReadyHeroine(500.0f, 300.0f);
  // Fired at 0x8000 the push uses the cosine of its angle, -1, so each step adds -0.6 and no limit
  // is reached: 30 steps give -18.
  auto* left = Make<EnemyBullet_wind>(401, 0, 500.0f, 300.0f, 3.0f, 0, 0x8000);  // as the mages fire it
  float vx = 0.0f;
  for (int i = 0; i < 30; ++i) {
    left->CheckTerrain();
    vx += LunaMath::CosA(0x8000) * 3.0f * 0.2f;
  }
  EXPECT_FLOAT_EQ(Player.vx, vx);
  EXPECT_LT(Player.vx, -17.0f);

  Player.vx = 0.0f;
  auto* right = Make<EnemyBullet_wind>(401, 0, 500.0f, 300.0f, 3.0f, 0, 0);
  // The gust fired right stops adding once her vx reaches its speed of 3, so the last step leaves
  // it in [3, 3.6).
  for (int i = 0; i < 30; ++i) right->CheckTerrain();
  EXPECT_GE(Player.vx, 3.0f);
  EXPECT_LT(Player.vx, 3.0f + 0.6f);
}

TEST_F(ShotVariantTest, GustDrawsOnlyATrailOnEvenFrames) {
  auto* g = Make<EnemyBullet_wind>(401, 0, 400.0f, 300.0f, 2.0f, 0, 0);
  Tick(g, 4);
  // It leaves a kind-32 trail effect on each even frame, two in four frames, and draws nothing in
  // any bullet slot.
  EXPECT_EQ(CountActiveEffects(32), 2);  // drawn at t 0 and 2
  for (int s : kBulletSlots) EXPECT_TRUE(StageRunner::Quads(s).empty());
}

// A gust placed by a map line takes its heading as written; the puffs it leaves carry that heading,
// and drawing them half a turn on stays a sum without overflow (the test build stops on any).
TEST_F(ShotVariantTest, GustTrailOfAnyMapHeadingDrawsHalfATurnOn) {
  // INT_MAX and INT_MAX - 0x7FFF overflow an int when 0x8000 is added to them, and INT_MIN is the
  // lowest value an int can hold.
  for (int heading : {INT_MAX, INT_MAX - 0x7FFF, INT_MIN}) {
    SCOPED_TRACE(heading);
    ResetObjectWorld();
    auto* g = Make<EnemyBullet_wind>(401, 0, 400.0f, 300.0f, 0.0f, 0, heading);
    Tick(g, 3);  // puffs at t 0 and 2
    ASSERT_EQ(CountActiveEffects(32), 2);
    ClearBatches();
    // Each active puff is updated by hand, which draws it into slot 35.
    for (cEffectObjectBase* e : ObjectLists::EffectPool)
      if (e->active) e->Update();
    EXPECT_EQ(StageRunner::Quads(35).size(), 2u);
  }
}

// ---- the sniper cursor ----

TEST_F(ShotVariantTest, SniperCursorChasesStandsAndBurstsIntoEightShots) {
  ReadyHeroine(700.0f, 300.0f);
  // The cursor starts 400 px left of her, with speed 2.
  auto* cursor = Make<EnemyBullet_SniperCursor>(402, 0, 300.0f, 300.0f, 2.0f, 0, 0);
  int updates = 0;
  while (cursor->isDead == 0 && updates < 1000) {
    cursor->Update();
    ++updates;
    // It fires nothing through update 270, fires all eight type-19 shots on update 271, and dies
    // on update 273.
    if (updates == 270) {
      EXPECT_TRUE(ShotsOfType(19).empty());
    }
    if (updates == 271) {
      EXPECT_EQ(ShotsOfType(19).size(), 8u);
    }
  }
  EXPECT_EQ(updates, 273);
  const std::vector<EnemyBullet*> shots = ShotsOfType(19);
  ASSERT_EQ(shots.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    // The shots go out in 0x2000 steps starting at 0x2000, and the eighth, 0x10000, wraps to 0.
    // Each moves at speed 1 from the cursor's x cut to a whole number.
    EXPECT_EQ(shots[k]->angle, static_cast<int>((0x2000 * (k + 1)) & 0xFFFF));
    EXPECT_FLOAT_EQ(shots[k]->vx, 1.0f);
    EXPECT_FLOAT_EQ(shots[k]->x, static_cast<float>(static_cast<int>(cursor->x)));
  }
}

// ---- the fields ----

TEST_F(ShotVariantTest, TwoSlowingFieldsQuarterHerSpeeds) {
  ReadyHeroine(500.0f, 300.0f);
  Player.vx = 4.0f;
  Player.vy = -8.0f;
  // Field a is 20 px to her right and b is 40 px below; each halves both her speeds, so two leave
  // a quarter: 4 becomes 1 and -8 becomes -2. The field 60 px away does nothing.
  auto* a = Make<EnemyBullet_slow>(403, 0, 520.0f, 300.0f, 0.0f, 0, 0);
  auto* b = Make<EnemyBullet_slow>(403, 0, 500.0f, 340.0f, 0.0f, 0, 0);
  auto* far = Make<EnemyBullet_slow>(403, 0, 560.0f, 300.0f, 0.0f, 0, 0);  // 60 px: outside
  a->Collide();
  b->Collide();
  far->Collide();
  EXPECT_FLOAT_EQ(Player.vx, 1.0f);
  EXPECT_FLOAT_EQ(Player.vy, -2.0f);
  EXPECT_EQ(Player.life, 3);  // it never hurts
}

TEST_F(ShotVariantTest, PushingFieldDrivesHerAwayUpTo15) {
  ReadyHeroine(500.0f, 300.0f);
  // The field with extra 1 is 30 px to her left, and one step pushes her 1.2 straight to the
  // right.
  auto* f = Make<EnemyBullet_OutMove>(412, 0, 470.0f, 300.0f, 0.0f, 1, 0);
  f->CheckTerrain();
  EXPECT_FLOAT_EQ(Player.vx, 1.2f);  // straight to the right of the field
  EXPECT_NEAR(Player.vy, 0.0f, 1e-6f);
  Player.vx = 15.0f;
  // With her vx already at 15, the push adds nothing.
  f->CheckTerrain();
  EXPECT_FLOAT_EQ(Player.vx, 15.0f);
}

TEST_F(ShotVariantTest, FieldsFadeByThreeToZeroAndEnd) {
  struct Case {
    int kind;
    int fadeAfter, life;
  };
  // The slowing field (403) starts fading after 520 frames and ends at 600; the pushing field
  // (412) starts after 820 and ends at 900. Paused draws keep lowering the alpha, so the fade runs
  // in drawing, and 100 steps of 3 from 252 stop at 0.
  for (const Case c : {Case{403, 520, 600}, Case{412, 820, 900}}) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    cEnemyObjectBase* f = Make<cEnemyObjectBase>(c.kind, 0, 400.0f, 300.0f, 0.0f, 1, 0);
    Tick(f, c.fadeAfter + 2);  // drawn up to t fadeAfter + 1: one step of 3
    auto q = StageRunner::Quads(35);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(Alpha(q[0].argb), 252u);
    PausedDraw(f, 100);  // a long pause: it goes no lower than 0
    q = StageRunner::Quads(35);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(Alpha(q[0].argb), 0u);
    EXPECT_EQ(LifeOf(f), c.life);
  }
}

// ---- the balls ----

TEST_F(ShotVariantTest, PinkMageBallGrowsByExtraButKeepsItsPicture) {
  // With extra 10 the pink ball's hit radius is 32 and its half size is 36, and it is placed 16 px
  // higher.
  auto* ball = Make<EnemyBullet_BoundBall2>(409, 0, 400.0f, 300.0f, 0.0f, 10, 0);
  EXPECT_EQ(ball->hitRadius, 32);
  EXPECT_EQ(ball->halfWidth, 36);
  EXPECT_EQ(ball->halfHeight, 36);
  EXPECT_FLOAT_EQ(ball->y, 300.0f - 16.0f);
  Tick(ball, 2);
  const auto q = StageRunner::Quads(35);
  ASSERT_EQ(q.size(), 1u);
  // The drawn quad stays 52 × 52 whatever its hit size, so only its hit area grows with extra.
  EXPECT_FLOAT_EQ(q[0].w, 52.0f);
  EXPECT_FLOAT_EQ(q[0].h, 52.0f);
  EXPECT_FLOAT_EQ(q[0].sw, 92.0f);
}

TEST_F(ShotVariantTest, BallsHopBounceAndFadeOutBeforeTheyEnd) {
  struct Case {
    int kind;
    float jump;
    float hp;
    int slot;
    int fadeFrom, life;
  };
  // For each kind: its hop speed, starting hp, draw slot, the frame its fade starts and the frame
  // it ends, which is always 20 frames after the fade starts.
  for (const Case c : {Case{405, 11.0f, 2.0f, 45, 480, 500}, Case{409, 12.0f, 2.0f, 35, 280, 300},
                       Case{410, 13.0f, 20.0f, 45, 1200, 1220}}) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    // A floor of 60 chips at y 580 runs from x -20 to 2340.
    for (int col = 0; col < 60; ++col) AddChip(40.0f * static_cast<float>(col) - 20.0f, 580.0f);
    cEnemyObjectBase* ball = Make<cEnemyObjectBase>(c.kind, 0, 400.0f, 300.0f, 1.0f, 0, 0);
    const float y0 = ball->y;
    ball->Update();
    // The first update sets vy to minus the hop speed and moves by it straight away, while x moves
    // by the given speed of 1.
    EXPECT_FLOAT_EQ(ball->vy, -c.jump);
    EXPECT_FLOAT_EQ(ball->y, y0 - c.jump);
    EXPECT_FLOAT_EQ(ball->x, 401.0f);
    EXPECT_FLOAT_EQ(ball->hp, c.hp);
    ball->vy = 0.0f;  // as a landing leaves it: it hops again
    ball->Update();
    EXPECT_FLOAT_EQ(ball->vy, -c.jump);

    Tick(ball, c.fadeFrom + 13 - 2);  // 255 - 13 x 20 < 0: invisible from here on
    // For five further draws the alpha stays at 0 rather than wrapping round.
    for (int i = 0; i < 5; ++i) {
      Tick(ball);
      const auto q = StageRunner::Quads(c.slot);
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(Alpha(q[0].argb), 0u);
    }
    EXPECT_EQ(LifeOf(ball), c.life);
  }
}

TEST_F(ShotVariantTest, ReflectingBallRunsLevelAndTurnsAtAWall) {
  // A single chip at (500, 300) is a wall straight ahead of the ball.
  AddChip(500.0f, 300.0f);
  auto* ball = Make<EnemyBullet_HanshaBall>(404, 0, 400.0f, 300.0f, 4.0f, 0, 0);
  const float y0 = ball->y;
  float maxX = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Tick(ball);
    maxX = std::max(maxX, ball->x);
  }
  // The ball runs level, keeping its y, and after 40 frames it is heading left.
  EXPECT_FLOAT_EQ(ball->y, y0);
  EXPECT_LT(ball->vx, 0.0f);
  // Its right edge, at x + 24, never passes the chip's left side at 480 by more than one 4 px
  // step.
  EXPECT_LE(maxX + 24.0f, 480.0f + 4.0f);
}

// ---- the drill ----

TEST_F(ShotVariantTest, DrillStandsTenPxUpHurtsStrictlyInsideAndLives21Updates) {
  auto* d = Make<Tubaki_Drill>(407, 0, 400.0f, 500.0f, 0.0f, 0, 0);
  // The drill stands 10 px above where it was made, and its box is 22 wide and 60 tall around that
  // point.
  EXPECT_FLOAT_EQ(d->y, 490.0f);
  EXPECT_FLOAT_EQ(d->boxLeft, 389.0f);
  EXPECT_FLOAT_EQ(d->boxRight, 411.0f);
  EXPECT_FLOAT_EQ(d->boxTop, 460.0f);
  EXPECT_FLOAT_EQ(d->boxBottom, 520.0f);
  struct Spot {
    float x, y;
    bool hurt;
  };
  // She is hurt only strictly inside the box: on an edge (389, 411, 460 or 520) nothing happens,
  // and half a pixel in hurts.
  for (const Spot s : {Spot{389.0f, 490.0f, false}, Spot{389.5f, 490.0f, true}, Spot{411.0f, 490.0f, false},
                       Spot{400.0f, 460.0f, false}, Spot{400.0f, 460.5f, true}, Spot{400.0f, 520.0f, false}}) {
    SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
    ReadyHeroine(s.x, s.y);
    d->CheckTerrain();
    EXPECT_EQ(HeroineWasHurt(), s.hurt);
  }
  // She is moved far off before it runs to its end; it lives 21 updates, makes two kind-12
  // effects, and its box never moves.
  ReadyHeroine(10000.0f, 10000.0f);
  EXPECT_EQ(LifeOf(d), 21);
  EXPECT_EQ(CountActiveEffects(12), 2);
  EXPECT_FLOAT_EQ(d->boxTop, 460.0f);  // its box never moved
}

// ---- the bat ----

TEST_F(ShotVariantTest, BatLocksItsHeadingOnItsSecondFrameAndTakes51StepsToFullSpeed) {
  ReadyHeroine(600.0f, 300.0f);
  auto* bat = Make<Koumori>(408, 0, 200.0f, 300.0f, 5.0f, 0, 0);
  // On its first update she is straight to its right, so its heading is 0.
  bat->Update();
  EXPECT_EQ(bat->angle, 0);
  ReadyHeroine(bat->x, 900.0f);  // straight below it now
  // The second update turns it to 0x4000, toward her now straight below, and that heading is kept
  // whatever she does afterwards.
  bat->Update();
  EXPECT_EQ(bat->angle, 0x4000);
  ReadyHeroine(-500.0f, -500.0f);
  // The speed is 0.2 after two updates and grows by 0.1 an update while still below 5.0; the float
  // sum is repeated here step by step so the final value compares exactly.
  float speed = 0.2f;
  int steps = 2;
  for (int t = 3; t <= 60; ++t) {
    bat->Update();
    EXPECT_EQ(bat->angle, 0x4000);
    if (speed < 5.0f) {
      speed += 0.1f;
      ++steps;
    }
  }
  EXPECT_EQ(steps, 51);  // fifty 0.1 steps stay below 5.0
  EXPECT_FLOAT_EQ(bat->speed, speed);
}

TEST_F(ShotVariantTest, BatIsGoneOnce200PxOutsideTheMap) {
  // She is far to the left, so the bat flies left off the map.
  ReadyHeroine(-5000.0f, 300.0f);
  auto* bat = Make<Koumori>(408, 0, 100.0f, 300.0f, 4.0f, 0, 0);
  int updates = 0;
  while (bat->isDead == 0 && updates < 1000) {
    bat->Update();
    ++updates;
    // While alive it never goes beyond x -240, and it ends on the update that takes it past that.
    if (bat->isDead == 0) {
      ASSERT_GE(bat->x, -240.0f);
    }
  }
  EXPECT_EQ(bat->isDead, 1);
  EXPECT_LT(bat->x, -240.0f);
}

TEST_F(ShotVariantTest, BatFramesStayWithinItsFourPicturesThroughPauses) {
  ReadyHeroine(600.0f, 300.0f);
  auto* bat = Make<Koumori>(408, 0, 200.0f, 300.0f, 0.5f, 0, 0);
  for (int i = 0; i < 200; ++i) {
    // Every seventh frame is drawn paused, with no update.
    if (i % 7 == 3) {
      PausedDraw(bat);
    } else {
      Tick(bat);
    }
    const auto q = StageRunner::Quads(12);
    ASSERT_EQ(q.size(), 1u);
    // Pictures start at source x 732 and are 43 px apart, so a frame above 3 or an x below 732
    // would fall outside the four.
    const int frame = static_cast<int>(q[0].sx - 732.0f) / 43;  // flying right
    ASSERT_GE(q[0].sx, 732.0f) << i;
    ASSERT_LE(frame, 3) << i;
    ASSERT_LT(bat->animCounter, 36);
  }
}

// ---- the ice shard ----

TEST_F(ShotVariantTest, IceShardRisesWhenSheStandsWithin70PxElseVanishesAt61) {
  struct Case {
    float dx;
    bool rises;
  };
  // She stands 400 px above the shard; 70 px to either side is in range, and 70.5 is not.
  for (const Case c : {Case{70.0f, true}, Case{-70.0f, true}, Case{70.5f, false}}) {
    SCOPED_TRACE(c.dx);
    ResetObjectWorld();
    ReadyHeroine(400.0f + c.dx, 100.0f);
    auto* ice = Make<EnemyBullet_Ice_tubaki02>(411, 0, 400.0f, 500.0f, 0.0f, 0, 0);
    const float y0 = ice->y;
    if (c.rises) {
      ice->Update();
      // On the frame it sees her it only switches to mode 1; the next update sets vx to -0.2 and
      // moves y by it, so vx acts as its upward speed.
      EXPECT_EQ(ice->mode, 1);
      EXPECT_FLOAT_EQ(ice->y, y0);  // the frame it sees her, it only changes mode
      ice->Update();
      EXPECT_FLOAT_EQ(ice->vx, -0.2f);
      EXPECT_FLOAT_EQ(ice->y, y0 - 0.2f);
      // After 100 more updates vx has grown to about -5 and holds there, and the shard is still
      // alive.
      for (int i = 0; i < 100; ++i) ice->Update();
      EXPECT_GT(ice->vx, -5.2f);
      EXPECT_LE(ice->vx, -5.0f);
      EXPECT_EQ(ice->isDead, 0);
    } else {
      // Out of range it never changes mode or moves, and it ends after 61 updates.
      EXPECT_EQ(LifeOf(ice), 61);
      EXPECT_EQ(ice->mode, 0);
      EXPECT_FLOAT_EQ(ice->y, y0);
    }
  }
}

TEST_F(ShotVariantTest, WaitingIceShardShowsAt220ThenFadesBy20) {
  // She is 1600 px away, so the shard keeps waiting.
  ReadyHeroine(2000.0f, 100.0f);
  auto* ice = Make<EnemyBullet_Ice_tubaki02>(411, 0, 400.0f, 500.0f, 0.0f, 0, 0);
  Tick(ice, 60);  // drawn at t 0 .. 59
  auto q = StageRunner::Quads(46);
  ASSERT_EQ(q.size(), 1u);
  // While waiting it draws at alpha 220 through frame 59, then fades by 20: 200 at frame 60.
  EXPECT_EQ(Alpha(q[0].argb), 220u);
  Tick(ice);  // drawn at t 60
  q = StageRunner::Quads(46);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(Alpha(q[0].argb), 200u);
  EXPECT_EQ(ice->isDead, 1);  // and gone in the update of t 61
}

}  // namespace

}  // namespace bullets_variants_test
}  // namespace
