// LoadMap of a 400 x 60 tile map with 300 objects, from a fixture stage on the disk, with the
// graphics set's real images (two background layers and the chip set) decoded on every load, as
// the game does on entering a map. The log lines LoadMap writes go to /dev/null while it is
// timed, so the figure is the loading and not the terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/SpriteSlots.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/StageList.h"
#include "support/PngWriter.h"
#include "support/StageFixture.h"

namespace {

// A picture with some detail, so the PNG is not one long run of a single colour.
std::vector<uint32_t> Picture(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          0xFF000000u | static_cast<uint32_t>((x * 7 + y) & 0xFF) << 16 | static_cast<uint32_t>((y * 3) & 0xFF) << 8 |
          static_cast<uint32_t>((x ^ y) & 0xFF);
  return px;
}

// Standard output into /dev/null while it lives.
class QuietStdout {
 public:
  QuietStdout() {
    fflush(stdout);
    saved_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      close(null);
    }
  }
  ~QuietStdout() {
    fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, 1);
      close(saved_);
    }
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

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
  // Graphics set 0: its two layers and its chip set, at the sizes the layers scroll by.
  auto image = [&](const std::string& path, int w, int h) {
    const std::vector<uint8_t> png = MakePng(w, h, Picture(w, h));
    fx.WriteFile(path, std::string(png.begin(), png.end()));
  };
  image("img/bg/1_1_b.png", 1024, 512);
  image("img/bg/1_1_f.png", 1024, 512);
  image("img/mapchip/chipset_01.png", 480, 280);
  fx.LoadList();
  fx.Select(1, 1, 1);
  {
    QuietStdout quiet;
    for (auto _ : state) {
      ClearObjectLists();
      LoadMap();
      benchmark::DoNotOptimize(ObjectLists::MapChips.size());
    }
  }
  state.counters["chips"] = static_cast<double>(ObjectLists::MapChips.size());
  state.counters["objects"] = static_cast<double>(ObjectLists::EnemyObjects.size());
  state.counters["layer_decoded"] = SpriteSlots[5].texture != nullptr ? 1 : 0;
  ClearObjectLists();
  FreeStageList();
  for (int slot : {5, 6, 7, 8}) releaseSprite(SpriteSlots[static_cast<size_t>(slot)]);
}
BENCHMARK(BM_LoadMap400x60With300Objects)->Unit(benchmark::kMillisecond);
