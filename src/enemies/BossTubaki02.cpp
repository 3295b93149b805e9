// Tubaki's second fight: three phases, hovering without gravity.
#include "enemies/BossFlow.h"
#include "enemies/BossTubaki.h"
#include "enemies/BossTubakiShared.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/EventImage.h"
#include "stage/Map.h"
#include "talk/TalkTubakiScenes.h"

using namespace tubaki;

const BossFlowRecipe kTubaki02Flow = {
    200.0f, true, TalkTubaki02StartJP, -1, 3,
    {{40.0f, nullptr}, {50.0f, "voice/tu_damage01.wav"}, {70.0f, "voice/tu_damage02.wav"}},
    false,     // her shots are tested in every state
    nullptr, 8, 9, 10, 3000,
    false,     // Move counts the defeated wait out
    "voice/tu_damage03.wav",
    true,      // shots, effects and stage enemies go at the start of the defeated wait
    false, TalkTubaki02EndJP, 16, 17,
    10,        // closing scene 10, hand-off 11, final 12
};

namespace {

constexpr float kRiseOutOfPit = -3.0f;
constexpr int kLeftward = 0x8000;

// The air pose follows her own motion, and only while she is off the ground.
void AirPose(cBossBase& b) {
  if (b.onGround == 0) b.anim = b.vx > 0.0f ? 4 : 5;
}

// vy toward a height h above the heroine.
void SeekHeight(cBossBase& b, float h, float speed = 2.0f) { b.vy = b.y <= Player.posY - h ? speed : -speed; }

int CountSmallObjects() {
  int n = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind <= 200) ++n;
  return n;
}

void Summon(const cBossBase& b, int kind, float speed, int param) { CreateEnemyObject(b.x, b.y, kind, 0, speed, 0, param); }

// Speed of a column rabbit: the offset points the way she moves.
float Along(float vx, float offset) { return vx > 0.0f ? vx + offset : vx - offset; }

}  // namespace

void Boss_Tubaki02::Move() {
  BossFlowMoveStart(*this);
  if (state == 0) anim = 0;
  if (BossFlowMove(*this, kTubaki02Flow)) Attack();
  // No gravity: vy keeps its last value until a pattern or the map changes it.
  if (y >= static_cast<float>(CurrentMap.heightPx)) vy = kRiseOutOfPit;
  BossFlowMoveEnd(*this);
  y += vy;
}

void Boss_Tubaki02::Collide() { TubakiCollide(*this, kTubaki02Flow); }

void Boss_Tubaki02::Draw() {
  DrawScreenFade();  // the closing scene's picture moves only through this call
  TubakiDraw(*this, kTubaki02Flow);
}

void Boss_Tubaki02::DrawSprite() { DrawTubakiSprite(*this); }

void Boss_Tubaki02::LoadVoices() { LoadTubakiVoices(); }

// Each pattern reads the heroine's side at each test: she may have moved earlier in the same update.
void Boss_Tubaki02::Attack() {
  if (pattern == 0) {
    Hover();
  } else if (state == 3) {
    switch (pattern) {
      case 1: AimedFans(); break;
      case 2: ThunderColumns(); break;
      case 3: CrawlingSparks(); break;
      case 4: IceLine(); break;
      case 5: PushOrb(); break;
      default: break;
    }
  } else if (state == 5) {
    switch (pattern) {
      case 1: RabbitColumn(false); break;
      case 2: GhostRabbits(); break;
      case 3: Maids(); break;
      case 4: Bats(); break;
      case 5: HomingPushOrb(); break;
      default: break;
    }
  } else if (state == 7) {
    switch (pattern) {
      case 1: SixWayFire(); break;
      case 2: StarFall(); break;
      case 3: ClosingRing(); break;
      case 4: RabbitColumn(true); break;
      case 5: LastHomingPushOrb(); break;
      default: break;
    }
  }
}

// All three fights, pattern 0: hovering above the heroine, then the next pattern.
void Boss_Tubaki02::Hover() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  casting = 0;
  if (f < 30) FaceHeroineAir(*this, air, 1, 0, -2.0f);
  if (f == 30) {
    vx = HeroineLeft(*this) ? -2.0f : 2.0f;
    if (state == 7) anim = HeroineLeft(*this) ? 3 : 2;
  }
  if (f < 80) SeekHeight(*this, state == 3 ? 70.0f : state == 5 ? 50.0f : 60.0f);
  AirPose(*this);
  x += vx;
  if (f >= 80) DrawPattern(*this, 5, 3);
}

// Second fight, pattern 1: the rabbit column; third fight, pattern 4: the same with the big ball
// and its own changes (`third`).
void Boss_Tubaki02::RabbitColumn(bool third) {
  const int f = stateTimer;
  const bool air = InAir(*this);
  objectCount = CountSmallObjects();
  const bool room = objectCount < kTubakiSummonCap;
  if (f < 60) {
    if (f % 5 == 0) Effect(*this, 40, 4);
    FloatingPose(*this);
  }
  if (third)
    vy = HeroineHigher(*this) ? -1.0f : 2.0f;
  else if (f < 100)
    vy = HeroineHigher(*this) ? -1.0f : 1.0f;
  if (f == 1) {
    PlaySound(third ? "voice/tu_magic04.wav" : "voice/tu_eishou02.wav");
    SetMagic(*this, third ? 12 : 4);
    FaceHeroineAir(*this, air, 3, 2, -2.0f);
  }
  if (f < 110) x += vx;
  if (f == 80) {
    Effect(*this, 35, 0);
    CastPose(*this);
  }
  if (f == 100) {
    PlaySound("SE/puni.wav");
    if (room) {
      if (third)
        Summon(*this, 10, vx > 0.0f ? vx - 1.5f : vx + 1.5f, 11);
      else
        Summon(*this, 1, vx, 11);
    }
  }
  if (f == 105 && room) Summon(*this, 9, vx > 0.0f ? vx - 1.0f : vx + 1.0f, 11);
  if (f == 110) {
    PlaySound("SE/puni.wav");
    if (room) Summon(*this, 6, Along(vx, 0.5f), 0);
  }
  if (f == 115 && room) Summon(*this, 8, Along(vx, 1.5f), 0);
  if (f == 120) {
    PlaySound("SE/puni.wav");
    if (room) Summon(*this, 4, Along(vx, 2.0f), 0);
  }
  if (f >= 160) EndPattern(*this);
}

// First fight, pattern 1: aimed fans.
void Boss_Tubaki02::AimedFans() {
  const int f = stateTimer;
  if (f == 1) {
    SetMagic(*this, 1);
    PlaySound("voice/tu_eishou01.wav");
  }
  FireWindUp(*this, f);
  if (f == 120) PlaySound("voice/tu_magic03.wav");
  if (f == 100 || f == 120 || f == 140) {
    aimAngle = AimAtHeroine(*this);
    for (int d : {-6000, -3000, 0, 3000, 6000}) {  // may cross angle 0: read masked
      PlaySound("SE/magic_fire.wav");
      Bullet(*this, 1, 4.0f, aimAngle + d);
    }
  }
  if (f >= 170) EndPattern(*this);
}

// First fight, pattern 2: thunder columns.
void Boss_Tubaki02::ThunderColumns() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 4);
  if (f < 80) SeekHeight(*this, 60.0f, 1.0f);
  if (f == 100) PlaySound("voice/tu_magic04.wav");
  if (f % 6 == 0 && f < 110) Effect(*this, 14, 4);
  CastPose(*this);
  if (f >= 100 && f <= 300 && f % 13 == 0) {
    // From the top of the map, whatever the camera shows; they close in on her and cross.
    PlaySound("SE/thunder.wav");
    const float d = 500.0f - 4.0f * static_cast<float>(f);
    CreateEnemyObject(x + d, 0.0f, kBullet, 7, 8.0f, 0, 0);
    CreateEnemyObject(x - d, 0.0f, kBullet, 7, 8.0f, 0, 0);
  }
  if (f >= 330) EndPattern(*this);
}

// First fight, pattern 3: crawling sparks.
void Boss_Tubaki02::CrawlingSparks() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  if (f == 1) {
    PlaySound("voice/tu_eishou02.wav");
    SetMagic(*this, 15);
  }
  if (f == 20) FaceHeroineAir(*this, air, 1, 0, -2.0f);
  AirPose(*this);
  if (f < 80) {
    vy = y > Player.posY - 70.0f ? -1.0f : 1.0f;
    if (f % 8 == 0) Effect(*this, 26, 2);
  }
  if (f == 80 || f == 110 || f == 140 || f == 170) {
    PlaySound("SE/biribiri.wav");
    if (vx <= 0.0f)
      CreateEnemyObject(x - 50.0f, y, kBullet, 14, 6.0f, 560, 1);
    else
      CreateEnemyObject(x + 50.0f, y, kBullet, 14, 6.0f, 560, 0);
  }
  x += vx;
  if (f >= 240) EndPattern(*this);
}

// First fight, pattern 4: ice line.
void Boss_Tubaki02::IceLine() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 10);
  if (f == 40 || f == 60 || f == 80) EffectRing(*this, 12, 8);
  vy = HeroineHigher(*this) ? -3.0f : 3.0f;
  if (f == 100) {
    CastPose(*this);
    Effect(*this, 35, 0);
    PlaySound("SE/freeze.wav");
    PlaySound("voice/tu_magic02.wav");
  }
  if (f > 110 && f % 6 == 0) {
    // The line follows her pose: none unless she casts facing one way.
    PlaySound("SE/floorbrake_first.wav");
    const float lineY = static_cast<float>(CurrentMap.heightPx) - 160.0f;
    const float sweep = 7.0f * static_cast<float>(f) - 780.0f;
    if (anim == 11) CreateEnemyObject(sweep, lineY, 411, 0, 0.0f, 0, 0);
    if (anim == 10) CreateEnemyObject(static_cast<float>(CurrentMap.widthPx) - sweep, lineY, 411, 0, 0.0f, 0, 0);
  }
  if (f >= 370) EndPattern(*this);
}

// First fight, pattern 5: push orb.
void Boss_Tubaki02::PushOrb() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  if (f == 1) {
    PlaySound("voice/tu_magic04.wav");
    SetMagic(*this, 2);
  }
  if (f == 20) FaceHeroineAir(*this, air, 1, 0, -1.0f);
  if (f == 60) EffectAt(*this, 9, 0, 0);
  if (f == 80) {
    PlaySound("SE/windshot.wav");
    CreateEnemyObject(x, y, 412, 0, 1.4f, 0, 0);
  }
  x += vx;
  if (f >= 150) EndPattern(*this);
}

// Second fight, pattern 2: ghost rabbits, never capped.
void Boss_Tubaki02::GhostRabbits() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 3);
  if (f < 100) vy = HeroineHigher(*this) ? -2.0f : 2.0f;
  if (f % 6 == 0 && f < 70) Effect(*this, 12, 4);
  if (f == 100) PlaySound("voice/tu_magic02.wav");
  if (f == 100 || f == 130) {
    PlaySound("SE/enemyshoukan.wav");
    Effect(*this, 42, 0);
    CreateEnemyObject(x, y, 117, 0, 3.0f, 1, 0);
    CreateEnemyObject(x, y, 117, 0, -3.0f, 1, 0);
  }
  if (f > 180) EndPattern(*this);
}

// Second fight, pattern 3: maids.
void Boss_Tubaki02::Maids() {
  const int f = stateTimer;
  objectCount = CountSmallObjects();
  if (f == 1) SetMagic(*this, 6);
  if (f < 80) vy = y > Player.posY - 70.0f ? -1.0f : 1.0f;
  if (f == 50) PlaySound("voice/tu_magic01.wav");
  if (f % 6 == 0 && f < 70) Effect(*this, 15, 4);
  if (f == 100 && objectCount < kTubakiSummonCap) {
    PlaySound("SE/enemyshoukan.wav");
    Effect(*this, 42, 0);
    CreateEnemyObject(x + 80.0f, y, 118, 0, 2.0f, 2, 0);
    CreateEnemyObject(x - 80.0f, y, 118, 0, -2.0f, 2, 0);
    CreateEnemyObject(x, y - 120.0f, 74, 0, 0.0f, 2, 0);
  }
  if (f > 250) EndPattern(*this);
}

// Second fight, pattern 4: bats, never capped.
void Boss_Tubaki02::Bats() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 13);
  if (f < 80) vy = y > Player.posY - 140.0f ? -1.0f : 1.0f;
  if (f == 50) PlaySound("voice/tu_magic04.wav");
  if (f < 50) {
    if (f % 6 == 0) Effect(*this, 29, 4);
    vy = -1.0f;
    FloatingPose(*this);
  }
  BatSummons(*this, summonOffset, f, 50, 17);
  if (f > 180) EndPattern(*this);
}

// Second fight, pattern 5: homing push orb.
void Boss_Tubaki02::HomingPushOrb() {
  const int f = stateTimer;
  if (f == 1) SetMagic(*this, 2);
  if (f == 40) PlaySound("voice/tu_eishou03.wav");
  if (f < 40) {
    if (f % 6 == 0) Effect(*this, 40, 4);
    FloatingPose(*this);
    vy = HeroineHigher(*this) ? -2.0f : 2.0f;
  }
  if (f == 60) {
    EffectAt(*this, 9, 0, 0);
    PlaySound("SE/windshot.wav");
    CreateEnemyObject(x, y, 412, 1, 1.5f, 0, AimAtHeroine(*this));
  }
  if (f > 130) EndPattern(*this);
}

// Third fight, pattern 1: six-way fire.
void Boss_Tubaki02::SixWayFire() {
  const int f = stateTimer;
  if (f == 1) {
    SetMagic(*this, 1);
    PlaySound("voice/tu_eishou01.wav");
  }
  if (f < 70) {
    vy = HeroineHigher(*this) ? -2.0f : 2.0f;
    FloatingPose(*this);
    if (f % 6 == 0) Effect(*this, 33, 3);
  } else {
    vy = 0.0f;
  }
  if (f == 80) EffectAt(*this, 9, 0, 0);
  if (f == 120) PlaySound("voice/tu_magic03.wav");
  if (f == 100 || f == 120 || f == 140) {
    PlaySound("SE/magic_fire.wav");
    CreateEnemyObject(x, y + 80.0f, kBullet, 1, 6.0f, 0, 0);
    CreateEnemyObject(x + 40.0f, y, kBullet, 1, 6.0f, 0, 0);
    CreateEnemyObject(x, y - 80.0f, kBullet, 1, 6.0f, 0, 0);
    CreateEnemyObject(x, y + 80.0f, kBullet, 1, 6.0f, 0, kLeftward);
    CreateEnemyObject(x - 40.0f, y, kBullet, 1, 6.0f, 0, kLeftward);
    CreateEnemyObject(x, y - 80.0f, kBullet, 1, 6.0f, 0, kLeftward);
  }
  if (f >= 180) EndPattern(*this);
}

// Third fight, pattern 2: star fall.
void Boss_Tubaki02::StarFall() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  if (f == 1) {
    PlaySound("voice/tu_eishou03.wav");
    SetMagic(*this, 23);
    vy = y > Player.posY - 120.0f ? -1.0f : 1.0f;
  }
  if (HeroineLeft(*this)) anim = air ? 5 : 10;
  if (HeroineRight(*this)) anim = air ? 4 : 11;
  if (f == 70 || f == 90) EffectRing(*this, 57, 4);
  if (f == 120) PlaySound("voice/tu_magic04.wav");
  if (f > 120 && f < 360 && f % 40 == 0) {
    PlaySound("SE/stardust.wav");
    Effect(*this, 35, 0);
    CreateEnemyObject(Player.posX, CameraState.y - 100.0f, kBullet, 9, 6.0f, 0, 0x4000);
  }
  if (f > 450) EndPattern(*this);
}

// Third fight, pattern 3: closing ring.
void Boss_Tubaki02::ClosingRing() {
  const int f = stateTimer;
  if (f == 1) {
    PlaySound("voice/tu_eishou01.wav");
    SetMagic(*this, 3);
    vy = HeroineHigher(*this) ? -1.0f : 1.0f;
  }
  if (f == 100) PlaySound("voice/tu_magic03.wav");
  if (f == 120) {
    // Thirty shots on an ellipse around the heroine, 460 px across and 440 up and down, each
    // moving inward along its angle.
    for (int k = 1; k <= 30; ++k) {
      const int a = 0x888 * k;
      aimAngle = a;
      CreateEnemyObject(Player.posX + 460.0f * LunaMath::CosA(a), Player.posY + 440.0f * LunaMath::SinA(a), kBullet,
                        4, -1.0f, 210, a);
    }
  }
  if (f > 200) EndPattern(*this);
}

// Third fight, pattern 5: the homing push orb again, with nothing to steal.
void Boss_Tubaki02::LastHomingPushOrb() {
  const int f = stateTimer;
  if (f == 40) PlaySound("voice/tu_magic02.wav");
  if (f < 40) {
    if (f % 6 == 0) Effect(*this, 40, 4);
    FloatingPose(*this);
    vy = y > Player.posY - 120.0f ? -1.0f : 1.0f;
  }
  if (f == 50) EffectAt(*this, 9, 0, 0);
  if (f == 60) {
    PlaySound("SE/windshot.wav");
    CreateEnemyObject(x, y, 412, 1, 1.6f, 0, AimAtHeroine(*this));
  }
  if (f > 90) EndPattern(*this);
}
