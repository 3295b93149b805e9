// The object loops under load: 300 awake objects walking a floor of chips while all 81 player
// bullets are in play.
#include <benchmark/benchmark.h>

#include "stage/BossBase.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

namespace {

void ClearWorld() {
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) delete o;
  ObjectLists::EnemyObjects.clear();
  for (cMapHitObjectBase* c : ObjectLists::MapChips) delete c;
  ObjectLists::MapChips.clear();
  MapChipsChanged();
}

// Every bullet active again at its place, so each iteration tests all 81 against every object.
void PlaceBullets() {
  for (std::size_t i = 0; i < ObjectLists::PlayerBulletPool.size(); ++i) {
    cPlayerBullet* b = ObjectLists::PlayerBulletPool[i];
    b->active = 1;
    b->kind = 1;
    b->power = 1;
    b->hits = 1;
    b->radius = 20;
    b->x = 73.0f * static_cast<float>(i);
    b->y = 520.0f;
  }
}

void BuildWorld() {
  ClearWorld();
  CreatePlayerBulletPool();
  CreateEffectPool();
  ResetStageState();
  CameraState = CameraStateRecord();
  CurrentMap.widthPx = 8000;
  CurrentMap.heightPx = 800;
  Player.posX = Player.x = 400.0f;
  Player.posY = Player.y = 300.0f;
  // A floor of 200 chips.
  for (int c = 0; c < 200; ++c) {
    auto* chip = new cMapHitObjectBase();
    chip->x = 40.0f * static_cast<float>(c) - 20.0f;
    chip->y = 580.0f;
    chip->half = 20;
    chip->left = chip->x - 20.0f;
    chip->right = chip->x + 20.0f;
    chip->top = chip->y - 20.0f;
    chip->bottom = chip->y + 20.0f;
    chip->solid = 1;
    ObjectLists::MapChips.push_back(chip);
  }
  MapChipsChanged();
  // 300 awake objects: walkers, hoppers, mages, flyers and lifts.
  const int kinds[] = {1, 2, 6, 40, 140, 81, 36, 20, 150, 98};
  for (int i = 0; i < 300; ++i) {
    cEnemyObjectBase* o = CreateEnemyObject(40.0f * static_cast<float>(i % 150) + 20.0f,
                                            540.0f - 60.0f * static_cast<float>(i / 150), kinds[i % 10], 0,
                                            (i % 2 == 0) ? 1.0f : -1.0f, 0, 30);
    o->isAwake = 1;
    o->alwaysAwake = 1;
    o->hp = 1.0e9f;  // they stay for the whole run
  }
  for (std::size_t i = 0; i < ObjectLists::PlayerBulletPool.size(); ++i) {
    cPlayerBullet* b = ObjectLists::PlayerBulletPool[i];
    *b = cPlayerBullet();
    b->active = 1;
    b->kind = 1;
  }
  PlaceBullets();
}

void BM_UpdateAndCollideObjects(benchmark::State& state) {
  BuildWorld();
  for (auto _ : state) {
    StageState.hitStopFrames = 0;
    PlaceBullets();
    UpdateObjects();
    CollideObjects();
    benchmark::DoNotOptimize(ObjectLists::EnemyObjects.data());
  }
  state.counters["objects"] = static_cast<double>(ObjectLists::EnemyObjects.size());
  ClearWorld();
  DeleteObjectLists();
  ClearCurrentBoss();
}
BENCHMARK(BM_UpdateAndCollideObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
