// The real program's full screen as the player sees it from outside: on an X server with no window
// manager (a bare xinit, many VNC sessions), with a window manager that offers none, and with a
// monitor turned off under it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/DesktopTools.h"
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
// centred between black bars (the title's sky is lit up to its edges, within a pixel), and keeps
// it so over a second of looks: a picture right for a frame that is cropped again is no full
// screen. A look that is not right starts the second again. Says what it saw last.
void ExpectWholePicture(const WindowOnDisplay& window, const WindowOnDisplay::Box& where, ProgramRun& run) {
  const double scale = std::min(static_cast<double>(where.w) / kPictureW, static_cast<double>(where.h) / kPictureH);
  const int w = static_cast<int>(kPictureW * scale), h = static_cast<int>(kPictureH * scale);
  const WindowOnDisplay::Box picture{(where.w - w) / 2, (where.h - h) / 2, w, h};
  constexpr auto kHeld = std::chrono::seconds(1);
  constexpr int kLooks = 8;  // at the least, however slowly the looks come on a busy machine
  WindowOnDisplay::Box at, lit;
  bool placed = false, whole = false;
  int looks = 0, most = 0;  // right looks in a row: now, and the most before
  std::chrono::steady_clock::time_point since;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (run.Running()) {
    placed = window.Geometry(at) && Same(at, where);
    whole = window.Lit(lit) && Near(lit, picture);
    const auto now = std::chrono::steady_clock::now();
    if (!placed || !whole) {
      most = std::max(most, looks);
      looks = 0;
    } else if (looks++ == 0) {
      since = now;
    }
    if ((looks >= kLooks && now - since >= kHeld) || now > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(run.Running()) << run.Err();
  ASSERT_TRUE(placed) << "the window: " << Describe(at) << ", not " << Describe(where) << " (right for " << most
                      << " looks in a row before)";
  ASSERT_TRUE(whole) << "the picture in the window: " << Describe(lit) << ", not " << Describe(picture)
                     << " (right for " << most << " looks in a row before)";
  ASSERT_GE(looks, kLooks) << "the window and its picture were right for no more than " << std::max(most, looks)
                           << " looks in a row, over a minute";
}

// Waits up to a minute, while the program runs, until `holds` does.
template <typename Condition>
bool WaitUntil(Condition holds, ProgramRun& run) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!holds()) {
    if (!run.Running() || std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// Waits up to a minute until a window manager has the display and frames the windows put up on
// it (or, `runs` false, until none has the display).
bool WaitForWindowManager(const WindowOnDisplay& window, bool runs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (window.WindowManagerRuns() != runs) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return !runs || window.FramesNewWindows(60);
}

// xrandr run on `display` with `arguments`, which must succeed.
void Xrandr(const std::string& display, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{InstalledTool("xrandr")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::string said;
  ASSERT_EQ(RunOnDisplay(display, argv, said), 0) << "xrandr failed: " << said;
}

// Xorg on its dummy driver started, or the reason the test cannot run.
bool StartDummyXorg(DummyXorg& xorg, std::string& skip) {
  std::string why;
  if (xorg.Start(why)) return true;
  skip = why;
  // Xorg needs root for its console on many systems; as root it must start.
  if (geteuid() == 0) ADD_FAILURE() << why;
  return false;
}

// Alt+Enter pressed and released as from the keyboard, where the window manager's focus sends it.
bool TypeAltEnter(const WindowOnDisplay& window) {
  return window.Type("Alt_L", true) && window.Type("Return", true) && window.Type("Return", false) &&
         window.Type("Alt_L", false);
}

bool Inside(const WindowOnDisplay::Box& inner, const WindowOnDisplay::Box& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

// Alt+Enter twice: the window over the whole display with the picture whole between its bars,
// then back to its own size and place with the picture whole in it.
TEST_F(ProgramFullScreen, WithoutAWindowManagerAltEnterShowsThePictureWholeBothWays) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  display.size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH);
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  WindowOnDisplay window(display.name);
  ASSERT_TRUE(window.Connected());
  ProgramRun run("x11");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, display.name));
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

// The same on SDL's OpenGL ES 2 renderer, the one that draws where a graphics card does: its clear
// covers the whole output, and the bars beside the picture must stay black all the same, also
// where the picture is not scaled at all but only set off from the edges (a screen exactly 600
// high and wider, or exactly 800 wide and higher).
TEST_F(ProgramFullScreen, OnTheAcceleratedRendererTheBarsOfTheFullScreenStayBlack) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  struct Screen {
    int w, h;
  };
  for (const Screen screen : {Screen{kScreenW, kScreenH}, Screen{1024, 600}, Screen{800, 700}, Screen{640, 480}}) {
    const std::string size = std::to_string(screen.w) + "x" + std::to_string(screen.h);
    SCOPED_TRACE("a screen of " + size);
    VirtualDisplay display;
    display.size = size;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    WindowOnDisplay window(display.name);
    ASSERT_TRUE(window.Connected());
    // Whether the machine has an OpenGL ES 2 for this display at all, asked of SDL alone: where it
    // has, the game must draw with it.
    std::string why;
    const VirtualDisplay::OpenGl openGl = display.TryOpenGl(why);
    ASSERT_NE(openGl, VirtualDisplay::OpenGl::kNoAnswer) << why;
    if (openGl == VirtualDisplay::OpenGl::kLacking)
      GTEST_SKIP() << "SDL's OpenGL ES 2 renderer does not start on a display of Xvfb's here: " << why;
    ProgramRun run("opengles2-" + size);
    run.env = {{"SDL_RENDER_DRIVER", "opengles2"}};
    ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, display.name));
    // Its driver keeps memory of its own to the end, which the leak check of this build counts
    // (Mesa's on Debian 13): only the end is asked, not the leak-checked one.
    const auto end = [&run] {
      ASSERT_EQ(kill(run.pid, SIGTERM), 0);
      ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
    };
    if (run.Out().find("[Luna] renderer: opengles2 ") == std::string::npos) {
      const std::string lines = PlatformLines(run.Out());
      ASSERT_NO_FATAL_FAILURE(end());
      FAIL() << "the game did not draw with OpenGL ES 2, which SDL alone starts on this display: " << lines;
    }
    ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
    const WindowOnDisplay::Box full{0, 0, screen.w, screen.h};
    ASSERT_TRUE(window.PressAltEnter());
    ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, full, run));
    // Back in a window that fits the screen, the picture fills it.
    if (screen.w >= kPictureW && screen.h >= kPictureH) {
      SCOPED_TRACE("in the window");
      const WindowOnDisplay::Box windowed{(screen.w - kPictureW) / 2, (screen.h - kPictureH) / 2, kPictureW,
                                          kPictureH};
      ASSERT_TRUE(window.PressAltEnter());
      ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run));
    }
    ASSERT_NO_FATAL_FAILURE(end());
  }
}

// A window manager killed (a crash) leaves the list of what it supported on the root window. A
// later one that offers no full screen (twm) must not be taken for it: Alt+Enter leaves the game in
// its window with the picture whole, where asking twm for a full screen it never grants gave the
// window the renderer's full-screen size and cropped the picture.
TEST_F(ProgramFullScreen, AWindowManagerWithoutFullScreenAfterOneThatDiedLeavesTheGameInItsWindow) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  const std::string openbox = InstalledTool("openbox"), twm = InstalledTool("twm");
  if (openbox.empty()) SKIP_WITHOUT_TOOL(WindowManagerLacking("openbox"));
  if (twm.empty()) SKIP_WITHOUT_TOOL(WindowManagerLacking("twm"));
  VirtualDisplay display;
  display.size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH);
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  // Its connection also keeps the server from resetting, which would clear the root's properties.
  WindowOnDisplay window(display.name);
  ASSERT_TRUE(window.Connected());
  ProgramOnDisplay died, second;
  ASSERT_TRUE(died.Start(display.name, {openbox, "--sm-disable"}));
  ASSERT_TRUE(WaitForWindowManager(window, true)) << "openbox did not start";
  ASSERT_TRUE(died.End(SIGKILL));
  ASSERT_TRUE(WaitForWindowManager(window, false));
  ASSERT_TRUE(second.Start(display.name, {twm}));
  ASSERT_TRUE(WaitForWindowManager(window, true)) << "twm did not start";

  ProgramRun run("twm");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, display.name));
  ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
  ASSERT_TRUE(WaitUntil([&] { return window.Framed(); }, run)) << "twm did not frame the window";
  WindowOnDisplay::Box windowed;
  ASSERT_TRUE(window.Geometry(windowed));
  ASSERT_TRUE(windowed.w == kPictureW && windowed.h == kPictureH) << Describe(windowed);
  ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run));
  ASSERT_TRUE(window.PressAltEnter());
  const std::string said = "[Luna] the window manager offers no full screen: the game stays in its window\n";
  EXPECT_TRUE(WaitUntil([&] { return run.Out().find(said) != std::string::npos; }, run)) << PlatformLines(run.Out());
  ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run));
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
}

// The window manager killed (a crash) under the game in its window, and started again later (the
// desktop restarting it). Killed, it leaves its frame's extents on the window, which must not
// count with nobody framing it any more: Alt+Enter lays the window over the whole display with the
// picture whole (not 40 rows above the screen), and brings it back where it was (not 20 rows
// higher each time), twice. Started again under the laid-over window, it is left the full screen,
// held without a move, where laying the window over again twice a second fought its own placing
// for ever; Alt+Enter brings the window back, and again. Leaving that full screen, openbox puts back
// its own place, then takes the game's move for its frame's, at once or, on a busy machine, seconds
// later (here stopped meanwhile, then killed and started again for the next row): the window is
// moved back to its place however late, whatever of the frame SDL has read by then (not a title
// bar up, nor one down).
TEST_F(ProgramFullScreen, AWindowManagerThatDiesAndStartsAgainLeavesTheFullScreenWhole) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  const std::string openbox = InstalledTool("openbox");
  if (openbox.empty()) SKIP_WITHOUT_TOOL(WindowManagerLacking("openbox"));
  VirtualDisplay display;
  display.size = std::to_string(kScreenW) + "x" + std::to_string(kScreenH);
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  WindowOnDisplay window(display.name);
  ASSERT_TRUE(window.Connected());
  ProgramOnDisplay died;
  ASSERT_TRUE(died.Start(display.name, {openbox, "--sm-disable"}));
  ASSERT_TRUE(WaitForWindowManager(window, true)) << "openbox did not start";

  ProgramRun run("died");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, display.name));
  ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
  ASSERT_TRUE(WaitUntil([&] { return window.Framed(); }, run)) << "openbox did not frame the window";
  ASSERT_TRUE(died.End(SIGKILL));
  ASSERT_TRUE(WaitUntil([&] { return !window.Framed(); }, run)) << "the window stayed in openbox's frame";
  WindowOnDisplay::Box windowed;
  ASSERT_TRUE(window.Geometry(windowed));
  ASSERT_TRUE(windowed.w == kPictureW && windowed.h == kPictureH) << Describe(windowed);
  const WindowOnDisplay::Box full{0, 0, kScreenW, kScreenH};
  for (const WindowOnDisplay::Box& then : {full, windowed, full, windowed, full}) {
    SCOPED_TRACE(Same(then, full) ? "full screen, no window manager" : "in the window, no window manager");
    ASSERT_TRUE(window.PressAltEnter());
    ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, then, run));
  }

  const struct {
    const char* name;
    int lateMs;  // openbox stopped across the Alt+Enter that leaves the handed-over full screen
  } rows[] = {
      {"openbox again", 0},
      // Its frame moved after SDL has read the frame's extents.
      {"openbox again, 2 seconds late", 2000},
      // Past the few seconds the game once looked for.
      {"openbox again, 5 seconds late", 5000},
  };
  const std::string handedOver = "[Luna] a window manager now runs on this display: the full screen is asked of it\n";
  ProgramOnDisplay again[std::size(rows)];
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t n = static_cast<size_t>(&row - rows);
    if (n > 0) {
      // Back to the window laid over the display with no window manager, from the window.
      ASSERT_TRUE(again[n - 1].End(SIGKILL));
      ASSERT_TRUE(WaitUntil([&] { return !window.Framed(); }, run)) << "the window stayed in openbox's frame";
      ASSERT_TRUE(window.PressAltEnter());
      ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, full, run));
    }
    ASSERT_TRUE(again[n].Start(display.name, {openbox, "--sm-disable"}));
    ASSERT_TRUE(WaitForWindowManager(window, true)) << "openbox did not start again";
    ASSERT_TRUE(WaitUntil([&] { return window.Framed(); }, run)) << "openbox did not take the window";
    // The game hands the full screen over at its next look at the display (its window's size given
    // back, then the full screen asked of openbox), on a busy machine seconds after openbox framed
    // the window over the whole display: the full screen is judged from the hand-over on.
    const auto handOvers = [&] {
      const std::string out = run.Out();
      size_t count = 0;
      for (size_t at = out.find(handedOver); at != std::string::npos; at = out.find(handedOver, at + 1)) ++count;
      return count;
    };
    ASSERT_TRUE(WaitUntil([&] { return handOvers() > n; }, run)) << PlatformLines(run.Out());
    ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, full, run)) << PlatformLines(run.Out());
    // Held: three seconds of looks, each at the full screen.
    WindowOnDisplay::Box at;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
         std::chrono::steady_clock::now() < end;) {
      ASSERT_TRUE(window.Geometry(at));
      ASSERT_TRUE(Same(at, full)) << "the full screen moved: " << Describe(at);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const WindowOnDisplay::Box steps[] = {windowed, full, windowed};
    for (const WindowOnDisplay::Box& then : steps) {
      SCOPED_TRACE(Same(then, full) ? "full screen" : "in the window");
      const bool late = row.lateMs > 0 && &then == steps;  // the leave of the handed-over full screen
      if (late) {
        ASSERT_EQ(kill(again[n].pid, SIGSTOP), 0);
      }
      ASSERT_TRUE(window.PressAltEnter());
      if (late) {
        std::this_thread::sleep_for(std::chrono::milliseconds(row.lateMs));
        ASSERT_EQ(kill(again[n].pid, SIGCONT), 0);
      }
      ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, then, run)) << PlatformLines(run.Out());
    }
  }
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
}

// Two monitors side by side under a window manager (openbox), the game full screen on the second,
// which is then turned off (as unplugged): the full screen goes to the first, and Alt+Enter puts
// the window back on the first too, whole, where the window manager would put back the place it
// had before the full screen, on the monitor that is gone.
TEST_F(ProgramFullScreen, AMonitorTurnedOffUnderTheFullScreenLeavesTheWindowOnTheOneLeft) {
  const std::string openbox = InstalledTool("openbox");
  if (const std::string lacking = DummyXorg::Lacking(); !lacking.empty()) SKIP_WITHOUT_TOOL(lacking);
  if (InstalledTool("xrandr").empty()) SKIP_WITHOUT_TOOL("xrandr is not installed (x11-xserver-utils)");
  if (openbox.empty()) SKIP_WITHOUT_TOOL(WindowManagerLacking("openbox"));
  if (!WindowOnDisplay::CanType()) SKIP_WITHOUT_TOOL("no XTest library to press keys with (libxtst6)");
  DummyXorg xorg;
  if (std::string skip; !StartDummyXorg(xorg, skip)) GTEST_SKIP() << skip;
  ASSERT_NO_FATAL_FAILURE(Xrandr(xorg.name, {"--output", "DUMMY0", "--mode", "1920x1080"}));
  ASSERT_NO_FATAL_FAILURE(Xrandr(xorg.name, {"--addmode", "DUMMY1", "1920x1080"}));
  ASSERT_NO_FATAL_FAILURE(Xrandr(xorg.name, {"--output", "DUMMY1", "--mode", "1920x1080", "--right-of", "DUMMY0"}));
  const WindowOnDisplay::Box first{0, 0, 1920, 1080}, second{1920, 0, 1920, 1080};
  WindowOnDisplay window(xorg.name);
  ASSERT_TRUE(window.Connected());
  ProgramOnDisplay manager;
  ASSERT_TRUE(manager.Start(xorg.name, {openbox, "--sm-disable"}));
  ASSERT_TRUE(WaitForWindowManager(window, true)) << "openbox did not start";

  ProgramRun run("monitors");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, xorg.name));
  ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
  ASSERT_TRUE(WaitUntil([&] { return window.Framed(); }, run)) << "openbox did not frame the window";
  WindowOnDisplay::Box at;
  ASSERT_TRUE(window.Move(2201, 220));
  ASSERT_TRUE(WaitUntil([&] { return window.Geometry(at) && Inside(at, second); }, run))
      << "the window did not go to the second monitor: " << Describe(at);
  ASSERT_TRUE(TypeAltEnter(window));
  ASSERT_TRUE(WaitUntil([&] { return window.Geometry(at) && Same(at, second); }, run))
      << "no full screen on the second monitor: " << Describe(at);
  ASSERT_NO_FATAL_FAILURE(Xrandr(xorg.name, {"--output", "DUMMY1", "--off"}));
  ASSERT_TRUE(WaitUntil([&] { return window.Geometry(at) && Same(at, first); }, run))
      << "the full screen did not go to the first monitor: " << Describe(at);

  ASSERT_TRUE(TypeAltEnter(window));
  // Back, and staying there: SDL and the window manager each put the window back where it was a
  // moment after the first change they see, so a place held for a moment proves nothing.
  const auto back = [&] { return window.Geometry(at) && at.w == kPictureW && at.h == kPictureH && Inside(at, first); };
  auto since = std::chrono::steady_clock::now();
  const auto held = [&] {
    if (!back()) since = std::chrono::steady_clock::now();
    return std::chrono::steady_clock::now() - since > std::chrono::seconds(3);
  };
  ASSERT_TRUE(WaitUntil(held, run)) << "the window: " << Describe(at) << ", not on the first monitor";
  ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, at, run));
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
}

// With no window manager, the full screen the game lays over its display follows the display's
// size when it changes (a VNC viewer resized, a monitor given another resolution), and Alt+Enter
// still brings the window back.
TEST_F(ProgramFullScreen, WithoutAWindowManagerTheFullScreenFollowsTheDisplaysSize) {
  if (const std::string lacking = DummyXorg::Lacking(); !lacking.empty()) SKIP_WITHOUT_TOOL(lacking);
  if (InstalledTool("xrandr").empty()) SKIP_WITHOUT_TOOL("xrandr is not installed (x11-xserver-utils)");
  DummyXorg xorg;
  if (std::string skip; !StartDummyXorg(xorg, skip)) GTEST_SKIP() << skip;
  ASSERT_NO_FATAL_FAILURE(Xrandr(xorg.name, {"--output", "DUMMY0", "--mode", "1920x1080"}));
  WindowOnDisplay window(xorg.name);
  ASSERT_TRUE(window.Connected());
  ProgramRun run("resized");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, xorg.name));
  ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";

  const WindowOnDisplay::Box windowed{(1920 - kPictureW) / 2, (1080 - kPictureH) / 2, kPictureW, kPictureH};
  ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run));
  ASSERT_TRUE(window.PressAltEnter());
  ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, {0, 0, 1920, 1080}, run));
  for (const char* mode : {"1280x720", "1600x900"}) {
    SCOPED_TRACE(mode);
    ASSERT_NO_FATAL_FAILURE(Xrandr(xorg.name, {"--output", "DUMMY0", "--mode", mode}));
    const std::string size = mode;
    const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
    ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, {0, 0, w, h}, run));
  }
  ASSERT_TRUE(window.PressAltEnter());
  ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run));
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
}

// On a display whose pixels are not of 32 bits (depth 16, as a VNC session may run, or 30), where
// the software renderer's picture is converted onto the window as it is shown (or, where SDL's
// software renderer has no pixels of that depth, OpenGL ES 2 draws it): full screen shows it whole
// between its bars, as at depth 24, and Alt+Enter brings the window back with the picture whole in
// it.
TEST_F(ProgramFullScreen, OnADisplayOfDepth16Or30AltEnterShowsThePictureWholeBothWays) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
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
    // Generous: at depth 30 the game waits up to half a minute for each step of its OpenGL probe,
    // which a busy machine may hold up on its starved display server.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (run.Running() && run.Out().find(title) == std::string::npos && run.Out().find(box) == std::string::npos &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string out = run.Out();
    if (out.find("Failed to create the renderer.") != std::string::npos) {
      // SDL's software renderer has no format for depth 30 before SDL 3, and OpenGL ES 2 may be
      // lacking there too: that, asked of SDL alone, is the one reason no renderer may start.
      kill(run.pid, SIGTERM);
      run.Wait(30.0);
      std::string why;
      const VirtualDisplay::OpenGl openGl = display.TryOpenGl(why);
      ASSERT_EQ(openGl, VirtualDisplay::OpenGl::kLacking)
          << "no renderer started, though SDL alone draws with OpenGL ES 2 on this display (or gave no answer: "
          << why << "): " << out.substr(0, 2000);
      GTEST_SKIP() << "no renderer of SDL's draws on a display of depth " << depth << " here (SDL's software"
                   << " renderer has no pixels of that depth, and OpenGL ES 2: " << why << ")";
    }
    ASSERT_NE(out.find(title), std::string::npos) << "it did not reach its title: " << out.substr(0, 2000) << run.Err();
    ASSERT_TRUE(window.Find(run.pid)) << "no window of the game's on the display";
    // Where SDL draws with OpenGL ES 2 instead (SDL 2 at depth 30), the picture is looked at all
    // the same: that renderer scales it itself, and its clear covers the whole output.
    const bool software = out.find("[Luna] renderer: software ") != std::string::npos;
    const size_t renderer = out.find("[Luna] renderer: ");
    if (renderer != std::string::npos) std::cout << "depth " << depth << ": " << out.substr(renderer, out.find('\n', renderer) - renderer) << "\n";
    const WindowOnDisplay::Box windowed{(kScreenW - kPictureW) / 2, (kScreenH - kPictureH) / 2, kPictureW, kPictureH};
    const WindowOnDisplay::Box full{0, 0, kScreenW, kScreenH};
    ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, windowed, run)) << PlatformLines(out);
    for (const WindowOnDisplay::Box& then : {full, windowed}) {
      SCOPED_TRACE(Same(then, full) ? "full screen" : "in the window");
      ASSERT_TRUE(window.PressAltEnter());
      ASSERT_NO_FATAL_FAILURE(ExpectWholePicture(window, then, run)) << PlatformLines(run.Out());
    }
    if (software) {
      ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
    } else {
      // OpenGL's driver keeps memory of its own to the end, which the leak check of this build
      // counts (Mesa's on Debian 13): only the end is asked.
      ASSERT_EQ(kill(run.pid, SIGTERM), 0);
      ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
    }
  }
}

}  // namespace program_full_screen_test
}  // namespace
