#include "enemies/Blocks.h"

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "enemies/GimmickContact.h"
#include "platform/LunaMath.h"
#include "platform/LunaSound.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/MapChip.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

namespace {
constexpr int kKindApeearBlock = 27;
constexpr int kKindHiddenBlock = 29;
constexpr int kSlidingChipId = 28;
constexpr int kShotSniper = 7;
constexpr int kShotBomb = 11;
constexpr int kShotFire = 1;
constexpr int kShotWind = 2;
constexpr int kShotSword = 4;
constexpr int kShotBroom = 6;
constexpr int kShotShootRock = 14;
constexpr int kShotSmash = 24;
constexpr int kLookShootRock = 14;
constexpr int kLookBlastShard = 54;
constexpr int kBallForm = 8;
constexpr int kVineGone = 10;
constexpr uint32_t kFaint = 0x50FFFFFFu;

// Any shot but the Sniper's and the Bomb's presses the appear and hidden switches.
bool ShotPressesSwitch(const cPlayerBullet& b, const cEnemyObjectBase& o) {
  return b.kind != kShotSniper && b.kind != kShotBomb &&
         BulletDistance(b, o) <= static_cast<float>(b.radius + o.hitRadius);
}

// The puffs of a press: one per full hundred frames of its duration, plus one.
void SwitchPuffs(const cEnemyObjectBase& o) { SpawnEffectBurst(o.x, o.y, 12, 4, o.param / 100 + 1); }

// A press shows (kind 27) or hides (kind 29) every block of its sort, each with a flash.
void SwitchBlocksOfKind(int kind) {
  auto& list = ObjectLists::EnemyObjects;
  for (std::size_t i = 0; i < list.size(); ++i) {
    cEnemyObjectBase* o = list[i];
    if (o->kind != kind) continue;
    o->mode = 1;
    SpawnEffect(o->x, o->y, 9, 1, 0);
  }
}

void StopSwitchSound() { LunaSound::Stop(SoundHandle("SE/menucancel.wav")); }

// The switch picture and, while pressed, its glowing pressed picture over it.
void DrawSwitch(const cEnemyObjectBase& o, float sx, bool pressed, int32_t& alpha, uint8_t& rising) {
  const float left = o.x - CameraState.x - 23.0f, top = o.y - CameraState.y - 23.0f;
  const rect dst{left, top, 46.0f, 46.0f};
  const rect src{sx, 212.0f, 46.0f, 46.0f};
  DrawSprite(22, &src, &dst, 32767.0f, 0xFFFFFFFFu);
  if (!pressed) return;
  const uint32_t colour = StepSwitchPulse(alpha, rising);
  const rect glow{sx + 46.0f, 212.0f, 46.0f, 46.0f};
  DrawSprite(22, &glow, &dst, 32767.0f, colour);
}

void DrawBlock(const cEnemyObjectBase& o, int slot, float sx, float sy, uint32_t argb = 0xFFFFFFFFu) {
  const rect src{sx, sy, 40.0f, 40.0f};
  const rect dst{o.x - CameraState.x - 20.0f, o.y - CameraState.y - 20.0f, 40.0f, 40.0f};
  DrawSprite(slot, &src, &dst, 32767.0f, argb);
}

// A chip set sliding keeps its id and flags; its box moves with it.
void MoveMapChip(cMapHitObjectBase& chip, float dx, float dy) {
  chip.x += dx;
  chip.y += dy;
  chip.top += dy;
  chip.bottom += dy;
  chip.left += dx;
  chip.right += dx;
}

void BreakBrakeBlock(cEnemyObjectBase& o, int shardEffect = 37) {
  PlaySound("SE/rockbrake.wav");
  o.isDead = 1;
  SpawnEffectBurst(o.x, o.y, 12, 7, 4);
  SpawnEffectBurst(o.x, o.y, shardEffect, 6, 6);
}

void BreakBrakeBlockAcs(cEnemyObjectBase& o) { BreakBrakeBlock(o, 55); }

// Vines: only the one attack burns or cuts them; their hit points are refilled every frame, so
// nothing else wears them down. Once struck they crackle for a while and are gone.
struct VineRule {
  int shotKind;
  int effectEvery;  // frames between the sparks
  int effectKind, effectParam;
  int lifetime;     // frames after the strike
};
constexpr VineRule kBurnVine{kShotFire, 2, 33, 1, 50};
constexpr VineRule kCutVine{kShotSword, 4, 11, 12, 20};

void CheckVine(cEnemyObjectBase& o, const VineRule& rule) {
  o.hp = 100.0f;
  ForEachActiveBullet([&](const cPlayerBullet& b) {
    if (b.kind == rule.shotKind && BulletDistance(b, o) < 60.0f) o.lastBulletKind = rule.shotKind;
  });
  if (o.lastBulletKind == rule.shotKind && o.mode != kVineGone) {
    o.stateTimer = 0;
    o.mode = kVineGone;
  }
  if (o.mode != kVineGone) return;
  if (o.stateTimer % rule.effectEvery == 0) {
    SpawnEffect(o.x + 5.0f, o.y, rule.effectKind, rule.effectParam, 2 * GameRand());
  }
  if (o.stateTimer > rule.lifetime) o.isDead = 1;
}

struct VineCell {
  float sx;
};
constexpr VineCell kVineCells[] = {{400.0f}, {440.0f}, {360.0f}};

void DrawVineBlock(const cEnemyObjectBase& o) {
  const VineCell* c = TableEntry(kVineCells, o.param);
  if (c == nullptr) return;
  const rect src{c->sx, 110.0f, 40.0f, 40.0f};
  const rect dst{o.x - CameraState.x - 20.0f, o.y - CameraState.y - 20.0f, 40.0f, 40.0f};
  DrawSpriteRotate(12, &src, &dst, 32767.0f, 0, 0.0f, 0.0f, 0xFFFFFFFFu);
}
}  // namespace

ApeearBlockSwitch::ApeearBlockSwitch() { ApplyConstructorValues(*this, ObjectClass::ApeearBlockSwitch); }
ApeearBlock::ApeearBlock() { ApplyConstructorValues(*this, ObjectClass::ApeearBlock); }
HiddenBlockSwitch::HiddenBlockSwitch() { ApplyConstructorValues(*this, ObjectClass::HiddenBlockSwitch); }
HiddenBlock::HiddenBlock() { ApplyConstructorValues(*this, ObjectClass::HiddenBlock); }
MoveBlockSwitch::MoveBlockSwitch() { ApplyConstructorValues(*this, ObjectClass::MoveBlockSwitch); }
TouchBrakeBlock::TouchBrakeBlock() { ApplyConstructorValues(*this, ObjectClass::TouchBrakeBlock); }
BrakeBlock::BrakeBlock() { ApplyConstructorValues(*this, ObjectClass::BrakeBlock); }
BrakeBlock_acs::BrakeBlock_acs() { ApplyConstructorValues(*this, ObjectClass::BrakeBlock_acs); }
Tuta_Fire::Tuta_Fire() { ApplyConstructorValues(*this, ObjectClass::Tuta_Fire); }
SwordBrakeObj::SwordBrakeObj() { ApplyConstructorValues(*this, ObjectClass::SwordBrakeObj); }
KakusiBlock::KakusiBlock() { ApplyConstructorValues(*this, ObjectClass::KakusiBlock); }

// ---- appear switch and blocks ----

void ApeearBlockSwitch::PressApeearSwitch() {
  if (pressed == 1) return;
  // Switches of one sort share the timer; each press adds its own duration.
  SaturatingAdd(StageState.appearTimer, param);
  alphaRising = 1;
  PlaySound("SE/titledecide.wav");
  pressed = 1;
  stateTimer = 0;
  SwitchBlocksOfKind(kKindApeearBlock);
}

void ApeearBlockSwitch::CheckTerrain() {
  RecomputeBox();
  ForEachActiveBullet([this](const cPlayerBullet& b) {
    if (ShotPressesSwitch(b, *this)) PressApeearSwitch();
  });
  if (pressed == 0) {
    stateTimer = 0;
    return;
  }
  if (stateTimer == 1) SwitchPuffs(*this);
  // Pressable again once the shared timer has run out. A duration of 0 never starts the
  // timer, so its blocks stay for good.
  if (StageState.appearTimer <= 0) {
    StopSwitchSound();
    stateTimer = 0;
    pressed = 0;
  }
}

void ApeearBlockSwitch::Draw() { DrawSwitch(*this, 0.0f, pressed == 1, alpha, alphaRising); }

void ApeearBlock::Draw() {
  // Solid while shown; the flag follows the mode the switch and the stage timer set.
  if (mode == 0) solidTop = 0;
  if (mode == 1) solidTop = 1;
  DrawBlock(*this, 11, 0.0f, 240.0f, mode == 0 ? kFaint : 0xFFFFFFFFu);
}

// ---- hidden switch and blocks ----

void HiddenBlockSwitch::PressHiddenSwitch() {
  if (extra != 0) return;  // extra is this switch's pressed flag
  SaturatingAdd(StageState.hiddenTimer, param);
  stateTimer = 0;
  extra = 1;
  PlaySound("SE/titledecide.wav");
  SwitchPuffs(*this);
  SwitchBlocksOfKind(kKindHiddenBlock);
}

void HiddenBlockSwitch::CheckTerrain() {
  RecomputeBox();
  ForEachActiveBullet([this](const cPlayerBullet& b) {
    if (ShotPressesSwitch(b, *this)) PressHiddenSwitch();
  });
  if (extra == 0) stateTimer = 0;
  if (StageState.hiddenTimer <= 0) {
    if (extra == 1) StopSwitchSound();
    stateTimer = 0;
    extra = 0;
  }
}

void HiddenBlockSwitch::Draw() { DrawSwitch(*this, 92.0f, extra == 1, alpha, alphaRising); }

void HiddenBlock::Draw() {
  if (mode == 1) solidTop = 0;
  if (mode == 0) solidTop = 1;
  DrawBlock(*this, 11, 80.0f, 240.0f, mode == 1 ? kFaint : 0xFFFFFFFFu);
}

// ---- slide switch ----

void MoveBlockSwitch::CheckTerrain() {
  RecomputeBox();
  bool press = pressed == 0 && PlayerStandsOn(*this);
  ForEachActiveBullet([&](const cPlayerBullet& b) {
    const bool slideShot = b.kind == 0 || b.kind == kShotFire || b.kind == kShotWind || b.kind == kShotShootRock;
    if (pressed == 0 && slideShot && BulletDistance(b, *this) <= static_cast<float>(b.radius + hitRadius)) press = true;
  });
  if (press) {
    halfHeight = 0;  // pushed flat
    pressed = 1;
    stateTimer = 0;
  }
  if (pressed != 1) return;
  if (stateTimer == 1) PlaySound("SE/magic_fire.wav");
  // The chips slide for as long as the switch exists; nothing stops them.
  const float dx = LunaMath::CosA(mode) * vx;
  const float dy = LunaMath::SinA(mode) * vx;
  for (cMapHitObjectBase* chip : ObjectLists::MapChips) {
    if (chip != nullptr && chip->id == kSlidingChipId) MoveMapChip(*chip, dx, dy);
  }
}

void MoveBlockSwitch::Draw() { DrawSwitch(*this, 184.0f, pressed == 1, alpha, alphaRising); }

// ---- crumbling floor ----

void TouchBrakeBlock::CheckTerrain() {
  RecomputeBox();
  if (mode == 0 && PlayerStandsOn(*this)) {
    mode = 1;
    stateTimer = 0;
    PlaySound("SE/floorbrake_first.wav");
  }
  if (mode == 1 && stateTimer >= 90) {
    stateTimer = 0;
    animCounter = 0;
    mode = 2;
    PlaySound("SE/floorbrake.wav");
  }
  if (mode == 2 && stateTimer >= 16) isDead = 1;  // solid until it is removed
}

void TouchBrakeBlock::Draw() {
  if (mode == 0) DrawBlock(*this, 11, 200.0f, 0.0f);
  if (mode == 1) DrawBlock(*this, 11, 0.0f, 320.0f);
  if (mode == 2) DrawBlock(*this, 11, 40.0f * static_cast<float>(animCounter / 3), 320.0f);
}

// ---- breakable blocks ----

void BrakeBlock::CheckTerrain() {
  if (Player.magic == kBallForm && PlayerDistance() <= 65.0f) BreakBrakeBlock(*this);
  // Every qualifying shot of the frame breaks it and spends a hit, also once it is broken.
  ForEachActiveBullet([this](cPlayerBullet& b) {
    const bool breaker = b.look == kLookShootRock || b.look == kLookBlastShard || b.kind == kShotBroom;
    if (breaker && BulletDistance(b, *this) <= static_cast<float>(b.radius + hitRadius)) {
      b.hits -= 1;
      BreakBrakeBlock(*this);
    }
  });
}

void BrakeBlock::Draw() { DrawBlock(*this, 11, 0.0f, 0.0f); }

void BrakeBlock_acs::CheckTerrain() {
  ForEachActiveBullet([this](const cPlayerBullet& b) {
    if (b.kind == kShotSmash && BulletDistance(b, *this) <= 40.0f) BreakBrakeBlockAcs(*this);
  });
}

void BrakeBlock_acs::Draw() { DrawBlock(*this, 11, 0.0f, 280.0f); }

// ---- vines ----

void Tuta_Fire::CheckTerrain() { CheckVine(*this, kBurnVine); }
void Tuta_Fire::Draw() { DrawVineBlock(*this); }
void SwordBrakeObj::CheckTerrain() { CheckVine(*this, kCutVine); }
void SwordBrakeObj::Draw() { DrawVineBlock(*this); }

// ---- hidden block ----

void KakusiBlock::CheckTerrain() {
  RecomputeBox();
  if (mode != 0) return;
  boxBottom = y + static_cast<float>(halfHeight) + 30.0f;  // the catch zone reaches 30 below it
  if (boxLeft <= Player.posX && Player.posX <= boxRight && Player.vy <= 0.0f && boxBottom - 10.0f <= Player.boxTop &&
      Player.boxTop <= boxBottom) {
    mode = 1;
    SpawnEffect(x, y, 9, 0, 0);
    BumpPlayerHead(Player, boxBottom);
    solidTop = 1;
  }
}

void KakusiBlock::Draw() {
  if (mode >= 1) DrawBlock(*this, 22, 240.0f, 80.0f);
}
