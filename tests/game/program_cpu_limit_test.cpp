// The real program under a soft CPU-time limit (`ulimit -S -t`): the kernel's SIGXCPU, which
// comes again each second past the limit, ends the game through its shutdown as SIGTERM does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramRunner.h"

namespace {
namespace program_cpu_limit_test {

namespace fs = std::filesystem;

namespace {

// The processor time `pid` has used so far (user and system), in seconds; -1 once it is gone.
double CpuSeconds(pid_t pid) {
  const std::string stat = ReadWholeTextFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t name = stat.rfind(')');  // the program's name may hold spaces
  if (name == std::string::npos) return -1;
  std::istringstream fields(stat.substr(name + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {  // fields 14 and 15: utime and stime, in ticks
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// In the child: SIGXCPU as `handling` leaves it (SIG_DFL as a shell gives it, or SIG_IGN), and a
// CPU-time limit of `soft` seconds, `hard` the hard one.
std::function<bool()> CpuLimit(rlim_t soft, rlim_t hard, sighandler_t handling) {
  return [=] {
    const rlimit limit{soft, hard};
    return signal(SIGXCPU, handling) != SIG_ERR && setrlimit(RLIMIT_CPU, &limit) == 0;
  };
}

// Waits until the program has used `seconds` of processor time (or ended, or a minute passed).
void WaitForCpu(ProgramRun& run, double seconds) {
  for (int i = 0; i < 3000 && run.Running() && CpuSeconds(run.pid) < seconds; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

class ProgramCpuLimit : public ProgramTest {
 protected:
  // It ended with status 0 after its shutdown ran, having written a first start's global save.
  void ExpectCleanEnd(ProgramRun& run) {
    EXPECT_EQ(run.ExitCode(), 0) << run.Err();
    EXPECT_NE(run.Out().find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
    ASSERT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat"));
    EXPECT_EQ(ReadWholeTextFile(Saves() / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
  }
};

// Past the soft limit the game ends by itself, through its shutdown (the global save written),
// with status 0; SIGXCPU sent again and again while it ends (the kernel's once a second, here
// every 20 ms as well) takes nothing from the shutdown. Started with SIGXCPU ignored (as nohup
// leaves a signal), it stays ignored: the game runs on past the limit until SIGTERM ends it.
TEST_F(ProgramCpuLimit, ASoftCpuLimitEndsTheGameThroughItsShutdown) {
  {
    SCOPED_TRACE("SIGXCPU as a shell leaves it");
    ProgramRun run("limited");
    run.inChild = CpuLimit(2, 60, SIG_DFL);
    run.Launch(program_, home_);
    ASSERT_GT(run.pid, 0);
    WaitForCpu(run, 2.0);
    bool ended = false;
    for (int i = 0; i < 1500 && !(ended = !run.Running()); ++i) {
      kill(run.pid, SIGXCPU);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) run.Wait(0.0);  // killed
    ASSERT_TRUE(ended) << "it kept running past the soft limit";
    ASSERT_NO_FATAL_FAILURE(ExpectCleanEnd(run));
  }
  {
    SCOPED_TRACE("SIGXCPU ignored at the start");
    fs::remove_all(home_ / "share");
    ProgramRun run("ignoring");
    run.inChild = CpuLimit(1, 300, SIG_IGN);
    run.Launch(program_, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    WaitForCpu(run, 3.0);  // past the limit by two of the kernel's repeats at least
    ASSERT_GE(CpuSeconds(run.pid), 3.0) << "it did not get past the soft limit: " << run.Err();
    ASSERT_TRUE(run.Running()) << run.Err();
    ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
    ASSERT_NO_FATAL_FAILURE(ExpectCleanEnd(run));
  }
}

}  // namespace

}  // namespace program_cpu_limit_test
}  // namespace
