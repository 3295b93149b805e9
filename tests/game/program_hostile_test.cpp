// The real program against what its surroundings may do to it: pipes in place of its files,
// quit signals at any moment, and a second copy on the same save folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/ProgramRunner.h"

namespace {
namespace program_hostile_test {

namespace fs = std::filesystem;

namespace {

const char* const kLockName = "Dodeza_and_the_Hour_of_the_Roriza_Divurar_ver1.16.lock";

class ProgramHostile : public ProgramTest {
 protected:
  // It ended with status 0 after its shutdown ran, and the global save it wrote is a real file.
  void ExpectCleanEnd(ProgramRun& run, const fs::path& saves) {
    ASSERT_TRUE(run.Wait(30.0)) << run.name << " did not end";
    EXPECT_EQ(run.ExitCode(), 0) << run.Err();
    EXPECT_NE(run.Out().find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
    // Checked before it is read: a pipe left in its place would never give an end of file.
    ASSERT_TRUE(fs::is_regular_file(saves / "globalsave.dat"));
    EXPECT_EQ(ReadWholeTextFile(saves / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
  }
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

// A desktop the program cannot reach (a display named, no server behind it): its video cannot
// start, the box for that goes to a helper that cannot show it either, so the text goes to
// standard error, and the program ends with its failure status instead of waiting.
TEST_F(ProgramHostile, ABoxThatCannotBeShownOnTheDesktopGoesToStandardError) {
  ProgramRun run("nodisplay");
  run.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", ""}};
  run.Launch(program_, home_);
  ASSERT_TRUE(run.Wait(60.0)) << "it kept running";
  EXPECT_EQ(run.ExitCode(), 1) << run.Err();
  const std::string said = "No display could be reached: DISPLAY is \":9999\" and WAYLAND_DISPLAY is \"\".";
  EXPECT_NE(run.Err().find("[ERROR] " + said + "\nSDL started no video driver: "), std::string::npos) << run.Err();
  EXPECT_NE(run.Out().find("【MessageBox】 ERROR: " + said + " SDL started no video driver: "), std::string::npos)
      << run.Out();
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
  // Its log names the lock the first copy holds: the save folder itself.
  ASSERT_NO_FATAL_FAILURE(ExpectRefused(same, Saves().string() + "/"));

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
// file the program opens, and the lock files (the runtime folder's, the save folder's) stay empty.
TEST_F(ProgramHostile, AClosedStandardOutputSendsTheLogIntoNoFile) {
  ProgramRun run("closed");
  run.stdoutClosed = true;
  run.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
  for (const fs::path& lock : {home_ / "run" / kLockName, Saves() / "dodeza.lock"}) {
    ASSERT_TRUE(fs::is_regular_file(lock)) << lock;
    EXPECT_EQ(fs::file_size(lock), 0u) << lock << ": " << ReadWholeTextFile(lock).substr(0, 200);
  }
  EXPECT_FALSE(fs::exists(Saves() / kLockName));
  EXPECT_EQ(ReadWholeTextFile(Saves() / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
}

// A lock that cannot be taken for another reason than a copy holding it (a link or a folder at
// the runtime lock's path, a save folder that is there but can be neither opened nor written) is no
// safe start: the game says so, its box naming the lock and the reason, and ends as a second copy
// does, loading nothing. A link is never followed: nothing is made where it points.
enum class Blocker { kLink, kFolder, kClosedSaves };
TEST_F(ProgramHostile, ALockThatCannotBeTakenStopsTheStart) {
  const fs::path target = home_ / "target";
  const struct {
    const char* name;
    Blocker make;
    const char* reason;
  } cases[] = {
      {"a dangling link in the runtime folder", Blocker::kLink, "A symbolic link stands at its path"},
      {"a folder in the runtime folder", Blocker::kFolder, "A folder stands at its path"},
      // Root opens any folder: only another user meets a save folder it cannot open.
      {"a save folder that can be neither opened nor written", Blocker::kClosedSaves, "Permission denied"},
  };
  for (const auto& c : cases) {
    if (c.make == Blocker::kClosedSaves && geteuid() == 0) continue;
    SCOPED_TRACE(c.name);
    fs::remove_all(home_ / "share");
    fs::remove_all(home_ / "run");
    fs::remove_all(target);
    fs::create_directories(home_ / "run");
    chmod((home_ / "run").c_str(), 0700);
    std::string lock = (home_ / "run" / kLockName).string();
    if (c.make == Blocker::kLink) {
      fs::create_symlink(target, lock);
    } else if (c.make == Blocker::kFolder) {
      fs::create_directories(fs::path(lock) / "inside");
    } else {
      fs::create_directories(Saves());
      chmod(Saves().c_str(), 0);
      lock = Saves().string() + "/";
    }
    ProgramRun run("refused");
    run.Launch(program_, home_);
    ASSERT_TRUE(run.Wait(30.0)) << "it kept running";
    EXPECT_EQ(run.ExitCode(), 1) << run.Err();
    EXPECT_NE(run.Out().find("【MessageBox】 ERROR: The lock that keeps a second copy away could not be taken: " + lock +
                             " " + c.reason + ". (" + lock + ")\n"),
              std::string::npos)
        << run.Out();
    EXPECT_EQ(run.Out().find("【loadSprite】"), std::string::npos);  // it loaded nothing
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "a file was made where the link points";
    chmod(Saves().c_str(), 0755);
    EXPECT_FALSE(fs::exists(Saves() / "globalsave.dat"));
  }
}

// A save folder that may be written and entered but not read (mode 300) cannot be locked itself:
// a lock needs the folder opened for reading. The game starts all the same, its log says so, and
// it saves into the folder it holds, keeping a damaged global save as ".bad" first. The record lock
// on the lock file in the folder keeps a second copy away, also one started with another runtime
// folder (from a terminal login without XDG_RUNTIME_DIR, say), which would share the saves and
// wipe out the first copy's session when it quit last. Root reads any folder, so as root the game
// runs as another user, from a copy of the program that user can reach.
TEST_F(ProgramHostile, ASaveFolderThatCannotBeReadStillTakesTheSavesAndKeepsASecondCopyAway) {
  const AsAnotherUser as(program_);
  ASSERT_FALSE(as.program.empty()) << "no copy of the program could be made";
  chmod(home_.c_str(), 0755);
  const fs::path runtime = home_ / "run";
  const fs::path otherRuntime = home_ / "run2";
  fs::create_directories(Saves());
  for (const fs::path& r : {runtime, otherRuntime}) {
    fs::create_directories(r);
    chmod(r.c_str(), 0700);
  }
  std::ofstream(Saves() / "globalsave.dat") << "abc\r\n";
  const fs::path share = home_ / "share";
  ASSERT_TRUE(as.Give({runtime, otherRuntime, share, share / "zerudivu", Saves(), Saves() / "globalsave.dat"}));
  chmod(Saves().c_str(), 0300);

  ProgramRun first("first");
  first.inChild = as.inChild;
  first.Launch(as.program, home_);
  if (!first.WaitUntilCatching(SIGTERM, 60.0) && !first.Running() && first.ExitCode() == 126)
    GTEST_SKIP() << "the program cannot be run as another user here (setuid refused)";
  ASSERT_NO_FATAL_FAILURE(LetItStart(first, Saves()));
  EXPECT_NE(first.Out().find("[Luna] the save folder " + Saves().string() +
                             "/ cannot be read (Permission denied), so no lock can be held on the folder itself; the "
                             "lock file in it keeps a second copy away"),
            std::string::npos)
      << first.Out().substr(0, 2000);

  // The same runtime folder: its lock says no; another: the lock file in the save folder does.
  const struct {
    const char* name;
    fs::path runtime;
    fs::path lock;
  } seconds[] = {{"second", runtime, runtime / kLockName}, {"another", otherRuntime, Saves() / "dodeza.lock"}};
  for (const auto& c : seconds) {
    SCOPED_TRACE(c.name);
    ProgramRun second(c.name);
    second.inChild = as.inChild;
    second.runtimeDir = c.runtime;
    second.Launch(as.program, home_);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(second, c.lock.string()));
  }

  ASSERT_EQ(kill(first.pid, SIGTERM), 0);
  ASSERT_TRUE(first.Wait(30.0)) << "it did not end";
  EXPECT_EQ(first.ExitCode(), 0) << first.Err();
  EXPECT_EQ(first.Out().find("【WriteSaveFile】"), std::string::npos) << first.Out();
  chmod(Saves().c_str(), 0700);
  EXPECT_EQ(ReadWholeTextFile(Saves() / "globalsave.dat.bad"), "abc\r\n");
  ASSERT_TRUE(fs::is_regular_file(Saves() / "globalsave.dat"));
  EXPECT_GT(fs::file_size(Saves() / "globalsave.dat"), 100u);
  EXPECT_FALSE(fs::exists(Saves() / "globalsave.dat.tmp"));
}

// The save folder's lock is held on the folder itself: a clean-up that removes whatever it finds
// there that is no save (the lock file in it too) lets no second copy in, whatever runtime folder
// it was started with. The running copy makes the lock file again before its next write, and
// takes it.
TEST_F(ProgramHostile, RemovingAFileFromTheSaveFolderLetsNoSecondCopyIn) {
  ProgramRun first("first");
  first.runtimeDir = home_ / "run1";
  first.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(first, Saves()));
  for (const auto& e : fs::directory_iterator(Saves())) fs::remove_all(e.path());

  ProgramRun second("second");
  second.runtimeDir = home_ / "run2";
  second.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(ExpectRefused(second, Saves().string() + "/"));

  ASSERT_EQ(kill(first.pid, SIGTERM), 0);
  ExpectCleanEnd(first, Saves());
  EXPECT_NE(first.Out().find("[Luna] the lock file " + Saves().string() +
                             "/dodeza.lock was removed while the game ran; it is held again\n"),
            std::string::npos)
      << first.Out();
  EXPECT_TRUE(fs::is_regular_file(Saves() / "dodeza.lock"));
}

// The folder at the save path is no longer the one a running copy locked (moved away, with or
// without a new folder in its place): that copy writes nothing into the save path, and its log
// says why. A second copy may take the new folder meanwhile; what it writes there is its own, and
// the first copy writes nothing more there in this run. A save folder that is merely not there
// costs the write that finds it so (this one, the last of the run).
TEST_F(ProgramHostile, ASaveFolderMovedAwayGetsNothingMoreFromTheCopyThatLockedIt) {
  for (const bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "a new folder in its place" : "nothing in its place");
    fs::remove_all(home_ / "share");
    const fs::path moved = home_ / "share" / "zerudivu" / "moved";
    ProgramRun first("first");
    first.runtimeDir = home_ / "run1";
    first.Launch(program_, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(first, Saves()));
    fs::rename(Saves(), moved);

    ProgramRun second("second");
    if (replaced) {
      fs::create_directories(Saves());
      second.runtimeDir = home_ / "run2";
      second.Launch(program_, home_);
      ASSERT_NO_FATAL_FAILURE(LetItStart(second, Saves()));
    }

    ASSERT_EQ(kill(first.pid, SIGTERM), 0);
    ASSERT_TRUE(first.Wait(30.0)) << "it did not end";
    EXPECT_EQ(first.ExitCode(), 0) << first.Err();
    const std::string why = replaced ? "the folder at " + Saves().string() +
                                           "/ is no longer the one this copy locked at its start (it was moved or "
                                           "replaced)"
                                     : "the save folder " + Saves().string() + "/ is not there (moved away or removed)";
    const std::string out = first.Out();
    EXPECT_EQ(out.find("[Luna] " + why + ": nothing more is written into it in this run\n") != std::string::npos,
              replaced)
        << out;
    EXPECT_NE(out.find("【WriteSaveFile】 " + Saves().string() + "/globalsave.dat is not written: " + why +
                       (replaced ? "; this run's changes to it are not saved\n" : "; only this write is skipped\n")),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(Saves() / "globalsave.dat"));
    EXPECT_FALSE(fs::exists(moved / "globalsave.dat"));
    EXPECT_EQ(fs::exists(Saves()), replaced) << "nothing is made at the save path";

    if (replaced) {
      ASSERT_EQ(kill(second.pid, SIGTERM), 0);
      ExpectCleanEnd(second, Saves());
    }
  }
}

// A save folder that cannot be made (a file stands where its parent folder would go): the box
// says so twice, the game runs on without saving (each write logged as not saved), and the
// runtime folder's lock still keeps a second copy away.
TEST_F(ProgramHostile, WithoutASaveFolderTheGameRunsOnAndTheRuntimeLockKeepsASecondCopyAway) {
  fs::create_directories(home_ / "share");
  std::ofstream(home_ / "share" / "zerudivu") << "x";
  ProgramRun first("first");
  first.Launch(program_, home_);
  ASSERT_TRUE(first.WaitUntilCatching(SIGTERM, 60.0)) << first.Err();
  for (int i = 0; i < 1000 && first.Out().find("【loadFontSprite】") == std::string::npos && first.Running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(first.Running()) << "it ended by itself: " << first.Err();
  const std::string err = first.Err();
  size_t boxes = 0;
  for (size_t at = err.find("セーブフォルダを作れませんでした。"); at != std::string::npos;
       at = err.find("セーブフォルダを作れませんでした。", at + 1))
    ++boxes;
  EXPECT_EQ(boxes, 2u) << err;
  EXPECT_EQ(err.find("could not be taken"), std::string::npos) << err;
  EXPECT_NE(first.Out().find("[Luna] there is no save folder at " + Saves().string() +
                             "/: nothing is saved in this run; the lock in " + (home_ / "run").string() +
                             " keeps a second copy away\n"),
            std::string::npos)
      << first.Out();

  ProgramRun second("second");
  second.Launch(program_, home_);
  ASSERT_TRUE(second.Wait(30.0)) << "the second copy kept running";
  EXPECT_EQ(second.ExitCode(), 1) << second.Err();
  EXPECT_NE(second.Err().find("Application already running."), std::string::npos) << second.Err();

  ASSERT_EQ(kill(first.pid, SIGTERM), 0);
  ASSERT_TRUE(first.Wait(30.0)) << "it did not end";
  EXPECT_EQ(first.ExitCode(), 0) << first.Err();
  EXPECT_NE(first.Out().find("【WriteSaveFile】 " + Saves().string() + "/globalsave.dat is not written: there was no "
                             "save folder at " + Saves().string() + "/ when the game started"),
            std::string::npos)
      << first.Out();
  EXPECT_EQ(ReadWholeTextFile(home_ / "share" / "zerudivu"), "x");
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
      {"others can enter it", "Other users can enter the folder",
       [](const fs::path& o, const fs::path&) { chmod(o.c_str(), 0777); }},
      {"a link in its place", "It is not a folder",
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
    EXPECT_NE(second.Out().find("could not be taken: " + own.string() + " " + r.reason + ". (" + own.string() + ")\n"),
              std::string::npos)
        << second.Out();
  }
}

// An XDG_RUNTIME_DIR that is no folder of the user's own with no access for others (one anybody
// may write, one of another user's, a link) is passed over, as the freedesktop rules ask: the lock
// goes to the folder of the user's own in the temporary folder, and the log says why.
TEST_F(ProgramHostile, ARuntimeFolderOthersMayUseIsPassedOver) {
  const fs::path tmp = home_ / "tmp";
  const fs::path own = tmp / ("zerudivu-" + std::to_string(geteuid()));
  const fs::path runtime = home_ / "runtime";
  const struct {
    const char* name;
    const char* reason;
    bool root;  // needs root (to give the folder to another user)
    void (*make)(const fs::path& runtime);
  } cases[] = {
      {"mode 777", "other users can enter the folder", false,
       [](const fs::path& r) {
         fs::create_directories(r);
         chmod(r.c_str(), 0777);
       }},
      {"another user's", "the folder belongs to another user", true,
       [](const fs::path& r) {
         fs::create_directories(r);
         chmod(r.c_str(), 0700);
         ASSERT_EQ(chown(r.c_str(), 65534, 65534), 0);
       }},
      {"a link to a folder of the user's own", "it is not a folder", false,
       [](const fs::path& r) {
         const fs::path real = r.parent_path() / "real-runtime";
         fs::create_directories(real);
         chmod(real.c_str(), 0700);
         fs::create_symlink(real, r);
       }},
  };
  for (const auto& c : cases) {
    if (c.root && geteuid() != 0) continue;
    SCOPED_TRACE(c.name);
    fs::remove_all(home_ / "share");
    fs::remove_all(runtime);
    fs::remove_all(home_ / "real-runtime");
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    ASSERT_NO_FATAL_FAILURE(c.make(runtime));
    ProgramRun run("passed-over");
    run.runtimeDir = runtime;
    run.env = {{"TMPDIR", tmp.string()}};
    run.Launch(program_, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    EXPECT_TRUE(fs::is_regular_file(own / kLockName));
    EXPECT_FALSE(fs::exists(fs::symlink_status(runtime / kLockName)));
    EXPECT_FALSE(fs::exists(home_ / "real-runtime" / kLockName));
    EXPECT_NE(run.Out().find("[Luna] XDG_RUNTIME_DIR (" + runtime.string() + ") is not used for the lock: " +
                             c.reason + "; the lock goes to " + own.string() + "\n"),
              std::string::npos)
        << run.Out();
    ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    ExpectCleanEnd(run, Saves());
  }
}

}  // namespace

}  // namespace program_hostile_test
}  // namespace
