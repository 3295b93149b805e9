// The real program's OpenGL probe where it hangs on its display: it goes with the game.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "support/DisplayForOne.h"
#include "support/ProgramRunner.h"
#include "support/VirtualDisplay.h"

namespace {
namespace program_probe_test {

namespace fs = std::filesystem;

namespace {

// A process's parent and state letter ("pid (comm) state ppid ..."), or false once it is gone.
bool ProcessState(pid_t pid, pid_t& parent, char& state) {
  const std::string stat = ReadWholeTextFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t comm = stat.rfind(')');  // the name may hold anything
  if (comm == std::string::npos || comm + 4 >= stat.size()) return false;
  state = stat[comm + 2];
  parent = static_cast<pid_t>(std::atol(stat.c_str() + comm + 4));
  return true;
}

class ProgramProbe : public ProgramTest {};

// The game ended by SIGKILL while its probe hangs on a display that answers the game and never
// the probe: the probe ends with it, and so does its hold on what the game was given (here a
// folder's lock, as scripts/run gives the game its start folder's), rather than living on with
// init for its parent.
TEST_F(ProgramProbe, AProbeThatHangsEndsWithAGameKilledBySigkill) {
  if (VirtualDisplay::Program().empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  VirtualDisplay server;
  ASSERT_TRUE(server.Start()) << "Xvfb did not start";
  DisplayForOne display(server.name);
  ASSERT_FALSE(display.name.empty()) << "no socket for the display";
  const fs::path start = home_ / "start";
  fs::create_directories(start);
  // A busy machine may start the probe too late to reach the display within the game's wait: the
  // game then says in its log that the wait ran out, and goes on without it. Only such a run is
  // started again, ten runs at most, which a machine under full load needs seldom more than one
  // of; a run that ended, or went on without a probe for another reason, is the fault itself.
  const std::string waitRanOut = "as its probe gave no whole answer: none within ";
  std::unique_ptr<ProgramRun> run;
  pid_t probe = -1;
  for (int attempt = 0; attempt < 10 && probe < 0; ++attempt) {
    run = std::make_unique<ProgramRun>("killed" + std::to_string(attempt));
    run->env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
    run->inChild = [start] {
      const int held = open(start.c_str(), O_RDONLY | O_DIRECTORY);  // kept across the exec
      return held >= 0 && flock(held, LOCK_EX | LOCK_NB) == 0;
    };
    run->Launch(program_, home_);
    display.Answer(run->pid);
    for (int i = 0; i < 6000 && probe < 0 && run->Running(); ++i) {
      for (pid_t pid : display.Unanswered()) {
        pid_t parent = -1;
        char state = '?';
        if (ProcessState(pid, parent, state) && parent == run->pid) probe = pid;
      }
      if (probe < 0 && run->Out().find("[Luna] renderer: ") != std::string::npos) break;
      if (probe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (probe > 0) break;
    const bool running = run->Running();
    ASSERT_TRUE(running && run->Out().find(waitRanOut) != std::string::npos)
        << "no probe came to the display, and the game "
        << (running ? std::string("is running") : "ended with status " + std::to_string(run->ExitCode()))
        << " without saying its wait for the probe ran out: " << run->Out().substr(0, 3000) << run->Err();
  }
  ASSERT_GT(probe, 0) << "no probe came to the display in ten runs, each one's wait running out: "
                      << run->Out().substr(0, 3000) << run->Err();
  ASSERT_EQ(kill(run->pid, SIGKILL), 0);
  ASSERT_TRUE(run->Wait(30.0));
  pid_t parent = -1;
  char state = '?';

  bool ended = false;  // gone, or a zombie that whoever is its parent now has not reaped
  for (int i = 0; i < 1000 && !ended; ++i) {
    ended = !ProcessState(probe, parent, state) || state == 'Z' || state == 'X';
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) kill(probe, SIGKILL);
  EXPECT_TRUE(ended) << "the probe outlived the game by 10 seconds";
  if (ended) {
    const int fd = open(start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the start folder is still locked";
    close(fd);
  }
}

}  // namespace

}  // namespace program_probe_test
}  // namespace
