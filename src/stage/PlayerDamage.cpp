// Everything that hurts the heroine goes through DamagePlayer; hearts, lives and coins are added
// through the three Add operations with their caps and a sparkle on the HUD.
#include <cstdint>

#include "core/GameData.h"
#include "core/Sound.h"
#include "core/SaveData.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerInput.h"
#include "stage/StageState.h"

namespace {

int32_t ClampAdd(int32_t value, int n, int32_t cap) {
  int64_t v = static_cast<int64_t>(value) + n;
  if (v >= cap) v = cap;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

void CountDeath(cPlayer& p) {
  p.animCounter = 0;
  StageState.playerDead = 1;
  if (GameData.slotDeaths < INT32_MAX) GameData.slotDeaths += 1;
  if (GameData.totalDeaths < INT32_MAX) GameData.totalDeaths += 1;
  if (GameData.totalDeaths >= 100) SetAchievementState(29, 2);
  if (GameData.totalDeaths >= 1000) SetAchievementState(30, 2);
}

void PlayFallVoice(cPlayer& p) {
  p.voiceChoice = GameRand() % 2;
  PlaySound(p.voiceChoice == 0 ? "voice/t_ochiru.wav" : "voice/t_ochiru02.wav");
}

}  // namespace

void DamagePlayer(int amount) {
  cPlayer& p = Player;
  // Whether she was already dead before this call: the auto-scroll can report a pit up to three
  // times in one physics step, and a death must be counted once.
  const bool alreadyDead = StageState.playerDead != 0;

  if (p.invincible == 0 && StageState.playerDead == 0 && StageState.gameOver == 0 && p.noDamage == 0) {
    // A Rain being cast is used up.
    if (p.magic == 23 && p.actionLockFrames >= 1) {
      p.magic = 0;
      p.actionFrame = 0;
      p.actionLockFrames = 0;
      p.actionFrames = 0;
      SpawnEffect(p.posX, p.posY, 16, 0, 0);
    }
    // Knock-back: this frame's movement is undone.
    p.vx = 0.0f;
    p.x = p.posX;
    p.y = p.posY;
    if (p.vy >= 0.0f) p.vy = -1.0f;
    // Everything running ends.
    p.swordStep = 0;
    p.actionActive = 0;
    p.actionLock = 0;
    p.actionFrame = 0;
    p.actionFrames = 0;
    p.actionLockFrames = 0;
    StageState.slowFrames = 0;
    StageState.timeStopFrames = 0;
    p.noDamageSoFar = 0;
    p.forcedDash = 0;
    CameraState.shakePower = 1.0f;
    CameraState.shakeFrames = 5;
    // Hurt pose; a crouch gets its full box back.
    p.animCounter = 0;
    bool crouching = IsCrouchMotion(p.motion);
    p.motion = PlayerFacesRight(p.motion) ? MotionHurtR : MotionHurtL;
    if (crouching) UpdatePlayerHitbox(p);

    p.life = ClampAdd(p.life, -amount, INT32_MAX);
    PlaySound("SE/playerdamage.wav");
    p.invincible = 1;
    p.invincibleFrames = p.hurtInvincibleFrames;
    SpawnEffect(p.posX, p.posY, 9, 0, 0);
    for (int i = 0; i < 6; ++i) SpawnEffect(p.posX, p.posY, 11, 17, GameRand() * 2);

    if (p.life <= 0) {
      CountDeath(p);
      if (p.voiceCooldown == 0) {
        if (amount == 20) {
          PlayFallVoice(p);
        } else {
          PlaySound("voice/ac_08.wav");
        }
      }
      p.voiceCooldown = 0;
    } else if (p.voiceCooldown == 0) {
      p.voiceChoice = GameRand() % 3;
      static const char* const kHurtVoices[3] = {"voice/ac_05.wav", "voice/ac_06.wav", "voice/ac_07.wav"};
      PlaySound(kHurtVoices[p.voiceChoice]);
      p.voiceCooldown = 30;
    }
  }

  // A pit takes her even while damage is switched off (Invincible magic, debug movement).
  if (p.noDamage == 1 && amount == 20 && !alreadyDead) {
    p.life = ClampAdd(p.life, -20, INT32_MAX);
    PlaySound("SE/playerdamage.wav");
    if (p.life <= 0) {
      CountDeath(p);
      if (p.voiceCooldown == 0) {
        PlayFallVoice(p);
        p.voiceCooldown = 50;
      }
    }
  }
}

void AddPlayerLife(int n) {
  cPlayer& p = Player;
  int32_t cap = p.bonusMaxLife > p.maxLife ? p.bonusMaxLife : p.maxLife;
  p.life = ClampAdd(p.life, n, cap);
  SpawnEffect(CameraState.x + 100.0f + 30.0f * p.life, CameraState.y - 17.0f, 61, 0, GameRand() * 2);
}

void AddPlayerLives(int n) {
  cPlayer& p = Player;
  p.lives = ClampAdd(p.lives, n, 999);
  SpawnEffect(CameraState.x + 105.0f, CameraState.y + 10.0f, 61, 2, GameRand() * 2);
}

void AddPlayerMoney(int n) {
  cPlayer& p = Player;
  p.money = ClampAdd(p.money, n, 9999);
  SpawnEffect(CameraState.x + 170.0f, CameraState.y + 10.0f, 61, 1, GameRand() * 2);
}
