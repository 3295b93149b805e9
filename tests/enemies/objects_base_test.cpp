// The object base class: update gating, death, knock-out fall, damage and the animation step.
#include <cmath>

#include "ObjectTestWorld.h"

namespace {
namespace objects_base_test {

namespace {

using BaseUpdateTest = ObjectWorldTest;

// One row of the gating table: the probe's hp, shootable, stomped and invincible inputs, then what
// one Update should leave: the stateTimer step, how often each probe hook ran, and the hp and
// stomped flag afterwards.
struct GatingCase {
  const char* name;
  float hp;
  uint8_t shootable;
  uint8_t stomped;
  int invincible;
  // expected
  int timerStep;  // stateTimer change
  int moves, damages, fallOuts, dies;
  float hpAfter;
  uint8_t stompedAfter;
};

// Each row gets a fresh probe with stateTimer 10 and one Update, so timerStep is 1 when the object
// advanced and 0 when it was frozen or dying. The rows show that hp between 0 and 1 freezes
// everything, hp 0 on a shootable object calls Die, and an object that is not shootable moves
// whatever its hp. A stomp costs one hp, or none while invincible; at hp 1, or when not shootable,
// it starts the fall-out and stomped stays set.
TEST_F(BaseUpdateTest, GatingTable) {
  const GatingCase cases[] = {
      {"alive shootable moves", 2.0f, 1, 0, 0, 1, 1, 0, 0, 0, 2.0f, 0},
      {"hp exactly 1 moves", 1.0f, 1, 0, 0, 1, 1, 0, 0, 0, 1.0f, 0},
      {"hp between 0 and 1 is frozen", 0.5f, 1, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0},
      {"hp 0 shootable dies", 0.0f, 1, 0, 0, 0, 0, 0, 0, 1, 0.0f, 0},
      {"negative hp not shootable moves", -3.0f, 0, 0, 0, 1, 1, 0, 0, 0, -3.0f, 0},
      {"stomped with hp 3 takes one", 3.0f, 1, 1, 0, 1, 0, 1, 0, 0, 2.0f, 0},
      {"stomped while invincible keeps hp", 3.0f, 1, 1, 5, 1, 0, 1, 0, 0, 3.0f, 0},
      {"stomped with hp 1 falls out", 1.0f, 1, 1, 0, 1, 0, 0, 1, 0, 1.0f, 1},
      {"stomped not shootable falls out", 0.0f, 0, 1, 0, 1, 0, 0, 1, 0, 0.0f, 1},
  };
  for (const GatingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per row so probes and effects from earlier rows cannot change the counts or the
    // hit-stop state.
    ResetObjectWorld();
    ProbeObject* p = AddProbe(100, 100);
    p->hp = c.hp;
    p->shootable = c.shootable;
    p->stomped = c.stomped;
    p->invincibleFrames = c.invincible;
    p->stateTimer = 10;
    p->Update();
    EXPECT_EQ(p->stateTimer - 10, c.timerStep);
    EXPECT_EQ(p->moves, c.moves);
    EXPECT_EQ(p->damages, c.damages);
    EXPECT_EQ(p->fallOuts, c.fallOuts);
    EXPECT_EQ(p->dies, c.dies);
    EXPECT_FLOAT_EQ(p->hp, c.hpAfter);
    EXPECT_EQ(p->stomped, c.stompedAfter);
  }
}

// A stomp takes one hp like a shot, but hitStopFrames stays 0, whereas Damage in the damage test
// sets it to 1.
TEST_F(BaseUpdateTest, StompDamageAddsNoHitStop) {
  ProbeObject* p = AddProbe(100, 100);
  p->hp = 3.0f;
  p->shootable = 1;
  p->stomped = 1;
  p->Update();
  EXPECT_EQ(StageState.hitStopFrames, 0);
  EXPECT_FLOAT_EQ(p->hp, 2.0f);
}

// With the probe's default size, x 150 gives boxLeft 130, a half-width of 20. Once fixedBox is
// set, moving to 300 leaves the box where it was.
TEST_F(BaseUpdateTest, BoxFollowsCentreUnlessFixed) {
  ProbeObject* p = AddProbe(100, 100);
  p->x = 150.0f;
  p->Update();
  EXPECT_FLOAT_EQ(p->boxLeft, 130.0f);
  p->fixedBox = 1;
  p->x = 300.0f;
  p->Update();
  EXPECT_FLOAT_EQ(p->boxLeft, 130.0f);
}

// AddProbe with the size 20, 40 raises the object: y becomes 80 while spawnY keeps 100, and
// boxBottom is 80 + 40 = 120. With 25, 14 y stays 100. SetPositionNoLift places y at 100 exactly,
// so boxTop is 100 - 40 = 60.
TEST_F(BaseUpdateTest, SetPositionLiftsTallObjects) {
  ProbeObject* tall = AddProbe(100, 100, 20, 40);
  EXPECT_FLOAT_EQ(tall->y, 80.0f);
  EXPECT_FLOAT_EQ(tall->spawnY, 100.0f);
  EXPECT_FLOAT_EQ(tall->boxBottom, 120.0f);
  ProbeObject* flat = AddProbe(100, 100, 25, 14);
  EXPECT_FLOAT_EQ(flat->y, 100.0f);
  ProbeObject* noLift = AddProbe(0, 0, 20, 40);
  int x = 100, y = 100;
  noLift->SetPositionNoLift(x, y);
  EXPECT_FLOAT_EQ(noLift->y, 100.0f);
  EXPECT_FLOAT_EQ(noLift->boxTop, 60.0f);
}

// A contact step that changes the mode in frame n: Move sees the new mode in frame n + 1, with
// stateTimer 1 there.
class ModeSwitchProbe : public cEnemyObjectBase {
 public:
  // What Move last saw; -1 means Move has not run.
  int seenMode = -1, seenTimer = -1;
  void Move() override {
    seenMode = mode;
    seenTimer = stateTimer;
  }
  // Stands in as the contact step: the first time it runs in mode 0 it switches to mode 3 and
  // restarts stateTimer.
  void CheckTerrain() override {
    if (mode == 0) {
      mode = 3;
      stateTimer = 0;
    }
  }
};

// Trace: stateTimer 7 becomes 8 before Move runs, so Update counts the timer up before Move and
// Move sees mode 0, timer 8. Collide then sets mode 3 and timer 0. The next Update counts to 1,
// and only then does Move see mode 3.
TEST_F(BaseUpdateTest, ModeSwitchInTheContactStepIsSeenNextFrame) {
  auto* p = new ModeSwitchProbe();
  ObjectLists::EnemyObjects.push_back(p);
  p->stateTimer = 7;
  p->Update();
  EXPECT_EQ(p->seenMode, 0);
  EXPECT_EQ(p->seenTimer, 8);
  p->Collide();
  EXPECT_EQ(p->mode, 3);
  p->Update();
  EXPECT_EQ(p->seenMode, 3);
  EXPECT_EQ(p->seenTimer, 1);
}

using DieTest = ObjectWorldTest;

// Coins are truncated to whole coins: 3.7 pays 3 and 0.5 pays none. In list order, each coin's vx
// should match the next value of a fresh ReferenceRand as (r % 10 - 5) * 0.4. For example, a draw
// ending in 7 gives 0.8.
TEST_F(DieTest, PaysWholeCoinsWithTheirOwnSpeeds) {
  struct Case {
    float coins;
    int expected;
  };
  for (Case c : {Case{0.5f, 0}, Case{3.7f, 3}, Case{1.0f, 1}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.coins);
    ResetObjectWorld();
    ProbeObject* p = AddProbe(200, 100);
    p->kind = 1;
    p->shootable = 1;
    p->hp = 0.0f;
    p->coins = c.coins;
    p->Update();
    ASSERT_EQ(CountKind(100), c.expected);
    ReferenceRand rnd;
    int n = 0;
    for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      if (o->kind != 100) continue;
      const float speed = static_cast<float>(rnd.Next() % 10 - 5) * 0.4f;
      EXPECT_FLOAT_EQ(o->vx, speed) << "coin " << n;
      EXPECT_EQ(o->mode, 2);
      EXPECT_EQ(o->param, -4);
      ++n;
    }
  }
}

// A dying object stays alive for 60 updates and is marked dead on the 61st, with deathTimer 61. By
// then 5 effects of kind 40 are active.
TEST_F(DieTest, MarkedDeadOnTheSixtyFirstFrame) {
  ProbeObject* p = AddProbe(200, 100);
  p->kind = 1;
  p->shootable = 1;
  p->hp = 0.0f;
  p->coins = 0.0f;
  for (int frame = 1; frame <= 60; ++frame) {
    p->Update();
    ASSERT_EQ(p->isDead, 0) << frame;
  }
  p->Update();
  EXPECT_EQ(p->isDead, 1);
  EXPECT_EQ(p->deathTimer, 61);
  EXPECT_EQ(CountActiveEffects(40), 5);
}

// The first death frame spawns 4 effects of kind 57 and clears hurtsPlayer. With noDeathBurst set,
// none spawn.
TEST_F(DieTest, FirstFrameBurstUnlessRobbed) {
  ProbeObject* p = AddProbe(200, 100);
  p->shootable = 1;
  p->hp = 0.0f;
  p->coins = 0.0f;
  p->Update();
  EXPECT_EQ(CountActiveEffects(57), 4);
  EXPECT_EQ(p->hurtsPlayer, 0);

  ResetObjectWorld();
  ProbeObject* robbed = AddProbe(200, 100);
  robbed->shootable = 1;
  robbed->hp = 0.0f;
  robbed->coins = 0.0f;
  robbed->noDeathBurst = 1;
  robbed->Update();
  EXPECT_EQ(CountActiveEffects(57), 0);
}

// When lastBulletKind is 3, death takes effect in the same update: the 2 coins are still paid, and
// an ice block of kind 34 with solidTop set is appended at the same x.
TEST_F(DieTest, IceKillLeavesAnIceBlockAtOnce) {
  ProbeObject* p = AddProbe(200, 100);
  p->kind = 1;
  p->shootable = 1;
  p->hp = 0.0f;
  p->coins = 2.0f;
  p->lastBulletKind = 3;
  p->Update();
  EXPECT_EQ(p->isDead, 1);
  EXPECT_EQ(CountKind(100), 2);  // still drops its coins
  ASSERT_EQ(CountKind(34), 1);
  const cEnemyObjectBase* ice = ObjectLists::EnemyObjects.back();
  EXPECT_EQ(ice->kind, 34);
  EXPECT_EQ(ice->solidTop, 1);
  EXPECT_FLOAT_EQ(ice->x, 200.0f);

  // An ice block killed by ice only restarts its timer.
  ResetObjectWorld();
  // A kind-34 object killed the same way stays alive and only restarts its timer from 50 to 0, so
  // no second block appears.
  ProbeObject* block = AddProbe(200, 100);
  block->kind = 34;
  block->shootable = 1;
  block->hp = 0.0f;
  block->coins = 0.0f;
  block->lastBulletKind = 3;
  block->stateTimer = 50;
  block->Update();
  EXPECT_EQ(block->isDead, 0);
  EXPECT_EQ(block->stateTimer, 0);
  EXPECT_EQ(CountKind(34), 1);  // only itself
}

// A stomp at hp 1 keeps the object alive for 80 updates, clears stompable and hurtsPlayer, and
// marks it dead on the 81st. vx is then 0 and vy no more than 6.1.
TEST_F(DieTest, StompKnockOutEndsAfterEightyOneFrames) {
  ProbeObject* p = AddProbe(200, 100);
  p->hp = 1.0f;
  p->shootable = 1;
  p->stompable = 1;
  p->hurtsPlayer = 1;
  p->stomped = 1;
  p->stateTimer = 0;
  for (int frame = 1; frame <= 80; ++frame) {
    p->Update();
    ASSERT_EQ(p->isDead, 0) << frame;
  }
  EXPECT_EQ(p->stompable, 0);
  EXPECT_EQ(p->hurtsPlayer, 0);
  p->Update();
  EXPECT_EQ(p->isDead, 1);
  EXPECT_EQ(p->vx, 0.0f);
  EXPECT_LE(p->vy, 6.1f);
}

using DamageTest = ObjectWorldTest;

// Damage(2) on hp 5 leaves hp 3 and records lastDamage 2. It gives 15 invincible frames, sets
// hitStopFrames to 1 and spawns 4 effects of kind 12 and 6 of kind 13. A second call while
// invincible changes nothing, and hit stop is not added again.
TEST_F(DamageTest, HitEffectsHitStopAndInvincibility) {
  ProbeObject* p = AddProbe(200, 100);
  p->hp = 5.0f;
  p->Damage(2);
  EXPECT_FLOAT_EQ(p->hp, 3.0f);
  EXPECT_EQ(p->lastDamage, 2);
  EXPECT_EQ(p->invincibleFrames, 15);
  EXPECT_EQ(StageState.hitStopFrames, 1);
  EXPECT_EQ(CountActiveEffects(12), 4);
  EXPECT_EQ(CountActiveEffects(13), 6);
  p->Damage(2);  // ignored while invincible
  EXPECT_FLOAT_EQ(p->hp, 3.0f);
  EXPECT_EQ(StageState.hitStopFrames, 1);
}

using DrawFrameTest = ObjectWorldTest;

// DrawFrame counts animCounter up by one only while the world runs. Time stop, pause and hit stop
// hold it. During a slow, slowFrames 4 with divisor 2 advances but 5 does not, and a divisor of 0
// or less acts as 1. The "capped" row shows 10000 is not passed. draws is 1 in every row, so the
// object is still drawn while held.
TEST_F(DrawFrameTest, CounterHoldsWhileTheWorldIsHeld) {
  struct Case {
    const char* name;
    int timeStop, slowFrames, slowDivisor, paused, hitStop, counter;
    int expected;
  };
  const Case cases[] = {
      {"normal", 0, 0, 0, 0, 0, 5, 6},
      {"time stop", 3, 0, 0, 0, 0, 5, 5},
      {"slow on-frame", 0, 4, 2, 0, 0, 5, 6},
      {"slow off-frame", 0, 5, 2, 0, 0, 5, 5},
      {"slow with divisor 0 counts as 1", 0, 5, 0, 0, 0, 5, 6},
      {"slow with negative divisor counts as 1", 0, 5, -3, 0, 0, 5, 6},
      {"paused", 0, 0, 0, 1, 0, 5, 5},
      {"hit stop", 0, 0, 0, 0, 2, 5, 5},
      {"capped", 0, 0, 0, 0, 0, 10000, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    ProbeObject* p = AddProbe(100, 100);
    StageState.timeStopFrames = c.timeStop;
    StageState.slowFrames = c.slowFrames;
    StageState.slowDivisor = c.slowDivisor;
    StageState.paused = static_cast<uint8_t>(c.paused);
    StageState.hitStopFrames = c.hitStop;
    p->animCounter = c.counter;
    p->DrawFrame();
    EXPECT_EQ(p->animCounter, c.expected);
    EXPECT_EQ(p->draws, 1);
  }
}

// With invincibleFrames 10, nine calls show the object 6 times.
TEST_F(DrawFrameTest, HurtBlinkHidesEveryThirdFrame) {
  ProbeObject* p = AddProbe(100, 100);
  p->invincibleFrames = 10;
  p->animCounter = 0;
  int drawn = 0;
  for (int i = 0; i < 9; ++i) {
    p->DrawFrame();  // counters 1..9: hidden at 3, 6, 9
    drawn = p->draws;
  }
  EXPECT_EQ(drawn, 6);
}

using MotionTest = ObjectWorldTest;

// With maxFall 1, vy 0.9 grows by 0.3 to 1.2. A second call at 1.2 leaves it at 1.2, so the limit
// only stops growth and never pulls vy back down.
TEST_F(MotionTest, ApplyVelocityMayOvershootTheFallLimit) {
  ProbeObject* p = AddProbe(100, 100);
  p->maxFall = 1.0f;
  p->vy = 0.9f;
  p->ApplyVelocity();
  EXPECT_NEAR(p->vy, 1.2f, 1e-6);
  p->ApplyVelocity();
  EXPECT_NEAR(p->vy, 1.2f, 1e-6);
}

// maxFall 1 serves as the swing limit. With steps of 0.25 from vx 0, four calls reach -1 and the
// mode turns to 1, so after ten calls vx is moving back above -1.
TEST_F(MotionTest, PatrolXSwingsBetweenItsLimits) {
  ProbeObject* p = AddProbe(100, 100);
  p->maxFall = 1.0f;
  p->vx = 0.0f;
  p->param = 0;
  for (int i = 0; i < 10; ++i) {
    p->stateTimer += 1;
    p->PatrolX(0.25f);
  }
  EXPECT_EQ(p->mode, 1);  // reached -1 after four steps, then swings back
  EXPECT_GT(p->vx, -1.0f);
}

// On level ground (vy 0), a speed of 0.3 is stopped outright. While rising, vx -1 is left
// untouched.
TEST_F(MotionTest, FrictionStopsSmallSpeeds) {
  ProbeObject* p = AddProbe(100, 100);
  p->vx = 0.3f;
  p->vy = 0.0f;
  p->ApplyFriction();
  EXPECT_EQ(p->vx, 0.0f);
  p->vx = -1.0f;
  p->vy = -1.0f;  // rising: no friction
  p->ApplyFriction();
  EXPECT_FLOAT_EQ(p->vx, -1.0f);
}

// The angle 0x4000 plus three full turns moves like 0x4000: 2 down at speed vx 2, with x
// unchanged. MoveCircle with a huge turn limit still moves left 2 at -0x8000. For homing, param
// takes the target 0x4000, while angle turns by at most 0x100 from 0.
TEST_F(MotionTest, StraightAndHomingReadMaskedAngles) {
  ProbeObject* p = AddProbe(100, 100);
  p->vx = 2.0f;
  p->angle = 0x4000 + 0x10000 * 3;  // down, far outside one turn
  p->MoveStraight();
  EXPECT_NEAR(p->y, 102.0f, 1e-4);
  EXPECT_NEAR(p->x, 100.0f, 1e-4);
  p->angle = -0x8000;  // left
  p->MoveCircle(0x7FFFFFFF);
  EXPECT_NEAR(p->x, 98.0f, 1e-4);

  // Homing turns toward the heroine: she is straight below.
  Player.posX = 98.0f;
  Player.posY = 500.0f;
  p->angle = 0;
  p->MoveHoming(0x100);
  EXPECT_EQ(p->param, 0x4000);
  EXPECT_EQ(p->angle, 0x100);
}

// The aim at the heroine in all eight directions: 0 right, 0x4000 down (y grows downward),
// 0x8000 left, 0xC000 up. A shot fired along it and a homing object both close in on her.
TEST_F(MotionTest, AimPointsAtTheHeroineInEveryDirection) {
  // The eight directions, 0x2000 apart, with the heroine 300 px away on each axis used.
  struct Case {
    float dx, dy;
    int angle;
  };
  const Case cases[] = {{300, 0, 0x0000},    {300, 300, 0x2000},  {0, 300, 0x4000},  {-300, 300, 0x6000},
                        {-300, 0, 0x8000},   {-300, -300, 0xA000}, {0, -300, 0xC000}, {300, -300, 0xE000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // One MoveStraight of the fired bullet cuts its distance to her by its speed of 10. Homing
    // with a turn of 0 already on target closes by vx 5.
    ResetObjectWorld();
    ProbeObject* p = AddProbe(1000, 1000);
    Player.posX = 1000.0f + c.dx;
    Player.posY = 1000.0f + c.dy;
    EXPECT_EQ(p->AimAtPlayer(), c.angle);

    // A bullet fired along the aim moves straight at her.
    p->Fire(400, 0, 10.0f, p->AimAtPlayer());
    cEnemyObjectBase* shot = ObjectLists::EnemyObjects.back();
    ASSERT_NE(shot, p);
    EXPECT_EQ(shot->angle, c.angle);
    const float before = std::hypot(Player.posX - shot->x, Player.posY - shot->y);
    shot->MoveStraight();
    EXPECT_NEAR(std::hypot(Player.posX - shot->x, Player.posY - shot->y), before - 10.0f, 1e-2);

    // Homing keeps its target angle in param and steps toward her.
    p->angle = c.angle;
    p->vx = 5.0f;
    const float start = p->PlayerDistance();
    p->MoveHoming(0);
    EXPECT_EQ(p->param, c.angle);
    EXPECT_NEAR(p->PlayerDistance(), start - 5.0f, 1e-2);
  }
}

// The target lies just below a full turn. From 0x0100 the expected result is 0x0100 - 0x40 plus
// one turn, 0x100C0, so the stored angle is not wrapped back. From 0xC000 the angle turns 0x40
// toward the target.
TEST_F(MotionTest, HomingTurnsTheShortWayRound) {
  ProbeObject* p = AddProbe(1000, 1000);
  Player.posX = 1300.0f;  // right of it and a little above: target just below a full turn
  Player.posY = 990.0f;
  const int target = p->AimAtPlayer();
  ASSERT_GT(target, 0xF000);
  p->angle = 0x0100;  // a little below the right: the short way is through 0
  p->vx = 1.0f;
  p->MoveHoming(0x40);
  EXPECT_EQ(p->angle, 0x0100 + 0x10000 - 0x40);
  p->angle = 0xC000;  // straight up: turns down toward the target
  p->MoveHoming(0x40);
  EXPECT_EQ(p->angle, 0xC040);
}

// Hop(5) sets vy to -5 and moves y up by 5 at once. With vx 1 and mode 1, x goes back by one to
// 99.
TEST_F(MotionTest, HopJumpsFromRest) {
  ProbeObject* p = AddProbe(100, 100);
  p->vx = 1.0f;
  p->mode = 1;
  p->Hop(5.0f);
  EXPECT_FLOAT_EQ(p->vy, -5.0f);
  EXPECT_FLOAT_EQ(p->x, 99.0f);
  EXPECT_FLOAT_EQ(p->y, 95.0f);
}

using CommonRulesTest = ObjectWorldTest;

// AnimFrame(4, 9) shows counter / 9: 35 gives frame 3. At 36 = 4 * 9 the counter wraps to 0.
// AnimFrameHold stays on the last frame, 3, at 500. A frame count or period of 0 gives frame 0.
TEST_F(CommonRulesTest, AnimationFacingAndWindows) {
  ProbeObject* p = AddProbe(100, 100);
  p->animCounter = 35;
  EXPECT_EQ(p->AnimFrame(4, 9), 3);
  p->animCounter = 36;
  EXPECT_EQ(p->AnimFrame(4, 9), 0);
  EXPECT_EQ(p->animCounter, 0);
  p->animCounter = 500;
  EXPECT_EQ(p->AnimFrameHold(4, 9), 3);
  EXPECT_EQ(p->AnimFrame(0, 9), 0);  // a bad frame count shows frame 0
  EXPECT_EQ(p->AnimFrame(4, 0), 0);

  // At vx 0 the argument decides the facing. Any leftward speed faces left.
  p->vx = 0.0f;
  EXPECT_TRUE(p->FacesRight(true));   // rabbits
  EXPECT_FALSE(p->FacesRight(false)); // mages
  p->vx = -0.1f;
  EXPECT_FALSE(p->FacesRight(true));

  // With the camera at x 1000, x 750 is inside the wide window but not the shot window. The wide
  // window's right edge lies between 2049 and 2050.
  CameraState.x = 1000.0f;
  CameraState.y = 0.0f;
  p->x = 750.0f;
  EXPECT_TRUE(p->InWideWindow());
  EXPECT_FALSE(p->InShotWindow());
  p->x = 2049.0f;
  EXPECT_TRUE(p->InWideWindow());
  p->x = 2050.0f;
  EXPECT_FALSE(p->InWideWindow());
}

// The arguments map to spawn x, mode (4), speed (2.5) and param (7). Respawn restores these over
// the changed x, mode, vx and param, and zeroes stateTimer.
TEST_F(CommonRulesTest, RespawnRestoresSpawnData) {
  cEnemyObjectBase* o = CreateEnemyObject(300, 300, 1, 4, 2.5f, 0, 7);
  ASSERT_NE(o, nullptr);
  o->x = 900.0f;
  o->mode = 9;
  o->vx = -1.0f;
  o->param = 99;
  o->stateTimer = 40;
  ReturnObjectToSpawn(*o);
  EXPECT_FLOAT_EQ(o->x, 300.0f);
  EXPECT_FLOAT_EQ(o->vx, 2.5f);
  EXPECT_EQ(o->mode, 4);
  EXPECT_EQ(o->param, 7);
  EXPECT_EQ(o->stateTimer, 0);
}

}  // namespace

namespace {
// Indexes below 0 or at or past the table's length (-1, 3, 10000) give nullptr. Index 2 points at
// the last entry, 30.
TEST(TableEntryTest, MapIndexesOutsideATableFindNothing) {
  static constexpr int kTable[] = {10, 20, 30};
  EXPECT_EQ(TableEntry(kTable, -1), nullptr);
  EXPECT_EQ(TableEntry(kTable, 3), nullptr);
  EXPECT_EQ(TableEntry(kTable, 10000), nullptr);
  ASSERT_NE(TableEntry(kTable, 2), nullptr);
  EXPECT_EQ(*TableEntry(kTable, 2), 30);
}
}  // namespace

}  // namespace objects_base_test
}  // namespace
