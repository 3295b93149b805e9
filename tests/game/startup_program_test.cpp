// The real program, started headless: it runs, refuses a second copy, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/ProgramRunner.h"

namespace {
namespace startup_program_test {

namespace fs = std::filesystem;

TEST(Program, RunsHeadlessRefusesASecondCopyAndStopsCleanlyOnSigterm) {
  const std::string program = ProgramUnderTest();
  if (program.empty()) GTEST_SKIP() << "DODEZA_PROGRAM is not set (ctest sets it)";
  fs::path home = fs::temp_directory_path() / ("dodeza_program_" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home);

  ProgramRun first("first");
  first.Launch(program, home);
  ASSERT_GT(first.pid, 0);
  // Wait until the first copy catches SIGTERM and has made its save folder (which comes just
  // before it claims the single-instance lock), however slow the machine, and give it about a
  // second of running.
  ASSERT_TRUE(first.WaitUntilCatching(SIGTERM, 60.0)) << first.Err();
  const fs::path saves = home / "share" / "zerudivu" / "dodezasave";
  for (int i = 0; i < 1000 && !fs::is_directory(saves); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(first.Running()) << "the program ended by itself: " << first.Err();

  ProgramRun second("second");
  second.Launch(program, home);
  ASSERT_GT(second.pid, 0);
  ASSERT_TRUE(second.Wait(20.0)) << "the second copy kept running";
  EXPECT_GT(second.ExitCode(), 0);
  EXPECT_NE(second.Err().find("Application already running."), std::string::npos) << second.Err();
  EXPECT_EQ(second.Out().find("【loadSprite】"), std::string::npos);  // it loaded nothing

  ASSERT_EQ(kill(first.pid, SIGTERM), 0);
  ASSERT_TRUE(first.Wait(20.0)) << "the program did not end on SIGTERM";
  EXPECT_EQ(first.ExitCode(), 0) << first.Err();

  std::string out = first.Out();
  for (const char* line : {"【loadSprite】 filename: img/system/wipe.png\n\n", "【 ! loadSprite Failed】",
                           "【loadFontSprite】 FontFileName: font.lfd\n", "【loadFontSprite】 FontFileName: font_shop.lfd\n",
                           "【releaseSprite】\n", "【releaseFontSprite】\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  // Shutdown comes after start-up: the last font line precedes the first release line.
  EXPECT_LT(out.rfind("【loadFontSprite】"), out.find("【releaseSprite】"));
  EXPECT_TRUE(fs::is_directory(saves));
  // The shutdown wrote the global save: a fresh start's volumes (music 70, effects 70, voices 75)
  // on its first line.
  ASSERT_TRUE(fs::is_regular_file(saves / "globalsave.dat"));
  std::string global = ReadWholeTextFile(saves / "globalsave.dat");
  EXPECT_EQ(global.rfind("70 70 75\r\n", 0), 0u) << global;
  fs::remove_all(home);
}

TEST(Program, ItsLogReachesAPipeLineByLineWhileItRuns) {
  const std::string program = ProgramUnderTest();
  if (program.empty()) GTEST_SKIP() << "DODEZA_PROGRAM is not set (ctest sets it)";
  fs::path home = fs::temp_directory_path() / ("dodeza_pipe_" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  ProgramRun run("pipe");
  run.stdoutPipe = true;
  run.Launch(program, home);
  ASSERT_GT(run.pid, 0);
  const int readEnd = run.outPipe;
  // A pipe is not a terminal, so nothing but a flush after each line brings the start-up's log
  // lines out while the program keeps running.
  std::string got;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got.find("【loadSprite】") == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{readEnd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = read(readEnd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  const bool running = run.Running();
  kill(run.pid, SIGTERM);
  // Drain the pipe so the shutdown's lines never block the program, until it has ended.
  end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < end) {
    pollfd p{readEnd, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      const ssize_t n = read(readEnd, buf, sizeof buf);
      (void)n;
    }
    ended = !run.Running();
  }
  if (!ended) run.Wait(0);
  close(readEnd);
  EXPECT_TRUE(running) << "the program ended before its log was read";
  EXPECT_NE(got.find("【loadSprite】"), std::string::npos) << got;
  fs::remove_all(home);
}

}  // namespace startup_program_test
}  // namespace
