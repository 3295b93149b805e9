// Boss Asuka, first fight (kind 301), and what both Asuka fights share: the sprite, the voices
// and the helpers of the attack routines.
#include "enemies/BossAsuka.h"

#include <cmath>

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "core/SpriteSlots.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "talk/TalkAsukaScenes.h"

const BossFlowRecipe kBossAsukaFlow = {
    200.0f, false, TalkAsukaStartJP, -1, 2,
    // Her fill voices are her own handles, played by her Move; the defeat voice is found among
    // them by its file and sounds before the brake.
    {{60.0f, nullptr}, {80.0f, nullptr}, {0.0f, nullptr}},
    true, "voice/a_damage02.wav", 10, 11, 50, 0,
    true, nullptr, false, true, TalkAsukaEndJP, 0, 1,
};

namespace asuka {

namespace {

const char* const kVoiceFiles[VoiceCount] = {
    "voice/a_jump01.wav",    "voice/a_jump01a.wav",   "voice/a_jump02.wav",   "voice/a_jump02a.wav",
    "voice/a_eisyou01a.wav", "voice/a_eisyou02.wav",  "voice/a_eisyou03a.wav", "voice/a_eisyou04.wav",
    "voice/a_magic01.wav",   "voice/a_magic01a.wav",  "voice/a_magic02.wav",  "voice/a_magic03.wav",
    "voice/a_magic03a.wav",  "voice/a_magic04.wav",   "voice/a_magic04a.wav", "voice/a_damage01a.wav",
    "voice/a_damage02.wav",
};

constexpr int kSheetSlot = 39;  // "img/asuka.png"

// One animation id: `frames` cells of `ticks` drawn frames each, the first cell's source, the step
// to the next cell, and the quad's offset from her centre and size.
struct Frame {
  int frames, ticks;
  float sx, sy, sw, sh, stepX;
  float dx, dy, dw, dh;
};
// The walks are not mirror images in size: right draws 66 px of source into 67, left 67 into 66.
constexpr Frame kFrames[] = {
    {4, 7, 0, 0, 28, 70, 28, -14, -39, 28, 70},        // 0 standing, right
    {4, 7, 112, 0, 28, 70, 28, -14, -39, 28, 70},      // 1 standing, left
    {6, 5, 0, 70, 66, 66, 66, -33, -35, 67, 66},       // 2 walking right
    {6, 5, 0, 136, 67, 66, 66, -33, -35, 66, 66},      // 3 walking left
    {3, 3, 180, 202, 43, 74, 43, -21, -37, 43, 74},    // 4 falling, right
    {3, 3, 309, 202, 43, 74, 43, -21, -37, 43, 74},    // 5 falling, left
    {3, 3, 0, 202, 30, 74, 30, -15, -37, 30, 74},      // 6 rising, right
    {3, 3, 90, 202, 30, 74, 30, -15, -37, 30, 74},     // 7 rising, left
    {4, 4, 0, 276, 32, 78, 32, -16, -46, 32, 78},      // 8 casting, right
    {4, 4, 128, 276, 32, 78, 32, -16, -46, 32, 78},    // 9 casting, left
    {1, 1, 252, 0, 28, 70, 0, -14, -35, 28, 70},       // 10 defeated, heroine to the left
    {1, 1, 224, 0, 28, 70, 0, -14, -35, 28, 70},       // 11 defeated, heroine to the right
};
constexpr int kFrameCount = static_cast<int>(sizeof(kFrames) / sizeof(kFrames[0]));

}  // namespace

const char* VoiceFile(int voice) { return voice >= 0 && voice < VoiceCount ? kVoiceFiles[voice] : nullptr; }

void PlayVoice(int voice) {
  if (voice >= 0 && voice < VoiceCount) LunaSound::Play(BossVoiceHandles[kAsukaVoiceFirst + voice]);
}

void LoadVoices() { LoadBossVoices(kAsukaVoiceFirst, kVoiceFiles, VoiceCount); }

void DrawSprite(cBossBase& boss) {
  if (boss.anim != boss.prevAnim) boss.animCounter = 0;
  boss.prevAnim = boss.anim;
  if (boss.anim < 0 || boss.anim >= kFrameCount) return;  // no such pose: nothing drawn
  const Frame& f = kFrames[boss.anim];
  const int cycle = f.frames * f.ticks;
  if (boss.animCounter >= cycle || boss.animCounter < 0) boss.animCounter = 0;
  const int i = boss.animCounter / f.ticks;
  DrawSlotQuad(kSheetSlot, f.sx + f.stepX * static_cast<float>(i), f.sy, f.sw, f.sh,
               boss.x - CameraState.x + f.dx, boss.y - CameraState.y + f.dy, f.dw, f.dh);
}

void FacingPose(cBossBase& boss) { boss.anim = HeroineLeft(boss) ? 9 : 8; }

void MotionPose(cBossBase& boss, bool castingOnGround) {
  if (boss.vx > 0.0f) {
    boss.anim = boss.vy < 0.0f ? 6 : 4;
    if (boss.onGround == 1) boss.anim = castingOnGround ? 8 : 2;
  } else {
    boss.anim = boss.vy < 0.0f ? 7 : 5;
    if (boss.onGround == 1) boss.anim = castingOnGround ? 9 : 3;
  }
}

float DistanceToHeroine(const cBossBase& boss) { return PointDistance(boss.x, boss.y, Player.posX, Player.posY); }

void RiseFromPit(cBossBase& boss) {
  if (boss.y < static_cast<float>(CurrentMap.heightPx)) return;
  // One who keeps her way at walls would rise pressed to the pit's far side and catch under its
  // edge: she turns back toward the side she fell from.
  if (boss.reverseAtWall == 0 && boss.vy >= 0.0f) boss.vx = -boss.vx;
  boss.vy = kPitRise;
}

}  // namespace asuka

using namespace asuka;

// ---- Boss_Asuka ----

void Boss_Asuka::DrawSprite() { asuka::DrawSprite(*this); }
void Boss_Asuka::LoadVoices() { asuka::LoadVoices(); }

void Boss_Asuka::Move() {
  BossFlowMoveStart(*this);
  if (state == 0) anim = 1;
  if (state == 4 && stateTimer == 1) PlayVoice(VoiceDamage01a);
  if (BossFlowMove(*this, kBossAsukaFlow)) Attack();
  if (vy < maxFall) vy += kGravity;
  RiseFromPit(*this);
  BossFlowMoveEnd(*this);
  y += vy;
}

void Boss_Asuka::Collide() {
  // She stands on the floor while the heroine is walked up to her.
  if (state == 0) MapCollision();
  BossFlowCollide(*this, kBossAsukaFlow);
}

void Boss_Asuka::Draw() {
  animCounter += 1;
  DrawSprite();
  if (state == 2 || state == 4) GaugeFillHook();
  BossFlowDraw(*this, kBossAsukaFlow);
}

void Boss_Asuka::Attack() {
  const bool second = state == 5;
  switch (pattern) {
    case 0: Walk(); break;
    case 1:
      if (second)
        Jump(VoiceJump01a);
      else
        FireVolley();
      break;
    case 2:
      if (second)
        ReflectingBalls();
      else
        Jump(VoiceJump02);
      break;
    case 3:
      if (second) {
        static const int kShots[] = {150, 180, 210};
        AimedShots(10, 110, 120, 150, kShots, 3, 7.0f, 270);
      } else {
        Fountain();
      }
      break;
    case 4:
      if (second) {
        BouncingBalls();
      } else {
        static const int kShots[] = {180, 220};
        AimedShots(10, 130, 150, 180, kShots, 2, 5.0f, 290);
      }
      break;
    case 5: SparkDash(!second); break;
    default: break;
  }
}

// Pattern 0: a pause, a walk toward the heroine, then the next pattern.
void Boss_Asuka::Walk() {
  const int f = stateTimer;
  casting = 0;
  if (f < 30) vx = 0.0f;
  if (f == 30) vx = HeroineLeft(*this) ? -4.0f : 4.0f;
  MotionPose(*this);
  x += vx;
  if ((state == 3 && f >= 100) || (state == 5 && f >= 120)) {
    pattern = GameRand() % 5 + 1;
    if (pattern == prevPattern) pattern = GameRand() % 5 + 1;
    prevPattern = pattern;
    stateTimer = 0;
  }
}

// First fight, pattern 1: three fireballs straight ahead, always followed by the jump.
void Boss_Asuka::FireVolley() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 1);
  if (f == 15) PlayVoice(VoiceEisyou02);
  FacingPose(*this);
  if ((f + 15) % 70 == 0 && f > 80 && f < 220) Effect(*this, 35, 0);
  if (f % 6 == 0) Effect(*this, 33, 3);
  if (f == 140) PlayVoice(VoiceMagic03a);
  if (f % 70 == 0 && f > 80 && f < 290) {
    Bullet(*this, 11, HeroineLeft(*this) ? -5.0f : 5.0f, 0);
    PlaySound("SE/shot_m.wav");
  }
  if (f >= 340) {  // prevPattern stays: the next draw still avoids the volley
    pattern = 2;
    stateTimer = 0;
  }
}

// The jump (first fight 2, second fight 1): up and across, ending on the ground.
void Boss_Asuka::Jump(int voice) {
  const int f = stateTimer;
  if (f < 35) SpawnEffect(x, y, 32, 0, (GameRand() % 2) * 0x8000);
  if (f == 1) {
    SetMagic(*this, 10);
    PlayVoice(voice);
    PlaySound("SE/jump.wav");
    vy -= 15.0f;
    vx = anim % 2 == 0 ? 5.0f : -5.0f;
  }
  MotionPose(*this);
  if (f >= 60 && onGround == 1) {
    pattern = 0;
    stateTimer = 0;
  }
  if (onGround == 0) x += vx;
}

// First fight, pattern 3: a fountain of shots thrown up on her facing side.
void Boss_Asuka::Fountain() {
  const int f = stateTimer;
  if (f % 8 == 0) Effect(*this, 14, 4);
  if (f == 1) SetMagic(*this, 16);
  if (f == 10) {
    PlayVoice(VoiceEisyou01a);
    Effect(*this, 35, 0);
    FacingPose(*this);
    EffectAt(*this, 9, 0, 0);
  }
  if (f % 3 == 0 && f > 15 && f < 60) Effect(*this, 13, 6);
  if (f == 100) PlayVoice(VoiceMagic02);
  if (f % 10 == 0 && f > 90 && f < 230) {
    if (anim == 8) Bullet(*this, 12, 8.0f, -16384 + GameRand() % 8000);
    if (anim == 9) Bullet(*this, 12, 8.0f, -16384 - GameRand() % 8000);
    PlaySound("SE/shot_s.wav");
  }
  if (f >= 290) {
    pattern = 0;
    stateTimer = 0;
  }
}

// First fight pattern 4 (a pair) and second fight pattern 3 (a triple): a charge, then shots
// aimed at the heroine.
void Boss_Asuka::AimedShots(int poseFrame, int flashFrame, int chargeFrame, int voiceFrame, const int* shotFrames,
                            int shotCount, float speed, int endFrame) {
  const int f = stateTimer;
  if (f == poseFrame) FacingPose(*this);
  if (f == 1) SetMagic(*this, 4);
  if (f == 15) PlayVoice(VoiceEisyou03a);
  if (f % 6 == 0) Effect(*this, 57, 5);
  if (f % 3 == 0 && f > 15 && f < 150) Effect(*this, 13, 6);
  if (f == flashFrame) EffectAt(*this, 67, 0, 0);
  if (f == chargeFrame) {
    PlaySound("SE/charge01.wav");
    EffectAt(*this, 9, 0, 0);
  }
  if (f == voiceFrame) PlayVoice(VoiceMagic04);
  for (int i = 0; i < shotCount; ++i) {
    if (f != shotFrames[i]) continue;
    Bullet(*this, 11, speed, AimAtHeroine(*this));
    PlaySound("SE/shot_m.wav");
  }
  if (f >= endFrame) {
    pattern = 0;
    stateTimer = 0;
  }
}

// Pattern 5: a dash wrapped in sparks that hurt at close range, with hops. The second fight's is
// longer, faster and hurts from its first update.
void Boss_Asuka::SparkDash(bool firstFight) {
  const int f = stateTimer;
  if (f == 1) FacingPose(*this);
  if (f == (firstFight ? 30 : 15)) PlayVoice(VoiceEisyou04);
  if (f == 50) {
    SetMagic(*this, 12);
    const float speed = firstFight ? 5.0f : 6.0f;
    vx = HeroineLeft(*this) ? -speed : speed;
  }
  if (firstFight) {
    if (f % 5 == 0) EffectAt(*this, 56, 1, 0);
    if (f % 10 == 0) PlaySound("SE/biribiri.wav");
  } else if (f % 10 == 0) {
    EffectAt(*this, 56, 1, 0);
    PlaySound("SE/biribiri.wav");
  }
  if (DistanceToHeroine(*this) < 50.0f && (!firstFight || f > 40)) DamagePlayer(1);
  if (f == 130 || (!firstFight && f == 250)) vy -= 13.0f;
  if (f >= (firstFight ? 300 : 450)) {
    pattern = 0;
    stateTimer = 0;
  }
  if (f >= 50) {
    MotionPose(*this);
    x += vx;
  }
}

// Second fight, pattern 2: a jump that throws four balls that rebound off walls.
void Boss_Asuka::ReflectingBalls() {
  const int f = stateTimer;
  if (f == 30) {
    vy -= 14.0f;
    PlaySound("SE/jump.wav");
    SetMagic(*this, 3);
    PlayVoice(VoiceJump01a);
    if (anim % 2 == 0) {
      vx = 3.0f;
      anim = 6;
    } else {
      vx = -3.0f;
      anim = 7;
    }
  }
  if (f % 6 == 0) Effect(*this, 12, 4);
  MotionPose(*this);
  if (f >= 40 && (f + 10) % 40 == 0) Effect(*this, 35, 0);
  if (f == 70) PlayVoice(VoiceMagic03);
  if (f >= 40 && f % 40 == 0) {
    CreateEnemyObject(x, y, 404, 12, vx > 0.0f ? 5.0f : -5.0f, 0, 0);
    PlaySound("SE/shot_m.wav");
  }
  x += vx;
  if (f >= 180 && onGround == 1) {
    pattern = 0;
    stateTimer = 0;
  }
}

// Second fight, pattern 4: a straight jump and three bouncing balls on her side.
void Boss_Asuka::BouncingBalls() {
  const int f = stateTimer;
  if (f == 1) {
    vy -= 15.0f;
    SetMagic(*this, 14);
    vx = anim % 2 == 0 ? 4.0f : -4.0f;  // only the side: she does not move across
  }
  MotionPose(*this, true);
  if (f % 6 == 0 && f < 80) Effect(*this, 37, 5);
  if (f == 15) PlayVoice(VoiceEisyou01a);
  if ((f + 15) % 80 == 0 && f > 0) EffectAt(*this, 9, 0, 0);
  if (f == 80) PlayVoice(VoiceMagic02);
  if (f % 80 == 0 && f > 0) {
    CreateEnemyObject(x, y, 405, 0, vx >= 0.0f ? 4.0f : -4.0f, 0, 0);
    PlaySound("SE/shot_m.wav");
  }
  if (f >= 310) {
    pattern = 0;
    stateTimer = 0;
  }
}
