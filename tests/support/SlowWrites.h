#pragma once
// A tracer that slows a process down where it writes to its standard output (the OpenGL probe's
// steps and answer), as a busy machine slows it between them, or stops it there for good, as a
// driver that hangs does: the process itself is as it is, nothing of it is told.
#include <sys/types.h>

#include <string>
#include <vector>

class SlowWrites {
 public:
  // Traces `pid` (a process the test started, or one of those's own), from its next system call;
  // false, with `why` saying why, where it cannot.
  bool Trace(pid_t pid);
  // Until the process has ended (another ends it: a process held for good stays held): its k-th
  // write to standard output, from the tracing on, is held `holdMs[k]` before it goes, for good
  // where that is negative; those past the table go at once. The number of writes it began.
  size_t Run(const std::vector<int>& holdMs);

  std::string why;

 private:
  pid_t pid_ = -1;
};
