#include "platform/LunaLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
bool g_capture = false;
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
  fwrite(text.data(), 1, text.size(), stdout);
  // Out at once, also into a pipe or a file: a log held back until the exit is lost in a crash.
  fflush(stdout);
  if (g_capture) g_lines.push_back(std::move(text));
}

namespace LunaLog {
void StartCapture() { g_capture = true; }
void StopCapture() { g_capture = false; }
const std::vector<std::string>& Captured() { return g_lines; }
void ClearCaptured() { g_lines.clear(); }
}  // namespace LunaLog
