#pragma once
// What a desktop is made of besides its X server, for the tests of the real program's window:
// window managers and xrandr run on a display of the test's own, and an X server of real Xorg on
// its dummy driver, whose monitors xrandr can turn off and resize (Xvfb's cannot).
#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

// The path of an installed program named `name` (in /usr/bin, /bin or /usr/local/bin), or empty.
std::string InstalledTool(const std::string& name);

// Why the tests' window manager `name` (openbox, twm) is not here, for a test's skip: the tests'
// install leaves them out on a machine with a window manager of its own, whose place as the
// default they would take (never on CI's).
std::string WindowManagerLacking(const std::string& name);

// Whether this is CI's machine, as the scripts read CI: set as CI services set it ("true"); unset,
// empty, 0, false or no (in any case), which some build set-ups export, is no CI.
bool CiIsSet();

// Whether scripts/install-deps was to install every tool the tests start: under CI (CiIsSet),
// whatever the machine has registered, where it installs at all (apt-get and dpkg; elsewhere it
// installs nothing, and the tests skip as on any machine).
bool CiInstallsTheTestsTools();

// A test's skip for a tool scripts/install-deps installs for the tests, `why` saying which; under
// CI, where it was to be installed, a failure of the run instead of a skip that would hide it.
#define SKIP_WITHOUT_TOOL(why)                                                                 \
  do {                                                                                         \
    const std::string lacking_tool_ = (why);                                                   \
    if (CiInstallsTheTestsTools())                                                             \
      FAIL() << lacking_tool_ << " (CI is set: scripts/install-deps was to install it)";       \
    GTEST_SKIP() << lacking_tool_;                                                             \
  } while (false)

// `argv` run on `display` to its end (a minute at most); its exit status, -1 where it could not be
// run or did not end; `output` gets its standard output and error.
int RunOnDisplay(const std::string& display, const std::vector<std::string>& argv, std::string& output);

// A program left running on a display (a window manager), killed and waited for when the object goes.
struct ProgramOnDisplay {
  pid_t pid = -1;
  bool Start(const std::string& display, const std::vector<std::string>& argv);
  // `sig` sent, and the end waited for (a minute at most); false where it did not end.
  bool End(int sig);
  ~ProgramOnDisplay() { End(9); }
};

// Xorg on its dummy driver: a screen that starts with the output DUMMY0 at `width` x `height`, and
// more outputs (DUMMY1 ...) that xrandr can add, turn off or give another mode.
class DummyXorg {
 public:
  // Why Xorg with the dummy driver cannot run here (not installed), or empty.
  static std::string Lacking();
  DummyXorg();
  ~DummyXorg();
  DummyXorg(const DummyXorg&) = delete;
  DummyXorg& operator=(const DummyXorg&) = delete;
  // True once the server takes connections; `why` says what went wrong where it does not.
  bool Start(std::string& why);
  std::string name;  // ":N"

 private:
  struct Files;
  std::unique_ptr<Files> files_;
  pid_t pid_ = -1;
};
