#pragma once
// The game's log: printf-style lines to standard output. Tests can capture them.
#include <cstdio>
#include <string>
#include <vector>

void LogPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Text for standard error (a box that cannot be shown), which, like the log, never waits there:
// what finds no room is lost.
void WriteStandardError(const std::string& text);

namespace LunaLog {
// Where the lines go: standard output unless changed; null sends them nowhere (the benchmarks,
// whose tables go to standard output). The caller keeps the file open while it is set.
void SendTo(std::FILE* out);
// When capturing, every line written through LogPrintf is also kept in memory.
void StartCapture();
void StopCapture();
const std::vector<std::string>& Captured();  // one entry per LogPrintf call, text as written
void ClearCaptured();
}  // namespace LunaLog
