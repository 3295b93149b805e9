// Loading pictures, on the generated sample set with the real game headless (dummy drivers,
// SDL's software renderer):
//   DecodePng/sample    the sample set's 2048 x 2048 portrait sheet decoded from its bytes
//   DecodePng/detailed  a 2048 x 2048 picture with noise and gradients over every pixel (hard on
//                       the decompressor, as drawn art is)
//   TalkStart/first     a Lusha scene's sheet rows (seven 2048 x 2048 sheets released and loaded
//                       into their slots) with nothing kept from before: the frame that starts the
//                       fight's first talk
//   TalkStart/again     the same with the scene's end between (its slots released), as each later
//                       talk of the fight starts: what the recently released keep is not decoded
//   ScenePeak/title, /stage, /talk  the title, stage 1-1 with its first 600 frames and the Lusha
//                       fight's opening talk: the peak resident size over the scene (the peak is
//                       reset before it starts) beside the decoded pixels its slots hold, and the
//                       longest frame (loading the stage or the map is not a frame) and, in the
//                       talk, the frame that starts it (which loads its sheets, decoded ahead as
//                       the map loaded)
//   ScenePeak/talk_as_before  the same talk with decoding ahead off: its frame decodes the sheets
// ScenePeak runs one scene per iteration; run each alone for figures that do not share a process
// (--benchmark_filter=ScenePeak/stage).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "platform/CTexture.h"
#include "platform/LunaFile.h"
#include "sampledata/SampleGame.h"
#include "stage/BossBase.h"
#include "stage/MapLoad.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"
#include "support/DecodingAhead.h"
#include "support/PeakResident.h"
#include "support/PngWriter.h"

namespace {

struct Sheet {
  const char* file;
  int slot;
};
// The sheets a Lusha scene loads when it starts.
constexpr Sheet kLushaTalkSheets[] = {
    {"img/talk/st_dodeza.png", 53},  {"img/talk/st_dodeza2.png", 54},  {"img/talk/st_hina_l.png", 58},
    {"img/talk/st_hina2_l.png", 59}, {"img/talk/st_falilina_l.png", 60}, {"img/talk/st_lusha.png", 62},
    {"img/talk/st_lusha2.png", 63},
};
constexpr int kLushaKind = 307;

// Decoded pixels the sprite slots hold now, each texture counted once.
double SlotPixelsMiB() {
  std::set<const CTexture*> seen;
  double bytes = 0;
  for (const SpriteSlot& s : SpriteSlots)
    if (s.texture && seen.insert(s.texture).second) bytes += 4.0 * s.texture->ImageWidth() * s.texture->ImageHeight();
  return bytes / (1024 * 1024);
}

std::unique_ptr<SampleGame> StartedGame() {
  auto game = std::make_unique<SampleGame>();
  if (!game->Start()) return nullptr;
  game->Step(1);
  return game;
}

// A 2048 x 2048 picture whose every pixel differs from its neighbours a little.
std::vector<uint8_t> DetailedPng(int side) {
  std::vector<uint32_t> px(static_cast<size_t>(side) * side);
  uint32_t noise = 1;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      noise = noise * 1103515245u + 12345u;
      const uint32_t n = (noise >> 16) & 15;
      const uint32_t r = (x / 8 + n) & 0xFF, g = (y / 8 + n) & 0xFF, b = ((x + y) / 16 + n) & 0xFF;
      const uint32_t a = (x * x + y * y) / 4096 < 512 ? 0xFF : 0;
      px[static_cast<size_t>(y) * side + x] = a << 24 | r << 16 | g << 8 | b;
    }
  return MakePng(side, side, px);
}

void DecodePngBench(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  std::unique_ptr<SampleGame> game;
  if (state.range(0) == 0) {
    game = StartedGame();
    if (!game || !LunaFile::Load("img/talk/st_lusha.png", bytes)) {
      state.SkipWithError("no sample set (build the sample_data target)");
      return;
    }
  } else {
    bytes = DetailedPng(2048);
  }
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  for (auto _ : state) {
    if (!DecodePng(bytes.data(), bytes.size(), w, h, argb)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(argb.data());
  }
  state.counters["width"] = w;
  state.counters["height"] = h;
  state.counters["file_KiB"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(DecodePngBench)->Name("DecodePng/sample")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePngBench)->Name("DecodePng/detailed")->Arg(1)->Unit(benchmark::kMillisecond);

void TalkStart(benchmark::State& state) {
  auto game = StartedGame();
  if (!game) {
    state.SkipWithError("the game did not start");
    return;
  }
  const bool first = state.range(0) == 0;
  if (first) CTexture::SetReleasedLimit(0);
  const int decodes = CTexture::DecodeCount();
  std::vector<std::string> files;
  for (const Sheet& s : kLushaTalkSheets) files.emplace_back(s.file);
  for (auto _ : state) {
    // As a scene's step runs its sheet rows: the sheets loaded side by side, then the rows.
    const std::vector<CTexture*> held = CTexture::CreateFromFiles(files);
    for (const Sheet& s : kLushaTalkSheets) {
      ReleaseSpriteSlot(s.slot);
      LoadSpriteFile(s.file, s.slot, 600);
    }
    for (CTexture* t : held)
      if (t) t->Release();
    state.PauseTiming();
    if (!SpriteSlots[62].texture) state.SkipWithError("the sheets did not load");
    // The fight goes on between its talks, and the talk's end released the sheets.
    for (const Sheet& s : kLushaTalkSheets) ReleaseSpriteSlot(s.slot);
    game->Step(1);
    state.ResumeTiming();
  }
  CTexture::SetReleasedLimit(CTexture::kDefaultReleasedLimit);
  state.counters["decoded_per_talk"] =
      static_cast<double>(CTexture::DecodeCount() - decodes) / static_cast<double>(state.iterations());
}
BENCHMARK(TalkStart)->Name("TalkStart/first")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(TalkStart)->Name("TalkStart/again")->Arg(1)->Unit(benchmark::kMillisecond);

enum Scene { kTitle, kStage, kTalk, kTalkAsBefore };

// A frame's wall time, the longest one kept.
struct LongestFrame {
  double ms = 0, last = 0;
  template <typename Run>
  void Time(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    last = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ms = std::max(ms, last);
  }
};

void ScenePeak(benchmark::State& state) {
  double peak = 0, pixels = 0, talkStart = 0;
  LongestFrame longest;
  const bool talk = state.range(0) == kTalk || state.range(0) == kTalkAsBefore;
  const DecodingAhead ahead(state.range(0) != kTalkAsBefore);
  for (auto _ : state) {
    ResetPeakResident();
    auto game = StartedGame();
    if (!game) {
      state.SkipWithError("the game did not start");
      return;
    }
    switch (state.range(0)) {
      case kTitle:
        for (int f = 0; f < 120; ++f) longest.Time([&] { game->Step(1); });
        break;
      case kStage:
        game->EnterStage(1, 1);
        for (int f = 0; f < 600; ++f) longest.Time([&] { game->Step(1, BtnRight | (f % 40 < 20 ? BtnJump : 0)); });
        break;
      case kTalk:
      case kTalkAsBefore: {
        game->EnterStage(1, 6);
        MapState.map = MapPlacingKind(1, 6, kLushaKind);
        ClearObjectLists();
        LoadMap();
        int talking = 0;
        for (int f = 0; f < 600 && talking < 120; ++f) {
          Player.noDamage = 1;
          longest.Time([&] { game->Step(1); });
          if (StageState.talkActive == 1 && talking++ == 0) talkStart = longest.last;
        }
        if (talking == 0) state.SkipWithError("no talk began");
        break;
      }
    }
    pixels = SlotPixelsMiB();
    peak = PeakResidentMiB();
    game.reset();
  }
  state.counters["peak_MiB"] = peak;
  state.counters["slot_pixels_MiB"] = pixels;
  state.counters["longest_frame_ms"] = longest.ms;
  if (talk) state.counters["talk_start_frame_ms"] = talkStart;
}
BENCHMARK(ScenePeak)->Name("ScenePeak/title")->Arg(kTitle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScenePeak)->Name("ScenePeak/stage")->Arg(kStage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScenePeak)->Name("ScenePeak/talk")->Arg(kTalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScenePeak)
    ->Name("ScenePeak/talk_as_before")
    ->Arg(kTalkAsBefore)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
