// The camera: follow mode with look-ahead and edge bands, auto-scroll along an angle, and shake.
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Map.h"
#include "stage/Player.h"
#include "stage/StageState.h"

CameraStateRecord CameraState;

void FollowCamera(float px, float py, float vx, float W, float H) {
  CameraStateRecord& c = CameraState;
  // Each band sees the look-ahead as the bands before it left it.
  if (0 <= px + c.lead && px + c.lead <= 360) {
    c.x = -40;
    if (c.lead < 0) c.lead += 2;
  }
  if (360 <= px + c.lead && px + c.lead <= W - 440) {
    c.x = px - 400 + c.lead;
    if (vx > 0 && c.lead < 100) {
      c.lead += 1;
      if (c.lead < 0) c.lead += 1;  // swinging back from the other side goes twice as fast
    } else if (vx < 0 && c.lead > -100) {
      c.lead -= 1;
      if (c.lead > 0) c.lead -= 1;
    }
  }
  if (W - 440 <= px + c.lead && px + c.lead <= W) {
    c.x = W - 840;
    if (c.lead > 0) c.lead -= 2;
  }
  if (0 <= py && py <= 260) c.y = -40;
  if (260 <= py && py <= H - 260) c.y = py - 300;
  if (H - 340 <= py && py <= H) c.y = H - 640;
}

static void ClampAutoScroll(float W, float H) {
  CameraStateRecord& c = CameraState;
  if (c.x <= -40) c.x = -40;
  if (c.x >= W - 680) c.x = W - 680;
  if (c.y <= 0) c.y = 0;
  if (c.y >= H - 480) c.y = H - 480;
}

void UpdateCamera() {
  CameraStateRecord& c = CameraState;
  const float W = static_cast<float>(CurrentMap.widthPx);
  const float H = static_cast<float>(CurrentMap.heightPx);
  if (c.mode == 0) {
    FollowCamera(Player.posX, Player.posY, Player.vx, W, H);
  } else if (c.mode == 1) {
    if (c.scrollFrames == 0) ClampAutoScroll(W, H);
    SaturatingIncrement(c.scrollFrames);
    if (c.scrollFrames >= 20) {
      if (StageState.freeze == 0 && !StagePaused() && c.scrollStopped != 1) {
        c.x += LunaMath::CosA(c.scrollAngle) * c.scrollSpeed;
        c.y += LunaMath::SinA(c.scrollAngle) * c.scrollSpeed;
      }
      ClampAutoScroll(W, H);
    }
  }

  if (c.mode == 1) {
    // Out and back by half the power on alternate frames, so the scroll path is kept.
    if (c.shakeFrames >= 1) {
      c.shakeFrames -= 1;
      float half = c.shakePower * 0.5f;
      if (c.shakeFrames % 2 == 0) {
        c.shakeAngle = 2 * GameRand();
        c.x += LunaMath::CosA(c.shakeAngle) * half;
        c.y += LunaMath::SinA(c.shakeAngle) * half;
      } else {
        c.x -= LunaMath::CosA(c.shakeAngle) * half;
        c.y -= LunaMath::SinA(c.shakeAngle) * half;
      }
    }
  } else if (c.shakeFrames > 0) {
    c.shakeFrames -= 1;
    int a1 = 2 * GameRand();
    int a2 = 2 * GameRand();
    c.x += LunaMath::CosA(a1) * c.shakePower;
    c.y += LunaMath::SinA(a2) * c.shakePower;
  }
}
