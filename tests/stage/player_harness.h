#pragma once
// A small headless stage for the heroine's tests: chips placed straight into MapChips from a
// text picture, bare test objects in EnemyObjects, scripted buttons, and one world step of the
// frame order (player update, physics, commit).
#include <cmath>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Effects.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"

namespace player_test {

// A bare object: only the record matters to the heroine's collision.
struct TestObject : cEnemyObjectBase {
  void Place(float cx, float cy, int hw, int hh) {
    x = cx;
    y = cy;
    halfWidth = hw;
    halfHeight = hh;
    boxLeft = cx - hw;
    boxRight = cx + hw;
    boxTop = cy - hh;
    boxBottom = cy + hh;
  }
};

inline void ClearStage() {
  for (cMapHitObjectBase* c : ObjectLists::MapChips) delete c;
  ObjectLists::MapChips.clear();
  MapChipsChanged();
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) delete o;
  ObjectLists::EnemyObjects.clear();
}

// Buttons for the next frame; the input words follow the usual held/pressed/idle rules.
inline void Press(int buttons) {
  SetScriptedButtons(buttons);
  UpdateInput();
}

// Everything the heroine's tests touch, back to the start of a run.
inline void ResetWorld(int mapW = 4000, int mapH = 2000) {
  ClearStage();
  if (ObjectLists::EffectPool.empty()) {
    ObjectLists::effectMax = 600;
    CreateEffectPool();
  }
  DeactivateAllEffects();
  InitPlayer();
  ResetStageState();
  CameraState = CameraStateRecord{};
  CurrentMap.widthPx = mapW;
  CurrentMap.heightPx = mapH;
  MapState.world = 1;
  MapState.stage = 1;
  MapState.map = 1;
  GameData.slotDeaths = 0;
  GameData.totalDeaths = 0;
  AchievementData = AchievementDataRecord{};
  SetGameRandState(1);
  Press(0);
  Press(0);
}

// Chips from a picture, one character per cell, rows from the top; the cell of column c, row r
// has its centre at (40c - 20, 40r - 20). '#' solid, '=' one-way, '/' rising to the right,
// '\\' falling to the right, '~' ice.
inline void PlaceChips(const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      int id = 0;
      switch (rows[r][c]) {
        case '#': id = 1; break;
        case '=': id = 100; break;
        case '/': id = 4; break;
        case '\\': id = 5; break;
        case '~': id = 52; break;
        default: break;
      }
      if (id != 0) CreateMapChip(id, 40.0f * c - 20.0f, 40.0f * r - 20.0f);
    }
  }
}

inline float CellCentre(int n) { return 40.0f * n - 20.0f; }
inline float CellTop(int row) { return 40.0f * row - 40.0f; }

inline TestObject* AddObject(float cx, float cy, int hw, int hh) {
  auto* o = new TestObject();
  o->Place(cx, cy, hw, hh);
  ObjectLists::EnemyObjects.push_back(o);
  return o;
}

// Places her at (x, y) in both positions.
inline void PlaceHeroine(float x, float y) {
  int ix = static_cast<int>(x);
  int iy = static_cast<int>(y);
  Player.SetPosition(ix, iy);
  UpdatePlayerHitbox(Player);
}

// One world step in the stage frame's order.
inline void Step(int buttons) {
  Press(buttons);
  UpdatePlayer(Player);
  UpdatePlayerPhysics(Player);
  CommitPlayerPosition(Player);
}

inline void StepN(int buttons, int n) {
  for (int i = 0; i < n; ++i) Step(buttons);
}

inline int CountEffects(int kind, int param) {
  int n = 0;
  for (cEffectObjectBase* e : ObjectLists::EffectPool)
    if (e->active && e->kind == kind && e->param == param) ++n;
  return n;
}

}  // namespace player_test
