#include "enemies/Sheep.h"

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"

namespace {
constexpr int kSheepKind = 160;
constexpr int kSheepSlot = 20;    // img/enemy_panic.png
constexpr int kSpawnerSlot = 22;  // img/commonobj.png
constexpr int kTagFirst = 10000;  // the counting boss counts exactly this value
constexpr int kTagLater = 10010;

enum Pose { StandRight, StandLeft, WalkRight, WalkLeft, RiseRight, RiseLeft, FallRight, FallLeft, OutRight, OutLeft };

struct PoseLook {
  float row;
  int period;
  int firstFrame;
  int wrapAt;  // animCounter at or above this goes back to wrapTo
  int wrapTo;
};

// By pose: the strip's row, frame period and first frame, and where the counter wraps. The
// rising strips wrap back into their last two frames so the sheep stays in its top pose.
constexpr PoseLook kPoseLooks[] = {
    {160.0f, 6, 0, 48, 0},  {0.0f, 6, 0, 48, 0},   {192.0f, 4, 0, 32, 0}, {32.0f, 4, 0, 32, 0},
    {256.0f, 15, 0, 90, 71}, {96.0f, 15, 0, 90, 71}, {256.0f, 3, 7, 6, 0},  {96.0f, 3, 7, 6, 0},
    {128.0f, 3, 0, 9, 0},   {128.0f, 3, 0, 9, 0},
};
}  // namespace

HitujiShituji::HitujiShituji() { ApplyConstructorValues(*this, ObjectClass::HitujiShituji); }
Hituji_Start::Hituji_Start() { ApplyConstructorValues(*this, ObjectClass::Hituji_Start); }

// ---- sheep ----

void HitujiShituji::EaseToTarget() {
  if (targetSpeed > 0.0f && vx < targetSpeed) vx += 0.1f;
  if (targetSpeed <= 0.0f && vx > targetSpeed) vx -= 0.1f;
}

void HitujiShituji::GentleGravity() {
  if (vy < maxFall) vy += 0.05f;
}

void HitujiShituji::RandomTurn() {
  if (stateTimer % 22 == 0 && GameRand() < 1000) {
    vx = 0.0f;
    targetSpeed = -targetSpeed;
  }
}

void HitujiShituji::MoveByMode() {
  switch (mode) {
    case 0:
      EaseToTarget();
      ApplyVelocity();
      RandomTurn();
      return;
    case 1:
      EaseToTarget();
      GentleGravity();
      if (stateTimer % 30 == 0 && onGround == 1 && GameRand() < 4000) vy = -4.0f;
      break;
    case 2:
      EaseToTarget();
      GentleGravity();
      if (onGround == 0) {  // walked off a ledge: leap
        vy = -4.0f;
        mode = 3;
      }
      break;
    case 3:
      EaseToTarget();
      GentleGravity();
      if (onGround == 1) mode = 2;
      break;
    case 4:
      // Waits for the heroine; its clock runs on into the walk.
      if (PlayerDistanceX() < 200.0f) mode = 0;
      return;
    default:
      return;  // an unknown variant stands still
  }
  RandomTurn();
  x += vx;
  y += vy;
}

void HitujiShituji::PickPose() {
  const bool right = vx > 0.0f;
  if (vx != 0.0f) {
    if (onGround == 1) {
      graphic = right ? WalkRight : WalkLeft;
    } else if (vy < 0.0f) {
      graphic = right ? RiseRight : RiseLeft;
    } else {
      graphic = right ? FallRight : FallLeft;
    }
    return;
  }
  // Standing still keeps the facing only from the walk on the ground and the left walk in the air.
  if (onGround == 1 && graphic == WalkRight) graphic = StandRight;
  if (onGround == 0 && graphic == WalkLeft) graphic = StandLeft;
}

void HitujiShituji::Move() {
  if (stateTimer <= 1) {  // starts from rest and eases up to its given speed
    targetSpeed = vx;
    vx = 0.0f;
  }
  MoveByMode();
  PickPose();
}

void HitujiShituji::CheckTerrain() {
  MapCollision();
  if (hitWall == 1) {
    // MapCollision has reversed vx; turn about almost from rest toward the old speed.
    vy = 0.0f;
    targetSpeed = -targetSpeed;
    vx *= 0.015f;
  }
}

void HitujiShituji::KnockedOut() {
  graphic = vx > 0.0f ? OutRight : OutLeft;
  param = param < kTagFirst ? kTagFirst : kTagLater;
}

void HitujiShituji::FallOut() {
  KnockedOut();
  cEnemyObjectBase::FallOut();  // harmless fall, gone after 80 frames without coins
}

void HitujiShituji::Draw() {
  if (hp <= 0.0f) KnockedOut();  // shot: Die runs, the tag comes from here
  const PoseLook* look = TableEntry(kPoseLooks, graphic);
  if (look == nullptr) return;
  if (animCounter >= look->wrapAt) animCounter = look->wrapTo;
  const int frame = animCounter / look->period + look->firstFrame;
  DrawStrip(kSheepSlot, static_cast<float>(frame * 32), look->row, 32.0f, 32.0f, 16.0f, 16.0f);
}

// ---- spawner: mode and vx for its sheep, param the interval, extra the first delay ----

void Hituji_Start::Move() {
  if (param < 1) return;  // no interval, no sheep
  if (stateTimer < extra || stateTimer % param != 0) return;
  PlaySound("SE/puni.wav");
  CreateEnemyObject(x + 20.0f, y, kSheepKind, mode, vx - static_cast<float>(GameRand() % 3), 0, 0);
  SpawnEffect(x + 20.0f, y, 68, 0, 0);
}

void Hituji_Start::Draw() { DrawStrip(kSpawnerSlot, 557.0f, 35.0f, 80.0f, 160.0f, 20.0f, 80.0f); }
