#pragma once
// Which part of the map the 800 x 600 screen shows: the screen's top-left corner in map pixels.
#include <cstdint>

struct CameraStateRecord {
  float x = 0.0f, y = 0.0f;  // map position of the screen's top-left corner
  float lead = 0.0f;         // horizontal look-ahead of follow mode, -100..100
  int32_t scrollAngle = 0;   // Angle16 direction of auto-scroll
  int32_t scrollFrames = 0;  // steps since auto-scroll mode was entered
  float scrollSpeed = 0.0f;  // auto-scroll pixels per frame
  int32_t mode = 0;          // 0 follow the heroine, 1 auto-scroll
  uint8_t scrollStopped = 0; // 1: auto-scroll holds still
  float shakePower = 0.0f;   // shake amplitude in pixels
  int32_t shakeFrames = 0;   // shake frames left
  int32_t shakeAngle = 0;    // Angle16 of the current shake offset (auto-scroll)
};
extern CameraStateRecord CameraState;

// One camera step of the world step.
void UpdateCamera();
// Follow mode only, with the heroine's position, speed and the map's size given (the step that
// UpdateCamera runs in mode 0, without the shake).
void FollowCamera(float px, float py, float vx, float mapW, float mapH);
