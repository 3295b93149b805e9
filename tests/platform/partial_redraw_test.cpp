// The software renderer redraws only where a frame changed since the one before. Every frame of
// a random sequence, drawn that way, must equal the same frame drawn whole; and the copies the
// back end blends into the target itself must give exactly the colours of SDL's own blitter, on
// both target formats a window gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/HelperThread.h"
#include "platform/Luna3D.h"
#include "platform/LunaLog.h"

namespace {
namespace partial_redraw_test {

namespace {
constexpr int kWidth = 160, kHeight = 120;

struct Sprite {
  rect dst, src;
  uint32_t argb;
  int angle;  // 0: upright
};

struct Frame {
  uint32_t clear;
  int filter;
  std::vector<Sprite> sprites[4];  // alpha sheet, additive sheet, untextured, subtractive sheet
};

// A 64 x 32 sheet of 8 x 8 cells: opaque, half-clear and clear cells, each cell its own colour,
// with a lighter first row and column so shifts and mirrors show.
CTexture* MakeSheet() {
  std::vector<uint32_t> px(64 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const int cell = (y / 8) * 8 + x / 8;
      const uint32_t alpha = cell % 3 == 0 ? 0xFF : cell % 3 == 1 ? 0x80 : (x + y) % 2 ? 0xFF : 0;
      const uint32_t rgb = (static_cast<uint32_t>(cell * 37 % 256) << 16) | (static_cast<uint32_t>(cell * 91 % 256) << 8) |
                           static_cast<uint32_t>(x % 8 == 0 || y % 8 == 0 ? 0xF0 : cell * 53 % 256);
      px[static_cast<size_t>(y) * 64 + x] = alpha << 24 | rgb;
    }
  return CTexture::CreateFromPixels("partial_redraw_sheet", 64, 32, std::move(px));
}

// `copiesOnly`: upright and at their own size, not mirrored: the copies SDL's blitter draws
// as the back end does.
Sprite RandomSprite(std::mt19937& rng, bool copiesOnly = false) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Sprite s;
  float cellX = 8.0f * pick(0, 7), cellY = 8.0f * pick(0, 3);
  const float w = 8.0f * pick(1, 2), h = 8.0f * pick(1, 2);
  if (copiesOnly) cellX = std::min(cellX, 64 - w), cellY = std::min(cellY, 32 - h);  // within the sheet
  const bool mirrored = pick(0, 5) == 0 && !copiesOnly;
  s.src = mirrored ? rect{cellX + w, cellY, -w, h} : rect{cellX, cellY, w, h};
  const float scale = pick(0, 3) == 0 && !copiesOnly ? 0.5f * pick(1, 5) : 1.0f;
  // Each number drawn in a statement of its own: the operands of one expression may be evaluated
  // in any order, and every compiler would play a script of its own.
  const int x = pick(-20, kWidth + 4);
  const float half = pick(0, 3) == 0 ? 0.5f : 0.0f;
  const int y = pick(-20, kHeight + 4);
  s.dst = rect{static_cast<float>(x) + half, static_cast<float>(y), w * scale, h * scale};
  const uint32_t alphas[] = {0xFF, 0xFF, 0xFF, 0x80, 0x30, 0};
  const uint32_t tints[] = {0xFFFFFF, 0xFFFFFF, 0x80C0FF, 0xFF4020};
  const uint32_t alpha = alphas[pick(0, 5)];
  s.argb = alpha << 24 | tints[pick(0, 3)];
  s.angle = pick(0, 6) == 0 && !copiesOnly ? pick(1, 0xFFFF) : 0;
  return s;
}

// Where a sprite is put into a list is drawn before the sprite or after it: two scripts from one
// seed, both kept, as each once found a fault the other did not.
enum class Insert { kPlaceFirst, kSpriteFirst };

// A title's worth of stillness with a few changes a frame, now and then a larger one.
// `copiesOnly`: textured copies alone (RandomSprite's), no untextured quads.
std::vector<Frame> MakeScript(int frames, Insert insert, bool copiesOnly = false) {
  std::mt19937 rng(20261214);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Frame f{0xFF203040u, 1, {}};
  const int lists = copiesOnly ? 2 : 4;
  for (int l = 0; l < lists; ++l)
    for (int i = 0; i < 8; ++i) f.sprites[l].push_back(RandomSprite(rng, copiesOnly));
  std::vector<Frame> script;
  for (int n = 0; n < frames; ++n) {
    const int changes = pick(0, 9) == 0 ? pick(5, 30) : pick(0, 3);
    for (int c = 0; c < changes; ++c) {
      auto& list = f.sprites[pick(0, lists - 1)];
      const int what = pick(0, 9);
      if (what == 0 || list.empty()) {
        Sprite added{};
        if (insert == Insert::kSpriteFirst) added = RandomSprite(rng, copiesOnly);
        const int at = pick(0, static_cast<int>(list.size()));
        if (insert == Insert::kPlaceFirst) added = RandomSprite(rng, copiesOnly);
        list.insert(list.begin() + at, added);
      } else {
        const size_t i = static_cast<size_t>(pick(0, static_cast<int>(list.size()) - 1));
        if (what == 1) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else if (what <= 5) list[i].dst.x += static_cast<float>(pick(-3, 3)), list[i].dst.y += static_cast<float>(pick(-2, 2));
        else if (what <= 7) list[i].argb = RandomSprite(rng, copiesOnly).argb;
        else list[i] = RandomSprite(rng, copiesOnly);
      }
    }
    if (pick(0, 40) == 0) f.clear = 0xFF000000u | static_cast<uint32_t>(pick(0, 0xFFFFFF));
    if (pick(0, 60) == 0) f.filter ^= 1;
    script.push_back(f);
  }
  return script;
}

// How a script is drawn: whole or in part, the copies blended by the back end or all by SDL, on
// a target of the given format.
struct Way {
  bool whole = false;
  bool direct = true;
  uint32_t format = SDL_PIXELFORMAT_ARGB8888;
  int bands = 1;
};

// Draws the script on a fresh software target and returns every frame's pixels.
std::vector<std::vector<uint32_t>> Play(const std::vector<Frame>& script, CTexture* sheet, Way way) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, way.format);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  EXPECT_NE(renderer, nullptr) << SDL_GetError();
  std::vector<std::vector<uint32_t>> frames;
  if (!renderer) return frames;
  LunaBackend::Install(renderer, surface);
  LunaBackend::DrawCopiesDirectlyForTest(way.direct);
  LunaBackend::SetDrawBandsForTest(way.bands);
  CSprite2D* batches[4];
  for (int b = 0; b < 4; ++b) {
    batches[b] = CSprite2D::Create(6 * 64, 1, 0);
    if (b != 2) batches[b]->SetTexture(0, sheet);
  }
  const int blends[4] = {1, 2, 1, 4};
  for (const Frame& f : script) {
    Luna3D::SetFilterEnable(f.filter);
    Luna3D::Clear(f.clear);
    for (int b = 0; b < 4; ++b) {
      batches[b]->ResetBuffer();
      for (const Sprite& s : f.sprites[b]) {
        if (s.angle) batches[b]->DrawSquareRotate(&s.dst, 32767.0f, &s.src, s.argb, s.angle, 1, 0, 0);
        else batches[b]->DrawSquare(&s.dst, 32767.0f, &s.src, s.argb);
      }
      Luna3D::SetBlendingType(blends[b]);
      batches[b]->Rendering();
    }
    if (way.whole) LunaBackend::ForgetLastFrame();
    Luna3D::Refresh();
    std::vector<uint32_t> px(static_cast<size_t>(kWidth) * kHeight);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kWidth * 4), 0);
    frames.push_back(std::move(px));
  }
  for (CSprite2D* b : batches) b->Release();
  LunaBackend::DrawCopiesDirectlyForTest(true);
  LunaBackend::SetDrawBandsForTest(0);
  LunaBackend::Uninstall();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  Luna3D::SetFilterEnable(1);
  return frames;
}
}  // namespace

// The first frame (of at most five) that differs between two playings of a script, in the bits
// of `compared`.
// Whether the bytes of `a` and `b` that `compared` names differ by at most `steps` each.
bool Within(uint32_t a, uint32_t b, uint32_t compared, int steps) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (((compared >> shift) & 0xFF) == 0) continue;
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > steps) return false;
  }
  return true;
}

void ExpectSameFrames(const std::vector<std::vector<uint32_t>>& a, const std::vector<std::vector<uint32_t>>& b,
                      size_t frames, const char* first, const char* second, uint32_t compared = 0xFFFFFFFFu,
                      int steps = 0) {
  ASSERT_EQ(a.size(), frames);
  ASSERT_EQ(b.size(), frames);
  int differing = 0;
  for (size_t n = 0; n < frames && differing < 5; ++n) {
    for (size_t i = 0; i < a[n].size(); ++i) {
      if (Within(a[n][i], b[n][i], compared, steps)) continue;
      ADD_FAILURE() << "frame " << n << " differs first at x " << i % kWidth << " y " << i / kWidth << std::hex
                    << ": " << a[n][i] << " " << first << ", " << b[n][i] << " " << second;
      ++differing;
      break;
    }
  }
}

TEST(PartialRedraw, EveryFrameEqualsTheSameFrameDrawnWhole) {
  CTexture* sheet = MakeSheet();
  ASSERT_NE(sheet, nullptr);
  for (Insert insert : {Insert::kPlaceFirst, Insert::kSpriteFirst}) {
    SCOPED_TRACE(insert == Insert::kPlaceFirst ? "place drawn first" : "sprite drawn first");
    const std::vector<Frame> script = MakeScript(400, insert);
    ExpectSameFrames(Play(script, sheet, Way{}), Play(script, sheet, Way{.whole = true}), script.size(),
                     "drawn in part", "drawn whole");
  }
  sheet->Release();
}

// Drawn in bands of rows side by side, whole or in part, a frame is the same to the pixel.
TEST(PartialRedraw, FramesDrawnInBandsEqualTheSameFramesDrawnInOnePass) {
  CTexture* sheet = MakeSheet();
  ASSERT_NE(sheet, nullptr);
  const std::vector<Frame> script = MakeScript(200, Insert::kSpriteFirst);
  for (int bands : {2, 3, 7}) {
    SCOPED_TRACE(bands);
    ExpectSameFrames(Play(script, sheet, Way{.bands = bands}), Play(script, sheet, Way{}), script.size(),
                     "in bands", "in one pass");
    ExpectSameFrames(Play(script, sheet, Way{.whole = true, .bands = bands}), Play(script, sheet, Way{.whole = true}),
                     script.size(), "whole in bands", "whole in one pass");
  }
  sheet->Release();
}

// Where no helper thread can be started (a task limit used up), frames asked to be drawn in more
// bands than there are helpers are drawn by the threads there are, the same to the pixel.
TEST(PartialRedraw, FramesAskedInBandsWithoutHelperThreadsEqualTheSameFramesInOnePass) {
  CTexture* sheet = MakeSheet();
  ASSERT_NE(sheet, nullptr);
  const std::vector<Frame> script = MakeScript(100, Insert::kSpriteFirst);
  LunaLog::StartCapture();
  LunaThread::FailStartForTest(true);
  // More bands than any other test asks for: at least one helper is missing.
  const auto inBands = Play(script, sheet, Way{.bands = 12});
  LunaThread::FailStartForTest(false);
  ExpectSameFrames(inBands, Play(script, sheet, Way{}), script.size(), "in bands without helpers", "in one pass");
  const std::vector<std::string>& log = LunaLog::Captured();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "[Luna] a helper thread could not be started (Resource temporarily unavailable): the frames are "
                       "drawn in fewer bands\n"),
            1);  // one try: no more are made after a helper that could not be started
  LunaLog::StopCapture();
  LunaLog::ClearCaptured();
  sheet->Release();
}

// The colours, which are what a window shows: the target's own alpha is shown nowhere, and SDL
// rounds it differently from one version to another (0xfe from 2.32 where 2.26 and the back end
// give 0xfd). SDL 3 under SDL 2's interface (sdl2-compat, whose versions count from x.y.50) blends
// with a rounding of its own, which over this whole script comes to three steps from SDL 2's in a
// colour at most: there three steps are taken as the same colour, where SDL 2's own must match to
// the bit.
TEST(PartialRedraw, CopiesBlendedHereEqualSdlsOwnOnEitherTarget) {
  CTexture* sheet = MakeSheet();
  ASSERT_NE(sheet, nullptr);
  SDL_version running{};
  SDL_GetVersion(&running);
  const int steps = running.patch >= 50 ? 3 : 0;
  const std::vector<Frame> script = MakeScript(400, Insert::kSpriteFirst, true);
  for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    ExpectSameFrames(Play(script, sheet, Way{.format = format}),
                     Play(script, sheet, Way{.direct = false, .format = format}), script.size(), "blended here",
                     "by SDL", 0x00FFFFFFu, steps);
  }
  sheet->Release();
}

// A texture released by its last holder before the present is still drawn from, and a texture
// made afterwards at the same place is not taken for the old one.
TEST(PartialRedraw, ATextureReleasedBeforeThePresentIsStillDrawn) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  LunaBackend::Install(renderer);
  const int textures = CTexture::LiveCount();
  const rect dst{0, 0, 8, 8}, src{0, 0, 4, 4};
  uint32_t shown[2] = {};
  const uint32_t colours[2] = {0xFF20C040u, 0xFFC02040u};
  for (int k = 0; k < 2; ++k) {
    CTexture* t = CTexture::CreateFromPixels(k ? "partial_redraw_b" : "partial_redraw_a", 4, 4,
                                             std::vector<uint32_t>(16, colours[k]));
    CSprite2D* batch = CSprite2D::Create(6, 1, 0);
    batch->SetTexture(0, t);
    t->Release();
    Luna3D::Clear(0xFF000000u);
    batch->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFF);
    Luna3D::SetBlendingType(1);
    batch->Rendering();
    batch->Release();  // the texture's last holder
    Luna3D::Refresh();
    SDL_Rect at{4, 4, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &shown[k], 4), 0);
  }
  EXPECT_EQ(shown[0], colours[0]);
  EXPECT_EQ(shown[1], colours[1]);
  EXPECT_EQ(CTexture::LiveCount(), textures);  // both gone after their presents
  LunaBackend::Uninstall();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace partial_redraw_test
}  // namespace
