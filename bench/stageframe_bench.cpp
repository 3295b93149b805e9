// One whole stage frame (cull, draw into the batches, world step; nothing presented) with 300
// awake objects, 600 running effects and 80 active player bullets.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageScene.h"
#include "support/StageRunner.h"

namespace {

FixtureStage CrowdedStage() {
  std::vector<std::string> picture;
  for (int r = 0; r < 29; ++r) picture.push_back("#" + std::string(58, '.') + "#");
  picture.push_back(std::string(60, '#'));
  picture[27][3] = 'P';
  FixtureMap m = FixtureMap::FromPicture(picture);
  // 300 rabbits in 15 rows of 20 inside the widened view and clear of the heroine's start, so
  // every one is awake and stays alive.
  for (int i = 0; i < 300; ++i) {
    FixtureObject o;
    o.tileX = 5.0f + static_cast<float>(i % 20);
    o.tileY = static_cast<float>(14 + i / 20);
    o.kind = 1;
    m.objects.push_back(o);
  }
  FixtureStage st;
  st.maps = {m};
  return st;
}

// Keeps every effect of the ring running (static bursts of 100 frames) and 80 bullets active,
// far from the objects so nothing dies of them.
void TopUp() {
  for (size_t i = 0; i < 600; ++i) {
    cEffectObjectBase* e = ObjectLists::EffectPool[i];
    if (e->active) continue;
    ObjectLists::effectRing = static_cast<int32_t>(i) - 1;
    SpawnEffect(200.0f + static_cast<float>(i % 30) * 20, 100.0f + static_cast<float>(i / 30) * 20, 54, 0, 0);
  }
  for (size_t i = 0; i < 80; ++i) {
    cPlayerBullet* b = ObjectLists::PlayerBulletPool[i];
    b->active = 1;
    b->kind = 23;
    b->look = 23;
    b->x = -5000;
    b->y = -5000;
  }
}

void BM_StageFrame(benchmark::State& state) {
  StageRunner run;
  run.Load(CrowdedStage());
  Player.noDamage = 1;
  run.Step(1);  // the first cull wakes the crowd
  for (auto _ : state) {
    TopUp();
    Player.noDamage = 1;
    run.Step(1);
  }
  int awake = 0;
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) awake += o->isAwake;
  state.counters["objects"] = static_cast<double>(ObjectLists::EnemyObjects.size());
  state.counters["awake"] = awake;
  // Share of the 16.7 ms frame budget one stage frame takes (the aim is under 0.5 ms, 0.03).
  state.counters["budget_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * (1.0 / 60.0),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The pools live for the whole program, as in the game; delete them at its end like its shutdown.
struct PoolShutdown {
  ~PoolShutdown() {
    ClearObjectLists();
    DeleteObjectLists();
  }
};
void BM_StageFrameTeardown(benchmark::State& state) {
  for (auto _ : state) {
  }
  PoolShutdown done;
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrameTeardown)->Iterations(1);

}  // namespace
