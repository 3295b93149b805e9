#include "enemies/Pickups.h"

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "core/SpriteSlots.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"

namespace {
constexpr float kTouchReach = 40.0f;
constexpr int kKindMagicGet = 200;
constexpr int kSourceKept = 10;      // a MagicGet kept by a Medalmaker
constexpr int kMagicHeal = 22;
constexpr int kMagicInvincible = 25;
constexpr int kMagicPictureKinds = 30;  // the sheet has icons for kinds 0..29

// Coins, extra lives and hearts: standing, settling (mode 1, with the push nothing uses while
// it stands) or flying out of a block or a defeated enemy (mode 2).
void MoveDroppedItem(cEnemyObjectBase& o, float settlePush) {
  if (o.mode == 1) {
    o.mode = 0;
    o.vy = settlePush;
  } else if (o.mode == 2) {
    if (o.stateTimer == 1) o.vy = static_cast<float>(o.param);
    o.ApplyVelocity();
  }
}

// The still picture and its short sparkle animation of the small pickups, from slot 22.
struct SparkleLook {
  float sy, w, h;
  int stillFrames;  // the sparkle starts when animCounter passes this
  int sparkFrames;  // and ends when it passes this
  int period;       // drawn frames per cell
};
constexpr SparkleLook kCoinLook{458.0f, 34.0f, 34.0f, 120, 41, 6};
constexpr SparkleLook kOneupLook{422.0f, 38.0f, 36.0f, 120, 20, 3};
constexpr SparkleLook kLifeLook{390.0f, 36.0f, 32.0f, 150, 27, 4};

void DrawSparkling(cEnemyObjectBase& o, const SparkleLook& look) {
  if (o.graphic == 0) {
    if (o.animCounter > look.stillFrames) {
      o.graphic = 1;
      o.animCounter = 0;
    }
  } else if (o.animCounter > look.sparkFrames) {
    o.graphic = 0;
    o.animCounter = 0;
  }
  const float sx = o.graphic == 1 ? static_cast<float>(o.animCounter / look.period) * look.w : 0.0f;
  DrawSlotQuad(22, sx, look.sy, look.w, look.h, o.x - CameraState.x - look.w / 2.0f,
               o.y - CameraState.y - look.h / 2.0f, look.w, look.h);
}
}  // namespace

Okane::Okane() { ApplyConstructorValues(*this, ObjectClass::Okane); }
OneupItem::OneupItem() { ApplyConstructorValues(*this, ObjectClass::OneupItem); }
LifeItem::LifeItem() { ApplyConstructorValues(*this, ObjectClass::LifeItem); }
Medalmaker::Medalmaker() { ApplyConstructorValues(*this, ObjectClass::Medalmaker); }
MagicGet::MagicGet() { ApplyConstructorValues(*this, ObjectClass::MagicGet); }

// ---- coin ----

void Okane::Move() { MoveDroppedItem(*this, -4.0f); }

void Okane::CheckTerrain() {
  if (mode > 0) MapCollision();
  if (PlayerDistance() > kTouchReach) return;
  AddPlayerMoney(1);
  isDead = 1;
  PlaySound("SE/coin.wav");
  for (int i = 0; i < 4; ++i) SpawnEffect(x, y, 4, 3, RandomEffectAngle());
}

void Okane::Draw() {
  animCounter += 1;  // on top of DrawFrame's count: the coin sparkles twice as often
  DrawSparkling(*this, kCoinLook);
}

// ---- extra life ----

void OneupItem::Move() { MoveDroppedItem(*this, -3.0f); }

void OneupItem::CheckTerrain() {
  if (mode > 0) MapCollision();
  if (PlayerDistance() > kTouchReach) return;
  isDead = 1;
  AddPlayerLives(1);
  PlaySound("SE/1UP.wav");
  for (int k = 1; k <= 6; ++k) SpawnEffect(x, y, 8, 3, 0x2AAA * k);
}

void OneupItem::Draw() { DrawSparkling(*this, kOneupLook); }

// ---- heart ----

void LifeItem::Move() { MoveDroppedItem(*this, -3.0f); }

void LifeItem::CheckTerrain() {
  if (mode > 0) MapCollision();
  if (PlayerDistance() > kTouchReach) return;
  AddPlayerLife(1);
  isDead = 1;
  for (int k = 1; k <= 12; ++k) SpawnEffect(x, y, 4, 3, 0x1555 * k);
  PlaySound("SE/lifeup.wav");
}

void LifeItem::Draw() { DrawSparkling(*this, kLifeLook); }

// ---- magic source ----

void Medalmaker::Move() {
  stateTimer -= 1;  // it counts only the updates its magic is missing
  found = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->kind == kKindMagicGet && o->mode == mode) {
      found = 1;
      break;
    }
  }
  if (found == 1) {
    stateTimer = 0;
  } else {
    stateTimer += 1;
  }
  if (stateTimer > 120) {
    CreateEnemyObject(x, y - 30.0f, kKindMagicGet, mode, 0.0f, 0, kSourceKept);
    stateTimer = 0;
  }
  if ((stateTimer + 5) % 7 == 0) SpawnEffect(x - 30.0f + static_cast<float>(GameRand() % 60), y - 20.0f, 4, 3, -0x4000);
}

void Medalmaker::Draw() { DrawStrip(22, 556.0f, 0.0f, 62.0f, 34.0f, 31.0f, 17.0f); }

// ---- magic pickup ----

void MagicGet::Move() {
  if (param != kSourceKept) ApplyFriction();
  if (param == kSourceKept && stateTimer % 15 == 0) SpawnEffect(x, y, 12, 2, RandomEffectAngle());
  if (param == 0 && vx != 0.0f) x += vx;
}

void MagicGet::CheckTerrain() {
  MapCollision();
  // The first 20 updates keep a magic thrown away from coming straight back; Heal and
  // Invincible are held until they run out.
  if (PlayerDistance() <= kTouchReach && stateTimer > 20 && Player.magic != kMagicHeal && Player.magic != kMagicInvincible) {
    GivePlayerMagic(Player, mode);
    isDead = 1;
  }
  if (param > 20 && stateTimer >= param) isDead = 1;
}

void MagicGet::Draw() {
  const bool lasting = param == kSourceKept || param <= 0;
  if (!lasting && stateTimer >= param - 100 && stateTimer % 3 != 0) return;  // blinks before it goes
  if (mode < 0 || mode >= kMagicPictureKinds) return;  // no icon for that kind
  const float sx = static_cast<float>(86 * (mode % 10));
  const float sy = static_cast<float>(86 * (mode / 10));
  DrawSlotQuad(21, sx, sy, 86.0f, 86.0f, x - CameraState.x - 32.0f, y - CameraState.y - 32.0f, 64.0f, 64.0f);
}
