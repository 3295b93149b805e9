// The shots of Hina and Lusha (kinds 413-420): spear, pillar, chain emitter, beam, crystal,
// event shot, lance and slow orb.
#include <cmath>

#include "core/Bgm.h"
#include "core/Sound.h"
#include "enemies/BulletDrawing.h"
#include "enemies/EnemyBullets.h"
#include "platform/BGMPlayer.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

using bullets::DrawQuad;
using bullets::TurnAngle;
using bullets::WhiteWithAlpha;

namespace {

// Kind of the generic shot; the mode argument after it picks the bullet type.
constexpr int kKindEnemyBullet = 400;
// Kind of the event shot that the crystal sprays when extra is 0.
constexpr int kKindEventBullet = 418;
// Floor shock wave that the spear sends out both ways when it lands.
constexpr int kShockWaveType = 22;
// Standing link laid every second frame by emitters with extra 0 or 1.
constexpr int kChainLinkType = 26;
constexpr int kChainSparkType = 32;
constexpr int kCrystalSprayType = 23;
constexpr int kCrystalBreakerShot = 26;  // the player's shot kind that breaks a crystal

// The pillar and the beam share their timing: marked for 80 frames, then 16 harmful frames.
struct LightColumn {
  // Cap for halfHeight, which grows by 200 a frame: starting from 0, the pillar reaches 800 on
  // frame 84 and the beam 1200 on frame 86.
  int maxLength;
  bool sound;
};

constexpr LightColumn kPillar{800, true};
constexpr LightColumn kBeam{1200, false};

// One update of a pillar or beam. Returns true on the frames it hurts (its test is the caller's).
bool StepLightColumn(cEnemyObjectBase& o, int32_t& alpha, const LightColumn& column) {
  // Frames 1 to 80 only mark the spot. Frames 81 to 96 (16 frames) return true: alpha rises 100 a
  // frame, the camera shakes on frame 83, alpha falls 50 a frame from frame 91, and the object is
  // marked dead on frame 96.
  const int t = o.stateTimer;
  bool harmful = false;
  if (t > 80) {
    alpha += 100;
    bullets::ClampAlpha(alpha);
    o.halfHeight = o.halfHeight + 200 > column.maxLength ? column.maxLength : o.halfHeight + 200;
    if (t == 81 && column.sound) PlaySound("SE/darkhasira.wav");
    harmful = true;
  }
  if (t == 83) {
    CameraState.shakeFrames = 5;
    CameraState.shakePower = 4.0f;
  }
  if (t > 90) {
    alpha -= 50;
    bullets::ClampAlpha(alpha);
  }
  if (t >= 96) o.isDead = 1;
  return harmful;
}

// The trail that runs along a column at 80 px a frame from its 81st frame.
float TrailOffset(int t) { return 80.0f * static_cast<float>(t) - 6480.0f; }

void DrawColumnSparks(const cEnemyObjectBase& o, int sparkAngle) {
  // On every third frame: one effect at the centre and one up to 40 px to either side of it.
  if (o.stateTimer % 3 != 0) return;
  SpawnEffect(o.x, o.y, 58, 8, sparkAngle);
  SpawnEffect(o.x - 40.0f + static_cast<float>(GameRand() % 80), o.y, 20, 8, sparkAngle);
}

constexpr rect kColumnSource{0, 72, 80, 200};

}  // namespace

EnemyBullet_Hinayari::EnemyBullet_Hinayari() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Hinayari); }
EnemyBullet_Hinahasira::EnemyBullet_Hinahasira() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Hinahasira); }
EnemyBullet_HinaChainMake::EnemyBullet_HinaChainMake() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_HinaChainMake); }
EnemyBullet_Lushahasira::EnemyBullet_Lushahasira() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_Lushahasira); }
EnemyBullet_LushaCrystal::EnemyBullet_LushaCrystal() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaCrystal); }
EnemyBullet_LushaEventBullet::EnemyBullet_LushaEventBullet() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaEventBullet); }
EnemyBullet_LushaLance::EnemyBullet_LushaLance() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaLance); }
EnemyBullet_LushaSlowBullet::EnemyBullet_LushaSlowBullet() { ApplyConstructorValues(*this, ObjectClass::EnemyBullet_LushaSlowBullet); }

// ---- the spear ----

void EnemyBullet_Hinayari::Move() {
  MoveStraight();
  vy = LunaMath::SinA(angle) * vx;  // so the map collision sees it fall
}

void EnemyBullet_Hinayari::CheckTerrain() {
  // The spear hurts only where it was made: the map collision must not carry its box along.
  const float left = boxLeft, right = boxRight, top = boxTop, bottom = boxBottom;
  MapCollision();
  boxLeft = left;
  boxRight = right;
  boxTop = top;
  boxBottom = bottom;
  // Only a landing frame goes on: sound, effect, two shock waves 15 px lower at angles 0 and
  // 0x8000 so that they run both ways, and then the spear dies.
  if (onGround != 1) return;
  PlaySound("SE/darkshot.wav");
  SpawnEffect(x, y, 16, 0, 0);
  CreateEnemyObject(x, y + 15.0f, kKindEnemyBullet, kShockWaveType, 7.0f, 0, 0);
  CreateEnemyObject(x, y + 15.0f, kKindEnemyBullet, kShockWaveType, 7.0f, 0, 0x8000);
  isDead = 1;
}

void EnemyBullet_Hinayari::Draw() {
  DrawQuad(*this, 46, rect{0, 127, 163, 32}, rect{-81, -16, 163, 32}, true, angle, 0xFFFFFFFFu);
}

// ---- the pillar of light ----

void EnemyBullet_Hinahasira::Move() {
  const bool harmful = StepLightColumn(*this, alpha, kPillar);
  if (!harmful) return;
  for (int i = 0; i < 4; ++i) {
    const float ex = x - 60.0f + static_cast<float>(GameRand() % 120);
    // Effects scattered over 120 px wide and 100 px deep, shifted along the column by the trail
    // offset.
    const float ey = y + static_cast<float>(GameRand() % 100) + TrailOffset(stateTimer);
    SpawnEffect(ex, ey, 26, 0, 0);
  }
  // The hit test uses only horizontal distance, within 30 px of the column's x.
  if (PlayerDistanceX() <= 30.0f) DamagePlayer(1);
}

void EnemyBullet_Hinahasira::Draw() {
  if (stateTimer == 1) alpha = 0;
  // Drawn from the origin downwards for halfHeight px, so its length follows the growth in
  // StepLightColumn.
  const rect dst{-40, 0, 80, static_cast<float>(halfHeight)};
  for (int i = 0; i < 2; ++i) DrawQuad(*this, 52, kColumnSource, dst, false, 0, WhiteWithAlpha(alpha));
  DrawColumnSparks(*this, 0x4000);
}

// ---- the beam ----

void EnemyBullet_Lushahasira::Move() {
  const bool harmful = StepLightColumn(*this, alpha, kBeam);
  if (!harmful) return;
  // An angle of exactly 0x8000 runs the trail toward smaller x; any other angle runs it toward
  // larger x.
  const float along = angle == 0x8000 ? -TrailOffset(stateTimer) : TrailOffset(stateTimer);
  for (int i = 0; i < 4; ++i) {
    const float ex = x - 60.0f + static_cast<float>(GameRand() % 120) + along;
    const float ey = y - 50.0f + static_cast<float>(GameRand() % 100);
    SpawnEffect(ex, ey, 26, 0, 0);
  }
  // Only vertical distance is tested: within 60 px of the beam's y, at any x.
  if (PlayerDistanceY() <= 60.0f) DamagePlayer(1);
}

void EnemyBullet_Lushahasira::Draw() {
  if (stateTimer == 1) alpha = 0;
  // A quarter turn lays the 140-wide band along the beam, from x + 70 outwards.
  const float length = static_cast<float>(halfHeight);
  const rect dst{param != 0 ? -length / 2.0f : length / 2.0f, -length / 2.0f, 140.0f, length};
  for (int i = 0; i < 2; ++i) DrawQuad(*this, 52, kColumnSource, dst, true, 0x4000, WhiteWithAlpha(alpha));
  // param chooses the band's x offset above and also serves as the spark angle.
  DrawColumnSparks(*this, param);
}

// ---- the chain emitter ----

void EnemyBullet_HinaChainMake::Move() {
  const int t = stateTimer;
  // Extra 1 homes for its first 300 frames and extra 0 flies straight the whole time; both lay a
  // link every second frame. Cases 0, 1 and 3 never set isDead here, and only case 2 ends itself,
  // after 900 frames.
  switch (extra) {
    case 0:
    case 1:
      if (extra == 1 && t <= 300) {
        MoveHoming(400);
        angle = LunaMath::MaskAngle(angle);
      } else {
        MoveStraight();
      }
      if (t % 2 == 0) CreateEnemyObject(x, y, kKindEnemyBullet, kChainLinkType, 0.0f, 0, angle);
      break;
    case 2:
      if (t == 1) angle = param;
      MoveStraight();
      if (t % 10 == 0) {
        // Every 10 frames it veers by a random amount from -7000 to 6999 and leaves a spark along
        // the new heading.
        angle = TurnAngle(angle, GameRand() % 14000 - 7000);
        CreateEnemyObject(x, y, kKindEnemyBullet, kChainSparkType, 0.0f, 0, angle);
      }
      if (t > 900) isDead = 1;
      break;
    case 3:
      MoveStraight();
      if (t % 3 == 0) CreateEnemyObject(x, y, kKindEnemyBullet, kChainSparkType, 0.0f, 0, angle);
      break;
    default:
      break;
  }
}

void EnemyBullet_HinaChainMake::Draw() {
  if (stateTimer % 6 == 0) SpawnEffect(x, y, 58, 2, LunaMath::MaskAngle(-0x4000));
}

// ---- the crystal ----

void EnemyBullet_LushaCrystal::Move() {
  const int t = stateTimer;
  // With extra 0, from frame 120 on: an event shot at a random angle and speed 7 every second
  // frame, plus one aimed at her at speed 4 every 20th frame.
  if (extra == 0 && t >= 120) {
    if (t % 2 == 0) CreateEnemyObject(x, y, kKindEventBullet, 0, 7.0f, 0, RandomEffectAngle());
    if (t % 20 == 0) {
      angle = AimAtPlayer();
      CreateEnemyObject(x, y, kKindEventBullet, 0, 4.0f, 0, angle);
    }
  } else if (extra == 1 && t % 10 == 0) {
    // With extra 1: a spray shot every 10 frames, each turned 5234 further than the last.
    angle = TurnAngle(angle, 5234);
    CreateEnemyObject(x, y, kKindEnemyBullet, kCrystalSprayType, 3.0f, 0, angle);
  }
}

void EnemyBullet_LushaCrystal::CheckTerrain() {
  // Breaks only when a kind-26 player shot's centre comes within hitRadius plus 50 px; a hitRadius
  // of 30 gives 80.
  const float reach = static_cast<float>(hitRadius) + 50.0f;
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
    if (b == nullptr || b->active == 0 || b->kind != kCrystalBreakerShot) continue;
    const float dx = b->x - x, dy = b->y - y;
    if (std::sqrt(dx * dx + dy * dy) >= reach) continue;
    // Adds 11 hit-stop frames to any already pending, shakes the camera, plays the break sound and
    // marks the crystal dead.
    StageState.hitStopFrames += 11;
    CameraState.shakeFrames = 5;
    CameraState.shakePower = 3.0f;
    PlaySound("SE/bossbrake.wav");
    SpawnEffect(x, y, 10, 0, 0);
    isDead = 1;
  }
}

void EnemyBullet_LushaCrystal::Draw() {
  DrawQuad(*this, 46, rect{0, 359, 63, 144}, rect{-31, -72, 63, 144}, false, 0, 0xFFFFFFFFu);
}

// ---- the event shot ----

void EnemyBullet_LushaEventBullet::CheckTerrain() {
  if (extra == 0) {
    // With extra 0 it harms nothing. On each frame she is within 35 px it replays the sound, sets
    // 10 invincible frames and stops the music if any is playing; the shot does not die on
    // contact.
    if (PlayerDistance() >= 35.0f) return;
    PlaySound("SE/yamihina_tukinoyamai.wav");
    Player.invincibleFrames = 10;
    if (CurrentBgm != nullptr && CurrentBgm->IsPlaying()) StopCurrentBgm();
  } else if (extra == 1) {
    // With extra 1 it is made harmful, with radius 30, on every check.
    hurtsPlayer = 1;
    hitRadius = 30;
  }
}

void EnemyBullet_LushaEventBullet::Draw() {
  // The first frame resets spin and sets alpha to 250; later frames turn the spin by -500 each.
  if (stateTimer <= 1) {
    spin = 0;
    alpha = 250;
  } else {
    spin = TurnAngle(spin, -500);
  }
  if (stateTimer >= 580) bullets::FadeDown(alpha, 20);
  DrawQuad(*this, 52, rect{80, 98, 81, 81}, rect{-40, -40, 81, 81}, true, spin, WhiteWithAlpha(alpha));
  if (stateTimer >= 600) isDead = 1;
}

// ---- the lance ----

void EnemyBullet_LushaLance::Move() {
  MoveStraight();
  // The effect angle is offset by 30000 to 35399, near the 0x8000 that the spear uses for the
  // opposite direction, so the sparks trail behind.
  SpawnEffect(x, y, 64, 5, TurnAngle(angle, 30000 + GameRand() % 5400));
  // The box is set by hand after each move to 180 by 50 around the centre. It ignores the
  // 297-by-47 picture and the angle.
  boxLeft = x - 90.0f;
  boxRight = x + 90.0f;
  boxTop = y - 25.0f;
  boxBottom = y + 25.0f;
}

void EnemyBullet_LushaLance::Draw() {
  DrawQuad(*this, 46, rect{161, 181, 297, 47}, rect{-149, -23, 297, 47}, true, angle, 0xFFFFFFFFu);
  if (stateTimer >= 600) isDead = 1;
}

// ---- the slow orb ----

void EnemyBullet_LushaSlowBullet::Move() {
  // Until extra is set the orb hangs still and harmless. Once it is set, vx grows 0.04 a frame and
  // hurtsPlayer is set on every frame.
  if (extra != 0) {
    vx += 0.04f;
    MoveStraight();
    hurtsPlayer = 1;
  }
  // Fades in by 3 a frame in every state: starting from 0 it is opaque after 85 frames.
  alpha = alpha + 3 > 255 ? 255 : alpha + 3;
}

void EnemyBullet_LushaSlowBullet::Draw() {
  // Fades from frame 700 and is marked dead at 710.
  if (stateTimer >= 700) bullets::FadeDown(alpha, 20);
  DrawQuad(*this, 52, rect{161, 72, 113, 113}, rect{-38, -38, 76, 76}, true, angle, WhiteWithAlpha(alpha));
  if (stateTimer >= 710) isDead = 1;
}
