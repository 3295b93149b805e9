// Cost of decoding and mixing music, per second of audio delivered to the mixer.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/BGMPlayer.h"
#include "platform/LunaSound.h"
#include "support/OggWriter.h"
#include "support/PackWriter.h"
#include "support/TempDir.h"

namespace {
void RunOneSecond(benchmark::State& state, int fileRate, int channels) {
  TempDir dir;
  const int seconds = 2;
  const std::vector<uint8_t> ogg =
      OggWriter::Encode(OggWriter::Sweep(fileRate * seconds, channels), channels, fileRate);
  testsupport::WriteFile(dir / "music.ogg", ogg);
  BGM_SetHeadlessForTest(true);
  BGM_Initialize(nullptr);
  BGM_SetRootPath(0, dir.path().c_str(), "");
  const int frames = LunaSound::OutputRate();
  std::vector<float> out(size_t(frames) * 2);
  BGMObject* track = BGM_CreateFromFile("music.ogg", 1);
  if (!track) {
    state.SkipWithError("no track");
    return;
  }
  track->SetLoop(fileRate / 2, fileRate);  // keeps looping, so every second decodes anew
  track->SetVolume(80);
  track->Play();
  for (auto _ : state) {
    BGM_RenderForTest(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  track->Release(1);
  BGM_SetRootPath(0, nullptr, nullptr);
  BGM_Uninitialize();
}
}  // namespace

// One second of stereo at the mixer's own rate: decode, loop and mix.
static void BM_MusicOneSecondStereo(benchmark::State& state) { RunOneSecond(state, LunaSound::OutputRate(), 2); }
BENCHMARK(BM_MusicOneSecondStereo)->Unit(benchmark::kMillisecond);

// A mono track at half the rate: the resampling path.
static void BM_MusicOneSecondMonoHalfRate(benchmark::State& state) {
  RunOneSecond(state, LunaSound::OutputRate() / 2, 1);
}
BENCHMARK(BM_MusicOneSecondMonoHalfRate)->Unit(benchmark::kMillisecond);
