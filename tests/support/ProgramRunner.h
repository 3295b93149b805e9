#pragma once
// The real program started headless as a child process, for the tests that need a whole run:
// its own HOME, data folder and runtime folder, standard output and error caught in files.
//
//   ProgramRun run("copy1");                  // names the output files in `home`
//   run.Launch(program, home);                // HOME=home, XDG_DATA_HOME=home/share, XDG_RUNTIME_DIR=home/run
//   kill(run.pid, SIGTERM);
//   ASSERT_TRUE(run.Wait(20.0));              // false: still running after 20 s (then killed)
//   EXPECT_EQ(run.ExitCode(), 0);
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program ctest names in DODEZA_PROGRAM, or empty.
std::string ProgramUnderTest();
std::string ReadWholeTextFile(const std::filesystem::path& path);

struct ProgramRun {
  explicit ProgramRun(std::string name) : name(std::move(name)) {}
  // A program still running when the run goes (a test that stopped at a failed assertion before
  // it sent its quit signal) is killed, and waited for: no game outlives its test.
  ~ProgramRun();

  std::string name;
  std::filesystem::path dataHome;    // empty: home/share
  std::filesystem::path runtimeDir;  // empty: home/run; made with mode 700 where it is not there
  // A signal already pending when the program starts: blocked across the exec and sent before
  // the program runs a line of its own (0: none).
  int pendingSignal = 0;
  // Standard output into a pipe whose read end is `outPipe` (the caller closes it), not a file.
  bool stdoutPipe = false;
  int outPipe = -1;
  // With stdoutPipe: the pipe holds one page and is full before the program starts, as a reader
  // that never reads leaves it (the program's own standard output blocks as usual).
  bool stdoutFull = false;
  // Standard error into standard output's pipe or file, as `2>&1` starts it.
  bool stderrToStdout = false;
  // Standard output closed, as `>&-` starts it.
  bool stdoutClosed = false;
  // Variables taken out of the environment after the defaults are set.
  std::vector<std::string> unset;
  // Environment set after the defaults (which it may replace), e.g. {"SDL_VIDEODRIVER", "x11"}.
  std::vector<std::pair<std::string, std::string>> env;
  // Run in the child just before the exec, its files and environment in place: resource limits,
  // a mount namespace of its own, another user. False ends the child with status 126.
  std::function<bool()> inChild;

  pid_t pid = -1;
  int status = 0;
  bool reaped = false;  // taken by Wait: `pid` may be another process's now
  std::filesystem::path out, err;

  void Launch(const std::string& program, const std::filesystem::path& home);
  // Waits up to `seconds` for the exit; false (and the child killed) when it did not come.
  bool Wait(double seconds);
  bool Running();  // not ended yet
  // Waits up to `seconds` until the program catches `sig` (it has passed the first step of its
  // boot); false when it ended or never did. A signal sent before that would end it outright.
  bool WaitUntilCatching(int sig, double seconds);
  int ExitCode() const;  // the exit status, or -signal when a signal ended it
  std::string Out() const { return ReadWholeTextFile(out); }
  std::string Err() const { return ReadWholeTextFile(err); }
};

// A copy of the program, and of what it reads from its folder, that every user can reach: a
// folder of its own under /tmp, mode 755, for runs as another user, who cannot enter a build
// that lies in a folder only its owner may (root's home folder, a folder made by mktemp -d). The
// program loads no shared library of the build's (the build makes static ones; the sanitizers'
// come from the system), so the file alone runs. Everything is copied, readable by all; the
// folder goes with the object.
struct ReachableCopy {
  // `program` as folder/<its name>, and the files and folders under `data` (none when empty)
  // beside it.
  explicit ReachableCopy(const std::string& program, const std::filesystem::path& data = {});
  ~ReachableCopy();
  ReachableCopy(const ReachableCopy&) = delete;
  ReachableCopy& operator=(const ReachableCopy&) = delete;

  std::filesystem::path folder;
  std::string program;  // the copy; empty when it could not be made
};

// A user id that names no user in the user database and runs no process now: a user of the
// test's own for a child that drops root.
uid_t UnusedUserId();

// The program run as another user where the test runs as root, who may read and write any folder,
// so that only another user meets a folder it cannot use: an unused user id (its own group), and a
// copy of the program that user can reach. Run by a user who is not root, the test's own user and
// the program as it is.
struct AsAnotherUser {
  explicit AsAnotherUser(const std::string& program);
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;

  bool root = false;  // the test runs as root: the program runs as `user`
  uid_t user = 0;
  gid_t group = 0;
  std::string program;            // empty when no copy could be made
  std::function<bool()> inChild;  // for ProgramRun::inChild: becomes the user (null when not root)
  // Gives each of `paths` to the user (nothing to do when not root); false when one cannot be.
  bool Give(const std::vector<std::filesystem::path>& paths) const;

 private:
  std::optional<ReachableCopy> copy_;
};

// A test of the real program: skipped where ctest names no program, with a home folder of its
// own (named after the test) made before and removed after.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static std::filesystem::path Saves(const std::filesystem::path& dataHome) {
    return dataHome / "zerudivu" / "dodezasave";
  }
  std::filesystem::path Saves() const { return Saves(home_ / "share"); }
  // Waits until a copy catches the quit signals and has made its save folder (just before it
  // claims its lock), then gives it a second of running.
  static void LetItStart(ProgramRun& run, const std::filesystem::path& saves);
  // `run` started on the X server `display` (SDL's X11 driver), waited for until its title has
  // loaded (a minute at most).
  void LaunchAtTitle(ProgramRun& run, const std::string& display);
  // SIGTERM, and the end within `seconds`: status 0 and a first start's global save in `saves`.
  static void EndIt(ProgramRun& run, const std::filesystem::path& saves, double seconds = 30.0);
  // A copy refused as a second one: it ends by itself with status 1, having loaded nothing, and
  // its box "Application already running." names `lock`, the lock another copy holds, in its text.
  static void ExpectRefused(ProgramRun& run, const std::string& lock);

  std::string program_;
  std::filesystem::path home_;
};
