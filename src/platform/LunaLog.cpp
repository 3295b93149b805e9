#include "platform/LunaLog.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace {
bool g_capture = false;
// Standard output was a pipe whose reader has gone: the log stops writing there for good (the
// program goes on; SIGPIPE is ignored).
bool g_stdoutGone = false;
std::FILE* g_out = stdout;
std::vector<std::string> g_lines;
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
  if (g_out && !(g_out == stdout && g_stdoutGone)) {
    // Out at once, also into a pipe or a file: a log held back until the exit is lost in a crash.
    errno = 0;
    const bool written = fwrite(text.data(), 1, text.size(), g_out) == text.size() && fflush(g_out) == 0;
    if (!written && errno == EPIPE && g_out == stdout) g_stdoutGone = true;
    clearerr(g_out);
  }
  if (g_capture) g_lines.push_back(std::move(text));
}

namespace LunaLog {
void SendTo(std::FILE* out) { g_out = out; }
void StartCapture() { g_capture = true; }
void StopCapture() { g_capture = false; }
const std::vector<std::string>& Captured() { return g_lines; }
void ClearCaptured() { g_lines.clear(); }
}  // namespace LunaLog
