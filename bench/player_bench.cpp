// The heroine's update and physics step on a map dense with chips and 100 objects around her.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "stage/player_harness.h"

using namespace player_test;

namespace {

// 200 x 30 cells, about 2800 chips: a floor with ice, a ceiling band, a checkerboard of blocks
// above her corridor, one-way shelves and slopes.
void BuildDenseStage() {
  ResetWorld(200 * 40, 30 * 40);
  std::vector<std::string> rows(30, std::string(200, '.'));
  for (int c = 0; c < 200; ++c) {
    rows[28][static_cast<size_t>(c)] = (c % 7 == 3) ? '~' : '#';
    rows[29][static_cast<size_t>(c)] = '#';
    rows[1][static_cast<size_t>(c)] = '#';
    if (c % 3 == 0) rows[12][static_cast<size_t>(c)] = '=';
    if (c % 5 == 0) rows[8][static_cast<size_t>(c)] = '#';
    if (c % 11 == 0) rows[20][static_cast<size_t>(c)] = '#';
  }
  for (int r = 2; r < 26; ++r)
    for (int c = r % 2; c < 200; c += 2)
      if (rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '.') rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  rows[27][40] = '/';
  rows[27][41] = '#';
  rows[27][42] = '\\';
  PlaceChips(rows);

  // 100 objects within a few hundred pixels of her path: platforms, ladders, enemies.
  for (int i = 0; i < 100; ++i) {
    float x = 3600.0f + 8.0f * i;
    float y = 900.0f + static_cast<float>((i * 37) % 200);
    TestObject* o = AddObject(x, y, 20, 20);
    switch (i % 4) {
      case 0: o->solidTop = 1; break;
      case 1: o->isLadder = 1; break;
      case 2: o->stompable = 1; o->diesByStomp = 1; break;
      default: o->hurtsPlayer = 1; break;
    }
  }
}

void BM_PlayerUpdateAndPhysics(benchmark::State& state) {
  BuildDenseStage();
  PlaceHeroine(4000.0f, 1050.0f);
  Player.noDamage = 1;  // contact hurts are tested, not taken
  int frame = 0;
  for (auto _ : state) {
    int phase = (frame / 90) % 4;
    int buttons = phase == 0 ? BtnRight : phase == 1 ? (BtnLeft | BtnJump) : phase == 2 ? (BtnRight | BtnDash) : BtnLeft;
    Step(buttons);
    if (Player.x < 3400.0f || Player.x > 4600.0f || StageState.playerDead) {
      StageState.playerDead = 0;
      Player.life = 3;
      PlaceHeroine(4000.0f, 1050.0f);
    }
    ++frame;
    benchmark::DoNotOptimize(Player.x);
  }
  state.counters["chips"] = static_cast<double>(ObjectLists::MapChips.size());
  DeleteObjectLists();
}
BENCHMARK(BM_PlayerUpdateAndPhysics);

}  // namespace
