#include "enemies/StageMarkers.h"

#include <cmath>
#include <cstdio>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/ShopData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "core/Transition.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/PlayerInput.h"
#include "stage/StageState.h"

namespace {
constexpr int kKindOkane = 100;
constexpr int kKindMagicGet = 200;
constexpr int kStaffShot = 0;
constexpr float kStaffReach = 70.0f;
constexpr float kBumpBand = 6.0f;
constexpr int kDoorTransition = 5;

// Up pressed this frame while she stands on the marker's own floor (her box bottom exactly
// on its box bottom) and within 20 px of its centre.
bool EnteredFromFloor(const cEnemyObjectBase& o) {
  return PlayerPressed(BtnUp) && Player.onGround == 1 && std::fabs(o.x - Player.posX) <= 20.0f &&
         o.boxBottom == Player.boxBottom;
}

// A door warp or a world change may start: none is pending and she is not locked in an action.
bool DoorMayStart() { return Player.actionLockFrames <= 0 && StageState.doorWarp == 0; }

// A tile coordinate of map data in pixels, kept inside the int range.
int32_t TileToPixels(int tile) {
  const int64_t px = static_cast<int64_t>(tile) * 40;
  if (px > INT32_MAX) return INT32_MAX;
  if (px < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(px);
}

// The goals: the clear flag, her pose, the stage's entry of the given table and the exit kind.
bool ClearGoalTouched(const cEnemyObjectBase& o, float bandWidth) {
  return o.x + 40.0f < Player.posX && Player.posX < o.x + 40.0f + bandWidth && o.y < Player.posY &&
         Player.posY < o.y + 320.0f;
}

void ClearStageAtGoal(int (&table)[kStageTableSize], int secretExit) {
  StageState.stageCleared = 1;
  ResetPlayerMotion(Player);
  int index = 0;
  if (StageTableIndex(MapState.world, MapState.stage, index)) table[index] = 1;
  StageState.secretExit = secretExit;
}

// The pole from slot 22 and the gate from slot 23, both starting at the object's x.
void DrawGoal(const cEnemyObjectBase& o, float poleSx, float gateSx) {
  const float sx = o.x - CameraState.x, sy = o.y - CameraState.y;
  DrawSlotQuad(22, poleSx, 0.0f, 22.0f, 282.0f, sx, sy + 38.0f, 22.0f, 282.0f);
  DrawSlotQuad(23, gateSx, 0.0f, 104.0f, 360.0f, sx, sy - 40.0f, 104.0f, 360.0f);
}

// Where the world map's cursor stands when a door brings her to a world.
struct WorldCursor {
  int column, row, x, y;
};
constexpr WorldCursor kWorldCursors[8] = {
    {0, 2, 100, 228},  // 1
    {4, 4, 500, 380},  // 2
    {4, 0, 500, 76},   // 3
    {0, 0, 100, 76},   // 4
    {0, 2, 100, 228},  // 5
    {6, 2, 700, 228},  // 6
    {0, 0, 100, 76},   // 7
    {0, 4, 100, 380},  // 8
};
}  // namespace

Yajirusi::Yajirusi() { ApplyConstructorValues(*this, ObjectClass::Yajirusi); }
ItemBlock::ItemBlock() { ApplyConstructorValues(*this, ObjectClass::ItemBlock); }
ChuukanPoint::ChuukanPoint() { ApplyConstructorValues(*this, ObjectClass::ChuukanPoint); }
StageClear::StageClear() { ApplyConstructorValues(*this, ObjectClass::StageClear); }
StageClear_Secret::StageClear_Secret() { ApplyConstructorValues(*this, ObjectClass::StageClear_Secret); }
SecretStar::SecretStar() { ApplyConstructorValues(*this, ObjectClass::SecretStar); }
ShopIriguti::ShopIriguti() { ApplyConstructorValues(*this, ObjectClass::ShopIriguti); }
NormalDoor::NormalDoor() { ApplyConstructorValues(*this, ObjectClass::NormalDoor); }
WorldSelectDoor::WorldSelectDoor() { ApplyConstructorValues(*this, ObjectClass::WorldSelectDoor); }
MapMove_H::MapMove_H() { ApplyConstructorValues(*this, ObjectClass::MapMove_H); }
MapMove_V::MapMove_V() { ApplyConstructorValues(*this, ObjectClass::MapMove_V); }

// ---- arrow sign ----

void Yajirusi::Draw() {
  if (mode == 0) mode = 2;
  // In floats: a direction from the map can be any number.
  DrawStrip(22, static_cast<float>(mode / 2) * 65.0f - 65.0f, 160.0f, 65.0f, 52.0f, 32.0f, 30.0f);
}

// ---- item block ----

void ItemBlock::CheckTerrain() {
  RecomputeBox();
  if (mode != 0) return;
  for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
    if (b->active == 1 && b->kind == kStaffShot && PointDistance(b->x, b->y, x, y) < kStaffReach) {
      OpenItemBlock();
      return;
    }
  }
  // Her head in the band around the block's bottom while she rises or hangs still.
  if (boxRight > Player.boxLeft && Player.boxRight > boxLeft && Player.boxTop >= boxBottom - kBumpBand &&
      Player.boxTop <= boxBottom + kBumpBand && Player.vy <= 0.0f) {
    OpenItemBlock();
  }
}

void ItemBlock::OpenItemBlock() {
  mode = 1;
  PlaySound("SE/blockopen.wav");
  const float away = Player.posX < x ? 0.5f : -0.5f;  // items drift away from her
  SpawnEffect(x, y - 10.0f, 30, 0, 0);
  if (param >= 0 && param <= 2) {
    CreateEnemyObject(x, y - 40.0f, kKindOkane + param, 2, away, 0, -5);
  } else if (param == 3) {
    for (int i = 0; i < 10; ++i) {
      const int push = GameRand() % 10 - 13;
      const float speed = static_cast<float>((GameRand() % 40 - 20) * 0.1);
      CreateEnemyObject(x, y - 40.0f, kKindOkane, 2, speed, 0, push);
    }
  } else if (param >= 11) {
    CreateEnemyObject(x, y - 40.0f, kKindMagicGet, param - 10, vx, 0, 0);
  }
}

void ItemBlock::Draw() { DrawStrip(11, 40.0f * static_cast<float>(mode) + 40.0f, 0.0f, 40.0f, 40.0f, 20.0f, 20.0f); }

// ---- checkpoint ----

void ChuukanPoint::CheckTerrain() {
  if (graphic != 0 || PlayerDistance() > 50.0f) return;
  // The point she restarted from (stored 30 px above the marker) is taken again in silence.
  const CheckpointRecord& stored = GameData.Checkpoint;
  if (!(stored.x == x || stored.y == y)) {
    SpawnEffect(x, y - 80.0f, 46, 0, 0);
    PlaySound("SE/secretmoon.wav");
    PlaySound("voice/t_checkpoint.wav");
  }
  SetCheckpoint(x, y - 30.0f);
  graphic = 1;
  animCounter = 0;
}

void ChuukanPoint::Draw() {
  if (graphic == 0) {
    DrawStrip(22, 0.0f, 286.0f, 65.0f, 53.0f, 33.0f, 26.0f);
    return;
  }
  if (animCounter > 32) animCounter = 32;  // the flag rises once and stays up
  DrawStrip(22, static_cast<float>(65 * (animCounter / 8 + 1)), 286.0f, 65.0f, 53.0f, 33.0f, 26.0f);
}

// ---- goals ----

void StageClear::CheckTerrain() {
  if (ClearGoalTouched(*this, 30.0f)) ClearStageAtGoal(GameData.stageClear, 0);
}

void StageClear::Draw() { DrawGoal(*this, 512.0f, 0.0f); }

void StageClear_Secret::CheckTerrain() {
  if (ClearGoalTouched(*this, 10.0f)) ClearStageAtGoal(GameData.secretGoal, 1);
}

void StageClear_Secret::Draw() { DrawGoal(*this, 534.0f, 104.0f); }

// ---- moon shard ----

void SecretStar::CheckTerrain() {
  if (PlayerDistance() > 60.0f) return;
  PlaySound("SE/secretmoon.wav");
  MapState.moonShardTaken = 1;
  for (int i = 0; i < 14; ++i) SpawnEffect(x, y, 28, 0, 0);
  SpawnEffect(x, y, 10, 0, 0);
  isDead = 1;
}

void SecretStar::Draw() {
  animCounter += 1;  // on top of DrawFrame's count: the star turns twice as fast
  if (animCounter >= 180) animCounter = 0;
  DrawStrip(22, static_cast<float>((animCounter / 10) * 42 + 130), 338.0f, 42.0f, 42.0f, 26.0f, 26.0f);
  if (animCounter % 12 == 0) SpawnEffect(x, y, 28, 0, RandomEffectAngle());

  glowAlpha += glowRising == 1 ? 2 : -2;
  if (glowAlpha < 50) glowRising = 1;
  if (glowAlpha > 200) glowRising = 0;
  DrawStrip(36, 0.0f, 0.0f, 110.0f, 110.0f, 55.0f, 55.0f, false, 0.0f,
            (static_cast<uint32_t>(glowAlpha) << 24) | 0xFFFFFFu);
}

// ---- shop entrance ----

void ShopIriguti::CheckTerrain() {
  if (!EnteredFromFloor(*this)) return;
  StageState.shopOpen = 1;
  StageState.freeze = 1;
  ShopData.phase = 0;  // the shop's first frame sets it up
  ShopData.shopId = param;
}

void ShopIriguti::Draw() { DrawStrip(11, 80.0f, 40.0f, 40.0f, 80.0f, 20.0f, 40.0f); }

// ---- door ----

void NormalDoor::CheckTerrain() {
  if (!DoorMayStart() || !EnteredFromFloor(*this)) return;
  StageState.doorWarp = 1;
  StageState.doorTimer = 0;
  MapState.doorMap = mode;
  MapState.doorX = TileToPixels(param);
  MapState.doorY = TileToPixels(extra);
  StartTransition(kDoorTransition);
  PlaySound("SE/dooropen.wav");
}

void NormalDoor::Draw() { DrawStrip(11, vx == 0.0f ? 0.0f : 40.0f, 40.0f, 40.0f, 80.0f, 20.0f, 40.0f); }

// ---- door to a world ----

bool WorldDoorOpen(int world) {
  const GameDataRecord& g = GameData;
  if (world == 1 || world == 2) return g.worldCleared[0] == 1;
  if (world >= 3 && world <= 7) return g.worldCleared[world - 2] == 1;
  if (world == 8) return g.secretGoal[67] == 1;
  return false;
}

void WorldSelectDoor::CheckTerrain() {
  if (vx != 0.0f || !WorldDoorOpen(mode) || !DoorMayStart() || !EnteredFromFloor(*this)) return;
  PlaySound("SE/stagestart.wav");
  vx = 1.0f;  // spent
  StageState.goStageSelect = 1;
  StartTransition(kDoorTransition);
  StageSelectData.world = mode;
  MapState.world = mode;

  ReleaseSpriteSlot(51);
  char picture[40];
  std::snprintf(picture, sizeof picture, "img/stageselect/world%02d.png", mode);
  LoadSpriteFile(picture, 51, 600);
  BuildWorldMap(StageSelectData);

  const WorldCursor& c = kWorldCursors[mode - 1];
  StageSelectData.cursorColumn = c.column;
  StageSelectData.cursorRow = c.row;
  StageSelectData.cursorX = c.x;
  StageSelectData.cursorY = c.y;
}

void WorldSelectDoor::Draw() {
  if (!WorldDoorOpen(mode)) return;  // a closed world's door is not there
  DrawStrip(11, static_cast<float>(40 * mode - 40), 360.0f, 40.0f, 83.0f, 20.0f, 43.0f);
}
