// Camera: follow bands and look-ahead, auto-scroll with its first-step clamp, shake.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Map.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace frame_camera_test {

namespace {

void MapSize(int w, int h) {
  CurrentMap.widthPx = w;
  CurrentMap.heightPx = h;
}

void Place(float x, float y, float vx) {
  Player.posX = x;
  Player.posY = y;
  Player.vx = vx;
}

}  // namespace

TEST(FrameCamera, SmallMapNeverScrolls) {
  StageRunner run;
  MapSize(800, 600);  // 20 x 15 tiles
  for (float px : {0.0f, 100.0f, 360.0f, 400.0f, 600.0f, 799.0f, 800.0f})
    for (float py : {0.0f, 260.0f, 300.0f, 340.0f, 599.0f}) {
      CameraState = CameraStateRecord{};
      CameraState.x = 123;
      CameraState.y = 45;
      Place(px, py, 3.0f);
      UpdateCamera();
      EXPECT_FLOAT_EQ(CameraState.x, -40.0f) << px << "," << py;
      EXPECT_FLOAT_EQ(CameraState.y, -40.0f) << px << "," << py;
    }
}

TEST(FrameCamera, FollowBandsOnALargeMap) {
  StageRunner run;
  MapSize(4000, 1200);
  struct Case {
    float px, py, lead;
    float x, y, leadAfter;
  };
  const Case cases[] = {
      {1000, 600, 0, 600, 300, 0},        // middle: x = px - 400 + lead, y = py - 300
      {1000, 600, 60, 660, 300, 60},      // uses the lead as it was
      {300, 100, -50, -40, -40, -48},     // left band relaxes a negative lead
      {3800, 1100, 50, 3160, 560, 48},    // right band relaxes a positive lead; y = H - 640
      {3560, 600, 0, 3160, 300, 0},       // px + lead = W - 440: middle then right, right wins
      {1000, 800, 0, 600, 500, 0},        // 260 <= py <= H - 260
      {1000, 870, 0, 600, 560, 0},        // both vertical bands: the last one wins
  };
  for (const Case& c : cases) {
    CameraState = CameraStateRecord{};
    CameraState.lead = c.lead;
    Place(c.px, c.py, 0.0f);
    UpdateCamera();
    EXPECT_FLOAT_EQ(CameraState.x, c.x) << c.px << "," << c.py;
    EXPECT_FLOAT_EQ(CameraState.y, c.y) << c.px << "," << c.py;
    EXPECT_FLOAT_EQ(CameraState.lead, c.leadAfter) << c.px << "," << c.py;
  }
  // Outside every band the coordinates keep their values.
  CameraState = CameraStateRecord{};
  CameraState.x = 77;
  CameraState.y = 88;
  Place(-5, -1, 0);
  UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, 77.0f);
  EXPECT_FLOAT_EQ(CameraState.y, 88.0f);
  Place(4001, 1201, 0);
  UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, 77.0f);
  EXPECT_FLOAT_EQ(CameraState.y, 88.0f);
}

TEST(FrameCamera, LookAheadBuildsAndSwingsBack) {
  StageRunner run;
  MapSize(8000, 1200);
  Place(3000, 600, 4.0f);
  for (int f = 1; f <= 120; ++f) {
    UpdateCamera();
    EXPECT_FLOAT_EQ(CameraState.lead, static_cast<float>(f < 100 ? f : 100)) << f;
  }
  // Turning around at 100: 98, 96, ..., 0, then -1 per frame down to -100.
  Place(3000, 600, -4.0f);
  float expect = 100;
  for (int f = 1; f <= 200; ++f) {
    UpdateCamera();
    if (expect > 0) expect -= 2;
    else if (expect > -100) expect -= 1;
    EXPECT_FLOAT_EQ(CameraState.lead, expect) << f;
  }
  // Standing still keeps it.
  Place(3000, 600, 0.0f);
  UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.lead, -100.0f);
  EXPECT_FLOAT_EQ(CameraState.x, 3000 - 400 - 100);
}

TEST(FrameCamera, AutoScrollClampsFirstAndStartsOnStepTwenty) {
  StageRunner run;
  MapSize(4000, 1200);
  CameraState.mode = 1;
  CameraState.scrollAngle = -1;  // masked to 0xFFFF: right, a hair upward
  CameraState.scrollSpeed = 2.0f;
  CameraState.x = -100;
  CameraState.y = -50;
  UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, -40.0f);
  EXPECT_FLOAT_EQ(CameraState.y, 0.0f);
  for (int step = 2; step <= 19; ++step) UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, -40.0f);
  UpdateCamera();  // step 20
  EXPECT_EQ(CameraState.scrollFrames, 20);
  EXPECT_NEAR(CameraState.x, -40.0f + 2.0f * LunaMath::CosA(0xFFFF), 1e-4);
  EXPECT_FLOAT_EQ(CameraState.y, 0.0f);  // the upward hair is clamped at the top
  for (int i = 0; i < 3000; ++i) UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, 3320.0f);  // W - 680

  // Held by a freeze or the stop marker: no movement, but still the clamp.
  CameraState.x = 5000;
  StageState.freeze = 1;
  UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, 3320.0f);
  StageState.freeze = 0;
  CameraState.scrollStopped = 1;
  CameraState.x = 1000;
  UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, 1000.0f);
  // Downward scroll at 0x4000.
  CameraState = CameraStateRecord{};
  CameraState.mode = 1;
  CameraState.scrollAngle = 0x4000;
  CameraState.scrollSpeed = 3.0f;
  for (int i = 0; i < 25; ++i) UpdateCamera();
  EXPECT_NEAR(CameraState.y, 18.0f, 1e-3);
  EXPECT_NEAR(CameraState.x, 0.0f, 1e-3);  // inside the bounds from the start
}

TEST(FrameCamera, ShakeFollowModeEndsOnTheHeroine) {
  StageRunner run;
  MapSize(4000, 1200);
  Place(1000, 600, 0);
  CameraState.shakePower = 1.0f;
  CameraState.shakeFrames = 5;
  bool moved = false;
  for (int f = 1; f <= 5; ++f) {
    UpdateCamera();
    EXPECT_LE(std::abs(CameraState.x - 600.0f), 1.0f);
    EXPECT_LE(std::abs(CameraState.y - 300.0f), 1.0f);
    moved = moved || CameraState.x != 600.0f || CameraState.y != 300.0f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(CameraState.shakeFrames, 0);
  UpdateCamera();
  EXPECT_FLOAT_EQ(CameraState.x, 600.0f);
  EXPECT_FLOAT_EQ(CameraState.y, 300.0f);
}

TEST(FrameCamera, ShakeAutoScrollGoesOutAndBack) {
  StageRunner run;
  MapSize(4000, 1200);
  CameraState.mode = 1;
  CameraState.scrollStopped = 1;
  CameraState.scrollFrames = 30;
  CameraState.x = 500;
  CameraState.y = 300;
  CameraState.shakePower = 8.0f;
  CameraState.shakeFrames = 3;
  UpdateCamera();  // 2 left, even: out by 4 along a new angle
  float dx = CameraState.x - 500, dy = CameraState.y - 300;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 4.0f, 1e-3);
  UpdateCamera();  // 1 left, odd: back
  EXPECT_NEAR(CameraState.x, 500.0f, 1e-3);
  EXPECT_NEAR(CameraState.y, 300.0f, 1e-3);
}

}  // namespace frame_camera_test
}  // namespace
