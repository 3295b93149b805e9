// The real program where it can start no thread of its own: a user's task limit (`ulimit -u`)
// that other programs of the same user have used up.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

using ProgramThreads = ProgramTest;

// A task limit of one, the process itself, for a user the test makes up: no thread, SDL's or the
// game's, can be started. (Root has no such limit, so the child drops root; the program it runs
// is a copy that user can reach.) The game reaches its title on the sample world all the same,
// with its pictures decoded and its frames drawn on the main thread, without music or sound, each
// said in the log; a quit signal ends it through its shutdown with status 0 and the global save
// written.
TEST_F(ProgramThreads, WithNoThreadToStartTheGameRunsItsTitleAndSaves) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root (a task limit binds a user who is not root: the test makes one)";
  const fs::path sample = fs::path(program_).parent_path() / "sample";
  if (!fs::is_directory(sample)) GTEST_SKIP() << "no sample world beside the program (the test build makes it)";
  const ReachableCopy copy(program_, sample);
  ASSERT_FALSE(copy.program.empty()) << "no copy of the program in /tmp";
  const uid_t user = UnusedUserId();
  const fs::path home = copy.folder / "home";
  for (const fs::path& folder : {home, home / "run"}) {
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), user, user), 0) << folder;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  }
  ProgramRun run("tasks");
  run.dataHome = home / "share";
  run.runtimeDir = home / "run";
  // LeakSanitizer's check at the exit needs a thread of its own, which this user cannot have.
  run.env = {{"HOME", home.string()}, {"ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1"}};
  run.inChild = [user] {
    const rlimit one{1, 1};
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setrlimit(RLIMIT_NPROC, &one) == 0 &&
           setuid(user) == 0;
  };
  run.Launch(copy.program, home_);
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

  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
  EXPECT_NE(run.Out().find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
  ASSERT_TRUE(fs::is_regular_file(saves / "globalsave.dat"));
  EXPECT_EQ(ReadWholeTextFile(saves / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
}

}  // namespace
