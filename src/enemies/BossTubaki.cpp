// Tubaki's first fight, and what both her fights share: her drawing, her voices, her Collide and Draw.
#include "enemies/BossTubaki.h"

#include "core/SpriteSlots.h"
#include "enemies/BossFlow.h"
#include "enemies/BossTubakiShared.h"
#include "platform/CSprite2D.h"
#include "stage/CameraState.h"
#include "stage/Map.h"
#include "stage/StageState.h"
#include "talk/TalkTubakiScenes.h"

using namespace tubaki;

// BossFlowMove, TubakiCollide and TubakiDraw read this recipe. Collide takes the defeat anims, the
// defeat effect and the effect's angle from it.
const BossFlowRecipe kTubakiFlow = {
    200.0f, false, TalkTubakiStartJP, 11, 2,
    {{60.0f, nullptr}, {80.0f, nullptr}, {0.0f, nullptr}},
    false,     // her shots are tested in every state
    nullptr, 8, 9, 10, 3000,
    false,     // Move counts the defeated wait out
    nullptr, false, false, TalkTubakiEndJP, 4, 5,
    10,        // closing scene 10, hand-off 11, final 12
};

namespace {

constexpr int kSheetSlot = 39;
constexpr float kDepth = 32767.0f;
// Move sets this as vy each update while she is at or below the map's height.
constexpr float kRiseOutOfPit = -3.0f;

// One animation id of her sheet: frames × ticks, the first frame's source (later frames follow
// 40 px to the HeroineRight(*this)) and the destination offset from her centre.
struct TubakiFrames {
  int id, frames, ticks;
  float sx, sy, w, h, dx, dy;
};

// DrawTubakiSprite matches anim against the id field. An anim with no entry here, such as 6 or 7,
// draws nothing.
constexpr TubakiFrames kFrames[] = {
    {0, 4, 7, 0, 0, 40, 64, -20, -32},      // standing, facing right
    {1, 4, 7, 160, 0, 40, 64, -20, -32},    // standing, facing left
    {2, 6, 6, 0, 64, 40, 64, -20, -32},     // walking right
    {3, 6, 6, 240, 64, 40, 64, -20, -32},   // walking left
    {4, 4, 5, 0, 128, 40, 66, -20, -33},    // floating, facing right
    {5, 4, 5, 160, 128, 40, 66, -20, -33},  // floating, facing left
    {8, 1, 1, 360, 0, 40, 64, -20, -32},    // defeated, the heroine to her left
    {9, 1, 1, 320, 0, 40, 64, -20, -32},    // defeated, the heroine to her right
    {10, 4, 4, 160, 194, 40, 64, -20, -32}, // casting, facing left
    {11, 4, 4, 0, 194, 40, 64, -20, -32},   // casting, facing right
};

// These are loaded in this order from kTubakiVoiceFirst. The patterns still play the same files by
// their paths through PlaySound.
constexpr const char* kVoices[] = {
    "voice/tu_eishou01.wav", "voice/tu_eishou02.wav", "voice/tu_eishou03.wav", "voice/tu_eishou04.wav",
    "voice/tu_magic01.wav",  "voice/tu_magic02.wav",  "voice/tu_magic03.wav",  "voice/tu_magic04.wav",
    "voice/tu_damage01.wav", "voice/tu_damage02.wav", "voice/tu_damage03.wav",
};

// Object kind 407 is made dx px from her centre and 20 px below it.
void Drill(const cBossBase& b, float dx) { CreateEnemyObject(b.x + dx, b.y + 20.0f, 407, 0, 0.0f, 0, 0); }

// A rabbit summoned from her centre.
void Rabbit(const cBossBase& b, int kind, float speed, int param) { CreateEnemyObject(b.x, b.y, kind, 0, speed, 0, param); }

}  // namespace

void DrawTubakiSprite(cBossBase& b) {
  for (const TubakiFrames& f : kFrames) {
    if (f.id != b.anim) continue;
    // For example, id 2 has a cycle of 6 × 6 = 36. animCounter 0..35 gives frame animCounter / 6,
    // so frame i is drawn from 40·i px right of sx.
    const int cycle = f.frames * f.ticks;
    if (b.animCounter >= cycle) b.animCounter = 0;
    const int i = f.frames > 1 ? b.animCounter / f.ticks : 0;
    const rect src{f.sx + 40.0f * static_cast<float>(i), f.sy, f.w, f.h};
    const rect dst{b.x - CameraState.x + f.dx, b.y - CameraState.y + f.dy, f.w, f.h};
    ::DrawSprite(kSheetSlot, &src, &dst, kDepth, 0xFFFFFFFF);
    return;
  }
}

// The count comes from the array's size, 11 entries.
void LoadTubakiVoices() { LoadBossVoices(kTubakiVoiceFirst, kVoices, static_cast<int>(sizeof kVoices / sizeof kVoices[0])); }

void TubakiCollide(cBossBase& b, const BossFlowRecipe& recipe) {
  b.MapCollision();
  b.AttackHitCheck();
  // In state 0, the heroine standing on the ground sets the stage freeze.
  if (b.state == 0 && Player.onGround == 1) StageState.freeze = 1;
  // The defeat runs only when hp is 0 or less and BossInFight accepts her state. With equal x,
  // HeroineLeft is false, so the right-hand defeat anim is used.
  if (b.hp > 0.0f || !BossInFight(b, recipe)) return;
  b.lifeIconsLeft -= 1;
  b.state += 1;
  b.stateTimer = 0;
  b.anim = HeroineLeft(b) ? recipe.defeatAnimLeft : recipe.defeatAnimRight;
  PlaySound("SE/bossbrake.wav");
  SpawnEffect(b.x, b.y, recipe.defeatEffect, 0, recipe.defeatEffectAngle);
}

void TubakiDraw(cBossBase& b, const BossFlowRecipe& recipe) {
  // The counter resets before it is incremented. The first drawn frame of a new anim therefore
  // sees 1, not 0.
  if (b.anim != b.prevAnim) b.animCounter = 0;
  b.animCounter += 1;
  BossFlowDraw(b, recipe);
  // The gauge hook runs only in state 2.
  if (b.state == 2) b.GaugeFillHook();
  b.DrawSprite();
  b.prevAnim = b.anim;
}

void Boss_Tubaki::Move() {
  BossFlowMoveStart(*this);
  if (state == 0) anim = 0;
  if (BossFlowMove(*this, kTubakiFlow)) Attack();
  // Weak gravity; below the map she rises back out of the pit.
  if (vy < maxFall) vy += 0.1f;
  if (y >= static_cast<float>(CurrentMap.heightPx)) vy = kRiseOutOfPit;
  BossFlowMoveEnd(*this);
  // y moves only after BossFlowMoveEnd, using the vy left by the pattern, the gravity and the pit
  // check.
  y += vy;
}

void Boss_Tubaki::Collide() { TubakiCollide(*this, kTubakiFlow); }

void Boss_Tubaki::Draw() { TubakiDraw(*this, kTubakiFlow); }

void Boss_Tubaki::DrawSprite() { DrawTubakiSprite(*this); }

void Boss_Tubaki::LoadVoices() { LoadTubakiVoices(); }

// Each pattern reads the heroine's side at each test: she may have moved earlier in the same update.
void Boss_Tubaki::Attack() {
  // Pattern 0 runs the drift in any state. The other patterns run only in the fight states 3 and
  // 5.
  if (pattern == 0) {
    Drift();
  } else if (state == 3) {
    switch (pattern) {
      case 1: FireRings(); break;
      case 2: Armour(); break;
      case 3: RabbitTrio(); break;
      case 4: Drills(); break;
      case 5: Bats(); break;
      case 6: SlowingOrb(); break;
      default: break;
    }
  } else if (state == 5) {
    switch (pattern) {
      case 1: GreatFireRings(); break;
      case 2: FastDrills(); break;
      case 3: StarFall(); break;
      case 4: BatSwarm(); break;
      case 5: QuickSlowingOrb(); break;
      case 6: RabbitPack(); break;
      default: break;
    }
  }
}

// Both fights, pattern 0: the drift toward the heroine, then the next pattern.
void Boss_Tubaki::Drift() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  maxFall = 1.0f;
  casting = 0;
  // On the first two updates vx is cleared before she faces the heroine.
  if (f < 2) {
    vx = 0.0f;
    FaceHeroineAir(*this, air, 1, 0, -2.0f);
  }
  // At f 30 she heads toward the heroine at 2 px per update. With equal x she goes right.
  if (f == 30) {
    if (HeroineLeft(*this)) {
      vx = -2.0f;
      anim = air ? 5 : 3;
    } else {
      vx = 2.0f;
      anim = air ? 4 : 2;
    }
  }
  x += vx;
  // DrawPattern is called on every update from f 80 on, until it leaves pattern 0.
  if (f >= 80) DrawPattern(*this, 6, 2);
}

// First fight, pattern 1: fire rings.
void Boss_Tubaki::FireRings() {
  const int f = stateTimer;
  if (f == 1) {
    PlaySound("voice/tu_eishou01.wav");
    SetMagic(*this, 1);
  }
  // FireWindUp runs on every update of this pattern.
  FireWindUp(*this, f);
  if (f == 100) {
    PlaySound("voice/tu_magic03.wav");
    FireRing(*this, 5, 0x3333, 6.0f);
  }
  if (f == 110) FireRing(*this, 8, 0x2000, 3.0f);
  if (f >= 150) EndPattern(*this);
}

// First fight, pattern 2: armour.
void Boss_Tubaki::Armour() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  maxFall = 3.0f;
  if (f == 1) {
    PlaySound("voice/tu_magic04.wav");
    SetMagic(*this, 4);
    FaceHeroineAir(*this, air, 1, 0, 2.0f);  // she backs away
  }
  // For 70 updates she moves by the vx set at f 1.
  if (f < 70) {
    x += vx;
    if (f % 6 == 0) Effect(*this, 40, 4);
  }
  // The pose follows the heroine's side on every update. With equal x, the previous anim stays.
  if (HeroineLeft(*this)) anim = air ? 5 : 10;
  if (HeroineRight(*this)) anim = air ? 4 : 11;
  if (f == 90) Effect(*this, 35, 0);
  if (f == 100) {
    PlaySound("SE/enemyshoukan.wav");
    // The summon of kind 406 goes at 2 px per update toward the heroine's side.
    CreateEnemyObject(x, y - 30.0f, 406, 0, HeroineLeft(*this) ? -2.0f : 2.0f, 0, 0);
  }
  if (f >= 150) EndPattern(*this);
}

// First fight, pattern 3: rabbit trio.
void Boss_Tubaki::RabbitTrio() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  maxFall = 0.0f;
  // While f < 70 she moves by vx here and again below, so x advances twice per update.
  if (f < 70) {
    vy = y <= Player.posY - 100.0f ? 2.0f : -2.0f;  // settles 100 px above her
    FloatingPose(*this);
    FaceHeroineAir(*this, air, 1, 0, 1.0f);
    x += vx;
    if (f % 6 == 0) Effect(*this, 40, 4);
  }
  // This comes after the first block, so at f 1 its facing replaces the one just set.
  if (f == 1) {
    PlaySound("voice/tu_eishou02.wav");
    FaceHeroineAir(*this, air, 3, 2, -2.0f);
    SetMagic(*this, 10);
  }
  if (f < 110) x += vx;
  if (f == 110) {
    PlaySound("voice/tu_magic02.wav");
    Effect(*this, 35, 0);
    FaceHeroine(*this, 10, 11, -2.0f);
  }
  if (f == 120) {
    PlaySound("SE/puni.wav");
    // The three rabbits, of kinds 1, 2 and 4, leave 5 updates apart at vx, vx - 1 and vx + 1.
    Rabbit(*this, 1, vx, 11);
  }
  if (f == 125) {
    PlaySound("SE/puni.wav");
    Rabbit(*this, 2, vx - 1.0f, 11);
  }
  if (f == 130) {
    PlaySound("SE/puni.wav");
    Rabbit(*this, 4, vx + 1.0f, 0);
  }
  if (f >= 170) EndPattern(*this);
}

// First fight, pattern 4: drills.
void Boss_Tubaki::Drills() {
  const int f = stateTimer;
  if (f == 1) {
    PlaySound("voice/tu_eishou04.wav");
    drillCount = 0;
    SetMagic(*this, 3);
    FaceHeroine(*this, 10, 11, 2.0f);
  }
  if (f % 6 == 0 && f < 110) Effect(*this, 12, 4);
  CastPose(*this);
  // This runs every update. After f 110, vy is held at 0.
  vy = f <= 110 ? (HeroineHigher(*this) ? -3.0f : 3.0f) : 0.0f;  // she seeks her height
  if (f == 110) {
    Effect(*this, 35, 0);
    PlaySound("SE/freeze.wav");
    PlaySound("voice/tu_magic01.wav");
  }
  // Pairs come at f 126, 132 … 360, 40 in all. The n-th pair stands 50 + 30n px to each side, from
  // 80 out to 1250.
  if (f > 120 && f % 6 == 0) {
    PlaySound("SE/floorbrake_first.wav");
    drillCount += 1;
    const float d = 50.0f + 30.0f * static_cast<float>(drillCount);
    Drill(*this, d);
    Drill(*this, -d);
  }
  if (f > 360) EndPattern(*this);
}

// First fight, pattern 5: bats.
void Boss_Tubaki::Bats() {
  const int f = stateTimer;
  maxFall = 0.0f;
  if (f == 1) {
    PlaySound("voice/tu_magic04.wav");
    SetMagic(*this, 18);
    FaceHeroine(*this, 10, 11, -1.0f);
  }
  if (f < 40) {
    if (f % 6 == 0) Effect(*this, 29, 4);
    x += vx;
    vy = -2.0f;
    FloatingPose(*this);
  }
  // summonOffset is her own field, passed in each update, so BatSummons can keep it between
  // updates.
  BatSummons(*this, summonOffset, f, 60, 30);
  if (f > 240) EndPattern(*this);
}

// First fight, pattern 6: slowing orb.
void Boss_Tubaki::SlowingOrb() {
  const int f = stateTimer;
  if (f == 1) {
    PlaySound("voice/tu_eishou03.wav");
    SetMagic(*this, 2);
  }
  if (f < 40) {
    if (f % 6 == 0) Effect(*this, 40, 4);
    // She climbs only while below y 500.
    if (y > 500.0f) vy = -2.0f;
    FloatingPose(*this);
  }
  if (f == 80) {
    PlaySound("voice/tu_magic02.wav");
    // A kind 403 object with type 1 is aimed at the heroine's place at f 80.
    CreateEnemyObject(x, y, 403, 1, 2.0f, 0, AimAtHeroine(*this));
  }
  if (f > 120) EndPattern(*this);
}

// Second fight, pattern 1: great fire rings.
void Boss_Tubaki::GreatFireRings() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  if (f == 1) {
    PlaySound("voice/tu_eishou01.wav");
    SetMagic(*this, 12);
    FaceHeroineAir(*this, air, 1, 0, -1.0f);  // toward her
  }
  if (f < 50) {
    x += vx;
    vy = -2.0f;
    FloatingPose(*this);
  } else {
    vy = 0.0f;
  }
  if (f == 60) EffectAt(*this, 9, 0, 0);
  if (f == 80) {
    PlaySound("voice/tu_magic03.wav");
    FireRing(*this, 9, 0x1C71, 6.0f);
  }
  if (f == 90) FireRing(*this, 15, 0x1111, 3.0f);
  if (f >= 140) EndPattern(*this);
}

// Second fight, pattern 2: fast drills.
void Boss_Tubaki::FastDrills() {
  const int f = stateTimer;
  if (f == 1) {
    drillCount = 0;
    SetMagic(*this, 3);
  }
  if (f % 6 == 0 && f < 70) Effect(*this, 12, 4);
  CastPose(*this);
  // She seeks the heroine's height until f 70, then holds still.
  vy = f < 70 ? (HeroineHigher(*this) ? -3.0f : 3.0f) : 0.0f;
  if (f == 70) {
    PlaySound("voice/tu_magic01.wav");
    Effect(*this, 35, 0);
    PlaySound("SE/freeze.wav");
  }
  // Pairs come every 5 updates from f 85 to 280, 40 in all. The n-th pair stands 50 + 40n px out,
  // from 90 to 1650.
  if (f > 80 && f % 5 == 0) {
    PlaySound("SE/floorbrake_first.wav");
    drillCount += 1;
    const float d = 50.0f + 40.0f * static_cast<float>(drillCount);
    Drill(*this, d);
    Drill(*this, -d);
  }
  if (f > 280) EndPattern(*this);
}

// Second fight, pattern 3: star fall.
void Boss_Tubaki::StarFall() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  if (f == 1) {
    PlaySound("voice/tu_eishou03.wav");
    SetMagic(*this, 23);
    // vy is set only at f 1. With equal y she moves down.
    vy = Player.posY <= y ? 1.0f : -1.0f;  // away from her height
  }
  if (HeroineLeft(*this)) anim = air ? 5 : 10;
  if (HeroineRight(*this)) anim = air ? 4 : 11;
  if (f == 70 || f == 90) EffectRing(*this, 57, 4);
  if (f == 120) PlaySound("voice/tu_magic04.wav");
  // Stars fall at f 150, 200, 250, 300 and 350, each at the heroine's x, 100 px above the camera's
  // y.
  if (f > 120 && f < 360 && f % 50 == 0) {
    PlaySound("SE/stardust.wav");
    Effect(*this, 35, 0);
    CreateEnemyObject(Player.posX, CameraState.y - 100.0f, kBullet, 9, 5.0f, 0, 0x4000);
  }
  if (f > 480) EndPattern(*this);
}

// Second fight, pattern 4: bat swarm: nothing to steal.
void Boss_Tubaki::BatSwarm() {
  const int f = stateTimer;
  maxFall = 0.0f;
  // No SetMagic is called, so casting stays at the 0 set by the drift.
  if (f == 50) PlaySound("voice/tu_magic04.wav");
  if (f < 50) {
    if (f % 6 == 0) Effect(*this, 29, 4);
    vy = -1.0f;
    FloatingPose(*this);
  }
  BatSummons(*this, summonOffset, f, 50, 20);
  if (f > 150) EndPattern(*this);
}

// Second fight, pattern 5: slowing orb.
void Boss_Tubaki::QuickSlowingOrb() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  if (f == 1) {
    SetMagic(*this, 2);
    FaceHeroineAir(*this, air, 1, 0, 1.0f);
  }
  if (f == 40) PlaySound("voice/tu_magic02.wav");
  if (f < 40) {
    if (f % 6 == 0) Effect(*this, 40, 4);
    vy = -2.0f;
    FloatingPose(*this);
  }
  // The pattern ends after f 80, so only the orb at f 60 is ever fired.
  if (f > 50 && f % 60 == 0) CreateEnemyObject(x, y, 403, 1, 2.0f, 0, AimAtHeroine(*this));
  if (f > 80) EndPattern(*this);
}

// Second fight, pattern 6: rabbit pack.
void Boss_Tubaki::RabbitPack() {
  const int f = stateTimer;
  const bool air = InAir(*this);
  maxFall = 0.0f;
  if (f < 60) {
    if (f % 5 == 0) Effect(*this, 40, 4);
    vy = -2.0f;
    FloatingPose(*this);
  }
  if (f == 1) {
    PlaySound("voice/tu_magic04.wav");
    FaceHeroineAir(*this, air, 3, 2, -2.0f);
    SetMagic(*this, 10);
  }
  // She moves by vx until f 110. From f 90 that is the -3 set by FaceHeroine.
  if (f < 110) x += vx;
  if (f == 90) {
    Effect(*this, 35, 0);
    FaceHeroine(*this, 10, 11, -3.0f);
  }
  // The offsets are added to vx whatever its sign.
  if (f == 100) {
    PlaySound("SE/enemyshoukan.wav");
    Rabbit(*this, 1, vx, 11);
    Rabbit(*this, 1, vx - 2.0f, 11);
  }
  if (f == 105) Rabbit(*this, 2, vx - 1.0f, 11);
  if (f == 110) {
    PlaySound("SE/enemyshoukan.wav");
    Rabbit(*this, 4, vx + 1.0f, 0);
    Rabbit(*this, 4, vx + 3.0f, 0);
  }
  if (f >= 170) EndPattern(*this);
}
