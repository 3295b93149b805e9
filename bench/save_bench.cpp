// The game's one save operation end to end: the slot file and the global file, each written
// to a temporary file, fsync'd and renamed, with the achievement pass between them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "core/SaveFolder.h"
#include "core/SaveData.h"
#include "stage/Player.h"

namespace {

std::string MakeFolder() {
  char tmpl[] = "/tmp/dodeza_save_bench_XXXXXX";
  const char* made = mkdtemp(tmpl);
  return std::string(made ? made : "/tmp") + "/";
}

void FillRecord() {
  GameData.currentSlot = 1;
  ResetSlotData();
  Player.lives = 42;
  Player.money = 1234;
  for (int i = 0; i < 90; ++i) {
    GameData.stageClear[i] = i % 2;
    GameData.moonShard[i] = i % 3 == 0;
  }
  GameData.slotPlaySeconds[1] = 123456;
  GameData.totalPlaySeconds = 654321;
}

void BM_WriteSlotAndGlobalSave(benchmark::State& state) {
  const std::string folder = MakeFolder();
  SetSaveFolderForTest(folder);
  FillRecord();
  for (auto _ : state) {
    bool ok = WriteSlotSave();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("save failed");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WriteSlotAndGlobalSave)->Unit(benchmark::kMicrosecond);

void BM_LoadSlotAndGlobalSave(benchmark::State& state) {
  const std::string folder = MakeFolder();
  SetSaveFolderForTest(folder);
  FillRecord();
  WriteSlotSave();
  for (auto _ : state) {
    LoadGlobalSave();
    bool ok = LoadSlotSave(1);
    benchmark::DoNotOptimize(ok);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LoadSlotAndGlobalSave)->Unit(benchmark::kMicrosecond);

}  // namespace
