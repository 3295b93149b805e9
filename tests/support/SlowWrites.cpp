#include "support/SlowWrites.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// The first line of `path` that starts with `key`, without it; empty where there is none.
std::string LineOf(const char* path, const std::string& key) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return {};
}

// Waits for a change of `pid`'s (a tracee's) state until `until`: its pid, 0 where none came, -1 on
// an error.
pid_t WaitUntil(pid_t pid, int& status, Clock::time_point until) {
  for (;;) {
    const pid_t r = waitpid(pid, &status, __WALL | WNOHANG);
    if (r < 0 && errno == EINTR) continue;
    if (r != 0 || Clock::now() >= until) return r;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

struct Lack {
  std::string refused, lacking;
};
Lack FindLacking() {
  // A child of its own that makes system calls until it is killed, or its parent ends (a test
  // program killed from outside, where nothing of the test's own kills it).
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);  // the parent went before the death signal was asked for
    for (;;) usleep(1000);
  }
  if (child < 0) {
    const std::string none = std::string("no process to try ptrace on: ") + strerror(errno);
    return {none, none};
  }
  std::string refused, lacking;
  int status = 0;
  const auto until = Clock::now() + std::chrono::seconds(30);
  if (ptrace(PTRACE_SEIZE, child, nullptr, PTRACE_O_TRACESYSGOOD) != 0) {
    const int error = errno;
    refused = std::string("ptrace is refused here (") + strerror(error) + ")";
    const std::string scope = LineOf("/proc/sys/kernel/yama/ptrace_scope", "");
    if (!scope.empty()) refused += ", Yama's ptrace_scope being " + scope;
    const std::string seccomp = LineOf("/proc/self/status", "Seccomp:\t");
    if (!seccomp.empty() && seccomp != "0") refused += ", under a seccomp filter (mode " + seccomp + ")";
    lacking = refused;
  } else if (pid_t r1 = -1, r2 = -1;
             ptrace(PTRACE_INTERRUPT, child, nullptr, nullptr) != 0 || (r1 = WaitUntil(child, status, until)) != child ||
             ptrace(PTRACE_SYSCALL, child, nullptr, 0) != 0 || (r2 = WaitUntil(child, status, until)) != child ||
             !WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) {
    // A child that did not stop within the bound is a machine too busy, not one that lacks ptrace:
    // the tests then try, and fail with their own reason if tracing truly does not work.
    if (r1 != 0 && r2 != 0) lacking = "ptrace did not stop a child of the test at its system calls";
  } else {
    __ptrace_syscall_info call{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0)
      lacking = std::string("this kernel has no PTRACE_GET_SYSCALL_INFO (Linux 5.3 and later have it): ") +
                strerror(errno);
  }
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, __WALL) < 0 && errno == EINTR) {
  }
  return {refused, lacking};
}
const Lack& Found() {
  static const Lack lack = FindLacking();
  return lack;
}
}  // namespace

const std::string& SlowWrites::Lacking() { return Found().lacking; }
const std::string& SlowWrites::Refused() { return Found().refused; }

bool SlowWrites::Trace(pid_t pid) {
  // Stopped at once, so that every system call from here on stops it (those of its main thread:
  // threads it starts later run free).
  if (ptrace(PTRACE_SEIZE, pid, nullptr, PTRACE_O_TRACESYSGOOD) != 0 ||
      ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) != 0) {
    why = "process " + std::to_string(pid) + " could not be traced: " + strerror(errno);
    return false;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  pid_ = pid;
  letGo_ = false;
  return true;
}

bool SlowWrites::Signal(int sig) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (pid_ <= 0) return false;
  letGo_ = true;
  return kill(pid_, sig) == 0;
}

pid_t SlowWrites::Next(int& status, Clock::time_point until, bool untilLetGo) {
  pid_t pid;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    pid = pid_;
  }
  if (pid <= 0) return -1;
  for (;;) {
    // Looked at first without collecting it, so that `onEnd` comes before the parent can collect it.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WSTOPPED | WNOHANG | WNOWAIT | __WALL) != 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (info.si_pid == pid) {
      if ((info.si_code == CLD_EXITED || info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED) && onEnd) onEnd();
      const std::lock_guard<std::mutex> lock(mutex_);
      pid_t r;
      while ((r = waitpid(pid, &status, __WALL | WNOHANG)) < 0 && errno == EINTR) {
      }
      if (r != 0 && (r < 0 || WIFEXITED(status) || WIFSIGNALED(status))) pid_ = -1;
      return r;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (Clock::now() >= until || (untilLetGo && letGo_)) return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

size_t SlowWrites::Run(const std::vector<int>& holdMs, int limitMs) {
  size_t writes = 0;
  const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
  pid_t pid;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    pid = pid_;
  }
  // Past `limitMs`: killed, and its end waited for (a traced process ends at SIGKILL, held or not).
  const auto heldTooLong = [&] {
    why = "process " + std::to_string(pid) + " still held after " + std::to_string(limitMs / 1000) +
          " seconds: killed";
    Signal(SIGKILL);
    int status = 0;
    Next(status, Clock::now() + std::chrono::seconds(60), false);
  };
  for (int status = 0; pid > 0;) {
    const pid_t r = Next(status, until, false);
    if (r == 0) {
      heldTooLong();
      break;
    }
    if (r != pid || WIFEXITED(status) || WIFSIGNALED(status)) break;
    int signal = 0;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info call{};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof call, &call) > 0 && call.op == PTRACE_SYSCALL_INFO_ENTRY &&
          call.entry.nr == SYS_write && call.entry.args[0] == 1) {
        const int hold = writes < holdMs.size() ? holdMs[writes] : 0;
        ++writes;
        // Stopped meanwhile: only its end (SIGKILL) can come, or a signal that lets it go.
        const auto held = hold < 0 ? until : std::min(until, Clock::now() + std::chrono::milliseconds(hold));
        const pid_t during = Next(status, held, true);
        if (during != 0) break;  // it ended
        bool letGo;
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          letGo = letGo_;
        }
        if (hold < 0 && !letGo) {
          heldTooLong();
          break;
        }
      }
    } else if (status >> 16 != PTRACE_EVENT_STOP) {
      signal = WSTOPSIG(status);  // a signal of its own, passed on
    }
    ptrace(PTRACE_SYSCALL, pid, nullptr, signal);
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  pid_ = -1;
  return writes;
}
