// The ball form on a fixture stage: the bounce chain on flat ground, the rebound from a wall, a
// fast fall onto a slope turning into a roll, and the body shot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions_harness.h"
#include "stage/ObjectFactory.h"
#include "stage/StageScene.h"

namespace {
namespace actions_ball_test {

using namespace actions_test;

namespace {

// Her speeds just before the physics step of the last frame.
float g_vxBefore = 0.0f;
float g_vyBefore = 0.0f;
void RecordBeforePhysics(StageStep step) {
  if (step == StageStep::PlayerPhysics) {
    g_vxBefore = Player.vx;
    g_vyBefore = Player.vy;
  }
}

struct ObserverScope {
  ObserverScope() { StageStepObserver = &RecordBeforePhysics; }
  ~ObserverScope() { StageStepObserver = nullptr; }
};

void BecomeBall(StageRunner& run) {
  Player.magic = MagicBall;
  Frames(run, 0, 20);
  ASSERT_EQ(Player.onGround, 1);
  ASSERT_FLOAT_EQ(Player.posY, kStandY);
}

// Places her at (x, y) in both positions with the speeds given.
void PlaceAt(float x, float y, float vx, float vy) {
  Player.x = Player.posX = x;
  Player.y = Player.posY = y;
  Player.vx = vx;
  Player.vy = vy;
  UpdatePlayerHitbox(Player);
}

}  // namespace

TEST(ActionsBall, BounceChainFromAFallAt6) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  BecomeBall(run);
  ObserverScope observe;
  // Feet 3 px above the floor; gravity brings 5.5 to 6.0 before the contact.
  PlaceAt(Player.posX, kStandY - 3.0f, 0.0f, 5.5f);
  Player.inAir = 1;
  Player.onGround = 0;
  std::vector<float> bounces;
  bool landed = false;
  for (int k = 0; k < 400 && !landed; ++k) {
    run.Step(1);
    if (Player.vy < 0.0f && g_vyBefore > 0.0f) {
      // A bounce: back up at 80 % of the speed it came down with.
      EXPECT_GT(g_vyBefore, 1.0f);
      EXPECT_FLOAT_EQ(Player.vy, -g_vyBefore * 0.8f);
      EXPECT_EQ(Player.onGround, 0);
      EXPECT_FLOAT_EQ(Player.posY, kStandY);
      bounces.push_back(-Player.vy);
    } else if (Player.onGround == 1) {
      EXPECT_LE(g_vyBefore, 1.0f);  // only a landing at 1 px per frame or less stops her
      EXPECT_FLOAT_EQ(Player.vy, 0.0f);
      landed = true;
    }
  }
  EXPECT_TRUE(landed);
  ASSERT_GE(bounces.size(), 3u);
  EXPECT_FLOAT_EQ(bounces[0], 4.8f);
  for (size_t i = 1; i < bounces.size(); ++i) EXPECT_LT(bounces[i], bounces[i - 1]);
}

TEST(ActionsBall, HoldingJumpOnAFloorJumpsInsteadOfBouncing) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  BecomeBall(run);
  PlaceAt(Player.posX, kStandY - 3.0f, 0.0f, 5.5f);
  Player.inAir = 1;
  Player.onGround = 0;
  Frames(run, BtnJump, 1);  // pressed in the air: nothing
  PlaceAt(Player.posX, kStandY - 3.0f, 0.0f, 5.5f);
  Frames(run, BtnJump, 1);  // held as she meets the floor
  EXPECT_FLOAT_EQ(Player.vy, -5.0f);
  EXPECT_EQ(Player.jumpHoldLimit, Player.jumpHoldBase + 2);
}

TEST(ActionsBall, RollingIntoAWallSendsHerBack) {
  // A wall three chips high at column 20 (x 760..800) standing on the floor.
  std::vector<std::string> rows(13, std::string(60, '.'));
  rows[10][20] = rows[11][20] = rows[12][20] = '#';
  StageRunner run;
  LoadAndSettle(run, FlatStage(rows));
  BecomeBall(run);
  ObserverScope observe;
  Player.vx = 9.0f;
  bool rebounded = false;
  for (int k = 0; k < 120 && !rebounded; ++k) {
    run.Step(1);
    if (Player.vx < 0.0f) {
      rebounded = true;
      EXPECT_FLOAT_EQ(g_vxBefore, 9.0f);
      EXPECT_FLOAT_EQ(Player.vx, -9.0f);
      EXPECT_FLOAT_EQ(Player.posX, 760.0f - Player.halfW);  // pushed out to the wall's face
      EXPECT_EQ(Player.wallHit, 1);
    }
    run.Buttons(BtnRight);  // keeps the speed at the ball's 9.0
  }
  EXPECT_TRUE(rebounded);
}

TEST(ActionsBall, FastFallOntoASlopeTurnsIntoARoll) {
  struct Case {
    char chip;
    float wantVx;
    float dx;
  };
  const Case cases[] = {{'/', -9.0f, -5.0f}, {'\\', 9.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    std::vector<std::string> rows(13, std::string(60, '.'));
    rows[12][20] = c.chip;  // x 760..800, y 440..480
    StageRunner run;
    LoadAndSettle(run, FlatStage(rows));
    BecomeBall(run);
    ObserverScope observe;
    PlaceAt(780.0f, 410.0f, 0.0f, 9.0f);
    Player.inAir = 1;
    Player.onGround = 0;
    run.Step(1);
    EXPECT_FLOAT_EQ(g_vyBefore, 9.0f);
    EXPECT_FLOAT_EQ(Player.vx, c.wantVx);  // vx -= vy rising to the right, += falling
    EXPECT_FLOAT_EQ(Player.posX, 780.0f + c.dx);
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_FLOAT_EQ(Player.vy, 0.0f);
  }
}

TEST(ActionsBall, SlowFallOntoASlopeJustLands) {
  std::vector<std::string> rows(13, std::string(60, '.'));
  rows[12][20] = '/';
  StageRunner run;
  LoadAndSettle(run, FlatStage(rows));
  BecomeBall(run);
  PlaceAt(780.0f, 410.0f, 0.0f, 5.0f);
  Player.inAir = 1;
  Player.onGround = 0;
  run.Step(1);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);
  EXPECT_EQ(Player.onGround, 1);
}

TEST(ActionsBall, BodyHurtsEverySixthFrame) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  BecomeBall(run);
  int spawned = 0;
  int lastRing = ObjectLists::bulletRing;
  for (int k = 0; k < 60; ++k) {
    run.Step(1);
    if (ObjectLists::bulletRing != lastRing) {
      ++spawned;
      EXPECT_EQ(LastBullet().kind, MagicBall);
      EXPECT_EQ(Player.actionFrame % 6, 0);
      lastRing = ObjectLists::bulletRing;
    }
  }
  EXPECT_EQ(spawned, 10);
}

TEST(ActionsBall, RollingRightOntoASlopeMeetsItAtTheHeightItHolds) {
  // A ledge at column 9 whose top lies at y 80, then ten chips falling to the right with solid
  // ground under them: a 45-degree ramp from (360, 80) down to (760, 480).
  std::vector<std::string> rows(13, std::string(60, '.'));
  for (size_t r = 3; r <= 12; ++r) rows[r][9] = '#';
  for (size_t i = 1; i <= 10; ++i) {
    rows[2 + i][9 + i] = '\\';
    for (size_t r = 3 + i; r <= 12; ++r) rows[r][9 + i] = '#';
  }
  StageRunner run;
  LoadAndSettle(run, FlatStage(rows));
  std::vector<const cMapHitObjectBase*> ramp;
  for (const cMapHitObjectBase* c : ObjectLists::MapChips)
    if (c->slopeDown) ramp.push_back(c);
  ASSERT_EQ(ramp.size(), 10u);
  Player.magic = MagicBall;
  PlaceAt(340.0f, 50.0f, 0.0f, 0.0f);  // on the ledge
  Frames(run, 0, 3);
  ASSERT_EQ(Player.onGround, 1);
  Player.vx = 2.0f;
  int onFirstChip = 0;
  for (int k = 0; k < 200 && Player.posX < 720.0f; ++k) {
    Frames(run, BtnRight, 1);
    // The ball works out no floor line on these chips: each keeps its top edge.
    for (const cMapHitObjectBase* c : ramp) ASSERT_FLOAT_EQ(c->top, c->y - 20.0f) << "x " << Player.posX;
    const float boxLeft = Player.posX - Player.halfW;
    if (boxLeft <= 361.0f || boxLeft >= 399.0f || Player.posY + Player.halfH > 81.0f) continue;
    // Past the ledge but over the first chip she rolls on at its top edge, level with the ledge,
    // where the line under her left box edge would already have dropped.
    ++onFirstChip;
    EXPECT_EQ(Player.onSlopeDown, 1) << "x " << Player.posX;
    EXPECT_FLOAT_EQ(Player.posY + Player.halfH, 80.0f) << "x " << Player.posX;
  }
  EXPECT_GT(onFirstChip, 5);
}

TEST(ActionsBall, PlatformSideRebounds) {
  // A platform whose span lies inside hers, met from the left while she rolls at 5 px per frame;
  // when it hurts, the rebound is followed by the damage, whose knock-back stops her.
  for (bool hurts : {false, true}) {
    SCOPED_TRACE(hurts);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    BecomeBall(run);
    Player.maxLife = 5;
    Player.life = 5;
    Player.invincible = 0;
    Player.invincibleFrames = 0;
    cEnemyObjectBase* o = CreateEnemyObject(600.0f, kStandY, 1, 0, 0.0f, 0, 0);
    ASSERT_NE(o, nullptr);
    o->x = 600.0f;
    o->y = kStandY;
    o->vy = 0.0f;
    o->halfWidth = 20;
    o->halfHeight = 20;
    o->hitRadius = 0;
    o->boxLeft = 580.0f;
    o->boxRight = 620.0f;
    o->boxTop = kStandY - 20.0f;
    o->boxBottom = kStandY + 20.0f;
    o->solidTop = 1;
    o->stompable = 0;
    o->fixedBox = 0;
    o->hurtsPlayer = hurts ? 1 : 0;
    const float x = 580.0f - static_cast<float>(Player.halfW) + 3.0f;  // 3 px into it
    PlaceAt(x - 5.0f, kStandY, 5.0f, 0.0f);
    Player.x = x;
    UpdatePlayerHitbox(Player);
    CollidePlayerBall(Player);
    if (hurts) {
      EXPECT_EQ(Player.life, 4);
      EXPECT_EQ(Player.invincible, 1);
      EXPECT_FLOAT_EQ(Player.vx, 0.0f);
    } else {
      EXPECT_EQ(Player.life, 5);
      EXPECT_FLOAT_EQ(Player.vx, -5.0f);
      EXPECT_FLOAT_EQ(Player.x, 580.0f - static_cast<float>(Player.halfW));
    }
    Player.invincible = 0;
    Player.invincibleFrames = 0;
  }
}

}  // namespace actions_ball_test
}  // namespace
