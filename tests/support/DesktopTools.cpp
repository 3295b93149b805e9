/*
 * Helpers for tests that run programs on an X display: finding installed tools, reading the CI
 * variable, spawning children with a chosen DISPLAY, and starting an Xorg server with the dummy
 * driver from a config written into a temporary folder. Spawn is shared by RunOnDisplay, which
 * captures the child's output through a pipe, and by ProgramOnDisplay, which leaves the child
 * running until End. Every wait goes through WaitForEnd; where it gives -1, the caller sends
 * SIGKILL and then reaps the child with a blocking waitpid.
 */
#include "support/DesktopTools.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {
// Waits up to `seconds` for `pid`'s end; its status, or -1 where it did not end.
int WaitForEnd(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    // A waitpid error, such as a pid that is not a child, gives -1 just as a timeout does.
    if (done < 0 || std::chrono::steady_clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A child with `display` for its DISPLAY, standard input on /dev/null, standard output and error
// into `out` (or /dev/null where it is -1), and no other descriptor of the test's.
pid_t Spawn(const std::string& display, const std::vector<std::string>& argv, int out) {
  if (argv.empty()) return -1;
  const pid_t pid = fork();
  // The parent returns here with the child's pid, or -1 where fork failed; only the child goes on.
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(out >= 0 ? out : null, 1);
  dup2(out >= 0 ? out : null, 2);
  // Closes every descriptor from 3 up, including the original copy of `out`; the child keeps
  // writing through 1 and 2.
  close_range(3, ~0U, 0);
  setenv("DISPLAY", display.c_str(), 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // execv does no PATH search, so argv[0] must be a full path, such as one from InstalledTool.
  execv(args[0], args.data());
  // Reached only where execv failed; _exit skips the parent's atexit handlers and stream flushes
  // in the copied process.
  _exit(127);
}
}  // namespace

std::string InstalledTool(const std::string& name) {
  for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
    const std::string path = folder + name;
    // The first folder in this order wins; the result is an empty string where none has it.
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

std::string WindowManagerLacking(const std::string& name) {
  return name + " is not installed: scripts/install-deps installs it only on CI's machine or one with no window" +
         " manager of its own (x-window-manager, x-session-manager), whose login would offer it, or take it for the" +
         " default one (to have it all the same:" +
         " sudo apt-get install --no-install-recommends " + name + ")";
}

bool CiIsSet() {
  const char* ci = getenv("CI");
  // Unset or empty counts as not set, as do "0", "false" and "no" in any case.
  if (!ci || !*ci) return false;
  for (const char* no : {"0", "false", "no"})
    if (strcasecmp(ci, no) == 0) return false;
  return true;
}

bool CiInstallsTheTestsTools() {
  return CiIsSet() && !InstalledTool("apt-get").empty() && !InstalledTool("dpkg-query").empty();
}

int RunOnDisplay(const std::string& display, const std::vector<std::string>& argv, std::string& output) {
  output.clear();
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = Spawn(display, argv, fds[1]);
  // Without this close, the parent's own write end would keep read from ever seeing end of file.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  char buffer[512];
  pollfd said{fds[0], POLLIN, 0};
  // Stops on end of file (n 0), a read error (n < 0), or 60 seconds with no output (poll gives 0).
  for (ssize_t n = 1; n > 0 && poll(&said, 1, 60000) > 0;) {
    n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  // Once output has ended the child gets one second to exit; the result is its exit code, or -1
  // where it timed out or died by a signal.
  int status = WaitForEnd(pid, 1.0);
  if (status < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ProgramOnDisplay::Start(const std::string& display, const std::vector<std::string>& argv) {
  pid = Spawn(display, argv, -1);
  return pid > 0;
}

bool ProgramOnDisplay::End(int sig) {
  // Nothing was started, or End already ran, so there is nothing to stop.
  if (pid <= 0) return true;
  kill(pid, sig);
  const bool ended = WaitForEnd(pid, 60.0) >= 0;
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  // Cleared so that a second End returns true without signalling.
  pid = -1;
  return ended;
}

namespace {
constexpr const char* kDummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";
// No input device of the machine's is taken (its keyboard stays the desktop's); the server's own
// virtual keyboard and pointer, which XTest drives, are all the tests need. The virtual screen
// leaves room for two monitors side by side.
constexpr const char* kConfig = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3840 1080
  EndSubSection
EndSection
)";
}  // namespace

struct DummyXorg::Files {
  TempDir dir;
};

std::string DummyXorg::Lacking() {
  if (InstalledTool("Xorg").empty()) return "Xorg is not installed (xserver-xorg-core)";
  if (access(kDummyDriver, R_OK) != 0) return "Xorg's dummy driver is not installed (xserver-xorg-video-dummy)";
  return "";
}

DummyXorg::DummyXorg() : files_(std::make_unique<Files>()) {}

DummyXorg::~DummyXorg() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (WaitForEnd(pid_, 60.0) < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool DummyXorg::Start(std::string& why) {
  why = Lacking();
  if (!why.empty()) return false;
  const std::string config = files_->dir / "xorg.conf", log = files_->dir / "Xorg.log";
  std::ofstream(config) << kConfig;
  name = StartXServer(InstalledTool("Xorg"),
                      {"-displayfd", "3", "-config", config, "-logfile", log, "-noreset", "-nolisten", "tcp",
                       "-sharevts", "-novtswitch"},
                      pid_, 60);
  if (!name.empty()) return true;
  std::ifstream in(log);
  std::string line, errors;
  // Only lines beginning with Xorg's error mark "(EE)" go into the reason.
  while (std::getline(in, line))
    if (line.rfind("(EE)", 0) == 0) errors += "\n" + line;
  why = "Xorg did not start" + (errors.empty() ? std::string(" (its log says no more)") : ":" + errors);
  return false;
}
