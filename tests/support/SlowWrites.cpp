#include "support/SlowWrites.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

bool SlowWrites::Trace(pid_t pid) {
  // Stopped at once, so that every system call from here on stops it (those of its main thread:
  // threads it starts later run free).
  if (ptrace(PTRACE_SEIZE, pid, nullptr, PTRACE_O_TRACESYSGOOD) != 0 ||
      ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) != 0) {
    why = "process " + std::to_string(pid) + " could not be traced: " + strerror(errno);
    return false;
  }
  pid_ = pid;
  return true;
}

size_t SlowWrites::Run(const std::vector<int>& holdMs) {
  size_t writes = 0;
  bool held = false;
  for (int status = 0;
       pid_ > 0 && waitpid(pid_, &status, __WALL) == pid_ && !WIFEXITED(status) && !WIFSIGNALED(status);) {
    if (held) continue;  // only its end comes now
    int signal = 0;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info call{};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof call, &call) > 0 && call.op == PTRACE_SYSCALL_INFO_ENTRY &&
          call.entry.nr == SYS_write && call.entry.args[0] == 1) {
        const int hold = writes < holdMs.size() ? holdMs[writes] : 0;
        ++writes;
        held = hold < 0;
        if (held) continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(hold));
      }
    } else if (status >> 16 != PTRACE_EVENT_STOP) {
      signal = WSTOPSIG(status);  // a signal of its own, passed on
    }
    ptrace(PTRACE_SYSCALL, pid_, nullptr, signal);
  }
  pid_ = -1;
  return writes;
}
