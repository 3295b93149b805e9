// The heroine's per-frame action step: the action and lock countdowns, swapping and throwing away
// the held magic, the spells that start by themselves, the body shots of the ball form and the
// invincibility, and the Magic button. Also the pickup of a magic.
//
// The start of each spell is PlayerMagicStart.cpp, its running step PlayerMagicRun.cpp.
#include <cstdio>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerInput.h"
#include "stage/PlayerMagic.h"
#include "stage/StageState.h"

namespace {

constexpr int kMagicGetKind = 200;        // the magic pickup that Remove throws
constexpr int kThrownPickupLife = 300;    // frames before a thrown pickup vanishes
constexpr int kActionFrameCap = 100000;

void EndCastMotion(cPlayer& p) {
  switch (p.motion) {
    case MotionCastR:
    case MotionStaffR:
    case MotionSmashR:
    case MotionSparkCast:
      p.motion = MotionStandR;
      break;
    case MotionCastL:
    case MotionStaffL:
    case MotionSmashL:
      p.motion = MotionStandL;
      break;
    default:
      break;
  }
}

void LeaveBallMotion(cPlayer& p) {
  if (p.motion == MotionBallR) {
    p.motion = MotionStandR;
  } else if (p.motion == MotionBallL) {
    p.motion = MotionStandL;
  }
}

// The small form changes only on the ground and not while crouching; it first stands her up.
bool SmallFormMayChange(const cPlayer& p) { return p.onGround == 1 && !IsCrouchMotion(p.motion); }

void SwapMagics(cPlayer& p) {
  int held = p.magic;
  p.magic = p.magic2;
  p.magic2 = held;
}

// Step 4: ChangeF swaps the two magics.
void ChangeMagic(cPlayer& p) {
  if (p.magic == MagicSmall) {
    if (!SmallFormMayChange(p)) return;
    PlaySound("SE/submenuopen.wav");
    RestorePlayerHeight(p);
    SwapMagics(p);
  } else if (p.magic != MagicNone) {
    PlaySound("SE/submenuopen.wav");
    SwapMagics(p);
  } else {
    if (p.magic2 != MagicNone) PlaySound("SE/submenuopen.wav");
    SwapMagics(p);
    if (p.magic == MagicBall) {
      p.motion = PlayerFacesRight(p.motion) ? MotionBallR : MotionBallL;
      return;
    }
  }
  LeaveBallMotion(p);
}

// Step 5: Remove throws the held magic backwards as a pickup.
void ThrowMagic(cPlayer& p) {
  if (p.magic == MagicNone || p.magic == MagicInvincible) return;
  if (!IsHeldMagic(p.magic)) return;
  if (p.magic == MagicSmall) {
    if (!SmallFormMayChange(p)) return;
    RestorePlayerHeight(p);
  }
  PlaySound("SE/menucancel.wav");
  float speed = PlayerFacesRight(p.motion) ? -4.0f : 4.0f;
  CreateEnemyObject(p.posX, p.posY + 10.0f, kMagicGetKind, p.magic, speed, 0, kThrownPickupLife);
  p.magic = MagicNone;
  for (int k = 1; k <= 6; ++k) SpawnEffect(p.posX, p.posY, 8, 5, 0x2AAA * k);
  SpawnEffect(p.posX, p.posY, 9, 0, 0);
  LeaveBallMotion(p);
}

}  // namespace

namespace {

// A voice drawn from a set, unless a voice still sounds; the drawn number is kept.
template <int N>
void PlayVoiceSet(cPlayer& p, const char* const (&files)[N]) {
  if (p.voiceCooldown != 0) return;
  int choice = GameRand() % N;
  p.voiceChoice = choice;
  PlaySound(files[choice]);
  p.voiceCooldown = 30;
}

}  // namespace

void PlayCastVoice3(cPlayer& p) {
  static const char* const kFiles[3] = {"voice/t_magic01.wav", "voice/t_magic01_a.wav", "voice/t_magic01_c.wav"};
  PlayVoiceSet(p, kFiles);
}

void PlayCastVoice2(cPlayer& p) {
  static const char* const kFiles[2] = {"voice/t_magic01_c.wav", "voice/t_magic01_b.wav"};
  PlayVoiceSet(p, kFiles);
}

void PlayCallVoice(cPlayer& p) {
  if (p.voiceCooldown != 0) return;
  PlaySound("voice/ac_08.wav");
  p.voiceCooldown = 50;
}

void BrakePlayer(cPlayer& p, float k) {
  float a = p.onGround == 1 ? p.dashAccel : p.walkAccel;
  if (p.vx > 0.0f) {
    p.vx -= a * k;
  } else if (p.vx < 0.0f) {
    p.vx += a * k;
  }
  if (-a <= p.vx && p.vx <= a) p.vx = 0.0f;
}

void UpdatePlayerAction(cPlayer& p) {
  // 1. Action countdown; the cast pose returns to standing as it runs out.
  if (p.actionFrames >= 1) {
    p.actionFrames -= 1;
    if (p.actionFrames <= 1) {
      p.actionFrames = 0;
      SpawnEffect(p.posX, p.posY, 38, 0, 0);
      EndCastMotion(p);
    }
  } else {
    p.actionActive = 0;
  }

  // 2. Input-lock countdown.
  if (p.actionLockFrames >= 1) {
    p.actionLockFrames -= 1;
  } else {
    p.actionLock = 0;
  }

  // 3.
  if (p.actionFrame < kActionFrameCap) p.actionFrame += 1;

  // 4. ChangeF
  if (PlayerPressed(BtnChangeF) && p.actionFrames <= 0 && p.magic != MagicInvincible && p.actionLock == 0)
    ChangeMagic(p);

  // 5. Remove
  if (PlayerPressed(BtnRemove) && p.actionFrames <= 0 && p.actionLock == 0) ThrowMagic(p);

  // 6. Heal starts by itself once she no longer blinks from a hit.
  if (p.magic == MagicHeal && p.actionActive == 0 && p.forcedDash == 0 && p.invincibleFrames <= 70) {
    p.actionFrames = 300;
    p.actionLockFrames = 300;
    p.motion = PlayerFacesRight(p.motion) ? MotionHealR : MotionHealL;
  }

  // 7. Invincible starts by itself.
  if (p.magic == MagicInvincible && p.actionActive == 0 && p.forcedDash == 0) {
    p.noDamage = 1;
    p.actionFrames = 740;
    p.actionLockFrames = 1;
  }

  // 8. Body shots: the rolling ball and the invincible aura hurt what they touch.
  if (p.magic == MagicBall && p.actionFrame % 6 == 0) SpawnPlayerBullet(p.posX, p.posY, MagicBall, 0, 0, 0);
  if (p.magic == MagicInvincible && p.actionFrame % 8 == 0)
    SpawnPlayerBullet(p.posX, p.posY, MagicInvincible, 0, 0, 0);

  // 9. The Magic button; the kinds past the spells start no action.
  if (PlayerPressed(BtnMagic) && p.actionActive == 0 && p.forcedDash == 0 && p.onLadder == 0 &&
      p.invincibleFrames <= 70 && IsHeldMagic(p.magic)) {
    p.jumpHoldFrames = p.jumpHoldLimit + 1;  // the jump can no longer be held higher
    p.actionFrame = 0;
    StartPlayerMagic(p);
  }

  // 10.
  if (p.actionFrames > 0) p.actionActive = 1;
  if (p.actionLockFrames > 0) p.actionLock = 1;

  // 11. The running step; in the frame of the press it runs at once with actionFrame 0.
  if (p.actionActive == 1) RunPlayerMagic(p);
}

void GivePlayerMagic(cPlayer& p, int kind) {
  // A number past the held kinds would count outside the pickup table: such a pickup is refused.
  if (!IsHeldMagic(kind)) return;

  // 1.
  if (p.magic == MagicSmall) RestorePlayerHeight(p);

  // 2. A pickup ends slow motion and a running Speedy.
  if (StageState.slowFrames > 0) StageState.slowFrames = 0;
  if (p.magic == MagicSpeedy && p.actionActive == 1) p.actionActive = 0;
  // A pickup cuts a running invincibility short, and its end, which switches damage back on and
  // brings back the music it replaced, would never come: do that part of it now. The magic goes
  // second like any other.
  if (p.magic == MagicInvincible && p.actionActive == 1) {
    p.noDamage = 0;
    PlayBGM(SavedBgmNumber);
  }

  // 3. The magic-get pose holds the world until the drawing ends it.
  PlaySound("SE/magicget.wav");
  p.animCounter = 0;
  p.savedMotion = p.motion;
  p.motion = MotionMagicGet;
  StageState.freeze = 1;
  p.actionActive = 0;
  p.actionLock = 0;
  p.actionFrame = 0;
  p.actionLockFrames = 0;
  p.actionFrames = 0;

  // 4.
  SpawnEffect(p.posX, p.posY, 35, 0, 0);
  for (int k = 1; k <= 6; ++k) SpawnEffect(p.posX + 30.0f, p.posY, 41, 17, 0x2AAA * k);

  // 5.
  if (p.magic != MagicNone) p.magic2 = p.magic;
  p.magic = kind;

  // 6.
  // A count at or past the cap (a saved count is taken as written) comes to the cap, never past
  // the top of an int.
  int& count = GameData.magicPickups[kind];
  count = count >= kMagicPickupCap ? kMagicPickupCap : count + 1;

  // 7. The voice of the kind (none for Halt).
  if ((kind >= 1 && kind <= 16) || (kind >= 18 && kind <= kMagicKindLast)) {
    char file[32];
    std::snprintf(file, sizeof file, "voice/t_get%02d.wav", kind);
    PlaySound(file);
  }
  if (kind == MagicHeal) {
    // Heal starts only once the blinking of a hit is over: clear it so that it starts at once.
    p.invincibleFrames = 0;
    p.invincible = 0;
  }
}
