// The real program on a Wayland compositor (weston, nested in an X server of the test's own) that
// is killed under it, as a crash takes a desktop's compositor: the game ends by itself, with the
// global save written and status 0, on the compositor's own XWayland and on Wayland alone; and
// killed in the game's first seconds, while the game waits for its OpenGL probe: status 0 too.
// Where the desktop offers XWayland, the game takes X11 also with SDL_VIDEODRIVER set to nothing.
#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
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

// weston nested in an X server of the test's own, with its XWayland or without, its socket in a
// runtime folder of its own.
struct Compositor {
  VirtualDisplay display;
  TempDir folder;
  fs::path runtime, log;
  ProgramOnDisplay weston;
  std::string x;  // its XWayland's display, where it has one

  // Started, with its log in `home`.
  void Start(const fs::path& home, bool xwayland) {
    display.size = "1024x768";
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    // The compositor's socket in the game's own runtime folder, where WAYLAND_DISPLAY finds it: a
    // short path of its own, as a socket's path holds 107 bytes at most.
    ASSERT_FALSE(folder.path().empty());
    runtime = folder.path();
    log = home / (std::string(xwayland ? "xwayland" : "wayland") + "-weston.log");
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    std::vector<std::string> argv{InstalledTool("env"), "XDG_RUNTIME_DIR=" + runtime.string(), InstalledTool("weston"),
                                  "--backend=x11-backend.so", "--use-pixman", "--no-config",
                                  std::string("--socket=") + kSocket, "--log=" + log.string()};
    if (xwayland) argv.push_back("--xwayland");
    ASSERT_TRUE(weston.Start(display.name, argv));
    ASSERT_TRUE(Within([&] { return fs::exists(runtime / kSocket); })) << "weston did not start: "
                                                                       << ReadWholeTextFile(log);
    if (xwayland) {
      ASSERT_TRUE(Within([&] { return !(x = XWaylandDisplay(log)).empty(); })) << ReadWholeTextFile(log);
    }
  }

  // `run` to be started on it as a desktop starts a program: SDL_VIDEODRIVER unset (and, on
  // Wayland alone, DISPLAY too), and SDL 3's own name for it, which sdl2-compat sets from it in the
  // tests' own process.
  void Prepare(ProgramRun& run) const {
    run.runtimeDir = runtime;
    // What the window's frame loaded (libdecor's plugins and the font library they draw titles
    // with) stays with SDL's video, which the shutdown leaves up over a lost display: the leak
    // check of this build would count it.
    run.env = {{"WAYLAND_DISPLAY", kSocket}, {"ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1"}};
    run.unset = {"SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER"};
    if (x.empty()) run.unset.emplace_back("DISPLAY");
  }
};

// What a test of the compositor's needs, or why it cannot run here.
std::string Lacking(bool xwayland) {
  if (VirtualDisplay::Program().empty()) return "Xvfb is not installed (scripts/install-deps installs it)";
  if (InstalledTool("weston").empty()) return WindowManagerLacking("weston");
  if (xwayland && InstalledTool("Xwayland").empty()) return "Xwayland is not installed (scripts/install-deps installs it)";
  return "";
}

// The game's OpenGL probe among the child processes of `parent` now (SDL 3's window frames start
// helpers of their own, GTK's picture loaders), or -1: the program again, named by the variable
// the game hands it.
pid_t Probe(pid_t parent) {
  DIR* proc = opendir("/proc");
  if (!proc) return -1;
  while (const dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
    if (pid <= 0) continue;
    const std::string stat = ReadWholeTextFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t comm = stat.rfind(')');  // the name may hold anything
    if (comm == std::string::npos || comm + 4 >= stat.size() || std::atol(stat.c_str() + comm + 4) != parent) continue;
    // Its variables, each ended by a zero byte.
    std::istringstream environment(ReadWholeTextFile("/proc/" + std::to_string(pid) + "/environ"));
    for (std::string variable; std::getline(environment, variable, '\0');) {
      if (variable.rfind("LUNA_GL_PROBE=", 0) != 0) continue;
      closedir(proc);
      return pid;
    }
  }
  closedir(proc);
  return -1;
}

class ProgramWayland : public ProgramTest {
 protected:
  void KillTheCompositorUnderTheGame(bool xwayland);
};

// The game started on weston at its title; then weston killed, as a crash ends a desktop's
// compositor: the game must end by itself, status 0, the global save written.
void ProgramWayland::KillTheCompositorUnderTheGame(bool xwayland) {
  Compositor compositor;
  ASSERT_NO_FATAL_FAILURE(compositor.Start(home_, xwayland));
  fs::remove_all(home_ / "share");
  ProgramRun run(xwayland ? "xwayland" : "wayland");
  compositor.Prepare(run);
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, xwayland ? compositor.x : compositor.display.name));
  const std::string driver = std::string(" on the ") + (xwayland ? "x11" : "wayland") + " video driver ";
  EXPECT_NE(run.Out().find(driver), std::string::npos) << PlatformLines(run.Out());
  ASSERT_FALSE(fs::exists(Saves() / "globalsave.dat")) << "a global save before the end";

  ASSERT_TRUE(compositor.weston.End(SIGKILL));
  ASSERT_TRUE(run.Wait(60.0)) << "the game did not end when its compositor went: " << PlatformLines(run.Out());
  EXPECT_EQ(run.ExitCode(), 0) << PlatformLines(run.Out()) << run.Err();
  EXPECT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat")) << PlatformLines(run.Out()) << run.Err();
}

// With XWayland (DISPLAY and WAYLAND_DISPLAY both set, as GNOME sets them) the game takes X11, as
// SDL 2 does, where SDL 3 would take Wayland, whose window frames (libdecor's GTK plugin) end the
// process, status 1 and no global save, when the compositor goes.
TEST_F(ProgramWayland, WithXWaylandTheGameTakesX11AndEndsByItselfWhenTheCompositorIsKilled) {
  if (const std::string lacking = Lacking(true); !lacking.empty()) SKIP_WITHOUT_TOOL(lacking);
  KillTheCompositorUnderTheGame(true);
}

// On Wayland alone the game meets the compositor's end before SDL reads from it.
TEST_F(ProgramWayland, OnWaylandAloneTheGameEndsByItselfWhenTheCompositorIsKilled) {
  if (const std::string lacking = Lacking(false); !lacking.empty()) SKIP_WITHOUT_TOOL(lacking);
  KillTheCompositorUnderTheGame(false);
}

// SDL_VIDEODRIVER set to nothing is no choice, as unset: with XWayland the game still takes X11,
// where SDL 3 took Wayland over the game's own hint.
TEST_F(ProgramWayland, WithXWaylandAnEmptySdlVideodriverStillGivesX11) {
  if (const std::string lacking = Lacking(true); !lacking.empty()) SKIP_WITHOUT_TOOL(lacking);
  Compositor compositor;
  ASSERT_NO_FATAL_FAILURE(compositor.Start(home_, true));
  ProgramRun run("empty");
  compositor.Prepare(run);
  run.unset = {"SDL_VIDEO_DRIVER"};
  run.env.emplace_back("SDL_VIDEODRIVER", "");
  ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(run, compositor.x));
  EXPECT_NE(run.Out().find(" on the x11 video driver "), std::string::npos) << PlatformLines(run.Out());
  ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
}

// On Wayland alone, weston killed in the game's first seconds, after its window is made and while
// it waits for its OpenGL probe (held stopped by the test, so that the wait is sure to be on): the
// start ends as on a quit signal, status 0, with nothing played to save and no box, where SDL went
// on to make a renderer on the dead connection (SDL 3's window frames ended the process there,
// status 1, or it crashed).
TEST_F(ProgramWayland, OnWaylandAloneACompositorKilledWhileTheGameStartsEndsItWithStatus0) {
  if (const std::string lacking = Lacking(false); !lacking.empty()) SKIP_WITHOUT_TOOL(lacking);
  Compositor compositor;
  ASSERT_NO_FATAL_FAILURE(compositor.Start(home_, false));
  // The probe may answer before the test has found it, on a fast machine: only such a run is
  // started again, ten runs at most.
  std::unique_ptr<ProgramRun> run;
  pid_t probe = -1;
  for (int attempt = 0; attempt < 10 && probe < 0; ++attempt) {
    run = std::make_unique<ProgramRun>("early" + std::to_string(attempt));
    compositor.Prepare(*run);
    run->Launch(program_, home_);
    while (probe < 0 && run->Running() && run->Out().find("[Luna] renderer: ") == std::string::npos) {
      if (const pid_t found = Probe(run->pid); found > 0 && kill(found, SIGSTOP) == 0) probe = found;
      if (probe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (probe > 0) break;
    ASSERT_TRUE(run->Running()) << "the game ended before its probe: " << run->Out() << run->Err();
    kill(run->pid, SIGTERM);
    ASSERT_TRUE(run->Wait(60.0));
  }
  ASSERT_GT(probe, 0) << "the probe answered each time before the test found it";
  ASSERT_TRUE(compositor.weston.End(SIGKILL));
  ASSERT_TRUE(run->Wait(60.0)) << "the game did not end when its compositor went: " << PlatformLines(run->Out());
  EXPECT_EQ(run->ExitCode(), 0) << run->Out() << run->Err();
  EXPECT_NE(run->Out().find("the connection to the display was lost"), std::string::npos) << run->Out();
  EXPECT_EQ(run->Out().find("【MessageBox】"), std::string::npos) << run->Out();
}

}  // namespace program_wayland_test
}  // namespace
