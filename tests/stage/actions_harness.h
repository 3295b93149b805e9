#pragma once
// Fixture stages for the tests of the heroine's actions, shots and ball form: a small map written
// by StageFixture and run frame by frame by StageRunner, with scripted buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapChip.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/PlayerMagic.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace actions_test {

// Row of the floor in the flat stage, counted from 0; its top lies at 40 x row - 40.
constexpr int kFloorRow = 13;
constexpr float kFloorTop = 40.0f * kFloorRow - 40.0f;  // 480
constexpr float kStandY = kFloorTop - 30.0f;            // her centre when standing

// A flat stage 60 tiles wide and 15 high: the heroine starts at column 5 above a full floor.
// Picture cell (c, r) has its centre at (40c - 20, 40r - 20); objects drawn in the picture sit
// in their own cell.
// `extra` rows replace the empty rows above the floor (index 0 is the top row).
inline FixtureStage FlatStage(const std::vector<std::string>& extra = {}) {
  std::vector<std::string> rows(15, std::string(60, '.'));
  for (size_t i = 0; i < extra.size() && i < rows.size(); ++i) rows[i] = extra[i];
  rows[12][5] = 'P';  // just above the floor row
  rows[kFloorRow] = std::string(60, '#');
  rows[14] = std::string(60, '#');
  FixtureStage st;
  st.maps = {FixtureMap::FromPicture(rows)};
  return st;
}

// Loads the stage and lets her fall onto the floor; Magic and the others up.
// The pickup counters start at 0 (GivePlayerMagic counts into them).
inline void LoadAndSettle(StageRunner& run, const FixtureStage& stage) {
  for (int& count : GameData.magicPickups) count = 0;
  run.Load(stage);
  run.Buttons(0);
  run.Step(40);
}

// Frames with the buttons given, one Step each.
inline void Frames(StageRunner& run, int buttons, int n) {
  run.Buttons(buttons);
  run.Step(n);
}

inline int CountActiveBullets(int kind) {
  int n = 0;
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool)
    if (b->active && b->kind == kind) ++n;
  return n;
}

inline cPlayerBullet* FirstActiveBullet(int kind) {
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool)
    if (b->active && b->kind == kind) return b;
  return nullptr;
}

// The pool entry handed out by the last SpawnPlayerBullet.
inline cPlayerBullet& LastBullet() {
  return *ObjectLists::PlayerBulletPool[static_cast<size_t>(ObjectLists::bulletRing)];
}

inline int CountEffects(int kind) {
  int n = 0;
  for (cEffectObjectBase* e : ObjectLists::EffectPool)
    if (e->active && e->kind == kind) ++n;
  return n;
}

inline int CountObjects(int kind) {
  int n = 0;
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == kind && !o->isDead) ++n;
  return n;
}

// Faces her left or right while standing (the pose of the last update too, so braking keeps it).
inline void Face(bool left) {
  Player.motion = left ? MotionStandL : MotionStandR;
  Player.prevMotion = Player.motion;
}

}  // namespace actions_test
