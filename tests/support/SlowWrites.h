#pragma once
// A tracer that slows a process down where it writes to its standard output (the OpenGL probe's
// steps and answer), as a busy machine slows it between them, or stops it there for good, as a
// driver that hangs does: the process itself is as it is, nothing of it is told.
#include <sys/types.h>

#include <string>
#include <vector>

class SlowWrites {
 public:
  // What this machine lacks for such a tracer, in words for a test's skip: ptrace refused (Yama's
  // ptrace_scope, a container's seccomp profile), or a kernel without PTRACE_GET_SYSCALL_INFO
  // (before 5.3); empty where it has it all. Found out once, on a child of its own. `Refused` says
  // only the first, for a test that traces a process without looking at its system calls.
  static const std::string& Lacking();
  static const std::string& Refused();

  // Traces `pid` (a process the test started, or one of those's own), from its next system call;
  // false, with `why` saying why, where it cannot.
  bool Trace(pid_t pid);
  // Until the process has ended (another ends it: a process held for good stays held), or at most
  // `limitMs`: its k-th write to standard output, from the tracing on, is held `holdMs[k]` before it
  // goes, for good where that is negative; those past the table go at once. The number of writes it
  // began. A process still there at `limitMs` is killed, and `why` says it was still held.
  size_t Run(const std::vector<int>& holdMs, int limitMs);

  std::string why;

 private:
  pid_t pid_ = -1;
};
