// PACK archives: a checksum lookup in a 5,000-entry table, and the whole-file load of a 1 MiB
// LZSS member.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/LunaFile.h"
#include "support/LzssEncoder.h"
#include "support/PackWriter.h"

namespace {

// Both the archive builder and the hit benchmark use this name scheme, so each lookup name matches
// a stored entry exactly; for example, Name(7) is "img/member7.png".
std::string Name(int i) { return "img/member" + std::to_string(i) + ".png"; }

// The archives live in a scratch folder for the whole run.
struct Archives {
  std::filesystem::path dir;
  // The uncompressed 1 MiB member, kept so the load benchmark can check the loaded size against
  // it.
  std::vector<uint8_t> big;
  Archives() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dodeza_pack_bench_XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::vector<testsupport::PackMember> members;
    for (int i = 0; i < 5000; ++i) members.push_back({Name(i), testsupport::Bytes("member " + std::to_string(i))});
    testsupport::WriteFile((dir / "many.bin").string(), testsupport::BuildPack(members));

    // The fixed seed makes every run build the same content.
    std::mt19937 rng(99);
    // Each pass adds a short text line and 48 bytes drawn from 0 to 5. The last pass overshoots,
    // so the resize below trims the member to exactly 1,048,576 bytes.
    while (big.size() < (1u << 20)) {
      const std::string line = "tile " + std::to_string(rng() % 100) + " " + std::to_string(rng() % 100) + "\n";
      big.insert(big.end(), line.begin(), line.end());
      for (int i = 0; i < 48; ++i) big.push_back(static_cast<uint8_t>(rng() % 6));
    }
    big.resize(1u << 20);
    testsupport::WriteFile((dir / "big.bin").string(), testsupport::BuildPack({{"font.lfd", testsupport::LzssEncode(big)}}));
    // Slot 0 holds the 5,000-entry table that FindPackEntry searches, and slot 1 holds the single
    // LZSS member.
    LunaFile::SetPackFile(0, "", (dir / "many.bin").c_str());
    LunaFile::SetPackFile(1, "", (dir / "big.bin").c_str());
  }
  ~Archives() {
    LunaFile::ClearPackSlots();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The archives are built once, on the first call from whichever benchmark runs first, and freed at
// exit. Each benchmark calls this before its loop, so setup stays out of the timing.
Archives& Shared() {
  static Archives a;
  return a;
}

void BM_PackLookup5000(benchmark::State& state) {
  Shared();
  std::vector<std::string> names;
  // Every seventh name gives 715 names (0, 7, ..., 4998), spread across the table.
  for (int i = 0; i < 5000; i += 7) names.push_back(Name(i));
  size_t k = 0;
  uint32_t offset = 0, size = 0;
  for (auto _ : state) {
    const bool found = LunaFile::FindPackEntry(0, names[k].c_str(), offset, size);
    if (!found) state.SkipWithError("member not found");
    benchmark::DoNotOptimize(offset);
    // Wrapping k makes the lookups cycle through all the names in turn.
    if (++k == names.size()) k = 0;
  }
}
BENCHMARK(BM_PackLookup5000);

void BM_PackLookupMiss5000(benchmark::State& state) {
  Shared();
  size_t k = 0;
  uint32_t offset = 0, size = 0;
  std::vector<std::string> names;
  // None of these names is stored, so every lookup is a miss.
  for (int i = 0; i < 512; ++i) names.push_back("img/absent" + std::to_string(i) + ".png");
  for (auto _ : state) {
    benchmark::DoNotOptimize(LunaFile::FindPackEntry(0, names[k].c_str(), offset, size));
    if (++k == names.size()) k = 0;
  }
}
BENCHMARK(BM_PackLookupMiss5000);

void BM_LoadLzssMember1MiB(benchmark::State& state) {
  Archives& a = Shared();
  std::vector<uint8_t> data;
  for (auto _ : state) {
    if (!LunaFile::Load("font.lfd", data) || data.size() != a.big.size()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(data.data());
  }
  // Bytes are counted as iterations × 1,048,576, so the reported rate is decompressed throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.big.size()));
}
BENCHMARK(BM_LoadLzssMember1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
