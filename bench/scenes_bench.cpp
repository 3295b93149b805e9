// The frames a player sees: the real game started headless on the generated sample set (as the
// sample walks start it), its frames drawn by SDL's software renderer under the dummy video
// driver, each frame timed from its input to its present. Each scene runs twice: drawn, for the
// whole frame, and once more with the drawing skipped (the same frames, as the game is
// deterministic), for the game's own share: the update and the building of the quads.
// Each reports the mean, the 99th percentile and the worst of its frames in milliseconds (the
// benchmark's time is the drawn mean), the mean and 99th percentile of the processor time the
// frames took (cpu_..., steadier than the wall clock on a busy machine), the same three for the
// update and build alone (logic_...), how many frames were timed and the most objects and
// effects one of them held.
// Loading (the start-up, a stage's sheets, a map) happens between the timed frames.
//
//   build/release-bench/bench_scenes_bench --benchmark_filter=lusha
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "core/Input.h"
#include "game/GameMain.h"
#include "platform/CSprite2D.h"
#include "sampledata/SampleGame.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Effects.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {

// What a run of a scene measured.
struct Meter {
  bool counting = true;  // the script clears it for frames that are no part of the scene
  std::vector<double> ms, cpu;
  size_t objects = 0, effects = 0;  // the most that one timed frame held

  void Note(double frameMs, double cpuMs) {
    if (!counting) return;
    ms.push_back(frameMs);
    cpu.push_back(cpuMs);
    objects = std::max(objects, ObjectLists::EnemyObjects.size());
    size_t active = 0;
    for (const cEffectObjectBase* e : ObjectLists::EffectPool) active += e->active == 1;
    effects = std::max(effects, active);
  }
};

// A scene: what it does after the game's start-up, timing the frames it means. False when the
// sample set does not hold what it needs.
using Script = bool (*)(SampleGame&, Meter&);

// The title at rest, its menu's glow and the clouds moving: ten seconds.
bool Title(SampleGame& game, Meter& meter) {
  meter.counting = false;
  game.Step(3);
  meter.counting = true;
  game.Step(600);
  return CurrentScene == SceneTitle;
}

// Stage 1-1 as a new game enters it: her opening monologue read through, then run right to the
// goal, jumping whenever she stops making headway.
bool StageOneOne(SampleGame& game, Meter&) {
  game.Step(1);
  game.EnterStage(1, 1);
  game.StepUntil([] { return StageState.talkActive == 1; }, 120);
  for (int f = 0; f < 3000 && StageState.talkActive; f += 11) game.Press(BtnMagic, 10);
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == 210) return game.RunRightTo(o->x + 45.0f, 60 * 120);
  return false;
}

// Every gallery of stages 1-2 to 1-6, which together place every kind of object: a second at
// every fourth object of each, as the picture tour takes them.
bool Galleries(SampleGame& game, Meter&) {
  game.Step(1);
  bool first = true;
  for (int stage = 2; stage <= 6; ++stage) {
    const StageRoot* root = FindStageRoot(1, stage);
    if (!root) return false;
    game.EnterStage(1, stage, first);
    first = false;
    for (const MapRecord& record : root->maps) {
      MapState.map = record.map;
      ClearObjectLists();
      LoadMap();
      game.TourGallery(1, stage, record.map);
    }
  }
  return true;
}

// A boss fight of stage 1-6 from its map's start: the approach and the opening scene (confirm
// pressed every other frame, as a player reads), then each fight phase for at most five seconds
// with her magic fired every other frame and the heroine unhurt; a phase not won by then is
// ended as a last hit ends it. Only the fight phases' frames are timed.
constexpr int kPhaseFrames = 300;

bool FightBoss(SampleGame& game, Meter& meter, int kind, std::initializer_list<int> fights) {
  meter.counting = false;
  game.Step(1);
  game.EnterStage(1, 6);
  MapState.map = MapPlacingKind(1, 6, kind);
  if (MapState.map == 0) return false;
  ClearObjectLists();
  LoadMap();
  const int lastFight = std::max(fights);
  int previous = -1, inPhase = 0;
  for (int frame = 0; frame < 60 * 300; ++frame) {
    cBossBase* boss = StageState.bossPresent ? CurrentBoss.get() : nullptr;
    if (!boss || CurrentScene != SceneStage) return false;
    if (boss->state > lastFight) return true;
    const bool fighting = std::find(fights.begin(), fights.end(), boss->state) != fights.end();
    inPhase = boss->state == previous ? inPhase + 1 : 0;
    previous = boss->state;
    if (fighting && inPhase >= kPhaseFrames) boss->hp = 0.0f;
    Player.noDamage = 1;
    meter.counting = fighting;
    game.Step(1, frame % 2 ? BtnMagic : 0);
  }
  return false;
}

// Lusha's six fights, the crystal event among them, to her last defeat: the first white fade and
// the middle scene between the third and the fourth play as well but are not timed, and the last
// three fights have Hina and Falilina at the heroine's side, Falilina's spell lying ready.
bool LushaFight(SampleGame& game, Meter& meter) { return FightBoss(game, meter, 307, {5, 7, 9, 12, 14, 16}); }
bool FinalFight(SampleGame& game, Meter& meter) { return FightBoss(game, meter, 309, {5, 7, 9, 11}); }

Meter Play(Script script, bool draw) {
  Meter meter;
  // As the program starts (rand at state 1, the pools idle), so both runs see the same frames.
  StageRunner::ResetRecords();
  SampleGame game;
  if (!game.Start()) return meter;
  LunaRenderLog::Enable(false);  // the tests' copy of every batch: the game keeps none
  if (!draw) game.SkipRasterising();
  game.OnEachFrame([&meter](double ms, double cpu) { meter.Note(ms, cpu); });
  if (!script(game, meter)) meter.ms.clear();
  game.OnEachFrame({});
  game.Stop();
  return meter;
}

struct Summary {
  double mean, p99, worst;
};

Summary Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
  return Summary{std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()),
                 ms[std::max<size_t>(rank, 1) - 1], ms.back()};
}

void BM_Scene(benchmark::State& state, Script script) {
  for (auto _ : state) {
    const Meter drawn = Play(script, true);
    const Meter logic = Play(script, false);
    if (drawn.ms.empty() || logic.ms.empty()) {
      state.SkipWithError("the scene did not run to its end on the sample set");
      return;
    }
    const Summary whole = Summarise(drawn.ms), game = Summarise(logic.ms), cpu = Summarise(drawn.cpu);
    state.SetIterationTime(whole.mean / 1000.0);
    state.counters["mean_ms"] = whole.mean;
    state.counters["p99_ms"] = whole.p99;
    state.counters["worst_ms"] = whole.worst;
    state.counters["cpu_mean_ms"] = cpu.mean;
    state.counters["cpu_p99_ms"] = cpu.p99;
    state.counters["logic_mean_ms"] = game.mean;
    state.counters["logic_p99_ms"] = game.p99;
    state.counters["logic_worst_ms"] = game.worst;
    state.counters["frames"] = static_cast<double>(drawn.ms.size());
    state.counters["objects"] = static_cast<double>(drawn.objects);
    state.counters["effects"] = static_cast<double>(drawn.effects);
  }
}

BENCHMARK_CAPTURE(BM_Scene, title, &Title)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, stage_1_1, &StageOneOne)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, galleries, &Galleries)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, lusha_fight, &LushaFight)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scene, final_fight, &FinalFight)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
