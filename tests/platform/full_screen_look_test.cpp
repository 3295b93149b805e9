// A window laid over its display where no window manager ran, and a window manager that starts
// under it: the window is handed over only when two looks in a row find the same. A window manager
// takes the root's redirection first and names the window that shows what it offers a little
// later; one look between the two read it as one without full screen, for good (the window went
// back, and the game said so).
// The framework first: X11's headers define `None`, a name the framework's own header uses.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/FullScreen.h"
#include "platform/LunaLog.h"
#include "support/DesktopTools.h"
#include "support/VirtualDisplay.h"

namespace {
namespace full_screen_look_test {

namespace {
// What the window manager has done when the game looks.
enum class Stage {
  kRedirected,   // it has the root's redirection, and has named no window yet
  kFullScreen,   // it names its window, and lists the full-screen state among those it supports
  kNoFullScreen  // it names its window, and lists no full-screen state
};

// A window manager of the test's own that does nothing but show itself, as far as `stage`.
struct StartingWindowManager {
  Display* display = nullptr;
  Window root = 0, check = 0;
  bool Open(const std::string& name) {
    display = XOpenDisplay(name.c_str());
    if (!display) return false;
    root = DefaultRootWindow(display);
    return true;
  }
  void Reach(Stage stage) {
    XSelectInput(display, root, SubstructureRedirectMask);
    if (stage != Stage::kRedirected && check == 0) {
      check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
      const Atom named = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
      XChangeProperty(display, check, named, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check), 1);
      XChangeProperty(display, root, named, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check), 1);
    }
    if (stage != Stage::kRedirected) {
      std::vector<Atom> supported{XInternAtom(display, "_NET_WM_STATE", False)};
      if (stage == Stage::kFullScreen) supported.push_back(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
      XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(supported.data()), static_cast<int>(supported.size()));
    }
    XSync(display, False);
  }
};

// In the death test's child: the window laid over the display (Alt+Enter with no window manager),
// then a window manager at `stages[i]` at the game's look i + 1. Status 0 where the first line about
// a window manager comes at look `handedAt` and says `said`; what each look logged on standard
// error. The window and SDL are left as they are (_exit), as the leak check would count them.
[[noreturn]] void Look(const std::string& name, const std::vector<Stage>& stages, size_t handedAt, const char* said) {
  setenv("DISPLAY", name.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _exit(10);
  SDL_Window* window = SDL_CreateWindow("full screen look test", 100, 100, 320, 240, 0);
  if (!window) _exit(11);
  LunaLog::StartCapture();
  FullScreen::Toggle(window, nullptr);
  if (LunaLog::Captured().empty()) _exit(12);  // not laid over: no line saying so
  StartingWindowManager manager;
  if (!manager.Open(name)) _exit(13);
  size_t handed = 0;
  std::string line;
  for (size_t look = 1; look <= stages.size() && handed == 0; ++look) {
    manager.Reach(stages[look - 1]);
    // The next call looks: the last look was before `since`, and the window looks twice a second.
    const Uint64 since = SDL_GetTicks64();
    while (SDL_GetTicks64() < since + 500) SDL_Delay(20);
    const size_t before = LunaLog::Captured().size();
    FullScreen::FollowDisplays(window, nullptr);
    for (size_t i = before; i < LunaLog::Captured().size(); ++i) {
      fprintf(stderr, "look %zu: %s", look, LunaLog::Captured()[i].c_str());
      if (handed == 0 && LunaLog::Captured()[i].find("a window manager") != std::string::npos) {
        handed = look;
        line = LunaLog::Captured()[i];
      }
    }
  }
  fflush(stderr);
  _exit(handed == handedAt && line.find(said) != std::string::npos ? 0 : 20);
}

TEST(FullScreenLookDeathTest, AWindowManagerIsLeftTheWindowOnlyWhenTwoLooksInARowAgree) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  constexpr const char* kAsked = "now runs on this display: the full screen is asked of it";
  constexpr const char* kBack = "offers no full screen now runs on this display: the game goes back to its window";
  const struct {
    const char* what;
    std::vector<Stage> stages;
    size_t handedAt;
    const char* said;
  } cases[] = {
      {"starting, looked at between its redirection and its window",
       {Stage::kRedirected, Stage::kFullScreen, Stage::kFullScreen},
       3,
       kAsked},
      {"started whole", {Stage::kFullScreen, Stage::kFullScreen}, 2, kAsked},
      {"one that never names a window", {Stage::kRedirected, Stage::kRedirected}, 2, kBack},
      {"one that names a window, offering no full screen", {Stage::kNoFullScreen, Stage::kNoFullScreen}, 2, kBack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An X server of its own for each: the last one's window manager would still be named there.
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    EXPECT_EXIT(Look(display.name, c.stages, c.handedAt, c.said), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace

}  // namespace full_screen_look_test
}  // namespace
