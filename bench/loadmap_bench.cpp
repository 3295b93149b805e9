// LoadMap of a 400 x 60 tile map with 300 objects, from a fixture stage on the disk.
#include <benchmark/benchmark.h>

#include <string>

#include "core/SpriteSlots.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/StageList.h"
#include "support/StageFixture.h"

static void BM_LoadMap400x60With300Objects(benchmark::State& state) {
  StageFixture fx;
  FixtureMap m;
  m.map = 1;
  // Ground along the bottom three rows, floating one-way ledges, a few slopes and ice.
  for (int r = 0; r < 60; ++r) {
    std::string row(400, '.');
    for (int c = 0; c < 400; ++c) {
      if (r >= 57) row[static_cast<size_t>(c)] = '#';
      else if (r % 8 == 4 && c % 10 < 4) row[static_cast<size_t>(c)] = '=';
      else if (r == 56 && c % 25 == 0) row[static_cast<size_t>(c)] = '/';
      else if (r == 56 && c % 25 == 12) row[static_cast<size_t>(c)] = '~';
    }
    m.picture.push_back(row);
  }
  for (int i = 0; i < 300; ++i) {
    m.objects.push_back(FixtureObject{static_cast<float>(2 + i), static_cast<float>(10 + i % 40), 1 + i % 11});
  }
  fx.AddStage({.world = 1, .stage = 1, .maps = {m}});
  fx.LoadList();
  fx.Select(1, 1, 1);
  for (auto _ : state) {
    ClearObjectLists();
    LoadMap();
    benchmark::DoNotOptimize(ObjectLists::MapChips.size());
  }
  state.counters["chips"] = static_cast<double>(ObjectLists::MapChips.size());
  state.counters["objects"] = static_cast<double>(ObjectLists::EnemyObjects.size());
  ClearObjectLists();
  FreeStageList();
  for (int slot : {5, 6, 7, 8}) releaseSprite(SpriteSlots[static_cast<size_t>(slot)]);
}
BENCHMARK(BM_LoadMap400x60With300Objects)->Unit(benchmark::kMillisecond);
