// The sword, the birds, the boxing rabbit and the bumper rabbit: rest and thrust timings, the
// tenth-frame checks, the glide, the big bird's release, the punch's shot each time the drawing
// sees its frame, and the bumper's throw.
#include <climits>
#include <cmath>
#include <vector>

#include "GimmickWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/SwordsAndBirds.h"
#include "platform/CSprite2D.h"

namespace {
namespace field_swords_test {

namespace {

class FieldSwordTest : public GimmickTest {};

OkimonoSword* AddSword(float x, float y, int mode, float speed, int extra) {
  return static_cast<OkimonoSword*>(CreateEnemyObject(x, y, 74, mode, speed, extra, 0));
}

TEST_F(FieldSwordTest, RestTurnsUprightByFiveHundredWithoutOvershoot) {
  struct Case {
    int from;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {0x4000 - 1200, {0x4000 - 700, 0x4000 - 200, 0x4000, 0x4000}},
      {0x4000 + 1001, {0x4000 + 501, 0x4000 + 1, 0x4000}},
      {0x4000, {0x4000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ResetObjectWorld();
    OkimonoSword* s = AddSword(300.0f, 300.0f, 0, 2.0f, 0);
    s->angle = c.from;
    for (int expected : c.steps) {
      s->Update();
      EXPECT_EQ(s->angle, expected);
    }
  }
}

TEST_F(FieldSwordTest, MagicIsClearedForExtraZeroAndTwoOnly) {
  for (int extra : {0, 1, 2, 3}) {
    ResetObjectWorld();
    OkimonoSword* s = AddSword(300.0f, 300.0f, 0, 2.0f, extra);
    ASSERT_EQ(s->magicKind, 4);
    s->Update();
    const bool keeps = extra == 1 || extra == 3;
    EXPECT_EQ(s->carriesMagic, keeps ? 1 : 0) << extra;
    EXPECT_EQ(s->magicKind, keeps ? 4 : 0) << extra;
  }
}

// The homing sword: she within 350 px across and under 200 px up or down wakes it on a tenth
// frame; it turns 200 a frame toward her and flies at its map speed; once she is 200 px above
// it the next tenth frame sends it back to rest, even in mid-flight.
TEST_F(FieldSwordTest, HomingSwordWakesAndRestsOnTenthFrames) {
  OkimonoSword* s = AddSword(300.0f, 300.0f, 0, 2.0f, 0);
  Player.posX = s->x + 349.0f;
  Player.posY = s->y;
  for (int t = 1; t <= 9; ++t) ObjectFrame(*s);
  EXPECT_EQ(s->mode, 0);
  ObjectFrame(*s);  // stateTimer 10
  ASSERT_EQ(s->mode, 1);
  EXPECT_EQ(s->stateTimer, 0);
  const float x0 = s->x, y0 = s->y;
  ObjectFrame(*s);
  EXPECT_EQ(s->angle, 0x4000 - 200);  // toward her on the right (aim 0)
  EXPECT_FLOAT_EQ(s->x, x0 + 2.0f * LunaMath::CosA(0x4000 - 200));
  EXPECT_FLOAT_EQ(s->y, y0 + 2.0f * LunaMath::SinA(0x4000 - 200));

  for (int t = 2; t <= 5; ++t) ObjectFrame(*s);
  Player.posY = s->y - 200.0f;  // exactly 200 above
  for (int t = 6; t <= 9; ++t) ObjectFrame(*s);
  EXPECT_EQ(s->mode, 1);  // not a tenth frame yet
  ObjectFrame(*s);
  EXPECT_EQ(s->mode, 0);
  EXPECT_EQ(s->stateTimer, 0);
}

// The thrusting sword: 60 frames turning on the spot, then 150 frames along its last heading at
// 4 px a frame from the second of them, then rest.
TEST_F(FieldSwordTest, ThrustingSwordTurnsSixtyFramesThenThrustsAtFour) {
  OkimonoSword* s = AddSword(300.0f, 300.0f, 1, 2.0f, 2);
  Player.posX = s->x + 100.0f;
  Player.posY = s->y;
  const float x0 = s->x, y0 = s->y;
  for (int t = 1; t <= 59; ++t) {
    ObjectFrame(*s);
    EXPECT_EQ(s->mode, 1);
  }
  EXPECT_FLOAT_EQ(s->x, x0);
  EXPECT_FLOAT_EQ(s->y, y0);
  EXPECT_EQ(s->vx, 0.0f);
  ObjectFrame(*s);  // the 60th: turned up to the aim (0) and switched
  ASSERT_EQ(s->mode, 2);
  // Turning 500 a frame from upright, it swings about the aim (0) by less than one step.
  const int heading = s->angle;
  EXPECT_LE(std::abs(heading), 500);
  ObjectFrame(*s);  // first thrust frame: still at speed 0
  EXPECT_FLOAT_EQ(s->x, x0);
  EXPECT_EQ(s->vx, 4.0f);
  float x = x0;
  for (int t = 2; t <= 149; ++t) {
    ObjectFrame(*s);
    x += LunaMath::CosA(heading) * 4.0f;
    EXPECT_EQ(s->mode, 2);
  }
  EXPECT_FLOAT_EQ(s->x, x);
  ObjectFrame(*s);  // 150th
  EXPECT_EQ(s->mode, 0);
  // It waits more than 120 frames before the next turn.
  Player.posX = s->x + 100.0f;
  Player.posY = s->y;
  for (int t = 1; t <= 119; ++t) ObjectFrame(*s);
  EXPECT_EQ(s->mode, 0);
  ObjectFrame(*s);  // 120: a tenth frame, but not past 120
  EXPECT_EQ(s->mode, 0);
  for (int t = 121; t <= 130; ++t) ObjectFrame(*s);
  EXPECT_EQ(s->mode, 1);
}

TEST_F(FieldSwordTest, SwordPictureTurnsWithItsHeading) {
  StageRunner run;
  ResetObjectWorld();
  for (int extra : {0, 1, 2, 3}) {
    OkimonoSword* s = AddSword(300.0f, 300.0f, 0, 2.0f, extra);
    SlotSprite(12)->ResetBuffer();
    s->DrawFrame();
    const std::vector<QuadRecord> q = StageRunner::Quads(12);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, (extra == 0 || extra == 2) ? 390.0f : 493.0f);
    EXPECT_FLOAT_EQ(q[0].sy, 40.0f);
    EXPECT_FLOAT_EQ(q[0].sw, 103.0f);
    EXPECT_FLOAT_EQ(q[0].sh, 19.0f);
  }
  SlotSprite(12)->ResetBuffer();
  StageRunner::ResetRecords();
}

// The bird drops at 3 px a frame (from its second frame: gravity stops at maxFall 0) until it is
// within 90 px of her height, then brakes by 0.1 a frame down to level flight.
TEST_F(FieldSwordTest, BirdGlidesAtThreeThenLevelsOut) {
  cEnemyObjectBase* b = CreateEnemyObject(300.0f, 100.0f, 75, 0, -1.0f, 0, 0);
  Player.posX = 200.0f;
  Player.posY = 300.0f;
  float y = b->y;
  ObjectFrame(*b);
  EXPECT_FLOAT_EQ(b->y, y);
  EXPECT_FLOAT_EQ(b->vy, 3.0f);
  int frames = 1;
  while (b->mode == 0 && frames < 200) {
    y += 3.0f;
    ObjectFrame(*b);
    EXPECT_FLOAT_EQ(b->y, y);
    ++frames;
  }
  ASSERT_EQ(b->mode, 1);
  EXPECT_LT(300.0f - b->y, 90.0f);
  EXPECT_GE(300.0f - (b->y - 3.0f), 90.0f);  // the frame before was still 90 or more away
  // Braking 0.1 a frame; once it dips below 0 the gravity of maxFall 0 lifts it back, so it
  // hovers at its level.
  float vy = b->vy;
  for (int t = 0; t < 60; ++t) {
    if (vy < 0.0f) vy += 0.3f;
    y += vy;
    if (vy > 0.0f) vy -= 0.1f;
    ObjectFrame(*b);
    EXPECT_EQ(b->y, y) << t;
    EXPECT_EQ(b->vy, vy) << t;
  }
  EXPECT_LT(std::fabs(b->vy), 0.21f);
}

TEST_F(FieldSwordTest, BirdGoesPast1800AndRestFacesRight) {
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* b = CreateEnemyObject(300.0f, 100.0f, 75, 1, 0.0f, 0, 0);
  Player.posY = b->y;
  Player.posX = b->x + 1800.0f;
  b->CheckTerrain();
  EXPECT_EQ(b->isDead, 0);
  Player.posX = b->x - 1800.5f;
  b->CheckTerrain();
  EXPECT_EQ(b->isDead, 1);

  SlotSprite(12)->ResetBuffer();
  b->DrawFrame();
  std::vector<QuadRecord> q = StageRunner::Quads(12);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 272.0f);
  b->vx = -0.5f;
  b->animCounter = 2;  // the draw makes it 3: the second frame
  SlotSprite(12)->ResetBuffer();
  b->DrawFrame();
  q = StageRunner::Quads(12);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 220.0f + 26.0f);
  SlotSprite(12)->ResetBuffer();
  StageRunner::ResetRecords();
}

TEST_F(FieldSwordTest, BigBirdReleasesItsFirstBirdOnFrame180AtTwiceItsSpeed) {
  cEnemyObjectBase* big = CreateEnemyObject(300.0f, 100.0f, 76, 0, -1.5f, 0, 0);
  for (int t = 1; t <= 179; ++t) big->Update();
  EXPECT_EQ(CountKind(75), 0);
  big->Update();
  ASSERT_EQ(CountKind(75), 1);
  const cEnemyObjectBase* bird = ObjectLists::EnemyObjects.back();
  EXPECT_FLOAT_EQ(bird->vx, -3.0f);
  EXPECT_FLOAT_EQ(bird->x, static_cast<float>(static_cast<int>(big->x)));
  EXPECT_EQ(bird->mode, 0);
  for (int t = 181; t <= 359; ++t) big->Update();
  EXPECT_EQ(CountKind(75), 1);
  big->Update();
  EXPECT_EQ(CountKind(75), 2);
}

// ---- the boxing rabbit ----

PunchUsagi* AddBoxer(int mode, float speed) {
  return static_cast<PunchUsagi*>(CreateEnemyObject(300.0f, 300.0f, 79, mode, speed, 0, 0));
}

// The punch's shot belongs to the drawing: it is loosed each time the drawing sees the count at
// 25, so while the count stands there through hit stop every drawn frame throws one more. A pause
// holds the count too, for as long as the menu stays open: no shot is loosed while paused.
TEST_F(FieldSwordTest, PunchLoosesAShotEachDrawAtCount25ThroughHitStopButNoneWhilePaused) {
  StageRunner run;
  ResetObjectWorld();
  PunchUsagi* p = AddBoxer(1, -1.0f);
  p->animCounter = 24;
  p->DrawFrame();  // 25
  ASSERT_EQ(CountKind(400), 1);
  const cEnemyObjectBase* shot = ObjectLists::EnemyObjects.back();
  EXPECT_EQ(shot->mode, 5);
  EXPECT_FLOAT_EQ(shot->vx, 5.0f);
  EXPECT_EQ(shot->angle, 0x8000);  // facing left
  StageState.paused = 1;
  for (int i = 0; i < 10; ++i) p->DrawFrame();
  EXPECT_EQ(p->animCounter, 25);
  EXPECT_EQ(CountKind(400), 1);
  StageState.paused = 0;
  StageState.hitStopFrames = 5;
  for (int i = 0; i < 5; ++i) p->DrawFrame();
  EXPECT_EQ(CountKind(400), 6);
  StageState.hitStopFrames = 0;
  for (int i = 0; i < 10; ++i) p->DrawFrame();  // 26..35: the punch ends
  EXPECT_EQ(CountKind(400), 6);
  EXPECT_EQ(p->mode, 0);
  EXPECT_EQ(p->animCounter, 0);
  EXPECT_EQ(p->stateTimer, 0);
  StageRunner::ResetRecords();
}

// Under Slow the counter moves on every third frame, so the drawing sees 25 three times and the
// punch throws three shots; at full pace the next punch throws one.
TEST_F(FieldSwordTest, PunchThrowsThreeShotsUnderSlowAndOneAtFullPace) {
  StageRunner run;
  ResetObjectWorld();
  PunchUsagi* p = AddBoxer(0, 1.0f);
  StageState.slowDivisor = 3;
  StageState.slowFrames = 490;
  int punches = 0;
  for (int frame = 0; frame < 480; ++frame) {
    const int before = p->mode;
    p->DrawFrame();
    p->Update();
    if (before == 0 && p->mode == 1) ++punches;
    StageState.slowFrames -= 1;
  }
  ASSERT_EQ(punches, 1);  // stands 200 frames, the punch takes 35 ticks at a third of the pace
  EXPECT_EQ(CountKind(400), 3);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->angle, 0);  // facing right
  StageState.slowFrames = 0;
  for (int frame = 0; frame < 200; ++frame) {  // the second punch comes within these
    p->DrawFrame();
    p->Update();
  }
  EXPECT_EQ(CountKind(400), 4);
  StageRunner::ResetRecords();
}

TEST_F(FieldSwordTest, WalkingBoxerNeverPunchesAndCarriesItsOwnMagic) {
  StageRunner run;
  ResetObjectWorld();
  for (int x = 20; x < 2000; x += 40) AddChip(static_cast<float>(x), 420.0f);
  PunchUsagi* p = AddBoxer(2, 1.0f);
  for (int frame = 0; frame < 1000; ++frame) {
    p->DrawFrame();
    ObjectFrame(*p);
  }
  EXPECT_EQ(p->mode, 2);
  EXPECT_EQ(CountKind(400), 0);
  EXPECT_EQ(p->magicKind, 20);
  EXPECT_EQ(p->onGround, 1);
  StageRunner::ResetRecords();
}

// ---- the bumper rabbit ----

BiriUsa* AddBumper(float x, float y, float speed, int extra, int angle) {
  auto* b = static_cast<BiriUsa*>(CreateEnemyObject(x, y, 136, 0, speed, extra, angle));
  b->x = x;
  b->y = y;
  return b;
}

TEST_F(FieldSwordTest, BumperThrowsHerWithinFortyNinePixels) {
  struct Case {
    float dx, dy;
    bool thrown;
  };
  const Case cases[] = {{49.0f, 0.0f, true}, {49.5f, 0.0f, false}, {0.0f, -49.0f, true}, {-30.0f, -30.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    ResetObjectWorld();
    InitPlayer();
    BiriUsa* b = AddBumper(300.0f, 300.0f, 0.0f, 1, 0);
    Player.posX = 300.0f + c.dx;
    Player.posY = 300.0f + c.dy;
    Player.vx = 1.0f;
    Player.vy = 1.0f;
    b->CheckTerrain();
    if (!c.thrown) {
      EXPECT_EQ(Player.vx, 1.0f);
      EXPECT_EQ(CountActiveEffects(15), 0);
      continue;
    }
    const int a = LunaMath::MaskAngle(LunaMath::Atan2(c.dy, c.dx));
    EXPECT_FLOAT_EQ(Player.vx, 15.0f * LunaMath::CosA(a));
    EXPECT_FLOAT_EQ(Player.vy, 15.0f * LunaMath::SinA(a));
    EXPECT_EQ(CountActiveEffects(15), 1);
  }
  // (-30, -30) is up and to the left.
  EXPECT_LT(Player.vx, -10.0f);
  EXPECT_LT(Player.vy, -10.0f);
}

TEST_F(FieldSwordTest, BumperThrowMakesHerAirborneByParityAndLetsGoOfLadders) {
  const std::pair<int, int> motions[] = {{0, 7}, {1, 6}, {4, 7}, {15, 6}, {40, 7}, {41, 6}};
  for (const auto& [before, after] : motions) {
    ResetObjectWorld();
    InitPlayer();
    BiriUsa* b = AddBumper(300.0f, 300.0f, 0.0f, 1, 0);
    Player.posX = 320.0f;
    Player.posY = 300.0f;
    Player.motion = before;
    Player.onLadder = 1;
    Player.invincible = 1;
    const int life = Player.life;
    b->CheckTerrain();
    EXPECT_EQ(Player.motion, after) << before;
    EXPECT_EQ(Player.onLadder, 0);
    EXPECT_EQ(Player.invincible, 0);
    EXPECT_EQ(Player.life, life);  // it throws, it never hurts
  }
}

TEST_F(FieldSwordTest, BumperTouchingHerWhileSheTakesNoDamageDiesInstead) {
  BiriUsa* b = AddBumper(300.0f, 300.0f, 0.0f, 1, 0);
  Player.posX = 320.0f;
  Player.posY = 300.0f;
  Player.noDamage = 1;
  Player.vx = 1.0f;
  Player.motion = 0;
  b->CheckTerrain();
  EXPECT_EQ(b->hp, 0.0f);
  EXPECT_EQ(Player.vx, 1.0f);
  EXPECT_EQ(Player.motion, 0);
  b->Update();  // it calls Die itself
  EXPECT_EQ(b->deathTimer, 1);
  EXPECT_EQ(CountKind(100), 1);  // its one coin
  EXPECT_EQ(CountActiveEffects(57), 4);
  Player.noDamage = 0;
}

// With extra 0 it bounces off floors (heading turned half round); with extra 1 it flies
// straight through them.
TEST_F(FieldSwordTest, BumperBouncesOffFloorsOnlyWithExtraZero) {
  for (float cx = 20.0f; cx < 800.0f; cx += 40.0f) AddChip(cx, 420.0f);  // floor top 400
  BiriUsa* bouncy = AddBumper(200.0f, 340.0f, 3.0f, 0, 0x4000);
  BiriUsa* ghost = AddBumper(500.0f, 340.0f, 3.0f, 1, 0x4000);
  for (int t = 0; t < 60; ++t) {
    ObjectFrame(*bouncy);
    ObjectFrame(*ghost);
  }
  EXPECT_EQ(bouncy->angle, 0xC000);
  EXPECT_LT(bouncy->y, 365.0f);
  EXPECT_EQ(ghost->angle, 0x4000);
  EXPECT_FLOAT_EQ(ghost->y, 340.0f + 60.0f * 3.0f * LunaMath::SinA(0x4000));
}

// Its heading comes from the map line as written: one near the top of the int range turns half
// round at a ceiling, and then at the floor, as a 16-bit angle, without overflowing (the test
// build stops on any overflow).
TEST_F(FieldSwordTest, BumperOfAnyMapHeadingTurnsAtCeilingAndFloorWithinSixteenBits) {
  for (float cx = 20.0f; cx < 800.0f; cx += 40.0f) {
    AddChip(cx, 220.0f);  // ceiling bottom 240
    AddChip(cx, 420.0f);  // floor top 400
  }
  struct Case {
    int heading;
    int afterFirstTurn, afterSecondTurn;
  };
  const Case cases[] = {
      {INT_MAX - 0x3FFF, 0x4000, 0xC000},  // low bits 0xC000: up first
      {INT_MIN + 0x4000, 0xC000, 0x4000},  // low bits 0x4000: down first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    BiriUsa* b = AddBumper(300.0f + 100.0f * static_cast<float>(&c - cases), 320.0f, 3.0f, 0, c.heading);
    std::vector<int> headings;
    for (int t = 0; t < 80 && headings.size() < 2; ++t) {
      const int before = b->angle;
      ObjectFrame(*b);
      if (b->angle != before) headings.push_back(b->angle);
    }
    EXPECT_EQ(headings, (std::vector<int>{c.afterFirstTurn, c.afterSecondTurn}));
  }
}

TEST_F(FieldSwordTest, BumperSparksTurn6000ADrawnFrameWithinSixteenBits) {
  StageRunner run;
  ResetObjectWorld();
  BiriUsa* b = AddBumper(300.0f, 300.0f, 0.0f, 1, 0);
  b->sparkAngle = 0xFFFF - 100;
  SlotSprite(13)->ResetBuffer();
  SlotSprite(35)->ResetBuffer();
  b->DrawFrame();
  EXPECT_EQ(b->sparkAngle, 6000 - 101);
  EXPECT_EQ(StageRunner::Quads(13).size(), 1u);
  const std::vector<QuadRecord> sparks = StageRunner::Quads(35);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_FLOAT_EQ(sparks[0].sx, 861.0f);
  EXPECT_FLOAT_EQ(sparks[0].sy, 60.0f);
  StageState.paused = 1;  // the sparks spin on through a pause
  for (int i = 0; i < 20000; ++i) b->DrawFrame();
  EXPECT_GE(b->sparkAngle, 0);
  EXPECT_LT(b->sparkAngle, 0x10000);
  EXPECT_EQ(b->sparkAngle, static_cast<int>((6000u - 101u + 20000u * 6000u) & 0xFFFFu));
  SlotSprite(13)->ResetBuffer();
  SlotSprite(35)->ResetBuffer();
  StageRunner::ResetRecords();
}

// The tea-party rabbit sips 160 frames after the last sip; its sip runs on drawn frames.
TEST_F(FieldSwordTest, TeatimeSipsOnDrawnFrames) {
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* t = CreateEnemyObject(300.0f, 300.0f, 137, 0, 0.0f, 0, 0);
  for (int i = 0; i < 159; ++i) t->Update();
  t->DrawFrame();
  EXPECT_EQ(t->mode, 0);
  t->Update();
  t->DrawFrame();
  ASSERT_EQ(t->mode, 1);
  EXPECT_EQ(t->animCounter, 0);
  for (int i = 0; i < 47; ++i) t->DrawFrame();
  EXPECT_EQ(t->mode, 1);
  SlotSprite(12)->ResetBuffer();
  t->DrawFrame();  // 48
  EXPECT_EQ(t->mode, 0);
  EXPECT_EQ(t->stateTimer, 0);
  const std::vector<QuadRecord> q = StageRunner::Quads(12);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 665.0f);
  SlotSprite(12)->ResetBuffer();
  StageRunner::ResetRecords();
}

}  // namespace

}  // namespace field_swords_test
}  // namespace
