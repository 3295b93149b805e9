#include "platform/LockFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace LockFile {
namespace {
bool g_noRecordLocks = false;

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
}  // namespace

void SetNoRecordLocksForTest(bool on) { g_noRecordLocks = on; }

int Open(int dir, const std::string& name, int access, std::string& reason, bool& noFile) {
  noFile = false;
  // O_NONBLOCK and O_NOCTTY: whatever is put at the name between the look and the open (a pipe, a
  // terminal) is neither waited on nor made the game's terminal, and the look after the open
  // refuses it.
  const int flags = access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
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
      // One a start through sudo left, say: the name of its owner says what to mend.
      if (fd < 0 && errno == EACCES && st.st_uid != ::geteuid()) {
        reason = "the file belongs to another user, " + UserName(st.st_uid);
        return -1;
      }
    } else if (errno == ENOENT) {
      fd = ::openat(dir, name.c_str(), flags | O_CREAT | O_EXCL, 0600);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) {
        noFile = true;
        reason = WhyNoFile(dir, errno);
        return -1;
      }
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

std::string WhyFolderTakesNoFile(int folder) {
  const char* const probe = "dodeza.probe";
  // One left by a run that ended between the two steps goes first; where it cannot, that says why
  // no file can be made either.
  const int removed = ::unlinkat(folder, probe, 0) == 0 || errno == ENOENT ? 0 : errno;
  const int fd = ::openat(folder, probe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno == EEXIST && removed != 0 ? removed : errno;
    // Too few descriptors or too little memory in this process says nothing of the folder: no box
    // for it (each write that then fails says so in the log).
    if (error == EMFILE || error == ENFILE || error == ENOMEM) return "";
    return WhyNoFile(folder, error);
  }
  ::close(fd);
  // A file that could be made can be removed by its maker, unless something took it already.
  if (::unlinkat(folder, probe, 0) != 0 && errno != ENOENT) return WhyNoFile(folder, errno);
  return "";
}
}  // namespace LockFile
