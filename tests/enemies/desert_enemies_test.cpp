// The desert enemies: the cactus's doubled timer and reach, its box per direction and its clipped
// picture, the antlion's rise and fixed box, the bird's single aim and the monster's two shots.
#include <cmath>
#include <vector>

#include "GimmickWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/DesertEnemies.h"
#include "platform/CSprite2D.h"

namespace {
namespace desert_enemies_test {

namespace {

class DesertTest : public GimmickTest {};

SabakuSaboten* AddCactus(int kind, float x, float y) {
  return static_cast<SabakuSaboten*>(CreateEnemyObject(x, y, kind, 0, 0.0f, 0, 0));
}

// Pointing down: the trigger needs a timer above 60 (31 frames at two a frame); then 91 frames
// of growth by 2 reach 222, and 91 frames of shrinking bring it back to 40.
TEST_F(DesertTest, CactusExtendsNinetyOneFramesToTwoTwentyTwoAndBack) {
  SabakuSaboten* c = AddCactus(87, 300.0f, 300.0f);
  ASSERT_EQ(c->mode, 2);
  EXPECT_FLOAT_EQ(c->y, 300.0f);  // placed without the lift
  Player.posX = 300.0f + 199.0f;
  Player.posY = 100.0f;
  for (int t = 1; t <= 30; ++t) c->Update();
  EXPECT_EQ(c->param, 0);
  EXPECT_EQ(c->halfHeight, 40);
  EXPECT_EQ(c->halfWidth, 10);
  c->Update();  // timer 62
  ASSERT_EQ(c->param, 1);
  EXPECT_EQ(c->extended, 1);
  for (int t = 1; t <= 90; ++t) {
    c->Update();
    EXPECT_EQ(c->halfHeight, 40 + 2 * t);
    EXPECT_EQ(c->param, 1);
  }
  c->Update();
  EXPECT_EQ(c->halfHeight, 222);
  ASSERT_EQ(c->param, 2);
  for (int t = 1; t <= 90; ++t) c->Update();
  EXPECT_EQ(c->param, 2);
  EXPECT_EQ(c->halfHeight, 42);
  c->Update();
  EXPECT_EQ(c->halfHeight, 40);
  EXPECT_EQ(c->param, 0);
  EXPECT_EQ(c->extended, 0);
}

TEST_F(DesertTest, CactusSideWaysTriggersWithinFourHundredVertically) {
  SabakuSaboten* c = AddCactus(89, 300.0f, 300.0f);
  Player.posX = 2000.0f;
  Player.posY = 300.0f + 400.0f;
  for (int t = 0; t < 40; ++t) c->Update();
  EXPECT_EQ(c->param, 0);
  EXPECT_EQ(c->halfWidth, 40);
  EXPECT_EQ(c->halfHeight, 10);
  Player.posY = 300.0f - 399.0f;
  c->Update();
  EXPECT_EQ(c->param, 1);
  c->Update();
  EXPECT_EQ(c->halfWidth, 42);
}

TEST_F(DesertTest, CactusBoxReachesOutFromItsBasePerDirection) {
  struct Case {
    int kind;
    float left, right, top, bottom;  // offsets from the centre with the reach at 100, width 10
  };
  const Case cases[] = {
      {87, -10.0f, 10.0f, -20.0f, 100.0f},   // down
      {88, -100.0f, 20.0f, -10.0f, 10.0f},   // left
      {89, -20.0f, 100.0f, -10.0f, 10.0f},   // right
      {90, -10.0f, 10.0f, -100.0f, 20.0f},   // up
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    ResetObjectWorld();
    SabakuSaboten* c = AddCactus(k.kind, 300.0f, 300.0f);
    c->param = 5;  // an idle phase keeps the sizes as set
    if (k.kind == 87 || k.kind == 90) {
      c->halfWidth = 10, c->halfHeight = 100;
    } else {
      c->halfWidth = 100, c->halfHeight = 10;
    }
    c->Update();
    EXPECT_FLOAT_EQ(c->boxLeft, 300.0f + k.left);
    EXPECT_FLOAT_EQ(c->boxRight, 300.0f + k.right);
    EXPECT_FLOAT_EQ(c->boxTop, 300.0f + k.top);
    EXPECT_FLOAT_EQ(c->boxBottom, 300.0f + k.bottom);
    EXPECT_EQ(c->param, 5);
  }
}

TEST_F(DesertTest, StompCostsTheCactusOneOfItsTwoHundred) {
  SabakuSaboten* c = AddCactus(90, 300.0f, 300.0f);
  c->stomped = 1;
  c->Update();
  EXPECT_FLOAT_EQ(c->hp, 199.0f);
  EXPECT_EQ(c->stomped, 0);
  EXPECT_EQ(c->isDead, 0);
}

// Stretched to 222 the extended cut would start 2 px above the sheet: it starts at its top and
// the picture 2 px lower instead.
TEST_F(DesertTest, DownCactusPictureIsClippedToTheSheet) {
  StageRunner run;
  ResetObjectWorld();
  SabakuSaboten* c = AddCactus(87, 300.0f, 300.0f);
  c->extended = 1;
  c->animCounter = 3;  // drawn as 4: frame 1
  struct Case {
    int h;
    float sy, sh, dy, dh;
  };
  const Case cases[] = {{200, 20.0f, 220.0f, 280.0f, 220.0f}, {220, 0.0f, 240.0f, 280.0f, 240.0f},
                        {222, 0.0f, 240.0f, 282.0f, 240.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.h);
    c->halfHeight = k.h;
    c->animCounter = 3;
    SlotSprite(16)->ResetBuffer();
    c->DrawFrame();
    const std::vector<QuadRecord> q = StageRunner::Quads(16);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, 185.0f + 37.0f);
    EXPECT_FLOAT_EQ(q[0].sy, k.sy);
    EXPECT_FLOAT_EQ(q[0].sh, k.sh);
    EXPECT_FLOAT_EQ(q[0].y, k.dy);
    EXPECT_FLOAT_EQ(q[0].h, k.dh);
    EXPECT_FLOAT_EQ(q[0].x, 280.0f);
  }
  SlotSprite(16)->ResetBuffer();
  StageRunner::ResetRecords();
}

// The antlion rises 2 px a frame to 60 in 30 frames, holds, sinks; its box stays at placement.
TEST_F(DesertTest, AntlionRisesSixtyInThirtyFramesWithItsBoxLeftBehind) {
  cEnemyObjectBase* a = CreateEnemyObject(300.0f, 300.0f, 86, 0, 0.0f, 0, 0);
  auto* ant = static_cast<SabakuArijigoku*>(a);
  const float y0 = a->y, top0 = a->boxTop, bottom0 = a->boxBottom;
  Player.posX = 300.0f + 199.0f;
  Player.posY = 300.0f;
  for (int t = 0; t < 120; ++t) ObjectFrame(*a);
  EXPECT_EQ(a->mode, 0);
  ObjectFrame(*a);  // 121: it wakes and takes its first step up at once
  ASSERT_EQ(a->mode, 1);
  EXPECT_FLOAT_EQ(a->y, y0 - 2.0f);
  Player.posX = 2000.0f;  // she walks away: it holds, then sinks
  for (int t = 2; t <= 30; ++t) {
    ObjectFrame(*a);
    EXPECT_FLOAT_EQ(a->y, y0 - 2.0f * static_cast<float>(t));
  }
  EXPECT_EQ(ant->rise, 60);
  for (int t = 30; t <= 121; ++t) ObjectFrame(*a);
  EXPECT_FLOAT_EQ(a->y, y0 - 60.0f);
  EXPECT_FLOAT_EQ(a->boxTop, top0);
  EXPECT_FLOAT_EQ(a->boxBottom, bottom0);
  EXPECT_EQ(a->mode, 2);
  for (int t = 1; t <= 30; ++t) {
    ObjectFrame(*a);
    EXPECT_FLOAT_EQ(a->y, y0 - 60.0f + 2.0f * static_cast<float>(t));
  }
  for (int t = 0; t < 40; ++t) ObjectFrame(*a);
  EXPECT_FLOAT_EQ(a->y, y0);
  EXPECT_EQ(ant->rise, 0);
}

// The bird aims once, on its first frame, and speeds up by 0.05 a frame to its map speed.
TEST_F(DesertTest, BirdAimsOnceAndSpeedsUpToItsMapSpeed) {
  StageRunner run;
  ResetObjectWorld();
  auto* b = static_cast<SabakuTori*>(CreateEnemyObject(300.0f, 300.0f, 82, 0, 0.2f, 0, 0));
  Player.posX = b->x;
  Player.posY = b->y + 200.0f;  // straight below
  b->Update();
  EXPECT_EQ(b->angle, 0x4000);
  EXPECT_FLOAT_EQ(b->topSpeed, 0.2f);
  EXPECT_FLOAT_EQ(b->vx, 0.05f);
  Player.posX = b->x - 500.0f;
  float v = 0.05f;
  for (int t = 0; t < 6; ++t) {
    b->Update();
    if (0.2f > v) v += 0.05f;
    EXPECT_EQ(b->vx, v);
  }
  EXPECT_EQ(b->angle, 0x4000);
  EXPECT_GE(b->vx, 0.2f);

  // Straight down draws the right-facing strip.
  SlotSprite(16)->ResetBuffer();
  b->DrawFrame();
  const std::vector<QuadRecord> q = StageRunner::Quads(16);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 290.0f);
  SlotSprite(16)->ResetBuffer();
  StageRunner::ResetRecords();
}

// Two shots per attack, on its 5th and 30th frames: sideways toward her side with extra 0
// (level counts as right), aimed with extra 1.
TEST_F(DesertTest, MonsterShootsTwiceTwentyFiveFramesApart) {
  struct Case {
    int extra;
    float dx, dy;
    float speed;
    int angle;
  };
  const Case cases[] = {{0, -100.0f, -50.0f, -4.0f, 0}, {0, 0.0f, -50.0f, 4.0f, 0}, {1, 0.0f, 1000.0f, 4.0f, 0x4000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dx);
    ResetObjectWorld();
    cEnemyObjectBase* m = CreateEnemyObject(300.0f, 300.0f, 83, 1, 0.0f, k.extra, 0);
    Player.posX = m->x + k.dx;
    Player.posY = m->y + k.dy;
    std::vector<int> shotFrames;
    for (int t = 1; t <= 181; ++t) {
      const int before = CountKind(400);
      m->Update();
      if (CountKind(400) > before) {
        shotFrames.push_back(t);
        const cEnemyObjectBase* s = ObjectLists::EnemyObjects.back();
        EXPECT_EQ(s->mode, 1);
        EXPECT_FLOAT_EQ(s->vx, k.speed);
        EXPECT_EQ(s->angle, k.angle);
      }
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{5, 30}));
    EXPECT_EQ(m->mode, 0);
  }
}

}  // namespace

}  // namespace desert_enemies_test
}  // namespace
