// The object loops under load, as a curve over the number of objects (300, 1,000 and 3,000 awake
// objects of the common families walking a floor of chips as long as their row needs, while all
// 81 player bullets are in play): the cost of a frame should grow with the objects, not with
// their square. The shots the objects fire in a round are taken out after it, so every round
// runs with the same number.
#include <benchmark/benchmark.h>

#include <algorithm>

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

void BuildWorld(int objects) {
  ClearWorld();
  CreatePlayerBulletPool();
  CreateEffectPool();
  ResetStageState();
  CameraState = CameraStateRecord();
  const int columns = objects / 2;  // two rows of objects, 40 px apart
  CurrentMap.widthPx = 40 * columns + 800;
  CurrentMap.heightPx = 800;
  Player.posX = Player.x = 400.0f;
  Player.posY = Player.y = 300.0f;
  // A floor of chips under the whole row.
  for (int c = 0; c < columns + 20; ++c) {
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
  // Awake objects: walkers, hoppers, mages, flyers and lifts.
  const int kinds[] = {1, 2, 6, 40, 140, 81, 36, 20, 150, 98};
  for (int i = 0; i < objects; ++i) {
    cEnemyObjectBase* o = CreateEnemyObject(40.0f * static_cast<float>(i % columns) + 20.0f,
                                            540.0f - 60.0f * static_cast<float>(i / columns), kinds[i % 10], 0,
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

// The objects a round added (the shots fired) go, so the next round has as many as the first.
void TakeOutShots(size_t objects) {
  auto& list = ObjectLists::EnemyObjects;
  for (size_t i = objects; i < list.size(); ++i) delete list[i];
  if (list.size() > objects) list.resize(objects);
}

void BM_UpdateAndCollideObjects(benchmark::State& state) {
  const size_t objects = static_cast<size_t>(state.range(0));
  BuildWorld(static_cast<int>(objects));
  size_t shots = 0, carriers = 0;
  for (auto _ : state) {
    StageState.hitStopFrames = 0;
    PlaceBullets();
    UpdateObjects();
    CollideObjects();
    benchmark::DoNotOptimize(ObjectLists::EnemyObjects.data());
    state.PauseTiming();
    shots += ObjectLists::EnemyObjects.size() - objects;
    TakeOutShots(objects);
    state.ResumeTiming();
  }
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) carriers += o->solidTop != 0;
  state.counters["objects"] = static_cast<double>(ObjectLists::EnemyObjects.size());
  state.counters["platforms"] = static_cast<double>(carriers);
  state.counters["shots_per_round"] = static_cast<double>(shots) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  ClearWorld();
  DeleteObjectLists();
  ClearCurrentBoss();
}
BENCHMARK(BM_UpdateAndCollideObjects)->ArgName("objects")->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
