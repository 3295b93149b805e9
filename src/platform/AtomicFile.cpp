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
// that stands at the name is the one that stood there before.
bool Fail(const FileAt& file, int error) {
  struct stat st {};
  const bool there = ::fstatat(file.dir, file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  LogPrintf("【WriteFileAtomic】 could not write %s (%s); %s\n", file.path.c_str(), std::strerror(error),
            there ? "the file there is left as it was" : "no file was made");
  return false;
}

// The bytes of `file` into a new file `copy`, flushed to the disk.
bool CopyWhole(const FileAt& file, const FileAt& copy, int& error) {
  const int in = OpenRegularFileAt(file.dir, file.name, &error);
  if (in < 0) {
    if (error == 0) error = ENOENT;  // gone, or no regular file: nothing to keep
    return false;
  }
  struct stat st {};
  ::fstat(in, &st);
  const int out =
      ::openat(copy.dir, copy.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0666);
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
  if (!ok) ::unlinkat(copy.dir, copy.name.c_str(), 0);
  return ok;
}
}  // namespace

void SetAtomicWriteCrashBeforeRenameForTest(bool on) { g_crashBeforeRename = on; }
void SetNoHardLinksForTest(bool on) { g_noHardLinks = on; }

bool KeepCopyOfFile(const FileAt& file, const FileAt& copy, int& error) {
  error = 0;
  if (!g_noHardLinks) {
    if (::linkat(file.dir, file.name.c_str(), copy.dir, copy.name.c_str(), 0) == 0) return true;
    error = errno;
    // Gone meanwhile, or the name taken: a copy would fare no better.
    if (error == ENOENT || error == EEXIST) return false;
  }
  // No second name to be had here (a file system without hard links, a file of another user's):
  // a copy of the bytes, which needs the file to be readable.
  return CopyWhole(file, copy, error);
}

bool WriteFileAtomic(const FileAt& file, const std::string& contents) {
  const FileAt tmp = file.Suffixed(".tmp");
  // A temporary file left by a crash (or anything else standing there but a folder) is
  // replaced, never written through: nothing that stands at a name is ever opened to be written.
  ::unlinkat(tmp.dir, tmp.name.c_str(), 0);
  int fd = ::openat(tmp.dir, tmp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(file, errno);
  bool ok = WriteAll(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlinkat(tmp.dir, tmp.name.c_str(), 0);
    return Fail(file, error);
  }
  if (g_crashBeforeRename) return false;  // the process "died" here: no log, the .tmp stays
  if (::renameat(tmp.dir, tmp.name.c_str(), file.dir, file.name.c_str()) != 0) {
    error = errno;
    ::unlinkat(tmp.dir, tmp.name.c_str(), 0);
    return Fail(file, error);
  }
  // Make the rename itself durable. A folder that may be written but not read cannot be opened
  // for that: there the rename is as durable as the file system makes it by itself.
  const size_t slash = file.name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.name.substr(0, slash));
  int dfd = ::openat(file.dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
