// The real program on save folders it cannot write into (read-only, another user's, on a file
// system mounted read-only), and two copies on one save folder that two mounts of a network-like
// file system show as two folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRunner.h"

// Outside the file's namespace: the C library's variable; declared inside, it would name a
// variable of the file's own that nothing defines.
extern char** environ;

namespace {
namespace program_save_folder_test {

namespace fs = std::filesystem;

namespace {

// What a folder holds, as a run may change it: each name's bytes and time of change, and the
// folder's own time (a file made or removed, even for a moment, changes it).
struct FolderLook {
  std::map<std::string, std::pair<std::string, std::int64_t>> files;
  std::int64_t folderTime = 0;

  static std::int64_t Nanoseconds(const struct timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }
  static FolderLook Of(const fs::path& folder) {
    FolderLook look;
    struct stat st {};
    if (lstat(folder.c_str(), &st) == 0) look.folderTime = Nanoseconds(st.st_mtim);
    for (const auto& e : fs::directory_iterator(folder)) {
      lstat(e.path().c_str(), &st);
      look.files[e.path().filename().string()] = {ReadWholeTextFile(e.path()), Nanoseconds(st.st_mtim)};
    }
    return look;
  }
  bool operator==(const FolderLook&) const = default;
};

// A run of a program in `argv`, waited for; its status, -1 when it could not start. Standard error
// goes to `err`.
int RunCommand(const std::vector<std::string>& argv, const fs::path& err) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A FUSE mount of `from` at `at` by bindfs with `options` (by default one that passes record locks
// on to the folder it shows, as a network file system passes them to its server); unmounted when
// the object goes. `refused` says why there is none (no bindfs, no FUSE here). Only the test's own
// user reads it, unless `othersRead`: bindfs would otherwise ask for allow_other, which a user who
// is not root gets only where /etc/fuse.conf says user_allow_other (a stock system does not), and
// which root always gets.
struct BindfsMount {
  BindfsMount(const fs::path& from, const fs::path& at,
              const std::vector<std::string>& options = {"--enable-lock-forwarding"}, bool othersRead = false)
      : at(at) {
    fs::create_directories(at);
    const fs::path err = at.string() + ".err";
    std::vector<std::string> command{"bindfs", "--multithreaded"};
    if (!othersRead) command.push_back("--no-allow-other");
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {from.string(), at.string()});
    const int status = RunCommand(command, err);
    struct stat shown {}, real {};
    if (status == 0 && stat(at.c_str(), &shown) == 0 && stat(from.c_str(), &real) == 0 && shown.st_dev != real.st_dev) {
      mounted = true;
      return;
    }
    refused = status < 0 ? "bindfs is not installed (scripts/install-deps installs it)"
                         : "bindfs could not mount a folder: " + ReadWholeTextFile(err);
  }
  ~BindfsMount() {
    if (mounted && RunCommand({"fusermount", "-u", "-z", at.string()}, at.string() + ".err") != 0)
      umount2(at.c_str(), MNT_DETACH);
  }
  fs::path at;
  bool mounted = false;
  std::string refused;
};

// Why a child cannot bind a folder onto itself read-only in a mount namespace of its own (empty when
// it can): the machine may refuse mounts (no root, a container that allows none).
std::string ReadOnlyBindMountRefused(const fs::path& folder) {
  if (geteuid() != 0) return "mounts need root";
  const pid_t pid = fork();
  if (pid == 0) {
    const bool ok = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    _exit(ok ? 0 : errno);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return "no child to try it in";
  return WEXITSTATUS(status) == 0 ? "" : std::string("a read-only bind mount is refused: ") + strerror(WEXITSTATUS(status));
}

// Why a child cannot unmount /proc in a mount namespace of its own (empty when it can): the
// machine may refuse mounts (no root, a container that allows none).
std::string ProcUnmountRefused() {
  if (geteuid() != 0) return "unmounting /proc needs root";
  const pid_t pid = fork();
  if (pid == 0) {
    const bool ok = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    umount2("/proc", MNT_DETACH) == 0;
    _exit(ok ? 0 : errno);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return "no child to try it in";
  return WEXITSTATUS(status) == 0 ? "" : std::string("unmounting /proc is refused: ") + strerror(WEXITSTATUS(status));
}

// A small tmpfs at `at` with nothing left in it: `files` (name and bytes) and a filler that takes
// the room left, all of them `user`'s, and the folder too. It lives in a mount namespace of its
// own, held by a child that ends when the object goes (or the test program): `Join` brings a
// program's child into it before the exec, and `Seen` shows what it holds. `refused` says why there
// is none (the machine may refuse mounts).
struct FullFolderMount {
  FullFolderMount(const fs::path& at, uid_t user, gid_t group, const std::map<std::string, std::string>& files)
      : at(at) {
    if (geteuid() != 0) {
      refused = "mounts need root";
      return;
    }
    int ready[2], hold[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    if (pipe2(hold, O_CLOEXEC) != 0) {
      close(ready[0]);
      close(ready[1]);
      return;
    }
    holder = fork();
    if (holder == 0) {
      close(ready[0]);
      close(hold[1]);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      int error = 0;
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("dodeza", at.c_str(), "tmpfs", 0, "size=64k,mode=700") != 0 || chown(at.c_str(), user, group) != 0)
        error = errno;
      for (auto f = files.begin(); error == 0 && f != files.end(); ++f) {
        const int fd = open((at / f->first).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, f->second.data(), f->second.size()) != static_cast<ssize_t>(f->second.size()) ||
            fchown(fd, user, group) != 0)
          error = errno;
        if (fd >= 0) close(fd);
      }
      if (error == 0) {
        const int fill = open((at / "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const std::string block(4096, 'f');
        while (fill >= 0 && write(fill, block.data(), block.size()) > 0) {
        }
        if (fill < 0 || errno != ENOSPC || fchown(fill, user, group) != 0) error = errno;
        if (fill >= 0) close(fill);
      }
      if (write(ready[1], &error, sizeof error) != sizeof error) _exit(1);
      char end;
      while (read(hold[0], &end, 1) < 0 && errno == EINTR) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    hold_ = hold[1];
    int error = -1;
    if (holder < 0 || read(ready[0], &error, sizeof error) != sizeof error) error = -1;
    close(ready[0]);
    if (error != 0)
      refused = error < 0 ? "no child to hold the mount" : std::string("a small tmpfs is refused: ") + strerror(error);
  }
  ~FullFolderMount() {
    if (hold_ >= 0) close(hold_);
    if (holder > 0) waitpid(holder, nullptr, 0);
  }
  FullFolderMount(const FullFolderMount&) = delete;
  FullFolderMount& operator=(const FullFolderMount&) = delete;

  fs::path Seen() const { return fs::path("/proc/" + std::to_string(holder) + "/root") / at.relative_path(); }
  std::function<bool()> Join() const {
    return [ns = "/proc/" + std::to_string(holder) + "/ns/mnt"] {
      const int fd = open(ns.c_str(), O_RDONLY | O_CLOEXEC);
      return fd >= 0 && setns(fd, CLONE_NEWNS) == 0 && close(fd) == 0;
    };
  }

  fs::path at;
  pid_t holder = -1;
  std::string refused;

 private:
  int hold_ = -1;
};

// The game plays on until its title has loaded its fonts, then ends as a desktop ends it: status 0.
void PlayOnThenEnd(ProgramRun& run) {
  for (int i = 0; i < 1500 && run.Running() && run.Out().find("【loadFontSprite】") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(run.Running()) << "it did not play on: " << run.Err();
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  ASSERT_TRUE(run.Wait(30.0)) << "it did not end";
  EXPECT_EQ(run.ExitCode(), 0) << run.Err();
}

// The box about a save folder that takes no file, for `reason`.
std::string UnwritableFolderBox(const std::string& reason, const std::string& folder) {
  return "The save folder cannot be written into (" + reason + "):\n" + folder +
         "\nThe game runs on; nothing is saved until the folder can be written into.";
}

class ProgramSaveFolder : public ProgramTest {
 protected:
  // The folder's owner, how the run gets it, and the reason the game should give.
  enum class Folder { kOwnReadOnly, kAnotherUsers, kReadOnlyMount };

  // A home for the program run as `as`: its runtime folder and the folders above the save folder
  // (made, not given) are the user's own.
  void MakeHome(const AsAnotherUser& as) {
    ASSERT_FALSE(as.program.empty()) << "no copy of the program could be made";
    chmod(home_.c_str(), 0755);
    fs::create_directories(Saves());
    fs::create_directories(home_ / "run");
    chmod((home_ / "run").c_str(), 0700);
    ASSERT_TRUE(as.Give({home_ / "run", home_ / "share", home_ / "share" / "zerudivu"}));
  }

  // A save folder with a damaged global save, a slot and a key map in it, times set well back,
  // that the program, run as another user, cannot write into. It says so in a box and plays on
  // (the title loads); SIGTERM ends it with status 0, each write is skipped and logged, and
  // nothing in the folder changes, nor is anything made in it.
  void ExpectSaidAndUntouched(Folder kind, const std::string& reason) {
    const AsAnotherUser as(program_);
    ASSERT_NO_FATAL_FAILURE(MakeHome(as));
    std::ofstream(Saves() / "globalsave.dat") << "abc\r\n";
    std::ofstream(Saves() / "save00.dat") << "1\r\n2\r\n";
    std::ofstream(Saves() / "KeyMap.ini") << "[PLAYER1]\r\n";
    const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    for (const char* name : {"globalsave.dat", "save00.dat", "KeyMap.ini"})
      ASSERT_EQ(utimensat(AT_FDCWD, (Saves() / name).c_str(), past, 0), 0);
    std::vector<fs::path> users;
    if (kind != Folder::kAnotherUsers) {
      users.push_back(Saves());
      for (const auto& e : fs::directory_iterator(Saves())) users.push_back(e.path());
    }
    ASSERT_TRUE(as.Give(users));
    chmod(Saves().c_str(), kind == Folder::kOwnReadOnly ? 0555 : 0755);
    ASSERT_EQ(utimensat(AT_FDCWD, Saves().c_str(), past, 0), 0);
    const FolderLook before = FolderLook::Of(Saves());

    ProgramRun run("unwritable");
    run.inChild = as.inChild;
    if (kind == Folder::kReadOnlyMount) {
      run.inChild = [saves = Saves().string(), asUser = as.inChild] {
        return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(saves.c_str(), saves.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(nullptr, saves.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
               (!asUser || asUser());
      };
    }
    run.Launch(as.program, home_);
    if (!run.WaitUntilCatching(SIGTERM, 60.0) && !run.Running() && run.ExitCode() == 126)
      GTEST_SKIP() << "the program cannot be run as another user here (setuid refused)";
    ASSERT_NO_FATAL_FAILURE(PlayOnThenEnd(run));

    const std::string folder = Saves().string() + "/";
    const std::string text = UnwritableFolderBox(reason, folder);
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    const std::string out = run.Out();
    EXPECT_NE(out.find("【MessageBox】 ERROR: " + line + " (" + folder + ")\n"), std::string::npos) << out;
    EXPECT_NE(run.Err().find("[ERROR] " + text + "\n"), std::string::npos) << run.Err();
    EXPECT_NE(out.find("【WriteSaveFile】 " + folder + "globalsave.dat is not written: the save folder " + folder +
                       " cannot be written into (" + reason + "); only this write is skipped\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("【releaseFontSprite】\n"), std::string::npos) << "the shutdown did not run";
    chmod(Saves().c_str(), 0755);
    const FolderLook after = FolderLook::Of(Saves());
    EXPECT_TRUE(after == before) << "the folder holds " << after.files.size() << " names, "
                                 << before.files.size() << " before the run";
  }
};

// A save folder of the user's own of mode 555 (a `chmod a-w`), and one that belongs to another
// user (root's, after one start through sudo that kept HOME): nothing could ever be saved, and the
// player hears of it at once instead of after hours of play.
TEST_F(ProgramSaveFolder, AFolderThatCannotBeWrittenIntoIsSaidAndLeftAsItIs) {
  ExpectSaidAndUntouched(Folder::kOwnReadOnly, "it is read-only, mode 555");
  if (HasFatalFailure() || IsSkipped() || geteuid() != 0) return;  // only root gives a folder to another user
  fs::remove_all(Saves());
  ExpectSaidAndUntouched(Folder::kAnotherUsers, "it belongs to another user, " + std::string(getpwuid(0)->pw_name));
}

// A save folder on a file system mounted read-only (here a read-only bind mount of it, in the
// program's own mount namespace).
TEST_F(ProgramSaveFolder, AFolderOnAReadOnlyFileSystemIsSaidAndLeftAsItIs) {
  fs::create_directories(home_ / "probe");
  const std::string refused = ReadOnlyBindMountRefused(home_ / "probe");
  if (!refused.empty()) GTEST_SKIP() << refused;
  ExpectSaidAndUntouched(Folder::kReadOnlyMount, "it is on a file system mounted read-only");
}

// A lock file of another user's (left by a start through sudo that kept HOME) cannot be opened for
// its lock: the start stops, as for any lock that cannot be taken, and the box names the lock file
// and its owner in its own text, and what to do: delete it, or, in a shared save folder whose
// sticky bit keeps the player from deleting it, ask its owner.
TEST_F(ProgramSaveFolder, ALockFileOfAnotherUsersStopsTheStartAndSaysWhoseAndWhatToDo) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file of another user's";
  const std::string root = getpwuid(0)->pw_name;
  const struct {
    const char* name;
    bool shared;
    std::string todo;
  } cases[] = {
      {"in the player's own folder", false, "delete it"},
      {"in a shared folder of root's", true, "in this shared folder only " + root + " can delete it, so ask " + root +
                                                 " to"},
  };
  const AsAnotherUser as(program_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_ / "share");
    ASSERT_NO_FATAL_FAILURE(MakeHome(as));
    const fs::path lock = Saves() / "dodeza.lock";
    std::ofstream(lock).close();
    chmod(lock.c_str(), 0600);
    if (c.shared) {
      chmod(Saves().c_str(), 01777);
    } else {
      ASSERT_TRUE(as.Give({Saves()}));
    }
    ProgramRun run("refused");
    run.inChild = as.inChild;
    run.Launch(as.program, home_);
    ASSERT_TRUE(run.Wait(30.0)) << "it kept running";
    EXPECT_EQ(run.ExitCode(), 1) << run.Err();
    const std::string text = "The lock that keeps a second copy away could not be taken:\n" + lock.string() +
                             "\nThe file belongs to another user, " + root + "; " + c.todo + ".";
    EXPECT_NE(run.Err().find("[ERROR] " + text + "\n"), std::string::npos) << run.Err();
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_NE(run.Out().find("【MessageBox】 ERROR: " + line + " (" + lock.string() + ")\n"), std::string::npos)
        << run.Out();
    EXPECT_EQ(run.Out().find("【loadSprite】"), std::string::npos);  // it loaded nothing
    EXPECT_FALSE(fs::exists(Saves() / "globalsave.dat"));
  }
}

// A lock file of the player's own that its owner cannot open for writing (mode 400 or 444: saves
// restored from read-only media, a `chmod -R a-w` mended on the folder alone) can be locked by no
// copy, so refusing to start over it would protect nothing: it gets mode 600 back, the log says
// so, and the game starts and saves. One made under a umask without the owner's write bit is made
// with mode 600 all the same, so the second start under that umask goes on too.
TEST_F(ProgramSaveFolder, ALockFileOfThePlayersOwnStartsWhateverItsModeOrTheUmask) {
  const AsAnotherUser as(program_);
  const struct {
    const char* name;
    mode_t mode;  // 0: none there, made by the first start under umask 277
  } cases[] = {{"mode 600", 0600}, {"mode 400", 0400}, {"mode 444", 0444}, {"made under umask 277", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_ / "share");
    ASSERT_NO_FATAL_FAILURE(MakeHome(as));
    const fs::path lock = Saves() / "dodeza.lock";
    if (c.mode != 0) {
      std::ofstream(lock).close();
      ASSERT_EQ(chmod(lock.c_str(), c.mode), 0);
      ASSERT_TRUE(as.Give({lock}));
    }
    ASSERT_TRUE(as.Give({Saves()}));
    const std::string given = "[Luna] the lock file " + (fs::canonical(Saves()) / "dodeza.lock").string() +
                              " could not be opened for writing (mode " + (c.mode == 0400 ? "400" : "444") +
                              "); it is this user's own, so it gets mode 600 back\n";
    for (int start = 0; start < (c.mode == 0 ? 2 : 1); ++start) {
      SCOPED_TRACE(start == 0 ? "first start" : "second start");
      ProgramRun run("start" + std::to_string(start));
      run.inChild = [asUser = as.inChild, underUmask = c.mode == 0] {
        if (underUmask) umask(0277);
        return !asUser || asUser();
      };
      run.Launch(as.program, home_);
      ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
      ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
      EXPECT_EQ(run.Out().find("could not be taken"), std::string::npos) << run.Out();
      EXPECT_EQ(run.Out().find(given) != std::string::npos, c.mode == 0400 || c.mode == 0444) << run.Out();
      struct stat st {};
      ASSERT_EQ(lstat(lock.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      EXPECT_EQ(st.st_uid, as.user);
    }
  }
}

// A file system that takes a change of mode and keeps the mode it had (here bindfs told to ignore
// every chmod; FAT mounted `quiet` and CIFS with `noperm` do the same): a lock file of the player's
// own of mode 400 or 444 cannot be given mode 600 there, and neither the log nor the box says it
// was. The start stops, as for any lock file that cannot be taken, with a box that says why, and
// the file keeps its mode.
TEST_F(ProgramSaveFolder, ALockFileWhoseFileSystemKeepsItsModeStopsTheStartAndSaysWhy) {
  const AsAnotherUser as(program_);
  ASSERT_FALSE(as.program.empty()) << "no copy of the program could be made";
  chmod(home_.c_str(), 0755);
  fs::create_directories(home_ / "run");
  chmod((home_ / "run").c_str(), 0700);
  ASSERT_TRUE(as.Give({home_ / "run"}));
  for (const mode_t mode : {0400, 0444}) {
    const std::string digits = mode == 0400 ? "400" : "444";
    SCOPED_TRACE("mode " + digits);
    // A mount of its own for each file: the mount keeps what it last saw of a file for a while.
    const fs::path real = home_ / ("real" + digits), lock = Saves(real) / "dodeza.lock";
    fs::create_directories(Saves(real));
    std::ofstream(lock).close();
    ASSERT_EQ(chmod(lock.c_str(), mode), 0);
    ASSERT_TRUE(as.Give({real, real / "zerudivu", Saves(real), lock}));
    // Read by the program's user, which is another where the test runs as root.
    const BindfsMount kept(real, home_ / ("kept" + digits), {"--chmod-ignore"}, as.root);
    if (!kept.mounted) GTEST_SKIP() << "no FUSE mount here: " << kept.refused;
    ProgramRun run("kept" + digits);
    run.dataHome = kept.at;
    run.inChild = as.inChild;
    run.Launch(as.program, home_);
    ASSERT_TRUE(run.Wait(30.0)) << "it kept running";
    EXPECT_EQ(run.ExitCode(), 1) << run.Err();
    const std::string shown = (Saves(kept.at) / "dodeza.lock").string();
    const std::string text = "The lock that keeps a second copy away could not be taken:\n" + shown + "\nIts mode is " +
                             digits + ", and it could not be given mode 600: its file system takes the change but "
                             "keeps the mode.";
    EXPECT_NE(run.Err().find("[ERROR] " + text + "\n"), std::string::npos) << run.Err();
    EXPECT_NE(run.Out().find("[Luna] the lock file " + (fs::canonical(Saves(kept.at)) / "dodeza.lock").string() +
                             " could not be opened for writing (mode " + digits +
                             "); it is this user's own, but its file system keeps that mode when it is given mode "
                             "600\n"),
              std::string::npos)
        << run.Out();
    EXPECT_EQ(run.Out().find("gets mode 600 back"), std::string::npos) << run.Out();
    struct stat st {};
    ASSERT_EQ(lstat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
}

// Where no /proc is to be had (a sandbox that shows none; here a mount namespace of the program's
// own with /proc unmounted), a lock file of the player's own of mode 400 or 444 gets mode 600 back
// all the same: its owner may read it, and a descriptor opened for reading takes the change. The
// program is the build without the sanitizers (DODEZA_PLAIN_PROGRAM), whose runtime needs /proc
// (LeakSanitizer looks for the threads there at the exit).
TEST_F(ProgramSaveFolder, ALockFileOfThePlayersOwnGetsItsModeBackWithoutProc) {
  const char* plain = getenv("DODEZA_PLAIN_PROGRAM");
  if (!plain || !*plain) GTEST_SKIP() << "DODEZA_PLAIN_PROGRAM is not set (ctest sets it)";
  const std::string refused = ProcUnmountRefused();
  if (!refused.empty()) GTEST_SKIP() << refused;
  const AsAnotherUser as(plain);
  for (const mode_t mode : {0400, 0444}) {
    const std::string digits = mode == 0400 ? "400" : "444";
    SCOPED_TRACE("mode " + digits);
    fs::remove_all(home_ / "share");
    ASSERT_NO_FATAL_FAILURE(MakeHome(as));
    const fs::path lock = Saves() / "dodeza.lock";
    std::ofstream(lock).close();
    ASSERT_EQ(chmod(lock.c_str(), mode), 0);
    ASSERT_TRUE(as.Give({lock, Saves()}));
    ProgramRun run("noproc" + digits);
    run.inChild = [asUser = as.inChild] {
      return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
             umount2("/proc", MNT_DETACH) == 0 && access("/proc/self", F_OK) != 0 && (!asUser || asUser());
    };
    run.Launch(as.program, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
    EXPECT_EQ(run.Out().find("could not be taken"), std::string::npos) << run.Out();
    EXPECT_NE(run.Out().find("could not be opened for writing (mode " + digits +
                             "); it is this user's own, so it gets mode 600 back\n"),
              std::string::npos)
        << run.Out();
    struct stat st {};
    ASSERT_EQ(lstat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
}

// Nothing that stands at the name an earlier version made and removed to see whether the save
// folder takes a file (`dodeza.probe`) is taken for the folder's answer, nor touched: a folder, a
// pipe, a file of another user's in a shared save folder (which the player cannot remove). No box,
// the saves go through, and nothing of the look is left in the folder.
TEST_F(ProgramSaveFolder, WhatStandsAtTheOldProbeNameSaysNothingOfTheFolder) {
  enum class Old { kFolder, kPipe, kAnotherUsersFile };
  const struct {
    const char* name;
    Old old;
  } cases[] = {{"a folder", Old::kFolder},
               {"a pipe", Old::kPipe},
               {"another user's file in a shared save folder", Old::kAnotherUsersFile}};
  const AsAnotherUser as(program_);
  for (const auto& c : cases) {
    if (c.old == Old::kAnotherUsersFile && !as.root) continue;  // only root leaves a file of another user's
    SCOPED_TRACE(c.name);
    fs::remove_all(home_ / "share");
    ASSERT_NO_FATAL_FAILURE(MakeHome(as));
    const fs::path probe = Saves() / "dodeza.probe";
    if (c.old == Old::kFolder) {
      fs::create_directories(probe / "inside");
      ASSERT_TRUE(as.Give({Saves(), probe, probe / "inside"}));
    } else if (c.old == Old::kPipe) {
      ASSERT_EQ(mkfifo(probe.c_str(), 0600), 0);
      ASSERT_TRUE(as.Give({Saves(), probe}));
    } else {
      std::ofstream(probe) << "root's";
      chmod(Saves().c_str(), 01777);
    }
    struct stat before {};
    ASSERT_EQ(lstat(probe.c_str(), &before), 0);
    ProgramRun run("probe");
    run.inChild = as.inChild;
    run.Launch(as.program, home_);
    ASSERT_NO_FATAL_FAILURE(LetItStart(run, Saves()));
    ASSERT_NO_FATAL_FAILURE(EndIt(run, Saves()));
    EXPECT_EQ(run.Out().find("cannot be written into"), std::string::npos) << run.Out();
    EXPECT_EQ(run.Err().find("cannot be written into"), std::string::npos) << run.Err();
    struct stat after {};
    ASSERT_EQ(lstat(probe.c_str(), &after), 0) << "what stood at the name was taken away";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (c.old == Old::kAnotherUsersFile) {
      EXPECT_EQ(ReadWholeTextFile(probe), "root's");
    }
    for (const auto& e : fs::directory_iterator(Saves()))
      EXPECT_NE(e.path().filename().string().rfind("dodeza.probe.", 0), 0u) << "left: " << e.path();
  }
}

// A save folder on a full disk (here a small tmpfs with no room left, in the program's own mount
// namespace) still takes an empty file, but no save: the box says the folder cannot be written
// into and why, the game plays on and ends as usual, each write fails and is logged, and the files
// there stay as they were.
TEST_F(ProgramSaveFolder, AFolderOnAFullDiskIsSaidAndItsFilesLeftAsTheyAre) {
  const AsAnotherUser as(program_);
  ASSERT_NO_FATAL_FAILURE(MakeHome(as));
  ASSERT_TRUE(as.Give({Saves()}));
  const std::map<std::string, std::string> files = {{"save00.dat", "1\r\n2\r\n"}, {"notes.txt", "the player's"}};
  const FullFolderMount full(Saves(), as.user, as.group, files);
  if (!full.refused.empty()) GTEST_SKIP() << full.refused;
  const std::string filler = ReadWholeTextFile(full.Seen() / "filler");
  ASSERT_GT(filler.size(), 0u);

  ProgramRun run("full");
  run.inChild = [join = full.Join(), asUser = as.inChild] { return join() && (!asUser || asUser()); };
  run.Launch(as.program, home_);
  ASSERT_TRUE(run.WaitUntilCatching(SIGTERM, 60.0)) << run.Err();
  ASSERT_NO_FATAL_FAILURE(PlayOnThenEnd(run));

  const std::string folder = Saves().string() + "/";
  const std::string text = UnwritableFolderBox("it is on a full disk", folder);
  EXPECT_NE(run.Err().find("[ERROR] " + text + "\n"), std::string::npos) << run.Err();
  EXPECT_NE(run.Out().find("【WriteFileAtomic】 could not write " + folder +
                           "globalsave.dat (No space left on device); no file was made\n"),
            std::string::npos)
      << run.Out();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(full.Seen())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dodeza.lock", "filler", "notes.txt", "save00.dat"}));
  for (const auto& [name, bytes] : files) EXPECT_EQ(ReadWholeTextFile(full.Seen() / name), bytes) << name;
  EXPECT_EQ(ReadWholeTextFile(full.Seen() / "filler"), filler);
}

// One save folder seen through two mounts that pass record locks on (as two machines see one
// network home): a lock on the folder stays on each mount, but the record lock on the lock file in
// it reaches the folder itself, so the copy started through the second mount is refused, and the
// first copy's global save stands.
TEST_F(ProgramSaveFolder, OneSaveFolderThroughTwoMountsTakesOneCopy) {
  const fs::path real = home_ / "share";
  fs::create_directories(real);
  const BindfsMount one(real, home_ / "mount1");
  if (!one.mounted) GTEST_SKIP() << "no FUSE mount here: " << one.refused;
  const BindfsMount two(real, home_ / "mount2");
  if (!two.mounted) GTEST_SKIP() << "no second FUSE mount here: " << two.refused;

  ProgramRun first("first");
  first.dataHome = one.at;
  first.runtimeDir = home_ / "run1";
  first.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(LetItStart(first, Saves(one.at)));

  ProgramRun second("second");
  second.dataHome = two.at;
  second.runtimeDir = home_ / "run2";
  second.Launch(program_, home_);
  ASSERT_NO_FATAL_FAILURE(ExpectRefused(second, (Saves(two.at) / "dodeza.lock").string()));

  ASSERT_EQ(kill(first.pid, SIGTERM), 0);
  ASSERT_TRUE(first.Wait(30.0)) << "it did not end";
  EXPECT_EQ(first.ExitCode(), 0) << first.Err();
  EXPECT_EQ(first.Out().find("【WriteSaveFile】"), std::string::npos) << first.Out();
  ASSERT_TRUE(fs::is_regular_file(Saves(real) / "globalsave.dat"));
  EXPECT_EQ(ReadWholeTextFile(Saves(real) / "globalsave.dat").rfind("70 70 75\r\n", 0), 0u);
}

}  // namespace

}  // namespace program_save_folder_test
}  // namespace
