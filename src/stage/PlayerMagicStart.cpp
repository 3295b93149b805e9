// The start of an action when Magic is pressed: frames, input lock, pose, sounds and the first
// shot of each spell. The running step follows in the same frame (PlayerMagicRun.cpp).
#include "core/Sound.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerInput.h"
#include "stage/PlayerMagic.h"
#include "stage/StageState.h"

namespace {

constexpr int kKeep = -1;  // the pose is left as it is

struct StartRow {
  int frames;  // actionFrames
  int lock;    // actionLockFrames
  int motionRight, motionLeft;
};

// By MagicKind 0..26. Kinds with frames 0 start nothing (passive forms, Heal and Invincible,
// which start by themselves).
constexpr StartRow kStartRows[kMagicKindLast + 1] = {
    {24, 22, MotionStaffR, MotionStaffL},          // 0 staff swing
    {8, 3, MotionCastR, MotionCastL},              // 1 Fire
    {0, 0, kKeep, kKeep},                          // 2 Wind
    {30, 28, MotionCastR, MotionCastL},            // 3 Ice
    {20, 18, MotionSword1R, MotionSword1L},        // 4 Sword
    {0, 0, kKeep, kKeep},                          // 5 small form
    {80, 30, MotionBroomR, MotionBroomL},          // 6 Broom
    {60, 60, MotionCastR, MotionCastL},            // 7 Sniper
    {0, 0, kKeep, kKeep},                          // 8 ball form
    {0, 0, kKeep, kKeep},                          // 9 Light
    {180, 20, kKeep, kKeep},                       // 10 Air Bound (crouch poses rise)
    {20, 1, kKeep, kKeep},                         // 11 Bomb
    {10, 9, MotionSparkCast, MotionSparkCast},     // 12 Spark
    {20, 20, MotionArrowDrawR, MotionArrowDrawL},  // 13 Arrow
    {20, 4, MotionCastR, MotionCastL},             // 14 Shoot Rock
    {18, 5, kKeep, kKeep},                         // 15 Shock Bomb (cast pose only when fired)
    {13, 6, MotionThunderR, MotionThunderL},       // 16 Thunder
    {60, 60, kKeep, kKeep},                        // 17 Halt
    {3, 2, kKeep, kKeep},                          // 18 Punch
    {300, 60, MotionSparkCast, MotionSparkCast},   // 19 Stop
    {420, 4, kKeep, kKeep},                        // 20 Speedy
    {550, 60, MotionSparkCast, MotionSparkCast},   // 21 Slow
    {300, 300, MotionHealR, MotionHealL},          // 22 Heal
    {370, 370, MotionSparkCast, MotionSparkCast},  // 23 Rain
    {80, 65, MotionSmashR, MotionSmashL},          // 24 Smash
    {0, 0, kKeep, kKeep},                          // 25 Invincible
    {24, 22, MotionStaffR, MotionStaffL},          // 26 Purify
};

// Casts that are refused do nothing at all: a Bomb in the air, a Stop or Slow while the same
// effect still runs.
bool Refused(const cPlayer& p) {
  switch (p.magic) {
    case MagicBomb:
      return p.onGround != 1;
    case MagicStop:
      return StageState.timeStopFrames >= 1;
    case MagicSlow:
      return StageState.slowFrames >= 1;
    default:
      return false;
  }
}

}  // namespace

void StartPlayerMagic(cPlayer& p) {
  if (!IsMagicKind(p.magic)) return;
  const StartRow& row = kStartRows[p.magic];
  if (row.frames == 0 || Refused(p)) return;

  const bool right = PlayerFacesRight(p.motion);
  p.actionFrames = row.frames;
  p.actionLockFrames = row.lock;
  int pose = right ? row.motionRight : row.motionLeft;
  if (pose != kKeep) p.motion = pose;

  switch (p.magic) {
    case MagicNone:
      PlaySound("SE/tueswing.wav");
      PlayPlayerVoice(p, 0);
      break;
    case MagicFire:
      PlayCastVoice3(p);
      PlaySound("SE/magic_fire.wav");
      SpawnPlayerBullet(p.posX, p.posY - 5.0f, MagicFire, 1, right ? 0 : 0x8000, 8);
      break;
    case MagicIce:
      PlaySound("SE/ice.wav");
      PlayCastVoice2(p);
      SpawnEffect(p.posX, p.posY, 20, 6, right ? 0 : 0x8000);
      break;
    case MagicSword:
      PlayCastVoice3(p);
      PlaySound("SE/tueswing.wav");
      p.swordStep = 1;
      break;
    case MagicBroom:
      PlaySound("SE/stardust.wav");
      SpawnPlayerBullet(p.posX, p.posY, MagicBroom, 0, 0, 0);
      break;
    case MagicSniper:
      PlayCastVoice2(p);
      SpawnPlayerBullet(p.posX, p.posY, MagicSniper, 7, 0, 0);
      break;
    case MagicAirBound:
      if (p.motion == MotionCrouchR) {
        p.motion = MotionRiseR;
      } else if (p.motion == MotionCrouchL) {
        p.motion = MotionRiseL;
      }
      PlayCastVoice3(p);
      p.vy = -10.0f;
      p.jumpHoldFrames = p.jumpHoldLimit;
      p.onGround = 0;
      SpawnEffect(p.posX, p.posY, 19, 0, 0);
      break;
    case MagicBomb:
      PlayCastVoice3(p);
      PlaySound("SE/bomb.wav");
      SpawnPlayerBullet(p.posX, p.posY + 4.0f, MagicBomb, 11, 0, 0);
      break;
    case MagicSpark:
      PlayCastVoice2(p);
      break;
    case MagicArrow:
      PlayCastVoice3(p);
      break;
    case MagicShootRock:
      PlayCastVoice3(p);
      PlaySound("SE/magic_fire.wav");
      SpawnPlayerBullet(p.posX, p.posY - 5.0f, MagicShootRock, 14, 0, static_cast<int>(p.vx * 0.2f));
      break;
    case MagicShockBomb:
      PlayCastVoice3(p);
      PlaySound("SE/biribiri.wav");
      // With ten or more shots out the cast runs without a shot and keeps the pose.
      if (p.bulletCount < 10) {
        p.motion = right ? MotionCastR : MotionCastL;
        SpawnPlayerBullet(p.posX, p.posY - 5.0f, MagicShockBomb, 15, right ? 0 : 1, 7);
      }
      break;
    case MagicThunder:
      PlaySound("SE/thunder.wav");
      PlayCastVoice3(p);
      SpawnPlayerBullet(right ? p.posX + 120.0f : p.posX - 120.0f, p.posY - 800.0f, MagicThunder, 16, right ? 0 : 1,
                        12);
      break;
    case MagicStop:
      PlayCallVoice(p);
      break;
    case MagicSpeedy:
      PlaySound("SE/speedup.wav");
      PlaySound("voice/t_get20.wav");
      SpawnEffect(p.posX, p.posY, 30, 0, 0);
      break;
    case MagicSlow:
      PlaySound("SE/slow.wav");
      PlayCallVoice(p);
      break;
    case MagicRain:
      PlayCallVoice(p);
      break;
    case MagicSmash:
      PlaySound("SE/tueswing.wav");
      PlayCastVoice2(p);
      break;
    case MagicPurify:
      PlaySound("SE/stardust.wav");
      PlaySound("SE/tueswing.wav");
      PlayPlayerVoice(p, 0);
      break;
    default:  // Halt, Punch, Heal: frames and lock only
      break;
  }
}
