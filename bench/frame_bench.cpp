// A full frame of quads built into sprite batches and rendered through the SDL back end headless
// (dummy video driver, software renderer): 140 batches of 400 quads each, and the frame the
// game's slot table can hold at most (every slot with an image filled to its capacity). Rendered
// either moving (every quad a pixel further each frame, as a scrolling stage: all of it drawn) or
// still (the same frame again, as a menu at rest: only compared with the last one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna.h"
#include "platform/Luna3D.h"
#include "support/Harness.h"

namespace {
constexpr int kSlots = 140;
constexpr int kUniformVertices = 2400;  // 400 quads per batch

// Vertex capacity of each slot number as the game loads it (0: the slot holds no image).
constexpr int kSlotCapacity[kSlots] = {
    600,  600,  600,  600,  600,  600,  600,  600,  2800, 1200,  // 0-9
    600,  2800, 1200, 1200, 900,  900,  900,  900,  900,  900,   // 10-19
    1800, 600,  1600, 1800, 900,  600,  600,  300,  600,  600,   // 20-29
    600,  300,  0,    600,  1000, 2200, 1500, 600,  600,  600,   // 30-39
    600,  600,  600,  600,  600,  600,  1500, 0,    600,  600,   // 40-49
    600,  600,  1500, 600,  600,  600,  600,  600,  600,  600,   // 50-59
    600,  600,  600,  600,  600,  300,  300,  0,    600,          // 60-68
};

enum Render { kBuildOnly = 0, kMoving = 1, kStill = 2 };

// Builds (and unless kBuildOnly, draws) one frame per iteration into batches of the given
// capacities.
void RunFrames(benchmark::State& state, const std::vector<int>& capacities, int render) {
  if (!StartHeadlessPlatform("frame bench")) {
    state.SkipWithError("the platform did not start");
    return;
  }
  std::vector<uint32_t> px(64 * 64, 0xFF80C0FF);
  CTexture* texture = CTexture::CreateFromPixels("frame_bench", 64, 64, px);
  std::vector<CSprite2D*> batches;
  std::vector<std::vector<rect>> targets;  // where each batch's quads go, computed once
  int64_t quadsPerFrame = 0;
  for (size_t i = 0; i < capacities.size(); ++i) {
    if (capacities[i] <= 0) continue;
    CSprite2D* b = CSprite2D::Create(capacities[i], 1, 0);
    b->SetTexture(0, texture);
    batches.push_back(b);
    const int quads = capacities[i] / 6;
    std::vector<rect> dst(static_cast<size_t>(quads));
    for (int q = 0; q < quads; ++q)
      dst[static_cast<size_t>(q)] = rect{static_cast<float>((q * 37 + static_cast<int>(i) * 11) % 780),
                                         static_cast<float>((q * 53 + static_cast<int>(i) * 7) % 580), 16, 16};
    targets.push_back(std::move(dst));
    quadsPerFrame += quads;
  }
  const rect src{8, 8, 16, 16};
  int64_t quads = 0;
  auto start = std::chrono::steady_clock::now();
  float shift = 0;
  for (auto _ : state) {
    Luna3D::Clear(0xff5a5a78);
    if (render == kMoving) shift = shift == 0 ? 1.0f : 0.0f;
    for (size_t i = 0; i < batches.size(); ++i) {
      CSprite2D* b = batches[i];
      b->ResetBuffer();
      for (const rect& target : targets[i]) {
        const rect dst{target.x + shift, target.y, target.w, target.h};
        b->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFF);
      }
      b->UpdateBuffer();
    }
    if (render != kBuildOnly) {
      Luna3D::BeginScene();
      for (CSprite2D* b : batches) {
        Luna3D::SetBlendingType(1);
        b->Rendering();
      }
      Luna3D::EndScene();
      Luna3D::Refresh();
    }
    quads += quadsPerFrame;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["quads_per_ms"] = ms > 0 ? static_cast<double>(quads) / ms : 0.0;
  state.counters["quads_per_frame"] = static_cast<double>(quadsPerFrame);
  for (CSprite2D* b : batches) b->Release();
  texture->Release();
  Luna::Shutdown();
}

// state.range(0): 0 only builds the batches (the game's share of the frame), 1 renders a moving
// frame, 2 a still one.
void BM_FullFrame(benchmark::State& state) {
  RunFrames(state, std::vector<int>(kSlots, kUniformVertices), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FullFrame)->ArgName("render")->Arg(kBuildOnly)->Arg(kMoving)->Arg(kStill)->Unit(benchmark::kMillisecond);

void BM_SlotTableFrame(benchmark::State& state) {
  RunFrames(state, std::vector<int>(kSlotCapacity, kSlotCapacity + kSlots), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SlotTableFrame)
    ->ArgName("render")
    ->Arg(kBuildOnly)
    ->Arg(kMoving)
    ->Arg(kStill)
    ->Unit(benchmark::kMillisecond);
}  // namespace
