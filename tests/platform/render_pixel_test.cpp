// What the SDL back end puts on screen, read back from real renderers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "platform/LunaLog.h"

namespace {
namespace render_pixel_test {

namespace {
constexpr uint32_t kClear = 0xff5a5a78;

uint32_t ReadPixel(SDL_Renderer* r, int x, int y) {
  uint32_t px = 0;
  SDL_Rect area{x, y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0) << SDL_GetError();
  return px | 0xFF000000u;
}

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

void ExpectColourNear(uint32_t got, uint32_t want, int tolerance = 1) {
  for (int shift : {16, 8, 0})
    EXPECT_NEAR(Channel(got, shift), Channel(want, shift), tolerance) << std::hex << got << " vs " << want;
}

// One batch of a texture: left half red, right half blue.
struct Scene {
  CTexture* texture = nullptr;
  CSprite2D* batch = nullptr;
  Scene() {
    std::vector<uint32_t> px(16 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) px[y * 16 + x] = x < 8 ? 0xFFFF0000u : 0xFF0000FFu;
    texture = CTexture::CreateFromPixels("render_pixel_test", 16, 8, std::move(px));
    batch = CSprite2D::Create(600, 1, 0);
    batch->SetTexture(0, texture);
    texture->Release();  // the batch holds it
  }
  ~Scene() { batch->Release(); }
  // One quad, presented: the software renderer draws a frame at its present.
  void Draw(const rect& dst, const rect& src, uint32_t argb, int blend) {
    batch->ResetBuffer();
    batch->DrawSquare(&dst, 32767.0f, &src, argb);
    batch->UpdateBuffer();
    Luna3D::SetBlendingType(blend);
    batch->Rendering();
    if (present) Luna3D::Refresh();
  }
  bool present = true;
};

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  SoftwareTarget() { LunaBackend::Install(renderer); }
  ~SoftwareTarget() {
    LunaBackend::Uninstall();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};
}  // namespace

TEST(SdlBackend, DrawsQuadsMirroredCulledAndBlended) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  Luna3D::SetFilterEnable(0);
  Scene scene;
  const rect whole{0, 0, 16, 8};

  Luna3D::Clear(kClear);
  scene.Draw({0, 0, 16, 8}, whole, 0xFFFFFFFF, 1);
  EXPECT_EQ(ReadPixel(target.renderer, 2, 4), 0xFFFF0000u);
  EXPECT_EQ(ReadPixel(target.renderer, 13, 4), 0xFF0000FFu);
  EXPECT_EQ(ReadPixel(target.renderer, 20, 4), kClear);

  // A negative source width mirrors: blue on the left.
  Luna3D::Clear(kClear);
  scene.Draw({0, 0, 16, 8}, {16, 0, -16, 8}, 0xFFFFFFFF, 1);
  EXPECT_EQ(ReadPixel(target.renderer, 2, 4), 0xFF0000FFu);
  EXPECT_EQ(ReadPixel(target.renderer, 13, 4), 0xFFFF0000u);

  // A negative destination width draws nothing at all.
  Luna3D::Clear(kClear);
  scene.Draw({16, 0, -16, 8}, whole, 0xFFFFFFFF, 1);
  for (int x : {1, 8, 14}) EXPECT_EQ(ReadPixel(target.renderer, x, 4), kClear);

  // The quad's colour multiplies the texture; alpha blends over the frame.
  Luna3D::Clear(kClear);
  scene.Draw({0, 0, 16, 8}, whole, 0x80FFFFFF, 1);
  ExpectColourNear(ReadPixel(target.renderer, 2, 4), 0xFFAC2D3C, 2);

  // Additive: source times alpha added.
  Luna3D::Clear(kClear);
  scene.Draw({0, 0, 16, 8}, whole, 0x20FFFFFF, 2);
  ExpectColourNear(ReadPixel(target.renderer, 2, 4), 0xFF7A5A78, 1);
  Luna3D::SetFilterEnable(1);
}

// One copy of the scene's texture per case, drawn under either filter; each case reads the frame
// along y 4.
struct CopyCase {
  const char* what;
  rect dst, src;
  uint32_t argb;
  std::vector<std::pair<int, uint32_t>> expect;  // x, colour
};
void ExpectCopies(SDL_Renderer* renderer, Scene& scene, const std::vector<CopyCase>& cases) {
  for (int filter : {0, 1}) {
    Luna3D::SetFilterEnable(filter);
    for (const CopyCase& c : cases) {
      Luna3D::Clear(kClear);
      scene.Draw(c.dst, c.src, c.argb, 1);
      for (const auto& [x, colour] : c.expect)
        EXPECT_EQ(ReadPixel(renderer, x, 4), colour) << c.what << ", filter " << filter << ", x " << x;
    }
  }
  Luna3D::SetFilterEnable(1);
}

// Columns 0-7 of the scene's texture are red, 8-15 blue.
TEST(SdlBackend, SoftwareCopiesKeepEveryTexelUnderEitherFilter) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  Scene scene;
  constexpr uint32_t R = 0xFFFF0000u, B = 0xFF0000FFu, C = kClear;
  ExpectCopies(target.renderer, scene,
               {
                   {"whole, one to one", {0, 0, 16, 8}, {0, 0, 16, 8}, 0xFFFFFFFF, {{0, R}, {7, R}, {8, B}, {15, B}, {16, C}}},
                   {"mirrored", {0, 0, 16, 8}, {16, 0, -16, 8}, 0xFFFFFFFF, {{0, B}, {7, B}, {8, R}, {15, R}, {16, C}}},
                   {"a cell of the sheet", {10, 0, 8, 8}, {4, 0, 8, 8}, 0xFFFFFFFF,
                    {{9, C}, {10, R}, {13, R}, {14, B}, {17, B}, {18, C}}},
                   {"tinted", {0, 0, 16, 8}, {0, 0, 16, 8}, 0xFF808080, {{7, 0xFF800000u}, {8, 0xFF000080u}}},
               });
  // Twice the size under nearest filtering: each texel two pixels wide.
  Luna3D::SetFilterEnable(0);
  Luna3D::Clear(kClear);
  scene.Draw({0, 0, 32, 16}, {0, 0, 16, 8}, 0xFFFFFFFF, 1);
  EXPECT_EQ(ReadPixel(target.renderer, 15, 4), R);
  EXPECT_EQ(ReadPixel(target.renderer, 16, 4), B);
  EXPECT_EQ(ReadPixel(target.renderer, 31, 4), B);
  Luna3D::SetFilterEnable(1);
}

// A copy stretched far past any frame, or taken from texture coordinates far past its texture (a
// broken size or scale), is drawn as far as it shows, with no size converted to an integer it
// does not fit.
TEST(SdlBackend, CopiesFarLargerThanAnyFrameOrTextureDrawWhatShows) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  Scene scene;
  constexpr uint32_t R = 0xFFFF0000u, B = 0xFF0000FFu, C = kClear, W = 0xFFFFFFFFu;
  ExpectCopies(target.renderer, scene,
               {
                   {"3e9 pixels wide: its first texel", {0, 0, 3e9f, 8}, {0, 0, 16, 8}, W, {{0, R}, {40, R}, {63, R}}},
                   {"a source 1e12 texels wide: the texture's last column", {0, 0, 16, 8}, {0, 0, 1e12f, 8}, W,
                    {{0, B}, {15, B}, {16, C}}},
                   {"a source 1e12 texels before it: its first column", {0, 0, 16, 8}, {-1e12f, 0, 16, 8}, W,
                    {{0, R}, {15, R}, {16, C}}},
                   {"infinitely wide: nothing", {0, 0, HUGE_VALF, 8}, {0, 0, 16, 8}, W, {{0, C}, {40, C}}},
               });
}

// Upright quads and turned ones (drawn as triangles) mixed in one batch keep their order and
// their own colours.
TEST(SdlBackend, UprightAndTurnedQuadsOfOneBatchDrawInOrder) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  Luna3D::SetFilterEnable(0);
  Scene scene;
  const rect red{0, 0, 8, 8}, blue{8, 0, 8, 8};
  const rect at{20, 8, 8, 8};
  const auto upright = [&](const rect& src, uint32_t argb) { scene.batch->DrawSquare(&at, 32767.0f, &src, argb); };
  const auto turned = [&](const rect& src, uint32_t argb) {  // an eighth of a turn: drawn as triangles
    scene.batch->DrawSquareRotate(&at, 32767.0f, &src, argb, 0x2000, 1, 0, 0);
  };
  for (bool uprightFirst : {true, false}) {
    Luna3D::Clear(kClear);
    scene.batch->ResetBuffer();
    if (uprightFirst) {
      upright(red, 0x40FFFFFF);  // faint, so a tint carried over would show
      turned(blue, 0xFFFFFFFF);
    } else {
      turned(red, 0xFFFFFFFF);
      upright(blue, 0xFFFFFFFF);
    }
    Luna3D::SetBlendingType(1);
    scene.batch->Rendering();
    Luna3D::Refresh();
    EXPECT_EQ(ReadPixel(target.renderer, 24, 12), 0xFF0000FFu) << "upright first " << uprightFirst;
  }
  Luna3D::SetFilterEnable(1);
}

// The software renderer draws from the texture's own pixels: making SDL's copy of a large
// picture (zero-filled first) would stall the frame that loads it.
TEST(SdlBackend, ATextureOnTheSoftwareRendererKeepsItsOwnPixelsAndNoSdlCopy) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  CTexture* t = CTexture::CreateFromPixels("render_pixel_upload", 4, 4, std::vector<uint32_t>(16, 0xFF00FF00u));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->backend, nullptr);
  EXPECT_EQ(t->Pixels(), std::vector<uint32_t>(16, 0xFF00FF00u));
  t->Release();
}

// SDL's software renderer has no subtractive blend. A frame it scales (a full screen), or a
// renderer whose target is no window surface, is drawn by the back end into a picture of its own
// and scaled at the present: subtractive batches are drawn right there too, with no stand-in.
TEST(SdlBackend, SubtractiveBlendIsDrawnRightInAScaledFrame) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr);
  SDL_BlendMode sub = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                                 SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                                 SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  if (SDL_SetRenderDrawBlendMode(target.renderer, sub) == 0) GTEST_SKIP() << "software renderer accepts it";
  ASSERT_EQ(SDL_RenderSetLogicalSize(target.renderer, 32, 16), 0);  // the 64 x 32 target shows it twice as large
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  Luna3D::SetFilterEnable(0);
  Scene scene;
  CTexture* white = CTexture::CreateFromPixels("render_pixel_white", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  scene.batch->SetTexture(0, white);
  white->Release();
  for (int i = 0; i < 2; ++i) {
    Luna3D::Clear(kClear);
    scene.Draw({0, 0, 8, 8}, {0, 0, 4, 4}, 0x20FFFFFF, 4);
  }
  LunaLog::StopCapture();
  EXPECT_TRUE(LunaLog::Captured().empty());
  EXPECT_FALSE(LunaBackend::SubtractiveFallbackUsed());
  ExpectColourNear(ReadPixel(target.renderer, 6, 6), 0xFF3A3A58, 1);  // frame pixel 3, 3
  ExpectColourNear(ReadPixel(target.renderer, 40, 6), kClear, 1);
  LunaLog::ClearCaptured();
  Luna3D::SetFilterEnable(1);
}

// The real subtractive mode: dst - src * alpha, on the GLES2 renderer (as the game asks for it
// first), here through SDL's offscreen video driver. The GL driver is loaded and unloaded in a
// child process, so what it keeps for itself is no concern of this program's leak check.
namespace {
std::string Hex(uint32_t v) {
  char b[16];
  snprintf(b, sizeof b, "%08X", v);
  return b;
}

bool Near(uint32_t got, uint32_t want, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(Channel(got, shift) - Channel(want, shift)) > tolerance) return false;
  return true;
}

std::string SubtractOnGles() {
  if (SDL_VideoInit("offscreen") != 0) return std::string("skip: no offscreen video driver: ") + SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 32, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!window) return std::string("skip: no GL window: ") + SDL_GetError();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_RendererInfo info{};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  if (!renderer || std::string(info.name) != "opengles2") return "skip: no renderer here supports it (no GLES2)";
  LunaBackend::Install(renderer);
  Scene scene;
  scene.present = false;  // GL's back buffer is read before it is presented
  std::string result;
  // The texture's filtering reaches the card: a red and blue texture drawn larger, filtered,
  // mixes the two where they meet.
  Luna3D::SetFilterEnable(1);
  Luna3D::Clear(kClear);
  scene.Draw({0, 0, 32, 16}, {0, 0, 16, 8}, 0xFFFFFFFF, 1);
  const uint32_t meeting = ReadPixel(renderer, 16, 4);
  if (Channel(meeting, 16) < 0x20 || Channel(meeting, 0) < 0x20) result += " unfiltered " + Hex(meeting);
  Luna3D::SetFilterEnable(0);
  CTexture* white = CTexture::CreateFromPixels("render_pixel_white", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  scene.batch->SetTexture(0, white);
  white->Release();
  Luna3D::Clear(kClear);
  scene.Draw({0, 0, 16, 8}, {0, 0, 4, 4}, 0x20FFFFFF, 4);
  // Untextured batches subtract too.
  CSprite2D* plain = CSprite2D::Create(60, 1, 0);
  rect dst{32, 0, 16, 8};
  plain->DrawSquare(&dst, 32767.0f, nullptr, 0x20FFFFFF);
  Luna3D::SetBlendingType(4);
  plain->Rendering();
  plain->Release();
  uint32_t textured = ReadPixel(renderer, 4, 4), untextured = ReadPixel(renderer, 40, 4),
           outside = ReadPixel(renderer, 20, 4);
  if (!Near(textured, 0xFF3A3A58, 1)) result += " textured " + Hex(textured);
  if (!Near(untextured, 0xFF3A3A58, 1)) result += " untextured " + Hex(untextured);
  if (outside != kClear) result += " outside " + Hex(outside);
  if (LunaBackend::SubtractiveFallbackUsed()) result += " fell back";
  return result.empty() ? "ok" : "fail:" + result;
}
}  // namespace

TEST(SdlBackend, SubtractiveBlendTakesSourceTimesAlphaFromTheFrame) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    std::string r = SubtractOnGles();
    ssize_t ignored = write(fds[1], r.data(), r.size());
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  std::string result;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended abnormally: " << result;
  if (result.rfind("skip", 0) == 0) GTEST_SKIP() << result;
  EXPECT_EQ(result, "ok");  // white at alpha 0x20 over 5A5A78 gives 3A3A58, filtering reaches the card
}

}  // namespace render_pixel_test
}  // namespace
