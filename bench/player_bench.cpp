// The heroine's update and physics step as she runs, dashes and jumps across a 400-column map
// dense with chips, past 100 objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "stage/player_harness.h"

using namespace player_test;

namespace {

// 400 x 30 cells, about 3000 chips, open above: rolling ground of blocks and slopes with ice
// patches, steps and low walls to jump, one-way shelves and floating blocks to land on and bump
// into, a ceiling band far above. She runs the whole width and starts over.
constexpr int kWidth = 400, kHeight = 30;

void BuildOpenStage() {
  ResetWorld(kWidth * 40, kHeight * 40);
  std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
  auto at = [&](int r, int c) -> char& { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
  for (int c = 0; c < kWidth; ++c) {
    at(1, c) = '#';
    for (int r = 26; r < kHeight; ++r) at(r, c) = (r == 26 && c % 13 == 5) ? '~' : '#';
    switch (c % 24) {  // a hill, a step, a low wall
      case 3: at(25, c) = '/'; break;
      case 4: case 5: at(25, c) = '#'; at(24, c) = c % 24 == 4 ? '/' : '\\'; break;
      case 6: at(25, c) = '\\'; break;
      case 12: case 13: at(25, c) = '#'; break;
      case 18: at(25, c) = '#'; at(24, c) = '#'; break;
      default: break;
    }
    if (c % 9 < 4) at(21, c) = '=';
    if (c % 11 < 3) at(17, c) = '#';
    if (c % 7 == 0) at(12, c) = '#';
  }
  PlaceChips(rows);

  // 100 objects along her way: platforms, ladders, enemies to stomp and enemies that hurt.
  for (int i = 0; i < 100; ++i) {
    const float x = 200.0f + 155.0f * static_cast<float>(i);
    const float y = 700.0f + static_cast<float>((i * 37) % 300);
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
  BuildOpenStage();
  const float startX = 60.0f, startY = 960.0f;  // column 2, on the ground
  PlaceHeroine(startX, startY);
  Player.noDamage = 1;  // contact hurts are tested, not taken
  int frame = 0;
  double travelled = 0.0;  // shows that she really runs, not stands boxed in
  for (auto _ : state) {
    // Walk, dash, jump while dashing, walk with short hops.
    const int phase = (frame / 60) % 4;
    int buttons = phase == 0 ? BtnRight : phase == 1 ? (BtnRight | BtnDash) : BtnRight | BtnDash;
    if (phase == 2 && frame % 40 < 12) buttons |= BtnJump;
    if (phase == 3 && frame % 20 < 5) buttons = BtnRight | BtnJump;
    const float before = Player.x;
    Step(buttons);
    travelled += Player.x - before;
    if (Player.x > 40.0f * (kWidth - 6) || StageState.playerDead || Player.stuck) {
      StageState.playerDead = 0;
      Player.life = 3;
      PlaceHeroine(startX, startY);
    }
    ++frame;
    benchmark::DoNotOptimize(Player.x);
  }
  state.counters["chips"] = static_cast<double>(ObjectLists::MapChips.size());
  state.counters["px_per_frame"] = travelled / static_cast<double>(frame > 0 ? frame : 1);
  DeleteObjectLists();
}
BENCHMARK(BM_PlayerUpdateAndPhysics);

}  // namespace
