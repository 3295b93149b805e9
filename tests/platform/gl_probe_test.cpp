// Which OpenGL the machine has, asked of a helper process, and the renderer the answer leads to:
// the accelerated one only for an OpenGL the helper named that draws on a graphics card.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "platform/GlProbe.h"
#include "platform/Luna.h"
#include "support/DesktopTools.h"
#include "support/SlowWrites.h"
#include "support/VirtualDisplay.h"

namespace {
namespace gl_probe_test {

namespace {

using Outcome = GlProbe::Answer::Outcome;

// What this test program does when it is started as the probe, before the probe's own answer (a
// constructor that runs before every other one, as a library's would): with kIdentifyVar set
// ("W R", two descriptors it was given), writes its pid and a newline to W and waits for a byte
// from R (the test tracing it meanwhile); writes the text of kChatterVar to standard output; ends
// there, with kEndVar set, as a helper that fails before its answer; and, with kHolderVar set,
// starts a process that keeps standard output open until its reader has gone (at most 20 s), as a
// driver's helper may. With kSpinVar set to a number of milliseconds, it first keeps a processor busy
// for that long, as a helper loading a driver on a busy machine does, showing no step meanwhile.
constexpr const char* kSpinVar = "DODEZA_TEST_PROBE_SPIN";
constexpr const char* kIdentifyVar = "DODEZA_TEST_PROBE_IDENTIFY";
constexpr const char* kChatterVar = "DODEZA_TEST_PROBE_CHATTER";
constexpr const char* kEndVar = "DODEZA_TEST_PROBE_END";
constexpr const char* kHolderVar = "DODEZA_TEST_PROBE_HOLDER";
__attribute__((constructor(101))) void AsAProbesLibrary() {
  if (!getenv("LUNA_GL_PROBE")) return;
  if (const char* spin = getenv(kSpinVar)) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(spin));
    for (volatile unsigned n = 0; std::chrono::steady_clock::now() < until;) n = n + 1;
  }
  int says = -1, waits = -1;
  if (const char* identify = getenv(kIdentifyVar); identify && sscanf(identify, "%d %d", &says, &waits) == 2) {
    const std::string pid = std::to_string(getpid()) + "\n";
    char go = 0;
    if (write(says, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size())) {
      ssize_t ignored = read(waits, &go, 1);
      (void)ignored;
    }
    close(says);
    close(waits);
  }
  if (const char* chatter = getenv(kChatterVar)) {
    ssize_t ignored = write(1, chatter, strlen(chatter));
    (void)ignored;
  }
  if (getenv(kEndVar)) _exit(0);
  if (getenv(kHolderVar) && fork() == 0) {
    close_range(3, ~0U, 0);  // the pipe to the test's report too: only the probe's answer is held
    pollfd out{1, 0, 0};
    poll(&out, 1, 20000);
    _exit(0);
  }
}

// Pipes for each of `ends`, or none where one cannot be had. Not closed at an exec: a probe is
// given `who` and `let` (kIdentifyVar).
bool MakePipes(std::initializer_list<int*> ends) {
  std::vector<int*> made;
  for (int* fds : ends) {
    if (pipe(fds) != 0) {
      for (int* pair : made) {
        close(pair[0]);
        close(pair[1]);
      }
      return false;
    }
    made.push_back(fds);
  }
  return true;
}
// In the asker, before it asks: its probe says who it is through `who`, and waits for a byte from
// `let` (the test tracing it meanwhile).
void ProbeSaysWhoItIs(int who[2], int let[2]) {
  close(who[0]);
  close(let[1]);
  setenv(kIdentifyVar, (std::to_string(who[1]) + " " + std::to_string(let[0])).c_str(), 1);
}

// The renderer names that mean the OpenGL draws on the processor, and some that do not.
TEST(GlProbe, SoftwareRasterisersAreKnownByTheirRendererName) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa swrast", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"D3D12 (NVIDIA GeForce RTX 3060)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(GlProbe::IsSoftwareRasteriser(c.name), c.software) << c.name;
}

// Whatever the probe could not find out counts as an OpenGL that may draw on the processor: only
// a named graphics card gets the accelerated renderer. The reason goes into the log's words. Where
// the software renderer cannot start, OpenGL is loaded into the game all the same, but not after
// the probe saw it hang or fail, nor where the probe could not be started to see it: an untried
// OpenGL is what the probe is there to keep out of the game.
TEST(GlProbe, OnlyANamedGraphicsCardGetsTheAcceleratedRenderer) {
  const struct {
    GlProbe::Answer answer;
    bool accelerated;
    bool lastResort;  // OpenGL may be loaded where the software renderer cannot start
  } cases[] = {
      {{Outcome::Named, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, true, true},
      {{Outcome::Named, "NVIDIA GeForce GTX 1060/PCIe/SSE2"}, true, true},
      {{Outcome::Named, "llvmpipe (LLVM 15.0.6, 256 bits)"}, false, true},
      {{Outcome::Named, "softpipe"}, false, true},
      {{Outcome::Named, "Mesa swrast"}, false, true},
      {{Outcome::Named, "D3D12 (Microsoft Basic Render Driver)"}, false, true},
      {{Outcome::Named, "D3D12 (AMD Radeon RX 6600)"}, true, true},
      {{Outcome::NotStarted, "Resource temporarily unavailable"}, false, false},
      {{Outcome::NotStarted, "no pipe for its answer (Too many open files)"}, false, false},
      {{Outcome::TimedOut, "none within 3 seconds"}, false, false},
      {{Outcome::Ended, "its helper ended without one"}, false, false},
      {{Outcome::Unreadable, "an answer it could not read"}, false, false},
      {{Outcome::NoContext, "Couldn't find matching GLX visual"}, false, false},
      {{Outcome::NoContext, ""}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.text);
    const GlProbe::Choice choice = GlProbe::Choose(c.answer);
    EXPECT_EQ(choice.accelerated, c.accelerated);
    EXPECT_EQ(choice.lastResort, c.lastResort);
    EXPECT_NE(choice.why.find(c.answer.text), std::string::npos) << choice.why;
    if (c.answer.outcome != Outcome::Named) {
      EXPECT_EQ(choice.why.rfind("no OpenGL named, as its probe ", 0), 0u) << choice.why;
    }
  }
}

// How long the tests wait for an answer that is due: the game's few seconds are for a driver that
// hangs, and a helper of the sanitizer build loading a software rasteriser on a busy machine may
// take longer than that (beside 16 busy loops on 8 processors, often). Where the test is of the
// wait itself, it is the game's.
constexpr int kDueMs = 60000;
constexpr GlProbe::Wait kDue{kDueMs, kDueMs};

// What a child of the test writes to `fd` until it closes it, and the child reaped; at most `limitMs`
// in all, after which the child is killed (a wait of the child's that never ends fails the test
// rather than hold it).
std::string ReportOf(int fd, pid_t child, int limitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  const auto left = [&] {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count()));
  };
  std::string report;
  char buf[256];
  pollfd p{fd, POLLIN, 0};
  for (ssize_t n = 1; n > 0 && poll(&p, 1, left()) > 0;) {
    n = read(fd, buf, sizeof buf);
    if (n > 0) report.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  if (left() == 0) {
    ADD_FAILURE() << "the test's child " << child << " did not end within " << limitMs / 1000 << " seconds: killed";
    kill(child, SIGKILL);
  }
  waitpid(child, nullptr, 0);
  return report;
}

// The probe's answer, asked in a child of the test after `prepare` ran there (a limit, a
// variable), so that nothing of it stays with the test.
GlProbe::Answer AskInChild(const char* videoDriver, const std::function<void()>& prepare, GlProbe::Wait wait = kDue,
                           const std::function<bool()>& quit = {}) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "the test has no pipe";
    return {Outcome::NotStarted, "the test has no pipe"};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    prepare();
    const GlProbe::Answer answer = GlProbe::Ask(videoDriver, wait, {}, quit);
    const std::string report = std::to_string(static_cast<int>(answer.outcome)) + " " + answer.text;
    ssize_t ignored = write(fds[1], report.data(), report.size());
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  const std::string report = ReportOf(fds[0], pid, std::max(wait.allMs, wait.patientStallMs) + kDueMs);
  const size_t space = report.find(' ');
  if (space == std::string::npos) {
    ADD_FAILURE() << "the test's child gave no report";
    return {Outcome::NotStarted, "the test's child gave no report"};
  }
  return {static_cast<Outcome>(std::atoi(report.c_str())), report.substr(space + 1)};
}

// An X server that takes connections and never answers one (a server stuck under load): a
// listening socket at a display number of its own, in the abstract namespace, where Xlib looks
// first. `name` is its display name, empty where no socket could be had.
struct SilentDisplay {
  int fd = -1;
  std::string name;
  SilentDisplay() {
    for (int n = 7000 + getpid() % 1000; n < 9000 && fd < 0; ++n) {
      fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return;
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      memcpy(address.sun_path + 1, path.data(), path.size());  // sun_path[0] 0: abstract
      const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
      if (access(path.c_str(), F_OK) != 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
          listen(fd, 8) == 0) {
        name = ':';  // appended: GCC's optimiser warns of a bound it makes up for ":" + ...
        name += std::to_string(n);
      } else {
        close(fd);
        fd = -1;
      }
    }
  }
  ~SilentDisplay() {
    if (fd >= 0) close(fd);
  }
};

// A probe that cannot say which OpenGL there is says why: no descriptor left for the pipe of its
// answer, an X server that never answers (the wait runs out), a video driver without OpenGL (no
// context). Each leads to the software renderer. Where it can, on the tests' own X server, it
// names the software rasteriser there.
TEST(GlProbe, AProbeThatNamesNoOpenGLSaysWhy) {
  const GlProbe::Answer noDescriptor = AskInChild("x11", [] {
    const rlimit few{64, 64};
    setrlimit(RLIMIT_NOFILE, &few);
    while (dup(2) >= 0) {
    }
  });
  EXPECT_EQ(noDescriptor.outcome, Outcome::NotStarted) << noDescriptor.text;
  EXPECT_EQ(noDescriptor.text, std::string("no pipe for its answer (") + strerror(EMFILE) + ")");

  const SilentDisplay silent;
  ASSERT_FALSE(silent.name.empty()) << "no socket for a silent X server";
  const GlProbe::Answer noAnswer = AskInChild("x11", [&] { setenv("DISPLAY", silent.name.c_str(), 1); }, {});
  EXPECT_EQ(noAnswer.outcome, Outcome::TimedOut) << noAnswer.text;
  // Stuck where it reaches for the display, or slower than that to start on a busy machine.
  EXPECT_TRUE(noAnswer.text == "none within 3 seconds of its last step (started)" ||
              noAnswer.text == "none within 3 seconds of its start")
      << noAnswer.text;

  const GlProbe::Answer noContext = AskInChild("dummy", [] {});

  for (const GlProbe::Answer& answer : {noDescriptor, noAnswer, noContext})
    EXPECT_FALSE(GlProbe::Choose(answer).accelerated) << GlProbe::Choose(answer).why;

  EXPECT_EQ(noContext.outcome, Outcome::NoContext) << noContext.text;
  EXPECT_FALSE(noContext.text.empty()) << "SDL's reason is missing";

  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  const GlProbe::Answer named = AskInChild("x11", [&] { setenv("DISPLAY", display.name.c_str(), 1); });
  EXPECT_EQ(named.outcome, Outcome::Named) << named.text;
  EXPECT_TRUE(GlProbe::IsSoftwareRasteriser(named.text)) << named.text;
}

// Output of a library before the probe's answer is not the answer: on the dummy driver, which
// makes no OpenGL context, the probe says so whatever was written before.
TEST(GlProbe, WhatALibraryWritesBeforeTheAnswerIsNotTheAnswer) {
  for (const char* chatter : {"Mesa: warning: a library's line\n", "a line without its end",
                              "two\nlines\n", "[OpenGL probe", "\n"}) {
    SCOPED_TRACE(chatter);
    const GlProbe::Answer answer = AskInChild("dummy", [&] { setenv(kChatterVar, chatter, 1); });
    EXPECT_EQ(answer.outcome, Outcome::NoContext) << answer.text;
    EXPECT_FALSE(answer.text.empty()) << "SDL's reason is missing";
    EXPECT_EQ(answer.text.find("line"), std::string::npos) << answer.text;
    EXPECT_FALSE(GlProbe::Choose(answer).accelerated);
  }
}

// A helper that gives no whole answer is told from one the wait ran out on, which alone may be the
// machine's load: one that ends before its answer, and lines that are not an answer of the probe's.
TEST(GlProbe, AProbeThatGaveNoAnswerSaysWhichWay) {
  const std::string tooLong = "[OpenGL probe] renderer: " + std::string(5000, 'x');
  const struct {
    const char* name;
    const char* end;  // kEndVar's value, or none
    std::string chatter;
    Outcome outcome;
    const char* text;
  } cases[] = {
      {"ended before its answer", "1", "", Outcome::Ended, "its helper ended without one"},
      {"ended after a library's line", "1", "Mesa: warning: a library's line\n", Outcome::Ended,
       "its helper ended without one"},
      {"ended within the tag", "1", "[OpenGL pro", Outcome::Ended, "its helper ended without one"},
      {"ended within its line", "1", "[OpenGL probe] renderer: Mesa", Outcome::Ended, "its helper ended without one"},
      {"a tagged line that is no answer", nullptr, "[OpenGL probe] what\n", Outcome::Unreadable,
       "an answer it could not read"},
      {"a renderer without a name", nullptr, "[OpenGL probe] renderer: \n", Outcome::Unreadable,
       "an answer it could not read"},
      {"a line without an end", nullptr, tooLong, Outcome::Unreadable,
       "an answer it could not read (no end to its line)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GlProbe::Answer answer = AskInChild("dummy", [&] {
      if (c.end) setenv(kEndVar, c.end, 1);
      setenv(kChatterVar, c.chatter.c_str(), 1);
    });
    EXPECT_EQ(answer.outcome, c.outcome) << answer.text;
    EXPECT_EQ(answer.text, c.text);
    EXPECT_FALSE(GlProbe::Choose(answer).accelerated);
  }
}

// A whole answer is taken as it comes, even where a helper of the driver keeps the pipe open (here
// for 20 seconds): the wait is not sat out (it would hold up the game's first frame).
TEST(GlProbe, AWholeAnswerEndsTheWaitThoughThePipeStaysOpen) {
  const auto start = std::chrono::steady_clock::now();
  const GlProbe::Answer answer = AskInChild("dummy", [] { setenv(kHolderVar, "1", 1); });
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(answer.outcome, Outcome::NoContext) << answer.text;
  EXPECT_LT(spent, std::chrono::seconds(15)) << "the answer waited for the pipe's end";
}

// The asker's side of a probe that SIGKILL does not end at once (stuck in the kernel, in a
// driver's call that no signal interrupts; here a tracer that lets its end through to its parent
// only when the test says so): `answer` is what the ask gave (its outcome's number and text), and
// `after` what `afterItsEnd` returned in the asker once the probe's end had reached it; each empty
// where the test waited for it in vain (the ask's wait and 30 seconds more). The probe says who it
// is and waits until it is traced, so that neither the machine's load nor its count of processes
// can make the test miss it. The ask waits `waitMs` for something new of the probe's, at first
// counted from the probe's start: where a busy machine starts the probe more slowly than that, the
// wait ran out before the probe was traced, and it was killed and reaped as any other
// (`untraced`): a longer wait is the caller's to try, as the game's few seconds bound only a driver
// that hangs, not the machine's speed.
struct StuckProbeRun {
  pid_t probe = -1;  // -1: none, and `missing` says why
  int waitMs = 0;
  bool untraced = false;  // the wait ran out before the probe was traced
  std::string missing, answer, after;
};
// Whether `answer` is the wait of `waitMs` running out on a probe that showed nothing new for it.
bool RanOut(const std::string& answer, int waitMs) {
  const std::string ranOut = std::to_string(static_cast<int>(Outcome::TimedOut)) + " none within " +
                             std::to_string(waitMs / 1000) + " seconds of its ";
  return answer.rfind(ranOut, 0) == 0;
}
StuckProbeRun AskOnceWithAStuckProbe(const std::function<std::string()>& afterItsEnd, int waitMs) {
  StuckProbeRun run;
  run.waitMs = waitMs;
  const SilentDisplay silent;
  run.missing = "no socket for a silent X server";
  if (silent.name.empty()) return run;
  run.missing = "no pipe";
  int report[2], go[2], who[2], let[2];
  if (!MakePipes({report, go, who, let})) {
    ADD_FAILURE() << "the test has no pipe";
    return run;
  }
  const pid_t asker = fork();
  if (asker == 0) {
    close(report[0]);
    close(go[1]);
    ProbeSaysWhoItIs(who, let);
    setenv("DISPLAY", silent.name.c_str(), 1);
    const GlProbe::Answer answer = GlProbe::Ask("x11", {waitMs, std::max(waitMs, GlProbe::kWaitMs)});
    std::string text = std::to_string(static_cast<int>(answer.outcome)) + " " + answer.text + "\n";
    char let = 0;
    if (write(report[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) && read(go[0], &let, 1) == 1)
      text = afterItsEnd();
    ssize_t ignored = write(report[1], text.data(), text.size());
    (void)ignored;
    _exit(0);
  }
  close(report[1]);
  close(go[0]);
  close(who[1]);
  close(let[0]);
  const int patienceMs = waitMs + 30000;
  // The probe's pid, until it comes or the answer does (the wait ran out before the probe spoke).
  std::string pid;
  run.missing = "the probe did not say who it is, nor the ask answer, within " + std::to_string(patienceMs / 1000) +
                " seconds";
  pollfd said[2] = {{who[0], POLLIN, 0}, {report[0], POLLIN, 0}};
  for (ssize_t n = 1; asker > 0 && n > 0 && pid.find('\n') == std::string::npos && poll(said, 2, patienceMs) > 0;) {
    if (!(said[0].revents & (POLLIN | POLLHUP))) {
      run.missing = "the ask answered before the probe said who it is";
      break;
    }
    char buf[32];
    n = read(who[0], buf, sizeof buf);
    if (n > 0) pid.append(buf, static_cast<size_t>(n));
  }
  if (pid.find('\n') != std::string::npos) {
    const pid_t probe = std::atoi(pid.c_str());
    if (ptrace(PTRACE_SEIZE, probe, nullptr, nullptr) == 0) run.probe = probe;
    else run.missing = "the probe " + std::to_string(probe) + " could not be traced: " + strerror(errno);
  }
  ssize_t letGo = write(let[1], "g", 1);  // traced or not, the probe goes on
  (void)letGo;
  close(who[0]);
  close(let[1]);
  // Each part within the patience: the answer's line, then, once the probe's end went through to
  // the asker, the rest.
  std::string text;
  const auto readUntil = [&](const std::function<bool()>& done) {
    char buf[256];
    pollfd p{report[0], POLLIN, 0};
    for (ssize_t n = 1; n > 0 && !done() && poll(&p, 1, patienceMs) > 0;) {
      n = read(report[0], buf, sizeof buf);
      if (n > 0) text.append(buf, static_cast<size_t>(n));
    }
  };
  if (asker > 0) readUntil([&] { return text.find('\n') != std::string::npos; });
  if (run.probe > 0) {
    kill(run.probe, SIGKILL);
    waitpid(run.probe, nullptr, __WALL);  // as its tracer: its end goes on to whoever is its parent now
  }
  const size_t line = text.find('\n');
  if (line != std::string::npos) {
    run.answer = text.substr(0, line);
    run.untraced = run.probe <= 0 && RanOut(run.answer, waitMs);
    if (run.probe > 0) {
      ssize_t ignored = write(go[1], "g", 1);
      (void)ignored;
      readUntil([] { return false; });
      run.after = text.substr(line + 1);
    }
  }
  close(go[1]);
  close(report[0]);
  if (asker > 0) {
    kill(asker, SIGKILL);
    waitpid(asker, nullptr, 0);
  }
  return run;
}
// The same with the game's own wait first, and twice as long a wait each time the probe started
// too slowly for it to be traced (beside 60 busy loops on 8 processors, a probe of the sanitizers'
// build may take longer than the game's few seconds to say who it is), up to a minute.
StuckProbeRun AskWithAStuckProbe(const std::function<std::string()>& afterItsEnd) {
  for (int waitMs = GlProbe::kStallMs;; waitMs *= 2) {
    StuckProbeRun run = AskOnceWithAStuckProbe(afterItsEnd, waitMs);
    if (!run.untraced || 2 * waitMs > kDueMs) return run;
    std::cout << "the probe was not traced within an ask's wait of " << waitMs / 1000 << " seconds: tried again\n";
  }
}

// A probe that SIGKILL does not end at once holds up the answer a little longer at most: the
// probe's wait runs out, and the probe is left behind.
TEST(GlProbe, AKilledProbeThatDoesNotEndHoldsTheAnswerUpNoLonger) {
  if (!SlowWrites::Refused().empty()) GTEST_SKIP() << "the probe cannot be traced: " << SlowWrites::Refused();
  const StuckProbeRun run = AskWithAStuckProbe([] { return std::string(); });
  ASSERT_GT(run.probe, 0) << run.missing;
  EXPECT_TRUE(RanOut(run.answer, run.waitMs))
      << run.answer << ": no answer within " << run.waitMs / 1000 + 30
      << " seconds: the wait for the killed probe has no end";
}

// Such a probe, once it has ended, is no zombie past the game's end: the platform's shutdown
// reaps it.
TEST(GlProbe, AProbeLeftBehindIsReapedAtTheShutdown) {
  if (!SlowWrites::Refused().empty()) GTEST_SKIP() << "the probe cannot be traced: " << SlowWrites::Refused();
  const StuckProbeRun run = AskWithAStuckProbe([] {
    Luna::Shutdown();
    pid_t left;
    while ((left = waitpid(-1, nullptr, WNOHANG)) < 0 && errno == EINTR) {
    }
    return left < 0 && errno == ECHILD ? std::string("no child left") : "left: " + std::to_string(left);
  });
  ASSERT_GT(run.probe, 0) << run.missing;
  ASSERT_TRUE(RanOut(run.answer, run.waitMs)) << run.answer;
  EXPECT_EQ(run.after, "no child left") << "the probe is " << run.probe;
}


// An ask of the probe on `display` whose probe a tracer (the test) slows down: the k-th write to
// its standard output (its steps, then its answer) is held `holdMs[k]` before it goes, for good
// where that is negative; those past the table go at once. The ask waits `wait` and answers
// `waitOn` where it is asked to wait past it. What it gave, how long it took and how often it was
// asked to wait on; `missing` says why there is no answer.
struct SlowedAsk {
  GlProbe::Answer answer;
  long ms = 0;
  int overtimes = 0;
  std::string missing;
};
SlowedAsk AskASlowedProbe(const std::string& display, const std::vector<int>& holdMs, GlProbe::Wait wait,
                          bool waitOn) {
  SlowedAsk run;
  int report[2], who[2], let[2];
  if (!MakePipes({report, who, let})) {
    run.missing = "the test has no pipe";
    return run;
  }
  const pid_t asker = fork();
  if (asker == 0) {
    close(report[0]);
    ProbeSaysWhoItIs(who, let);
    setenv("DISPLAY", display.c_str(), 1);
    int overtimes = 0;
    const auto start = std::chrono::steady_clock::now();
    const GlProbe::Answer answer = GlProbe::Ask("x11", wait, [&] {
      ++overtimes;
      return waitOn;
    });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    const std::string text = std::to_string(static_cast<int>(answer.outcome)) + " " + std::to_string(ms.count()) +
                             " " + std::to_string(overtimes) + " " + answer.text;
    ssize_t ignored = write(report[1], text.data(), text.size());
    (void)ignored;
    _exit(0);
  }
  close(report[1]);
  close(who[1]);
  close(let[0]);
  // Its pid, traced before it goes on.
  std::string pid;
  pollfd said{who[0], POLLIN, 0};
  for (ssize_t n = 1; n > 0 && pid.find('\n') == std::string::npos && poll(&said, 1, kDueMs) > 0;) {
    char buf[32];
    n = read(who[0], buf, sizeof buf);
    if (n > 0) pid.append(buf, static_cast<size_t>(n));
  }
  SlowWrites slow;
  const bool traced = pid.find('\n') != std::string::npos && slow.Trace(std::atoi(pid.c_str()));
  if (!traced) run.missing = slow.why.empty() ? "the probe did not say who it is" : slow.why;
  ssize_t letGo = write(let[1], "g", 1);
  (void)letGo;
  close(who[0]);
  close(let[1]);
  // Both bounded well past the longest wait the ask may have: a wait that has no end fails the test.
  const int limitMs = std::max(wait.allMs, wait.patientStallMs) + kDueMs;
  if (traced) slow.Run(holdMs, limitMs);  // until the ask has ended it
  if (!slow.why.empty()) run.missing = slow.why;
  const std::string text = ReportOf(report[0], asker, limitMs);
  int outcome = 0;
  int used = 0;
  if (sscanf(text.c_str(), "%d %ld %d %n", &outcome, &run.ms, &run.overtimes, &used) < 3 || used == 0) {
    if (run.missing.empty()) run.missing = "the ask gave no report";
    return run;
  }
  run.answer = {static_cast<Outcome>(outcome), text.substr(static_cast<size_t>(used))};
  return run;
}

// A probe slowed down at each step, past the stall bound in all, is waited for as long as it keeps
// getting on, and names its OpenGL; one that stops still is given up on that long after the last
// step it showed, whether it had shown one or not. Where it has stalled, or is still at work at the
// end of the whole wait, the asker is asked, once, whether to wait on (the game does where its
// software renderer cannot start): it is then waited for to its answer while each step comes within
// the longer stall bound, or given up on as the asker says. The steps after the first wait on the
// display server, which a busy machine starves too: where the wait is not the game's, the stall
// bound is the test's own, well past the holds.
TEST(GlProbe, AProbeIsWaitedForAsLongAsItGetsOn) {
  if (!SlowWrites::Lacking().empty()) GTEST_SKIP() << "the probe cannot be slowed down: " << SlowWrites::Lacking();
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  const GlProbe::Wait game{}, roomy{10000, kDueMs}, shortWhole{10000, 2000};
  // Its writes: "started", "video driver up", "window made", "context made" (where OpenGL ES 2 does
  // not give one, "window made" once more), then the answer.
  const struct {
    const char* name;
    std::vector<int> holdMs;
    GlProbe::Wait wait;
    bool waitOn;
    Outcome outcome;
    const char* text;  // the start of it, for an answer that is not the renderer's name
    int overtimes;
    long atLeastMs;  // how long the ask took at least, where it was slowed down past a bound
  } cases[] = {
      {"slowed at each step", {2500, 2500, 2500, 2500, 2500}, roomy, false, Outcome::Named, "", 0, roomy.stallMs},
      {"stopped before its first step", {-1}, game, false, Outcome::TimedOut, "none within 3 seconds of its start", 1,
       0},
      {"stopped after its window", {300, 300, 300, -1}, roomy, false, Outcome::TimedOut,
       "none within 10 seconds of its last step (window made)", 1, 0},
      {"still at work, and not waited on", {800, 800, 800, 800, 800}, shortWhole, false, Outcome::TimedOut,
       "none within 2 seconds", 1, 0},
      {"still at work, and waited on", {800, 800, 800, 800, 800}, shortWhole, true, Outcome::Named, "", 1, 0},
      // Past the game's stall bound (and its processor time since "started") with no new step.
      {"stalled, and waited on", {0, 8000}, game, true, Outcome::Named, "", 1, 2 * game.stallMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SlowedAsk run;
    // A busy machine may start the probe too slowly for the game's wait before it shows its first
    // step: that alone is asked again, a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
      run = AskASlowedProbe(display.name, c.holdMs, c.wait, c.waitOn);
      if (c.holdMs[0] < 0 || run.answer.text != "none within 3 seconds of its start") break;
      std::cout << "the probe did not start within the game's wait: asked again\n";
    }
    ASSERT_TRUE(run.missing.empty()) << run.missing;
    EXPECT_EQ(run.answer.outcome, c.outcome) << run.answer.text;
    if (c.outcome == Outcome::Named) {
      EXPECT_FALSE(run.answer.text.empty());
    } else {
      EXPECT_EQ(run.answer.text.rfind(c.text, 0), 0u) << run.answer.text;
    }
    EXPECT_EQ(run.overtimes, c.overtimes);
    EXPECT_GT(run.ms, c.atLeastMs) << "slowed down less than the test meant";
    std::cout << c.name << ": " << run.ms << " ms, " << run.answer.text << "\n";
  }
}

// A probe that shows no step but keeps a processor busy (loading a driver on a busy machine) is
// getting on: it is not taken for hung at the stall bound, and is waited for to its answer; one
// that spins for good is given up on at the end of the whole wait. The dummy driver answers that
// it has no OpenGL.
TEST(GlProbe, AProbeThatSpendsProcessorTimeIsGettingOn) {
  const struct {
    const char* name;
    const char* spinMs;
    GlProbe::Wait wait;
    Outcome outcome;
    const char* text;
  } cases[] = {
      {"busy past the stall bound", "5000", {1000, kDueMs}, Outcome::NoContext, ""},
      {"busy for good", "600000", {1000, 4000}, Outcome::TimedOut, "none within 4 seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GlProbe::Answer answer = AskInChild("dummy", [&] { setenv(kSpinVar, c.spinMs, 1); }, c.wait);
    EXPECT_EQ(answer.outcome, c.outcome) << answer.text;
    if (*c.text) {
      EXPECT_EQ(answer.text, c.text);
    }
  }
}

// A quit signal during the wait ends it at once: the probe, however long it would still take, is
// given up on, and the answer says the game was asked to quit; one that came before the ask starts
// no probe at all. A quit that comes with the probe's end (a signal to the whole process group,
// which ends the probe too) is a quit as well, though the wait then finds the probe's pipe closed
// before it looks at the quit again.
TEST(GlProbe, AQuitEndsTheWaitAtOnce) {
  static volatile sig_atomic_t quit = 0;  // set in the asker, a child of the test
  // With the probe's end: the probe says who it is and waits; the wait's first look lets it go,
  // sees it end (its pipe closed), and the quit comes from then on.
  static int who[2], let[2];
  static int looks = 0;
  enum class When { kDuring, kBefore, kWithTheProbesEnd };
  const struct {
    const char* name;
    When when;
    const char* text;
  } cases[] = {
      {"during the wait", When::kDuring, "given up on, as the game was asked to quit"},
      {"before the ask", When::kBefore, "not started, as the game was asked to quit"},
      {"with the probe's end", When::kWithTheProbesEnd, "given up on, as the game was asked to quit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const GlProbe::Answer answer = AskInChild(
        "dummy",
        [&] {
          if (c.when == When::kWithTheProbesEnd) {
            if (!MakePipes({who, let})) _exit(1);
            setenv(kIdentifyVar, (std::to_string(who[1]) + " " + std::to_string(let[0])).c_str(), 1);
            setenv(kEndVar, "1", 1);
            return;
          }
          // The probe spins, without a step, for longer than the whole wait: only a quit ends the
          // wait before that.
          setenv(kSpinVar, "600000", 1);
          struct sigaction action {};
          action.sa_handler = [](int) { quit = 1; };
          action.sa_flags = SA_RESTART;  // as the game's: the wait is woken all the same
          sigaction(SIGALRM, &action, nullptr);
          if (c.when == When::kBefore) quit = 1;
          else alarm(1);
        },
        {1000, kDueMs},
        [when = c.when] {
          if (when != When::kWithTheProbesEnd) return quit != 0;
          if (++looks != 2) return looks > 2;  // the first before the probe is started
          // The probe's pid, within a bound; then it goes on to its end, which is waited for
          // without collecting it (the ask does).
          std::string pid;
          pollfd said{who[0], POLLIN, 0};
          char buf[32];
          for (ssize_t n = 1; n > 0 && pid.find('\n') == std::string::npos && poll(&said, 1, 30000) > 0;) {
            n = read(who[0], buf, sizeof buf);
            if (n > 0) pid.append(buf, static_cast<size_t>(n));
          }
          ssize_t ignored = write(let[1], "g", 1);
          (void)ignored;
          siginfo_t ended{};
          for (int i = 0; i < 30000 && ended.si_pid == 0; ++i) {
            if (waitid(P_PID, static_cast<id_t>(std::atoi(pid.c_str())), &ended, WEXITED | WNOHANG | WNOWAIT) != 0)
              break;
            if (ended.si_pid == 0) usleep(1000);
          }
          return false;
        });
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.outcome, Outcome::Quit) << answer.text;
    EXPECT_EQ(answer.text, c.text);
    EXPECT_LT(spent, std::chrono::milliseconds(kDueMs / 2)) << "the wait went on past the quit";
    EXPECT_FALSE(GlProbe::Choose(answer).accelerated);
  }
}
}  // namespace

}  // namespace gl_probe_test
}  // namespace
