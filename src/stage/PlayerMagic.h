#pragma once
// The heroine's spells and the parts of her actions and shots that other files of the actions
// work call: the spell numbers, the per-spell running step, the ball form's collision helpers
// and the shots' movement and map test.
#include <cstdint>

class cPlayer;
class cPlayerBullet;

// The number of a spell: the heroine's `magic` and `magic2`, a pickup's mode, an enemy's
// carried magic and the behaviour number of most player bullets.
enum MagicKind : int32_t {
  MagicNone = 0,
  MagicFire = 1,
  MagicWind = 2,
  MagicIce = 3,
  MagicSword = 4,
  MagicSmall = 5,  // small form
  MagicBroom = 6,
  MagicSniper = 7,
  MagicBall = 8,  // ball form
  MagicLight = 9,
  MagicAirBound = 10,
  MagicBomb = 11,
  MagicSpark = 12,
  MagicArrow = 13,
  MagicShootRock = 14,
  MagicShockBomb = 15,
  MagicThunder = 16,
  MagicHalt = 17,
  MagicPunch = 18,
  MagicStop = 19,
  MagicSpeedy = 20,
  MagicSlow = 21,
  MagicHeal = 22,
  MagicRain = 23,
  MagicSmash = 24,
  MagicInvincible = 25,
  MagicPurify = 26,
};
constexpr int kMagicKindLast = 26;

// Only these numbers are spells; every table of the actions is indexed with them alone.
inline bool IsMagicKind(int kind) { return kind >= 0 && kind <= kMagicKindLast; }

// What she can hold: the spells and the three kinds after them, which a pickup hands her, the
// pickup count keeps, the icon sheets show and Remove throws away, but which cast nothing.
constexpr int kHeldMagicLast = 29;
inline bool IsHeldMagic(int kind) { return kind >= 0 && kind <= kHeldMagicLast; }

// Player-bullet kinds beyond the spells: the secondary shots.
enum PlayerBulletKind : int32_t {
  BulletStaff = 0,
  BulletFallingStar = 23,  // Rain drops and the white mages' star
  BulletSniperBlast = 50,
  BulletFireBurst = 51,
  BulletSniperExplosion = 52,
  BulletBlastShard = 54,
  BulletSnowball = 55,  // sent by the rolling snowball enemy
};

// Start of an action (the Magic press) and its running step, by the held magic
// (PlayerMagicStart.cpp and PlayerMagicRun.cpp). Kinds outside 0..26 do nothing.
void StartPlayerMagic(cPlayer& player);
void RunPlayerMagic(cPlayer& player);

// The voice sets of the casts: three voices, two voices, and the call voice.
void PlayCastVoice3(cPlayer& player);
void PlayCastVoice2(cPlayer& player);
void PlayCallVoice(cPlayer& player);

// Braking by a factor: on the ground by dashAccel x k, in the air by walkAccel x k; exactly 0
// once within +- that acceleration.
void BrakePlayer(cPlayer& player, float k);

// The Shock Bomb's crawl step along floors, walls and ceilings (PlayerBullet.cpp).
void MovePlayerBullet(cPlayerBullet& bullet);
// Sets `hitMap` when the shot meets a solid or one-way chip or a platform object.
void CollidePlayerBulletWithMap(cPlayerBullet& bullet);
