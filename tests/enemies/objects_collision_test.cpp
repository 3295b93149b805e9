// Terrain collision, the ledge test, the collision step and the hit test against the player's
// shots.
#include "ObjectTestWorld.h"

namespace {
namespace objects_collision_test {

namespace {

using MapCollisionTest = ObjectWorldTest;

// ApplyVelocity with vy 0 still moves the probe down by 0.3, so the first MapCollision finds a
// bottom of 80.3 inside the chip. It puts the bottom back on the chip's top, zeroes vy and sets
// onGround. The second call, made from that exact resting spot, must clear onGround again.
TEST_F(MapCollisionTest, RestingObjectSinksAndIsPutBack) {
  AddChip(100, 100);  // top 80
  ProbeObject* p = AddProbe(100, 60);
  p->vy = 0.0f;
  p->ApplyVelocity();  // sinks 0.3 into the chip
  p->MapCollision();
  // The bottom returns to 80, the chip's top, so the centre returns to 60 (the probe's half height
  // is 20).
  EXPECT_FLOAT_EQ(p->y, 60.0f);
  EXPECT_EQ(p->vy, 0.0f);
  EXPECT_EQ(p->onGround, 1);

  // Only touching (bottom equal to the chip's top) is no overlap.
  p->MapCollision();
  EXPECT_EQ(p->onGround, 0);
}

TEST_F(MapCollisionTest, LandingToleranceIsFourPixelsPastTheFall) {
  struct Case {
    float bottom;
    bool lands;
  };
  // With vy 5, a landing is accepted while the bottom is at most vy + 4 = 9 px past the chip's top
  // of 80. A bottom of 89 or 88 lands, while 89.5 is 9.5 px deep and falls through to the wall
  // branch.
  for (Case c : {Case{89.0f, true}, Case{88.0f, true}, Case{89.5f, false}}) {
    SCOPED_TRACE(c.bottom);
    ResetObjectWorld();
    AddChip(100, 100);  // top 80
    ProbeObject* p = AddProbe(100, 0);
    // The probe's bottom sits 20 below its centre, so the centre is set 20 above the wanted
    // bottom.
    p->y = c.bottom - 20.0f;
    p->vy = 5.0f;
    p->MapCollision();
    EXPECT_EQ(p->onGround, c.lands ? 1 : 0);
    if (c.lands) {
      EXPECT_FLOAT_EQ(p->y, 60.0f);
    } else {
      EXPECT_EQ(p->hitWall, 1);  // deeper than the tolerance: taken as a wall
    }
  }
}

// The probe moves up with its top 5 px inside the chip's bottom of 120. A solid chip pushes the
// top back to 120 (centre 140) and sets vy to 0.1 so the probe starts to fall. A one-way chip
// leaves both y and hitCeiling unchanged.
TEST_F(MapCollisionTest, SolidCeilingStopsOneWayLetsThrough) {
  for (bool solid : {true, false}) {
    SCOPED_TRACE(solid);
    ResetObjectWorld();
    AddChip(100, 100, solid);  // bottom 120
    ProbeObject* p = AddProbe(100, 0);
    p->y = 135.0f;  // top 115, 5 px into the chip
    p->vy = -5.0f;
    p->MapCollision();
    if (solid) {
      EXPECT_EQ(p->hitCeiling, 1);
      EXPECT_FLOAT_EQ(p->y, 140.0f);
      EXPECT_FLOAT_EQ(p->vy, 0.1f);
    } else {
      EXPECT_EQ(p->hitCeiling, 0);
      EXPECT_FLOAT_EQ(p->y, 135.0f);
    }
  }
}

// The bottom is at 125, below the chip's bottom of 120, so the overlap cannot count as a landing
// or a ceiling and is handled as a side hit.
TEST_F(MapCollisionTest, WallReversesOrHolds) {
  for (uint8_t reverse : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(static_cast<int>(reverse));
    ResetObjectWorld();
    AddChip(100, 100);  // left 80
    ProbeObject* p = AddProbe(0, 0);
    p->x = 65.0f;   // right edge 85, 5 px into the wall
    p->y = 105.0f;  // bottom below the chip's bottom: a side hit
    p->vx = 2.0f;
    p->reverseAtWall = reverse;
    p->MapCollision();
    EXPECT_EQ(p->hitWall, 1);
    // A reversing walker is nudged back 4 px; one that keeps its speed is put against the wall.
    EXPECT_FLOAT_EQ(p->x, reverse ? 61.0f : 60.0f);
    EXPECT_FLOAT_EQ(p->vx, reverse ? -2.0f : 2.0f);
  }
}

// The map is 1000 x 600 px. The probe hits the left border, then the right border at width - 20 =
// 980, then the fall-out line at height + 200 = 800. Each border reverses vx even though
// reverseAtWall is 0.
TEST_F(MapCollisionTest, MapBordersAndTheFallOutLine) {
  CurrentMap.widthPx = 1000;
  CurrentMap.heightPx = 600;
  ProbeObject* p = AddProbe(0, 0);
  p->reverseAtWall = 0;  // the borders reverse anyway
  p->x = -25.0f;         // left edge -45
  p->y = 100.0f;
  p->vx = -1.0f;
  p->MapCollision();
  // A left edge of -45 ends up at -39, and vx flips from -1 to 1.
  EXPECT_FLOAT_EQ(p->x - 20.0f, -39.0f);
  EXPECT_FLOAT_EQ(p->vx, 1.0f);
  EXPECT_EQ(p->hitWall, 1);

  p->x = 960.0f;  // right edge 980 = width - 20
  p->MapCollision();
  EXPECT_FLOAT_EQ(p->x + 20.0f, 980.0f);
  EXPECT_FLOAT_EQ(p->vx, -1.0f);

  // A bottom of 799 is still above the line at 600 + 200, so the probe is not killed yet.
  p->y = 779.0f;  // bottom 799
  p->MapCollision();
  EXPECT_EQ(p->isDead, 0);
  p->y = 780.0f;  // bottom 800 = height + 200
  p->MapCollision();
  EXPECT_EQ(p->isDead, 1);
}

// A shootable object with hp 0.5 is below 1 and counts as dying. MapCollision only clears
// onGround: the probe's bottom of 90 is inside the chip, yet it is not moved.
TEST_F(MapCollisionTest, DyingObjectIsLeftAlone) {
  AddChip(100, 100);
  ProbeObject* p = AddProbe(100, 70);
  p->shootable = 1;
  p->hp = 0.5f;
  p->onGround = 1;
  p->MapCollision();
  EXPECT_EQ(p->onGround, 0);
  EXPECT_FLOAT_EQ(p->y, 70.0f);
}

// Kind 20 is built with halfHeight 20 and solidTop (see the construction table), so its top is 80.
// The probe's bottom of 82, falling at vy 2, lands on it and is snapped back to 60.
TEST_F(MapCollisionTest, StandsOnPlatformObjects) {
  cEnemyObjectBase* lift = CreateEnemyObject(100, 100, 20, 0, 0.0f, 0, 0);  // top 80
  ASSERT_NE(lift, nullptr);
  ProbeObject* p = AddProbe(100, 0);
  p->y = 62.0f;
  p->vy = 2.0f;
  p->MapCollision();
  EXPECT_EQ(p->onGround, 1);
  EXPECT_FLOAT_EQ(p->y, 60.0f);
}

// Platforms among the objects (solidTop, or quicksand of kind 95 whatever its flags): a 40 x 40
// platform centred at (200, 200) and a 20 x 20 mover.
TEST_F(MapCollisionTest, PlatformObjectsLandCeilAndWall) {
  struct Case {
    const char* name;
    bool quicksand;
    float x, y, vx, vy;
    int angle;
    // expected
    float xAfter, yAfter, vxAfter, vyAfter;
    uint8_t ground, ceiling, wall;
  };
  // The platform covers 180..220 x 180..220 and the mover is 10 px from its centre to each side.
  // On the top, a bottom of 182 is put back to 180 (y 170). The slope case expects 164, 6 px
  // higher. A head bump moves the top from 218 back to 220 and sets vy to 0.1. A side hit at right
  // edge 185, with the bottom 225 below the platform, ends at x 168 and reverses vx.
  const Case cases[] = {
      {"lands on the top", false, 200, 172, 0, 1, 0, 200, 170, 0, 0, 1, 0, 0},
      {"lands on quicksand", true, 200, 172, 0, 1, 0, 200, 170, 0, 0, 1, 0, 0},
      {"walking down a slope lands higher", false, 200, 172, 2, 1, 0x2000, 200, 164, 2, 0, 1, 0, 0},
      {"bumps its head from below", false, 200, 228, 0, -3, 0, 200, 230, 0, 0.1f, 0, 1, 0},
      {"pushed out of its left side", false, 175, 215, 2, 0, 0, 168, 215, -2, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    if (c.quicksand) {
      cEnemyObjectBase* sand = CreateEnemyObject(200, 200, 95, 0, 0.0f, 0, 0);
      ASSERT_NE(sand, nullptr);
      // Quicksand carries the mover even though its solidTop is 0, so landing on it must not
      // depend on that flag.
      ASSERT_EQ(sand->solidTop, 0);
    } else {
      ProbeObject* platform = AddProbe(200, 200);
      platform->solidTop = 1;
    }
    ProbeObject* p = AddProbe(0, 0, 10, 10);
    p->x = c.x;
    p->y = c.y;
    p->vx = c.vx;
    p->vy = c.vy;
    p->angle = c.angle;
    p->MapCollision();
    EXPECT_FLOAT_EQ(p->x, c.xAfter);
    EXPECT_FLOAT_EQ(p->y, c.yAfter);
    EXPECT_FLOAT_EQ(p->vx, c.vxAfter);
    EXPECT_FLOAT_EQ(p->vy, c.vyAfter);
    EXPECT_EQ(p->onGround, c.ground);
    EXPECT_EQ(p->hitCeiling, c.ceiling);
    EXPECT_EQ(p->hitWall, c.wall);
    // boxLeft is recomputed from the corrected x, so it must follow every push-out.
    EXPECT_FLOAT_EQ(p->boxLeft, c.xAfter - 10.0f);
  }
}

// With camera mode 1 and the camera at x 0, a probe at x 810 moving right has its vx reversed by
// MapCollision.
TEST_F(MapCollisionTest, AutoScrollTurnsObjectsLeavingTheView) {
  CameraState.mode = 1;
  CameraState.x = 0.0f;
  ProbeObject* p = AddProbe(0, 0);
  p->x = 810.0f;
  p->y = 100.0f;
  p->vx = 1.0f;
  p->MapCollision();
  EXPECT_FLOAT_EQ(p->vx, -1.0f);
}

using LedgeTest = ObjectWorldTest;

// The first chip spans 80..120, so the leading edge at 130 (x + 20 when walking right) has no
// floor under it. The test then adds a floor, moves the probe 0.5 px off the floor, stops it, and
// finally takes it off the ground. Only the last of these skips the check, leaving noFloorAhead 0
// and vx unchanged.
TEST_F(LedgeTest, TurnsOnlyWithoutAnExactFloorAhead) {
  AddChip(100, 100);  // 80..120 wide, top 80
  ProbeObject* p = AddProbe(0, 0);
  p->x = 110.0f;  // leading edge 130 when walking right: past the chip
  p->y = 60.0f;
  p->vx = 1.0f;
  p->onGround = 1;
  p->TurnAtLedge();
  EXPECT_EQ(p->noFloorAhead, 1);
  EXPECT_FLOAT_EQ(p->vx, -1.0f);

  // The second chip spans 120..160 and covers the leading edge at 130.
  AddChip(140, 100);  // the floor goes on
  p->vx = 1.0f;
  p->TurnAtLedge();
  EXPECT_EQ(p->noFloorAhead, 0);
  EXPECT_FLOAT_EQ(p->vx, 1.0f);

  p->y = 60.5f;  // not exactly on the floor
  p->TurnAtLedge();
  EXPECT_EQ(p->noFloorAhead, 1);

  p->y = 60.0f;
  p->vx = 0.0f;  // standing still finds no floor ahead
  p->TurnAtLedge();
  EXPECT_EQ(p->noFloorAhead, 1);

  p->onGround = 0;
  p->vx = 1.0f;
  p->TurnAtLedge();
  EXPECT_EQ(p->noFloorAhead, 0);
  EXPECT_FLOAT_EQ(p->vx, 1.0f);
}

using CollideTest = ObjectWorldTest;

// In every case invincibleFrames drops by one, including stomped and dying objects. The hit test
// runs only for an object that is shootable or carries magic, is not stomped and has hp of at
// least 1. The terrain step is skipped only when the object is stomped or has hp below 1.
TEST_F(CollideTest, GatingOfTheCollisionStep) {
  struct Case {
    const char* name;
    float hp;
    uint8_t shootable, carriesMagic, stomped;
    int hitChecks, terrains;
  };
  const Case cases[] = {
      {"shootable", 2.0f, 1, 0, 0, 1, 1},
      {"carries magic only", 1.0f, 0, 1, 0, 1, 1},
      {"neither", 1.0f, 0, 0, 0, 0, 1},
      {"stomped", 2.0f, 1, 0, 1, 0, 0},
      {"dying", 0.5f, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    ProbeObject* p = AddProbe(100, 100);
    p->hp = c.hp;
    p->shootable = c.shootable;
    p->carriesMagic = c.carriesMagic;
    p->stomped = c.stomped;
    p->invincibleFrames = 3;
    p->Collide();
    EXPECT_EQ(p->invincibleFrames, 2);
    EXPECT_EQ(p->hitChecks, c.hitChecks);
    EXPECT_EQ(p->terrains, c.terrains);
  }
}

// A reaction to the object's own death runs in its contact step: the collision step of the
// killing hit still calls it (after the shot test has zeroed stateTimer), and never again.
class DeathWatcher : public cEnemyObjectBase {
 public:
  // calls counts every contact step, and killedCalls counts those that happen in the frame of the
  // kill. timerAtKill keeps stateTimer from that step, and -1 means it never ran.
  int calls = 0, killedCalls = 0, timerAtKill = -1;
  void CheckTerrain() override {
    ++calls;
    if (JustKilled()) {
      ++killedCalls;
      timerAtKill = stateTimer;
    }
  }
};

// A power-1 shot at the object's centre takes its hp from 1 to 0. The same Collide then runs the
// contact step once, with stateTimer already zeroed. After that, a second shot and two more
// Collide calls run no further contact steps, because hp is below 1.
TEST_F(CollideTest, ContactStepSeesTheKillingHitOnce) {
  auto* o = new DeathWatcher();
  ObjectLists::EnemyObjects.push_back(o);
  o->x = 200.0f;
  o->y = 100.0f;
  o->shootable = 1;
  o->hp = 1.0f;
  o->stateTimer = 40;
  ActivateBullet(1, 1, 200.0f, 100.0f, 1);
  o->Collide();
  EXPECT_EQ(o->calls, 1);
  EXPECT_EQ(o->killedCalls, 1);
  EXPECT_EQ(o->timerAtKill, 0);
  ActivateBullet(1, 1, 200.0f, 100.0f, 1);
  o->Collide();
  o->Collide();
  EXPECT_EQ(o->calls, 1);
}

using HitCheckTest = ObjectWorldTest;

TEST_F(HitCheckTest, StaffSwingStealsTheMagic) {
  // A bullet of kind 0 hits during player motion 18 or 19. It sits 79 px away, inside hitRadius 20
  // + 60 = 80. The hit takes the magic, marks noDeathBurst, sets hit stop and shake, and costs 1
  // hp. It also spawns a kind-200 pickup whose mode is the old magicKind 8 and whose param is 600.
  // The pickup's vx is +2 for motion 18 and -2 for motion 19.
  for (int motion : {18, 19}) {
    SCOPED_TRACE(motion);
    ResetObjectWorld();
    Player.motion = motion;
    ProbeObject* p = AddProbe(200, 100);
    p->hitRadius = 20;
    p->hp = 5.0f;
    p->shootable = 1;
    p->carriesMagic = 1;
    p->magicKind = 8;
    ActivateBullet(1, 0, 200.0f + 79.0f, 100.0f, 1);  // inside hitRadius + 60
    p->AttackHitCheck();
    EXPECT_EQ(p->carriesMagic, 0);
    EXPECT_EQ(p->noDeathBurst, 1);
    EXPECT_EQ(StageState.hitStopFrames, 9 + 1);
    EXPECT_FLOAT_EQ(CameraState.shakePower, 3.0f);
    EXPECT_EQ(CameraState.shakeFrames, 5);
    EXPECT_FLOAT_EQ(p->hp, 4.0f);
    ASSERT_EQ(CountKind(200), 1);
    const cEnemyObjectBase* pickup = ObjectLists::EnemyObjects.back();
    EXPECT_EQ(pickup->mode, 8);
    EXPECT_EQ(pickup->param, 600);
    EXPECT_FLOAT_EQ(pickup->vx, motion == 18 ? 2.0f : -2.0f);
  }
}

// A bullet with radius 0 exactly 80 px away, which equals hitRadius + 60, misses the swing.
// Neither the magic nor hp changes.
TEST_F(HitCheckTest, StaffReachEndsAtHitRadiusPlusSixty) {
  ProbeObject* p = AddProbe(200, 100);
  p->hitRadius = 20;
  p->hp = 5.0f;
  p->carriesMagic = 1;
  p->magicKind = 8;
  ActivateBullet(1, 0, 280.0f, 100.0f, 1, 0);  // exactly 80 away, radius 0
  p->AttackHitCheck();
  EXPECT_EQ(p->carriesMagic, 1);
  EXPECT_FLOAT_EQ(p->hp, 5.0f);
}

// Kind 136 is not shootable but carries magic kind 12. The swing still costs it 1 hp and spawns a
// pickup whose mode is 12.
TEST_F(HitCheckTest, StaffHurtsWhatShotsCannot) {
  // A magic carrier that is not shootable still loses its magic and takes the swing's power.
  cEnemyObjectBase* biri = CreateEnemyObject(200, 100, 136, 0, 0.0f, 0, 0);
  ASSERT_NE(biri, nullptr);
  ASSERT_EQ(biri->shootable, 0);
  const float hp = biri->hp;
  ActivateBullet(1, 0, biri->x, biri->y, 1);
  biri->AttackHitCheck();
  EXPECT_EQ(biri->carriesMagic, 0);
  EXPECT_FLOAT_EQ(biri->hp, hp - 1.0f);
  ASSERT_GE(CountKind(200), 1);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->mode, 12);
}

TEST_F(HitCheckTest, ShotsHitByCircleOrBox) {
  struct Case {
    const char* name;
    uint8_t fixedBox;
    float bx, by;
    int radius;
    bool hits;
  };
  // Without fixedBox, a hit needs the distance to be at most hitRadius + bullet radius, so 40 hits
  // and 40.5 misses. With fixedBox, the 180..220 x 80..120 box grows by the radius 10 on each side
  // as a square. The corner point (230, 130) therefore still hits, while x 231 misses.
  const Case cases[] = {
      {"circle edge", 0, 240.0f, 100.0f, 20, true},  // distance 40 = 20 + 20
      {"circle miss", 0, 240.5f, 100.0f, 20, false},
      {"box corner", 1, 230.0f, 130.0f, 10, true},  // box 180..220 x 80..120, touching corner
      {"box miss", 1, 231.0f, 100.0f, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    ProbeObject* p = AddProbe(200, 100);
    p->shootable = 1;
    p->hp = 10.0f;
    p->fixedBox = c.fixedBox;
    cPlayerBullet* b = ActivateBullet(2, 1, c.bx, c.by, 2, c.radius);
    p->AttackHitCheck();
    EXPECT_FLOAT_EQ(p->hp, c.hits ? 8.0f : 10.0f);
    // Each hit spends one of the bullet's hits, 1 down to 0. A miss leaves it unspent, and
    // lastBulletKind stays 0.
    EXPECT_EQ(b->hits, c.hits ? 0 : 1);
    EXPECT_EQ(p->lastBulletKind, c.hits ? 1 : 0);
    if (c.hits) {
      // A power-2 hit gives 6 shake frames at power 2.
      EXPECT_EQ(CameraState.shakeFrames, 6);
      EXPECT_FLOAT_EQ(CameraState.shakePower, 2.0f);
    }
  }
}

TEST_F(HitCheckTest, InvincibilityImmunityAndBombHitStop) {
  ProbeObject* p = AddProbe(200, 100);
  p->shootable = 1;
  p->hp = 10.0f;
  p->invincibleFrames = 4;
  // While invincibleFrames is above 0 the shot does nothing: hp stays at 10 and the bullet keeps
  // its hit.
  cPlayerBullet* b = ActivateBullet(1, 1, 200.0f, 100.0f, 1);
  p->AttackHitCheck();
  EXPECT_FLOAT_EQ(p->hp, 10.0f);
  EXPECT_EQ(b->hits, 1);  // no pierce spent

  p->invincibleFrames = 0;
  // A bullet whose kind equals immuneBulletKind, 3 here, is ignored in the same way.
  p->immuneBulletKind = 3;
  b = ActivateBullet(1, 3, 200.0f, 100.0f, 1);
  p->AttackHitCheck();
  EXPECT_FLOAT_EQ(p->hp, 10.0f);
  EXPECT_EQ(b->hits, 1);

  // Immune kind 0 excludes nothing; a bomb adds five hit-stop frames to Damage's one.
  p->immuneBulletKind = 0;
  // A power-3 bullet of kind 6 costs 3 hp, giving hp 7. It leaves 1 + 5 = 6 hit-stop frames.
  ActivateBullet(1, 6, 200.0f, 100.0f, 3);
  StageState.hitStopFrames = 0;
  p->AttackHitCheck();
  EXPECT_FLOAT_EQ(p->hp, 7.0f);
  EXPECT_EQ(StageState.hitStopFrames, 6);
  EXPECT_EQ(CameraState.shakeFrames, 8);  // 3 x 3 capped at 8
}

// Two live bullets overlap the object in one call. Only the first one applies its damage and
// spends its hit, so hp drops by 1 and the second bullet keeps its hit.
TEST_F(HitCheckTest, TwoShotsInOneFrameOnlyTheFirstCounts) {
  ProbeObject* p = AddProbe(200, 100);
  p->shootable = 1;
  p->hp = 10.0f;
  cPlayerBullet* first = ActivateBullet(1, 1, 200.0f, 100.0f, 1);
  cPlayerBullet* second = ActivateBullet(2, 1, 200.0f, 100.0f, 1);
  p->AttackHitCheck();
  EXPECT_FLOAT_EQ(p->hp, 9.0f);
  EXPECT_EQ(first->hits, 0);
  EXPECT_EQ(second->hits, 1);
}

TEST_F(HitCheckTest, KillingHitKnocksAwayFromTheHeroine) {
  struct Case {
    const char* name;
    float playerX;
    int bulletKind;
    float playerVy;
    float vx, vy;
  };
  // The knockback vx is 8 away from the player's x: -8 when she is at 500, right of 200, and +8
  // when she is at 0. vy is -3, except with bullet kind 4 while the player rises (vy -4), which
  // gives -12.
  const Case cases[] = {
      {"heroine to the right", 500.0f, 1, 0.0f, -8.0f, -3.0f},
      {"heroine to the left", 0.0f, 1, 0.0f, 8.0f, -3.0f},
      {"sword while rising", 0.0f, 4, -4.0f, 8.0f, -12.0f},
      {"sword while falling", 0.0f, 4, 2.0f, 8.0f, -3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    Player.posX = c.playerX;
    Player.vy = c.playerVy;
    ProbeObject* p = AddProbe(200, 100);
    p->shootable = 1;
    p->hp = 1.0f;
    p->hurtsPlayer = p->solidTop = p->carriesMagic = p->reverseAtWall = 1;
    p->stateTimer = 33;
    ActivateBullet(1, c.bulletKind, 200.0f, 100.0f, 1);
    p->AttackHitCheck();
    // The killing hit clears hurtsPlayer, solidTop, reverseAtWall and carriesMagic, and zeroes
    // stateTimer.
    EXPECT_LE(p->hp, 0.0f);
    EXPECT_EQ(p->stateTimer, 0);
    EXPECT_EQ(p->hurtsPlayer, 0);
    EXPECT_EQ(p->solidTop, 0);
    EXPECT_EQ(p->reverseAtWall, 0);
    EXPECT_EQ(p->carriesMagic, 0);
    EXPECT_FLOAT_EQ(p->vx, c.vx);
    EXPECT_FLOAT_EQ(p->vy, c.vy);
  }
}

// No bullet is active. With hp 3, which is at least 1, AttackHitCheck still clears noDeathBurst.
TEST_F(HitCheckTest, RobbedEarlierShowsItsBurstLater) {
  ProbeObject* p = AddProbe(200, 100);
  p->shootable = 1;
  p->hp = 3.0f;
  p->noDeathBurst = 1;  // robbed on an earlier frame
  p->AttackHitCheck();  // no bullet: the flag clears while hp >= 1
  EXPECT_EQ(p->noDeathBurst, 0);
}

}  // namespace

}  // namespace objects_collision_test
}  // namespace
