#include "platform/LockFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/LunaLog.h"

namespace LockFile {
namespace {
bool g_noRecordLocks = false;
bool g_noTmpFiles = false;

// Where the file system makes no file of no name, the look at whether a folder takes a file makes
// one of a name of the process's own, kProbeName + its id + "." + a number below kProbeNames.
constexpr const char* kProbeName = "dodeza.probe.";
constexpr int kProbeNames = 8;

// The process whose name `name` is, as the look makes them; 0 for any other name.
pid_t ProbeMaker(const std::string& name) {
  const size_t prefix = std::strlen(kProbeName);
  const size_t dot = name.find('.', prefix);
  // Digits with no leading zero, a dot and the number, as the look writes them.
  if (!name.starts_with(kProbeName) || dot == std::string::npos || dot == prefix || name[prefix] == '0' ||
      dot - prefix > 9 || name.size() != dot + 2 || name[dot + 1] < '0' || name[dot + 1] >= '0' + kProbeNames)
    return 0;
  pid_t pid = 0;
  for (size_t i = prefix; i < dot; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// What stands at a lock file's name, when it is no regular file.
std::string NoFileThere(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link stands at its path";
  if (S_ISDIR(mode)) return "a folder stands at its path";
  return "something that is not a file stands at its path";
}

// "root", or "user id 1234" where the user database names nobody.
std::string UserName(uid_t uid) {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      found->pw_name[0])
    return found->pw_name;
  return "user id " + std::to_string(uid);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// `name` in the folder `dir` as a path, for the log: the folder as the system names the one the
// descriptor is open on.
std::string PathOf(int dir, const std::string& name) {
  if (dir == AT_FDCWD || name.starts_with('/')) return name;
  char folder[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(dir)).c_str(), folder, sizeof folder);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof folder || folder[0] != '/') return name;
  std::string path(folder, static_cast<size_t>(n));
  if (path.back() != '/') path += '/';
  return path + name;
}

// A file's mode as `ls -l` and chmod give it in digits ("600", "444").
std::string ModeOf(const struct stat& st) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 07777));
  return mode;
}

// The owner's permission bits that opening with `access` needs.
mode_t OwnerBits(int access) {
  if (access == O_RDONLY) return S_IRUSR;
  return access == O_WRONLY ? S_IWUSR : S_IRUSR | S_IWUSR;
}

// The lock file `file` at `name` in `dir` is this user's own and its mode keeps its owner from
// opening it with `access` (mode 400 or 444: saves restored from read-only media, a `chmod -R
// a-w`). No copy can ever lock such a file, so refusing to start over it would protect nothing:
// it gets mode 600 back, logged. Only through a descriptor opened on what stands at the name
// without following a link, and only once that descriptor shows the regular file looked at, of
// this user's, with no other name (a hard link another user put there would carry the change to
// a file of the player's elsewhere). Some file systems take a change of mode and keep the mode
// they had (a FUSE mount that ignores it, FAT mounted `quiet`, CIFS with `noperm`): the mode is
// looked at again after the change, and what it is then is what the log says. False, with
// `reason`, when the mode is left as it is.
bool GiveModeBack(int dir, const std::string& name, const struct stat& file, int access, std::string& reason) {
  const std::string mode = ModeOf(file), path = PathOf(dir, name);
  // A file its owner may read is changed through a descriptor opened for reading (fchmod). One
  // opened only as a path takes no fchmod: its entry in /proc leads to the very file it is open
  // on, whatever stands at the name by now, where /proc is there.
  const bool readable = (file.st_mode & S_IRUSR) != 0;
  const int fd = ::openat(dir, name.c_str(),
                          (readable ? O_RDONLY | O_NONBLOCK | O_NOCTTY : O_PATH) | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return true;  // gone meanwhile: looked at afresh
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode) || !SameFile(st, file) || st.st_uid != ::geteuid()) {
    error = EAGAIN;  // another file stands there now: looked at afresh
  } else if (st.st_nlink != 1) {
    ::close(fd);
    reason = std::string("its mode is ") + mode + " and it has other names too, so the game leaves it as it is: delete it";
    return false;
  } else if ((readable ? ::fchmod(fd, 0600) : ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), 0600)) != 0 ||
             ::fstat(fd, &st) != 0) {
    error = errno;
  }
  ::close(fd);
  if (error == EAGAIN) return true;
  if (error != 0) {
    reason = std::string("its mode is ") + mode + ", and it could not be given mode 600 (" + std::strerror(error) + ")";
    return false;
  }
  const char* opening = access == O_RDONLY ? "reading" : "writing";
  if ((st.st_mode & OwnerBits(access)) != OwnerBits(access)) {
    reason = std::string("its mode is ") + mode +
             ", and it could not be given mode 600: its file system takes the change but keeps the mode";
    LogPrintf("[Luna] the lock file %s could not be opened for %s (mode %s); it is this user's own, but its file "
              "system keeps that mode when it is given mode 600\n",
              path.c_str(), opening, mode.c_str());
    return false;
  }
  const std::string now = ModeOf(st);
  LogPrintf("[Luna] the lock file %s could not be opened for %s (mode %s); it is this user's own, so it %s\n",
            path.c_str(), opening, mode.c_str(),
            now == "600" ? "gets mode 600 back" : ("is given mode 600 and its file system shows mode " + now).c_str());
  return true;
}

// A lock file of another user's at `dir`'s: whose, and who can delete it. Anyone who may write
// into the folder can, but in a folder with the sticky bit (a shared one) only the file's owner,
// the folder's and an administrator can.
std::string AnotherUsersFile(int dir, const struct stat& file) {
  const std::string owner = UserName(file.st_uid);
  const std::string whose = "the file belongs to another user, " + owner;
  struct stat folder {};
  if (dir == AT_FDCWD || ::fstat(dir, &folder) != 0 || (folder.st_mode & S_ISVTX) == 0 ||
      folder.st_uid == ::geteuid())
    return whose + "; delete it";
  std::vector<std::string> who{owner};
  if (folder.st_uid != file.st_uid) who.push_back(UserName(folder.st_uid) + " (the folder's owner)");
  if (file.st_uid != 0 && folder.st_uid != 0) who.push_back("an administrator");
  std::string list = who[0];
  for (size_t i = 1; i < who.size(); ++i) list += (i + 1 == who.size() ? " or " : ", ") + who[i];
  return whose + "; in this shared folder only " + list + " can delete it, so ask " +
         (who.size() == 1 ? owner : "one of them") + " to";
}
}  // namespace

void SetNoRecordLocksForTest(bool on) { g_noRecordLocks = on; }
void SetNoTmpFilesForTest(bool on) { g_noTmpFiles = on; }

int Open(int dir, const std::string& name, int access, std::string& reason, bool& noFile) {
  noFile = false;
  // O_NONBLOCK and O_NOCTTY: whatever is put at the name between the look and the open (a pipe, a
  // terminal) is neither waited on nor made the game's terminal, and the look after the open
  // refuses it.
  const int flags = access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  bool modeGivenBack = false;
  // Three tries: a file another copy makes, or a file that goes, between the look and the open.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat st {};
    int fd;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISREG(st.st_mode)) {
        reason = NoFileThere(st.st_mode);
        return -1;
      }
      fd = ::openat(dir, name.c_str(), flags);
      if (fd < 0 && errno == ENOENT) continue;
      if (fd < 0 && errno == EACCES) {
        // One a start through sudo left, say: the name of its owner says what to mend.
        if (st.st_uid != ::geteuid()) {
          reason = AnotherUsersFile(dir, st);
          return -1;
        }
        if (!modeGivenBack && (st.st_mode & OwnerBits(access)) != OwnerBits(access)) {
          modeGivenBack = true;
          if (!GiveModeBack(dir, name, st, access, reason)) return -1;
          continue;
        }
      }
    } else if (errno == ENOENT) {
      fd = ::openat(dir, name.c_str(), flags | O_CREAT | O_EXCL, 0600);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) {
        noFile = true;
        reason = WhyNoFile(dir, errno);
        return -1;
      }
      // The umask may take the owner's own bits away (0277 leaves mode 400), and a file its maker
      // cannot open again would stop every later start.
      ::fchmod(fd, 0600);
    } else {
      reason = std::strerror(errno);
      return -1;
    }
    if (fd < 0) {
      reason = errno == ELOOP ? NoFileThere(S_IFLNK) : std::strerror(errno);
      return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      reason = NoFileThere(st.st_mode);
      ::close(fd);
      return -1;
    }
    return fd;
  }
  reason = "what stands at its path keeps changing";
  return -1;
}

Take TakeRecordLock(int folder, int& fd, std::string& reason) {
  fd = -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    bool noFile = false;
    // A write lock needs a file opened for writing; nothing is ever written into it.
    const int opened = Open(folder, kInSaveFolder, O_WRONLY, reason, noFile);
    if (opened < 0) return noFile ? Take::kNoFile : Take::kFailed;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;  // from the start to the end of the file, and l_pid 0, as such a lock asks
    if (g_noRecordLocks || ::fcntl(opened, F_OFD_SETLK, &lock) != 0) {
      const int error = g_noRecordLocks ? ENOLCK : errno;
      ::close(opened);
      // A lock held elsewhere is EAGAIN here; POSIX lets a file system say EACCES for it too.
      if (error == EAGAIN || error == EACCES) return Take::kHeld;
      reason = std::strerror(error);
      // No record locks on this file system (or in this kernel): the lock on the folder is what
      // there is.
      return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL ? Take::kNoLocks : Take::kFailed;
    }
    // The file may have been replaced between the open and the lock: a lock on a file no longer
    // at the name keeps nobody away.
    int error = 0;
    if (StillAtItsName(folder, opened, error)) {
      fd = opened;
      return Take::kTaken;
    }
    ::close(opened);
  }
  reason = "what stands at its path keeps changing";
  return Take::kFailed;
}

bool StillAtItsName(int folder, int fd, int& error) {
  struct stat there {}, held {};
  if (::fstatat(folder, kInSaveFolder, &there, AT_SYMLINK_NOFOLLOW) != 0) {
    error = errno;
    return false;
  }
  if (::fstat(fd, &held) != 0) {
    error = errno;
    return false;
  }
  error = 0;
  return SameFile(there, held);
}

std::string WhyNoFile(int folder, int error) {
  if (error == EROFS) return "it is on a file system mounted read-only";
  if (error == ENOSPC) return "it is on a full disk";
  if (error == EDQUOT) return "the disk quota there is used up";
  struct stat st {};
  if ((error == EACCES || error == EPERM) && folder >= 0 && ::fstat(folder, &st) == 0) {
    if (st.st_uid != ::geteuid()) return "it belongs to another user, " + UserName(st.st_uid);
    if ((st.st_mode & S_IWUSR) == 0) {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
      return std::string("it is read-only, mode ") + mode;
    }
  }
  return std::strerror(error);
}

void RemoveLeftProbeFiles(int folder) {
  // Read through a descriptor of its own (the folder may be held only as a path, or not be
  // readable at all: then there is nothing to look through).
  const int list = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list < 0) return;
  DIR* entries = ::fdopendir(list);
  if (!entries) {
    ::close(list);
    return;
  }
  std::vector<std::string> left;
  while (const dirent* entry = ::readdir(entries)) {
    const pid_t maker = ProbeMaker(entry->d_name);
    // A process of another user's answers EPERM: it is there all the same.
    if (maker > 0 && ::kill(maker, 0) != 0 && errno == ESRCH) left.push_back(entry->d_name);
  }
  ::closedir(entries);
  for (const std::string& name : left) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    if (::unlinkat(folder, name.c_str(), 0) == 0)
      LogPrintf("[Luna] %s was left by a start that ended before it could remove it; it is removed\n",
                PathOf(folder, name).c_str());
  }
}

std::string WhyFolderTakesNoFile(int folder) {
  // A file of no name where the file system makes one, else one of a name this process alone
  // uses, gone again at once: nothing that stands at any name in the folder is taken for the
  // folder's answer, and nothing is left there.
  int fd = g_noTmpFiles ? -1 : ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  int error = g_noTmpFiles ? EOPNOTSUPP : errno;
  if (fd < 0 && error != EMFILE && error != ENFILE && error != ENOMEM) {
    // A file system or kernel without such files (a network or FUSE one, say).
    const std::string own = kProbeName + std::to_string(::getpid()) + ".";
    for (int n = 0; n < kProbeNames; ++n) {
      const std::string name = own + std::to_string(n);
      fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
      error = errno;
      if (fd < 0 && error == EEXIST) continue;
      // A file that could be made can be removed by its maker, unless something took it already.
      if (fd >= 0 && ::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
        error = errno;
        ::close(fd);
        return WhyNoFile(folder, error);
      }
      break;
    }
    // Every name of this process's taken (by another user, in a shared folder): that says nothing
    // of the folder.
    if (fd < 0 && error == EEXIST) return "";
  }
  if (fd >= 0) {
    // An empty file takes no room; a byte shows whether the disk or the quota has any left.
    ssize_t written;
    do {
      written = ::write(fd, "", 1);
    } while (written < 0 && errno == EINTR);
    error = written == 1 ? 0 : written < 0 ? errno : ENOSPC;
    // A network file system may say only at the close that the byte found no room.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0) return "";
  }
  // Too few descriptors or too little memory in this process, or a file-size limit of nothing,
  // says nothing of the folder: no box for it (each write that then fails says so in the log).
  if (error == EMFILE || error == ENFILE || error == ENOMEM || error == EFBIG) return "";
  return WhyNoFile(folder, error);
}
}  // namespace LockFile
