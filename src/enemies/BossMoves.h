#pragma once
// The small moves the bosses' attack routines are built from: which side of the boss the heroine
// stands, the spell the staff can steal, effects and bullets from the boss's centre. Left and
// right compare the heroine's committed x with the boss's, strictly, so with equal x neither
// holds; "higher" means the heroine's y is above (smaller than) the boss's.
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

namespace bossmoves {

constexpr int kBullet = 400;  // EnemyBullet; the bullet type is its mode

inline bool HeroineLeft(const cBossBase& b) { return Player.posX < b.x; }
inline bool HeroineRight(const cBossBase& b) { return Player.posX > b.x; }
inline bool HeroineHigher(const cBossBase& b) { return Player.posY < b.y; }

// A spell the staff can steal while she casts it.
inline void SetMagic(cBossBase& b, int magic) {
  b.stealMagic = magic;
  b.casting = 1;
}

// The angle from her centre to the heroine.
inline int AimAtHeroine(const cBossBase& b) { return LunaMath::Atan2(Player.posY - b.y, Player.posX - b.x); }

// Effect k/p at her centre, at a random angle unless one is given.
inline void Effect(const cBossBase& b, int kind, int param) { SpawnEffect(b.x, b.y, kind, param, GameRand() * 2); }
inline void EffectAt(const cBossBase& b, int kind, int param, int angle) { SpawnEffect(b.x, b.y, kind, param, angle); }

// Eight effects k/p in a ring, 0x2000 apart, the first one step past angle 0 (0x2000 .. 0x10000).
inline void EffectRing(const cBossBase& b, int kind, int param) {
  for (int k = 1; k <= 8; ++k) EffectAt(b, kind, param, 0x2000 * k);
}

// A bullet of type t from her centre. Angles go as they are; whoever reads them masks them.
inline void Bullet(const cBossBase& b, int type, float speed, int angle) {
  CreateEnemyObject(b.x, b.y, kBullet, type, speed, 0, angle);
}

}  // namespace bossmoves
