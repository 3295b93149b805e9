// The real program's OpenGL probe where it hangs on its display: it goes with the game.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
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


// How long a tracer holds the game's probe at most: well past the game's longest wait for it.
constexpr int kTraceLimitMs = 240000;

struct TracedProbe {
  pid_t probe = -1;
  size_t writes = 0;  // the writes of its steps and answer that the tracer saw
  std::string why;    // where it could not be traced, or was held past the tracer's limit
};
// The game's probe, traced by `slow`: the display the game is given holds every connection but the
// game's (DisplayForOne), so the probe waits there, with only its first step shown, until it is
// traced and then let through, however busy the machine. `probe` its pid, -1 where none came before
// the game showed its renderer, or ended, or where it could not be traced (`slow.why` says why).
pid_t TraceTheProbe(DisplayForOne& display, ProgramRun& run, SlowWrites& slow, const std::atomic<bool>& settled) {
  while (!settled && run.Running() && run.Out().find("[Luna] renderer: ") == std::string::npos) {
    for (pid_t pid : display.Unanswered()) {
      pid_t parent = -1;
      char state = '?';
      if (!ProcessState(pid, parent, state) || parent != run.pid) continue;
      if (!slow.Trace(pid)) return -1;
      display.Let(pid);
      return pid;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return -1;
}

// The game's probe slowed down at each step, past the few seconds one that hangs is given in all, on
// a display of depth 30 (where SDL 2's software renderer has no pixels, and OpenGL is the game's one
// way to draw): the game waits for it as long as it gets on, each step within half a minute there,
// as the display server the probe waits on may be starved too, and draws with the OpenGL it named
// (through OpenGL ES 2). One that stops still is given up on half a minute after the last step it
// showed, as one that hangs: the box then says the accelerated renderer was not tried, and why.
// Under SDL 3 the software renderer draws there: the game gives up on a probe that stalls for a few
// seconds, as on any display.
TEST_F(ProgramProbe, ASlowProbeIsWaitedForAndOneThatStopsIsNot) {
  if (!SlowWrites::Lacking().empty()) GTEST_SKIP() << "the probe cannot be slowed down: " << SlowWrites::Lacking();
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  display.depth = 30;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start at depth 30";
  std::string why;
  const VirtualDisplay::OpenGl openGl = display.TryOpenGl(why);
  ASSERT_NE(openGl, VirtualDisplay::OpenGl::kNoAnswer) << why;
  if (openGl == VirtualDisplay::OpenGl::kLacking)
    GTEST_SKIP() << "SDL draws with no OpenGL ES 2 on a display of depth 30 here: " << why;
  DisplayForOne held(display.name);
  ASSERT_FALSE(held.name.empty()) << "no socket for the display";
  // Its writes once traced: "video driver up", "window made", "context made", then its answer.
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
    std::unique_ptr<ProgramRun> run = std::make_unique<ProgramRun>("slowed" + std::to_string(&c - cases));
    run->env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", held.name}};
    run->unset = {"SDL_RENDER_DRIVER"};
    run->Launch(program_, home_);
    held.Answer(run->pid);
    TracedProbe traced;
    std::atomic<bool> settled{false}, ended{false};
    std::thread tracer([&] {
      SlowWrites slow;
      traced.probe = TraceTheProbe(held, *run, slow, settled);
      if (traced.probe > 0) traced.writes = slow.Run(c.holdMs, kTraceLimitMs);
      traced.why = slow.why;
      ended = true;
    });
    std::string out;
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
    ASSERT_TRUE(traced.why.empty()) << traced.why;
    ASSERT_GT(traced.probe, 0) << "no probe came to the display: " << out.substr(0, 3000);
    const size_t at = out.find(renderer);
    const std::string line = at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
    std::cout << c.name << ", " << traced.writes << " writes traced: " << (line.empty() ? "no renderer" : line) << "\n";
    // SDL 2 has no software renderer here, and waits long for a stalled probe; SDL 3's starts.
    const bool softwareHere = line.rfind(renderer + "software ", 0) == 0;
    const std::string gaveUp = "as its probe gave no whole answer: none within ";
    if (c.named && !softwareHere) {
      EXPECT_EQ(out.find(box), std::string::npos) << out.substr(0, 3000);
      EXPECT_NE(line.find(named), std::string::npos) << out.substr(0, 3000);
      EXPECT_GE(traced.writes, 4u) << "slowed down less than the test meant";
    } else if (c.named) {
      // A step the starved display server holds past the few seconds is given up on there.
      EXPECT_TRUE(line.find(named) != std::string::npos || line.find(gaveUp + "3 seconds") != std::string::npos)
          << line;
    } else if (!softwareHere) {
      EXPECT_NE(out.find("[Luna] the OpenGL probe is waited for until it shows nothing new for 30 seconds, as the "
                         "software renderer cannot start\n"),
                std::string::npos)
          << out.substr(0, 3000);
      EXPECT_NE(out.find("the accelerated renderer: not tried, " + gaveUp + "30 seconds of its "), std::string::npos)
          << out.substr(0, 3000);
    } else {
      EXPECT_NE(line.find(gaveUp + "3 seconds of its "), std::string::npos) << line;
    }
    if (run->Running()) {
      // OpenGL's driver keeps memory of its own to the end, which the leak check of this build
      // counts (Mesa's on Debian 13): only the end is asked.
      ASSERT_EQ(kill(run->pid, SIGTERM), 0);
      ASSERT_TRUE(run->Wait(30.0)) << "it did not end";
    }
  }
}


// A quit while the game waits for its probe (slowed down at each step, as on a busy machine, so
// that the game would wait on for many seconds) ends the game at once, as a quit before its window
// does: status 0, the probe gone, nothing loaded and no global save (nothing was played), and the
// lock let go: the next start reaches its title. The quit is SIGTERM to the game alone, or a signal
// to the probe first and then to the game, as one to the whole process group comes (the probe is
// in the game's): SIGHUP (a closing terminal) ends the probe, its answer's pipe closed before the
// game has read its own; SIGINT (Ctrl+C) is caught by the probe's SDL, which answers and ends. The
// game's comes here once the probe has ended, before the game can collect it, so before it can
// have gone on past its renderer: within a few milliseconds of the probe's.
TEST_F(ProgramProbe, AQuitDuringTheWaitForTheProbeEndsTheGameAtOnce) {
  if (!SlowWrites::Lacking().empty()) GTEST_SKIP() << "the probe cannot be slowed down: " << SlowWrites::Lacking();
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  DisplayForOne held(display.name);
  ASSERT_FALSE(held.name.empty()) << "no socket for the display";
  const std::string renderer = "[Luna] renderer: ";
  const std::string gaveUp = "[Luna] no renderer: the OpenGL probe was given up on, as the game was asked to quit\n";
  const std::string endedStart = "[Luna] the start ends before the first frame, as the game was asked to quit\n";
  // Its steps once traced held (the first briefly, so that the game's stall bound runs anew from
  // there): its answer would come 8 s after it was traced.
  const std::vector<int> holdMs{500, 2500, 2500, 2500};
  const struct {
    const char* name;
    int probeFirst;  // sent to the probe, then to the game; 0: SIGTERM to the game alone
  } cases[] = {
      {"SIGTERM to the game", 0},
      {"SIGHUP to the probe, then to the game", SIGHUP},
      {"SIGINT to the probe, then to the game", SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string row = std::to_string(&c - cases);
    std::error_code ignored;
    fs::remove(Saves() / "globalsave.dat", ignored);  // the last row's second start wrote one
    ProgramRun run("quit" + row);
    run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", held.name}};
    run.unset = {"SDL_RENDER_DRIVER"};
    run.Launch(program_, home_);
    held.Answer(run.pid);
    SlowWrites slow;
    // Armed only once the probe is sent its signal: the probe's end by anything else (the test
    // failing before) signals nothing.
    std::atomic<bool> armed{false};
    const pid_t game = run.pid;
    slow.onEnd = [&armed, game, sig = c.probeFirst] {
      if (armed.exchange(false)) kill(game, sig);
    };
    std::atomic<pid_t> probe{-1};
    std::atomic<bool> seen{false}, settled{false};
    std::string why;
    std::thread tracer([&] {
      const pid_t traced = TraceTheProbe(held, run, slow, settled);
      if (traced <= 0) why = slow.why;
      probe = traced;
      seen = true;
      if (traced > 0) slow.Run(holdMs, kTraceLimitMs);
    });
    // Whatever fails below, the tracer is let go first: the probe it holds killed, while it is
    // held (never a pid the game may have collected and the system given to another process).
    struct Joined {
      std::thread& thread;
      std::atomic<bool>& settled;
      SlowWrites& slow;
      ~Joined() {
        settled = true;
        slow.Signal(SIGKILL);
        if (thread.joinable()) thread.join();
      }
    } joined{tracer, settled, slow};
    for (int i = 0; i < 6000 && !seen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GT(probe, 0) << "no probe came to the display: " << why << run.Out().substr(0, 3000);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(run.Running()) << run.Out().substr(0, 3000);
    ASSERT_EQ(run.Out().find(renderer), std::string::npos) << "the game did not wait for its probe";
    if (c.probeFirst) {
      armed = true;
      ASSERT_TRUE(slow.Signal(c.probeFirst)) << "the probe was no longer traced: " << run.Out().substr(0, 3000);
    } else {
      ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    }
    // Bounded generously for a loaded machine: the probe's answer would be seconds away yet.
    const bool quick = run.Wait(5.0);
    if (!quick) slow.Signal(SIGKILL);  // the game was killed by the wait: its probe goes too
    tracer.join();
    ASSERT_TRUE(quick) << "it did not end within 5 seconds of the quit: " << run.Out().substr(0, 3000);
    EXPECT_EQ(run.ExitCode(), 0) << run.Err();
    EXPECT_TRUE(slow.why.empty()) << slow.why;
    pid_t parent = -1;
    char state = '?';
    EXPECT_FALSE(ProcessState(probe, parent, state) && state != 'Z' && state != 'X') << "the probe " << probe
                                                                                      << " is left";
    const std::string out = run.Out();
    const size_t said = std::min(out.find(gaveUp), out.find(endedStart));
    std::cout << c.name << ": "
              << (said == std::string::npos ? "no line of the quit" : out.substr(said, out.find('\n', said) - said))
              << "\n";
    if (c.probeFirst) {
      // Given up on where the game saw its signal as it found the probe's pipe closed; else the
      // renderer had started by the time it looked.
      EXPECT_TRUE(out.find(gaveUp) != std::string::npos || out.find(endedStart) != std::string::npos)
          << out.substr(0, 3000);
    } else {
      EXPECT_NE(out.find(gaveUp), std::string::npos) << out.substr(0, 3000);
    }
    EXPECT_EQ(out.find("【loadFontSprite】"), std::string::npos) << "the game loaded: " << out.substr(0, 3000);
    EXPECT_EQ(out.find("【MessageBox】"), std::string::npos) << out.substr(0, 3000);
    EXPECT_FALSE(fs::exists(Saves() / "globalsave.dat")) << "a global save, with nothing played";

    ProgramRun again("again" + row);
    again.unset = {"SDL_RENDER_DRIVER"};
    ASSERT_NO_FATAL_FAILURE(LaunchAtTitle(again, display.name));
    ASSERT_NO_FATAL_FAILURE(EndIt(again, Saves()));
  }
}
}  // namespace

}  // namespace program_probe_test
}  // namespace
