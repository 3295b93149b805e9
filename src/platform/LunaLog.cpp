#include "platform/LunaLog.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace {
bool g_capture = false;
std::vector<std::string> g_lines;

// How the log reaches standard output. It never waits there: a reader that does not read (a
// paused terminal, a launcher that never drains its pipe) costs log lines, never a frame, a quit
// signal or a save.
enum class Out {
  kUndecided,
  kDirect,  // a regular file (never blocks), or a descriptor of our own opened non-blocking
  kPolled,  // standard output itself, written only as far as poll says there is room
  kNone,    // closed
};
Out g_out = Out::kUndecided;
int g_fd = -1;
bool g_ownFd = false;  // g_fd was opened here (and is closed when the log goes elsewhere)
// Standard output was a pipe whose reader has gone: the log stops writing there for good (the
// program goes on; SIGPIPE is ignored).
bool g_gone = false;
unsigned long g_dropped = 0;  // lines lost for want of room since the last line that went out

void DecideOutput() {
  struct stat st {};
  if (::fstat(STDOUT_FILENO, &st) != 0) {
    g_out = Out::kNone;
    return;
  }
  if (S_ISREG(st.st_mode)) {
    g_fd = STDOUT_FILENO;
    g_out = Out::kDirect;
    return;
  }
  // A pipe or a terminal: a second open file of its own, non-blocking, so that the one the
  // program was given, which it shares with whoever started it, keeps its flags.
  const int fd = ::open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    g_fd = fd;
    g_ownFd = true;
    g_out = Out::kDirect;
    return;
  }
  // No second open (a socket, no /proc): standard output itself, as far as there is room.
  g_fd = STDOUT_FILENO;
  g_out = Out::kPolled;
}

// Whether standard output takes a piece of up to PIPE_BUF bytes now without waiting.
bool HasRoom() {
  pollfd p{g_fd, POLLOUT, 0};
  int n;
  do {
    n = ::poll(&p, 1, 0);
  } while (n < 0 && errno == EINTR);
  if (n > 0 && (p.revents & (POLLERR | POLLNVAL))) g_gone = true;
  return n > 0 && (p.revents & POLLOUT) != 0;
}

// True when the whole text went out.
bool WriteOut(const char* text, size_t size) {
  size_t done = 0;
  while (done < size) {
    size_t piece = size - done;
    if (g_out == Out::kPolled) {
      if (!HasRoom()) return false;
      piece = std::min<size_t>(piece, PIPE_BUF);
    }
    const ssize_t n = ::write(g_fd, text + done, piece);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EPIPE || errno == EBADF)) g_gone = true;
    return false;  // no room (EAGAIN), or the line is lost for another reason
  }
  return true;
}

// Out at once, also into a pipe or a file: a log held back until the exit is lost in a crash.
void WriteLine(const std::string& text) {
  if (g_out == Out::kUndecided) DecideOutput();
  if (g_out == Out::kNone || g_gone) return;
  if (g_dropped > 0) {
    char note[128];
    const int n = snprintf(note, sizeof note, "【LunaLog】 %lu log lines dropped: standard output had no room\n",
                           g_dropped);
    if (n <= 0 || !WriteOut(note, static_cast<size_t>(n))) {
      ++g_dropped;
      return;
    }
    g_dropped = 0;
  }
  if (!WriteOut(text.data(), text.size())) ++g_dropped;
}
}  // namespace

void LogPrintf(const char* fmt, ...) {
  char small[512];
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  std::string text;
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    text.resize(static_cast<size_t>(n) + 1);
    vsnprintf(text.data(), text.size(), fmt, ap2);
    text.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  WriteLine(text);
  if (g_capture) g_lines.push_back(std::move(text));
}

namespace LunaLog {
void SendTo(std::FILE* out) {
  if (g_ownFd) ::close(g_fd);
  g_ownFd = false;
  g_fd = -1;
  g_gone = false;
  g_dropped = 0;
  if (out == stdout) {
    g_out = Out::kUndecided;
  } else if (out) {
    g_fd = ::fileno(out);  // written through the descriptor, as standard output is
    g_out = g_fd >= 0 ? Out::kDirect : Out::kNone;
  } else {
    g_out = Out::kNone;
  }
}
void StartCapture() { g_capture = true; }
void StopCapture() { g_capture = false; }
const std::vector<std::string>& Captured() { return g_lines; }
void ClearCaptured() { g_lines.clear(); }
}  // namespace LunaLog
