// The frames that start a talk, in the real game on the sample set (SDL's software renderer, each
// frame drawn), played at 60 frames a second as the game paces them, so that the helper threads
// have the time a player gives them:
//   Lusha's fight from her map's load: the approach and the opening scene (confirm every other
//   frame), her six fights (each ended after five seconds as a last hit ends it; in the crystal
//   event she may be struck, which ends it), the middle scene between the third and the fourth,
//   and the two closing scenes after the last, until the second has run a second;
//   the meeting with Asuka in stage 1-5's hall of talk events: she walks up to it from the map's
//   start; its contact (the meeting picture and Asuka's sheet loaded) and the end of her walk up
//   (the scene's sheets) each start a part of it.
// For each talk start: the pictures its frame decoded (`..._decoded`, a count, the same on every
// machine) and its time (`..._ms`); beside them, in the same run, the fight's own frames (the six
// fights: `fight_mean_ms`, `fight_p99_ms`, `fight_frames`), the longest talk start over that p99
// (`worst_start_over_p99`), each map's load (`lusha_load_ms`, `hall_load_ms`: a transition hides
// it) and the peak resident size over the run (`peak_MiB`).
// /ahead:1 is the game as it is; /ahead:0 turns decoding ahead off (the figures before it).
//
//   build/release/bench_talkstart_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "core/Input.h"
#include "game/GameMain.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "sampledata/SampleGame.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageList.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/DecodingAhead.h"
#include "support/PeakResident.h"
#include "support/StageRunner.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr int kLushaKind = 307;
constexpr int kTalkEventKind = 270;
constexpr int kMeetAsuka = 1;
constexpr int kPhaseFrames = 300;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A talk start: the pictures its frame decoded and its time.
struct Start {
  int decoded = -1;
  double ms = 0;
};

// One frame as the game runs it, then the rest of its 1/60 s waited out; what it took and decoded.
struct Pacer {
  SampleGame& game;
  double ms = 0;
  int decoded = 0;
  void Frame(int buttons = 0) {
    const int before = CTexture::DecodeCount();
    const auto start = Clock::now();
    game.Step(1, buttons);
    ms = MsSince(start);
    decoded = CTexture::DecodeCount() - before;
    std::this_thread::sleep_until(start + kFrame);
  }
  Start Now() const { return Start{decoded, ms}; }
};

struct Results {
  Start lushaStart, lushaMiddle, lushaEnd, lushaAfter, meeting, meetingTalk;
  std::vector<double> fight;
  double lushaLoadMs = 0, hallLoadMs = 0;
  double lushaPeak = 0, hallPeak = 0;  // MiB
};

// Lusha's fight from its opening scene into the second of its closing scenes.
bool LushaFight(SampleGame& game, Results& r) {
  game.EnterStage(1, 6);
  MapState.map = MapPlacingKind(1, 6, kLushaKind);
  if (MapState.map == 0) return false;
  ClearObjectLists();
  const auto load = Clock::now();
  LoadMap();
  r.lushaLoadMs = MsSince(load);
  Pacer pace{game};
  int previous = -1, inPhase = 0;
  for (int frame = 0; frame < 60 * 200; ++frame) {
    cBossBase* boss = StageState.bossPresent ? CurrentBoss.get() : nullptr;
    if (!boss || CurrentScene != SceneStage) return false;
    const int state = boss->state;
    if ((state == 22 && inPhase >= 60) || state > 22)
      return r.lushaStart.decoded >= 0 && r.lushaMiddle.decoded >= 0 && r.lushaEnd.decoded >= 0 &&
             r.lushaAfter.decoded >= 0;
    inPhase = state == previous ? inPhase + 1 : 0;
    previous = state;
    const bool fighting = state == 5 || state == 7 || state == 9 || state == 12 || state == 14 || state == 16;
    if (fighting && state != 9 && inPhase >= kPhaseFrames) boss->hp = 0.0f;
    // The crystal event's shots strike her harmlessly, and the strike ends it.
    Player.noDamage = state == 9 ? 0 : 1;
    pace.Frame(frame % 2 ? BtnMagic : 0);
    if (fighting) r.fight.push_back(pace.ms);
    if (state == 0 && boss->state == 1) r.lushaStart = pace.Now();
    if (state == 10 && boss->state == 11) r.lushaMiddle = pace.Now();
    if (state == 20 && boss->state == 21) r.lushaEnd = pace.Now();
    if (state == 21 && boss->state == 22) r.lushaAfter = pace.Now();
  }
  return false;
}

// The map of stage 1-5 that holds every talk event (the most of kind 270).
int TalkHall() {
  const StageRoot* root = FindStageRoot(1, 5);
  int best = 0;
  size_t most = 0;
  for (const MapRecord& record : root ? root->maps : std::vector<MapRecord>{}) {
    std::vector<char> text = ReadWholeFile(MapFilePath(1, 5, record.map, "Enemy.dat"));
    size_t events = 0;
    for (const EnemyLine& line : ParseEnemyFile(text.data(), text.size())) events += line.kind == kTalkEventKind;
    if (events > most) {
      most = events;
      best = record.map;
    }
  }
  return best;
}

const cEnemyObjectBase* MeetingEvent() {
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
    if (o->kind == kTalkEventKind && o->mode == kMeetAsuka) return o;
  return nullptr;
}

// The meeting with Asuka: her walk from the hall's start to the event, its contact and the end
// of the walk up.
bool Meeting(SampleGame& game, Results& r) {
  game.EnterStage(1, 5, false);
  MapState.map = TalkHall();
  if (MapState.map == 0) return false;
  ClearObjectLists();
  const auto load = Clock::now();
  LoadMap();
  r.hallLoadMs = MsSince(load);
  Pacer pace{game};
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const cEnemyObjectBase* event = MeetingEvent();
    if (!event || CurrentScene != SceneStage) return false;
    const int param = event->param;
    Player.noDamage = 1;
    pace.Frame(param == 0 ? BtnRight : (frame % 2 ? BtnMagic : 0));
    if (param == 0 && event->param == 1) r.meeting = pace.Now();
    if (param == 1 && event->param == 2) {
      r.meetingTalk = pace.Now();
      return r.meeting.decoded >= 0;
    }
  }
  return false;
}

double Percentile99(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
  return ms[std::max<size_t>(rank, 1) - 1];
}

void TalkStarts(benchmark::State& state) {
  const bool ahead = state.range(0) != 0;
  for (auto _ : state) {
    Results r;
    StageRunner::ResetRecords();  // as the program starts: rand at state 1, the pools idle
    ResetPeakResident();
    const DecodingAhead decoding(ahead);
    bool played = false;
    {
      SampleGame game;
      if (game.Start()) {
        LunaRenderLog::Enable(false);  // the tests' copy of every batch: the game keeps none
        game.Step(1);
        played = LushaFight(game, r);
        r.lushaPeak = PeakResidentMiB();
        ResetPeakResident();
        played = played && Meeting(game, r);
        r.hallPeak = PeakResidentMiB();
        game.Stop();
      }
    }
    if (!played || r.fight.empty()) {
      state.SkipWithError("the fight or the meeting did not run on the sample set");
      return;
    }
    const double p99 = Percentile99(r.fight);
    double mean = 0;
    for (double ms : r.fight) mean += ms / static_cast<double>(r.fight.size());
    const auto report = [&](const char* name, const Start& s) {
      state.counters[std::string(name) + "_decoded"] = s.decoded;
      state.counters[std::string(name) + "_ms"] = s.ms;
    };
    report("lusha_start", r.lushaStart);
    report("lusha_middle", r.lushaMiddle);
    report("lusha_end", r.lushaEnd);
    report("lusha_after", r.lushaAfter);
    report("meeting", r.meeting);
    report("meeting_talk", r.meetingTalk);
    state.counters["fight_mean_ms"] = mean;
    state.counters["fight_p99_ms"] = p99;
    state.counters["fight_frames"] = static_cast<double>(r.fight.size());
    const double worst = std::max({r.lushaStart.ms, r.lushaMiddle.ms, r.lushaEnd.ms, r.lushaAfter.ms, r.meeting.ms,
                                   r.meetingTalk.ms});
    state.counters["worst_start_over_p99"] = worst / p99;
    state.counters["lusha_load_ms"] = r.lushaLoadMs;
    state.counters["hall_load_ms"] = r.hallLoadMs;
    state.counters["lusha_peak_MiB"] = r.lushaPeak;
    state.counters["hall_peak_MiB"] = r.hallPeak;
    state.SetIterationTime(worst / 1000.0);
  }
}
BENCHMARK(TalkStarts)->ArgName("ahead")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
