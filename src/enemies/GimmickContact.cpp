/*
 * Contact helpers for gimmick objects: box tests of the heroine against an object, shot-to-object
 * centre distance, and one step of a switch's alpha pulse.
 */
#include "enemies/GimmickContact.h"

#include <cmath>

#include "stage/EnemyObjectBase.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"

bool PlayerStandsOn(const cEnemyObjectBase& o) {
  return Player.boxRight > o.boxLeft && Player.boxLeft < o.boxRight && Player.boxBottom == o.boxTop;
}

bool PlayerStandsWithin(const cEnemyObjectBase& o) {
  return Player.boxRight > o.boxLeft && Player.boxLeft < o.boxRight && o.boxTop <= Player.boxBottom &&
         Player.boxBottom <= o.boxBottom;
}

float BulletDistance(const cPlayerBullet& b, const cEnemyObjectBase& o) {
  const float dx = b.x - o.x;
  const float dy = b.y - o.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Both checks can fire in one call, so the top turn returns no peak. For example, alpha 250 rising
// becomes 255, flips, and is returned as 250.
uint32_t StepSwitchPulse(int32_t& alpha, uint8_t& rising) {
  if (rising == 1) {
    alpha += 5;
    if (alpha > 254) rising = 0;
  }
  if (rising == 0) {
    alpha -= 5;
    if (alpha <= 80) rising = 1;
  }
  return (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu;
}
