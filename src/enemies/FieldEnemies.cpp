#include "enemies/FieldEnemies.h"

#include <algorithm>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

ArrowGirl::ArrowGirl() { ApplyConstructorValues(*this, ObjectClass::ArrowGirl); }
ChangeIce::ChangeIce() { ApplyConstructorValues(*this, ObjectClass::ChangeIce); }
HoukiHamu::HoukiHamu() { ApplyConstructorValues(*this, ObjectClass::HoukiHamu); }
Patainu::Patainu() { ApplyConstructorValues(*this, ObjectClass::Patainu); }
Prairiedog::Prairiedog() { ApplyConstructorValues(*this, ObjectClass::Prairiedog); }
MiniTekkyuu::MiniTekkyuu() { ApplyConstructorValues(*this, ObjectClass::MiniTekkyuu); }
Patainu_V::Patainu_V() { ApplyConstructorValues(*this, ObjectClass::Patainu_V); }
Prairiedog_BIG::Prairiedog_BIG() { ApplyConstructorValues(*this, ObjectClass::Prairiedog_BIG); }

namespace {

constexpr int kSheet = 12;      // "img/commonenemy01.png"
constexpr int kEffectSheet = 35;  // "img/addeffect.png"
constexpr int kEnemyBullet = 400;
constexpr int kMiniTekkyuu = 38;
constexpr int kIceSprayLook = 3;
constexpr int kFireShotLook = 1;
constexpr int kBombShotKind = 6;

// The map's speed of a prairie dog decides its ball's first direction: the ball's speed is its
// vertical speed.
void ThrowBall(const cEnemyObjectBase& o, float speed) {
  CreateEnemyObject(o.x, o.y, kMiniTekkyuu, 0, speed, 0, 0);
}

// The pop-up strip of the prairie dogs: held on its last cell while up, played backwards (one
// cell step a frame net) while going down.
int PopUpCell(cEnemyObjectBase& o) {
  if (o.mode == 1 && o.animCounter >= 36) o.animCounter = 35;
  if (o.mode == 2) o.animCounter = std::max(0, o.animCounter - 2);
  return std::clamp(o.animCounter, 0, 35) / 9;
}

}  // namespace

// ---- ArrowGirl: stands where placed and looses one arrow at the heroine when she comes near ----

void ArrowGirl::CheckTerrain() {
  if (mode == 0 && stateTimer > 190) {
    // extra 0 guards 350 px, extra 1 800 px; any other extra never draws.
    const float reach = extra == 0 ? 350.0f : (extra == 1 ? 800.0f : -1.0f);
    if (reach > 0.0f && PlayerDistanceX() <= reach) {
      vx = PlayerIsRight() ? 1.0f : -1.0f;
      mode = 2;
      stateTimer = 0;
      animCounter = 0;
    }
  }
  if (mode != 2) return;
  if (stateTimer >= 20 && stateTimer <= 160) animCounter = 20;  // the bow stays drawn
  // In slow motion this step runs on every frame while the timer and the counter move every
  // third: the flash and the arrow then come once for each step that sees their frame.
  if (stateTimer == 140) SpawnEffect(x, y, 35, 0, 0);
  if (animCounter == 26) {
    PlaySound("SE/shot_s.wav");
    Fire(kEnemyBullet, 6, vx > 0.0f ? 14.0f : -14.0f, 0);
  }
}

void ArrowGirl::Draw() {
  if (mode == 2 && animCounter > 38) {  // the shot is over
    animCounter = 39;
    mode = 0;
  }
  const bool right = vx >= 0.0f;
  float sx;
  if (mode == 2) {
    sx = (right ? 720.0f : 60.0f) + 60.0f * static_cast<float>(animCounter / 4);
  } else {
    sx = right ? 660.0f : 0.0f;
  }
  DrawStrip(kSheet, sx, 565.0f, 60.0f, 80.0f, 30.0f, 40.0f);
}

// ---- ChangeIce: a platform of ice that melts, and shatters under a shot ----

void ChangeIce::Move() {
  solidTop = 1;
  if (hp <= 0.0f) {
    // Not shootable, so the stage does not end it: it runs its own death.
    Die();
    vy += 0.1f;
  }
}

void ChangeIce::CheckTerrain() {
  if (stateTimer > 360) isDead = 1;  // melted

  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
    if (b == nullptr || b->active == 0 || b->look == kIceSprayLook) continue;
    const float reach = b->look == kFireShotLook ? 70.0f : 40.0f;
    if (PointDistance(b->x, b->y, x, y) >= reach) continue;
    hp = 0.0f;
    if (b->kind == kBombShotKind) StageState.hitStopFrames += 5;
    b->hits -= 1;
    lastBulletKind = b->kind;
    CameraState.shakePower = static_cast<float>(b->power);
    CameraState.shakeFrames = std::min(3 * b->power, 8);
  }

  // Broken: it flies off away from the heroine, rising, until its death ends.
  if (hp <= 0.0f) KnockAwayOnKill();

  halfWidth = 20;
  halfHeight = 20;
  RecomputeBox();
}

void ChangeIce::Draw() { DrawStrip(kSheet, 320.0f, 110.0f, 40.0f, 40.0f, 20.0f, 20.0f); }

// ---- HoukiHamu: rides its broom straight on ----

void HoukiHamu::Move() {
  x += vx;
  // Only a hamster placed in another mode carries the broom.
  if (mode == 0) {
    carriesMagic = 0;
    magicKind = 0;
  }
}

void HoukiHamu::Draw() {
  const bool right = vx >= 0.0f;
  const float sx = mode == 0 ? (right ? 380.0f : 320.0f) : (right ? 500.0f : 440.0f);
  DrawStrip(kSheet, sx, 0.0f, 60.0f, 40.0f, 30.0f, 20.0f);
}

// ---- Patainu, Patainu_V: flying dogs ----

void Patainu::Move() {
  switch (extra) {
    case 2:
      if (stateTimer == 1) angle = param;
      MoveStraight();
      break;
    case 3:
      PatrolX(0.1f);
      break;
    default:
      if (extra <= 1) PatrolX(0.1f);
      break;
  }
  if (extra == 2 || extra == 3) {
    dropCounter += 1;
    if (dropCounter > 14000) dropCounter -= 14000;
    if (dropCounter % 140 == 0) {
      SpawnEffect(x, y, 9, 0, 0);
      PlaySound("SE/puni.wav");
      ThrowBall(*this, 0.0f);
    }
  }
}

uint8_t PatainuGlowAlpha(int animCounter) {
  const int a = animCounter;
  const int raw = a <= 18 ? 4 * a - 86 : 58 - 4 * a;
  return static_cast<uint8_t>(((raw % 256) + 256) % 256);
}

void Patainu::Draw() {
  const int frame = AnimFrame(4, 9);
  const bool right = vx >= 0.0f;
  if (extra != 1) {
    DrawStrip(kSheet, (right ? 220.0f : 0.0f) + 55.0f * static_cast<float>(frame), 230.0f, 55.0f, 35.0f, 27.0f,
              17.0f);
    return;
  }
  // The dog that carries Light sparkles and glows; paused on a sparkle count, it sparkles in every
  // paused frame.
  if (animCounter % 18 == 3) SpawnEffect(x, y + 30.0f, 54, 0, 0);
  DrawStrip(kSheet, (right ? 868.0f : 648.0f) + 55.0f * static_cast<float>(frame), 270.0f, 55.0f, 48.0f, 27.0f,
            24.0f);
  const rect src{550.0f, 191.0f, 100.0f, 100.0f};
  const rect dst{x - CameraState.x - 125.0f, y - CameraState.y - 100.0f, 250.0f, 250.0f};
  const uint32_t argb = (static_cast<uint32_t>(PatainuGlowAlpha(animCounter)) << 24) | 0x00FFFFFFu;
  DrawSpriteRotate(kEffectSheet, &src, &dst, 32767.0f, 0, 0.0f, 0.0f, argb);
}

void Patainu_V::Draw() {
  const int frame = AnimFrame(4, 9);
  const bool right = vx >= 0.0f;
  DrawStrip(kSheet, (right ? 220.0f : 0.0f) + 55.0f * static_cast<float>(frame), 230.0f, 55.0f, 35.0f, 23.0f, 17.0f);
}

// ---- Prairiedog, Prairiedog_BIG: hide, pop up and throw or shoot, go down again ----

void Prairiedog::Move() {
  switch (mode) {
    case 0:
      if (stateTimer >= param) {
        mode = 1;
        stateTimer = 0;
        animCounter = 0;
      }
      break;
    case 1:
      if (stateTimer == 40 && CameraState.y - 100.0f <= y && y < CameraState.y + 700.0f) {
        PlaySound("SE/puni.wav");
        ThrowBall(*this, -vx);
      }
      if (stateTimer >= 100) {
        mode = 2;
        stateTimer = 0;
      }
      break;
    case 2:
      if (stateTimer >= 50) {
        mode = 0;
        stateTimer = 0;
      }
      break;
    default:
      break;
  }
}

void Prairiedog::Draw() {
  const float sx = mode == 0 ? 760.0f : 760.0f + 40.0f * static_cast<float>(PopUpCell(*this));
  DrawStrip(kSheet, sx, 230.0f, 40.0f, 40.0f, 20.0f, 25.0f);
}

void Prairiedog_BIG::Move() {
  switch (mode) {
    case 0:
      if (stateTimer >= param) {
        mode = 1;
        stateTimer = 0;
        animCounter = 0;
      }
      break;
    case 1:
      if (stateTimer == 40 || stateTimer == 50) {
        PlaySound("SE/magic_fire.wav");
        // Upward, leaning toward her side.
        const int r = GameRand() % 5000;
        const int a = PlayerIsRight() ? r - 0x4000 : -0x4000 - r;
        Fire(kEnemyBullet, 8, vx, LunaMath::MaskAngle(a));
      }
      if (stateTimer >= 100) {
        mode = 2;
        stateTimer = 0;
      }
      break;
    case 2:
      if (stateTimer >= 70) {
        mode = 0;
        stateTimer = 0;
      }
      break;
    default:
      break;
  }
}

void Prairiedog_BIG::Draw() {
  const float sx = mode == 0 ? 440.0f : 440.0f + 50.0f * static_cast<float>(PopUpCell(*this));
  DrawStrip(kSheet, sx, 230.0f, 50.0f, 55.0f, 25.0f, 23.0f);
}

// ---- MiniTekkyuu: falls (or rises first) and spins ----

void MiniTekkyuu::Move() {
  if (vx < 8.0f) vx += 0.1f;
  y += vx;  // its speed is vertical
  // Always awake and never on the map: without this it would fall forever once past the floor.
  if (y + static_cast<float>(halfHeight) >= static_cast<float>(CurrentMap.heightPx) + 200.0f) isDead = 1;
}

void MiniTekkyuu::Draw() {
  spinAngle = LunaMath::MaskAngle(spinAngle + 400);
  DrawStripRotate(kSheet, 920.0f, 230.0f, 27.0f, 27.0f, 13.0f, 13.0f, spinAngle);
}
