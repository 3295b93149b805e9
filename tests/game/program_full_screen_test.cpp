// The real program's full screen on an X server with no window manager (a bare xinit, many VNC
// sessions), seen from outside as the player sees it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramRunner.h"
#include "support/VirtualDisplay.h"
#include "support/WindowOnDisplay.h"

namespace {
namespace program_full_screen_test {

namespace {
using ProgramFullScreen = ProgramTest;

constexpr int kScreenW = 1280, kScreenH = 720, kPictureW = 800, kPictureH = 600;

std::string Describe(const WindowOnDisplay::Box& b) {
  std::ostringstream s;
  s << b.w << "x" << b.h << " at " << b.x << "," << b.y;
  return s.str();
}

bool Same(const WindowOnDisplay::Box& a, const WindowOnDisplay::Box& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Within a pixel at each edge: scaled, the picture's edge may come out dark.
bool Near(const WindowOnDisplay::Box& a, const WindowOnDisplay::Box& b) {
  const auto close = [](int p, int q) { return p - q <= 1 && q - p <= 1; };
  return close(a.x, b.x) && close(a.y, b.y) && close(a.x + a.w, b.x + b.w) && close(a.y + a.h, b.y + b.h);
}

// The platform's own lines of a log.
std::string PlatformLines(const std::string& out) {
  std::istringstream in(out);
  std::string line, lines;
  while (std::getline(in, line))
    if (line.rfind("[Luna]", 0) == 0) lines += line + "\n";
  return lines;
}

// Waits until the window lies at `where` and shows the whole picture, scaled to fit it and
// centred between black bars (the title's sky is lit up to its edges, within a pixel); says what
// it saw last.
void ExpectWholePicture(const WindowOnDisplay& window, const WindowOnDisplay::Box& where, ProgramRun& run) {
  const double scale = std::min(static_cast<double>(where.w) / kPictureW, static_cast<double>(where.h) / kPictureH);
  const int w = static_cast<int>(kPictureW * scale), h = static_cast<int>(kPictureH * scale);
  const WindowOnDisplay::Box picture{(where.w - w) / 2, (where.h - h) / 2, w, h};
  WindowOnDisplay::Box at, lit;
  bool placed = false, whole = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (run.Running()) {
    placed = window.Geometry(at) && Same(at, where);
    whole = window.Lit(lit) && Near(lit, picture);
    if ((placed && whole) || std::chrono::steady_clock::now() > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(run.Running()) << run.Err();
  ASSERT_TRUE(placed) << "the window: " << Describe(at) << ", not " << Describe(where);
  ASSERT_TRUE(whole) << "the picture in the window: " << Describe(lit) << ", not " << Describe(picture);
}
}  // namespace

// Alt+Enter twice: the window over the whole display with the picture whole between its bars,
// then back to its own size and place with the picture whole in it.
TEST_F(ProgramFullScreen, WithoutAWindowManagerAltEnterShowsThePictureWholeBothWays) {
  if (VirtualDisplay::Program().empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  VirtualDisplay display;
  display.size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH);
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  WindowOnDisplay window(display.name);
  ASSERT_TRUE(window.Connected());
  ProgramRun run("x11");
  run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  const std::string title = "【loadFontSprite】 FontFileName: font_shop.lfd\n";  // the title's last load
  for (int i = 0; i < 1500 && run.Running() && run.Out().find(title) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(run.Running()) << run.Err();
  ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";

  const WindowOnDisplay::Box windowed{(kScreenW - kPictureW) / 2, (kScreenH - kPictureH) / 2, kPictureW, kPictureH};
  const WindowOnDisplay::Box full{0, 0, kScreenW, kScreenH};
  ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run));
  for (const WindowOnDisplay::Box& then : {full, windowed, full, windowed}) {
    SCOPED_TRACE(Same(then, full) ? "full screen" : "in the window");
    ASSERT_TRUE(window.PressAltEnter());
    ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, then, run));
  }
  const std::string out = run.Out();
  EXPECT_NE(out.find("[Luna] no window manager runs on this display to grant full screen: the game lays its "
                           "window over the display itself\n"),
            std::string::npos)
      << PlatformLines(out);
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
}

// On a display whose pixels are not of 32 bits (depth 16, as a VNC session may run, or 30), where
// the software renderer's picture is converted onto the window as it is shown: full screen shows it
// whole between its bars, as at depth 24, and Alt+Enter brings the window back with the picture
// whole in it.
TEST_F(ProgramFullScreen, OnADisplayOfDepth16Or30AltEnterShowsThePictureWholeBothWays) {
  if (VirtualDisplay::Program().empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  for (int depth : {16, 30}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    VirtualDisplay display;
    display.size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH);
    display.depth = depth;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    WindowOnDisplay window(display.name);
    ASSERT_TRUE(window.Connected());
    ProgramRun run("depth" + std::to_string(depth));
    run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
    run.unset = {"SDL_RENDER_DRIVER"};
    run.Launch(program_, home_);
    const std::string title = "【loadFontSprite】 FontFileName: font_shop.lfd\n", box = "【MessageBox】";
    for (int i = 0; i < 1500 && run.Running() && run.Out().find(title) == std::string::npos &&
                    run.Out().find(box) == std::string::npos;
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string out = run.Out();
    if (out.find("Failed to create the renderer.") != std::string::npos) {
      // SDL's software renderer has no format for depth 30 before SDL 3, and OpenGL ES 2 may be
      // lacking there too.
      kill(run.pid, SIGTERM);
      run.Wait(30.0);
      GTEST_SKIP() << "no renderer of SDL's draws on a display of depth " << depth << " here: " << out.substr(0, 2000);
    }
    ASSERT_NE(out.find(title), std::string::npos) << "it did not reach its title: " << out.substr(0, 2000) << run.Err();
    ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
    if (out.find("[Luna] renderer: software ") == std::string::npos) {
      // The software renderer's own conversion is what this looks at; SDL 2 draws at depth 30
      // with OpenGL ES 2, which scales the picture itself.
      std::cout << "depth " << depth << ": not the software renderer, so not looked at here\n";
      ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
      continue;
    }
    const WindowOnDisplay::Box windowed{(kScreenW - kPictureW) / 2, (kScreenH - kPictureH) / 2, kPictureW, kPictureH};
    const WindowOnDisplay::Box full{0, 0, kScreenW, kScreenH};
    ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run));
    for (const WindowOnDisplay::Box& then : {full, windowed}) {
      SCOPED_TRACE(Same(then, full) ? "full screen" : "in the window");
      ASSERT_TRUE(window.PressAltEnter());
      ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, then, run)) << PlatformLines(run.Out());
    }
    ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
  }
}

}  // namespace program_full_screen_test
}  // namespace
