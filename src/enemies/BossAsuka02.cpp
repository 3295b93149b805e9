// Boss Asuka, second fight (kind 304): three phases in the snow. She does not turn at walls: on
// the ground she jumps them, and the map's sides always send her back inward.
#include <cmath>

#include "core/Sound.h"
#include "enemies/BossAsuka.h"
#include "platform/LunaMath.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "talk/TalkAsukaScenes.h"

const BossFlowRecipe kBossAsuka02Flow = {
    280.0f, false, TalkAsuka02StartJP, -1, 3,
    // Her fill voices are her own handles, played by her Move; the defeat voice is found among
    // them by its file and sounds before the brake.
    {{50.0f, nullptr}, {60.0f, nullptr}, {80.0f, nullptr}},
    true, "voice/a_damage02.wav", 10, 11, 50, 0,
    true, nullptr, false, true, TalkAsuka02EndJP, 12, 13,
    0, true,  // the closing scene's pictures move through DrawScreenFade
};

using namespace asuka;

namespace {

// The walk of each fight: speed, wall-jump strength and voice, the update from which the next
// pattern may be drawn, the rise speed below which the trail shows, the draws of a pattern.
struct FightWalk {
  float speed, wallJump;
  int wallVoice, drawFrame;
  float trailBelow;
  int patterns, draws;
};
constexpr FightWalk kWalks[3] = {
    {5.0f, 15.0f, VoiceJump02, 120, -10.0f, 3, 2},
    {4.0f, 11.0f, VoiceJump02a, 90, -7.0f, 4, 2},
    {4.0f, 11.0f, VoiceJump02a, 90, -8.0f, 4, 3},
};

void EndPattern(cBossBase& boss) {
  boss.pattern = 0;
  boss.stateTimer = 0;
}

// The jump trail: a puff behind her, left or right at random.
void Trail(const cBossBase& boss) { SpawnEffect(boss.x - 30.0f, boss.y, 32, 0, (GameRand() % 2) * 0x8000); }

// A pair of shots running along the ground both ways from her feet.
void GroundPair(const cBossBase& boss, float speed) {
  CreateEnemyObject(boss.x, boss.y + 20.0f, 400, 21, speed, 0, 0);
  CreateEnemyObject(boss.x, boss.y + 20.0f, 400, 21, -speed, 0, 0);
}

}  // namespace

void Boss_Asuka02::DrawSprite() { asuka::DrawSprite(*this); }
void Boss_Asuka02::LoadVoices() { asuka::LoadVoices(); }

void Boss_Asuka02::Move() {
  BossFlowMoveStart(*this);
  if (state == 0) anim = 1;
  if ((state == 4 || state == 6) && stateTimer == 1) PlayVoice(VoiceDamage01a);
  if (BossFlowMove(*this, kBossAsuka02Flow)) Attack();
  if (vy < maxFall) vy += kGravity;
  RiseFromPit(*this);
  BossFlowMoveEnd(*this);
  y += vy;
}

void Boss_Asuka02::Collide() {
  if (state == 0) MapCollision();
  BossFlowCollide(*this, kBossAsuka02Flow);
  // The sides once more, after the shots: her speed ends up pointing away from the side she met.
  const float widthPx = static_cast<float>(CurrentMap.widthPx);
  const float hw = static_cast<float>(halfWidth);
  if (x + hw >= widthPx - 20.0f) {
    x = widthPx - hw - 20.0f;
    if (vx > 0.0f) vx = -vx;
  }
  if (x - hw < -40.0f) {
    x = hw - 39.0f;
    if (vx < 0.0f) vx = -vx;
  }
}

void Boss_Asuka02::Draw() {
  animCounter += 1;
  DrawSprite();
  if (state == 2 || state == 4) GaugeFillHook();
  BossFlowDraw(*this, kBossAsuka02Flow);
}

void Boss_Asuka02::Attack() {
  const int fight = (state - 3) / 2;  // 0, 1, 2
  if (pattern == 0) {
    Walk(fight);
    return;
  }
  if (fight == 0) {
    switch (pattern) {
      case 1: LobbedShots(); break;
      case 2: Leap(); break;
      case 3: SparkDash(30, 12, 6.0f, 13.0f, VoiceJump01a); break;
      default: break;
    }
  } else if (fight == 1) {
    switch (pattern) {
      case 1: BouncingBall(); break;
      case 2: BurstAndGroundShots(); break;
      case 3: JumpWithBall(); break;
      case 4: SparkDash(20, 4, 6.0f, 11.0f, -1); break;
      default: break;
    }
  } else {
    switch (pattern) {
      case 1: IceLance(); break;
      case 2: SparkDash(20, 12, 7.0f, 17.0f, VoiceJump01a); break;
      case 3: AimedBarrage(); break;
      case 4: Crossfire(); break;
      default: break;
    }
  }
}

// Pattern 0: a pause, a walk toward the heroine that jumps walls, then the next pattern.
void Boss_Asuka02::Walk(int fight) {
  const FightWalk& w = kWalks[fight];
  const int f = stateTimer;
  casting = 0;
  if (f < 30) vx = 0.0f;
  if (f == 30) vx = HeroineLeft(*this) ? -w.speed : w.speed;
  MotionPose(*this);
  if (hitWall == 1 && onGround == 1) {
    PlaySound("SE/jump.wav");
    PlayVoice(w.wallVoice);
    vy -= w.wallJump;
  }
  x += vx;
  if (f >= w.drawFrame && onGround == 1) {
    pattern = GameRand() % w.patterns + 1;
    for (int i = 1; i < w.draws && pattern == prevPattern; ++i) pattern = GameRand() % w.patterns + 1;
    prevPattern = pattern;
    stateTimer = 0;
    if (fight == 0) groundShotDone = 0;
  }
  if (vy < w.trailBelow) Trail(*this);
}

// First fight, pattern 1: shots lobbed high so they come down on the heroine.
void Boss_Asuka02::LobbedShots() {
  const int f = stateTimer;
  if (f == 1) {
    SetMagic(*this, 14);
    FacingPose(*this);
  }
  if (f == 20) PlayVoice(VoiceMagic02);
  if ((f + 5) % 20 == 0 && f > 50 && f < 220) Effect(*this, 35, 0);
  if (f % 6 == 0) Effect(*this, 37, 3);
  if (f % 20 == 0 && f > 50 && f < 220) {
    FacingPose(*this);
    // Straight up, tilted 11 angle units per pixel of distance toward her.
    const float tilt = 11.0f * std::fabs(x - Player.posX);
    const int angle = anim == 9 ? static_cast<int>(-16384.0f - tilt) : static_cast<int>(tilt - 16384.0f);
    Bullet(*this, 20, 8.0f, angle);
    PlaySound("SE/shot_m.wav");
  }
  if (f >= 260) EndPattern(*this);
}

// First fight, pattern 2: a leap straight up; ground shots when it starts down, and once more
// if she falls past the heroine's height.
void Boss_Asuka02::Leap() {
  const int f = stateTimer;
  if (f == 1) {
    SetMagic(*this, 8);
    FacingPose(*this);
  }
  if (f == 20) {
    PlayVoice(VoiceJump01a);
    anim = HeroineLeft(*this) ? 7 : 6;
    if (onGround == 1) {
      PlaySound("SE/jump.wav");
      vy -= 18.0f;
    }
  }
  if (f == 80) GroundPair(*this, 2.0f);
  if (vy > 3.0f && groundShotDone == 0 && std::fabs(y - Player.posY) < 60.0f) {
    GroundPair(*this, 2.0f);
    groundShotDone = 1;
    PlayVoice(VoiceMagic01a);
  }
  if (f == 80 || f == 100) EffectRing(*this, 12, 8);
  if (f >= 360 || (f > 100 && onGround == 1)) EndPattern(*this);
  if (vy < -10.0f) Trail(*this);
}

// The spark dashes: first fight 3, second fight 4, third fight 2. A wall met on the ground is
// jumped (`wallVoice` -1: no voice).
void Boss_Asuka02::SparkDash(int voiceFrame, int magic, float speed, float wallJump, int wallVoice) {
  const int f = stateTimer;
  if (f == 1) FacingPose(*this);
  if (f == voiceFrame) PlayVoice(VoiceEisyou04);
  if (f == 50) {
    SetMagic(*this, magic);
    vx = HeroineLeft(*this) ? -speed : speed;
  }
  if (f % 10 == 0) {
    EffectAt(*this, 56, 1, 0);
    PlaySound("SE/biribiri.wav");
  }
  if (DistanceToHeroine(*this) < 50.0f && f > 40) DamagePlayer(1);
  if (hitWall == 1 && onGround == 1) {
    PlaySound("SE/jump.wav");
    vy -= wallJump;
    if (wallVoice >= 0) PlayVoice(wallVoice);
  }
  if (f >= 450) EndPattern(*this);
  if (f >= 50) {
    MotionPose(*this);
    x += vx;
  }
}

// Second fight, pattern 1: a jump across that drops one big bouncing ball.
void Boss_Asuka02::BouncingBall() {
  const int f = stateTimer;
  if (f == 1) {
    vy -= 15.0f;
    SetMagic(*this, 14);
    vx = anim % 2 == 0 ? 4.0f : -4.0f;
  }
  MotionPose(*this, true);
  if (f % 6 == 0 && f < 80) Effect(*this, 37, 5);
  if (f == 60) PlayVoice(VoiceMagic03);
  if (f == 65) EffectAt(*this, 9, 0, 0);
  if (f == 80) {
    CreateEnemyObject(x, y, 410, 0, vx >= 0.0f ? 2.0f : -2.0f, 0, 0);
    PlaySound("SE/shot_m.wav");
  }
  if (f >= 180) EndPattern(*this);
  if (!(f >= 100 && onGround == 1)) x += vx;
}

// Second fight, pattern 2: she stands, flashes twice and sends a slow pair along the ground.
void Boss_Asuka02::BurstAndGroundShots() {
  const int f = stateTimer;
  if (f == 1) {
    SetMagic(*this, 6);
    FacingPose(*this);
  }
  if (f == 20 || f == 40) EffectRing(*this, 12, 8);
  if (f == 30) PlayVoice(VoiceMagic01);
  if (f == 60) GroundPair(*this, 1.0f);
  if (f >= 100) EndPattern(*this);
}

// Second fight, pattern 3: a straight jump and one big bouncing ball.
void Boss_Asuka02::JumpWithBall() {
  const int f = stateTimer;
  if (f == 1) {
    vy -= 15.0f;
    SetMagic(*this, 1);
    vx = anim % 2 == 0 ? 4.0f : -4.0f;  // only the side: she does not move across
  }
  if (f == 20) {
    PlayVoice(VoiceEisyou02);
    PlayVoice(VoiceMagic03);
  }
  MotionPose(*this, true);
  if (f == 40 || f == 60) EffectRing(*this, 37, 8);
  if ((f + 15) % 80 == 0 && f > 0) EffectAt(*this, 9, 0, 0);
  if (f % 80 == 0 && f > 0) {
    CreateEnemyObject(x, y, 410, 0, vx >= 0.0f ? 2.0f : -2.0f, 0, 0);
    PlaySound("SE/shot_m.wav");
  }
  if (f >= 150) EndPattern(*this);
}

// Third fight, pattern 1: a high jump and an ice lance thrown at the heroine on the way down.
void Boss_Asuka02::IceLance() {
  const int f = stateTimer;
  if (f == 1) {
    SetMagic(*this, 16);
    FacingPose(*this);
  }
  if (f == 20) {
    anim = HeroineLeft(*this) ? 7 : 6;
    if (onGround == 1) {
      PlaySound("SE/jump.wav");
      vy = -16.0f;
      SpawnEffect(x, y + 20.0f, 19, 0, 0);
    }
  }
  if (f == 40) {
    PlayVoice(VoiceMagic02);
    EffectAt(*this, 67, 0, 0);
  }
  if (f == 80 && vy > 0.0f) {
    PlaySound("SE/freeze.wav");
    Bullet(*this, 21, 10.0f, AimAtHeroine(*this));
  }
  if (f % 8 == 0) Effect(*this, 14, 4);
  if (f >= 360 || (f > 100 && onGround == 1)) EndPattern(*this);
}

// Third fight, pattern 3: six shots aimed at the heroine in three pairs.
void Boss_Asuka02::AimedBarrage() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 1);
  if (f == 10) FacingPose(*this);
  if (f == 20) PlayVoice(VoiceEisyou03a);
  if (f % 6 == 0) Effect(*this, 45, 4);
  if (f % 3 == 0 && f > 15 && f < 150) Effect(*this, 13, 6);
  if (f == 80) {
    PlaySound("SE/charge01.wav");
    EffectAt(*this, 9, 0, 0);
  }
  if (f == 100 || f == 120 || f == 200 || f == 220 || f == 280 || f == 300) {
    Bullet(*this, 11, 8.0f, AimAtHeroine(*this));
    PlaySound("SE/shot_m.wav");
  }
  if (f >= 330) EndPattern(*this);
}

// Third fight, pattern 4: shots enter from the map's edge behind her and cross the arena at
// heights from 240 px above her to 199 px below.
void Boss_Asuka02::Crossfire() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 4);
  if (f == 10) FacingPose(*this);
  if (f % 10 == 0) Effect(*this, 57, 4);
  if (f % 3 == 0 && f > 15 && f < 150) Effect(*this, 13, 6);
  if (f == 50) {
    PlaySound("SE/charge01.wav");
    EffectAt(*this, 9, 0, 0);
    PlayVoice(VoiceMagic03);
  }
  if (f > 70 && f <= 330 && f % 18 == 0) {
    const float shotY = y - 240.0f + static_cast<float>(GameRand() % 440);
    if (anim == 9)
      CreateEnemyObject(static_cast<float>(CurrentMap.widthPx) + 40.0f, shotY, 400, 11, -4.0f, 0, 0);
    else
      CreateEnemyObject(-40.0f, shotY, 400, 11, 4.0f, 0, 0);
    PlaySound("SE/shot_m.wav");
  }
  if (f >= 370) EndPattern(*this);
}
