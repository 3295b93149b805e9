#include "enemies/Rabbits.h"

#include <cmath>

#include "core/Sound.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

NormalUsagi::NormalUsagi() { ApplyConstructorValues(*this, ObjectClass::NormalUsagi); }
KuroUsagi::KuroUsagi() { ApplyConstructorValues(*this, ObjectClass::KuroUsagi); }
AkaUsagi::AkaUsagi() { ApplyConstructorValues(*this, ObjectClass::AkaUsagi); }
PinkUsagi::PinkUsagi() { ApplyConstructorValues(*this, ObjectClass::PinkUsagi); }
MurasakiUsagi::MurasakiUsagi() { ApplyConstructorValues(*this, ObjectClass::MurasakiUsagi); }
AoUsagi::AoUsagi() { ApplyConstructorValues(*this, ObjectClass::AoUsagi); }
RibonUsagi::RibonUsagi() { ApplyConstructorValues(*this, ObjectClass::RibonUsagi); }
MidoriUsagi::MidoriUsagi() { ApplyConstructorValues(*this, ObjectClass::MidoriUsagi); }
KiUsagi::KiUsagi() { ApplyConstructorValues(*this, ObjectClass::KiUsagi); }
BigBallUsagi::BigBallUsagi() { ApplyConstructorValues(*this, ObjectClass::BigBallUsagi); }
DossunUsagi::DossunUsagi() { ApplyConstructorValues(*this, ObjectClass::DossunUsagi); }

namespace {

constexpr int kSheet = 13;  // "img/usagi.png"
constexpr float kCellW = 41.0f, kCellH = 32.0f;
constexpr float kRightStrip = 246.0f;  // the right-facing cells sit six cells along the row
constexpr int kWalkFrames = 5;

// Rows of the small rabbits on the sheet.
constexpr float kRowNormal = 0.0f, kRowKuro = 32.0f, kRowAka = 64.0f, kRowPink = 96.0f, kRowMurasaki = 128.0f,
                kRowAo = 160.0f, kRowRibon = 192.0f, kRowMidori = 224.0f, kRowKi = 256.0f;

// Frames per walk cell: faster rabbits step faster, but anything from 8 px a frame up steps at
// the pace of 6 so the cycle stays readable.
int WalkPeriod(float vx) {
  // Compared before the cast, so a wild speed from a map line never overflows the integer.
  const float speed = std::fabs(vx);
  const int a = speed < 8.0f ? static_cast<int>(speed) : 6;
  return 9 - a;
}

bool PlayerWithinX(const cEnemyObjectBase& o, float range) {
  const float dx = o.x - Player.posX;
  return dx < range && dx > -range;
}

}  // namespace

// The walk cycle every small rabbit shows; a rabbit at rest faces right.
#define RABBIT_WALK_DRAW(Class, row)                                                                       \
  void Class::Draw() {                                                                                     \
    const int frame = AnimFrame(kWalkFrames, WalkPeriod(vx));                                              \
    DrawStrip(kSheet, kCellW * static_cast<float>(frame), row, kCellW, kCellH, 20.0f, 12.0f, FacesRight(true), \
              kRightStrip);                                                                                \
  }
RABBIT_WALK_DRAW(NormalUsagi, kRowNormal)
RABBIT_WALK_DRAW(KuroUsagi, kRowKuro)
RABBIT_WALK_DRAW(AkaUsagi, kRowAka)
RABBIT_WALK_DRAW(PinkUsagi, kRowPink)
RABBIT_WALK_DRAW(MurasakiUsagi, kRowMurasaki)
RABBIT_WALK_DRAW(AoUsagi, kRowAo)
RABBIT_WALK_DRAW(RibonUsagi, kRowRibon)
RABBIT_WALK_DRAW(MidoriUsagi, kRowMidori)
#undef RABBIT_WALK_DRAW

// ---- NormalUsagi, KuroUsagi: an optional jump on appearing ----

void NormalUsagi::Move() {
  // The jump takes off in the first frame itself.
  if (param > 0 && stateTimer == 1) vy = -static_cast<float>(param);
  ApplyVelocity();
}

void KuroUsagi::Move() {
  // Gravity acts first, so the jump shows from the second frame.
  ApplyVelocity();
  if (param > 0 && stateTimer == 1) vy = -static_cast<float>(param);
}

// ---- AkaUsagi: jumps once at a wall, turns back if it is still stuck a while later ----

void AkaUsagi::Move() {
  if (hitWall) {
    if (wallFrames == 0) {
      onGround = 0;
      vy = -9.0f;
    }
    wallFrames += 1;
    if (wallFrames > 30) vx = -vx;
    if (onGround) wallFrames = 0;
  } else if (onGround) {
    wallFrames = 0;
  }
  if (hitCeiling) vx = -vx;
  ApplyVelocity();
}

// ---- PinkUsagi: hops without pause; mode 1 hops backwards ----

void PinkUsagi::Move() { Hop(6.55f); }

// ---- MurasakiUsagi: hops up when it walks off an edge ----

void MurasakiUsagi::Move() {
  ApplyVelocity();
  // stateTimer is never reset, so after its first 60 frames any landing ends the hop at once.
  if (mode == 1 && stateTimer > 60 && onGround) mode = 0;
}

void MurasakiUsagi::CheckTerrain() {
  MapCollision();
  if (mode == 0 && !onGround) {
    mode = 1;
    vy = -8.0f;
  }
}

// ---- AoUsagi: keeps to its floor and turns about now and then near the heroine ----

void AoUsagi::CheckTerrain() {
  MapCollision();
  TurnAtLedge();
  if (stateTimer % 50 == 0 && PlayerWithinX(*this, 120.0f)) vx = -vx;
}

// ---- RibonUsagi: jumps along with the heroine ----

void RibonUsagi::CheckTerrain() {
  MapCollision();
  if (stateTimer % 10 == 0 && PlayerWithinX(*this, 300.0f) && Player.vy <= -3.0f && y >= Player.posY &&
      onGround) {
    vy = -10.0f;
  }
}

// ---- KiUsagi: walks (mode 0), stands sparking when the heroine is close (mode 1) ----

void KiUsagi::Move() {
  if (mode == 0) {
    diesByStomp = 1;
    stompable = 1;
    ApplyVelocity();
    hitRadius = 17;
    return;
  }
  if (mode != 1) return;  // only mode 1 sparks; any other mode stands still
  diesByStomp = 0;
  stompable = 0;
  hitRadius = 22;
  if (stateTimer % 5 == 0) SpawnEffect(x, y, 26, 1, RandomEffectAngle());
  if (stateTimer % 10 == 0) PlaySound("SE/biribiri.wav");
  if (stateTimer > 180) {
    // Starting below zero keeps it from sparking again for a while.
    stateTimer = -40;
    mode = 0;
  }
}

void KiUsagi::CheckTerrain() {
  MapCollision();
  if (mode == 0 && stateTimer > 80 && PlayerWithinX(*this, 90.0f)) {
    const float dy = y - Player.posY;
    if (dy < 320.0f && dy > -320.0f) {
      stateTimer = 0;
      mode = 1;
    }
  }
}

void KiUsagi::Draw() {
  const int frame = AnimFrame(kWalkFrames, WalkPeriod(vx));
  const float sx = mode == 1 ? 205.0f : kCellW * static_cast<float>(frame);
  DrawStrip(kSheet, sx, kRowKi, kCellW, kCellH, 20.0f, 12.0f, FacesRight(true), kRightStrip);
}

// ---- MidoriUsagi, BigBallUsagi: the walker alone ----

void BigBallUsagi::Draw() {
  const int frame = AnimFrame(8, 7);
  const float row = FacesRight(true) ? 388.0f : 288.0f;
  DrawStrip(kSheet, 96.0f * static_cast<float>(frame), row, 96.0f, 100.0f, 48.0f, 50.0f);
}

// ---- DossunUsagi: waits under the ceiling, drops on the heroine, rests, rises again ----

void DossunUsagi::Move() {
  switch (mode) {
    case 0:
      vy = 0.0f;
      break;
    case 1:
      if (vy < 8.0f) vy += 0.4f;
      break;
    case 2:
      if (stateTimer > 80) mode = 3;
      break;
    case 3:
      vy = -2.0f;
      break;
    default:
      break;
  }
  y += vy;
}

void DossunUsagi::CheckTerrain() {
  MapCollision();
  if (mode == 0 && PlayerWithinX(*this, 160.0f)) {
    mode = 1;
    stateTimer = 0;
  }
  if (onGround && mode == 1) {
    CameraState.shakePower = 3.0f;
    CameraState.shakeFrames = 10;
    mode = 2;
    vy = 0.0f;
    stateTimer = 0;
    PlaySound("SE/acs.wav");
  }
  // The timer runs on from the landing, so it re-arms 240 frames after it; with no ceiling above
  // it never re-arms and keeps rising.
  if (hitCeiling && stateTimer >= 240) {
    mode = 0;
    stateTimer = 0;
  }
}

void DossunUsagi::Draw() { DrawStrip(kSheet, 768.0f, 288.0f, 82.0f, 82.0f, 41.0f, 41.0f); }
