#pragma once
// Which world, stage and map are current, where a pending door leads, and the background
// parallax state. Set once when the program starts, never reset.
#include <cstdint>

struct MapStateRecord {
  int32_t world = 1;
  int32_t stage = 1;
  int32_t map = 1;
  int32_t doorMap = 1;
  int32_t doorX = 10;
  int32_t doorY = 10;
  uint8_t moonShardTaken = 0;
  // Parallax: layer offsets in their images, on-flags read by the stage draw, pulsing alphas.
  float frontX = 0;
  float backX = 0;
  float midX = 0;
  float frontY = 0;
  float backY = 0;
  float midY = 0;
  uint8_t backOn = 0;
  uint8_t midOn = 0;
  uint8_t frontOn = 0;
  int32_t pulseAlpha = 100;
  uint8_t pulseRising = 1;
  int32_t pulseAlpha2 = 100;  // set 70 only
  uint8_t pulseRising2 = 1;
};
extern MapStateRecord MapState;

// Stores the restart spot at the checkpoint the heroine touched, with the stage in play. The
// small form stands lower, so its spot is kept 20 px higher.
void SetCheckpoint(float x, float y);
