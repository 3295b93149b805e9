#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/LunaLog.h"

namespace {
std::string g_failPath;
int g_failError = 0;
}  // namespace

void FailOpenForTest(const std::string& path, int error) {
  g_failPath = path;
  g_failError = error;
}

bool IsPassingReadError(int error) {
  switch (error) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOBUFS:
    case EIO:
    case EINTR:
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return true;
    default:
      return false;
  }
}

int OpenRegularFile(const std::string& path, int* error) { return OpenRegularFileAt(AT_FDCWD, path, error); }

int OpenRegularFileAt(int dir, const std::string& name, int* error) {
  if (error) *error = 0;
  int fd;
  if (g_failError != 0 && name == g_failPath) {
    fd = -1;
    errno = g_failError;
  } else {
    do {
      fd = ::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) {
    // Nothing at the path (or a part of it that is no folder) is a missing file; anything else
    // is a file that is there and could not be opened.
    if (error && errno != ENOENT && errno != ENOTDIR) *error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    if (error) *error = errno;  // the file is there; what it is could not be told
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  // A regular file never blocks anyway; the flag goes so that reads behave as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

FILE* OpenRegularFileStream(const std::string& path) {
  const int fd = OpenRegularFile(path, nullptr);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

WholeFile ReadWholeRegularFile(const std::string& path, size_t maxBytes, const char* what, std::vector<char>& out,
                               int* failure) {
  out.clear();
  if (failure) *failure = 0;
  int error = 0;
  const int fd = OpenRegularFile(path, &error);
  WholeFile result = WholeFile::kRead;
  struct stat st {};
  if (fd < 0) {
    result = error != 0 ? WholeFile::kFailed : WholeFile::kMissing;
  } else if (::fstat(fd, &st) != 0) {
    result = WholeFile::kFailed;
    error = errno;
  } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    result = WholeFile::kTooLarge;
  } else {
    try {
      out.resize(static_cast<size_t>(st.st_size));
      size_t done = 0;
      // A file that grows while it is read is taken up to the bound and no further.
      char more[4096];
      for (;;) {
        char* into = done < out.size() ? out.data() + done : more;
        const size_t room = done < out.size() ? out.size() - done : sizeof more;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          result = WholeFile::kFailed;
          error = errno;
          break;
        }
        if (n == 0) break;
        if (into == more) {
          if (out.size() + static_cast<size_t>(n) > maxBytes) {
            result = WholeFile::kTooLarge;
            break;
          }
          out.insert(out.end(), more, more + n);
        }
        done += static_cast<size_t>(n);
      }
      if (result == WholeFile::kRead) out.resize(done);  // a file that shrank meanwhile
    } catch (const std::bad_alloc&) {
      result = WholeFile::kFailed;
      error = ENOMEM;
    }
  }
  if (fd >= 0) ::close(fd);
  if (failure && result == WholeFile::kFailed) *failure = error;
  if (what && result == WholeFile::kTooLarge) {
    LogPrintf("【ReadFile】 %s: larger than a %s can be (%zu bytes at most); not read, as if missing\n", path.c_str(),
              what, maxBytes);
  } else if (what && result == WholeFile::kFailed) {
    LogPrintf("【ReadFile】 %s: the %s could not be read (%s); as if missing\n", path.c_str(), what,
              std::strerror(error));
  }
  if (result != WholeFile::kRead) std::vector<char>().swap(out);
  return result;
}
