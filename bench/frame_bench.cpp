// A full frame of quads: 140 slots, each batch filled to its capacity, built and rendered
// through the SDL back end headless (dummy video driver, software renderer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna.h"
#include "platform/Luna3D.h"

namespace {
constexpr int kSlots = 140;
constexpr int kVertices = 2400;  // 400 quads per batch
constexpr int kQuads = kVertices / 6;

// state.range(0): 1 renders the batches, 0 only builds them (the game's share of the frame).
void BM_FullFrame(benchmark::State& state) {
  const bool render = state.range(0) != 0;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Luna::WindowTitle = "frame bench";
  Luna::UseFlags = 0;
  Luna::SetPacing(false);
  if (!Luna::Start()) {
    state.SkipWithError("the platform did not start");
    return;
  }
  std::vector<uint32_t> px(64 * 64, 0xFF80C0FF);
  CTexture* texture = CTexture::CreateFromPixels("frame_bench", 64, 64, px);
  std::vector<CSprite2D*> batches;
  for (int i = 0; i < kSlots; ++i) {
    CSprite2D* b = CSprite2D::Create(kVertices, 1, 0);
    b->SetTexture(0, texture);
    batches.push_back(b);
  }
  const rect src{8, 8, 16, 16};
  int64_t quads = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    Luna3D::Clear(0xff5a5a78);
    for (int i = 0; i < kSlots; ++i) {
      CSprite2D* b = batches[static_cast<size_t>(i)];
      b->ResetBuffer();
      for (int q = 0; q < kQuads; ++q) {
        rect dst{static_cast<float>((q * 37 + i * 11) % 780), static_cast<float>((q * 53 + i * 7) % 580), 16, 16};
        b->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFF);
      }
      b->UpdateBuffer();
    }
    if (render) {
      Luna3D::BeginScene();
      for (CSprite2D* b : batches) {
        Luna3D::SetBlendingType(1);
        b->Rendering();
      }
      Luna3D::EndScene();
      Luna3D::Refresh();
    }
    quads += static_cast<int64_t>(kSlots) * kQuads;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["quads_per_ms"] = ms > 0 ? static_cast<double>(quads) / ms : 0.0;
  state.counters["quads_per_frame"] = kSlots * kQuads;
  for (CSprite2D* b : batches) b->Release();
  texture->Release();
  Luna::Shutdown();
}
BENCHMARK(BM_FullFrame)->ArgName("render")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
