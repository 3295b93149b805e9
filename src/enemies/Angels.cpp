/*
 * Nine angel enemies. Each constructor copies its class's start values, and Draw picks an
 * animation frame from sheet 19, facing it by the flight angle. Move steers by mode, extra, param
 * and stateTimer, and fires kind-400 bullets through AngelShot. Kuro sets graphic to 1 while
 * aiming at the heroine and red sets it when hurt; Draw reads graphic to switch both to another
 * row. Girl_ki and Girl_kuro share one step function that differs only in bullet type, count and
 * spacing.
 */
#include "enemies/Angels.h"

#include <cmath>

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

Tensi_Kimousa_siro::Tensi_Kimousa_siro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_siro); }
Tensi_Kimousa_kuro::Tensi_Kimousa_kuro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_kuro); }
Tensi_Kimousa_ao::Tensi_Kimousa_ao() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_ao); }
Tensi_Kimousa_orange::Tensi_Kimousa_orange() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_orange); }
Tensi_Kimousa_red::Tensi_Kimousa_red() { ApplyConstructorValues(*this, ObjectClass::Tensi_Kimousa_red); }
Tensi_Girl_siro::Tensi_Girl_siro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_siro); }
Tensi_Girl_aka::Tensi_Girl_aka() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_aka); }
Tensi_Girl_ki::Tensi_Girl_ki() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_ki); }
Tensi_Girl_kuro::Tensi_Girl_kuro() { ApplyConstructorValues(*this, ObjectClass::Tensi_Girl_kuro); }

namespace {

constexpr int kSheet = 19;  // "img/mizuumienemy.png"
constexpr int kKindEnemyBullet = 400;

// Right-facing while the flight direction points right of straight up or down. Straight up and
// straight down face left (the sine table's cosine of a quarter turn is a hair above zero, so it
// is not asked).
bool FacesRightAlong(int angle) {
  const int a = LunaMath::MaskAngle(angle);
  return a < 0x4000 || a > 0xC000;
}

// Angle16 toward the heroine's committed centre, lowered by `below` pixels.
int AimAtHer(const cEnemyObjectBase& o, float below = 0.0f) {
  // below adds to her y, so kuro and red aim at posY + 30 rather than at posY.
  return LunaMath::MaskAngle(LunaMath::Atan2(Player.posY + below - o.y, Player.posX - o.x));  // (dy, dx)
}

void AngelShot(const cEnemyObjectBase& o, int type, float speed, int angle, float dx = 0.0f, float dy = 0.0f) {
  CreateEnemyObject(o.x + dx, o.y + dy, kKindEnemyBullet, type, speed, 0, LunaMath::MaskAngle(angle));
}

}  // namespace

// ---- pictures: winged 78 x 83 in five frames, girls 80 x 100 in four; rows by class ----

#define WINGED_DRAW(Class, rowExpr)                                                                  \
  void Class::Draw() {                                                                               \
    const int frame = AnimFrame(5, 7);                                                               \
    DrawStrip(kSheet, 78.0f * static_cast<float>(frame), rowExpr, 78.0f, 83.0f, 39.0f, 41.0f,         \
              FacesRightAlong(angle), 390.0f);                                                       \
  }
// Frames step 78 pixels across the row. Kuro and red switch to rows 898 and 815 while graphic is
// 1.
WINGED_DRAW(Tensi_Kimousa_siro, 0.0f)
WINGED_DRAW(Tensi_Kimousa_kuro, graphic == 1 ? 898.0f : 83.0f)
WINGED_DRAW(Tensi_Kimousa_ao, 166.0f)
WINGED_DRAW(Tensi_Kimousa_orange, 249.0f)
WINGED_DRAW(Tensi_Kimousa_red, graphic == 1 ? 815.0f : 332.0f)
#undef WINGED_DRAW

#define GIRL_DRAW(Class, row)                                                                        \
  void Class::Draw() {                                                                               \
    const int frame = AnimFrame(4, 7);                                                               \
    DrawStrip(kSheet, 80.0f * static_cast<float>(frame), row, 80.0f, 100.0f, 40.0f, 50.0f,            \
              FacesRightAlong(angle), 320.0f);                                                       \
  }
GIRL_DRAW(Tensi_Girl_siro, 415.0f)
GIRL_DRAW(Tensi_Girl_aka, 515.0f)
GIRL_DRAW(Tensi_Girl_ki, 615.0f)
GIRL_DRAW(Tensi_Girl_kuro, 715.0f)
#undef GIRL_DRAW

// ---- Tensi_Kimousa_siro ----

void Tensi_Kimousa_siro::Move() {
  if (extra == 0) {
    angle = param;
    MoveStraight();
    // Fires at timer 45, 90, 135 and so on. Each shot flies along shotAngle, which turns half a
    // turn after every shot made in view.
    if (stateTimer >= 30 && stateTimer % 45 == 0) {
      CastFlash();
      PlaySound("SE/windshot.wav");
      // Only near the view's height; the next shot then goes to the other side.
      if (CameraState.y - 100.0f <= y && y < CameraState.y + 700.0f) {
        AngelShot(*this, 18, 3.0f, shotAngle);
        shotAngle = LunaMath::MaskAngle(shotAngle + 0x8000);
      }
    }
  } else if (extra == 1) {
    if (stateTimer == 1) angle = param;
    MoveHoming(100);
    // Fires at timer 150, 300 and so on, each shot aimed afresh at her.
    if (stateTimer >= 80 && stateTimer % 150 == 0) {
      CastFlash();
      PlaySound("SE/windshot.wav");
      shotAngle = AimAtHer(*this);
      AngelShot(*this, 18, 3.0f, shotAngle);
    }
  }
}

// ---- Tensi_Kimousa_kuro ----

void Tensi_Kimousa_kuro::Move() {
  if (mode == 0) {
    if (extra == 0) {
      // Re-aims at her, 30 pixels low, on timer 1 and every 80 frames after.
      if (stateTimer == 1 || stateTimer % 80 == 0) {
        graphic = 1;
        angle = AimAtHer(*this, 30.0f);
      }
      MoveStraight();
    }
    if (invincibleFrames >= 1) {  // just hurt: away from her, a little faster each time
      graphic = 0;
      vx += 1.0f;
      // The mode 1 block below also runs in this same call, so the flight starts this frame. After
      // 150 frames it goes back to aiming.
      mode = 1;
      stateTimer = 0;
      angle = LunaMath::MaskAngle(AimAtHer(*this, 30.0f) + 0x8000);
    }
  }
  if (mode == 1) {
    MoveStraight();
    if (stateTimer >= 150) {
      mode = 0;
      stateTimer = 0;
    }
  }
}

// ---- Tensi_Kimousa_ao ----

void Tensi_Kimousa_ao::Move() {
  if (extra != 0) return;
  if (mode == 0) {
    angle = param;
    MoveStraight();
    if (std::fabs(x - Player.posX) < 10.0f) {
      mode = 1;
      stateTimer = 0;
      angle = Player.posY >= y ? 0x4000 : 0xC000;
    }
  }
  if (mode == 1 && stateTimer > 30) MoveStraight();  // hangs a moment, then dives for good
}

// ---- Tensi_Kimousa_orange ----

void Tensi_Kimousa_orange::Move() {
  if (mode == 0) {
    carriesMagic = 1;
    magicKind = 11;
    MoveHoming(800);
    // Within 120 pixels of her it stops, because mode 1 calls no move step.
    if (PlayerDistance() <= 120.0f) {
      mode = 1;
      stateTimer = 0;
    }
  }
  if (mode == 1) {  // stopped: it sparks, then bursts into two rings and is gone
    if (stateTimer % 5 == 0) SpawnEffect(x, y, 48, 5, RandomEffectAngle());
    if (stateTimer == 60) PlaySound("SE/bomb.wav");
    if (stateTimer > 60) {
      // Twelve shots 0x1555 apart, about a twelfth of a turn each. Timers 61 and 62 both pass this
      // test, so the second ring goes out on the call that marks it dead.
      for (int k = 1; k <= 12; ++k) AngelShot(*this, 19, 3.0f, 0x1555 * k);
    }
    if (stateTimer > 61) isDead = 1;
  }
}

// ---- Tensi_Kimousa_red ----

void Tensi_Kimousa_red::Move() {
  if (mode == 0) {
    if (extra == 0) {
      angle = param;
      MoveStraight();
    }
    if (invincibleFrames >= 1) {  // hurt: it turns on her
      mode = 1;
      vx = 0.0f;
      graphic = 1;
      angle = AimAtHer(*this, 30.0f);
    }
  }
  if (mode == 1) {
    // Speed restarts at 0 when it is hurt and climbs 0.1 per call, reaching 8 after about 80
    // calls.
    if (vx < 8.0f) vx += 0.1f;
    MoveStraight();
  }
}

// ---- Tensi_Girl_siro ----

void Tensi_Girl_siro::Move() {
  if (extra != 0) return;
  magicKind = 13;
  carriesMagic = 1;
  if (mode == 0) {
    angle = param;
    MoveStraight();
    // Both conditions are needed: within 80 pixels of her height, and more than 120 frames in mode
    // 0.
    if (std::fabs(y - Player.posY) <= 80.0f && stateTimer > 120) {
      mode = 1;
      stateTimer = 0;
      arrowSpeed = Player.posX < x ? -12 : 12;  // the whole volley goes to this side
    }
  }
  if (mode == 1) {
    const int t = stateTimer;
    // Offsets change at t = 55, 85, 115, 145 and 175. The shots at t = 60, 80, ..., 200 each leave
    // from the latest offset, so about two shots share one.
    if ((t + 5) % 30 == 0 && t > 50) {
      shotOffsetX = GameRand() % 200 - 100;
      shotOffsetY = GameRand() % 200 - 100;
      SpawnEffect(x + static_cast<float>(shotOffsetX), y + static_cast<float>(shotOffsetY), 42, 0,
                  RandomEffectAngle());
    }
    if (t % 20 == 0 && t > 50) {
      AngelShot(*this, 6, static_cast<float>(arrowSpeed), 0, static_cast<float>(shotOffsetX),
                static_cast<float>(shotOffsetY));
      PlaySound("SE/shot_s.wav");
    }
    // Ends at t = 201, after eight shots.
    if (t > 200) {
      mode = 0;
      stateTimer = 0;
    }
  }
}

// ---- Tensi_Girl_aka ----

void Tensi_Girl_aka::Move() {
  if (extra != 0) return;
  magicKind = 1;
  carriesMagic = 1;
  if (mode == 0) {
    angle = param;
    MoveHoming(500);
    if (std::fabs(y - Player.posY) <= 110.0f && stateTimer > 140) {
      mode = 1;
      stateTimer = 0;
    }
  }
  if (mode == 1) {
    const int t = stateTimer;
    // Within the 80-frame mode only t = 55 passes, which marks the six ring points five frames
    // before the shots.
    if ((t + 5) % 30 == 0 && t > 50) {
      for (int k = 1; k <= 6; ++k) {
        const int a = 0x2AAA * k;
        SpawnEffect(x + 60.0f * LunaMath::CosA(a), y + 60.0f * LunaMath::SinA(a), 42, 0, RandomEffectAngle());
      }
    }
    // With t above 50 and the mode ending after 80, only t = 60 passes. Each volley is therefore
    // one set of six shots, 0x2AAA apart on a 60-pixel ring.
    if (t % 30 == 0 && t > 50) {  // six parallel shots toward where she is now
      aimAngle = AimAtHer(*this);
      for (int k = 1; k <= 6; ++k) {
        const int a = 0x2AAA * k;
        AngelShot(*this, 10, 0.05f, aimAngle, 60.0f * LunaMath::CosA(a), 60.0f * LunaMath::SinA(a));
      }
    }
    if (t > 80) {
      mode = 0;
      stateTimer = 0;
    }
  }
}

// ---- Tensi_Girl_ki, Tensi_Girl_kuro: a 300-frame cycle with a ring on its 60th ----

namespace {
void RingCasterStep(cEnemyObjectBase& o, int type, int count, int step) {
  if (o.extra != 0) return;
  o.angle = o.param;
  o.MoveStraight();
  if (o.stateTimer == 10) PlaySound("SE/ice.wav");
  if (o.stateTimer == 60) {
    // count shots spaced step apart. Kuro's 4 x 0x4000 and ki's 8 x 0x2000 each make one full
    // turn.
    for (int k = 1; k <= count; ++k) AngelShot(o, type, 2.0f, step * k);
  }
  // Resetting stateTimer at 300 repeats the cycle: the sound at 10 and the ring at 60.
  if (o.stateTimer >= 300) {
    o.mode = 0;
    o.stateTimer = 0;
  }
}
}  // namespace

void Tensi_Girl_ki::Move() { RingCasterStep(*this, 18, 8, 0x2000); }
void Tensi_Girl_kuro::Move() { RingCasterStep(*this, 35, 4, 0x4000); }
