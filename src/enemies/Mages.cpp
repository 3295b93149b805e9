/*
 * Nine mage enemies share one walk-and-cast loop. Each Move picks a spell row and hands it to
 * RunMageCycle. While the mage is inside a window around the camera, that loop switches between
 * walking (mode 0) and standing to cast (mode 1), using stateTimer to time each phase. On set cast
 * frames, CastStep turns the row's Spell into projectiles through Shoot or CreateEnemyObject. The
 * cycle also sets graphic, which the Draw bodies read to choose walk cells or the staff pose. Here
 * stateTimer is only read and reset to 0.
 */
#include "enemies/Mages.h"

#include <cmath>

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

AkaMahoutukai::AkaMahoutukai() { ApplyConstructorValues(*this, ObjectClass::AkaMahoutukai); }
AoMahoutukai::AoMahoutukai() { ApplyConstructorValues(*this, ObjectClass::AoMahoutukai); }
KiMahoutukai::KiMahoutukai() { ApplyConstructorValues(*this, ObjectClass::KiMahoutukai); }
PinkMahoutukai::PinkMahoutukai() { ApplyConstructorValues(*this, ObjectClass::PinkMahoutukai); }
MurasakiMahoutukai::MurasakiMahoutukai() { ApplyConstructorValues(*this, ObjectClass::MurasakiMahoutukai); }
MidoriMahoutukai::MidoriMahoutukai() { ApplyConstructorValues(*this, ObjectClass::MidoriMahoutukai); }
MizuiroMahoutukai::MizuiroMahoutukai() { ApplyConstructorValues(*this, ObjectClass::MizuiroMahoutukai); }
KuroMahoutukai::KuroMahoutukai() { ApplyConstructorValues(*this, ObjectClass::KuroMahoutukai); }
SiroMahoutukai::SiroMahoutukai() { ApplyConstructorValues(*this, ObjectClass::SiroMahoutukai); }

namespace {

constexpr int kSheet = 14;  // "img/mahoutukai.png"
constexpr float kCellW = 51.0f, kCellH = 80.0f;
constexpr float kRightStrip = 357.0f;  // the right-facing cells sit seven cells along the row

// Object kinds handed to CreateEnemyObject for the projectiles that the spells spawn.
constexpr int kEnemyBullet = 400;
constexpr int kWindBullet = 401;
constexpr int kSniperCursor = 402;
constexpr int kSlowBullet = 403;
constexpr int kBoundBall2 = 409;
constexpr int kStarShot = 23;  // the heroine's own falling star, magic 23

// Each value has its own case in CastStep. A table row names exactly one.
enum class Spell {
  FireStraight,
  FireAimed,
  IceSpray,
  IceArc,
  ThunderBolt,
  ThunderWave,
  BoundBall,
  SniperCursor,
  Wind,
  SlowAimed,
  SlowFixed,
  DarkTriple,
  Stardust,
};

// One row of the spell table: how long the mage walks, when the cast is announced, what it
// casts and when the cast pose ends.
struct MageSpell {
  Spell spell;
  int walkLimit;
  bool switchAtLimit;  // true: the cast starts once stateTimer reaches walkLimit, else once it passes it
  int flashFrame;      // -1: no announcement
  // The stateTimer value that ends the cast. CastStep runs before the end test on the same frame,
  // so a spell may still fire on castEnd itself, as Stardust does at 180.
  int castEnd;
};

// By class; the classes that read the map's extra have a second row for extra 1. Any other
// extra casts the first row.
constexpr MageSpell kAka[] = {{Spell::FireStraight, 150, false, 2, 220}, {Spell::FireAimed, 160, false, -1, 220}};
// Worked row: the first kAka row switches to casting once stateTimer passes 150, that is at 151.
// It flashes at cast frame 2, fires on frame 20 and walks again at 220.
constexpr MageSpell kAo[] = {{Spell::IceSpray, 150, false, 2, 210}, {Spell::IceArc, 150, false, 2, 180}};
constexpr MageSpell kKi[] = {{Spell::ThunderBolt, 150, false, 0, 120}, {Spell::ThunderWave, 150, false, 0, 140}};
constexpr MageSpell kPink = {Spell::BoundBall, 150, false, 0, 140};
constexpr MageSpell kMurasaki = {Spell::SniperCursor, 140, false, 0, 220};
constexpr MageSpell kMidori = {Spell::Wind, 150, true, 0, 110};
constexpr MageSpell kMizuiro[] = {{Spell::SlowAimed, 160, false, 0, 110}, {Spell::SlowFixed, 150, false, 0, 100}};
constexpr MageSpell kKuro = {Spell::DarkTriple, 160, false, 0, 160};
constexpr MageSpell kSiro = {Spell::Stardust, 240, false, 0, 180};

// Extra 1 gives the second row. Every other value, 0 and negatives included, gives the first.
const MageSpell& ByExtra(const MageSpell (&rows)[2], int extra) { return extra == 1 ? rows[1] : rows[0]; }

// Angles have 65536 to a full turn. 0 points right and 0x8000 left, as the facing-based shots
// below show.
int Mask(int angle) { return LunaMath::MaskAngle(angle); }

// Aims at the heroine's committed position (posX, posY), not her box.
int AimAtPlayer(const cEnemyObjectBase& m) {
  return Mask(LunaMath::Atan2(Player.posY - m.y, Player.posX - m.x));  // (dy, dx) order
}

// sqrt of dx squared is just |dx|, so this tests horizontal distance only, whatever the height
// difference.
bool PlayerWithinX(const cEnemyObjectBase& m, float range) {
  const float dx = m.x - Player.posX;
  return std::sqrt(dx * dx) < range;
}

// The window is half-open: it runs from 250 px before camera x to 1050 px after it, and from 200
// px above camera y to 800 px below it.
bool InWindow(const cEnemyObjectBase& m) {
  return CameraState.x - 250.0f <= m.x && m.x < CameraState.x + 1050.0f && CameraState.y - 200.0f <= m.y &&
         m.y < CameraState.y + 800.0f;
}

// Note the order: Shoot takes angle before extra, while CreateEnemyObject takes extra before
// angle. The offsets dx and dy move the spawn point away from the mage's centre.
void Shoot(const cEnemyObjectBase& m, int kind, int mode, float speed, int angle, int extra = 0, float dx = 0.0f,
           float dy = 0.0f) {
  CreateEnemyObject(m.x + dx, m.y + dy, kind, mode, speed, extra, angle);
}

// The spell itself, on cast frame t.
void CastStep(cEnemyObjectBase& m, Spell spell, int t) {
  // A vx of exactly 0 counts as facing left, like a mage at rest.
  const bool right = m.vx > 0.0f;
  switch (spell) {
    case Spell::FireStraight:
      if (t == 20) {
        PlaySound("SE/magic_fire.wav");
        Shoot(m, kEnemyBullet, 1, 5.0f, right ? 0 : 0x8000);
      }
      break;
    case Spell::FireAimed:
      if (t == 20) {
        PlaySound("SE/magic_fire.wav");
        // The aim is stored in m.angle as well as being used for this one shot.
        m.angle = AimAtPlayer(m);
        Shoot(m, kEnemyBullet, 1, 4.0f, m.angle);
      }
      break;
    case Spell::IceSpray:
      if (t == 20) PlaySound("SE/ice.wav");
      if (t >= 20 && t <= 60 && t % 4 == 0) {
        // For a non-negative r, the shard leaves within 999 units of straight right, or in 31768
        // to 33767 around 0x8000 when facing left. Frames 20 to 60 in steps of 4 give 11 shards.
        const int r = GameRand();
        Shoot(m, kEnemyBullet, 4, 4.0f, Mask(right ? r % 2000 - 1000 : r % 2000 + 31768));
      }
      break;
    case Spell::IceArc:
      if (t == 20) PlaySound("SE/ice.wav");
      // Six shots, on frames 20 to 40. The left angle mirrors the right one across the vertical,
      // since -21384 is -(32768 - 11384).
      if (t >= 20 && t <= 40 && t % 4 == 0) Shoot(m, kEnemyBullet, 13, 6.0f, Mask(right ? -11384 : -21384), 400);
      break;
    case Spell::ThunderBolt:
      if (t == 20) {
        PlaySound("SE/thunder.wav");
        // The bolt starts 40 px ahead of the mage and 600 px above it, with angle 0.
        Shoot(m, kEnemyBullet, 7, 8.0f, 0, 0, right ? 40.0f : -40.0f, -600.0f);
      }
      break;
    case Spell::ThunderWave:
      if (t == 20) {
        PlaySound("SE/thunder.wav");
        // Here the angle slot carries 0 when facing right and 1 when facing left. The spawn point
        // is 50 px ahead.
        Shoot(m, kEnemyBullet, 14, 6.0f, right ? 0 : 1, 0, right ? 50.0f : -50.0f);
      }
      break;
    case Spell::BoundBall:
      if (t == 30) {
        PlaySound("SE/puni.wav");
        // The direction comes from the sign of the speed, not from the angle.
        Shoot(m, kBoundBall2, 0, right ? 4.0f : -4.0f, 0);
      }
      break;
    case Spell::SniperCursor:
      if (t == 20) {
        PlaySound("SE/puni.wav");
        Shoot(m, kSniperCursor, 0, 3.0f, 0);
      }
      break;
    case Spell::Wind:
      if (t == 20) {
        PlaySound("SE/windshot.wav");
        Shoot(m, kWindBullet, 0, 5.0f, right ? 0 : 0x8000);
      }
      break;
    case Spell::SlowAimed:
      if (t == 20) {
        Shoot(m, kSlowBullet, 0, 3.0f, AimAtPlayer(m));
        PlaySound("SE/windshot.wav");
      }
      break;
    case Spell::SlowFixed:
      if (t == 20) {
        // The angle is the map-set param, so this shot flies the same way every cast.
        Shoot(m, kEnemyBullet, 29, 4.0f, m.param);
        PlaySound("SE/windshot.wav");
      }
      break;
    case Spell::DarkTriple:
      // If the heroine is 500 px or more away horizontally at frame 30, this cast fires nothing at
      // all. Otherwise it sends an aimed shot and two more 2000 units to either side.
      if (t == 30 && PlayerWithinX(m, 500.0f)) {
        PlaySound("SE/darkshot.wav");
        const int a = AimAtPlayer(m);
        Shoot(m, kEnemyBullet, 23, 3.0f, a);
        Shoot(m, kEnemyBullet, 23, 3.0f, Mask(a - 2000));
        Shoot(m, kEnemyBullet, 23, 3.0f, Mask(a + 2000));
      }
      break;
    case Spell::Stardust:
      // Runs on frames 30, 40, ..., 180, 16 chances in all. Each one needs her within 400 px. The
      // star's x is random from 200 px left of the mage to 599 px right of it.
      if (t >= 30 && t <= 180 && t % 10 == 0 && PlayerWithinX(m, 400.0f)) {
        const float sx = m.x - 200.0f + static_cast<float>(GameRand() % 800);
        CreateEnemyObject(sx, CameraState.y - 70.0f, kEnemyBullet, 9, 5.0f, 0, 0x4BB8);
        // The last star is the heroine's own: it can fall on the mage itself.
        if (t == 180) SpawnPlayerBullet(m.x, CameraState.y - 70.0f, kStarShot, kStarShot, 0x4000, 1);
      }
      break;
  }
}

// The walk-and-cast cycle every mage runs while it is near the view.
void RunMageCycle(cEnemyObjectBase& m, const MageSpell& row, bool walks) {
  // Outside the window nothing runs at all, not walking and not the mode switch.
  if (!InWindow(m)) return;
  if (m.mode == 0) {
    // Only MizuiroMahoutukai with extra 1 passes walks false. It stays where it was placed.
    if (walks) m.ApplyVelocity();
    m.graphic = 0;
    // With switchAtLimit (kMidori, limit 150) the cast starts when stateTimer equals 150. Every
    // other row waits until it reaches 151.
    const bool done = row.switchAtLimit ? m.stateTimer >= row.walkLimit : m.stateTimer > row.walkLimit;
    if (!done) return;
    m.mode = 1;
    m.graphic = 1;
    // Execution falls through into the cast code in this same frame, with stateTimer 0. A
    // flashFrame of 0 therefore flashes on the switch frame itself.
    m.stateTimer = 0;
  }
  if (m.mode != 1) return;
  // Standing to cast: no motion, not even gravity.
  if (m.stateTimer == row.flashFrame) SpawnEffect(m.x, m.y, 9, 0, 0);
  CastStep(m, row.spell, m.stateTimer);
  // The end test comes after CastStep. Then mode, graphic and timer all return to the walking
  // state together.
  if (m.stateTimer >= row.castEnd) {
    m.mode = 0;
    m.graphic = 0;
    m.stateTimer = 0;
  }
}

}  // namespace

void AkaMahoutukai::Move() { RunMageCycle(*this, ByExtra(kAka, extra), true); }
void AoMahoutukai::Move() { RunMageCycle(*this, ByExtra(kAo, extra), true); }
void KiMahoutukai::Move() {
  // Its second spell carries a magic of its own for the staff to take.
  if (extra == 1 && InWindow(*this)) magicKind = 15;
  RunMageCycle(*this, ByExtra(kKi, extra), true);
}
void PinkMahoutukai::Move() { RunMageCycle(*this, kPink, true); }
void MurasakiMahoutukai::Move() { RunMageCycle(*this, kMurasaki, true); }
void MidoriMahoutukai::Move() { RunMageCycle(*this, kMidori, true); }
// With extra 1 it stands guard where it was placed, even in mid-air.
void MizuiroMahoutukai::Move() { RunMageCycle(*this, ByExtra(kMizuiro, extra), extra != 1); }
void KuroMahoutukai::Move() { RunMageCycle(*this, kKuro, true); }
void SiroMahoutukai::Move() { RunMageCycle(*this, kSiro, true); }

// Walk: four cells of 9 frames. Cast: the raised staff, held on its second cell from the
// eleventh frame. A mage at rest faces left.
#define MAGE_DRAW(Class, row)                                                              \
  void Class::Draw() {                                                                     \
    float sx;                                                                              \
    if (graphic == 1) {                                                                    \
      if (animCounter >= 10) animCounter = 10;                                             \
      sx = 204.0f + kCellW * static_cast<float>(animCounter / 10);                         \
    } else {                                                                               \
      sx = kCellW * static_cast<float>(AnimFrame(4, 9));                                   \
    }                                                                                      \
    DrawStrip(kSheet, sx, row, kCellW, kCellH, 25.0f, 48.0f, FacesRight(false), kRightStrip); \
  }
// Each class draws its own 80 px row of the sheet: 0 here, then 80 more per colour down to 640.
// graphic, set by RunMageCycle, chooses between walk and cast cells.
MAGE_DRAW(AkaMahoutukai, 0.0f)
MAGE_DRAW(AoMahoutukai, 80.0f)
MAGE_DRAW(KiMahoutukai, 160.0f)
MAGE_DRAW(PinkMahoutukai, 240.0f)
MAGE_DRAW(MurasakiMahoutukai, 320.0f)
MAGE_DRAW(MidoriMahoutukai, 400.0f)
MAGE_DRAW(MizuiroMahoutukai, 480.0f)
MAGE_DRAW(KuroMahoutukai, 560.0f)
MAGE_DRAW(SiroMahoutukai, 640.0f)
#undef MAGE_DRAW
