// The real program against what its surroundings may do to it: pipes in place of its files,
// quit signals at any moment, and a second copy on the same save folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

class ProgramHostile : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = ProgramUnderTest();
    if (program_.empty()) GTEST_SKIP() << "DODEZA_PROGRAM is not set (ctest sets it)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    home_ = fs::temp_directory_path() / ("dodeza_hostile_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override {
    if (!home_.empty()) fs::remove_all(home_);
  }
  fs::path Saves(const fs::path& dataHome) const { return dataHome / "zerudivu" / "dodezasave"; }
  fs::path Saves() const { return Saves(home_ / "share"); }

  // Waits until a copy catches the quit signals and has made its save folder (just before it
  // claims its lock), then gives it a second of running.
  void LetItStart(ProgramRun& run, const fs::path& saves) {
    ASSERT_TRUE(run.WaitUntilCatching(SIGTERM, 60.0)) << run.name << " did not start: " << run.Err();
    for (int i = 0; i < 1000 && !fs::is_directory(saves); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(run.Running()) << run.name << " ended by itself: " << run.Err();
  }

  // It ended with status 0 after its shutdown ran, and the global save it wrote is a real file.
  void ExpectCleanEnd(ProgramRun& run, const fs::path& saves) {
    ASSERT_TRUE(run.Wait(30.0)) << run.name << " did not end";
    EXPECT_EQ(run.ExitCode(), 0) << run.Err();
    EXPECT_NE(run.Out().find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
    // Checked before it is read: a pipe left in its place would never give an end of file.
    ASSERT_TRUE(fs::is_regular_file(saves / "globalsave.dat"));
    EXPECT_EQ(ReadWholeTextFile(saves / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
  }

  std::string program_;
  fs::path home_;
};

// Pipes at the key map and at every save file: the start-up reads none of them (each counts as
// missing), runs its frames and ends on SIGTERM through the normal shutdown.
TEST_F(ProgramHostile, PipesInPlaceOfTheKeyMapAndTheSavesDoNotHoldUpTheStart) {
  fs::create_directories(Saves());
  for (const char* name : {"KeyMap.ini", "save00.dat", "save01.dat", "save02.dat", "globalsave.dat"})
    ASSERT_EQ(mkfifo((Saves() / name).c_str(), 0644), 0) << name;
  ProgramRun run("pipes");
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectCleanEnd(run, Saves()));
  // The pipes the game only reads are left where they were.
  EXPECT_EQ(fs::status(Saves() / "KeyMap.ini").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status(Saves() / "save00.dat").type(), fs::file_type::fifo);
}

// A quit signal that is already waiting when the program starts, before it has read anything:
// it finishes starting (the saves read), then leaves through the shutdown, which writes the
// global save, and exits 0.
TEST_F(ProgramHostile, AQuitSignalAtTheVeryStartEndsThroughTheShutdown) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    fs::remove_all(home_ / "share");
    ProgramRun run(std::string("early") + std::to_string(sig));
    run.pendingSignal = sig;
    run.Launch(program_, home_);
    ExpectCleanEnd(run, Saves());
  }
}

// A closed terminal (SIGHUP) while the game runs ends it the same way as SIGTERM.
TEST_F(ProgramHostile, SighupWhileRunningEndsThroughTheShutdown) {
  ProgramRun run("hangup");
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_EQ(kill(run.pid, SIGHUP), 0);
  ExpectCleanEnd(run, Saves());
}

// `dodeza | head -n 1`: the reader takes the first line and goes. The game neither ends by
// SIGPIPE nor stops running; it ends on SIGTERM through its shutdown, with status 0.
TEST_F(ProgramHostile, AStandardOutputWhoseReaderHasGoneDoesNotEndTheGame) {
  ProgramRun run("headed");
  run.stdoutPipe = true;
  run.Launch(program_, home_);
  ASSERT_GT(run.pid, 0);
  std::string first;
  char c = 0;
  while (first.find('\n') == std::string::npos && read(run.outPipe, &c, 1) == 1) first += c;
  close(run.outPipe);
  EXPECT_FALSE(first.empty());
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
  EXPECT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat"));
}

// A desktop the program cannot reach (a display named, no server behind it): it cannot make its
// window, the box for that goes to a helper that cannot show it either, so the text goes to
// standard error, and the program ends with its failure status instead of waiting.
TEST_F(ProgramHostile, ABoxThatCannotBeShownOnTheDesktopGoesToStandardError) {
  ProgramRun run("nodisplay");
  run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", ""}};
  run.Launch(program_, home_);
  ASSERT_TRUE(run.Wait(60.0)) << "it kept running";
  EXPECT_EQ(run.ExitCode(), 1) << run.Err();
  EXPECT_NE(run.Err().find("[ERROR] Failed to create the window.\n"), std::string::npos) << run.Err();
  EXPECT_NE(run.Out().find("【MessageBox】 ERROR: Failed to create the window. "), std::string::npos) << run.Out();
}

// The single running copy is decided by the save folder: a second copy started with another
// runtime folder on the same save folder is refused; one on another save folder (and another
// runtime folder) runs beside it.
TEST_F(ProgramHostile, TwoCopiesNeverShareASaveFolder) {
  ProgramRun first("first");
  first.runtimeDir = home_ / "run1";
  first.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(first, Saves()));

  ProgramRun same("same");
  same.runtimeDir = home_ / "run2";
  same.Launch(program_, home_);
  ASSERT_TRUE(same.Wait(30.0)) << "the second copy on the same save folder kept running";
  EXPECT_GT(same.ExitCode(), 0);
  EXPECT_NE(same.Err().find("Application already running."), std::string::npos) << same.Err();
  // Its log names the lock the first copy holds.
  const std::string lock = (Saves() / "Dodeza_and_the_Hour_of_the_Roriza_Divurar_ver1.16.lock").string();
  EXPECT_NE(same.Out().find("【MessageBox】 ERROR: Application already running. (" + lock + ")\n"), std::string::npos)
      << same.Out();
  EXPECT_EQ(same.Out().find("【loadSprite】"), std::string::npos);  // it loaded nothing

  ProgramRun other("other");
  other.runtimeDir = home_ / "run3";
  other.dataHome = home_ / "share2";
  other.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(other, Saves(other.dataHome)));

  ASSERT_EQ(kill(other.pid, SIGTERM), 0);
  ASSERT_EQ(kill(first.pid, SIGTERM), 0);
  ExpectCleanEnd(other, Saves(other.dataHome));
  ExpectCleanEnd(first, Saves());
}

}  // namespace
