// The real program's OpenGL probe where it hangs on its display: it goes with the game.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/DesktopTools.h"
#include "support/DisplayForOne.h"
#include "support/ProgramRunner.h"
#include "support/SlowWrites.h"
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
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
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


// The game's probe, the first process the game starts, traced by `slow` from as soon as it is seen
// (the test polls for it): `probe` its pid, -1 where the game showed its renderer, or ended, first.
struct TracedProbe {
  pid_t probe = -1;
  size_t writes = 0;  // the writes of its steps and answer that the tracer saw
  std::string why;    // where it could not be traced
};
pid_t FirstChild(pid_t parent) {
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(parent) + "/task", error)) {
    const pid_t child = static_cast<pid_t>(std::atol(ReadWholeTextFile(task.path() / "children").c_str()));
    if (child > 0) return child;
  }
  return -1;
}

// The game's probe slowed down at each step, past the few seconds one that hangs is given in all, on
// a display of depth 30 (where SDL 2's software renderer has no pixels, and OpenGL is the game's one
// way to draw): the game waits for it as long as it gets on, and draws with the OpenGL it named
// (through OpenGL ES 2; under SDL 3 the software renderer draws there). One that stops still is
// given up on a few seconds after the last step it showed, as one that hangs: the box then says the
// accelerated renderer was not tried, and why.
TEST_F(ProgramProbe, ASlowProbeIsWaitedForAndOneThatStopsIsNot) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  if (!fs::exists("/proc/self/task/" + std::to_string(getpid()) + "/children"))
    GTEST_SKIP() << "this kernel does not list a process's children (/proc/PID/task/TID/children)";
  VirtualDisplay display;
  display.depth = 30;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start at depth 30";
  std::string why;
  const VirtualDisplay::OpenGl openGl = display.TryOpenGl(why);
  ASSERT_NE(openGl, VirtualDisplay::OpenGl::kNoAnswer) << why;
  if (openGl == VirtualDisplay::OpenGl::kLacking)
    GTEST_SKIP() << "SDL draws with no OpenGL ES 2 on a display of depth 30 here: " << why;
  const struct {
    const char* name;
    std::vector<int> holdMs;  // SlowWrites::Run's
    bool named;               // the probe named its OpenGL
  } cases[] = {
      {"slowed at each step", {1000, 1000, 1000, 1000, 1000, 1000}, true},
      {"stopped still", {-1}, false},
  };
  const std::string box = "【MessageBox】", title = "【loadFontSprite】", renderer = "[Luna] renderer: ";
  const std::string named = "the only OpenGL here, ";  // the probe named llvmpipe
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ProgramRun> run;
    TracedProbe traced;
    std::string out;
    // Where the test saw the probe too late to slow down most of its steps (a busy machine may run
    // it whole before the test looks), the game is started again, a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
      run = std::make_unique<ProgramRun>("slowed" + std::to_string(&c - cases) + "-" + std::to_string(attempt));
      run->env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
      run->unset = {"SDL_RENDER_DRIVER"};
      run->Launch(program_, home_);
      traced = {};
      std::atomic<bool> settled{false}, ended{false};
      std::thread tracer([&] {
        for (int i = 0; i < 60000 && traced.probe < 0 && !settled; ++i) {
          traced.probe = FirstChild(run->pid);
          if (traced.probe < 0 && run->Out().find(renderer) != std::string::npos) break;
          if (traced.probe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SlowWrites slow;
        if (traced.probe > 0 && slow.Trace(traced.probe)) traced.writes = slow.Run(c.holdMs);
        traced.why = slow.why;
        ended = true;
      });
      const auto shown = [&] {
        out = run->Out();
        return out.find(box) != std::string::npos || out.find(title) != std::string::npos;
      };
      for (int i = 0; i < 6000 && run->Running() && !shown(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      settled = true;
      // The game has ended its probe by now, unless it waits for it yet (a fault): then the probe
      // ends with the game.
      for (int i = 0; i < 1000 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!ended) kill(run->pid, SIGKILL);
      tracer.join();
      out = run->Out();
      const bool late = traced.writes == 0 || (c.named && traced.writes < 4 && out.find(named) != std::string::npos);
      if (!late) break;
      std::cout << "the probe was traced for its last " << traced.writes << " writes only: started again\n";
    }
    ASSERT_TRUE(traced.why.empty()) << traced.why;
    ASSERT_GT(traced.writes, 0u) << "the probe was not traced in five runs: " << out.substr(0, 3000);
    const size_t at = out.find(renderer);
    const std::string line = at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
    std::cout << c.name << ", " << traced.writes << " writes traced: " << (line.empty() ? "no renderer" : line) << "\n";
    if (c.named) {
      EXPECT_EQ(out.find(box), std::string::npos) << out.substr(0, 3000);
      EXPECT_NE(line.find(named), std::string::npos) << out.substr(0, 3000);
      EXPECT_GE(traced.writes, 4u) << "slowed down less than the test meant";
    } else {
      const std::string gaveUp = "as its probe gave no whole answer: none within 3 seconds of its ";
      EXPECT_NE(out.find(gaveUp), std::string::npos) << out.substr(0, 3000);
      // SDL 2: no renderer; SDL 3: its software renderer.
      if (line.empty()) {
        EXPECT_NE(out.find("the accelerated renderer: not tried, " + gaveUp), std::string::npos) << out.substr(0, 3000);
      } else {
        EXPECT_EQ(line.rfind(renderer + "software ", 0), 0u) << line;
      }
    }
    if (run->Running()) {
      // OpenGL's driver keeps memory of its own to the end, which the leak check of this build
      // counts (Mesa's on Debian 13): only the end is asked.
      ASSERT_EQ(kill(run->pid, SIGTERM), 0);
      ASSERT_TRUE(run->Wait(30.0)) << "it did not end";
    }
  }
}

}  // namespace

}  // namespace program_probe_test
}  // namespace
