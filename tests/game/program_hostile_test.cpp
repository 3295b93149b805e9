// The real program against what its surroundings may do to it: pipes in place of its files,
// quit signals at any moment, and a second copy on the same save folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

const char* const kLockName = "Dodeza_and_the_Hour_of_the_Roriza_Divurar_ver1.16.lock";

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

// A standard output whose reader is alive but never reads (the pipe full before the program
// starts): the game neither freezes nor misses its quit signals, and ends through its shutdown,
// which writes the save. Once someone reads again, the log first says how many lines it dropped.
TEST_F(ProgramHostile, AFullStandardOutputNeverHoldsUpTheGame) {
  for (const bool drained : {false, true}) {
    SCOPED_TRACE(drained ? "drained after the start" : "never read");
    fs::remove_all(home_ / "share");
    ProgramRun run(drained ? "drained" : "full");
    run.stdoutPipe = true;
    run.stdoutFull = true;
    run.Launch(program_, home_);
    ASSERT_GT(run.pid, 0);
    std::string out;
    std::thread reader;
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    if (drained) {
      reader = std::thread([&] {
        char buffer[4096];
        for (ssize_t n; (n = read(run.outPipe, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    kill(run.pid, SIGTERM);
    const bool ended = run.Wait(30.0);
    if (reader.joinable()) reader.join();
    close(run.outPipe);
    ASSERT_TRUE(ended) << "it did not end";
    EXPECT_EQ(run.ExitCode(), 0) << run.Err();
    ASSERT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat"));
    EXPECT_EQ(ReadWholeTextFile(Saves() / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
    if (drained) {
      EXPECT_EQ(out.find_first_not_of('x'), 4096u);
      EXPECT_NE(out.find("log lines dropped: standard output had no room\n", 4096), std::string::npos)
          << out.substr(4096, 400);
    }
  }
}

// A launcher that sends both outputs into one pipe and never reads it (`2>&1`, the pipe full):
// the text of a box that cannot be shown, which goes to standard error, does not hold up the
// program either. A second copy is refused and ends with its failure status, as it would with
// someone reading.
TEST_F(ProgramHostile, AFullStandardErrorNeverHoldsUpTheProgram) {
  ProgramRun first("first");
  first.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(first, Saves()));

  ProgramRun second("second");
  second.stdoutPipe = true;
  second.stdoutFull = true;
  second.stderrToStdout = true;
  second.Launch(program_, home_);
  ASSERT_GT(second.pid, 0);
  const bool ended = second.Wait(30.0);
  close(second.outPipe);
  EXPECT_TRUE(ended) << "the refused copy did not end";
  if (ended) {
    EXPECT_EQ(second.ExitCode(), 1);
  }

  ASSERT_EQ(kill(first.pid, SIGTERM), 0);
  ExpectCleanEnd(first, Saves());
}

// Started with standard output closed (`>&-`): the log goes nowhere instead of into the first
// file the program opens, and the lock files stay empty.
TEST_F(ProgramHostile, AClosedStandardOutputSendsTheLogIntoNoFile) {
  ProgramRun run("closed");
  run.stdoutClosed = true;
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
  for (const fs::path& lock : {home_ / "run" / kLockName, Saves() / kLockName}) {
    ASSERT_TRUE(fs::is_regular_file(lock)) << lock;
    EXPECT_EQ(fs::file_size(lock), 0u) << lock << ": " << ReadWholeTextFile(lock).substr(0, 200);
  }
  EXPECT_EQ(ReadWholeTextFile(Saves() / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
}

// A lock that cannot be taken for another reason than a copy holding it (a link or a folder at
// its path, in the save folder or the runtime folder) is no safe start: the game says so, the
// log naming the lock and the reason, and ends as a second copy does, loading nothing. A link is
// never followed: nothing is made where it points.
TEST_F(ProgramHostile, ALockThatCannotBeTakenStopsTheStart) {
  const fs::path target = home_ / "target";
  const struct {
    const char* name;
    bool inSaves;  // else in the runtime folder
    bool link;     // else a folder
    const char* reason;
  } cases[] = {
      {"a dangling link in the save folder", true, true, "a symbolic link stands at its path"},
      {"a dangling link in the runtime folder", false, true, "a symbolic link stands at its path"},
      {"a folder in the save folder", true, false, "a folder stands at its path"},
      {"a folder in the runtime folder", false, false, "a folder stands at its path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_ / "share");
    fs::remove_all(home_ / "run");
    fs::remove_all(target);
    const fs::path folder = c.inSaves ? Saves() : home_ / "run";
    fs::create_directories(folder);
    const fs::path lock = folder / kLockName;
    if (c.link) {
      fs::create_symlink(target, lock);
    } else {
      fs::create_directories(lock / "inside");
    }
    ProgramRun run("refused");
    run.Launch(program_, home_);
    ASSERT_TRUE(run.Wait(30.0)) << "it kept running";
    EXPECT_EQ(run.ExitCode(), 1) << run.Err();
    EXPECT_NE(run.Out().find("【MessageBox】 ERROR: The lock that keeps a second copy away could not be taken: " +
                             std::string(c.reason) + ". (" + lock.string() + ")\n"),
              std::string::npos)
        << run.Out();
    EXPECT_EQ(run.Out().find("【loadSprite】"), std::string::npos);  // it loaded nothing
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "a file was made where the link points";
    EXPECT_FALSE(fs::exists(Saves() / "globalsave.dat"));
  }
}

// Without XDG_RUNTIME_DIR the runtime lock lives in a folder of the user's own in the temporary
// folder (mode 700), never under a name others share; a folder of that name that others can
// enter, or a link in its place, is refused.
TEST_F(ProgramHostile, WithoutARuntimeFolderTheLockIsInAFolderOfTheUsersOwn) {
  const fs::path tmp = home_ / "tmp";
  fs::create_directories(tmp);
  const fs::path own = tmp / ("zerudivu-" + std::to_string(geteuid()));
  ProgramRun run("own");
  run.unset = {"XDG_RUNTIME_DIR"};
  run.env = {{"TMPDIR", tmp.string()}};
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  struct stat st {};
  ASSERT_EQ(lstat(own.c_str(), &st), 0) << own;
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());
  EXPECT_TRUE(fs::is_regular_file(own / kLockName));
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ExpectCleanEnd(run, Saves());

  const struct {
    const char* name;
    const char* reason;
    void (*make)(const fs::path& own, const fs::path& tmp);
  } refused[] = {
      {"others can enter it", "other users can enter the folder",
       [](const fs::path& o, const fs::path&) { chmod(o.c_str(), 0777); }},
      {"a link in its place", "it is not a folder",
       [](const fs::path& o, const fs::path& t) {
         fs::remove_all(o);
         fs::create_directories(t / "elsewhere");
         chmod((t / "elsewhere").c_str(), 0700);
         fs::create_symlink(t / "elsewhere", o);
       }},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    r.make(own, tmp);
    ProgramRun second("refused");
    second.unset = {"XDG_RUNTIME_DIR"};
    second.env = {{"TMPDIR", tmp.string()}};
    second.Launch(program_, home_);
    ASSERT_TRUE(second.Wait(30.0)) << "it kept running";
    EXPECT_EQ(second.ExitCode(), 1) << second.Err();
    EXPECT_NE(second.Out().find(std::string(r.reason) + ". (" + own.string() + ")\n"), std::string::npos)
        << second.Out();
  }
}

}  // namespace
