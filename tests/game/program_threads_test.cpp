// The real program where it can start no thread or process of its own: a user's task limit
// (`ulimit -u`) that other programs of the same user have used up.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/DesktopTools.h"
#include "support/ProgramRunner.h"
#include "support/SoundServer.h"
#include "support/VirtualDisplay.h"

namespace {
namespace program_threads_test {

namespace fs = std::filesystem;

namespace {

// A task limit of one, the process itself, for a user the test makes up: no thread, SDL's or the
// game's, can be started, nor any helper process. (Root has no such limit, so the child drops
// root; the program it runs is a copy that user can reach.)
class ProgramThreads : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    if (geteuid() != 0) GTEST_SKIP() << "needs root (a task limit binds a user who is not root: the test makes one)";
    const fs::path sample = fs::path(program_).parent_path() / "sample";
    if (!fs::is_directory(sample)) GTEST_SKIP() << "no sample world beside the program (the test build makes it)";
    copy_ = std::make_unique<ReachableCopy>(program_, sample);
    ASSERT_FALSE(copy_->program.empty()) << "no copy of the program in /tmp";
    user_ = UnusedUserId();
    userHome_ = copy_->folder / "home";
    for (const fs::path& folder : {userHome_, userHome_ / "run"}) {
      fs::create_directory(folder);
      ASSERT_EQ(chown(folder.c_str(), user_, user_), 0) << folder;
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
  }
  // `run` started as that user under a task limit of `tasks` (one: the process itself), with
  // `run.env` added to its own.
  void LaunchWithOneTask(ProgramRun& run, rlim_t tasks = 1) {
    run.dataHome = userHome_ / "share";
    run.runtimeDir = userHome_ / "run";
    // LeakSanitizer's check at the exit needs a thread of its own, which this user cannot have.
    run.env.insert(run.env.begin(), {{"HOME", userHome_.string()}, {"ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1"}});
    const uid_t user = user_;
    run.inChild = [user, tasks] {
      const rlimit limit{tasks, tasks};
      return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setrlimit(RLIMIT_NPROC, &limit) == 0 &&
             setuid(user) == 0;
    };
    run.Launch(copy_->program, home_);  // its output in the test's own home folder
  }

  // SIGTERM, and the end through the shutdown within `seconds`, a first start's global save
  // written.
  static void EndThroughTheShutdown(ProgramRun& run, double seconds) {
    ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves(run.dataHome), seconds));
    EXPECT_NE(run.Out().find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
  }

  std::unique_ptr<ReachableCopy> copy_;
  uid_t user_ = 0;
  fs::path userHome_;  // in the copy's folder, that user's own
};

// The game reaches its title on the sample world all the same, with its pictures decoded and its
// frames drawn on the main thread, without music or sound, each said in the log once; a quit
// signal ends it through its shutdown with status 0 and the global save written.
TEST_F(ProgramThreads, WithNoThreadToStartTheGameRunsItsTitleAndSaves) {
  ProgramRun run("tasks");
  ASSERT_NO_FATAL_FAILURE(LaunchWithOneTask(run));
  const fs::path saves = Saves(run.dataHome);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, saves));

  // Each helper's line: "[Luna] a helper thread could not be started (<the system's reason>): <what instead>".
  std::vector<std::string> lines = {"【loadFontSprite】 FontFileName: font_shop.lfd\n",  // the title's last load
                                    "[Luna] a helper thread could not be started (", "): no music\n", "): fewer threads decode the pictures\n",
                                    "LunaSound: no sound device ("};
  // A frame drawn in bands where the processor has more than one core.
  if (std::thread::hardware_concurrency() > 1) lines.push_back("): the frames are drawn in fewer bands\n");
  const auto missing = [&] {
    const std::string out = run.Out();
    for (const std::string& line : lines)
      if (out.find(line) == std::string::npos) return line;
    return std::string();
  };
  for (int i = 0; i < 1500 && run.Running() && !missing().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(missing(), "") << run.Out().substr(0, 3000) << run.Err();
  ASSERT_TRUE(run.Running()) << run.Err();

  ASSERT_NO_FATAL_FAILURE(EndThroughTheShutdown(run, 30.0));
  // Each helper's line once in the run, however often the game asked for that helper again (the
  // title's pictures are loaded in several groups, each of which asks for decoding helpers).
  std::map<std::string, int> said;
  std::istringstream out(run.Out());
  for (std::string line; std::getline(out, line);)
    if (line.starts_with(lines[1])) ++said[line];
  for (const auto& [line, count] : said) EXPECT_EQ(count, 1) << line;
}

// On an X display the game asks a helper process which OpenGL there is before it picks its
// renderer; here no helper can start. An OpenGL nobody named is not loaded into the game (on a
// machine without a graphics card it draws on the processor, with threads this user cannot start:
// its first frame would never end, nor the game). SDL's software renderer draws the title, the
// log says why, and a quit signal ends the game within a few seconds through its shutdown.
TEST_F(ProgramThreads, OnADisplayWhereNoProbeCanStartTheGameDrawsWithTheSoftwareRenderer) {
  if (VirtualDisplay::Program().empty()) SKIP_WITHOUT_TOOL("Xvfb is not installed (scripts/install-deps installs it)");
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  ProgramRun run("display");
  run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name}};
  ASSERT_NO_FATAL_FAILURE(LaunchWithOneTask(run));
  const fs::path saves = Saves(run.dataHome);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, saves));
  const std::string title = "【loadFontSprite】 FontFileName: font_shop.lfd\n";  // the title's last load
  for (int i = 0; i < 1500 && run.Running() && run.Out().find(title) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(run.Running()) << run.Err();
  const std::string renderer = std::string("[Luna] renderer: software on the x11 video driver (no OpenGL named, as its "
                                           "probe could not be started: ") + strerror(EAGAIN) + ")";
  EXPECT_NE(run.Out().find(renderer), std::string::npos) << run.Out().substr(0, 3000);

  std::this_thread::sleep_for(std::chrono::seconds(1));  // frames on the screen
  ASSERT_NO_FATAL_FAILURE(EndThroughTheShutdown(run, 10.0));
}

// Processes of one user that do nothing, as other programs of the user that use up its task limit;
// killed when it goes.
struct Sleepers {
  Sleepers(uid_t user, int count) {
    for (int i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        if (setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0) pause();
        _exit(1);
      }
      if (pid > 0) pids.push_back(pid);
    }
  }
  ~Sleepers() {
    for (pid_t pid : pids) kill(pid, SIGKILL);
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
  }
  std::vector<pid_t> pids;
};

// A sound output that has stopped taking samples (SDL's disk driver writing into a FIFO whose
// reader took 64 KiB and reads no more), the user's task limit used up by other programs by then,
// so that no thread can close the device (whether the game finds the output stopped during play
// or at the end): the game pauses it, leaves it open and ends within a few seconds through its
// shutdown, with status 0 and the global save written.
TEST_F(ProgramThreads, AStalledSoundOutputWithNoThreadToCloseItDoesNotHoldUpTheEnd) {
  constexpr int kTasks = 64;  // enough for the start's threads
  const fs::path fifo = userHome_ / "sound.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(chown(fifo.c_str(), user_, user_), 0);
  // Open before the game opens it for writing, which would wait for a reader.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ProgramRun run("stalled");
  run.env = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", fifo.string()}};
  ASSERT_NO_FATAL_FAILURE(LaunchWithOneTask(run, kTasks));
  const fs::path saves = Saves(run.dataHome);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, saves));
  constexpr size_t kTaken = 64 * 1024;
  ASSERT_EQ(TakeSound(reader, kTaken, [&run] { return run.Running(); }), kTaken) << "the game wrote no sound into the FIFO: " << run.Err();
  // The output keeps taking samples until the task limit is used up.
  std::atomic<bool> taking{true};
  std::thread taker([&] { TakeSound(reader, size_t{1} << 40, [&] { return taking.load() && run.Running(); }); });
  const Sleepers others(user_, kTasks);
  taking = false;
  taker.join();
  ASSERT_EQ(others.pids.size(), static_cast<size_t>(kTasks));
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the FIFO full again, the mixing thread stuck

  ASSERT_NO_FATAL_FAILURE(EndThroughTheShutdown(run, 10.0));
  close(reader);
  EXPECT_NE(run.Out().find("): the sound device is paused and left open, for the end of the game\n"), std::string::npos)
      << run.Out().substr(0, 3000);
}

}  // namespace

}  // namespace program_threads_test
}  // namespace
