// The single-instance lock and the save folder's guard: the locks a running copy holds (in the
// runtime folder, on the save folder itself, on the lock file in it), taken at the start, and the
// look before each write into the save folder at whether they still hold there.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/LockFile.h"
#include "platform/Luna.h"
#include "platform/LunaLog.h"

namespace {
// The runtime folder's lock file, the save folder itself, the lock file in the save folder.
int g_lockFds[3] = {-1, -1, -1};
// The save folder's lock, as the writes into the folder ask after it (SaveFolderInPlace). kOpen:
// the folder is held open, but as a folder that could not be read it could not be locked.
enum class FolderLock { kNotAsked, kHeld, kOpen, kNoFolder, kLost };
FolderLock g_folderLock = FolderLock::kNotAsked;
dev_t g_lockedDevice = 0;
ino_t g_lockedInode = 0;
std::string g_folderLost;  // why nothing more is written into the save folder
bool g_saidNoRecordLocks = false;  // the log said that the save folder's file system has no record locks

using InstanceLock::Lock;

// flock's answer: taken, held by another process, or no lock to be had (`reason`).
Lock TakeFlock(int fd, std::string& reason) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::kTaken;
  const int error = errno;
  if (error == EWOULDBLOCK) return Lock::kHeld;
  reason = strerror(error);
  return Lock::kFailed;
}

// An advisory lock on "<folder>/<title>.lock"; the lock goes away with the process, however it
// ends, and no program it starts holds it (close-on-exec). The file stays after the exit: a copy
// that removed it could let a third copy lock a new file while a second still holds the old one.
// kHeld when another process holds it; kFailed, with `reason`, when no lock can be had there at
// all (a folder or a link at the path, no permission): that is no safe start either. `path`
// gets the lock's path.
Lock LockInFolder(const std::string& dir, const std::string& title, int& fd, std::string& path, std::string& reason) {
  std::string name;
  for (char c : title) name += (isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
  if (name.empty()) name = "luna";
  path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += name + ".lock";
  // Read-only is all a lock needs.
  bool noFile = false;
  fd = LockFile::Open(AT_FDCWD, path, O_RDONLY, reason, noFile);
  if (fd < 0) return Lock::kFailed;
  const Lock taken = TakeFlock(fd, reason);
  if (taken != Lock::kTaken) {
    close(fd);
    fd = -1;
  }
  return taken;
}

// The save folder's lock is held on the folder itself, which no clean-up can take away from a
// running copy (the record lock on the file in it, which reaches further, is gone for a while when
// someone removes that file: see LockFileInPlace). The folder is opened as its path names it now,
// through a link the player made to keep the saves elsewhere too (two paths to one folder give
// one lock); what was locked is remembered, so that each write can tell whether the folder at
// the path is still this one, and the files are written through the descriptor. kNoFolder when
// no folder can be found at the path (none could be made): a folder that is there and cannot be
// locked is kFailed. The one exception: a folder that may be written and entered but not read
// (mode 300) cannot be opened for a lock (flock needs a folder opened for reading), but it can be
// held as a path (O_PATH) and written through that: kTaken with `locked` false, and the record
// lock on the file in it keeps a second copy away.
Lock LockFolderItself(const std::string& dir, int& fd, bool& locked, std::string& reason) {
  locked = false;
  fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Lock::kNoFolder;
    reason = strerror(error);
    if (error != EACCES || faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Lock::kFailed;
    fd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Lock::kFailed;
  } else {
    locked = true;
  }
  struct stat st {};
  Lock taken = Lock::kFailed;
  if (fstat(fd, &st) != 0) {
    reason = strerror(errno);
  } else {
    taken = locked ? TakeFlock(fd, reason) : Lock::kTaken;
  }
  if (taken != Lock::kTaken) {
    close(fd);
    fd = -1;
    return taken;
  }
  g_lockedDevice = st.st_dev;
  g_lockedInode = st.st_ino;
  return Lock::kTaken;
}

// Why `dir` is no folder to hold a lock in, or empty when it is one: a real folder (not a link)
// of this user's that nobody else can enter. A folder others may write or enter would let them
// plant a link or hold the lock, and keep the game from starting.
std::string UnfitLockFolder(const std::string& dir) {
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) return strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != geteuid()) return "the folder belongs to another user";
  if ((st.st_mode & 077) != 0) return "other users can enter the folder";
  return "";
}

// The runtime folder: $XDG_RUNTIME_DIR when it is a folder fit for the lock (as the freedesktop
// rules ask of it: the user's own, no access for others), else a folder of the user's own in the
// temporary folder ($TMPDIR or /tmp), made with mode 700 and held to the same rules. A runtime
// folder that fails them is passed over, and the log says why. False, with `reason`, when no fit
// folder can be had.
bool RuntimeLockFolder(std::string& dir, std::string& reason) {
  const char* tmp = getenv("TMPDIR");
  const std::string own = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/zerudivu-" + std::to_string(geteuid());
  if (const char* runtime = getenv("XDG_RUNTIME_DIR"); runtime && runtime[0]) {
    const std::string why = runtime[0] == '/' ? UnfitLockFolder(runtime) : "it is no absolute path";
    if (why.empty()) {
      dir = runtime;
      return true;
    }
    LogPrintf("[Luna] XDG_RUNTIME_DIR (%s) is not used for the lock: %s; the lock goes to %s\n", runtime, why.c_str(),
              own.c_str());
  }
  dir = own;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    reason = strerror(errno);
    return false;
  }
  reason = UnfitLockFolder(dir);
  return reason.empty();
}

// No record lock can be had on the save folder's lock file (logged once a run).
void SayNoRecordLocks(const std::string& reason) {
  if (g_saidNoRecordLocks) return;
  g_saidNoRecordLocks = true;
  LogPrintf("[Luna] no record lock can be held on %s%s (%s): only %s keeps a second copy away\n",
            Luna::LockFolder.c_str(), LockFile::kInSaveFolder, reason.c_str(),
            g_folderLock == FolderLock::kHeld ? "the lock on the folder itself, and on this machine alone,"
                                              : "the lock in the runtime folder");
}

// The record lock on the lock file inside the save folder, taken through the folder held, and the
// look at whether the folder takes a file at all, which only the copy that holds the locks makes.
// kHeld, with `path` the lock file's, when another copy holds it. A lock file that cannot be taken
// for another reason stops the start, as any lock does, unless the folder takes no file anyway:
// nothing can be written there then, so no copy can spoil another's saves, and the game plays on,
// the box for such a folder saying why (`unwritable`). No record locks on the folder's file system
// (a network file system whose lock service is away) cost no start: the lock on the folder keeps a
// second copy on this machine away, the log says what is not covered, and each write tries again.
Lock TakeSaveFolderLockFile(std::string& path, std::string& reason, std::string& unwritable) {
  const std::string file = Luna::LockFolder + LockFile::kInSaveFolder;
  std::string why;
  const LockFile::Take taken = LockFile::TakeRecordLock(g_lockFds[1], g_lockFds[2], why);
  if (taken == LockFile::Take::kHeld) {
    path = file;
    return Lock::kHeld;
  }
  // A name of its own that a start killed during the look below left there (on a file system
  // that makes no file of no name) goes first, now that this copy holds the folder.
  LockFile::RemoveLeftProbeFiles(g_lockFds[1]);
  unwritable = LockFile::WhyFolderTakesNoFile(g_lockFds[1]);
  if ((taken == LockFile::Take::kNoFile || taken == LockFile::Take::kFailed) && unwritable.empty()) {
    path = file;
    reason = why;
    return Lock::kFailed;
  }
  if (taken == LockFile::Take::kNoLocks) SayNoRecordLocks(why);
  return Lock::kTaken;
}

// Nothing more goes into the save folder in this run: another copy may own what is there now.
bool StopSaving(std::string lost, std::string& why) {
  g_folderLock = FolderLock::kLost;
  g_folderLost = std::move(lost);
  LogPrintf("[Luna] %s: nothing more is written into it in this run\n", g_folderLost.c_str());
  why = g_folderLost + "; this run's changes to it are not saved";
  return false;
}

// Before each write into the save folder held: whether this copy holds the record lock on the file
// at the lock file's name. A lock file removed or replaced while the game runs (a clean-up, another
// program) would let a second copy make its own and take it unnoticed: it is taken again (made
// anew where it was removed), and where another copy holds the file there now, nothing more is
// written into the folder in this run. One that was not held (no record locks on the file system,
// or a folder that took no file at the start) is tried again as well.
bool LockFileInPlace(std::string& why) {
  const std::string file = Luna::LockFolder + LockFile::kInSaveFolder;
  int& fd = g_lockFds[2];
  std::string change;
  if (fd >= 0) {
    int error = 0;
    if (LockFile::StillAtItsName(g_lockFds[1], fd, error)) return true;
    if (error != 0 && error != ENOENT) {
      // Kept: it may well be the file at the name still.
      why = "the lock file " + file + " cannot be looked at (" + strerror(error) + "); only this write is skipped";
      return false;
    }
    change = error == ENOENT ? "removed" : "replaced";
    close(fd);  // a lock on a file at no name keeps nobody away
    fd = -1;
  }
  std::string reason;
  const LockFile::Take taken = LockFile::TakeRecordLock(g_lockFds[1], fd, reason);
  if (!change.empty() && taken != LockFile::Take::kHeld)
    LogPrintf("[Luna] the lock file %s was %s while the game ran%s\n", file.c_str(), change.c_str(),
              taken == LockFile::Take::kTaken ? "; it is held again" : "");
  switch (taken) {
    case LockFile::Take::kTaken:
      return true;
    case LockFile::Take::kNoLocks:
      SayNoRecordLocks(reason);
      return true;
    case LockFile::Take::kHeld:
      return StopSaving("another copy of the game holds the lock file of the save folder " + Luna::LockFolder +
                            (change.empty() ? "" : " (it was " + change + " while this copy ran)"),
                        why);
    case LockFile::Take::kNoFile:
      why = "the save folder " + Luna::LockFolder + " cannot be written into (" + reason + ")";
      break;
    case LockFile::Take::kFailed:
      why = "the lock file " + file + " cannot be taken (" + reason + ")";
      break;
  }
  why += "; only this write is skipped";
  return false;
}
}  // namespace

namespace InstanceLock {
void Release() {
  for (int& fd : g_lockFds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  g_folderLock = FolderLock::kNotAsked;
  g_saidNoRecordLocks = false;
}

// One running copy: a lock in the runtime folder, per user, one on the save folder itself, and a
// record lock on a file in the save folder, so that two copies never share one save folder
// whatever runtime folders they were started with, on one machine or, where the save folder is on
// a network file system that passes record locks to its server, on two. With no save folder (none
// could be made) there is nothing two copies could share: the game runs on without saving, and
// the runtime lock keeps a second copy away. `path` names the lock that was not taken;
// `unwritable` says why the save folder takes no file, when it does not.
Lock Acquire(const std::string& title, std::string& path, std::string& reason, std::string& unwritable) {
  std::string runtimeDir;
  Lock result = Lock::kFailed;
  if (RuntimeLockFolder(runtimeDir, reason)) {
    result = LockInFolder(runtimeDir, title, g_lockFds[0], path, reason);
  } else {
    path = runtimeDir;
  }
  if (result == Lock::kTaken && !Luna::LockFolder.empty()) {
    path = Luna::LockFolder;
    bool locked = false;
    result = LockFolderItself(Luna::LockFolder, g_lockFds[1], locked, reason);
    if (result == Lock::kTaken) {
      if (!locked)
        LogPrintf("[Luna] the save folder %s cannot be read (%s), so no lock can be held on the folder itself; the "
                  "lock file in it keeps a second copy away, and the saves are written into the folder as usual\n",
                  Luna::LockFolder.c_str(), reason.c_str());
      g_folderLock = locked ? FolderLock::kHeld : FolderLock::kOpen;
      result = TakeSaveFolderLockFile(path, reason, unwritable);
    } else if (result == Lock::kNoFolder) {
      LogPrintf("[Luna] there is no save folder at %s: nothing is saved in this run; the lock in %s keeps a second "
                "copy away\n",
                Luna::LockFolder.c_str(), runtimeDir.c_str());
      g_folderLock = FolderLock::kNoFolder;
      result = Lock::kTaken;
    }
  }
  if (result != Lock::kTaken) Release();
  return result;
}
}  // namespace InstanceLock

namespace Luna {
bool SaveFolderInPlace(std::string& why, int& folder) {
  folder = AT_FDCWD;
  switch (g_folderLock) {
    case FolderLock::kNotAsked:
      return true;
    case FolderLock::kNoFolder:
      why = "there was no save folder at " + LockFolder +
            " when the game started, so no lock on one is held; this run's changes to it are not saved";
      return false;
    case FolderLock::kLost:
      why = g_folderLost + "; this run's changes to it are not saved";
      return false;
    case FolderLock::kHeld:
    case FolderLock::kOpen:
      break;
  }
  struct stat now {};
  if (stat(LockFolder.c_str(), &now) != 0) {
    // Nothing at the path now (moved away for a moment, say): this write only. Nobody else can
    // hold a folder that is not there, and the next write finds the folder again once it is back.
    const int error = errno;
    why = error == ENOENT || error == ENOTDIR
              ? "the save folder " + LockFolder + " is not there (moved away or removed)"
              : "the save folder " + LockFolder + " cannot be looked at (" + strerror(error) + ")";
    why += "; only this write is skipped";
    return false;
  }
  if (now.st_dev == g_lockedDevice && now.st_ino == g_lockedInode) {
    // Written through the folder held since the start: a folder put at the path between this look
    // and the write never gets the file.
    if (!LockFileInPlace(why)) return false;
    folder = g_lockFds[1];
    return true;
  }
  // Another folder at the path, which another copy may hold: nothing more goes into it in this run.
  return StopSaving("the folder at " + LockFolder +
                        " is no longer the one this copy locked at its start (it was moved or replaced)",
                    why);
}
}  // namespace Luna
