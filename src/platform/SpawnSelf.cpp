/*
 * Starts a helper copy of the running program and lets that helper end along with it. Start runs
 * /proc/self/exe through posix_spawn with the environment the caller passes, redirects its
 * standard streams and resets its signal state. The parent's pid reaches the helper through the
 * entry ParentEntry builds, and the helper calls EndWithParent on it first.
 */
#include "platform/SpawnSelf.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace SpawnSelf {
std::vector<std::string> EnvironmentWithout(std::initializer_list<const char*> prefixes) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    bool keep = true;
    // An entry is kept only when no prefix matches its start; rfind from position 0 compares only
    // at the beginning.
    for (const char* prefix : prefixes) keep = keep && entry.rfind(prefix, 0) != 0;
    if (keep) env.push_back(entry);
  }
  return env;
}

pid_t Start(std::vector<std::string> env, int out, bool quiet, bool ownGroup) {
  std::vector<char*> envp;
  // The pointers point into `env`, which is taken by value and lives until posix_spawn returns.
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char self[4096];
  // readlink adds no terminator, so one byte is kept for it; on failure argv[0] is empty.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  self[n > 0 ? n : 0] = '\0';
  char* argv[] = {self, nullptr};

  posix_spawn_file_actions_t files;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&files, out, 1);
  else posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (ownGroup) {
    // Group 0 makes the child's own pid its group id.
    posix_spawnattr_setpgroup(&attr, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attr, flags);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, "/proc/self/exe", &files, &attr, argv, envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (failed) errno = failed;  // posix_spawn gives its reason back instead of setting errno
  return failed ? -1 : pid;
}

std::string ParentEntry(const char* name) { return std::string(name) + "=" + std::to_string(getpid()); }

void EndWithParent(const char* parent, int signal) {
  prctl(PR_SET_PDEATHSIG, signal);
  // The program may have gone before the death signal was asked for.
  if (getppid() != static_cast<pid_t>(strtol(parent, nullptr, 10))) _exit(1);
}
}  // namespace SpawnSelf
