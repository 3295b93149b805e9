// The generic enemy shot: the type table, the motions, the crawler and the pictures.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "BulletTestWorld.h"
#include "platform/LunaMath.h"

namespace {
namespace bullets_generic_test {

namespace {

using GenericShotTest = BulletWorldTest;

// One row gives a shot type and the motionKind and graphic that its first update sets.
struct TypeRow {
  int type, motion, picture;
};

TEST_F(GenericShotTest, TypeTablePicksMotionAndPictureAndUnknownTypesStayBlank) {
  // Types 0, 36, -1 and 1000 are outside the table and leave both values at 0.
  const TypeRow rows[] = {
      {1, 0, 1},   {2, 1, 1},   {3, 2, 1},   {4, 0, 2},   {5, 0, 3},   {6, 3, 4},   {7, 4, 5},   {8, 5, 6},
      {9, 0, 7},   {10, 6, 1},  {11, 0, 8},  {12, 5, 9},  {13, 5, 2},  {14, 8, 10}, {15, 0, 11}, {16, 6, 12},
      {17, 1, 2},  {18, 0, 13}, {19, 0, 14}, {20, 5, 8},  {21, 0, 15}, {22, 0, 17}, {23, 0, 16}, {24, 0, 18},
      {25, 2, 16}, {26, 0, 19}, {27, 9, 16}, {28, 6, 16}, {29, 0, 20}, {30, 6, 21}, {31, 0, 22}, {32, 0, 23},
      {33, 0, 24}, {34, 0, 21}, {35, 10, 16}, {0, 0, 0},  {36, 0, 0},  {-1, 0, 0}, {1000, 0, 0}};
  for (const TypeRow& r : rows) {
    SCOPED_TRACE(r.type);
    EnemyBullet* b = Shot(r.type, 400.0f, 300.0f, 0.0f);
    b->Update();
    EXPECT_EQ(b->motionKind, r.motion);
    EXPECT_EQ(b->graphic, r.picture);
  }

  // An unknown type flies straight along its angle and draws nothing.
  EnemyBullet* blank = Shot(36, 400.0f, 300.0f, 2.0f, 0, 0x4000);
  Tick(blank, 3);
  // Angle 0x4000 at speed 2 moves the shot 2 px down per update, from 300 to 306 in three updates.
  EXPECT_FLOAT_EQ(blank->y, 300.0f + 2.0f + 2.0f + 2.0f);
  for (int s : kBulletSlots) EXPECT_TRUE(StageRunner::Quads(s).empty()) << s;
}

TEST_F(GenericShotTest, WaveKeepsItsAngleInOneTurnPastTheWrap) {
  EnemyBullet* b = Shot(17, 200.0f, 300.0f, 3.0f, 0, 800);
  float x = 200.0f, y = 300.0f;
  int angle = 800;
  // Model: x moves 3 per update, the angle gains 800 masked to 16 bits, and y moves 3 · sin of the
  // new angle.
  for (int t = 1; t <= 90; ++t) {
    b->Update();
    x += 3.0f;
    angle = (angle + 800) & 0xFFFF;
    y += 3.0f * LunaMath::SinA(angle);
  }
  EXPECT_EQ(b->angle, (800 * 91) & 0xFFFF);  // 72800 wrapped past frame 82
  EXPECT_FLOAT_EQ(b->x, x);
  EXPECT_FLOAT_EQ(b->y, y);

  // Any parameter adds without leaving the turn.
  EnemyBullet* wild = Shot(17, 200.0f, 300.0f, 3.0f, 0, 0x7FFFFFF0);
  for (int t = 0; t < 5; ++t) wild->Update();
  EXPECT_GE(wild->angle, 0);
  EXPECT_LT(wild->angle, 0x10000);
}

TEST_F(GenericShotTest, ArrowFliesLevelThenDrops) {
  EnemyBullet* b = Shot(6, 200.0f, 300.0f, 2.0f);
  // For 39 updates it moves only in x, 2 px per update, from 200 to 278.
  for (int t = 1; t <= 39; ++t) b->Update();
  EXPECT_FLOAT_EQ(b->y, 300.0f);
  EXPECT_FLOAT_EQ(b->x, 200.0f + 78.0f);
  b->Update();  // t 40
  b->Update();  // t 41
  // From update 40, vy grows by 0.04 per update and y takes each new vy: 0.04, then 0.08.
  EXPECT_FLOAT_EQ(b->vy, 0.04f + 0.04f);
  EXPECT_FLOAT_EQ(b->y, 300.0f + 0.04f + (0.04f + 0.04f));
}

TEST_F(GenericShotTest, LobStopsSpeedingUpOnceItsStepReachesSix) {
  struct Case {
    int angle;
    float speed;
  };
  for (const Case c : {Case{0x4000, 3.0f}, Case{0xC000, 3.0f}, Case{0x2000, 4.0f}}) {
    SCOPED_TRACE(c.angle);
    EnemyBullet* b = Shot(8, 400.0f, 300.0f, c.speed, 0, c.angle);
    const float down = LunaMath::SinA(c.angle) * c.speed;
    // Model: each update y moves by the angle's vertical part plus vy, and vy grows by 0.1 only
    // while that step is below 6, so the step ends within [6, 6.1). At 0x4000 and speed 3 the step
    // starts at 3 and vy stops near 3; fired upward (0xC000), vy must climb to about 9.
    float vy = 0.0f, y = 300.0f, x = 400.0f;
    for (int t = 1; t <= 200; ++t) {
      b->Update();
      const float step = down + vy;
      if (step < 6.0f) vy += 0.1f;
      y += step;
      x += LunaMath::CosA(c.angle) * c.speed;
    }
    EXPECT_FLOAT_EQ(b->vy, vy);
    EXPECT_GE(down + vy, 6.0f);
    EXPECT_LT(down + vy, 6.1f);
    EXPECT_FLOAT_EQ(b->y, y);
    EXPECT_FLOAT_EQ(b->x, x);
  }
}

TEST_F(GenericShotTest, AcceleratingShotGainsItsRateEachFrameAndEndsByItsPicture) {
  // The speed argument of 0.03 is the rate added to the speed on each update.
  EnemyBullet* b = Shot(10, 0.0f, 300.0f, 0.03f);
  float ramp = 0.0f, x = 0.0f;
  for (int n = 1; n <= 100; ++n) {
    b->Update();
    ramp += 0.03f;
    x += ramp;
  }
  EXPECT_FLOAT_EQ(b->x, x);
  // After n updates x is 0.03 · n(n+1)/2, which is 151.5 at n = 100.
  EXPECT_NEAR(b->x, 0.03f * 100 * 101 / 2, 0.01f);

  // A rate of 0 or below never reaches the cap: the shot ends by its picture's lifetime (440).
  for (float rate : {0.0f, -1.0f}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(LifeOf(Shot(10, 400.0f, 300.0f, rate)), 440);
  }
}

TEST_F(GenericShotTest, HomingShotWithALongLifeStillEndsAt601) {
  Player.posX = 600.0f;
  Player.posY = 300.0f;
  // extra 700 asks for a longer life than the 601 updates at which the shot still ends.
  EnemyBullet* b = Shot(25, 400.0f, 300.0f, 0.0f, 700);
  for (int t = 1; t <= 600; ++t) {
    // Drawn before each update, as in a stage frame.
    b->DrawFrame();
    b->Update();
  }
  EXPECT_EQ(b->isDead, 0);
  b->DrawFrame();
  b->Update();
  EXPECT_EQ(b->isDead, 1);
  EXPECT_EQ(b->stateTimer, 601);
}

TEST_F(GenericShotTest, HomingThenStraightTurnsUntilFrame79) {
  Player.posX = 200.0f;
  Player.posY = 1000.0f;  // far below: it keeps turning clockwise by 200 a frame
  EnemyBullet* b = Shot(35, 200.0f, 300.0f, 1.0f, 0, 0);
  // 79 turns of 200 give an angle of 15800.
  for (int t = 1; t <= 79; ++t) b->Update();
  EXPECT_EQ(b->angle, 79 * 200);
  Player.posX = -1000.0f;  // moving her changes nothing from now on
  Player.posY = -1000.0f;
  const float x = b->x, y = b->y;
  // From update 80 the angle stays fixed and the shot flies straight along it at speed 1.
  for (int t = 80; t <= 90; ++t) b->Update();
  EXPECT_EQ(b->angle, 79 * 200);
  float ex = x, ey = y;
  for (int t = 80; t <= 90; ++t) {
    ex += LunaMath::CosA(79 * 200) * 1.0f;
    ey += LunaMath::SinA(79 * 200) * 1.0f;
  }
  EXPECT_FLOAT_EQ(b->x, ex);
  EXPECT_FLOAT_EQ(b->y, ey);
}

TEST_F(GenericShotTest, LightningOnItsStartColumnDrawsTwiceAndTheSecondWins) {
  EnemyBullet* b = Shot(7, 400.0f, 100.0f, 0.0f);
  b->Update();  // t 1: straight down, still on its column
  EXPECT_EQ(b->angle, 0x4000);
  EXPECT_FLOAT_EQ(b->x, 400.0f);
  // Update 1 moves it 30 px down its column.
  EXPECT_FLOAT_EQ(b->y, 130.0f);
  b->Update();  // t 2
  ReferenceRand r;
  r.Next();  // the first draw, overruled
  // Update 2 makes two rand draws, and the angle comes from the second one, falling within 0x4000
  // to 0x4000 + 6999. GameRandState matching r.state shows there was no third draw.
  const int expected = r.Next() % 7000 + 16384;
  EXPECT_EQ(b->angle, expected);
  EXPECT_EQ(GameRandState(), r.state);
}

TEST_F(GenericShotTest, LightningEndsOnTheGroundWithABurst) {
  // A row of 30 chips at y 580, with centres from 180 to 1340.
  for (int c = 0; c < 30; ++c) AddChip(40.0f * static_cast<float>(c) - 20.0f + 200.0f, 580.0f);
  EnemyBullet* b = Shot(7, 400.0f, 100.0f, 0.0f);
  int t = 0;
  while (b->isDead == 0 && t < 300) {
    Tick(b);
    ++t;
  }
  // It reaches the ground in under 30 updates; the 300 cap only ends the loop if it never does.
  EXPECT_LT(t, 30);
  EXPECT_EQ(b->onGround, 1);
  EXPECT_EQ(CountActiveEffects(16), 1);
}

// ---- the crawler ----

// Which face of a block at (cx, cy) a crawler of radius r lies flush on, if any.
char FlushFace(const cEnemyObjectBase& b, float cx, float cy, float r) {
  // The block is 40 px square around (cx, cy). Faces are tested by exact float equality, together
  // with an overlap on the other axis, so only a crawler sitting precisely flush counts.
  const float left = cx - 20.0f, right = cx + 20.0f, top = cy - 20.0f, bottom = cy + 20.0f;
  const bool besideX = b.x + r > left && b.x - r < right;
  const bool besideY = b.y + r > top && b.y - r < bottom;
  if (b.y + r == top && besideX) return 'T';
  if (b.x - r == right && besideY) return 'R';
  if (b.y - r == bottom && besideX) return 'B';
  if (b.x + r == left && besideY) return 'L';
  return 0;
}

TEST_F(GenericShotTest, CrawlerCirclesAFloatingBlockFlushOnEachFace) {
  struct Case {
    int sense;
    const char* order;  // faces in the order first reached after the top
  };
  for (const Case c : {Case{0, "TRBLT"}, Case{1, "TLBRT"}}) {
    SCOPED_TRACE(c.sense);
    ResetObjectWorld();
    AddChip(400.0f, 400.0f);
    // Started 100 px above the block's top (380), so it falls and lands with its centre at 360.
    EnemyBullet* b = Shot(14, 400.0f, 300.0f, 2.0f, 0, c.sense);
    std::string faces;
    for (int t = 0; t < 800; ++t) {
      b->Update();  // the crawler's radius stays 20 without a drawing
      // Never inside the block after a step.
      const bool inside = b->x + 20.0f > 380.0f && b->x - 20.0f < 420.0f && b->y + 20.0f > 380.0f && b->y - 20.0f < 420.0f;
      ASSERT_FALSE(inside) << "t " << t;
      const char f = FlushFace(*b, 400.0f, 400.0f, 20.0f);
      // faces adds a letter only when the face changes, so a long run along one face adds a single
      // letter.
      if (f != 0 && (faces.empty() || faces.back() != f)) faces.push_back(f);
    }
    EXPECT_EQ(b->isDead, 0);
    ASSERT_GE(faces.size(), 5u) << faces;
    // Sense 0 goes top, right, bottom, left, which is clockwise with y growing downward; sense 1
    // goes the other way.
    EXPECT_EQ(faces.substr(0, 5), c.order) << faces;
  }
}

TEST_F(GenericShotTest, CrawlerRunsAlongSlideSwitchesAndPlatformsButNotAHiddenBlockSwitch) {
  // The slide switch (factory kinds 30 and 31) is no platform, but crawlers treat it as a surface;
  // the hidden-block switch (28) stores the same kind and is none.
  struct Case {
    int factoryKind;
    int solidTop;
    bool surface;
  };
  for (const Case c : {Case{28, 0, false}, Case{30, 0, true}, Case{31, 0, true}, Case{121, 1, true}}) {
    SCOPED_TRACE(c.factoryKind);
    ResetObjectWorld();
    cEnemyObjectBase* block = Make<cEnemyObjectBase>(c.factoryKind, 0, 400.0f, 400.0f, 0.0f, 0, 0);
    ASSERT_NE(block, nullptr);
    // Only kind 121 has solidTop set, yet the slide switches still carry the crawler.
    ASSERT_EQ(block->solidTop, c.solidTop);
    block->CheckTerrain();  // its box
    const float top = block->boxTop;
    // Dropped 100 px above the box's top at the block's x, with sense 0.
    EnemyBullet* b = Shot(14, block->x, top - 100.0f, 2.0f, 0, 0);
    for (int t = 0; t < 45; ++t) b->Update();
    if (c.surface) {
      EXPECT_FLOAT_EQ(b->y, top - 20.0f) << "flush on its top";
      EXPECT_GT(b->x, block->x) << "runs right along it";
    } else {
      // 45 updates at 2 px fall 90 px when nothing holds the crawler.
      EXPECT_FLOAT_EQ(b->y, top - 100.0f + 90.0f) << "still falling, through it";
      EXPECT_FLOAT_EQ(b->x, block->x);
      EXPECT_EQ(b->extra, 0);
    }
  }
}

TEST_F(GenericShotTest, CrawlerWithAnotherSensePassesThroughAndLeavingTheMapEndsIt) {
  AddChip(400.0f, 400.0f);
  EnemyBullet* b = Shot(14, 400.0f, 300.0f, 2.0f, 0, 2);
  for (int t = 0; t < 100; ++t) b->Update();
  EXPECT_FLOAT_EQ(b->x, 400.0f);
  // 100 updates at 2 px take it from 300 to 500, straight through the block.
  EXPECT_FLOAT_EQ(b->y, 500.0f);  // straight down through the block
  EXPECT_EQ(b->extra, 0);

  // Falling out of the bottom of the map (1200 high): gone once y + 20 reaches it.
  int t = 0;
  while (b->isDead == 0 && t < 1000) {
    b->Update();
    ++t;
  }
  EXPECT_EQ(b->isDead, 1);
  // The last update may carry y past the bottom by up to its 2 px step, so y + 20 - 2 is at least
  // 1200.
  EXPECT_GE(b->y + 20.0f - 2.0f, 1200.0f);
}

TEST_F(GenericShotTest, CrawlerTakesItsLifetimeFromExtraOnTheFirstFrame) {
  EnemyBullet* b = Shot(14, 400.0f, 300.0f, 0.0f, 50, 0);
  Tick(b);
  // The first frame moves extra into rampSpeed and clears extra, and LifeOf then reports 50.
  EXPECT_FLOAT_EQ(b->rampSpeed, 50.0f);
  EXPECT_EQ(b->extra, 0);
  EXPECT_EQ(LifeOf(b), 50);
}

// ---- the pictures ----

struct PictureRow {
  int type;
  int picture;
  int radius;
  int life;        // with extra 0; 0: none
  int extra;       // a lifetime to try in extra (0: extra is not a lifetime)
};

TEST_F(GenericShotTest, PictureRadiusAndLifetime) {
  const PictureRow rows[] = {
      {1, 1, 10, 440, 0},    {4, 2, 10, 40, 7},      {5, 3, 27, 540, 0},  {6, 4, 10, 440, 0},  {8, 6, 30, 340, 0},
      {9, 7, 30, 440, 0},    {11, 8, 25, 340, 0},    {12, 9, 5, 440, 0},  {14, 10, 12, 330, 57}, {15, 11, 15, 640, 0},
      {16, 12, 30, 540, 0},  {18, 13, 20, 390, 0},   {19, 14, 20, 15, 0}, {21, 15, 63, 600, 0}, {23, 16, 20, 520, 300},
      {22, 17, 30, 600, 0},  {24, 18, 20, 600, 77},  {26, 19, 14, 130, 0}, {29, 20, 15, 540, 0}, {30, 21, 90, 540, 33},
      {31, 22, 14, 130, 0},  {32, 23, 20, 130, 0},   {33, 24, 15, 630, 0}};
  for (const PictureRow& r : rows) {
    // Each row runs with extra 0 and, when one is given, with its extra, which then replaces the
    // listed life: type 4 lives 40 updates, or 7 with extra 7.
    std::vector<int> extras{0};
    if (r.extra != 0) extras.push_back(r.extra);
    for (int extra : extras) {
      SCOPED_TRACE(testing::Message() << "type " << r.type << " extra " << extra);
      ResetObjectWorld();
      EnemyBullet* b = Shot(r.type, 400.0f, 300.0f, 0.0f, extra);
      // Two ticks make sure a drawing has set the radius. Without a drawing the crawler keeps 20,
      // while type 14 shows 12 here.
      Tick(b, 2);
      EXPECT_EQ(b->graphic, r.picture);
      EXPECT_EQ(b->hitRadius, r.radius);
      EXPECT_EQ(LifeOf(b), extra != 0 ? extra : r.life);  // removed after the drawing that saw it
    }
  }
}

TEST_F(GenericShotTest, LightningDrawsNoQuadAndHasRadius15) {
  EnemyBullet* b = Shot(7, 400.0f, 100.0f, 0.0f);
  Tick(b, 2);
  Tick(b);
  EXPECT_EQ(b->hitRadius, 15);
  for (int s : kBulletSlots) EXPECT_TRUE(StageRunner::Quads(s).empty());
  EXPECT_GE(CountActiveEffects(14), 1);  // its trail on even frames
}

TEST_F(GenericShotTest, FlickerCyclesFrom230To150ThenBackTo250) {
  EnemyBullet* b = Shot(1, 400.0f, 300.0f, 0.0f);
  b->Update();
  // The alpha falls by 20 from 230 to 150, jumps to 250 and falls again.
  const uint32_t expected[] = {230, 210, 190, 170, 150, 250, 230, 210};
  for (uint32_t a : expected) {
    Tick(b);
    const auto q = StageRunner::Quads(46);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(Alpha(q[0].argb), a);
  }
}

TEST_F(GenericShotTest, CrossIsThreeTimesLargerFiredDownOrWithParameterOne) {
  struct Case {
    int angle;
    float size;
    int radius;
  };
  // Firing down (0x4000) or parameter 1 gives a 210 quad, three times 70, with radius 60; angles 0
  // and 0x8000 keep 70 and radius 30.
  for (const Case c : {Case{0x4000, 210.0f, 60}, Case{1, 210.0f, 60}, Case{0, 70.0f, 30}, Case{0x8000, 70.0f, 30}}) {
    SCOPED_TRACE(c.angle);
    ResetObjectWorld();
    EnemyBullet* b = Shot(9, 400.0f, 300.0f, 0.0f, 0, c.angle);
    Tick(b, 2);
    const auto q = StageRunner::Quads(35);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].w, c.size);
    EXPECT_FLOAT_EQ(q[0].h, c.size);
    EXPECT_EQ(b->hitRadius, c.radius);
    EXPECT_EQ(Alpha(q[0].argb), 0xF0u);
  }
}

TEST_F(GenericShotTest, TintIsDrawnInTheFirstTwoFramesOnly) {
  EnemyBullet* b = Shot(29, 400.0f, 300.0f, 0.0f);
  b->Update();  // t 1
  ReferenceRand r;
  // The drawing at update 1 makes three rand draws.
  Tick(b);  // drawn at t 1: three draws
  r.Next();
  r.Next();
  r.Next();
  Tick(b);  // drawn at t 2: three more
  // The three draws of the update 2 drawing give red, green and blue, each from 140 to 229.
  const int red = r.Next() % 90 + 140, green = r.Next() % 90 + 140, blue = r.Next() % 90 + 140;
  Tick(b, 3);  // t 3 on: kept
  // No draws are made from update 3 on, and the quad keeps the update 2 colour at alpha 0xF0.
  EXPECT_EQ(GameRandState(), r.state);
  const auto q = StageRunner::Quads(35);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].argb, 0xF0000000u | static_cast<uint32_t>(red << 16 | green << 8 | blue));
}

TEST_F(GenericShotTest, BurstPictureKeepsMovingThroughAPauseAndEndsAfter15Updates) {
  EnemyBullet* b = Shot(19, 200.0f, 300.0f, 2.0f, 0, 0);
  b->Update();  // t 1: moved once along its parameter
  EXPECT_FLOAT_EQ(b->x, 202.0f);
  float x = 202.0f;
  for (int i = 0; i < 100; ++i) {
    // Each paused drawing still moves the shot 2 px, while stateTimer stays at 1 and the quad
    // stays at alpha 226 and width 28.
    PausedDraw(b);
    x += 2.0f;  // once more along its angle in every drawing
    const auto q = StageRunner::Quads(35);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(Alpha(q[0].argb), 240u - 14u);
    EXPECT_FLOAT_EQ(q[0].w, 28.0f);
  }
  EXPECT_FLOAT_EQ(b->x, x);
  EXPECT_EQ(b->isDead, 0);
  EXPECT_EQ(b->stateTimer, 1);
  // Its life is 15 updates, and the pause used none of them.
  EXPECT_EQ(LifeOf(b), 15);
}

TEST_F(GenericShotTest, FadesStopAtZeroThroughALongPause) {
  struct Case {
    int type;
    int pauseAt;
    int slot;
  };
  // Pictures 13, 19, 22, 23, 24 and the fading balls 8 and 16.
  for (const Case c : {Case{18, 372, 35}, Case{26, 121, 46}, Case{31, 121, 35}, Case{32, 121, 52}, Case{33, 621, 52},
                       Case{11, 321, 45}, Case{23, 501, 46}}) {
    SCOPED_TRACE(c.type);
    ResetObjectWorld();
    EnemyBullet* b = Shot(c.type, 400.0f, 300.0f, 0.0f);
    // After pauseAt updates, 60 paused drawings must leave the alpha at 0, never below it, both in
    // the field and in the quad.
    Tick(b, c.pauseAt);
    PausedDraw(b, 60);
    EXPECT_EQ(b->alpha, 0);
    const auto q = StageRunner::Quads(c.slot);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(Alpha(q[0].argb), 0u);
  }
}

TEST_F(GenericShotTest, FadeInRisesBy24To250InTheFirstTenFrames) {
  EnemyBullet* b = Shot(31, 400.0f, 300.0f, 0.0f);
  b->Update();
  for (int t = 1; t <= 12; ++t) {
    Tick(b);
    const auto q = StageRunner::Quads(35);
    ASSERT_EQ(q.size(), 1u);
    // The alpha is 10 + 24t: 34 at update 1, 250 at update 10, and then held.
    EXPECT_EQ(Alpha(q[0].argb), static_cast<uint32_t>(t <= 10 ? 10 + 24 * t : 250)) << t;
  }
}

TEST_F(GenericShotTest, SpinsStayWithinOneTurnBothWays) {
  // The arrow fired left tips over backwards from frame 40; the big star adds 4300 a frame.
  EnemyBullet* arrow = Shot(6, 900.0f, 300.0f, -0.5f);
  EnemyBullet* star = Shot(30, 400.0f, 300.0f, 0.0f);
  for (int i = 0; i < 700; ++i) {
    if (arrow->isDead == 0) Tick(arrow);
    if (star->isDead == 0) Tick(star);
    // Both spins stay within [0, 0x10000) after every tick, whichever way they turn.
    ASSERT_GE(arrow->spin, 0);
    ASSERT_LT(arrow->spin, 0x10000);
    ASSERT_GE(star->spin, 0);
    ASSERT_LT(star->spin, 0x10000);
  }
  // Drawn at t 40 .. 440: 401 tips of 100 from 0x8000.
  EXPECT_EQ(arrow->spin, (0x8000 - 100 * 401) & 0xFFFF);
}

TEST_F(GenericShotTest, TypeSweepWithOddExtrasNeitherCrashesNorHangs) {
  // A floor of 40 chips at y 580, plus one chip at (300, 460).
  for (int c = 0; c < 40; ++c) AddChip(40.0f * static_cast<float>(c) - 20.0f, 580.0f);
  AddChip(300.0f, 460.0f);
  Player.posX = Player.x = 500.0f;
  Player.posY = Player.y = 400.0f;
  const int extras[] = {0, 1, -1, 3, 5, 7, 9, 700, -700, INT32_MAX, INT32_MIN};
  const float speeds[] = {0.0f, 2.5f, -3.0f, 1.0e6f};
  const int angles[] = {0, 1, 2, 0x4000, -5, INT32_MAX, INT32_MIN};
  int i = 0;
  // 42 types from -1 to 40, each with 11 extras, make 462 shots. Speed and angle cycle through
  // their lists with i, and (i · 37) % 900 and (i · 53) % 400 scatter the start points.
  for (int type = -1; type <= 40; ++type) {
    for (int extra : extras) {
      CreateEnemyObject(100.0f + static_cast<float>((i * 37) % 900), 100.0f + static_cast<float>((i * 53) % 400), 400,
                        type, speeds[i % 4], extra, angles[i % 7]);
      ++i;
    }
  }
  for (int frame = 0; frame < 700; ++frame) {
    WorldFrame();
    // At frames 50, 150, …, 650 the stage is paused for 30 frames in which only culling and
    // drawing run.
    if (frame % 100 == 50) {
      // A stretch of paused frames: only the drawing runs.
      StageState.paused = 1;
      for (int p = 0; p < 30; ++p) {
        CullObjects();
        ClearBatches();
        DrawObjects();
      }
      StageState.paused = 0;
    }
    // A cap on the list size, so shots that keep multiplying are caught.
    ASSERT_LE(ObjectLists::EnemyObjects.size(), 5000u);
  }
}

}  // namespace

}  // namespace bullets_generic_test
}  // namespace
