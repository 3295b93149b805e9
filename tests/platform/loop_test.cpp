// The message loop: frames only while the window is active, quit, Alt+Enter, caption.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna.h"
#include "platform/Luna3D.h"

namespace {
namespace loop_test {

namespace {
class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Luna::WindowTitle = "loop test";
    Luna::UseFlags = 0;
    Luna::ShowFpsInCaption = 1;
    Luna::SetPacing(false);
    Luna::SetFrameLimit(0);
    ASSERT_TRUE(Luna::Start());
  }
  void TearDown() override { Luna::Shutdown(); }

  static void PushAltEnter() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
  }
  // The game's one window. SDL 2 numbers windows from 1; SDL 3 (under sdl2-compat) numbers them
  // among all its objects, so a window made after a few others may have a high number.
  static SDL_Window* TheWindow() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; !window && id < 65536; ++id) window = SDL_GetWindowFromID(id);
    return window;
  }
  // Alt+Enter twice, a frame each: into full screen and out of it again.
  static void EnterAndLeaveFullScreen(SDL_Window* window) {
    PushAltEnter();
    ASSERT_TRUE(Luna::MessageLoop());
    ASSERT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    PushAltEnter();
    ASSERT_TRUE(Luna::MessageLoop());
    ASSERT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  }
  static void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
  }
};
}  // namespace

TEST_F(LoopTest, GrantsFramesFromCreationUntilTheQuitEvent) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Luna::MessageLoop());
  EXPECT_EQ(Luna::FrameCount(), 5u);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(Luna::MessageLoop());
  EXPECT_FALSE(Luna::MessageLoop());
  EXPECT_EQ(Luna::FrameCount(), 5u);
}

TEST_F(LoopTest, ExitEndsTheLoopAndTheFrameLimitStopsIt) {
  Luna::SetFrameLimit(3);
  int frames = 0;
  while (Luna::MessageLoop()) ++frames;
  EXPECT_EQ(frames, 3);
  Luna::SetFrameLimit(0);
  EXPECT_TRUE(Luna::MessageLoop());
  Luna::Exit();
  EXPECT_FALSE(Luna::MessageLoop());
}

TEST_F(LoopTest, NoFrameWhileTheWindowIsInactive) {
  ASSERT_TRUE(Luna::MessageLoop());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::atomic<bool> regained{false};
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    regained = true;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  EXPECT_TRUE(Luna::MessageLoop());
  EXPECT_TRUE(regained.load());  // the frame came only after the window was active again
  later.join();

  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::thread restore([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  EXPECT_FALSE(Luna::MessageLoop());  // closing while minimised still ends the loop
  restore.join();
}

// A window that lost its focus is active again at a key or mouse-button press in it, as where
// its window manager ended and nobody reports the focus coming back; a release, a motion or the
// pointer coming in is not enough.
TEST_F(LoopTest, APressInTheWindowMakesItActiveAgain) {
  ASSERT_TRUE(Luna::MessageLoop());
  const auto event = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) e.key.keysym.scancode = SDL_SCANCODE_Z;
    if (type == SDL_MOUSEBUTTONDOWN) e.button.button = SDL_BUTTON_LEFT;
    return e;
  };
  for (const Uint32 press : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_MOUSEBUTTONDOWN)}) {
    SCOPED_TRACE(press == SDL_KEYDOWN ? "a key" : "a mouse button");
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    for (const Uint32 type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP}) {
      SDL_Event e = event(type);
      SDL_PushEvent(&e);
    }
    PushWindowEvent(SDL_WINDOWEVENT_ENTER);
    std::atomic<bool> pressed{false};
    std::thread later([&] {
      // Long enough for the loop to have taken every event above, and to be waiting.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pressed = true;
      SDL_Event e = event(press);
      SDL_PushEvent(&e);
    });
    // A loop that is never woken is ended, so that the test fails rather than hangs.
    std::atomic<bool> done{false};
    std::thread guard([&] {
      for (int i = 0; i < 600 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (done) return;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    EXPECT_TRUE(Luna::MessageLoop());
    done = true;
    EXPECT_TRUE(pressed.load());  // the frame came only after the press
    later.join();
    guard.join();
    if (HasFailure()) return;
  }
}

TEST_F(LoopTest, AltEnterTogglesDesktopFullScreen) {
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  PushAltEnter();
  ASSERT_TRUE(Luna::MessageLoop());
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  PushAltEnter();
  ASSERT_TRUE(Luna::MessageLoop());
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(SDL_GetRenderer(window), &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

// Leaving full screen, a window whose centre lies on no display now (its display unplugged under
// the full screen) goes to the middle of one; a window on a display goes back where it was.
TEST_F(LoopTest, LeavingFullScreenPutsAWindowLeftOnNoDisplayOnOne) {
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  const struct {
    const char* what;
    SDL_Point at;
    bool stays;  // else centred
  } cases[] = {
      {"on the display", {display.x + 10, display.y + 20}, true},
      {"right of every display", {display.x + display.w + 500, display.y + 100}, false},
      {"above every display", {display.x, display.y - 2 * display.h}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_SetWindowPosition(window, c.at.x, c.at.y);
    ASSERT_NO_FATAL_FAILURE(EnterAndLeaveFullScreen(window));
    SDL_Point at{};
    SDL_GetWindowPosition(window, &at.x, &at.y);
    int w = 0, h = 0;  // the dummy driver's window keeps the full screen's size
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(at.x, c.stays ? c.at.x : display.x + (display.w - w) / 2);
    EXPECT_EQ(at.y, c.stays ? c.at.y : display.y + (display.h - h) / 2);
  }
}

// A window manager puts back the place it remembers from before the full screen a while after
// the game left it, and that place may lie on a display unplugged meanwhile: a place off every
// display that comes in any of the second of frames after leaving is put on a display, at the
// latest by the frame after it came.
TEST_F(LoopTest, APlaceOffEveryDisplayPutBackLateAfterLeavingFullScreenGoesOnADisplay) {
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  const SDL_Point off{display.x + display.w + 500, display.y + 100};  // right of every display
  for (int k : {1, 2, 15, 30, 59}) {
    SCOPED_TRACE("put back " + std::to_string(k) + " frames after leaving");
    SDL_SetWindowPosition(window, display.x + 10, display.y + 20);
    ASSERT_NO_FATAL_FAILURE(EnterAndLeaveFullScreen(window));
    for (int frame = 1; frame < k; ++frame) ASSERT_TRUE(Luna::MessageLoop());
    SDL_SetWindowPosition(window, off.x, off.y);  // the window manager's late restore
    ASSERT_TRUE(Luna::MessageLoop());
    SDL_Rect at{};
    SDL_GetWindowPosition(window, &at.x, &at.y);
    SDL_GetWindowSize(window, &at.w, &at.h);
    const SDL_Point centre{at.x + at.w / 2, at.y + at.h / 2};
    EXPECT_TRUE(SDL_PointInRect(&centre, &display))
        << "the window at " << at.x << "," << at.y << " (" << at.w << "x" << at.h << ")";
  }
}

TEST_F(LoopTest, PacedFramesRunAtTheFrameRateAndTheCaptionShowsTheCounters) {
  Luna::SetPacing(true);
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  // A little over a second of paced frames rewrites the caption once.
  for (int i = 0; i < 66; ++i) ASSERT_TRUE(Luna::MessageLoop());
  std::string caption = SDL_GetWindowTitle(window);
  EXPECT_EQ(caption.rfind("loop test FPS[", 0), 0u) << caption;
  EXPECT_NE(caption.find("] PPS[0] PPF[0] PPF3D[0]"), std::string::npos) << caption;
  Luna::SetPacing(false);
}

TEST_F(LoopTest, ALostDeviceIsRecoveredAndTexturesSurviveIt) {
  SDL_Renderer* renderer = LunaBackend::Renderer();
  ASSERT_NE(renderer, nullptr);
  CTexture* texture = CTexture::CreateFromPixels("loop_test_reset", 4, 4, std::vector<uint32_t>(16, 0xFF20C040u));
  CSprite2D* batch = CSprite2D::Create(6, 1, 0);
  batch->SetTexture(0, texture);
  texture->Release();  // the batch holds it
  auto frame = [&] {
    Luna3D::Clear(0xff5a5a78);
    batch->ResetBuffer();
    const rect dst{10, 10, 8, 8}, src{0, 0, 4, 4};
    batch->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFF);
    Luna3D::SetBlendingType(1);
    batch->Rendering();
    Luna3D::Refresh();
    uint32_t px = 0;
    SDL_Rect at{13, 13, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0) << SDL_GetError();
    return px | 0xFF000000u;
  };
  ASSERT_TRUE(Luna::MessageLoop());
  EXPECT_EQ(frame(), 0xFF20C040u);

  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&reset);
  ASSERT_TRUE(Luna::MessageLoop());  // the platform drops the renderer's lost copies
  EXPECT_EQ(texture->backend, nullptr);
  EXPECT_EQ(frame(), 0xFF20C040u);  // and draws from the kept pixels
  batch->Release();
}

// SDL_RENDER_DRIVER naming a renderer that does not start here (none but the software one draws
// under the dummy video driver), or one SDL does not have: the game starts on the software
// renderer all the same, as it does without the variable.
TEST(RendererChoice, ARendererSdlRenderDriverNamesThatDoesNotStartLeavesTheSoftwareOne) {
  const char* const previous = getenv("SDL_RENDER_DRIVER");
  const std::string kept = previous ? previous : "";
  Luna::WindowTitle = "renderer choice test";
  Luna::UseFlags = 0;
  Luna::SetPacing(false);
  Luna::SetFrameLimit(0);
  for (const char* asked : {"opengl", "opengles2", "vulkan", "gpu", "no-such-renderer"}) {
    SCOPED_TRACE(asked);
    setenv("SDL_RENDER_DRIVER", asked, 1);
    const bool started = Luna::Start();
    SDL_RendererInfo info{};
    const std::string name =
        started && SDL_GetRendererInfo(LunaBackend::Renderer(), &info) == 0 && info.name ? info.name : "";
    Luna::Shutdown();
    ASSERT_TRUE(started);
    EXPECT_EQ(name, "software");
  }
  if (previous) setenv("SDL_RENDER_DRIVER", kept.c_str(), 1);
  else unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace loop_test
}  // namespace
