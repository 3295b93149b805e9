#include "enemies/OtherGimmicks.h"

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerInput.h"

namespace {
constexpr int kBallForm = 8;
constexpr int kSmash = 24;
constexpr int kCarried = 1;

bool IsCrouching(int motion) { return motion == MotionCrouchR || motion == MotionCrouchL; }
}  // namespace

CareerBlock::CareerBlock() { ApplyConstructorValues(*this, ObjectClass::CareerBlock); }
EnemyMakeObject::EnemyMakeObject() { ApplyConstructorValues(*this, ObjectClass::EnemyMakeObject); }
FieldWind::FieldWind() { ApplyConstructorValues(*this, ObjectClass::FieldWind); }
SnowDrop::SnowDrop() { ApplyConstructorValues(*this, ObjectClass::SnowDrop); }
Tubaki_Armor::Tubaki_Armor() { ApplyConstructorValues(*this, ObjectClass::Tubaki_Armor); }

// ---- carried block: lying (a platform) or carried (mode 1) ----

void CareerBlock::CheckTerrain() {
  MapCollision();

  const float top = y - static_cast<float>(halfHeight), bottom = y + static_cast<float>(halfHeight);
  const float herTop = Player.posY - static_cast<float>(Player.halfH);
  const float herBottom = Player.posY + static_cast<float>(Player.halfH);
  const bool level = (top <= herTop && herTop <= bottom) || (top <= herBottom && herBottom <= bottom);
  const bool pressedAgainst = boxLeft == Player.boxRight || boxRight == Player.boxLeft;
  if (level && pressedAgainst && PlayerHeld(BtnDash) && Player.actionActive == 0) {
    mode = kCarried;
    vy = 0.0f;
    solidTop = 0;
    Player.forcedDash = 1;  // she walks while carrying
  }

  if (mode == kCarried) {
    if (PlayerIdle(BtnDash) || IsCrouching(Player.motion) || Player.magic == kBallForm) {
      mode = 0;
      solidTop = 1;
      Player.forcedDash = 0;
      x += PlayerFacesRight(Player.motion) ? 5.0f : -5.0f;
      vx = Player.vx;  // thrown with her speed
    }
    if (Player.invincible == 1) {  // she was hit
      mode = 0;
      solidTop = 1;
      vx = Player.vx;
      Player.forcedDash = 0;
    }
  }
  RecomputeBox();
}

void CareerBlock::Move() {
  if (mode == 0) {
    ApplyFriction();  // slides to a stop and falls
    return;
  }
  if (mode != kCarried) return;
  // Held 30 pixels in front of her centre in the poses that have a facing to hold it by.
  switch (Player.motion) {
    case MotionStandL: case MotionWalkL: case MotionDashL: case MotionAirL: case MotionRiseL: case MotionHurtL:
      x = Player.posX - 30.0f;
      y = Player.posY;
      break;
    case MotionStandR: case MotionWalkR: case MotionDashR: case MotionAirR: case MotionRiseR: case MotionHurtR:
      x = Player.posX + 30.0f;
      y = Player.posY;
      break;
    default:
      break;
  }
}

void CareerBlock::Draw() { DrawStrip(22, 720.0f, 40.0f, 40.0f, 40.0f, 20.0f, 20.0f); }

// ---- spawner: param is the kind it keeps alive, mode their mode, vx their speed and side ----

void EnemyMakeObject::Move() {
  // Counted by the kind field: a class whose field differs from its factory kind is never
  // counted, and such a spawner never stops.
  count = 0;
  auto& list = ObjectLists::EnemyObjects;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->kind == param && list[i]->mode == mode) ++count;
  }
  if (count >= limit) return;
  if (stateTimer != 20 && stateTimer <= 300) return;
  PlaySound("SE/puni.wav");
  if (param == 0) param = 1;
  if (vx <= 0.0f) {
    CreateEnemyObject(x - 30.0f, y + 30.0f, param, mode, vx, 0, 0);
  } else {
    CreateEnemyObject(x + 40.0f, y + 30.0f, param, mode, vx, 0, 0);
  }
  stateTimer = 30;  // the next one after 271 frames
}

void EnemyMakeObject::Draw() {
  if (vx <= 0.0f) {
    DrawStrip(22, 266.0f, 380.0f, 177.0f, 121.0f, 83.0f, 61.0f);
  } else {
    DrawStrip(22, 443.0f, 380.0f, 177.0f, 121.0f, 83.0f, 61.0f);
  }
}

// ---- wind: vx is its push per frame, extra its lifetime ----

void FieldWind::CheckTerrain() {
  // Standing still on the ground she is first set moving against her friction.
  if (Player.vx == 0.0f && Player.onGround == 1) Player.vx = vx - Player.groundFriction - 0.2f;
  Player.vx += vx;
  if (extra > 0 && stateTimer > extra) isDead = 1;
}

void FieldWind::Draw() {
  if (stateTimer % 2 != 0) return;
  const int ry = GameRand();
  const int rx = GameRand();
  SpawnEffect(CameraState.x + 800.0f + static_cast<float>(rx % 20), CameraState.y - 400.0f + static_cast<float>(ry % 800),
              12, 20, 0x8000);
}

// ---- snowfall: param is the frames between flakes ----

void SnowDrop::Move() {
  if (param == 0) return;  // no rhythm: no flakes
  if (stateTimer % param == 0) SpawnEffect(CameraState.x + static_cast<float>(GameRand() % 800), CameraState.y, 53, 10, 0);
}

// ---- armour piece ----

void Tubaki_Armor::Move() {
  x += vx;
  if (vy < 2.0f) vy += 0.1f;
  magicKind = kSmash;  // a staff hit steals Smash
  y += vy;
  if (stateTimer > 600) isDead = 1;
}

void Tubaki_Armor::Draw() {
  if (mode != 0) return;
  DrawStrip(18, vx >= 0.0f ? 514.0f : 475.0f, 129.0f, 39.0f, 94.0f, 19.0f, 48.0f);
}
