// The real program, started headless: it runs, refuses a second copy, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/ProgramRunner.h"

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
