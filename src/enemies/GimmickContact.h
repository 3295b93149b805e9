#pragma once
// Contact tests and drawing the gimmicks share: standing on a platform object, the heroine's
// shots near an object, and the pulsing second quad of the block switches.
#include <cstddef>
#include <cstdint>

#include "stage/ObjectLists.h"
#include "stage/PlayerBullet.h"

class cEnemyObjectBase;

// She stands on the object: her box overlaps it horizontally and her box bottom equals its top
// exactly, where the heroine's collision places her when she lands on it.
bool PlayerStandsOn(const cEnemyObjectBase& o);
// Looser, for lifts that move vertically: horizontal overlap, and her box bottom anywhere from
// the object's top down to its bottom.
bool PlayerStandsWithin(const cEnemyObjectBase& o);

// Centre distance from a shot to the object.
float BulletDistance(const cPlayerBullet& b, const cEnemyObjectBase& o);
// Calls `hit` for each active shot of the pool, in pool order.
template <class F>
void ForEachActiveBullet(F hit) {
  auto& pool = ObjectLists::PlayerBulletPool;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    cPlayerBullet* b = pool[i];
    if (b != nullptr && b->active != 0) hit(*b);
  }
}

// One step of a pressed switch's glow: up by 5 to 255, then down by 5 to 80, and so on.
// Returns the colour of the glowing quad (alpha in the top byte over white).
uint32_t StepSwitchPulse(int32_t& alpha, uint8_t& rising);
