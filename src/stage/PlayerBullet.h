#pragma once
// The heroine's shots and hit areas. 81 records live in PlayerBulletPool for the whole run and are
// handed out in a ring by SpawnPlayerBullet (ObjectLists.h).
#include <cstdint>

class cPlayerBullet {
 public:
  virtual ~cPlayerBullet() = default;
  // x and y become the two integers as floats.
  virtual void SetPosition(int* px, int* py) {
    x = static_cast<float>(*px);
    y = static_cast<float>(*py);
  }

  int32_t r = 255, g = 255, b = 255;  // tint of the looks that use one
  uint8_t active = 0;                 // in play: updated, drawn and tested
  uint8_t hitMap = 0;                 // set by the map test
  int32_t hits = 1;                   // targets it may still hit
  int32_t frame = 0;                  // updates since the spawn
  int32_t counter = 0;                // animation count of some looks
  int32_t power = 1;                  // damage per hit
  float x = 0.0f, startX = 0.0f, y = 0.0f;  // centre in map pixels
  int32_t alpha = 255;                // opacity of look 1
  int32_t crawlDir = 0;               // keypad code of the Shock Bomb crawl (0 falling)
  int32_t radius = 8;                 // hit radius in pixels
  int32_t kind = 0;                   // behaviour number (the MagicKind of the spell; 0 staff)
  int32_t look = 0;                   // drawing number; 0 draws nothing
  int32_t angle = 0;                  // Angle16 direction of travel or of the quad
  int32_t spin = 0;                   // Angle16 rotation of spinning looks
  int32_t param = 0;                  // speed, level or size, by kind
  float vy = 0.0f, vx = 0.0f;
  float boxLeft = 0.0f, boxRight = 0.0f, boxTop = 0.0f, boxBottom = 0.0f;  // x +- radius, y +- radius
};

// The per-kind behaviour and drawing (PlayerBullet.cpp, PlayerBulletDraw.cpp): called by the
// object loops for each active bullet.
void UpdatePlayerBullet(cPlayerBullet& bullet);
void DrawPlayerBullet(cPlayerBullet& bullet);
