// The rabbits: the walk cycle's pace and facing, the jump on appearing, the crusher's drop, rest,
// rise and re-arm, the sparking rabbit's spell and pause, and the backwards hopper.
#include <utility>
#include <vector>

#include "ObjectTestWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/Rabbits.h"
#include "platform/CSprite2D.h"
#include "support/StageRunner.h"

namespace {
namespace rabbits_test {

namespace {

using RabbitTest = ObjectWorldTest;

// A row of solid chips whose tops lie at `top`, from x0 to x1.
void AddFloor(float x0, float x1, float top) {
  for (float cx = x0; cx <= x1; cx += 40.0f) AddChip(cx, top + 20.0f);
}

// One world step as the stage runs it: the update pass, then the contact pass.
void Step(cEnemyObjectBase& o) {
  o.Update();
  o.Collide();
}

struct WalkCase {
  float vx;
  int period;
  bool right;
};

TEST(RabbitDrawTest, WalkPeriodFollowsSpeedAndRestFacesRight) {
  StageRunner run;
  const WalkCase cases[] = {{0.0f, 9, true},  {1.0f, 8, true}, {-1.0f, 8, false}, {7.0f, 2, true},
                            {-7.9f, 2, false}, {8.0f, 3, true}, {20.0f, 3, true},   {-20.0f, 3, false},
                            {1e30f, 3, true},  {-1e30f, 3, false}};
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "vx " << c.vx);
    KuroUsagi r;  // row 32
    r.x = 200.0f;
    r.y = 100.0f;
    r.vx = c.vx;
    const float strip = c.right ? 246.0f : 0.0f;
    // The draw counts one up before picking: p-1 shows cell 1, 5p-1 wraps to cell 0.
    for (const auto& [counter, cell] : {std::pair{c.period - 1, 1}, std::pair{c.period * 5 - 1, 0},
                                        std::pair{c.period * 5 - 2, 4}}) {
      SlotSprite(13)->ResetBuffer();
      r.animCounter = counter;
      r.DrawFrame();
      const std::vector<QuadRecord> q = StageRunner::Quads(13);
      ASSERT_EQ(q.size(), 1u);
      EXPECT_FLOAT_EQ(q[0].sx, 41.0f * static_cast<float>(cell) + strip);
      EXPECT_FLOAT_EQ(q[0].sy, 32.0f);
      EXPECT_FLOAT_EQ(q[0].x, 200.0f - 20.0f);
      EXPECT_FLOAT_EQ(q[0].y, 100.0f - 12.0f);
      EXPECT_FLOAT_EQ(q[0].w, 41.0f);
      EXPECT_FLOAT_EQ(q[0].h, 32.0f);
    }
  }
  SlotSprite(13)->ResetBuffer();
}

TEST_F(RabbitTest, JumpOnAppearingStartsInFirstFrameForNormalSecondForKuro) {
  cEnemyObjectBase* normal = CreateEnemyObject(300.0f, 300.0f, 1, 0, 0.0f, 0, 6);
  cEnemyObjectBase* kuro = CreateEnemyObject(600.0f, 300.0f, 2, 0, 0.0f, 0, 6);
  const float n0 = normal->y, k0 = kuro->y;
  normal->Update();
  kuro->Update();
  EXPECT_FLOAT_EQ(normal->vy, -6.0f + 0.3f);
  EXPECT_FLOAT_EQ(normal->y, n0 + (-6.0f + 0.3f));
  EXPECT_FLOAT_EQ(kuro->y, k0 + 0.3f);  // gravity alone
  EXPECT_FLOAT_EQ(kuro->vy, -6.0f);
  const float k1 = kuro->y;
  kuro->Update();
  EXPECT_FLOAT_EQ(kuro->y, k1 + (-6.0f + 0.3f));
}

TEST_F(RabbitTest, PinkInModeOneHopsBackwardsButFacesByItsSpeed) {
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* pink = CreateEnemyObject(300.0f, 300.0f, 4, 1, 2.0f, 0, 0);
  const float x0 = pink->x;
  pink->Update();  // vy was 0: the hop starts at once
  EXPECT_FLOAT_EQ(pink->x, x0 - 2.0f);
  EXPECT_FLOAT_EQ(pink->vy, -6.55f);
  SlotSprite(13)->ResetBuffer();
  pink->DrawFrame();
  const std::vector<QuadRecord> q = StageRunner::Quads(13);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_GE(q[0].sx, 246.0f);  // right-facing strip
  EXPECT_FLOAT_EQ(q[0].sy, 96.0f);
  SlotSprite(13)->ResetBuffer();
}

// The crusher under a ceiling above a floor: it drops when she comes within 160 px, gathering
// 0.4 a frame, shakes the screen on landing, rests 80 frames, rises at 2 px a frame and re-arms
// 240 frames after the landing.
TEST_F(RabbitTest, DossunDropsRestsRisesAndRearmsUnderItsCeiling) {
  AddFloor(100.0f, 700.0f, 500.0f);
  AddFloor(100.0f, 700.0f, 80.0f);  // ceiling chips span 80..120
  auto* d = static_cast<DossunUsagi*>(CreateEnemyObject(400.0f, 160.0f, 11, 0, 0.0f, 0, 0));
  d->y = 160.0f;  // top against the ceiling
  Player.posX = d->x + 160.0f;
  Player.posY = 480.0f;
  for (int i = 0; i < 5; ++i) Step(*d);
  EXPECT_EQ(d->mode, 0);  // 160 px away is not close enough
  EXPECT_FLOAT_EQ(d->y, 160.0f);

  Player.posX = d->x + 159.0f;
  Step(*d);
  ASSERT_EQ(d->mode, 1);
  float vy = 0.0f, y = d->y;
  int frames = 0;
  while (d->mode == 1 && frames < 200) {
    d->Update();
    if (vy < 8.0f) vy += 0.4f;
    y += vy;
    EXPECT_FLOAT_EQ(d->vy, vy);
    EXPECT_FLOAT_EQ(d->y, y);
    d->Collide();
    y = d->y;
    ++frames;
  }
  ASSERT_EQ(d->mode, 2);
  EXPECT_FLOAT_EQ(d->y + 40.0f, 500.0f);  // standing on the floor
  EXPECT_FLOAT_EQ(CameraState.shakePower, 3.0f);
  EXPECT_EQ(CameraState.shakeFrames, 10);
  Player.posX = 3000.0f;  // out of reach, so it waits once re-armed

  const float landed = d->y;
  for (int t = 1; t <= 81; ++t) Step(*d);
  EXPECT_FLOAT_EQ(d->y, landed);  // rested 80 frames, the 81st turns it to rising
  EXPECT_EQ(d->mode, 3);
  Step(*d);
  EXPECT_FLOAT_EQ(d->y, landed - 2.0f);
  while (d->stateTimer < 239) Step(*d);
  EXPECT_FLOAT_EQ(d->y, 160.0f);  // back under the ceiling
  EXPECT_EQ(d->mode, 3);
  Step(*d);
  EXPECT_EQ(d->mode, 0);
  EXPECT_EQ(d->stateTimer, 0);
}

TEST_F(RabbitTest, DossunWithoutCeilingRisesForever) {
  AddFloor(100.0f, 700.0f, 500.0f);
  cEnemyObjectBase* d = CreateEnemyObject(400.0f, 200.0f, 11, 0, 0.0f, 0, 0);
  Player.posX = 400.0f;
  while (d->mode != 3) Step(*d);
  Player.posX = 3000.0f;
  for (int i = 0; i < 400; ++i) {
    const float before = d->y;
    Step(*d);
    ASSERT_EQ(d->mode, 3);
    ASSERT_FLOAT_EQ(d->y, before - 2.0f);
  }
}

// She stands 50 px away on the same floor: it sparks from its 81st frame for 180 frames
// (untouchable from above, radius 22), then walks 121 frames before it can spark again.
TEST_F(RabbitTest, KiSparksWhenCloseThenWaits) {
  AddFloor(100.0f, 900.0f, 500.0f);
  cEnemyObjectBase* ki = CreateEnemyObject(400.0f, 480.0f, 9, 0, 0.0f, 0, 0);
  Player.posX = 450.0f;
  Player.posY = 470.0f;
  std::vector<int> starts, ends;
  for (int frame = 1; frame <= 400; ++frame) {
    const int before = ki->mode;
    Step(*ki);
    if (before == 0 && ki->mode == 1) starts.push_back(frame);
    if (before == 1 && ki->mode == 0) ends.push_back(frame);
    if (ki->mode == 1 && before == 1) {
      EXPECT_EQ(ki->hitRadius, 22);
      EXPECT_EQ(ki->stompable, 0);
      EXPECT_EQ(ki->diesByStomp, 0);
    }
    if (ki->mode == 0 && before == 0 && frame > 1) {
      EXPECT_EQ(ki->hitRadius, 17);
      EXPECT_EQ(ki->stompable, 1);
    }
  }
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(starts[0], 81);
  EXPECT_EQ(ends[0], 81 + 181);
  EXPECT_EQ(starts[1], 81 + 181 + 121);
}

// Only mode 1 sparks and mode 0 walks: a sparking rabbit placed with any other mode stands where
// it is, sparks never and keeps its constructor's touch values, even with the heroine beside it.
TEST_F(RabbitTest, KiInAnyOtherModeStandsStill) {
  for (int mode : {2, 5, -1}) {
    SCOPED_TRACE(mode);
    ResetObjectWorld();
    AddFloor(100.0f, 900.0f, 500.0f);
    cEnemyObjectBase* ki = CreateEnemyObject(400.0f, 480.0f, 9, mode, 1.5f, 0, 0);
    ki->mode = mode;
    Player.posX = 420.0f;
    Player.posY = 470.0f;
    const float x0 = ki->x, y0 = ki->y;
    const int radius = ki->hitRadius;
    const uint8_t stompable = ki->stompable;
    for (int frame = 1; frame <= 200; ++frame) Step(*ki);
    EXPECT_EQ(ki->mode, mode);
    EXPECT_FLOAT_EQ(ki->x, x0);
    EXPECT_FLOAT_EQ(ki->y, y0);
    EXPECT_EQ(CountActiveEffects(26), 0);
    EXPECT_EQ(ki->hitRadius, radius);
    EXPECT_EQ(ki->stompable, stompable);
  }
}

// A wall four tiles high in its way: it jumps once (-9), cannot clear it, and turns back on its
// 31st frame against the wall, then walks away.
TEST_F(RabbitTest, AkaJumpsOnceAtAHighWallAndTurnsOnItsThirtyFirstWallFrame) {
  // Chips in map order, top row first: the wall, then the floor.
  for (float cy = 320.0f; cy <= 480.0f; cy += 40.0f) AddChip(600.0f, cy);  // wall face at x 580
  AddFloor(100.0f, 1000.0f, 500.0f);
  auto* aka = static_cast<AkaUsagi*>(CreateEnemyObject(500.0f, 480.0f, 3, 0, 1.0f, 0, 0));
  int jumps = 0, wallFrames = 0, turnedOn = -1;
  for (int frame = 1; frame <= 200 && turnedOn < 0; ++frame) {
    const bool atWall = aka->hitWall == 1;  // what this frame's Move sees
    const float vxBefore = aka->vx;
    aka->Update();
    if (aka->vy == -9.0f + 0.3f) ++jumps;
    if (atWall) ++wallFrames;
    if (vxBefore > 0.0f && aka->vx < 0.0f) turnedOn = wallFrames;
    aka->Collide();
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(turnedOn, 31);
  EXPECT_EQ(aka->wallFrames, 31);
  EXPECT_EQ(aka->onGround, 0);  // still in the air from its one jump
  for (int i = 0; i < 120; ++i) Step(*aka);
  EXPECT_LT(aka->vx, 0.0f);
  EXPECT_LT(aka->x, 500.0f);
  EXPECT_EQ(aka->onGround, 1);
  EXPECT_EQ(aka->wallFrames, 0);
}

// Placed just above the floor it counts as having walked off an edge: it hops at once and stays
// in the hop until it has lived 61 frames, though it lands before that.
TEST_F(RabbitTest, MurasakiPlacedInTheAirHopsAndWaitsOutItsFirstSixtyFrames) {
  AddFloor(100.0f, 1000.0f, 500.0f);
  cEnemyObjectBase* m = CreateEnemyObject(400.0f, 470.0f, 5, 0, 0.0f, 0, 0);
  Step(*m);
  EXPECT_EQ(m->mode, 1);
  EXPECT_FLOAT_EQ(m->vy, -8.0f);
  for (int frame = 2; frame <= 60; ++frame) {
    Step(*m);
    ASSERT_EQ(m->mode, 1) << frame;
  }
  EXPECT_EQ(m->onGround, 1);
  EXPECT_FLOAT_EQ(m->y, 480.0f);
  Step(*m);
  EXPECT_EQ(m->mode, 0);
  for (int i = 0; i < 30; ++i) Step(*m);
  EXPECT_EQ(m->mode, 0);  // standing: no further hop
}

// The blue rabbit keeps to its floor, and turns about every 50th frame while she is near.
TEST_F(RabbitTest, AoKeepsToItsFloorAndTurnsNearHer) {
  AddFloor(200.0f, 600.0f, 500.0f);  // the floor spans 180..620
  cEnemyObjectBase* ao = CreateEnemyObject(400.0f, 480.0f, 6, 0, 2.0f, 0, 0);
  for (int i = 0; i < 600; ++i) {
    Step(*ao);
    ASSERT_FLOAT_EQ(ao->y, 480.0f) << i;
    ASSERT_GE(ao->x, 180.0f);
    ASSERT_LE(ao->x, 620.0f);
  }

  struct Near {
    float gap;
    std::vector<int> turns;
  };
  for (const Near& c : {Near{100.0f, {50, 100, 150}}, Near{-100.0f, {50, 100, 150}}, Near{160.0f, {}}}) {
    SCOPED_TRACE(c.gap);
    ResetObjectWorld();
    AddFloor(0.0f, 1200.0f, 500.0f);
    cEnemyObjectBase* r = CreateEnemyObject(600.0f, 480.0f, 6, 0, 0.5f, 0, 0);
    std::vector<int> turns;
    for (int frame = 1; frame <= 160; ++frame) {
      Player.posX = r->x + c.gap;
      const float before = r->vx;
      Step(*r);
      if (r->vx != before) turns.push_back(frame);
    }
    EXPECT_EQ(turns, c.turns);
  }
}

// The ribbon rabbit jumps with her on every 10th frame when she is rising fast, within 300 px,
// and not below it, and it stands on ground.
TEST_F(RabbitTest, RibonJumpsWithHerOnlyWhenEveryTestHolds) {
  struct JumpCase {
    const char* name;
    float gap, playerVy, playerAbove;
    bool jumps;
  };
  const JumpCase cases[] = {
      {"rising near", 100.0f, -3.0f, 50.0f, true},    {"level", -299.0f, -5.0f, 0.0f, true},
      {"too slow", 100.0f, -2.9f, 50.0f, false},      {"too far", 300.0f, -5.0f, 50.0f, false},
      {"she is below it", 100.0f, -5.0f, -1.0f, false},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    AddFloor(0.0f, 1200.0f, 500.0f);
    cEnemyObjectBase* r = CreateEnemyObject(600.0f, 480.0f, 7, 0, 0.0f, 0, 0);
    Player.posX = r->x + c.gap;
    Player.posY = r->y - c.playerAbove;
    Player.vy = c.playerVy;
    for (int frame = 1; frame <= 9; ++frame) {
      Step(*r);
      ASSERT_FLOAT_EQ(r->vy, 0.0f) << frame;
    }
    Step(*r);
    EXPECT_FLOAT_EQ(r->vy, c.jumps ? -10.0f : 0.0f);
  }
  // In the air it does not jump again.
  ResetObjectWorld();
  cEnemyObjectBase* r = CreateEnemyObject(600.0f, 300.0f, 7, 0, 0.0f, 0, 0);
  Player.posX = r->x;
  Player.posY = r->y - 10.0f;
  Player.vy = -5.0f;
  for (int frame = 1; frame <= 10; ++frame) Step(*r);
  EXPECT_GT(r->vy, 0.0f);
}

}  // namespace

}  // namespace rabbits_test
}  // namespace
