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

// How the log reaches standard output, and a message box's text standard error. Neither ever
// waits there: a reader that does not read (a paused terminal, a launcher that never drains its
// pipe) costs lines, never a frame, a quit signal or a save.
enum class Out {
  kUndecided,
  kDirect,  // a regular file (never blocks), or a descriptor of our own opened non-blocking
  kPolled,  // the standard descriptor itself, written only as far as poll says there is room
  kNone,    // closed
};
struct Sink {
  int target;  // STDOUT_FILENO or STDERR_FILENO
  const char* self;  // its name under /proc
  Out out = Out::kUndecided;
  int fd = -1;
  bool own = false;  // fd was opened here (and is closed when the log goes elsewhere)
  // A pipe whose reader has gone: nothing is written there again (the program goes on; SIGPIPE
  // is ignored).
  bool gone = false;
};
Sink g_stdout{STDOUT_FILENO, "/proc/self/fd/1"};
Sink g_stderr{STDERR_FILENO, "/proc/self/fd/2"};
unsigned long g_dropped = 0;  // log lines lost for want of room since the last line that went out

void DecideOutput(Sink& sink) {
  struct stat st {};
  if (::fstat(sink.target, &st) != 0) {
    sink.out = Out::kNone;
    return;
  }
  if (S_ISREG(st.st_mode)) {
    sink.fd = sink.target;
    sink.out = Out::kDirect;
    return;
  }
  // A pipe or a terminal: a second open file of its own, non-blocking, so that the one the
  // program was given, which it shares with whoever started it, keeps its flags.
  const int fd = ::open(sink.self, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    sink.fd = fd;
    sink.own = true;
    sink.out = Out::kDirect;
    return;
  }
  // No second open (a socket, no /proc): the descriptor itself, as far as there is room.
  sink.fd = sink.target;
  sink.out = Out::kPolled;
}

// Whether the descriptor takes a piece of up to PIPE_BUF bytes now without waiting.
bool HasRoom(Sink& sink) {
  pollfd p{sink.fd, POLLOUT, 0};
  int n;
  do {
    n = ::poll(&p, 1, 0);
  } while (n < 0 && errno == EINTR);
  if (n > 0 && (p.revents & (POLLERR | POLLNVAL))) sink.gone = true;
  return n > 0 && (p.revents & POLLOUT) != 0;
}

// True when the whole text went out.
bool WriteOut(Sink& sink, const char* text, size_t size) {
  if (sink.out == Out::kUndecided) DecideOutput(sink);
  if (sink.out == Out::kNone || sink.gone) return false;
  size_t done = 0;
  while (done < size) {
    size_t piece = size - done;
    if (sink.out == Out::kPolled) {
      if (!HasRoom(sink)) return false;
      piece = std::min<size_t>(piece, PIPE_BUF);
    }
    const ssize_t n = ::write(sink.fd, text + done, piece);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EPIPE || errno == EBADF)) sink.gone = true;
    return false;  // no room (EAGAIN), or the line is lost for another reason
  }
  return true;
}

// Out at once, also into a pipe or a file: a log held back until the exit is lost in a crash.
void WriteLine(const std::string& text) {
  if (g_stdout.out == Out::kUndecided) DecideOutput(g_stdout);
  if (g_stdout.out == Out::kNone || g_stdout.gone) return;
  if (g_dropped > 0) {
    char note[128];
    const int n = snprintf(note, sizeof note, "【LunaLog】 %lu log lines dropped: standard output had no room\n",
                           g_dropped);
    if (n <= 0 || !WriteOut(g_stdout, note, static_cast<size_t>(n))) {
      ++g_dropped;
      return;
    }
    g_dropped = 0;
  }
  if (!WriteOut(g_stdout, text.data(), text.size())) ++g_dropped;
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

void WriteStandardError(const std::string& text) { WriteOut(g_stderr, text.data(), text.size()); }

namespace LunaLog {
void SendTo(std::FILE* out) {
  if (g_stdout.own) ::close(g_stdout.fd);
  g_stdout.own = false;
  g_stdout.fd = -1;
  g_stdout.gone = false;
  g_dropped = 0;
  if (out == stdout) {
    g_stdout.out = Out::kUndecided;
  } else if (out) {
    g_stdout.fd = ::fileno(out);  // written through the descriptor, as standard output is
    g_stdout.out = g_stdout.fd >= 0 ? Out::kDirect : Out::kNone;
  } else {
    g_stdout.out = Out::kNone;
  }
}
void StartCapture() { g_capture = true; }
void StopCapture() { g_capture = false; }
const std::vector<std::string>& Captured() { return g_lines; }
void ClearCaptured() { g_lines.clear(); }
}  // namespace LunaLog
