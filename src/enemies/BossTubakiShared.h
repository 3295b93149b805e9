#pragma once
// The words both Tubaki fights build their attacks from: the bosses' shared moves and her own.
#include "core/Sound.h"
#include "enemies/BossMoves.h"
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

namespace tubaki {

using bossmoves::AimAtHeroine;
using bossmoves::Bullet;
using bossmoves::Effect;
using bossmoves::EffectAt;
using bossmoves::EffectRing;
using bossmoves::HeroineHigher;
using bossmoves::HeroineLeft;
using bossmoves::HeroineRight;
using bossmoves::kBullet;
using bossmoves::SetMagic;

inline bool InAir(const cBossBase& b) { return b.onGround == 0; }

// Facing the heroine in the floating pose.
inline void FloatingPose(cBossBase& b) {
  if (HeroineLeft(b)) b.anim = 5;
  if (HeroineRight(b)) b.anim = 4;
}

// Facing the heroine with her own speed: with the heroine to her left, `animLeft` and vx =
// vxLeft; to her right, `animRight` and vx = -vxLeft; with equal x nothing changes.
inline void FaceHeroine(cBossBase& b, int animLeft, int animRight, float vxLeft) {
  if (HeroineLeft(b)) {
    b.anim = animLeft;
    b.vx = vxLeft;
  }
  if (HeroineRight(b)) {
    b.anim = animRight;
    b.vx = -vxLeft;
  }
}

// The same with a ground pose, which the floating pose (5 left, 4 right) replaces in the air.
inline void FaceHeroineAir(cBossBase& b, bool air, int groundLeft, int groundRight, float vxLeft) {
  FaceHeroine(b, air ? 5 : groundLeft, air ? 4 : groundRight, vxLeft);
}

// Facing the heroine in the casting pose.
inline void CastPose(cBossBase& b) {
  if (HeroineLeft(b)) b.anim = 10;
  if (HeroineRight(b)) b.anim = 11;
}

// A ring of `count` bullets at step × k (k = 1..count), each with its own fire sound.
inline void FireRing(const cBossBase& b, int count, int step, float speed) {
  for (int k = 1; k <= count; ++k) {
    PlaySound("SE/magic_fire.wav");
    Bullet(b, 1, speed, step * k);
  }
}

// The next attack pattern 1..count; a draw equal to the last pattern is drawn again, at most
// `redraws` times.
inline void DrawPattern(cBossBase& b, int count, int redraws) {
  b.pattern = GameRand() % count + 1;
  for (int i = 0; i < redraws && b.pattern == b.prevPattern; ++i) b.pattern = GameRand() % count + 1;
  b.prevPattern = b.pattern;
  b.stateTimer = 0;
}

// The fire patterns' wind-up: until update 70 she faces the heroine amid sparks, rising while she
// is deep in the map, then holds her height; the flash at update 80.
inline void FireWindUp(cBossBase& b, int f) {
  if (f < 70) {
    if (b.y > 500.0f) b.vy = -2.0f;
    FloatingPose(b);
    if (f % 6 == 0) Effect(b, 33, 3);
  } else {
    b.vy = 0.0f;
  }
  if (f == 80) EffectAt(b, 9, 0, 0);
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
