// The real program on a Wayland compositor (weston, nested in an X server of the test's own) that
// is killed under it, as a crash takes a desktop's compositor: the game ends by itself, with the
// global save written and status 0, on the compositor's own XWayland and on Wayland alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/DesktopTools.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {
namespace program_wayland_test {

namespace fs = std::filesystem;

class ProgramWayland : public ProgramTest {
 protected:
  void KillTheCompositorUnderTheGame(bool xwayland);
};

constexpr const char* kSocket = "wayland-dodeza";  // in the runtime folder

// Waits up to a minute until `holds` does.
template <typename Condition>
bool Within(Condition holds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!holds() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return holds();
}

// The X display ("":N") weston's log names for its XWayland, or empty.
std::string XWaylandDisplay(const fs::path& log) {
  const std::string said = "xserver listening on display ";
  const std::string text = ReadWholeTextFile(log);
  const size_t at = text.find(said);
  if (at == std::string::npos) return "";
  const size_t from = at + said.size(), to = text.find_first_of(" \n", from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The platform's own lines of a log.
std::string PlatformLines(const std::string& out) {
  std::string lines;
  for (size_t at = 0; at < out.size();) {
    const size_t end = std::min(out.find('\n', at), out.size());
    const std::string line = out.substr(at, end - at);
    if (line.rfind("[Luna]", 0) == 0 || line.rfind("【Luna】", 0) == 0) lines += line + "\n";
    at = end + 1;
  }
  return lines;
}

// weston nested in an X server of the test's own, with its XWayland or without, the game started
// on it as a desktop starts it (SDL_VIDEODRIVER unset), at its title; then weston killed, as a
// crash ends a desktop's compositor: the game must end by itself, status 0, the global save written.
void ProgramWayland::KillTheCompositorUnderTheGame(bool xwayland) {
  const std::string name = xwayland ? "xwayland" : "wayland";
  VirtualDisplay display;
  display.size = "1024x768";
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  // The compositor's socket in the game's own runtime folder, where WAYLAND_DISPLAY finds it: a
  // short path of its own, as a socket's path holds 107 bytes at most.
  const TempDir folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path runtime = folder.path(), log = home_ / (name + "-weston.log");
  ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
  ProgramOnDisplay compositor;
  std::vector<std::string> argv{InstalledTool("env"), "XDG_RUNTIME_DIR=" + runtime.string(), InstalledTool("weston"),
                                "--backend=x11-backend.so", "--use-pixman", "--no-config",
                                std::string("--socket=") + kSocket, "--log=" + log.string()};
  if (xwayland) argv.push_back("--xwayland");
  ASSERT_TRUE(compositor.Start(display.name, argv));
  ASSERT_TRUE(Within([&] { return fs::exists(runtime / kSocket); })) << "weston did not start: "
                                                                     << ReadWholeTextFile(log);
  std::string x;
  if (xwayland) {
    ASSERT_TRUE(Within([&] { return !(x = XWaylandDisplay(log)).empty(); })) << ReadWholeTextFile(log);
  }

  fs::remove_all(home_ / "share");
  ProgramRun run(name);
  run.runtimeDir = runtime;
  // What the window's frame loaded (libdecor's plugins and the font library they draw titles
  // with) stays with SDL's video, which the shutdown leaves up over a lost display: the leak
  // check of this build would count it.
  run.env = {{"WAYLAND_DISPLAY", kSocket}, {"ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1"}};
  // Started as a desktop starts it: SDL_VIDEODRIVER unset (and, on Wayland alone, DISPLAY too),
  // and SDL 3's own name for it, which sdl2-compat sets from it in the tests' own process.
  run.unset = {"SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER"};
  if (!xwayland) run.unset.emplace_back("DISPLAY");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, xwayland ? x : display.name));
  const std::string driver = std::string(" on the ") + (xwayland ? "x11" : "wayland") + " video driver ";
  EXPECT_NE(run.Out().find(driver), std::string::npos) << PlatformLines(run.Out());
  ASSERT_FALSE(fs::exists(Saves() / "globalsave.dat")) << "a global save before the end";

  ASSERT_TRUE(compositor.End(SIGKILL));
  ASSERT_TRUE(run.Wait(60.0)) << "the game did not end when its compositor went: " << PlatformLines(run.Out());
  EXPECT_EQ(run.ExitCode(), 0) << PlatformLines(run.Out()) << run.Err();
  EXPECT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat")) << PlatformLines(run.Out()) << run.Err();
}

// With XWayland (DISPLAY and WAYLAND_DISPLAY both set, as GNOME sets them) the game takes X11, as
// SDL 2 does, where SDL 3 would take Wayland, whose window frames (libdecor's GTK plugin) end the
// process, status 1 and no global save, when the compositor goes.
TEST_F(ProgramWayland, WithXWaylandTheGameTakesX11AndEndsByItselfWhenTheCompositorIsKilled) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  if (InstalledTool("weston").empty()) SKIP_WITHOUT_TOOL(WindowManagerLacking("weston"));
  if (InstalledTool("Xwayland").empty()) SKIP_WITHOUT_TOOL("Xwayland is not installed (scripts/install-deps installs it)");
  KillTheCompositorUnderTheGame(true);
}

// On Wayland alone the game meets the compositor's end before SDL reads from it.
TEST_F(ProgramWayland, OnWaylandAloneTheGameEndsByItselfWhenTheCompositorIsKilled) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  if (InstalledTool("weston").empty()) SKIP_WITHOUT_TOOL(WindowManagerLacking("weston"));
  KillTheCompositorUnderTheGame(false);
}

}  // namespace program_wayland_test
}  // namespace
