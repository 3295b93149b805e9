/*
 * Per-frame behaviour and drawing of the field enemies. Each constructor fills its fields through
 * ApplyConstructorValues for its class; Move advances position and timed states, CheckTerrain
 * switches mode from the heroine's distance, and Draw picks strip cells. They share mode,
 * stateTimer and animCounter, and PunchUsagi and TeatimeUsagi advance their cycles inside Draw, so
 * those cycles depend on drawing.
 */
#include "enemies/SwordsAndBirds.h"

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"

OkimonoSword::OkimonoSword() { ApplyConstructorValues(*this, ObjectClass::OkimonoSword); }
StraightBird::StraightBird() { ApplyConstructorValues(*this, ObjectClass::StraightBird); }
StraightBird_Big::StraightBird_Big() { ApplyConstructorValues(*this, ObjectClass::StraightBird_Big); }
Kobitosan::Kobitosan() { ApplyConstructorValues(*this, ObjectClass::Kobitosan); }
PunchUsagi::PunchUsagi() { ApplyConstructorValues(*this, ObjectClass::PunchUsagi); }
BiriUsa::BiriUsa() { ApplyConstructorValues(*this, ObjectClass::BiriUsa); }
TeatimeUsagi::TeatimeUsagi() { ApplyConstructorValues(*this, ObjectClass::TeatimeUsagi); }

namespace {
constexpr int kSheet = 12;       // "img/commonenemy01.png"
constexpr int kRabbitSheet = 13;  // "img/usagi.png"
constexpr int kAddSheet = 35;    // "img/addeffect.png"
constexpr int kUpright = 0x4000;
constexpr int kKindStraightBird = 75;
constexpr int kKindEnemyBullet = 400;
}  // namespace

// ---- OkimonoSword ----

void OkimonoSword::Move() {
  // Variants 0 and 2 lose any magic every frame, so only 1 and 3 can keep it.
  if (extra == 0 || extra == 2) {
    carriesMagic = 0;
    magicKind = 0;
  }
  if (mode == 0) {
    // Back to upright, 500 a frame, landing exactly on it.
    if (angle < kUpright) {
      // Example: angle 15872 becomes 16372, then clamps to 16384 on the next frame instead of
      // overshooting.
      angle = angle + 500 > kUpright ? kUpright : angle + 500;
    } else if (angle > kUpright) {
      angle = angle - 500 < kUpright ? kUpright : angle - 500;
    }
    return;
  }
  if (extra == 0 || extra == 1) {
    if (mode == 1) MoveHoming(200);
  } else if (extra == 2 || extra == 3) {
    // Mode 1 turns on the spot for 60 frames with vx held at 0. Mode 2 thrusts for 150 frames,
    // then the sword rests and turns upright again.
    if (mode == 1) {
      vx = 0.0f;
      MoveHoming(500);
      if (stateTimer >= 60) {
        mode = 2;
        stateTimer = 0;
      }
    } else if (mode == 2) {
      // The heading is the one the turn ended on; the thrust starts from the next frame.
      MoveStraight();
      vx = 4.0f;
      if (stateTimer >= 150) {
        mode = 0;
        stateTimer = 0;
      }
    }
  }
}

void OkimonoSword::CheckTerrain() {
  // Decisions come only when stateTimer is a multiple of 10; each switch resets it to 0, so the
  // next check is 10 frames later.
  if (stateTimer % 10 != 0) return;
  if (extra == 0 || extra == 1) {
    // Variants 0 and 1 rest once she is 200 px or more away vertically, and otherwise home while
    // she is within 350 px horizontally; each check that passes restarts the timer.
    if (PlayerDistanceY() >= 200.0f) {
      mode = 0;
      stateTimer = 0;
    } else if (PlayerDistanceX() < 350.0f) {
      mode = 1;
      stateTimer = 0;
    }
  } else if (extra == 2 || extra == 3) {
    // With checks only at multiples of 10, ">120" means a rest lasts at least 130 frames between
    // thrusts.
    if (PlayerDistanceY() < 200.0f && stateTimer > 120 && mode == 0 && PlayerDistanceX() < 350.0f) {
      mode = 1;
      stateTimer = 0;
    }
  }
}

void OkimonoSword::Draw() {
  const float sx = (extra == 0 || extra == 2) ? 390.0f : 493.0f;
  DrawStripRotate(kSheet, sx, 40.0f, 103.0f, 19.0f, 51.0f, 10.0f, angle);
}

// ---- StraightBird, StraightBird_Big ----

void StraightBird::Move() {
  ApplyVelocity();
  if (mode == 0) {
    vy = 3.0f;
  } else if (mode == 1) {
    // From the 3.0 set in mode 0, losing 0.1 a frame levels the bird out in about 30 frames.
    if (vy > 0.0f) vy -= 0.1f;  // levels out over the following frames
  }
}

void StraightBird::CheckTerrain() {
  if (mode == 0 && PlayerDistanceY() < 90.0f) {
    mode = 1;
    stateTimer = 0;
  }
  // Removed once it is far behind or ahead of her horizontally.
  if (PlayerDistanceX() > 1800.0f) isDead = 1;
}

void StraightBird::Draw() {
  const int frame = AnimFrame(2, 3);
  DrawStrip(kSheet, 220.0f + 26.0f * static_cast<float>(frame), 265.0f, 26.0f, 26.0f, 13.0f, 13.0f, FacesRight(true),
            52.0f);
}

void StraightBird_Big::Move() {
  ApplyVelocity();
  // The small bird starts in mode 0 at twice this bird's horizontal speed.
  if (stateTimer % 180 == 0) CreateEnemyObject(x, y, kKindStraightBird, 0, 2.0f * vx, 0, 0);
}

void StraightBird_Big::Draw() {
  const int frame = AnimFrame(2, 4);
  DrawStrip(kSheet, 55.0f * static_cast<float>(frame), 265.0f, 55.0f, 40.0f, 26.0f, 20.0f, FacesRight(true), 110.0f);
}

// ---- Kobitosan ----

void Kobitosan::Draw() {
  const int frame = AnimFrame(9, 7);
  DrawStrip(kSheet, 36.0f * static_cast<float>(frame), 305.0f, 36.0f, 36.0f, 18.0f, 15.0f, FacesRight(true), 324.0f);
}

// ---- PunchUsagi ----

void PunchUsagi::Move() {
  // After 200 standing frames the punch starts; animCounter restarts so the punch frames in Draw
  // count from 0.
  if (mode == 0 && stateTimer > 200) {
    mode = 1;
    stateTimer = 0;
    animCounter = 0;
  }
  // Standing and punching only fall under gravity; the walking mode uses the full velocity.
  if (mode == 0 || mode == 1) {
    vy += 0.05f;
    y += vy;
  } else if (mode >= 2) {
    ApplyVelocity();
    magicKind = 20;
  }
}

void PunchUsagi::Draw() {
  // The shot goes each time the drawing sees the count at 25: where the count stands still for a
  // moment (Slow, time stop, hit stop) one punch throws several. Not while paused, which holds the
  // count for as long as the menu is open.
  if (mode == 1) {
    // A punch spans counts 0 to 34, drawn as frames 0 to 6 (count / 5).
    if (animCounter >= 35) {
      stateTimer = 0;
      mode = 0;
      animCounter = 0;
    } else if (animCounter == 25 && !StagePaused()) {
      // The shot heads right (0) or, when vx is negative, a half turn (0x8000) to the left.
      Fire(kKindEnemyBullet, 5, 5.0f, vx >= 0.0f ? 0 : 0x8000);
    }
  }
  const bool right = FacesRight(true);
  int frame = 0;
  float row = 0.0f, rightStrip = 672.0f;
  switch (mode) {
    case 0:
      frame = AnimFrame(6, 7);
      row = 341.0f;
      break;
    case 1:
      frame = animCounter / 5;
      row = 453.0f;
      rightStrip = 784.0f;
      break;
    case 2:
      frame = AnimFrame(6, 3);
      row = 645.0f;
      break;
    default:
      // Any other mode draws nothing.
      return;
  }
  DrawStrip(kSheet, 112.0f * static_cast<float>(frame), row, 112.0f, 112.0f, 56.0f, 56.0f, right, rightStrip);
}

// ---- BiriUsa ----

void BiriUsa::Move() {
  MoveStraight();
  if (hp <= 0.0f) Die();
}

void BiriUsa::CheckTerrain() {
  if (extra == 0) MapCollision();
  // Half round at a floor or a ceiling; the heading is the map's as written, so any int.
  if (onGround) angle = LunaMath::TurnAngle(angle, 0x8000);
  if (hitCeiling) angle = LunaMath::TurnAngle(angle, 0x8000);

  // Outside the sum of both touch radii, nothing happens.
  if (PlayerDistance() > static_cast<float>(hitRadius + Player.touchRadius)) return;
  SpawnEffect(x, y, 15, 9, RandomEffectAngle());
  const int a = AimAtPlayer();
  // While she cannot be hurt, the bumper's hp drops to 0 and Move removes it next frame.
  if (Player.noDamage) {
    hp = 0.0f;
    return;
  }
  Player.onLadder = 0;
  Player.invincible = 0;
  // An even motion keeps her facing left in the air and an odd one keeps her facing right.
  Player.motion = (Player.motion % 2 == 0) ? MotionAirL : MotionAirR;
  PlaySound("SE/bane.wav");
  // The launch speed is 15 along the angle from the bumper towards her, pushing her away.
  Player.vx = 15.0f * LunaMath::CosA(a);
  Player.vy = 15.0f * LunaMath::SinA(a);
}

void BiriUsa::Draw() {
  DrawStrip(kRabbitSheet, 492.0f, 0.0f, 98.0f, 98.0f, 49.0f, 49.0f);
  sparkAngle = LunaMath::MaskAngle(sparkAngle + 6000);
  DrawStripRotate(kAddSheet, 861.0f, 60.0f, 98.0f, 98.0f, 49.0f, 49.0f, sparkAngle);
}

// ---- TeatimeUsagi ----

void TeatimeUsagi::Draw() {
  // After 160 idle frames a sip starts; stateTimer and animCounter restart.
  if (mode == 0 && stateTimer >= 160) {
    mode = 1;
    stateTimer = 0;
    animCounter = 0;
  }
  float sx;
  if (mode == 0) {
    sx = 665.0f;
  } else if (mode == 1) {
    if (animCounter > 47) {
      animCounter = 0;
      mode = 0;
      stateTimer = 0;
    }
    // animCounter 0 to 47 divided by 12 gives four cells, at x = 665, 723, 781 and 839.
    sx = 665.0f + 58.0f * static_cast<float>(animCounter / 12);
  } else {
    return;
  }
  DrawStrip(kSheet, sx, 49.0f, 58.0f, 60.0f, 29.0f, 30.0f);
}
