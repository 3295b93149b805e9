#include "enemies/FlyingRabbits.h"

#include <initializer_list>

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/Player.h"

Tobiusa_red::Tobiusa_red() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_red); }
Tobiusa_ki::Tobiusa_ki() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_ki); }
Tobiusa_ao::Tobiusa_ao() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_ao); }
Tobiusa_midori::Tobiusa_midori() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_midori); }
Tobiusa_pink::Tobiusa_pink() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_pink); }
Tobiusa_kuro::Tobiusa_kuro() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_kuro); }
Tobiusa_siro::Tobiusa_siro() { ApplyConstructorValues(*this, ObjectClass::Tobiusa_siro); }

namespace {

constexpr int kSheet = 15;  // "img/tobiusa.png"
constexpr float kCellW = 45.0f, kCellH = 48.0f;
constexpr float kRightStrip = 180.0f;  // the right-facing cells sit four cells along
constexpr int kEnemyBullet = 400;
constexpr int kWindBullet = 401;
constexpr int kFlightTime = 240;
constexpr int kPinkFlightTime = 150;

// The straight flight along the map direction.
void FlyStraight(cEnemyObjectBase& o) {
  o.angle = o.param;
  o.MoveStraight();
  o.graphic = 0;
}

// After its flight time it stops to cast; true when the cast starts in this call.
bool StartCastAfter(cEnemyObjectBase& o, int flightTime) {
  if (o.stateTimer <= flightTime) return false;
  o.mode = 1;
  o.graphic = 1;
  o.stateTimer = 0;
  return true;
}

void EndCast(cEnemyObjectBase& o, int timer = 0) {
  o.mode = 0;
  o.graphic = 0;
  o.stateTimer = timer;
}

int Mask(int angle) { return LunaMath::MaskAngle(angle); }

}  // namespace

// ---- the flight, then the cast in the same call once the flight time has passed ----

#define STRAIGHT_FLYER_MOVE(Class, flightTime) \
  void Class::Move() {                         \
    if (mode == 0) {                           \
      FlyStraight(*this);                      \
      StartCastAfter(*this, flightTime);       \
    }                                          \
    if (mode == 1) Cast();                     \
  }
STRAIGHT_FLYER_MOVE(Tobiusa_red, kFlightTime)
STRAIGHT_FLYER_MOVE(Tobiusa_ki, kFlightTime)
STRAIGHT_FLYER_MOVE(Tobiusa_ao, kFlightTime)
STRAIGHT_FLYER_MOVE(Tobiusa_pink, kPinkFlightTime)
STRAIGHT_FLYER_MOVE(Tobiusa_kuro, kFlightTime)
#undef STRAIGHT_FLYER_MOVE

// The green one homes on the heroine; its heading carries over from one flight to the next.
void Tobiusa_midori::Move() {
  if (mode == 0) {
    if (stateTimer == 1) angle = param;
    MoveHoming(150);
    graphic = 0;
    StartCastAfter(*this, kFlightTime);
  }
  if (mode == 1) Cast();
}

// The white one hangs still, flight and all, while it is away from the view.
void Tobiusa_siro::Move() {
  if (!InWideWindow()) return;
  if (mode == 0) {
    FlyStraight(*this);
    StartCastAfter(*this, kFlightTime);
  }
  if (mode == 1) Cast();
}

// ---- the casts (mode 1); "right" is where cos(angle) is above 0 ----

void Tobiusa_red::Cast() {
  if (stateTimer == 0) CastFlash();
  if (stateTimer >= 30 && stateTimer % 10 == 0 && InShotWindow()) {
    const int a = AimAtPlayer();
    Fire(kEnemyBullet, 10, 0.03f, Mask(a + GameRand() % 10000 - 5000));
    PlaySound("SE/magic_fire.wav");
  }
  if (stateTimer >= 70) EndCast(*this);
}

// Bolts from the top of the view, each further ahead of it than the last.
void Tobiusa_ki::Cast() {
  if (stateTimer == 0) CastFlash();
  if (stateTimer >= 30 && stateTimer % 40 == 0 && InShotWindow()) {
    PlaySound("SE/thunder.wav");
    const float ahead = 2.0f * static_cast<float>(stateTimer);
    const float bx = FacesRightByAngle(false) ? x + ahead : x - ahead;
    CreateEnemyObject(bx, CameraState.y - 60.0f, kEnemyBullet, 7, 8.0f, 0, 0);
  }
  if (stateTimer >= 245) EndCast(*this);
}

void Tobiusa_ao::Cast() {
  if (stateTimer == 0) CastFlash();
  if (stateTimer == 10) PlaySound("SE/ice.wav");
  if (stateTimer >= 30 && stateTimer % 10 == 0) {
    for (int k = 1; k <= 6; ++k) Fire(kEnemyBullet, 4, 4.0f, 0x2AAA * k);
  }
  if (stateTimer >= 60) EndCast(*this);
}

void Tobiusa_midori::Cast() {
  if (!InWideWindow()) return;
  if (stateTimer == 0) CastFlash();
  if (stateTimer >= 30 && stateTimer % 10 == 0) {
    PlaySound("SE/windshot.wav");
    Fire(kWindBullet, 0, 5.0f, FacesRightByAngle(false) ? 0 : 0x8000);
  }
  // Restarting at 2 skips the first-frame heading reset: the homing goes on where it was.
  if (stateTimer >= 65) EndCast(*this, 2);
}

// It keeps flying while it casts; away from the view it only flies.
void Tobiusa_pink::Cast() {
  MoveStraight();
  if (!InWideWindow()) return;
  if (stateTimer == 0) CastFlash();
  if (stateTimer >= 30 && stateTimer % 30 == 0) {
    CastFlash();
    PlaySound("SE/shot_m.wav");
    const int r = GameRand() % 1000;
    Fire(kEnemyBullet, 8, 6.0f, Mask(FacesRightByAngle(false) ? r - 11384 : -21384 - r));
  }
  if (stateTimer >= 175) EndCast(*this);
}

void Tobiusa_kuro::Cast() {
  if (!InWideWindow()) return;
  if (stateTimer == 0) CastFlash();
  if (stateTimer == 30) {
    PlaySound("SE/darkshot.wav");
    const int a = AimAtPlayer();
    for (const float speed : {1.0f, 3.0f, 5.0f, 7.0f}) Fire(kEnemyBullet, 23, speed, a);
  }
  if (stateTimer >= 65) EndCast(*this);
}

void Tobiusa_siro::Cast() {
  if (stateTimer == 0) CastFlash();
  if (stateTimer == 30) PlaySound("SE/stardust.wav");
  if (stateTimer >= 30 && stateTimer % 20 == 0) {
    const float sx = Player.posX - 400.0f + static_cast<float>(GameRand() % 800);
    CreateEnemyObject(sx, CameraState.y - 70.0f, kEnemyBullet, 9, 5.0f, 0, 0x4BB8);
  }
  if (stateTimer >= 125) EndCast(*this);
}

// ---- the picture: four cells of 7 frames, flying or casting, facing by cos(angle) ----

#define FLYER_DRAW(Class, row)                                                                          \
  void Class::Draw() {                                                                                  \
    const float cell = kCellW * static_cast<float>(AnimFrame(4, 7));                                     \
    const float sx = graphic == 1 ? 360.0f + cell : cell;                                               \
    DrawStrip(kSheet, sx, row, kCellW, kCellH, 22.0f, 23.0f, FacesRightByAngle(false), kRightStrip);     \
  }
FLYER_DRAW(Tobiusa_red, 0.0f)
FLYER_DRAW(Tobiusa_ki, 48.0f)
FLYER_DRAW(Tobiusa_ao, 96.0f)
FLYER_DRAW(Tobiusa_midori, 144.0f)
FLYER_DRAW(Tobiusa_pink, 192.0f)
FLYER_DRAW(Tobiusa_kuro, 240.0f)
FLYER_DRAW(Tobiusa_siro, 288.0f)
#undef FLYER_DRAW
