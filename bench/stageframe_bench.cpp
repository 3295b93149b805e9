// One whole stage frame (cull, draw, world step), drawn and presented through the platform started
// headless (SDL's dummy video driver and its software renderer; every sheet is the test runner's
// blank picture), at the
// game's real maxima: 300 awake objects of the enemy families, the 600 effects of the ring alive
// in view and 80 player bullets of moving kinds that fly until they end and are fired again, on
// a map dense with ground, slopes, one-way ledges and blocks, with the heroine running and
// jumping through it so the view moves. The same frame runs on a 60 x 30 map and on a 400 x 60
// one, with the objects and her run over the same first 60 columns of both, so the same crowd is
// in view: the two figures should be close, as the frame's cost must not grow with the map.
// Each reports its share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Input.h"
#include "platform/Luna.h"
#include "platform/Luna3D.h"
#include "support/Harness.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapChip.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/PlayerMagic.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {

constexpr int kObjects = 300;
constexpr int kEffects = 600;
constexpr int kBullets = 80;
constexpr int kStartColumn = 6;
constexpr int kCrowdColumns = 60;  // the objects' and the run's width on both maps

// Walkers, hoppers, a flyer, a snake, a snowman, a lift: the families whose terrain step runs
// MapCollision, and their drawing.
constexpr int kKinds[] = {1, 2, 3, 6, 8, 36, 81, 98, 140, 20};

// Ground with hills of slopes, blocks in steps and towers, one-way ledges, ice: about two
// thirds of the cells below the sky band hold a chip.
FixtureMap DenseMap(int width, int height) {
  std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
  auto at = [&](int r, int c) -> char& { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
  const int ground = height - 4;
  for (int c = 0; c < width; ++c) {
    for (int r = ground; r < height; ++r) at(r, c) = (c % 17 == 9 && r == ground) ? '~' : '#';
    // Blocks in rising steps and towers, with gaps to walk in.
    const int step = c % 12;
    if (step >= 2 && step <= 6) {
      for (int r = ground - (step - 1); r < ground; ++r) at(r, c) = '#';
    }
    if (step == 1) at(ground - 1, c) = '/';
    if (step == 7) at(ground - 1, c) = '\\';
    // Upper structure: ledges of one-way chips and floating block rows over the whole height.
    for (int r = 4; r < ground - 6; ++r) {
      if (r % 4 == 0 && c % 10 < 6) at(r, c) = '=';
      if (r % 4 == 2 && c % 7 < 3) at(r, c) = '#';
      if (r % 4 == 3 && (c + r) % 5 == 0) at(r, c) = '#';
    }
  }
  // The heroine's start: a clear column above flat ground.
  for (int r = 0; r < ground; ++r) at(r, kStartColumn) = '.';
  at(ground - 2, kStartColumn) = 'P';
  FixtureMap m = FixtureMap::FromPicture(rows);
  // The objects over the first 60 columns, in the air above the terrain.
  for (int i = 0; i < kObjects; ++i) {
    FixtureObject o;
    o.tileX = 2.0f + static_cast<float>((i * (kCrowdColumns - 4)) / kObjects);
    o.tileY = static_cast<float>(2 + (i * 7) % (height - 8));
    o.kind = kKinds[i % 10];
    o.speed = i % 2 == 0 ? 1.5f : -1.5f;
    o.param = 30;
    m.objects.push_back(o);
  }
  return m;
}

// What each frame starts from besides the world's own state: every effect of the ring alive in
// view, 80 shots in view (a shot that ended is fired again, so they fly their whole way), no hit
// stop or shake left over, the heroine unhurt.
struct Load {
  int shots = 0;

  void TopUp() {
    const float cx = CameraState.x, cy = CameraState.y;
    for (size_t i = 0; i < static_cast<size_t>(kEffects); ++i) {
      cEffectObjectBase* e = ObjectLists::EffectPool[i];
      if (e->active) continue;
      ObjectLists::effectRing = static_cast<int32_t>(i) - 1;
      SpawnEffect(cx + 100.0f + static_cast<float>(i % 30) * 20, cy + 100.0f + static_cast<float>(i / 30) * 20, 54,
                  0, 0);
    }
    const int kinds[] = {MagicFire, MagicShockBomb, MagicThunder, MagicSpark, MagicArrow, MagicShootRock};
    for (int n = 1; n <= kBullets && n < static_cast<int>(ObjectLists::PlayerBulletPool.size()); ++n) {
      if (ObjectLists::PlayerBulletPool[static_cast<size_t>(n)]->active) continue;
      const int kind = kinds[shots % 6];
      ObjectLists::bulletRing = n - 1;
      SpawnPlayerBullet(cx + 60.0f + static_cast<float>((n * 97) % 680), cy + 60.0f + static_cast<float>((n * 53) % 300),
                        kind, kind, shots % 2 ? 0 : 0x8000, 7);
      ++shots;
    }
    StageState.hitStopFrames = 0;
    Player.noDamage = 1;
    Player.life = 3;
  }
};

// Right held, a full jump every 40 frames over the steps; back to the start at the crowd's end.
int RunButtons(int frame) { return BtnRight | (frame % 40 < 20 ? BtnJump : 0); }

void RunStageFrame(benchmark::State& state, int width, int height) {
  if (!StartHeadlessPlatform("stage frame bench")) {
    state.SkipWithError("the platform did not start");
    return;
  }
  {
    StageRunner run;
    FixtureStage st;
    st.maps = {DenseMap(width, height)};
    run.Load(st);
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      o->alwaysAwake = 1;
      o->hp = 1.0e9f;  // they stay for the whole run
    }
    Player.noDamage = 1;
    const float startX = Player.posX, startY = Player.posY;
    Load load;
    int frame = 0;
    double travelled = 0.0;  // shows that she runs and the view moves
    for (auto _ : state) {
      if (Player.posX > 40.0f * (kCrowdColumns - 4) || StageState.playerDead) {
        StageState.playerDead = 0;
        int x = static_cast<int>(startX), y = static_cast<int>(startY);
        Player.SetPosition(x, y);
      }
      load.TopUp();
      run.Buttons(RunButtons(frame++));
      const float before = CameraState.x;
      run.Step(1);
      Luna3D::Refresh();
      travelled += std::fabs(CameraState.x - before);
    }
    int awake = 0, solid = 0;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) awake += o->isAwake | o->alwaysAwake;
    for (const cMapHitObjectBase* c : ObjectLists::MapChips) solid += c->solid;
    int effects = 0, bullets = 0;
    for (const cEffectObjectBase* e : ObjectLists::EffectPool) effects += e->active;
    for (const cPlayerBullet* b : ObjectLists::PlayerBulletPool) bullets += b->active;
    state.counters["chips"] = static_cast<double>(ObjectLists::MapChips.size());
    state.counters["solid"] = solid;
    state.counters["awake"] = awake;
    state.counters["effects"] = effects;
    state.counters["bullets"] = bullets;
    state.counters["shots_fired"] = load.shots;
    state.counters["view_px_per_frame"] = travelled / static_cast<double>(frame > 0 ? frame : 1);
    // Per cent of the 16.7 ms frame one stage frame takes (the aim is under 0.5 ms, 3 %): the run's
    // time over the frames' budget, iterations / 60 seconds, times 100.
    state.counters["budget_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  // The pools live for the whole program in the game; free them as its shutdown does.
  ClearObjectLists();
  DeleteObjectLists();
  Luna::Shutdown();
}

void BM_StageFrame(benchmark::State& state) { RunStageFrame(state, 60, 30); }
void BM_StageFrameLargeMap(benchmark::State& state) { RunStageFrame(state, 400, 60); }
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrameLargeMap)->Unit(benchmark::kMicrosecond);

}  // namespace
