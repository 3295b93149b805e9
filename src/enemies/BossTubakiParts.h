#pragma once
// The words both Tubaki fights build their attacks from. Left and right compare the heroine's
// committed x with the boss's, strictly, so with equal x neither holds; "higher" means the
// heroine's y is above (smaller than) the boss's.
#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

namespace tubaki {

constexpr int kBullet = 400;  // EnemyBullet; the bullet type is its mode

inline bool HeroineLeft(const cBossBase& b) { return Player.posX < b.x; }
inline bool HeroineRight(const cBossBase& b) { return Player.posX > b.x; }
inline bool HeroineHigher(const cBossBase& b) { return Player.posY < b.y; }
inline bool InAir(const cBossBase& b) { return b.onGround == 0; }

// A spell the staff can steal while she casts it.
inline void SetMagic(cBossBase& b, int magic) {
  b.stealMagic = magic;
  b.casting = 1;
}

// Facing the heroine in the floating pose.
inline void FloatingPose(cBossBase& b) {
  if (HeroineLeft(b)) b.anim = 5;
  if (HeroineRight(b)) b.anim = 4;
}

// The angle from her centre to the heroine.
inline int AimAtHeroine(const cBossBase& b) { return LunaMath::Atan2(Player.posY - b.y, Player.posX - b.x); }

// Effect k/p at her centre, at a random angle unless one is given.
inline void Effect(const cBossBase& b, int kind, int param) { SpawnEffect(b.x, b.y, kind, param, GameRand() * 2); }
inline void EffectAt(const cBossBase& b, int kind, int param, int angle) { SpawnEffect(b.x, b.y, kind, param, angle); }

// A bullet of type t from her centre. Angles go as they are; whoever reads them masks them.
inline void Bullet(const cBossBase& b, int type, float speed, int angle) {
  CreateEnemyObject(b.x, b.y, kBullet, type, speed, 0, angle);
}

// A ring of `count` bullets at step × k (k = 1..count), each with its own fire sound.
inline void FireRing(const cBossBase& b, int count, int step, float speed) {
  for (int k = 1; k <= count; ++k) {
    PlaySound("SE/magic_fire.wav");
    Bullet(b, 1, speed, step * k);
  }
}

// Eight effects k/p in a ring, 0x2000 apart, the first one step past angle 0.
inline void EffectRing(const cBossBase& b, int kind, int param) {
  for (int k = 1; k <= 8; ++k) EffectAt(b, kind, param, 0x2000 * k);
}

// The next attack pattern 1..count; a draw equal to the last pattern is drawn again, at most
// `redraws` times.
inline void DrawPattern(cBossBase& b, int count, int redraws) {
  b.pattern = GameRand() % count + 1;
  for (int i = 0; i < redraws && b.pattern == b.prevPattern; ++i) b.pattern = GameRand() % count + 1;
  b.prevPattern = b.pattern;
  b.stateTimer = 0;
}

inline void EndPattern(cBossBase& b) {
  b.pattern = 0;
  b.stateTimer = 0;
}

// The bat summons: at every `period`-th update past `from` the portal effect shows at the
// current offset and a new offset is drawn; two updates before it, a bat is made at the offset
// then current, so the very first bat comes at the offset left from before.
inline void BatSummons(const cBossBase& b, float& offset, int f, int from, int period) {
  if (f > from && f % period == 0) {
    SpawnEffect(b.x + offset, b.y + offset, 42, 0, GameRand() * 2);
    offset = static_cast<float>(GameRand() % 200 - 100);
  }
  if (f > from && (f + 2) % period == 0) {
    PlaySound("SE/enemyshoukan.wav");
    CreateEnemyObject(b.x + offset, b.y + offset, 408, 0, 5.0f, 0, 0);
  }
}

}  // namespace tubaki
