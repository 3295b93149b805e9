// A frame scaled to fit a larger window (a full screen) on SDL's software renderer: the back end
// draws it at its own size and SDL scales it onto the window at the present. That scaling must
// make nothing per frame (a window-sized surface made and cleared each frame took a whole core
// at a full screen), keep the 4:3 picture between black bars and scale as the texture-filter
// option says.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/FullScreen.h"
#include "platform/Luna3D.h"

namespace {
namespace full_screen_test {

namespace {
// The frame is 80 x 60; what it is shown on, 320 x 120: twice as large, between bars 80 wide.
constexpr int kFrameW = 80, kFrameH = 60, kOutW = 320, kOutH = 120, kBar = 80;
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// SDL's allocations while a counter is installed, passed on to the functions SDL had: how many,
// and the largest.
struct AllocationCount {
  static inline std::atomic<int> count{0};
  static inline std::atomic<size_t> largest{0};
  static void Note(size_t n) {
    ++count;
    for (size_t seen = largest; n > seen && !largest.compare_exchange_weak(seen, n);) {
    }
  }
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static void* Malloc(size_t n) {
    Note(n);
    return malloc_(n);
  }
  static void* Calloc(size_t n, size_t size) {
    Note(n * size);
    return calloc_(n, size);
  }
  static void* Realloc(void* p, size_t n) {
    Note(n);
    return realloc_(p, n);
  }
  AllocationCount() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    count = 0;
    largest = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~AllocationCount() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
};

// What the frame is shown on: a window of SDL's dummy video driver (its surface has no alpha, as
// an X11 window's has none), or a surface a test renderer draws into: 32-bit of either kind, or
// 16-bit, as a window on a display of depth 16 has, or of 10 bits a colour, as at depth 30.
struct Output {
  const char* what;
  bool window;
  uint32_t format;  // of the surface, when it is no window
};

struct Shown {
  SDL_Window* window = nullptr;
  SDL_Surface* own = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit Shown(const Output& o) {
    if (o.window) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
      window = SDL_CreateWindow("full screen test", 0, 0, kOutW, kOutH, SDL_WINDOW_HIDDEN);
      renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    } else {
      own = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, o.format);
      renderer = own ? SDL_CreateSoftwareRenderer(own) : nullptr;
    }
    if (!renderer) return;
    SDL_RenderSetLogicalSize(renderer, kFrameW, kFrameH);
    LunaBackend::Install(renderer, own);
  }
  ~Shown() {
    LunaBackend::Uninstall();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (own) SDL_FreeSurface(own);
    if (window) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  SDL_Surface* Surface() const { return window ? SDL_GetWindowSurface(window) : own; }
  // A pixel of what was presented, as 0xFFRRGGBB.
  uint32_t Pixel(int x, int y) const {
    const SDL_Surface* s = Surface();
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    uint32_t v = 0;
    if (s->format->BytesPerPixel == 2) v = reinterpret_cast<const uint16_t*>(row)[x];
    else v = reinterpret_cast<const uint32_t*>(row)[x];
    Uint8 r = 0, g = 0, b = 0;
    const SDL_PixelFormat* f = s->format;
    if (f->format == SDL_PIXELFORMAT_ARGB2101010) {
      // Read here: SDL 2.26 reads 10 bits a colour wrong.
      r = static_cast<Uint8>(((v & f->Rmask) >> f->Rshift) >> 2);
      g = static_cast<Uint8>(((v & f->Gmask) >> f->Gshift) >> 2);
      b = static_cast<Uint8>(((v & f->Bmask) >> f->Bshift) >> 2);
    } else {
      SDL_GetRGB(v, f, &r, &g, &b);
    }
    return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  }
};

// Frames of a quad, left half red and right half blue, over the whole frame but `shift` pixels
// lower each time (so every frame has something to draw), each presented.
void PresentFrames(int frames, int firstShift) {
  std::vector<uint32_t> px(16 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) px[static_cast<size_t>(y) * 16 + x] = x < 8 ? kRed : kBlue;
  CTexture* texture = CTexture::CreateFromPixels("full_screen_test", 16, 8, std::move(px));
  CSprite2D* batch = CSprite2D::Create(6, 1, 0);
  batch->SetTexture(0, texture);
  texture->Release();
  const rect src{0, 0, 16, 8};
  for (int n = 0; n < frames; ++n) {
    const rect dst{0, static_cast<float>(firstShift + n), kFrameW, kFrameH};
    Luna3D::Clear(0xFF000000u);
    batch->ResetBuffer();
    batch->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFFu);
    batch->UpdateBuffer();
    Luna3D::SetBlendingType(1);
    batch->Rendering();
    Luna3D::Refresh();
  }
  batch->Release();
}

// The bytes SDL holds of what it allocated while one of these is installed, passed on to the
// functions SDL had.
struct LiveBytes {
  static inline std::mutex lock;
  static inline std::unordered_map<void*, size_t> sizes;
  static inline long long bytes = 0;
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static void Note(void* p, size_t n) {
    if (!p) return;
    std::lock_guard<std::mutex> hold(lock);
    sizes[p] = n;
    bytes += static_cast<long long>(n);
  }
  static void Forget(void* p) {
    std::lock_guard<std::mutex> hold(lock);
    const auto it = sizes.find(p);
    if (it == sizes.end()) return;
    bytes -= static_cast<long long>(it->second);
    sizes.erase(it);
  }
  static void* Malloc(size_t n) {
    void* p = malloc_(n);
    Note(p, n);
    return p;
  }
  static void* Calloc(size_t n, size_t size) {
    void* p = calloc_(n, size);
    Note(p, n * size);
    return p;
  }
  static void* Realloc(void* p, size_t n) {
    void* q = realloc_(p, n);
    if (q || n == 0) {
      if (p) Forget(p);
      Note(q, n);
    }
    return q;
  }
  static void Free(void* p) {
    if (p) Forget(p);
    free_(p);
  }
  static long long Now() {
    std::lock_guard<std::mutex> hold(lock);
    return bytes;
  }
  LiveBytes() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    sizes.clear();
    bytes = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
  }
  ~LiveBytes() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
};

const Output kOutputs[] = {
    {"a window", true, 0},
    {"a surface without alpha", false, SDL_PIXELFORMAT_RGB888},
    {"a surface with alpha", false, SDL_PIXELFORMAT_ARGB8888},
    {"a surface of 16-bit pixels", false, SDL_PIXELFORMAT_RGB565},
    {"a surface of 10 bits a colour", false, SDL_PIXELFORMAT_ARGB2101010},
};
}  // namespace

// Once the first scaled frame has made what it needs, further frames make no picture in SDL: SDL 2
// makes nothing at all, SDL 3 under SDL 2's interface a few small records of its own for each
// copy it scales, none of them as large as a row of the window.
TEST(FullScreen, AScaledPresentMakesNothing) {
  for (const Output& o : kOutputs) {
    SCOPED_TRACE(o.what);
    Shown shown(o);
    ASSERT_NE(shown.renderer, nullptr) << SDL_GetError();
    for (int filter : {1, 0}) {
      Luna3D::SetFilterEnable(filter);
      PresentFrames(2, 0);
      int made = 0;
      size_t largest = 0;
      {
        AllocationCount counting;
        PresentFrames(3, 2);
        made = AllocationCount::count;
        largest = AllocationCount::largest;
      }
      SDL_version linked{};
      SDL_GetVersion(&linked);
      if (linked.patch < 50) {  // SDL 2 itself, not sdl2-compat
        EXPECT_EQ(made, 0) << "filter " << filter;
      }
      EXPECT_LT(largest, static_cast<size_t>(kOutW) * 4) << made << " made, filter " << filter;
    }
    Luna3D::SetFilterEnable(1);
  }
}

// The picture twice as large between black bars; where red meets blue, smoothed pixels only with
// the linear filter.
TEST(FullScreen, AScaledFrameKeepsItsBarsAndScalesAsTheFilterOptionSays) {
  for (const Output& o : kOutputs) {
    for (int filter : {1, 0}) {
      SCOPED_TRACE(std::string(o.what) + (filter ? ", linear" : ", nearest"));
      Shown shown(o);
      ASSERT_NE(shown.renderer, nullptr) << SDL_GetError();
      Luna3D::SetFilterEnable(filter);
      PresentFrames(1, 0);
      const int y = kOutH / 2;
      EXPECT_EQ(shown.Pixel(0, y), 0xFF000000u);
      EXPECT_EQ(shown.Pixel(kBar - 1, y), 0xFF000000u);
      EXPECT_EQ(shown.Pixel(kOutW - kBar, y), 0xFF000000u);
      EXPECT_EQ(shown.Pixel(kOutW - 1, y), 0xFF000000u);
      EXPECT_EQ(shown.Pixel(kBar + 10, y), kRed);
      EXPECT_EQ(shown.Pixel(kOutW - kBar - 10, y), kBlue);
      int mixed = 0;
      for (int x = kBar; x < kOutW - kBar; ++x) {
        const uint32_t p = shown.Pixel(x, y);
        if (p != kRed && p != kBlue) ++mixed;
      }
      if (filter) EXPECT_GT(mixed, 0);
      else EXPECT_EQ(mixed, 0);
      Luna3D::SetFilterEnable(1);
    }
  }
}

// Full screen left on a window whose pixels are not of 32 bits: the picture is shown at its own
// size again, and the picture scaled to the full screen's size is not kept for the rest of the
// run (at 4K it holds 25 MB).
TEST(FullScreen, LeavingItFreesTheScaledPicture) {
  Shown shown(kOutputs[3]);
  ASSERT_NE(shown.renderer, nullptr) << SDL_GetError();
  LiveBytes live;
  PresentFrames(2, 0);  // full screen: the frame scaled to 160 x 120 between the bars
  const long long inFullScreen = LiveBytes::Now();
  constexpr long long kScaled = 2LL * kFrameW * 2 * kFrameH * 4;
  ASSERT_GE(inFullScreen, kScaled) << "the scaled picture was not made while counted";
  // The window at the frame's own size.
  SDL_RenderSetLogicalSize(shown.renderer, 0, 0);
  const SDL_Rect own{0, 0, kFrameW, kFrameH};
  SDL_RenderSetViewport(shown.renderer, &own);
  PresentFrames(2, 0);
  EXPECT_LE(LiveBytes::Now(), inFullScreen - kScaled / 2);
  EXPECT_EQ(shown.Pixel(10, kFrameH / 2), kRed);
  EXPECT_EQ(shown.Pixel(kFrameW - 10, kFrameH / 2), kBlue);
  EXPECT_EQ(shown.Pixel(kFrameW + 10, kFrameH / 2), 0xFF000000u);
}

// Where a window goes back to on leaving full screen: where it was while its centre lies on a
// display; else (its display unplugged meanwhile) centred on the display nearest to that centre,
// its top-left (its title bar) on that display where the window is the larger.
TEST(FullScreen, AWindowLeftOnNoDisplayIsCentredOnOne) {
  const SDL_Rect first{0, 0, 1920, 1080}, second{1920, 0, 1920, 1080}, left{-1280, 0, 1280, 1024};
  const struct {
    const char* what;
    std::vector<SDL_Rect> displays;
    SDL_Rect window, expected;
  } cases[] = {
      {"on the second display", {first, second}, {2201, 240, 800, 600}, {2201, 240, 800, 600}},
      {"the second display gone", {first}, {2201, 240, 800, 600}, {560, 240, 800, 600}},
      {"half off its display, its centre on it", {first}, {1500, -200, 800, 600}, {1500, -200, 800, 600}},
      {"its centre on the display's last column", {first}, {1519, 0, 800, 600}, {1519, 0, 800, 600}},
      {"its centre a column past it", {first}, {1520, 0, 800, 600}, {560, 240, 800, 600}},
      {"its centre below every display", {first, second}, {2500, 1200, 800, 600}, {2480, 240, 800, 600}},
      {"nearer the display on the left", {left, first}, {-2000, 100, 800, 600}, {-1040, 212, 800, 600}},
      {"as near to two displays: the first", {{0, 0, 1000, 1000}, {2001, 0, 1000, 1000}}, {1100, 200, 800, 600},
       {100, 200, 800, 600}},
      {"larger than the display: its top-left on it", {first}, {4000, 0, 2560, 1440}, {0, 0, 2560, 1440}},
      {"wider than the display, not as high", {first}, {4000, 0, 2560, 600}, {0, 240, 2560, 600}},
      {"far out", {first}, {INT_MAX - 800, INT_MIN, 800, 600}, {560, 240, 800, 600}},
      {"no display known", {}, {5000, 5000, 800, 600}, {5000, 5000, 800, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SDL_Rect placed = FullScreen::OnADisplay(c.window, c.displays);
    EXPECT_EQ(placed.x, c.expected.x);
    EXPECT_EQ(placed.y, c.expected.y);
    EXPECT_EQ(placed.w, c.expected.w);
    EXPECT_EQ(placed.h, c.expected.h);
  }
}

}  // namespace full_screen_test
}  // namespace
