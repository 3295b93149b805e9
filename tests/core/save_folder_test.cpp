// The save folder a booted copy of the game has locked, under what may happen to it while the game
// runs: moved away and back, replaced, swapped between the look at it and the write, pipes at the
// names a write touches, its lock file held elsewhere, removed or replaced. The platform is booted
// as the program boots it, with a save folder and a runtime folder of the test's own; the test's
// body runs in place of the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveFolder.h"
#include "core/SaveText.h"
#include "platform/AtomicFile.h"
#include "platform/LockFile.h"
#include "platform/Luna.h"
#include "platform/LunaLog.h"
#include "support/SaveWriter.h"

namespace {
namespace save_folder_test {

namespace fs = std::filesystem;

namespace {

class BootedSaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = savefix::MakeTempFolder();
    saves_ = root_ + "saves/";
    away_ = root_ + "away/";
    fs::create_directories(saves_);
    fs::create_directories(root_ + "run");
    chmod((root_ + "run").c_str(), 0700);
    LunaLog::StartCapture();
    LunaLog::ClearCaptured();
  }
  void TearDown() override {
    LunaLog::StopCapture();
    savetext::SetBeforeWriteForTest({});
    SetNoHardLinksForTest(false);
    LockFile::SetNoRecordLocksForTest(false);
    savefix::RemoveFolder(root_);
  }

  // Boots the platform with `saves_` as the save folder, which the boot locks, and runs `body` as
  // the game's main; the lock goes when it returns. The working folder and the runtime folder's
  // variable are given back as they were.
  void Boot(std::function<void()> body) { EXPECT_EQ(BootStatus(std::move(body)), 0); }
  // The same, for a boot that may end before `body`: its status.
  int BootStatus(std::function<void()> body) {
    static std::function<void()> s_body;
    static std::string s_saves;
    s_body = std::move(body);
    s_saves = saves_;
    const std::string cwd = fs::current_path().string();
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string previousRuntime = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", (root_ + "run").c_str(), 1);
    const int status = Luna::Boot(
        "test_core",
        [] {
          Luna::WindowTitle = "save folder test";
          Luna::LockFolder = s_saves;
          SetSaveFolderForTest(s_saves);
          return true;
        },
        [] { s_body(); });
    Luna::LockFolder.clear();
    runtime ? setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    fs::current_path(cwd);
    return status;
  }

  std::string File(const char* name) const { return saves_ + name; }
  bool Write(const char* name, const std::string& text, savetext::SaveKeep keep = savetext::kKeepNothing) {
    return savetext::WriteSaveFile(File(name), keep, text);
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : LunaLog::Captured())
      if (l == line) return true;
    return false;
  }
  int LoggedWith(const std::string& part) const {
    int n = 0;
    for (const std::string& l : LunaLog::Captured()) n += l.find(part) != std::string::npos;
    return n;
  }
  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_, saves_, away_;
};

// A folder that is not there at a write (moved away for a while) costs that write alone: once it
// is back, the next write goes into it. Only another folder at the path (which another copy may
// hold) stops the writes for the rest of the run, even once the locked folder comes back.
TEST_F(BootedSaveFolder, AFolderMovedAwayAndBackTakesTheNextWrite) {
  Boot([&] {
    ASSERT_TRUE(Write("globalsave.dat", "1"));
    ASSERT_EQ(rename(saves_.c_str(), away_.c_str()), 0);
    EXPECT_FALSE(Write("globalsave.dat", "2"));
    EXPECT_TRUE(Logged("【WriteSaveFile】 " + File("globalsave.dat") + " is not written: the save folder " + saves_ +
                       " is not there (moved away or removed); only this write is skipped\n"));
    EXPECT_EQ(savefix::ReadFileBytes(away_ + "globalsave.dat"), "1");
    EXPECT_FALSE(fs::exists(saves_));

    ASSERT_EQ(rename(away_.c_str(), saves_.c_str()), 0);
    EXPECT_TRUE(Write("globalsave.dat", "3"));
    EXPECT_TRUE(Write("save00.dat", "slot"));
    EXPECT_EQ(savefix::ReadFileBytes(File("globalsave.dat")), "3");
    EXPECT_EQ(savefix::ReadFileBytes(File("save00.dat")), "slot");
    EXPECT_EQ(LoggedWith("nothing more is written"), 0);

    // Another folder in its place: nothing goes into it, nor, for the rest of the run, into the
    // locked folder when it comes back.
    ASSERT_EQ(rename(saves_.c_str(), away_.c_str()), 0);
    ASSERT_TRUE(fs::create_directory(saves_));
    EXPECT_FALSE(Write("globalsave.dat", "4"));
    const std::string why =
        "the folder at " + saves_ + " is no longer the one this copy locked at its start (it was moved or replaced)";
    EXPECT_TRUE(Logged("[Luna] " + why + ": nothing more is written into it in this run\n"));
    EXPECT_TRUE(Names(saves_).empty());
    ASSERT_TRUE(fs::remove(saves_));
    ASSERT_EQ(rename(away_.c_str(), saves_.c_str()), 0);
    EXPECT_FALSE(Write("globalsave.dat", "5"));
    EXPECT_TRUE(Logged("【WriteSaveFile】 " + File("globalsave.dat") + " is not written: " + why +
                       "; this run's changes to it are not saved\n"));
    EXPECT_EQ(LoggedWith("nothing more is written"), 1);
    EXPECT_EQ(savefix::ReadFileBytes(File("globalsave.dat")), "3");
  });
}

// A folder put at the save path between the look at it and the write (the save folder moved away
// just then, and another made in its place) never gets the file, its temporary file or the kept
// copy of the file it replaces: all of them go into the folder the game locked, wherever it is
// now. The next write finds another folder at the path and writes nothing more.
TEST_F(BootedSaveFolder, AFolderSwappedInBetweenTheLookAndTheWriteNeverGetsTheFile) {
  for (const bool hardLinks : {true, false}) {
    SCOPED_TRACE(hardLinks ? "kept as a hard link" : "kept as a copy");
    fs::remove_all(away_);
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    SetNoHardLinksForTest(!hardLinks);
    Boot([&] {
      ASSERT_TRUE(Write("save01.dat", "damaged"));
      savetext::SetBeforeWriteForTest([&] {
        ASSERT_EQ(rename(saves_.c_str(), away_.c_str()), 0);
        ASSERT_TRUE(fs::create_directory(saves_));
      });
      EXPECT_TRUE(Write("save01.dat", "new", savetext::kKeepCopy));
      savetext::SetBeforeWriteForTest({});
      EXPECT_TRUE(Names(saves_).empty()) << Names(saves_).front();
      EXPECT_EQ(Names(away_), (std::vector<std::string>{"dodeza.lock", "save01.dat", "save01.dat.bad"}));
      EXPECT_EQ(savefix::ReadFileBytes(away_ + "save01.dat"), "new");
      EXPECT_EQ(savefix::ReadFileBytes(away_ + "save01.dat.bad"), "damaged");

      EXPECT_FALSE(Write("save01.dat", "newer"));
      EXPECT_TRUE(Names(saves_).empty());
      EXPECT_EQ(savefix::ReadFileBytes(away_ + "save01.dat"), "new");
    });
  }
}

// Pipes at the names a write touches are never opened, so nothing waits on them: one at the
// file's own name is replaced by the new file, as a missing file would be; one at the temporary
// file's name is taken away first; one at the name the file is to be kept under stands in the way
// of the keeping, as a folder there does, and that write is skipped and logged.
TEST_F(BootedSaveFolder, PipesAtTheNamesAWriteTouchesHoldNothingUp) {
  alarm(60);  // a write that waits on a pipe ends the test program instead of hanging it
  Boot([&] {
    for (const char* name : {"save00.dat", "save00.dat.tmp", "KeyMap.ini", "save02.dat.bad"})
      ASSERT_EQ(mkfifo(File(name).c_str(), 0644), 0) << name;
    EXPECT_TRUE(Write("save00.dat", "slot 0"));
    EXPECT_TRUE(Write("KeyMap.ini", "[PLAYER1]\n"));
    for (const char* name : {"save00.dat", "KeyMap.ini"}) {
      EXPECT_TRUE(fs::is_regular_file(File(name))) << name;
    }
    EXPECT_EQ(savefix::ReadFileBytes(File("save00.dat")), "slot 0");
    EXPECT_FALSE(fs::exists(File("save00.dat.tmp")));

    ASSERT_TRUE(Write("save02.dat", "damaged"));
    EXPECT_FALSE(Write("save02.dat", "new", savetext::kKeepCopy));
    EXPECT_TRUE(Logged("【KeepBeforeWrite】 could not keep " + File("save02.dat") + " as " + File("save02.dat.bad") +
                       " (File exists); it stays as it is and this write of it is skipped\n"));
    EXPECT_EQ(savefix::ReadFileBytes(File("save02.dat")), "damaged");
    EXPECT_EQ(fs::status(File("save02.dat.bad")).type(), fs::file_type::fifo);
  });
  alarm(0);
}

// Another open file of the test's own on `path` tries the record lock the game takes: it fails
// while the game holds the file. The lock stays with `fd` (-1 when it was not taken).
struct OtherHolder {
  explicit OtherHolder(const std::string& path, bool make = false) {
    fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | (make ? O_CREAT | O_EXCL : 0), 0600);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) != 0) {
      error = errno;
      close(fd);
      fd = -1;
    }
  }
  ~OtherHolder() {
    if (fd >= 0) close(fd);
  }
  int fd = -1;
  int error = 0;
};

// The lock file in the save folder is made at the start (mode 600, empty) and its record lock held
// for the run: another open file cannot take it. No descriptor on it passes to a program the game
// starts (the message box helper), and nothing else is left in the folder, the look at whether the
// folder takes a file included. The lock goes at the end; the file stays.
TEST_F(BootedSaveFolder, TheLockFileInTheFolderIsHeldForTheRunAndPassedToNoProgram) {
  const std::string lock = File("dodeza.lock");
  Boot([&] {
    struct stat st {};
    ASSERT_EQ(lstat(lock.c_str(), &st), 0) << lock;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(OtherHolder(lock).error, EAGAIN);
    int open = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (fs::read_symlink(e.path(), error) != fs::path(lock)) continue;
      ++open;
      const int fd = std::stoi(e.path().filename().string());
      EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << fd << " would pass to a program";
    }
    EXPECT_EQ(open, 1);
    EXPECT_EQ(Names(saves_), std::vector<std::string>{"dodeza.lock"});
    ASSERT_TRUE(Write("globalsave.dat", "1"));
  });
  EXPECT_EQ(OtherHolder(lock).error, 0) << "the lock outlived the run";
  EXPECT_EQ(Names(saves_), (std::vector<std::string>{"dodeza.lock", "globalsave.dat"}));
}

// A lock file that cannot be taken stops the start as any lock does, the box naming it in its own
// text (a start from a desktop sends the log nowhere) with the reason, and the game runs nothing: another copy holds it (a copy on another machine, or one that
// could not lock the folder), or something that is no file stands at its name, which is neither
// followed nor waited on.
TEST_F(BootedSaveFolder, ALockFileThatCannotBeTakenStopsTheStart) {
  alarm(60);  // a start that waits on the pipe ends the test program instead of hanging it
  const std::string lock = File("dodeza.lock");
  const std::string target = root_ + "target";
  const struct {
    const char* name;
    std::function<void()> make;
    std::string box;
  } cases[] = {
      {"another copy holds it", [] {}, "Application already running. " + lock},
      {"a link", [&] { fs::create_symlink(target, lock); },
       "The lock that keeps a second copy away could not be taken: " + lock + " A symbolic link stands at its path."},
      {"a folder", [&] { fs::create_directories(lock + "/inside"); },
       "The lock that keeps a second copy away could not be taken: " + lock + " A folder stands at its path."},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
       "The lock that keeps a second copy away could not be taken: " + lock +
           " Something that is not a file stands at its path."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(lock);
    LunaLog::ClearCaptured();
    c.make();
    const OtherHolder other(lock, true);  // the first case's other copy; nothing to take in the others
    bool ran = false;
    EXPECT_EQ(BootStatus([&] { ran = true; }), 1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Logged("【MessageBox】 ERROR: " + c.box + " (" + lock + ")\n")) << LunaLog::Captured().back();
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "a file was made where the link points";
  }
  alarm(0);
}

// A lock file removed or replaced while the game runs would let a second copy make its own and
// take it unnoticed. The next write finds another file (or none) at the lock file's name and takes
// that (made anew where none is) before it writes; where another copy holds it, the game writes
// nothing more into the folder in this run; where something that is no file stands there, that
// write is skipped, and the next one, once the name is free, takes the lock again.
TEST_F(BootedSaveFolder, ALockFileRemovedOrReplacedIsTakenAgainBeforeTheNextWrite) {
  alarm(60);
  const std::string lock = File("dodeza.lock");
  const std::string target = root_ + "target";
  enum class After { kTaken, kStopped, kSkipped };
  const struct {
    const char* name;
    std::function<void()> change;
    After after;
    std::string log;  // the line that says what was found, and what became of it
  } cases[] = {
      {"removed", [&] { ASSERT_EQ(unlink(lock.c_str()), 0); }, After::kTaken,
       "[Luna] the lock file " + lock + " was removed while the game ran; it is held again\n"},
      {"replaced by another file",
       [&] {
         savefix::WriteBytes(root_ + "new.lock", "");
         ASSERT_EQ(rename((root_ + "new.lock").c_str(), lock.c_str()), 0);
       },
       After::kTaken, "[Luna] the lock file " + lock + " was replaced while the game ran; it is held again\n"},
      {"removed, and another copy made its own and holds it", {}, After::kStopped,
       "[Luna] another copy of the game holds the lock file of the save folder " + saves_ +
           " (it was replaced while this copy ran): nothing more is written into it in this run\n"},
      {"replaced by a link", [&] {
         ASSERT_EQ(unlink(lock.c_str()), 0);
         fs::create_symlink(target, lock);
       },
       After::kSkipped, "【WriteSaveFile】 " + File("globalsave.dat") + " is not written: the lock file " + lock +
                            " cannot be taken (a symbolic link stands at its path); only this write is skipped\n"},
      {"replaced by a pipe", [&] {
         ASSERT_EQ(unlink(lock.c_str()), 0);
         ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
       },
       After::kSkipped, "【WriteSaveFile】 " + File("globalsave.dat") + " is not written: the lock file " + lock +
                            " cannot be taken (something that is not a file stands at its path); only this write is "
                            "skipped\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    LunaLog::ClearCaptured();
    Boot([&] {
      ASSERT_TRUE(Write("globalsave.dat", "1"));
      std::optional<OtherHolder> other;
      if (c.change) {
        c.change();
      } else {
        ASSERT_EQ(unlink(lock.c_str()), 0);
        other.emplace(lock, true);
        ASSERT_GE(other->fd, 0) << strerror(other->error);
      }
      EXPECT_EQ(Write("globalsave.dat", "2"), c.after == After::kTaken);
      EXPECT_TRUE(Logged(c.log)) << LunaLog::Captured().back();
      EXPECT_EQ(savefix::ReadFileBytes(File("globalsave.dat")), c.after == After::kTaken ? "2" : "1");
      EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "a file was made where the link points";
      if (c.after == After::kTaken) {
        EXPECT_EQ(OtherHolder(lock).error, EAGAIN) << "the lock is not held again";
      }
      // The other copy gone, or the name free again.
      other.reset();
      if (c.after == After::kSkipped) {
        ASSERT_EQ(unlink(lock.c_str()), 0);
      }
      EXPECT_EQ(Write("globalsave.dat", "3"), c.after != After::kStopped);
      EXPECT_EQ(savefix::ReadFileBytes(File("globalsave.dat")), c.after == After::kStopped ? "1" : "3");
      if (c.after == After::kStopped) {
        EXPECT_TRUE(Logged("【WriteSaveFile】 " + File("globalsave.dat") +
                           " is not written: another copy of the game holds the lock file of the save folder " +
                           saves_ + " (it was replaced while this copy ran); this run's changes to it are not saved\n"));
      } else {
        EXPECT_EQ(OtherHolder(lock).error, EAGAIN) << "the lock is not held again";
      }
    });
  }
  alarm(0);
}

// A file system that gives no record locks (a network home whose lock service is away) locks no
// player out: the game starts, the log says once that only the lock on the folder keeps a second
// copy away, on this machine alone, and the saves are written.
TEST_F(BootedSaveFolder, WithoutRecordLocksTheLockOnTheFolderHasToDo) {
  LockFile::SetNoRecordLocksForTest(true);
  Boot([&] {
    EXPECT_TRUE(Write("globalsave.dat", "1"));
    EXPECT_TRUE(Write("save00.dat", "slot"));
    EXPECT_EQ(savefix::ReadFileBytes(File("globalsave.dat")), "1");
  });
  EXPECT_TRUE(Logged("[Luna] no record lock can be held on " + File("dodeza.lock") +
                     " (No locks available): only the lock on the folder itself, and on this machine alone, keeps a "
                     "second copy away\n"));
  EXPECT_EQ(LoggedWith("no record lock"), 1);
}

// A start killed between making and removing the name it makes to see whether the folder takes a
// file (where the file system makes no file of no name) left that file there; the next start
// removes it. Only a regular file of the player's at exactly such a name, whose process is gone:
// nothing at the name of a process that runs, no link (nor what it leads to), folder or pipe, no
// file of another user's, no name that only looks like one.
TEST_F(BootedSaveFolder, ANameLeftByAStartThatEndedDuringTheLookIsRemovedAndNothingElse) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  int hold[2];
  ASSERT_EQ(pipe(hold), 0);
  const pid_t running = fork();
  if (running == 0) {
    close(hold[1]);
    char end;
    while (read(hold[0], &end, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  close(hold[0]);
  ASSERT_GT(running, 0);
  const std::string ofGone = "dodeza.probe." + std::to_string(gone), target = root_ + "target";
  std::ofstream(target) << "the player's";
  enum class Kind { kFile, kAnotherUsersFile, kLink, kFolder, kPipe };
  const struct {
    std::string name;
    Kind kind;
    bool removed;
  } cases[] = {
      {ofGone + ".0", Kind::kFile, true},
      {ofGone + ".7", Kind::kFile, true},
      {"dodeza.probe." + std::to_string(running) + ".0", Kind::kFile, false},
      {ofGone + ".1", Kind::kLink, false},
      {ofGone + ".2", Kind::kFolder, false},
      {ofGone + ".3", Kind::kPipe, false},
      {ofGone + ".4", Kind::kAnotherUsersFile, false},
      {ofGone, Kind::kFile, false},
      {ofGone + ".8", Kind::kFile, false},
      {ofGone + ".00", Kind::kFile, false},
      {ofGone + ".0.old", Kind::kFile, false},
      {"dodeza.probe.0" + std::to_string(gone) + ".0", Kind::kFile, false},
      {"dodeza.probe..0", Kind::kFile, false},
      {"dodeza.probe.x.0", Kind::kFile, false},
  };
  for (const auto& c : cases) {
    const std::string path = File(c.name.c_str());
    switch (c.kind) {
      case Kind::kFile:
        std::ofstream(path) << "x";
        break;
      case Kind::kAnotherUsersFile:
        std::ofstream(path) << "x";
        if (geteuid() == 0) {
          ASSERT_EQ(chown(path.c_str(), 54321, 54321), 0);
        }
        break;
      case Kind::kLink:
        fs::create_symlink(target, path);
        break;
      case Kind::kFolder:
        fs::create_directories(path + "/inside");
        break;
      case Kind::kPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    }
  }
  Boot([] {});
  close(hold[1]);
  waitpid(running, nullptr, 0);
  for (const auto& c : cases) {
    if (c.kind == Kind::kAnotherUsersFile && geteuid() != 0) continue;  // only root makes another user's file
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(fs::symlink_status(File(c.name.c_str()))), !c.removed);
    EXPECT_EQ(Logged("[Luna] " + File(c.name.c_str()) +
                     " was left by a start that ended before it could remove it; it is removed\n"),
              c.removed);
  }
  EXPECT_EQ(savefix::ReadFileBytes(target), "the player's");
  EXPECT_TRUE(fs::is_directory(File(ofGone.c_str()) + ".2/inside"));
}

}  // namespace

// A process out of descriptors cannot make the probe file, but that is no fault of the folder: it
// gets no "cannot be written into" box (the writes that then fail each say so in the log).
TEST(SaveFolderProbe, NoDescriptorLeftSaysNothingOfTheFolder) {
  char made[] = "/tmp/dodeza_probe_XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string folder = made;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(LockFile::WhyFolderTakesNoFile(fd), "");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The next descriptor would be the lowest free one: a limit at it leaves none.
    const int next = dup(fd);
    close(next);
    rlimit few{};
    getrlimit(RLIMIT_NOFILE, &few);
    few.rlim_cur = static_cast<rlim_t>(next);
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) _exit(2);
    if (dup(fd) >= 0 || errno != EMFILE) _exit(3);
    _exit(LockFile::WhyFolderTakesNoFile(fd).empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the folder was said to take no file";
  close(fd);
  fs::remove_all(folder);
}

// The look at whether a folder takes a file leaves nothing in it, and takes nothing that stands at
// a name for the folder's answer: with files of no name, and where the file system makes none
// (then a name of the process's own, removed at once), names of the process's own already taken
// included.
TEST(SaveFolderProbe, LeavesNothingAndMindsNoNameInTheFolder) {
  char made[] = "/tmp/dodeza_probe_XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string folder = std::string(made) + "/";
  const std::string own = "dodeza.probe." + std::to_string(getpid()) + ".";
  const auto names = [&] {
    std::vector<std::string> all;
    for (const auto& e : fs::directory_iterator(folder)) all.push_back(e.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  };
  for (const bool tmpFiles : {true, false}) {
    SCOPED_TRACE(tmpFiles ? "files of no name" : "no files of no name");
    LockFile::SetNoTmpFilesForTest(!tmpFiles);
    for (const int taken : {0, 1, 8}) {
      SCOPED_TRACE(std::to_string(taken) + " names of the process's own taken");
      fs::remove_all(folder);
      fs::create_directories(folder + "dodeza.probe");
      for (int n = 0; n < taken; ++n) fs::create_directories(folder + own + std::to_string(n));
      const std::vector<std::string> before = names();
      const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      EXPECT_EQ(LockFile::WhyFolderTakesNoFile(fd), "");
      EXPECT_EQ(names(), before);
      close(fd);
    }
  }
  LockFile::SetNoTmpFilesForTest(false);
  fs::remove_all(folder);
}

}  // namespace save_folder_test
}  // namespace
