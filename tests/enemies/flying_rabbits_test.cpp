// The flying rabbits: the flight and the cast of each colour, the shot frames and what they fire,
// the window guards, facing straight up or down, walls, and the homing rabbit's heading.
#include <vector>

#include "CastRecorder.h"
#include "core/SpriteSlots.h"
#include "enemies/FlyingRabbits.h"
#include "platform/CSprite2D.h"
#include "support/StageRunner.h"

namespace {
namespace flying_rabbits_test {

namespace {

using FlyingRabbitTest = ObjectWorldTest;

struct FlyerCase {
  int kind;
  int switchStep;               // the step its cast begins (the flight time passed)
  std::vector<int> shotFrames;  // cast frames, one entry per object made
  int bulletKind, bulletMode;
  std::vector<int> flashes;     // cast frames of effect 9
  int castEnd;
};

std::vector<int> Repeat(std::vector<int> frames, int times) {
  std::vector<int> out;
  for (int f : frames)
    for (int i = 0; i < times; ++i) out.push_back(f);
  return out;
}

// Hovering in place (speed 0, heading right), the heroine 100 px to its left.
TEST_F(FlyingRabbitTest, EveryColourCastsOnItsFrames) {
  const FlyerCase cases[] = {
      {140, 241, {30, 40, 50, 60, 70}, 400, 10, {0}, 70},
      {141, 241, {40, 80, 120, 160, 200, 240}, 400, 7, {0}, 245},
      {142, 241, Repeat({30, 40, 50, 60}, 6), 400, 4, {0}, 60},
      {143, 241, {30, 40, 50, 60}, 401, 0, {0}, 65},
      {144, 151, {30, 60, 90, 120, 150}, 400, 8, {0, 30, 60, 90, 120, 150}, 175},
      {145, 241, Repeat({30}, 4), 400, 23, {0}, 65},
      {146, 241, {40, 60, 80, 100, 120}, 400, 9, {0}, 125},
  };
  for (const FlyerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    ResetObjectWorld();
    cEnemyObjectBase* r = CreateEnemyObject(400.0f, 300.0f, c.kind, 0, 0.0f, 0, 0);
    Player.posX = 300.0f;
    Player.posY = 300.0f;
    int switchStep = -1, endStep = -1, last = 0;
    const CastLog log = RecordSteps(*r, c.switchStep + c.castEnd + 3, [&](int f) {
      if (last == 0 && r->mode == 1) switchStep = f;
      if (last == 1 && r->mode == 0) endStep = f;
      last = r->mode;
    });
    ASSERT_EQ(switchStep, c.switchStep);
    EXPECT_EQ(endStep, c.switchStep + c.castEnd);
    std::vector<int> shots, flashes;
    for (const MadeObject& o : log.made) {
      shots.push_back(o.frame - switchStep);
      EXPECT_EQ(o.kind, c.bulletKind);
      EXPECT_EQ(o.mode, c.bulletMode);
    }
    for (int f : log.flashFrames) flashes.push_back(f - switchStep);
    EXPECT_EQ(shots, c.shotFrames);
    EXPECT_EQ(flashes, c.flashes);
    EXPECT_FLOAT_EQ(r->x, 400.0f);
    EXPECT_FLOAT_EQ(r->y, 300.0f);
  }
}

// The bullets themselves: directions (16 bits), speeds and where they start.
TEST_F(FlyingRabbitTest, ShotsAimAndSpreadAsTheirColourSays) {
  // Red: aimed at her (level, to the right: 0) plus rand() % 10000 - 5000.
  cEnemyObjectBase* red = CreateEnemyObject(400.0f, 300.0f, 140, 1, 0.0f, 0, 0);
  Player.posX = 600.0f;
  Player.posY = 300.0f;
  CastLog log = RecordSteps(*red, 70);
  ASSERT_EQ(log.made.size(), 5u);
  ReferenceRand rr;
  for (const MadeObject& o : log.made) {
    EXPECT_EQ(o.param, (rr.Next() % 10000 - 5000) & 0xFFFF);
    EXPECT_FLOAT_EQ(o.speed, 0.03f);
  }

  // Blue: rings of six, 0x2AAA apart.
  ResetObjectWorld();
  cEnemyObjectBase* ao = CreateEnemyObject(400.0f, 300.0f, 142, 1, 0.0f, 0, 0);
  log = RecordSteps(*ao, 30);
  ASSERT_EQ(log.made.size(), 6u);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(log.made[static_cast<std::size_t>(k - 1)].param, 0x2AAA * k);

  // Black: four shots along one aim at four speeds.
  ResetObjectWorld();
  cEnemyObjectBase* kuro = CreateEnemyObject(400.0f, 300.0f, 145, 1, 0.0f, 0, 0);
  Player.posX = 400.0f;
  Player.posY = 500.0f;  // straight below: 0x4000
  log = RecordSteps(*kuro, 30);
  ASSERT_EQ(log.made.size(), 4u);
  const float speeds[] = {1.0f, 3.0f, 5.0f, 7.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(log.made[i].param, 0x4000);
    EXPECT_FLOAT_EQ(log.made[i].speed, speeds[i]);
  }

  // Pink heading right: rand() % 1000 - 11384, masked.
  ResetObjectWorld();
  cEnemyObjectBase* pink = CreateEnemyObject(400.0f, 300.0f, 144, 1, 0.0f, 0, 0);
  log = RecordSteps(*pink, 60);
  ASSERT_EQ(log.made.size(), 2u);
  rr = ReferenceRand{};
  for (const MadeObject& o : log.made) EXPECT_EQ(o.param, (rr.Next() % 1000 - 11384) & 0xFFFF);

  // White: stars over her, from the top of the view.
  ResetObjectWorld();
  CameraState.y = 50.0f;
  cEnemyObjectBase* siro = CreateEnemyObject(400.0f, 300.0f, 146, 1, 0.0f, 0, 0);
  Player.posX = 700.0f;
  log = RecordSteps(*siro, 60);
  ASSERT_EQ(log.made.size(), 2u);
  rr = ReferenceRand{};
  for (const MadeObject& o : log.made) {
    EXPECT_FLOAT_EQ(o.x, static_cast<float>(static_cast<int>(700.0f - 400.0f + static_cast<float>(rr.Next() % 800))));
    EXPECT_FLOAT_EQ(o.y, 50.0f - 70.0f);
    EXPECT_EQ(o.param, 0x4BB8);
  }
}

// The thunder rabbit's bolts fall ever further ahead of it, 2 px per cast frame; heading
// straight up (cos 0) counts as facing left.
TEST_F(FlyingRabbitTest, ThunderBoltsFallAheadAndStraightDownCastsLeft) {
  struct Heading {
    int param;
    float side;
  };
  for (const Heading h : {Heading{0, 1.0f}, Heading{0x8000, -1.0f}, Heading{0xC000, -1.0f}}) {
    SCOPED_TRACE(h.param);
    ResetObjectWorld();
    CameraState.y = 20.0f;
    cEnemyObjectBase* ki = CreateEnemyObject(400.0f, 300.0f, 141, 1, 0.0f, 0, h.param);
    ki->angle = h.param;  // started in the cast: its heading is the map's
    const CastLog log = RecordSteps(*ki, 200);
    ASSERT_EQ(log.made.size(), 5u);
    EXPECT_EQ(log.made[3].frame, 160);
    EXPECT_FLOAT_EQ(log.made[3].x, 400.0f + h.side * 320.0f);
    EXPECT_FLOAT_EQ(log.made[3].y, 20.0f - 60.0f);
  }
  // The pink one casts its left-hand arc when heading straight up.
  ResetObjectWorld();
  cEnemyObjectBase* pink = CreateEnemyObject(400.0f, 300.0f, 144, 1, 0.0f, 0, 0xC000);
  pink->angle = 0xC000;
  const CastLog log = RecordSteps(*pink, 30);
  ASSERT_EQ(log.made.size(), 1u);
  ReferenceRand rr;
  EXPECT_EQ(log.made[0].param, (-21384 - rr.Next() % 1000) & 0xFFFF);
}

// Out of view the pink rabbit flies on in its cast without shooting, and ends the cast at once
// when it is back in view after its 175 frames.
TEST_F(FlyingRabbitTest, PinkOutOfViewFliesOnAndEndsAtOnceBackInView) {
  cEnemyObjectBase* pink = CreateEnemyObject(400.0f, 300.0f, 144, 0, 1.0f, 0, 0);
  RecordSteps(*pink, 151);
  ASSERT_EQ(pink->mode, 1);
  RecordSteps(*pink, 100);  // cast frames 1..100: shots at 30, 60, 90
  CameraState.x = 5000.0f;
  float lastX = pink->x;
  const CastLog away = RecordSteps(*pink, 100, [&](int) {
    EXPECT_FLOAT_EQ(pink->x, lastX + 1.0f);
    lastX = pink->x;
  });
  EXPECT_TRUE(away.made.empty());
  EXPECT_TRUE(away.flashFrames.empty());
  EXPECT_EQ(pink->mode, 1);
  EXPECT_EQ(pink->stateTimer, 200);
  CameraState.x = pink->x - 1000.0f;
  const CastLog back = RecordSteps(*pink, 1);
  EXPECT_EQ(pink->mode, 0);
  EXPECT_EQ(pink->stateTimer, 0);
  EXPECT_TRUE(back.made.empty());

  // The red one out of view only skips its shots: its cast ends on time.
  ResetObjectWorld();
  cEnemyObjectBase* red = CreateEnemyObject(400.0f, 300.0f, 140, 1, 0.0f, 0, 0);
  CameraState.x = 400.0f - 1000.0f;  // outside the shot window, inside the wide one
  const CastLog quiet = RecordSteps(*red, 70);
  EXPECT_TRUE(quiet.made.empty());
  EXPECT_EQ(red->mode, 0);
}

TEST_F(FlyingRabbitTest, FlightPassesWallsAndWhiteHangsOutOfView) {
  for (float cy = 220.0f; cy <= 380.0f; cy += 40.0f) AddChip(500.0f, cy);
  cEnemyObjectBase* red = CreateEnemyObject(400.0f, 300.0f, 140, 0, 2.0f, 0, 0);
  RecordSteps(*red, 100);
  EXPECT_FLOAT_EQ(red->x, 600.0f);
  EXPECT_FLOAT_EQ(red->y, 300.0f);

  ResetObjectWorld();
  cEnemyObjectBase* siro = CreateEnemyObject(400.0f, 300.0f, 146, 0, 2.0f, 0, 0x4000);
  CameraState.y = 300.0f + 200.0f + 1.0f;  // y below camera y - 200
  RecordSteps(*siro, 300);
  EXPECT_FLOAT_EQ(siro->y, 300.0f);
  EXPECT_EQ(siro->mode, 0);
  CameraState.y = 0.0f;
  RecordSteps(*siro, 1);
  EXPECT_EQ(siro->mode, 1);  // its timer ran on: it casts at once
  EXPECT_FLOAT_EQ(siro->y, 302.0f);
}

// The green rabbit homes; the heading it ends a cast with is the one it flies on with, and
// only a respawn puts the map's direction back.
TEST_F(FlyingRabbitTest, GreenKeepsItsHomingHeadingUntilRespawn) {
  cEnemyObjectBase* g = CreateEnemyObject(400.0f, 300.0f, 143, 0, 1.0f, 0, 0x8000);
  Player.posX = 700.0f;
  Player.posY = 300.0f;
  RecordSteps(*g, 1);
  EXPECT_EQ(g->angle, 0x8000 - 150);  // from the map's heading, turning toward her
  while (g->mode == 0) RecordSteps(*g, 1);
  while (g->mode == 1) RecordSteps(*g, 1);
  EXPECT_EQ(g->stateTimer, 2);
  const int kept = g->angle;
  const int target = g->param;
  RecordSteps(*g, 1);
  const int turned = g->angle - kept;
  EXPECT_TRUE(turned == 150 || turned == -150 || turned == 150 - 0x10000 || turned == 0x10000 - 150)
      << kept << " -> " << g->angle << " toward " << target;
  EXPECT_NE(g->angle, 0x8000 - 150);
  EXPECT_NE(g->angle, 0x8000 + 150);

  ReturnObjectToSpawn(*g);
  RecordSteps(*g, 1);
  EXPECT_EQ(g->param, 0);  // aimed at her again...
  EXPECT_EQ(g->angle, 0x8000 - 150);  // ...but turned from the map's heading
}

TEST(FlyingRabbitDrawTest, FlyAndCastCellsFaceByHeading) {
  StageRunner run;
  struct DrawCase {
    int angle, graphic, counter;
    float sx;
  };
  // The counter is one up when the cell is picked; 28 wraps to 0.
  const DrawCase cases[] = {
      {0, 0, 6, 225.0f},  {0x8000, 0, 6, 45.0f},  {0, 0, 27, 180.0f},
      {0xC000, 1, 13, 450.0f}, {0x3000, 1, 20, 675.0f}, {0xC000, 0, 0, 0.0f},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " counter " << c.counter);
    Tobiusa_ki r;  // row 48
    r.x = 300.0f;
    r.y = 200.0f;
    r.angle = c.angle;
    r.graphic = c.graphic;
    r.animCounter = c.counter;
    SlotSprite(15)->ResetBuffer();
    r.DrawFrame();
    const std::vector<QuadRecord> q = StageRunner::Quads(15);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, 48.0f);
    EXPECT_FLOAT_EQ(q[0].x, 300.0f - 22.0f);
    EXPECT_FLOAT_EQ(q[0].y, 200.0f - 23.0f);
    EXPECT_FLOAT_EQ(q[0].w, 45.0f);
    EXPECT_FLOAT_EQ(q[0].h, 48.0f);
  }
  SlotSprite(15)->ResetBuffer();
}

}  // namespace

}  // namespace flying_rabbits_test
}  // namespace
