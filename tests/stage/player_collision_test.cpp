// The heroine's physics step on fixture maps: slopes, one-way floors, head bumps, the stuck
// push-out, seams, platforms, stomps, the landing tolerance and the edges of the map and screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "player_harness.h"
#include "stage/PlayerInput.h"

namespace {
namespace player_collision_test {

using namespace player_test;

namespace {

constexpr float kStandY = 410.0f;  // on the floor of row 12 (top 440)

std::vector<std::string> FlatWith(std::vector<std::pair<int, std::string>> rows) {
  std::vector<std::string> map(13);
  map[12] = std::string(100, '#');
  for (auto& [r, text] : rows) map[static_cast<size_t>(r)] = text;
  return map;
}

void Start(const std::vector<std::string>& map, float x, float y = kStandY) {
  ResetWorld();
  PlaceChips(map);
  PlaceHeroine(x, y);
  StepN(0, 3);
}

// Her state set by hand for one physics step: committed position, speed and working position
// moved by that speed, as the player update leaves it.
void SetMoving(float posX, float posY, float vx, float vy) {
  Player.posX = posX;
  Player.posY = posY;
  Player.vx = vx;
  Player.vy = vy;
  Player.x = posX + vx;
  Player.y = posY + vy;
  UpdatePlayerHitbox(Player);
}

}  // namespace

TEST(PlayerCollision, WalkingUpAndDownASlope) {
  // A chip rising to the right at column 12 (x 440..480, y 400..440), a plateau beyond it.
  std::string upper(100, '.');
  upper[12] = '/';
  for (int c = 13; c < 30; ++c) upper[static_cast<size_t>(c)] = '#';
  Start(FlatWith({{11, upper}}), 300.0f);
  ASSERT_EQ(Player.onGround, 1);

  Step(BtnRight | BtnDash);
  bool sawSlope = false;
  for (int i = 0; i < 80; ++i) {
    Step(BtnRight | BtnDash);
    ASSERT_EQ(Player.onGround, 1) << "frame " << i;
    if (Player.boxRight > 440.0f && Player.boxRight < 480.0f) {
      // The floor follows her right box edge.
      EXPECT_NEAR(Player.boxBottom, 440.0f - (Player.boxRight - 440.0f), 1e-3) << "frame " << i;
      sawSlope = true;
    }
  }
  EXPECT_TRUE(sawSlope);
  EXPECT_FLOAT_EQ(Player.y, 370.0f);  // on the plateau
  EXPECT_GT(Player.x, 500.0f);

  // Back down: with Left held she stays on the ground every frame.
  Step(BtnLeft | BtnDash);
  for (int i = 0; i < 80; ++i) {
    Step(BtnLeft | BtnDash);
    ASSERT_EQ(Player.onGround, 1) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(Player.y, kStandY);
  EXPECT_LT(Player.x, 420.0f);
}

TEST(PlayerCollision, WalkingUpAndDownASlopeFallingToTheRight) {
  // A plateau (row 11, top 400) over columns 1..11, then a chip falling to the right at column 12
  // (x 440..480, from 400 at its left end down to 440 at its right end), then the floor of row 12.
  std::string upper(100, '.');
  for (int c = 1; c <= 11; ++c) upper[static_cast<size_t>(c)] = '#';
  upper[12] = '\\';
  auto map = FlatWith({{11, upper}});

  // Up it to the left from the floor: on the ground every frame, the floor under her left edge.
  Start(map, 560.0f);
  ASSERT_EQ(Player.onGround, 1);
  Step(BtnLeft | BtnDash);
  bool sawLine = false;
  for (int i = 0; i < 80; ++i) {
    Step(BtnLeft | BtnDash);
    ASSERT_EQ(Player.onGround, 1) << "frame " << i;
    if (Player.onSlopeDown == 1 && Player.boxLeft > 440.0f && Player.boxLeft < 480.0f) {
      EXPECT_NEAR(Player.boxBottom, 440.0f - (480.0f - Player.boxLeft), 1e-3) << "frame " << i;
      sawLine = true;
    }
  }
  EXPECT_TRUE(sawLine);
  EXPECT_FLOAT_EQ(Player.y, 370.0f);  // on the plateau
  EXPECT_LT(Player.x, 420.0f);

  // Down it to the right from its middle with Right held. Starting from a stand she leaves it for
  // a few frames (the floor drops faster than she starts falling); once she is back on it,
  // vy = vx + 1.0 keeps her on it every frame down to the floor.
  Start(map, 460.0f, 378.0f);
  ASSERT_EQ(Player.onSlopeDown, 1);
  ASSERT_FLOAT_EQ(Player.boxBottom, 440.0f - (480.0f - 448.0f));
  Step(BtnRight | BtnDash);
  bool back = false;
  int slopeFrames = 0;
  for (int i = 0; i < 40; ++i) {
    Step(BtnRight | BtnDash);
    if (Player.onSlopeDown == 1) {
      back = true;
      ++slopeFrames;
      EXPECT_NEAR(Player.vy, Player.vx + 1.0f, 1e-4) << "frame " << i;
    }
    if (back) {
      ASSERT_EQ(Player.onGround, 1) << "frame " << i;
    }
  }
  EXPECT_GE(slopeFrames, 5);
  EXPECT_FLOAT_EQ(Player.y, kStandY);
  EXPECT_GT(Player.x, 520.0f);
}

TEST(PlayerCollision, OneWayFloorFromBelowAndAbove) {
  // One-way chips in row 9 (top 320, bottom 360), 20 px above her head.
  std::string shelf(100, '.');
  for (int c = 5; c < 15; ++c) shelf[static_cast<size_t>(c)] = '=';
  auto map = FlatWith({{9, shelf}});

  // A tap rises 32.9 into the shelf from below and comes back to the floor untouched.
  Start(map, 300.0f);
  float minY = Player.posY;
  Step(BtnJump);
  for (int i = 0; i < 40; ++i) {
    Step(0);
    minY = std::min(minY, Player.posY);
  }
  EXPECT_NEAR(kStandY - minY, 32.9f, 1e-3);
  EXPECT_FLOAT_EQ(Player.y, kStandY);

  // A full jump passes through and lands on top on the way down.
  Step(BtnJump);
  for (int i = 0; i < 120; ++i) Step(BtnJump);
  EXPECT_FLOAT_EQ(Player.y, 290.0f);
  EXPECT_EQ(Player.onGround, 1);

  // Rising through it from directly beneath is never a landing.
  SetMoving(300.0f, 340.0f, 0.0f, -4.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(Player.onGround, 0);
  EXPECT_FLOAT_EQ(Player.vy, -4.0f);
}

TEST(PlayerCollision, HeadBumpsOnChipsAndPlatforms) {
  // Jumps with Jump held under a ceiling; returns where her centre was put by the bump (the frame
  // that ends rising with vy 0), and checks that the jump cannot be held any more.
  auto bumpY = []() {
    Step(BtnJump);
    for (int i = 0; i < 60; ++i) {
      Step(BtnJump);
      if (Player.inAir == 1 && Player.vy == 0.0f) {
        EXPECT_GT(Player.jumpHoldFrames, Player.jumpHoldLimit);
        return Player.posY;
      }
    }
    return -1.0f;
  };
  // A chip over her head at row 8 (bottom 320), column 12 (centre 460).
  std::string ceiling(100, '.');
  ceiling[12] = '#';
  Start(FlatWith({{8, ceiling}}), 460.0f);
  EXPECT_FLOAT_EQ(bumpY(), 320.0f + 30.0f + 1.0f);  // chip bottom + halfH, then + 1
  StepN(0, 60);
  EXPECT_FLOAT_EQ(Player.y, kStandY);

  // A platform's underside: its bottom + halfH + 3 + its vy, then + 1.
  Start(FlatWith({}), 460.0f);
  TestObject* plat = AddObject(460.0f, 300.0f, 20, 20);
  plat->solidTop = 1;
  EXPECT_FLOAT_EQ(bumpY(), 320.0f + 30.0f + 3.0f + 1.0f);
}

TEST(PlayerCollision, StuckHeadIsPushedOutFourPixelsAFrame) {
  // A low ceiling (row 10: y 360..400) over columns 10..14 (x 360..560); crouched she fits.
  std::string ceiling(100, '.');
  for (int c = 10; c <= 14; ++c) ceiling[static_cast<size_t>(c)] = '#';
  ResetWorld();
  PlaceChips(FlatWith({{10, ceiling}}));
  PlaceHeroine(465.0f, kStandY);
  Player.motion = Player.prevMotion = MotionCrouchR;
  UpdatePlayerHitbox(Player);
  StepN(BtnDown, 3);
  ASSERT_FLOAT_EQ(Player.x, 465.0f);
  ASSERT_EQ(Player.motion, MotionCrouchR);
  ASSERT_EQ(Player.stuck, 0);
  Step(0);  // Down comes up: neither held nor idle
  Step(0);  // idle: she stands up into the ceiling
  ASSERT_EQ(Player.stuck, 1);
  EXPECT_FLOAT_EQ(Player.x, 461.0f);
  // 4 px per frame while her head is under the inner chips; under the last chip its outer face
  // pushes her clear (and that frame's push-out still follows).
  std::vector<float> xs{Player.x};
  for (int frames = 0; Player.stuck == 1 && frames < 100; ++frames) {
    Step(BtnRight);  // the update does nothing while stuck
    xs.push_back(Player.x);
  }
  ASSERT_GE(xs.size(), 22u);
  for (size_t i = 1; i + 2 < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], xs[i - 1] - 4.0f) << "frame " << i;
  // The outer chip (360..400) puts her at 360 - halfW, and the push-out of that frame adds 4.
  EXPECT_FLOAT_EQ(xs[xs.size() - 2], 360.0f - 12.0f - 4.0f);
  EXPECT_EQ(Player.stuck, 0);
  EXPECT_LE(Player.boxRight, 360.0f);  // out from under the ceiling
  EXPECT_FLOAT_EQ(Player.y, kStandY);
}

TEST(PlayerCollision, StuckAtTheMapsSideComesOutAtTheOpenEnd) {
  // A one-chip crawl space (ceiling on row 10, y 360..400) over the two columns at one side of
  // the map; she crouches in it and lets go of Down. Facing away from the side, the push-out
  // backward runs into the side, whose clamp would put her straight back every frame: she could
  // never act again. Right of the last column's centre, that chip's outer face throws her across
  // the right side each frame, whichever way she faces. She comes out at the open end every time.
  struct Case {
    const char* name;
    int firstColumn;  // of the two ceiling chips
    float x;          // where she crouches
    int crouch;       // her pose
    float openFace;   // the crawl space's open end
  };
  const Case cases[] = {
      {"left side, facing right", 0, 5.0f, MotionCrouchR, 40.0f},
      {"left side at the clamp, facing right", 0, -18.0f, MotionCrouchR, 40.0f},
      {"left side at the clamp, facing left", 0, -18.0f, MotionCrouchL, 40.0f},
      {"right side, facing left", 98, 3935.0f, MotionCrouchL, 3880.0f},
      {"right side at the clamp, facing left", 98, 3948.0f, MotionCrouchL, 3880.0f},
      {"right side at the clamp, facing right", 98, 3948.0f, MotionCrouchR, 3880.0f},
      {"right side, right of the last centre, facing right", 98, 3945.0f, MotionCrouchR, 3880.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string ceiling(100, '.');
    ceiling[static_cast<size_t>(c.firstColumn)] = ceiling[static_cast<size_t>(c.firstColumn + 1)] = '#';
    ResetWorld();
    PlaceChips(FlatWith({{10, ceiling}}));
    PlaceHeroine(c.x, kStandY);
    Player.motion = Player.prevMotion = c.crouch;
    UpdatePlayerHitbox(Player);
    StepN(BtnDown, 3);
    ASSERT_EQ(Player.motion, c.crouch);
    ASSERT_EQ(Player.stuck, 0);
    Step(0);  // Down comes up
    Step(0);  // she stands up into the ceiling
    ASSERT_EQ(Player.stuck, 1);
    const bool facedRight = PlayerFacesRight(Player.motion);
    int frames = 0;
    for (; Player.stuck == 1 && frames < 120; ++frames) {
      Step(0);
      ASSERT_GE(Player.boxLeft, -30.0f) << "frame " << frames;
      ASSERT_LE(Player.boxRight, 4000.0f - 40.0f) << "frame " << frames;
    }
    EXPECT_EQ(Player.stuck, 0) << "still stuck after " << frames << " frames";
    EXPECT_EQ(PlayerFacesRight(Player.motion), facedRight);
    if (c.firstColumn == 0) {
      EXPECT_GE(Player.boxLeft, c.openFace);
    } else {
      EXPECT_LE(Player.boxRight, c.openFace);
    }
    // Free again: she walks away from the side, on the floor.
    const float x = Player.x;
    StepN(c.firstColumn == 0 ? BtnRight : BtnLeft, 10);
    EXPECT_NE(Player.x, x);
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_FLOAT_EQ(Player.y, kStandY);
  }
}

TEST(PlayerCollision, WallSeamsPushOnlyFromOuterFaces) {
  // One chip pushes her out of either face; two side by side do not push from the seam.
  struct Case {
    const char* row;
    float posX;
    float expectX;
  } cases[] = {
      {"............#", 455.0f, 440.0f - 12.0f},    // single chip at 440..480, left of its centre
      {"............#", 465.0f, 480.0f + 12.0f},    // right of its centre
      {"............##", 485.0f, 485.0f},           // at the seam of two: nothing
      {"............##", 455.0f, 440.0f - 12.0f},   // the outer left face still pushes
  };
  for (const Case& c : cases) {
    ResetWorld();
    PlaceChips({"", "", "", "", "", "", "", "", "", "", "", c.row});  // row 11: y 400..440
    SetMoving(c.posX, 420.0f, 0.0f, 0.0f);
    Player.inAir = 1;
    UpdatePlayerPhysics(Player);
    EXPECT_FLOAT_EQ(Player.x, c.expectX) << c.row << " at " << c.posX;
  }
}

TEST(PlayerCollision, StackedChipsFormOneWallWithoutAFloor) {
  // Two chips one on the other at column 15 (x 560..600; rows 10 and 11, y 360..440) on the
  // floor: running into them stops her at their face and never lands her on the lower one's top.
  std::string upper(100, '.');
  std::string lower(100, '.');
  upper[15] = '#';
  lower[15] = '#';
  Start(FlatWith({{10, upper}, {11, lower}}), 400.0f);
  Step(BtnRight);
  for (int i = 0; i < 60; ++i) {
    Step(BtnRight);
    ASSERT_FLOAT_EQ(Player.y, kStandY) << "frame " << i;
    ASSERT_EQ(Player.onGround, 1) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(Player.x, 560.0f - 12.0f);
  EXPECT_EQ(Player.wallRight, 1);
  EXPECT_EQ(Player.stuck, 0);
}

TEST(PlayerCollision, IceFloorAndIceOneWay) {
  // Falling onto an ice floor chip sets onIce and the ice values; onto the ice one-way chip (204)
  // only the ice values.
  for (int id : {52, 204}) {
    ResetWorld();
    CreateMapChip(id, 460.0f, 420.0f);  // x 440..480, top 400
    SetMoving(460.0f, 365.0f, 0.0f, 6.0f);
    UpdatePlayerPhysics(Player);
    ASSERT_EQ(Player.onGround, 1) << id;
    EXPECT_FLOAT_EQ(Player.y, 370.0f) << id;
    EXPECT_EQ(Player.onIce, id == 52 ? 1 : 0) << id;
    EXPECT_FLOAT_EQ(Player.walkAccel, 0.08f) << id;
    EXPECT_FLOAT_EQ(Player.dashAccel, 0.08f) << id;
    EXPECT_FLOAT_EQ(Player.groundFriction, 0.04f) << id;
  }
}

TEST(PlayerCollision, LandingToleranceAtFullFallSpeed) {
  // A chip at column 12, row 11 (x 440..480, top 400); she falls at 9.0 beside its centre.
  for (float above : {9.0f, 10.0f}) {
    ResetWorld();
    std::string row(100, '.');
    row[12] = '#';
    PlaceChips({"", "", "", "", "", "", "", "", "", "", "", row});
    float feet = 400.0f + above;  // her last committed feet, `above` below the chip's top
    SetMoving(445.0f, feet - 30.0f, 0.0f, 9.0f);
    UpdatePlayerPhysics(Player);
    if (above == 9.0f) {
      EXPECT_EQ(Player.onGround, 1);
      EXPECT_FLOAT_EQ(Player.y, 370.0f);
    } else {
      EXPECT_EQ(Player.onGround, 0);
      EXPECT_EQ(Player.wallRight, 1);
      EXPECT_FLOAT_EQ(Player.x, 440.0f - 12.0f);
    }
  }
}

TEST(PlayerCollision, PlatformsLandRelativeToTheirOwnSpeed) {
  ResetWorld();
  TestObject* plat = AddObject(400.0f, 400.0f, 40, 10);  // top 390
  plat->solidTop = 1;
  // Falling onto a still platform: her box bottom lands exactly on its top.
  SetMoving(400.0f, 355.0f, 0.0f, 6.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(Player.onGround, 1);
  EXPECT_EQ(Player.boxBottom, plat->boxTop);

  // A platform sinking at 3 while she falls at 1 is not landed on.
  plat->vy = 3.0f;
  SetMoving(400.0f, 358.0f, 0.0f, 1.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(Player.onGround, 0);

  // A rising one is.
  plat->vy = -2.0f;
  SetMoving(400.0f, 361.0f, 0.0f, 0.2f);
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(Player.onGround, 1);
  EXPECT_EQ(Player.boxBottom, plat->boxTop);

  // A platform with another stacked exactly on it: its top is a seam, never landed on.
  for (bool lidded : {false, true}) {
    ResetWorld();
    TestObject* lower = AddObject(400.0f, 400.0f, 40, 10);  // 390..410
    lower->solidTop = 1;
    if (lidded) AddObject(400.0f, 380.0f, 40, 10)->solidTop = 1;  // 370..390
    SetMoving(400.0f, 358.0f, 0.0f, 4.0f);  // feet from 388 to 392
    UpdatePlayerPhysics(Player);
    EXPECT_EQ(Player.onGround, lidded ? 0 : 1);
    if (!lidded) {
      EXPECT_EQ(Player.boxBottom, 390.0f);
    }
  }
}

TEST(PlayerCollision, StompBounce) {
  struct Case {
    int buttons;
    float vy;
    int limit;
  } cases[] = {{BtnJump, -5.0f, 16 + 3}, {0, -6.0f, 7}};
  for (const Case& c : cases) {
    ResetWorld();
    TestObject* enemy = AddObject(400.0f, 400.0f, 20, 20);  // top 380
    enemy->stompable = 1;
    enemy->diesByStomp = 1;
    enemy->stateTimer = 33;
    Press(c.buttons);
    Press(c.buttons);
    Player.jumpHoldLimit = 7;
    Player.jumpHoldFrames = 3;
    SetMoving(400.0f, 345.0f, 0.0f, 8.0f);  // feet at 375, 5 above its top
    UpdatePlayerPhysics(Player);
    EXPECT_FLOAT_EQ(Player.vy, c.vy);
    EXPECT_EQ(Player.jumpHoldLimit, c.limit);
    EXPECT_EQ(Player.jumpHoldFrames, 0);
    EXPECT_EQ(enemy->stomped, 1);
    EXPECT_EQ(enemy->stateTimer, 0);
  }

  // The small form bounces but hurts nothing.
  ResetWorld();
  TestObject* enemy = AddObject(400.0f, 400.0f, 20, 20);
  enemy->stompable = 1;
  enemy->diesByStomp = 1;
  Player.magic = 5;
  SetMoving(400.0f, 370.0f, 0.0f, 8.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_FLOAT_EQ(Player.vy, -6.0f);
  EXPECT_EQ(enemy->stomped, 0);
}

TEST(PlayerCollision, ContactDamageByCircleAndBox) {
  ResetWorld();
  TestObject* spike = AddObject(400.0f, 400.0f, 20, 20);
  spike->hurtsPlayer = 1;
  spike->hitRadius = 20;
  // Just beyond touchRadius 9 + 20 = 29: nothing; at 29: hurt.
  SetMoving(400.0f + 29.5f, 400.0f, 0.0f, 0.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(Player.life, 3);
  SetMoving(400.0f + 29.0f, 400.0f, 0.0f, 0.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(Player.life, 2);

  ResetWorld();
  TestObject* block = AddObject(400.0f, 400.0f, 20, 20);
  block->hurtsPlayer = 1;
  block->fixedBox = 1;
  SetMoving(400.0f + 31.0f, 400.0f, 0.0f, 0.0f);  // her box (419..443) meets its right edge 420
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(Player.life, 2);
}

TEST(PlayerCollision, MapEdgesAndScreenEdges) {
  ResetWorld(2000, 1000);
  SetMoving(-20.0f, 300.0f, -3.0f, 0.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_FLOAT_EQ(Player.x, 12.0f - 30.0f);
  EXPECT_EQ(Player.wallHit, 1);
  SetMoving(1950.0f, 300.0f, 3.0f, 0.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_FLOAT_EQ(Player.x, 2000.0f - 12.0f - 40.0f);

  // Auto-scroll: the left edge of the screen pushes her along at the scroll speed.
  ResetWorld(4000, 1000);
  CameraState.mode = 1;
  CameraState.x = 100.0f;
  CameraState.scrollSpeed = 2.0f;
  CameraState.scrollAngle = 0x10000;  // a full turn: cos 1
  SetMoving(105.0f, 300.0f, 0.0f, 0.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_FLOAT_EQ(Player.x, 100.0f + 12.0f + 4.0f);
  EXPECT_NEAR(Player.vx, 2.0f, 1e-5);
}

TEST(PlayerCollision, PitKillsOnceEvenWhenReportedThreeTimes) {
  // Below the map in follow mode.
  ResetWorld(2000, 1000);
  SetMoving(300.0f, 1180.0f, 0.0f, 5.0f);
  UpdatePlayerPhysics(Player);
  EXPECT_EQ(StageState.playerDead, 1);
  EXPECT_EQ(GameData.totalDeaths, 1);

  // Auto-scroll, with damage switched off: below the screen and left behind on both counts.
  for (int noDamage : {0, 1}) {
    ResetWorld(4000, 1000);
    CameraState.mode = 1;
    CameraState.x = 500.0f;
    CameraState.scrollFrames = 100;
    Player.noDamage = static_cast<uint8_t>(noDamage);
    SetMoving(400.0f, 900.0f, 0.0f, 5.0f);  // below cy + 800 and left of cx - 15
    UpdatePlayerPhysics(Player);
    EXPECT_EQ(StageState.playerDead, 1);
    EXPECT_EQ(GameData.totalDeaths, 1) << "noDamage " << noDamage;
    EXPECT_EQ(GameData.slotDeaths, 1);
    EXPECT_EQ(Player.life, 3 - 20);
  }
}

TEST(PlayerCollision, AutoScrollEdgeNeverDragsHerThroughAWall) {
  // A pit (columns 10-12) in deep ground; the screen's left edge presses her against the pit's
  // far wall (column 13, x from 520) with her head level with the ground's top. A head in a wall
  // sets the stuck push-out, which skips the wall test: the edge used to drag her on through the
  // solid ground, held in the air, until the scroll ended with her buried.
  std::vector<std::string> map(21, std::string(100, '.'));
  for (size_t r = 12; r < map.size(); ++r) {
    map[r] = std::string(100, '#');
    for (size_t c = 10; c <= 12; ++c) map[r][c] = '.';
  }
  for (bool facingRight : {true, false}) {
    Start(map, 300.0f);
    PlaceHeroine(500.0f, 500.0f);  // box 470..530: the head in the ground's top row
    Player.motion = facingRight ? 0 : 1;
    CameraState.mode = 1;
    CameraState.x = 480.0f;
    CameraState.y = 0.0f;
    CameraState.scrollSpeed = 2.0f;
    CameraState.scrollAngle = 0x10000;
    CameraState.scrollFrames = 100;
    for (int i = 0; i < 300 && StageState.playerDead == 0; ++i) {
      CameraState.x += 2.0f;
      Step(BtnRight);
      ASSERT_LE(Player.boxLeft, 520.0f) << "frame " << i << (facingRight ? " facing right" : " facing left");
    }
    EXPECT_EQ(StageState.playerDead, 1) << (facingRight ? "facing right" : "facing left");
  }
}

}  // namespace player_collision_test
}  // namespace
