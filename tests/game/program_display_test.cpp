// The real program where SDL reaches no display the player can see: it ends at once, before it
// writes or locks anything, unless a video driver that shows nothing was asked for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ProgramRunner.h"

namespace {
namespace program_display_test {

namespace fs = std::filesystem;

namespace {

const char* const kLockName = "Dodeza_and_the_Hour_of_the_Roriza_Divurar_ver1.16.lock";

// Whether a server listens at X11's name for display `number` in the abstract namespace, which
// Xlib tries first: it is the network namespace's, shared with X servers whose /tmp is another
// (a chroot's, a container's that shares the host's network).
bool AbstractSocketListens(const std::string& number) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // not known to be free
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = "/tmp/.X11-unix/X";
  path += number;
  memcpy(address.sun_path + 1, path.data(), path.size());  // sun_path[0] 0: abstract
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  const bool listens = connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0;
  close(fd);
  return listens;
}

// A display number no X server has: neither its socket nor its lock file is there, nor its name
// in the abstract namespace.
std::string DisplayWithoutServer() {
  for (int n = 9999; n > 9000; --n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock") &&
        !AbstractSocketListens(number))
      return ":" + number;
  }
  return "";
}

// No display SDL could reach: DISPLAY as `display` names it (empty: unset), WAYLAND_DISPLAY
// unset and no Wayland server in the runtime folder the run gets, no session bus. The video
// driver `driver` asked for (null: SDL_VIDEODRIVER unset, as in a player's shell).
void NothingReachable(ProgramRun& run, const std::string& display, const char* driver) {
  run.unset = {"WAYLAND_DISPLAY"};
  run.env = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dodeza-test-bus"},
             {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/dodeza-test-bus"}};
  if (display.empty()) {
    run.unset.push_back("DISPLAY");
  } else {
    run.env.emplace_back("DISPLAY", display);
  }
  // SDL 3's own name for it as well: sdl2-compat copies the tests' SDL_VIDEODRIVER into it in the
  // test program, whose children would inherit the dummy driver.
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER"}) {
    if (driver) {
      run.env.emplace_back(name, driver);
    } else {
      run.unset.push_back(name);
    }
  }
}

class ProgramDisplay : public ProgramTest {};

// A DISPLAY that names no server (one left over in a terminal multiplexer, or over ssh), or no
// display named at all, with no video driver asked for: SDL 2 would fall back on its offscreen
// driver and the game would run where nobody sees it, holding its locks (SDL 3 starts no driver).
// It ends with status 1 instead, its box and standard error naming DISPLAY and WAYLAND_DISPLAY,
// having made no save folder and no lock file; the next start that asks for a driver without a
// display (offscreen, also in a list of drivers, or the tests' dummy) runs at once and ends through
// its shutdown.
TEST_F(ProgramDisplay, ADisplayNobodyCanSeeEndsTheStartBeforeAnythingIsWritten) {
  const std::string display = DisplayWithoutServer();
  ASSERT_FALSE(display.empty());
  const struct {
    const char* name;
    std::string display;  // empty: DISPLAY unset
    std::string said;
  } refused[] = {
      {"DISPLAY names no server", display, "DISPLAY is \"" + display + "\" and WAYLAND_DISPLAY is not set"},
      {"no display named", "", "DISPLAY is not set and WAYLAND_DISPLAY is not set"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    ProgramRun run("unseen");
    NothingReachable(run, c.display, nullptr);
    run.Launch(program_, home_);
    ASSERT_TRUE(run.Wait(30.0)) << "it kept running where nobody sees it: " << run.Out().substr(0, 2000);
    EXPECT_EQ(run.ExitCode(), 1) << run.Err();
    // What comes after it says what SDL made of it: SDL 2 falls back on its offscreen driver,
    // SDL 3 starts none.
    const std::string reached = "No display could be reached: " + c.said + ".";
    const size_t said = run.Out().find("【MessageBox】 ERROR: " + reached + " ");
    ASSERT_NE(said, std::string::npos) << run.Out();
    const std::string outcome = run.Out().substr(said, run.Out().find('\n', said) - said);
    EXPECT_TRUE(outcome.ends_with(" The game would run on SDL's offscreen video driver, where nobody can see it.") ||
                outcome.find(" SDL started no video driver: ") != std::string::npos)
        << outcome;
    EXPECT_NE(run.Err().find("[ERROR] " + reached + "\n"), std::string::npos) << run.Err();  // the box's own break
    EXPECT_EQ(run.Out().find("[Luna] renderer:"), std::string::npos);
    EXPECT_FALSE(fs::exists(home_ / "share" / "zerudivu")) << "the save folder was made";
    EXPECT_FALSE(fs::exists(home_ / "run" / kLockName)) << "the lock file was made";
  }

  const struct {
    const char* asked;
    const char* renderer;
  } asked[] = {
      {"offscreen", "[Luna] renderer: software on the offscreen video driver (no display)\n"},
      // In lower case: SDL 3 reads the names in a list in their own letter case only.
      {"x11,offscreen", "[Luna] renderer: software on the offscreen video driver (no display)\n"},
      {"dummy", "[Luna] renderer: software on the dummy video driver (no display)\n"},
  };
  for (const auto& c : asked) {
    SCOPED_TRACE(c.asked);
    fs::remove_all(home_ / "share");
    ProgramRun run("asked");
    NothingReachable(run, display, c.asked);  // the x11 driver asked first finds no server
    // The offscreen driver's OpenGL library leaves allocations of its own behind at the exit.
    run.env.emplace_back("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1");
    run.Launch(program_, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    for (int i = 0; i < 1500 && run.Running() && run.Out().find("【loadFontSprite】") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(run.Out().find(c.renderer), std::string::npos) << run.Out().substr(0, 2000);
    ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
    EXPECT_EQ(run.ExitCode(), 0) << run.Err();
    ASSERT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat"));
    EXPECT_EQ(ReadWholeTextFile(Saves() / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
  }
}

}  // namespace

}  // namespace program_display_test
}  // namespace
