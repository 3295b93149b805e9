#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/LunaLog.h"
#include "platform/RegularFile.h"

namespace {
bool g_crashBeforeRename = false;
bool g_noHardLinks = false;

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Says only what is so: every failure comes before the rename or is the rename itself, so a file
// that stands at the path is the one that stood there before.
bool Fail(const std::string& path, int error) {
  struct stat st {};
  const bool there = ::lstat(path.c_str(), &st) == 0;
  LogPrintf("【WriteFileAtomic】 could not write %s (%s); %s\n", path.c_str(), std::strerror(error),
            there ? "the file there is left as it was" : "no file was made");
  return false;
}

// The bytes of `path` into a new file `copy`, flushed to the disk.
bool CopyWhole(const std::string& path, const std::string& copy, int& error) {
  const int in = OpenRegularFile(path, &error);
  if (in < 0) {
    if (error == 0) error = ENOENT;  // gone, or no regular file: nothing to keep
    return false;
  }
  struct stat st {};
  ::fstat(in, &st);
  const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0666);
  if (out < 0) {
    error = errno;
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  ok = ok && ::fsync(out) == 0;
  if (!ok) error = errno;
  if (::close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  ::close(in);
  if (!ok) ::unlink(copy.c_str());
  return ok;
}
}  // namespace

void SetAtomicWriteCrashBeforeRenameForTest(bool on) { g_crashBeforeRename = on; }
void SetNoHardLinksForTest(bool on) { g_noHardLinks = on; }

bool KeepCopyOfFile(const std::string& path, const std::string& copy, int& error) {
  error = 0;
  if (!g_noHardLinks) {
    if (::link(path.c_str(), copy.c_str()) == 0) return true;
    error = errno;
    // Gone meanwhile, or the name taken: a copy would fare no better.
    if (error == ENOENT || error == EEXIST) return false;
  }
  // No second name to be had here (a file system without hard links, a file of another user's):
  // a copy of the bytes, which needs the file to be readable.
  return CopyWhole(path, copy, error);
}

bool WriteFileAtomic(const std::string& path, const std::string& contents) {
  const std::string tmp = path + ".tmp";
  // A temporary file left by a crash (or anything else standing there but a folder) is
  // replaced, never written through.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, errno);
  bool ok = WriteAll(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return Fail(path, error);
  }
  if (g_crashBeforeRename) return false;  // the process "died" here: no log, the .tmp stays
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(tmp.c_str());
    return Fail(path, error);
  }
  // Make the rename itself durable.
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
