// An X server that refuses one of the game's requests (it does so while it is going away: the
// window is freed before the connection, and the next buffer swap is refused) must not end the
// game on the spot, as Xlib's default answer does: the refusal is logged and play goes on.
// The framework first: X11's headers, which SDL_syswm.h brings in, define `None`, a name the
// framework's own header uses.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "platform/DisplayLoss.h"
#include "support/DesktopTools.h"
#include "support/VirtualDisplay.h"

namespace {
namespace display_loss_test {

namespace {

// In the death test's child: a window on the display, the count of refusals so far set to `from`,
// `refusals` requests the server refuses (a window that does not exist destroyed), and status 0
// where the count is then `expected` and the connection stands.
[[noreturn]] void RefuseRequests(const std::string& display, int from, int refusals, int expected) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // The death test shows the child's standard error: why SDL could not reach the display.
    std::fprintf(stderr, "SDL's video did not start on %s: %s\n", display.c_str(), SDL_GetError());
    _exit(10);
  }
  SDL_Window* window = SDL_CreateWindow("display loss test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  if (!window) _exit(11);
  DisplayLoss::Watch(window);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) _exit(12);
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) _exit(13);
  auto destroy = reinterpret_cast<int (*)(Display*, Window)>(dlsym(x11, "XDestroyWindow"));
  auto sync = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(x11, "XSync"));
  if (!destroy || !sync) _exit(14);
  DisplayLoss::SetRefusedRequestsForTest(from);
  for (int i = 0; i < refusals; ++i) {
    destroy(wm.info.x11.display, static_cast<Window>(0x7ffffff0));  // no such window: BadWindow
    sync(wm.info.x11.display, False);
  }
  // _exit: the window and SDL are left as they are, as the leak check would otherwise count them.
  if (DisplayLoss::Lost()) _exit(20);
  _exit(DisplayLoss::RefusedRequests() == expected ? 0 : 21);
}

// A refusal is counted and the game goes on; at the largest int the count stops there instead of
// wrapping round below zero.
TEST(DisplayLossDeathTest, ARequestTheServerRefusesIsLoggedAndPlayGoesOn) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  const struct {
    int from, refusals, expected;
  } cases[] = {
      {0, 1, 1},
      {INT_MAX - 1, 2, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EXIT(RefuseRequests(display.name, c.from, c.refusals, c.expected), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace

}  // namespace display_loss_test
}  // namespace
