#pragma once
// The program itself started again as a short-lived helper (a message box, the OpenGL probe).
#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace SpawnSelf {
// This process's environment without the entries whose names start with any of `prefixes`.
std::vector<std::string> EnvironmentWithout(std::initializer_list<const char*> prefixes);
// Starts the program with `env`: standard input on /dev/null, standard output on `out` (/dev/null
// when -1), standard error on /dev/null when `quiet` (else the program's own), the quit signals
// and SIGPIPE at their defaults and none blocked, as a fresh program has them, and in a process
// group of its own when `ownGroup`. The helper's pid, or -1 with errno saying why when it could
// not start.
pid_t Start(std::vector<std::string> env, int out, bool quiet, bool ownGroup);

// The environment entry that tells a helper which process started it: `name`=this process's id.
std::string ParentEntry(const char* name);
// The helper's side, as its first step: `signal` comes when the thread that started it ends (the
// program ended, however: SIGKILL too), and where the program has gone already, so that the
// helper is no longer its child (`parent` is the value of ParentEntry's variable), the helper
// ends at once with status 1.
void EndWithParent(const char* parent, int signal);
}  // namespace SpawnSelf
