// The heroine's movement on small fixture maps, driven by scripted buttons. Expected speeds and
// heights are worked out by hand from the movement constants (walk 0.3 / 3.5, dash 0.4 / 6.0,
// jump -6.0, hold boost 1.5 up to 8.0, gravity 0.5 with 0.2 in the apex band of +-0.5).
#include <gtest/gtest.h>

#include <algorithm>

#include "player_harness.h"

namespace {
namespace player_move_test {

using namespace player_test;

namespace {

// Floor row 12: its top is at y 440, so she stands at y 410.
constexpr float kFloorTop = 440.0f;
constexpr float kStandY = 410.0f;

const std::vector<std::string> kFlat = {
    "", "", "", "", "", "", "", "", "", "", "", "",
    "####################################################################################################",
};

void StandOnFlat(float x = 300.0f) {
  ResetWorld();
  PlaceChips(kFlat);
  PlaceHeroine(x, kStandY);
  StepN(0, 3);
  ASSERT_EQ(Player.onGround, 1);
  ASSERT_FLOAT_EQ(Player.y, kStandY);
}

// Runs the jump with the button pattern and returns how far her committed centre rose.
float JumpRise(int holdFrames) {
  StandOnFlat();
  float minY = Player.posY;
  Step(BtnJump);
  for (int i = 0; i < 120; ++i) {
    Step(i < holdFrames ? BtnJump : 0);
    minY = std::min(minY, Player.posY);
  }
  EXPECT_FLOAT_EQ(Player.posY, kStandY);  // back on the floor
  return kStandY - minY;
}

}  // namespace

TEST(PlayerMove, StartValuesBeforeAnyStage) {
  InitPlayer();
  EXPECT_FLOAT_EQ(Player.x, 700.0f);
  EXPECT_FLOAT_EQ(Player.posX, 700.0f);
  EXPECT_FLOAT_EQ(Player.y, 2800.0f);
  EXPECT_FLOAT_EQ(Player.posY, 2800.0f);
  EXPECT_FLOAT_EQ(Player.boxLeft, 688.0f);
  EXPECT_FLOAT_EQ(Player.boxTop, 2770.0f);
  EXPECT_FLOAT_EQ(Player.boxRight, 712.0f);
  EXPECT_FLOAT_EQ(Player.boxBottom, 2830.0f);
  EXPECT_EQ(Player.life, 3);
  EXPECT_EQ(Player.maxLife, 3);
  EXPECT_EQ(Player.money, 100);
  EXPECT_EQ(Player.lives, 0);
  EXPECT_EQ(Player.jumpHoldLimit, 8);
  EXPECT_EQ(Player.hurtInvincibleFrames, 100);
}

TEST(PlayerMove, BoxRulesOfPlaceCommitAndHeightRestore) {
  InitPlayer();
  Player.motion = MotionCrouchR;
  int x = 100, y = 200;
  Player.SetPosition(x, y);  // full height even while crouching
  EXPECT_FLOAT_EQ(Player.boxTop, 170.0f);
  EXPECT_FLOAT_EQ(Player.boxBottom, 230.0f);

  UpdatePlayerHitbox(Player);  // crouch box: y + 10 to y + 30
  EXPECT_FLOAT_EQ(Player.boxTop, 210.0f);
  EXPECT_FLOAT_EQ(Player.boxBottom, 230.0f);
  CommitPlayerPosition(Player);  // no crouch rule
  EXPECT_FLOAT_EQ(Player.boxTop, 170.0f);

  RestorePlayerHeight(Player);
  EXPECT_FLOAT_EQ(Player.y, 170.0f);
  EXPECT_FLOAT_EQ(Player.posY, 170.0f);

  Player.magic = 5;
  UpdatePlayerHitbox(Player);
  EXPECT_EQ(Player.halfW, 9);
  EXPECT_EQ(Player.halfH, 13);
  EXPECT_FLOAT_EQ(Player.boxBottom, 183.0f);
}

TEST(PlayerMove, BallTurnWrapsBothWays) {
  InitPlayer();
  Player.magic = 8;
  Player.vx = 9.0f;
  CommitPlayerPosition(Player);
  EXPECT_EQ(Player.rollAngle, 900);
  for (int i = 0; i < 72; ++i) CommitPlayerPosition(Player);  // 73 x 900 = 65700 passes 0x10000
  EXPECT_EQ(Player.rollAngle, 73 * 900 - 0x10000);

  Player.rollAngle = 0;
  Player.vx = -9.0f;
  for (int i = 0; i < 73; ++i) CommitPlayerPosition(Player);
  EXPECT_EQ(Player.rollAngle, -(73 * 900) + 0x10000);

  // A nonsense speed written by a carrier neither overflows nor leaves the turn range.
  for (float v : {1e30f, -1e30f, 3e7f}) {
    Player.vx = v;
    for (int i = 0; i < 5; ++i) CommitPlayerPosition(Player);
    EXPECT_LE(Player.rollAngle, 0x10000);
    EXPECT_GE(Player.rollAngle, -0x10000);
  }

  // The new turn is the sum of the old one and the speed's share, cut toward zero as a whole:
  // 10 - 2.5 gives 7 (cutting the share alone first would give 8).
  Player.rollAngle = 10;
  Player.vx = -0.025f;
  CommitPlayerPosition(Player);
  EXPECT_EQ(Player.rollAngle, 7);
}

TEST(PlayerMove, RunAndWalkSpeeds) {
  // Dash up: the ordinary run, 0.3 per frame up to 3.0, then 0.4, held at 6.0.
  StandOnFlat();
  Step(BtnRight);  // pressed only: nothing yet
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);
  StepN(BtnRight, 10);
  EXPECT_NEAR(Player.vx, 3.0f, 1e-4);
  Step(BtnRight);
  EXPECT_NEAR(Player.vx, 3.4f, 1e-4);
  StepN(BtnRight, 20);
  EXPECT_FLOAT_EQ(Player.vx, 6.0f);
  EXPECT_EQ(Player.motion, MotionDashR);

  // Pressing Dash while running: nothing in that frame, then down by 0.3 per frame to 3.3.
  Step(BtnRight | BtnDash);
  EXPECT_FLOAT_EQ(Player.vx, 6.0f);
  Step(BtnRight | BtnDash);
  EXPECT_NEAR(Player.vx, 5.7f, 1e-4);
  StepN(BtnRight | BtnDash, 20);
  EXPECT_NEAR(Player.vx, 3.3f, 1e-4);
  EXPECT_EQ(Player.motion, MotionWalkR);

  // Dash held from rest settles one step under the walking cap.
  StandOnFlat();
  Step(BtnRight | BtnDash);
  StepN(BtnRight | BtnDash, 30);
  EXPECT_NEAR(Player.vx, 3.3f, 1e-4);
  EXPECT_EQ(Player.motion, MotionWalkR);
}

TEST(PlayerMove, ReversingARunBrakesThenRunsLeft) {
  StandOnFlat();
  Step(BtnRight);
  StepN(BtnRight, 30);
  ASSERT_FLOAT_EQ(Player.vx, 6.0f);
  Step(BtnLeft);  // Right comes up, Left goes down: neither acts
  EXPECT_FLOAT_EQ(Player.vx, 6.0f);
  Step(BtnLeft);
  EXPECT_NEAR(Player.vx, 5.4f, 1e-4);  // brake and step
  Step(BtnLeft);
  EXPECT_NEAR(Player.vx, 4.8f, 1e-4);
  StepN(BtnLeft, 60);
  EXPECT_FLOAT_EQ(Player.vx, -6.0f);
  EXPECT_EQ(Player.motion, MotionDashL);
}

TEST(PlayerMove, GroundBrakeStopsAndStands) {
  StandOnFlat();
  Step(BtnRight);
  StepN(BtnRight, 30);
  Step(0);  // release frame: Right is neither held nor idle
  EXPECT_FLOAT_EQ(Player.vx, 6.0f);
  Step(0);
  EXPECT_NEAR(Player.vx, 5.7f, 1e-4);  // groundFriction x 1.2
  StepN(0, 25);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);
  EXPECT_EQ(Player.motion, MotionStandR);
}

TEST(PlayerMove, JumpHeightForATapAndAFullHold) {
  // Tap: -6.0 in the press frame, then gravity only:
  // 5.5 + 5.0 + ... + 1.0 (step 0.5) + 0.3 + 0.1 = 32.9.
  EXPECT_NEAR(JumpRise(0), 32.9f, 1e-3);
  // Full hold: 5.5, 6.5, then 16 frames at 7.5 (17 boosts in all), then 7.0 down to 1.0, 0.3, 0.1.
  EXPECT_NEAR(JumpRise(40), 5.5f + 6.5f + 16 * 7.5f + 52.0f + 0.4f, 1e-3);
}

TEST(PlayerMove, LandingOnFlatGroundEndsTheAirPose) {
  StandOnFlat();
  PlaceHeroine(300.0f, 300.0f);
  Player.motion = MotionAirR;
  Player.prevMotion = MotionAirR;
  Player.inAir = 1;
  Player.onGround = 0;
  DeactivateAllEffects();
  int frames = 0;
  while (Player.onGround == 0 && frames < 100) {
    Step(0);
    ++frames;
  }
  EXPECT_FLOAT_EQ(Player.y, kStandY);
  EXPECT_FLOAT_EQ(Player.boxBottom, kFloorTop);
  EXPECT_FLOAT_EQ(Player.vy, 0.0f);
  EXPECT_EQ(Player.inAir, 0);
  EXPECT_EQ(Player.motion, MotionStandR);
  EXPECT_EQ(CountEffects(7, 0), 2);
}

TEST(PlayerMove, HurtFreezeAndInvincibility) {
  StandOnFlat();
  PlaceHeroine(300.0f, 200.0f);  // in mid-air
  StepN(0, 2);
  DamagePlayer(1);
  ASSERT_EQ(Player.invincibleFrames, 100);
  const float x = Player.x, y = Player.y;
  DeactivateAllEffects();
  for (int i = 0; i < 29; ++i) {  // 99 down to 71: she hangs still
    Step(BtnRight);
    EXPECT_FLOAT_EQ(Player.x, x);
    EXPECT_FLOAT_EQ(Player.y, y);
    EXPECT_EQ(Player.motion, MotionHurtR);
  }
  EXPECT_EQ(CountEffects(13, 9), 0);
  Step(BtnRight);  // 70: the burst, the hurt pose ends, control returns
  EXPECT_EQ(Player.invincibleFrames, 70);
  EXPECT_EQ(CountEffects(13, 9), 8);
  EXPECT_NE(Player.motion, MotionHurtR);
  EXPECT_NEAR(Player.y, y - 0.3f, 1e-4);  // the hit's -1.0 plus one frame of gravity
  StepN(0, 69);
  EXPECT_EQ(Player.invincible, 1);
  Step(0);
  EXPECT_EQ(Player.invincible, 0);
}

TEST(PlayerMove, IceRunAndSlide) {
  ResetWorld();
  std::vector<std::string> ice = kFlat;
  ice[12] = std::string(100, '~');
  PlaceChips(ice);
  PlaceHeroine(300.0f, kStandY);
  StepN(0, 3);
  ASSERT_EQ(Player.onIce, 1);
  EXPECT_FLOAT_EQ(Player.walkAccel, Player.iceAccel);
  EXPECT_FLOAT_EQ(Player.groundFriction, Player.iceFriction);
  Step(BtnRight);
  StepN(BtnRight, 10);
  EXPECT_NEAR(Player.vx, 0.8f, 1e-4);  // 0.08 per frame
  Step(0);
  StepN(0, 10);
  EXPECT_NEAR(Player.vx, 0.7f, 1e-4);  // 0.01 per frame
  StepN(0, 51);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);  // snapped once within 0.2

  // Crouching on ice at 3.0 with a direction held (so only the crouch brake acts): 0.01 per
  // frame, then the snap.
  Step(BtnDown | BtnRight);
  Player.vx = 3.0f;
  StepN(BtnDown | BtnRight, 10);
  EXPECT_EQ(Player.motion, MotionCrouchR);
  EXPECT_NEAR(Player.vx, 3.0f - 0.01f * 10, 2e-4);
  StepN(BtnDown | BtnRight, 300);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);

  // With neither direction held the ice brake of the ground joins the crouch brake: 0.02 per
  // frame, and the crouch pose stays.
  Step(BtnDown);  // Right comes up: neither held nor idle, only the crouch brake
  Player.vx = 3.0f;
  StepN(BtnDown, 10);
  EXPECT_EQ(Player.motion, MotionCrouchR);
  EXPECT_NEAR(Player.vx, 3.0f - 0.02f * 10, 2e-4);
  StepN(BtnDown, 150);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);
  EXPECT_EQ(Player.motion, MotionCrouchR);
}

TEST(PlayerMove, JumpRightAfterWalkingOffALedge) {
  // A ledge in row 9 (top 320) over columns 1..10 (x 0..400); the floor far below in row 12.
  std::string ledge(100, '.');
  for (int c = 1; c <= 10; ++c) ledge[static_cast<size_t>(c)] = '#';
  for (bool speedy : {false, true}) {
    ResetWorld();
    std::vector<std::string> map = kFlat;
    map[9] = ledge;
    PlaceChips(map);
    PlaceHeroine(370.0f, 290.0f);
    StepN(0, 3);
    ASSERT_EQ(Player.onGround, 1);
    if (speedy) {
      Player.magic = 20;
      Player.actionActive = 1;
      Player.actionFrames = 420;  // as the cast leaves it
    }
    Step(BtnRight);
    int frames = 0;
    while (Player.inAir == 0 && frames < 60) {
      Step(BtnRight);
      ++frames;
    }
    ASSERT_EQ(Player.inAir, 1);
    ASSERT_EQ(Player.onGround, 0);
    Step(BtnRight | BtnJump);  // Jump pressed in the first update after leaving the ledge
    if (speedy) {
      EXPECT_FLOAT_EQ(Player.vy, -6.0f + 1.0f) << "accepted: -6.0 and the doubled gravity";
      EXPECT_EQ(Player.jumpHoldLimit, 8);
    } else {
      EXPECT_GT(Player.vy, 0.0f) << "no ground under her: the press does nothing";
    }
  }
}

TEST(PlayerMove, LadderClimbAndJumpOff) {
  StandOnFlat(600.0f);
  TestObject* ladder = AddObject(600.0f, 380.0f, 20, 20);
  ladder->isLadder = 1;
  ladder->hitRadius = 40;
  Step(BtnUp);  // pressed, not held: she only touches it
  EXPECT_EQ(Player.touchingLadder, 1);
  EXPECT_EQ(Player.onLadder, 0);
  Step(BtnUp);
  EXPECT_EQ(Player.onLadder, 1);
  EXPECT_EQ(Player.motion, MotionLadderUp);
  float y = Player.y;
  Step(BtnUp);
  EXPECT_FLOAT_EQ(Player.y, y - 2.0f);

  Press(BtnUp | BtnLeft);
  Press(BtnUp | BtnLeft);
  UpdatePlayer(Player);
  EXPECT_EQ(Player.motion, MotionLadderUp);
  EXPECT_FLOAT_EQ(Player.vx, -1.0f);
  EXPECT_FLOAT_EQ(Player.vy, -2.0f);
  UpdatePlayerPhysics(Player);
  CommitPlayerPosition(Player);

  Press(BtnUp);
  UpdatePlayer(Player);  // Jump comes up... pressed next
  UpdatePlayerPhysics(Player);
  CommitPlayerPosition(Player);
  Press(BtnUp | BtnJump);
  UpdatePlayer(Player);
  EXPECT_EQ(Player.onLadder, 0);
  EXPECT_FLOAT_EQ(Player.vy, -5.5f);  // -6.0 and one frame of gravity
}

TEST(PlayerMove, BallFormRollsAndJumpsWithItsSound) {
  // The ball form's own collision comes with the actions work, so the steering is run alone.
  ResetWorld();
  Player.magic = 8;
  Player.onGround = 1;
  Press(BtnRight);
  Press(BtnRight);
  for (int i = 0; i < 10; ++i) UpdatePlayerBall(Player);
  EXPECT_NEAR(Player.vx, 1.0f, 1e-4);  // 0.1 per frame on the ground
  EXPECT_EQ(Player.motion, MotionBallR);
  Press(BtnRight | BtnJump);
  UpdatePlayerBall(Player);
  EXPECT_FLOAT_EQ(Player.vy, -5.0f);
  EXPECT_EQ(Player.jumpHoldLimit, 18);
}

TEST(PlayerMove, SpeedyDoublesTheRun) {
  StandOnFlat();
  Player.magic = 20;
  Player.actionActive = 1;
  Player.actionFrames = 420;  // as the Speedy cast leaves it; the action ends at its frame 360
  Step(BtnRight);
  StepN(BtnRight, 10);
  EXPECT_NEAR(Player.vx, 8.0f, 1e-4);  // 0.8 per frame from a standstill
  StepN(BtnRight, 10);
  EXPECT_FLOAT_EQ(Player.vx, 12.0f);  // 2 x dashMax
  // Invincibility runs at three per frame.
  Player.invincible = 1;
  Player.invincibleFrames = 60;
  Step(BtnRight);
  EXPECT_EQ(Player.invincibleFrames, 57);
}

TEST(PlayerMove, ApplyFrictionStepsByGround) {
  InitPlayer();
  Player.onGround = 1;
  Player.vx = 1.0f;
  ApplyPlayerFriction(Player);
  EXPECT_FLOAT_EQ(Player.vx, 0.75f);
  Player.onGround = 0;
  ApplyPlayerFriction(Player);
  EXPECT_FLOAT_EQ(Player.vx, 0.625f);
  Player.vx = 0.3f;
  ApplyPlayerFriction(Player);
  EXPECT_FLOAT_EQ(Player.vx, 0.0f);  // within the full amount, even in the air
}

TEST(PlayerMove, WindFloatsTheFallAndHoldsSixteenFrames) {
  ResetWorld();
  PlaceChips(kFlat);
  PlaceHeroine(300.0f, 100.0f);
  Player.magic = 2;
  float maxVy = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Step(0);
    maxVy = std::max(maxVy, Player.vy);
  }
  EXPECT_GE(maxVy, 3.0f);
  EXPECT_LE(maxVy, 3.2f + 1e-4f);  // 0.2 per frame, only below 3.0

  StepN(0, 200);
  ASSERT_EQ(Player.onGround, 1);
  Step(BtnJump);
  EXPECT_EQ(Player.jumpHoldLimit, 15);
  int boosts = 0;
  for (int i = 0; i < 40; ++i) {
    int before = Player.jumpHoldFrames;
    Step(BtnJump);
    if (Player.jumpHoldFrames == before + 1) ++boosts;
  }
  EXPECT_EQ(boosts, 16);
}

}  // namespace player_move_test
}  // namespace
