#pragma once
// A tracer that slows a process down where it writes to its standard output (the OpenGL probe's
// steps and answer), as a busy machine slows it between them, or stops it there for good, as a
// driver that hangs does: the process itself is as it is, nothing of it is told.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <mutex>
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
  // From any thread: `sig` sent to the process while it is traced, never after (its parent collects
  // it only once the tracer has, and its pid may then be another process's). A signal reaches a
  // process that is only slow at once, so the hold it is in ends, and so do those after it. False
  // where it is traced no longer.
  bool Signal(int sig);

  std::string why;
  // Called by Run once the process has ended, before the tracer collects it: until then its parent
  // cannot have collected it either. Set before Run.
  std::function<void()> onEnd;

 private:
  // Its next change of state (its pid; 0 where none came before `until` or a signal let it go; -1 on
  // an error), collected: an end only after `onEnd`, and then it is traced no longer.
  pid_t Next(int& status, std::chrono::steady_clock::time_point until, bool untilLetGo);

  std::mutex mutex_;
  pid_t pid_ = -1;
  bool letGo_ = false;  // a signal was sent: no more holds
};
