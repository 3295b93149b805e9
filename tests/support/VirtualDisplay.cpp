#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

std::string VirtualDisplay::Program() {
  for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

bool VirtualDisplay::Start() {
  const std::string xvfb = Program();
  int fds[2];
  if (xvfb.empty() || pipe(fds) != 0) return false;
  pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // Only the display number's pipe goes with the server: a pipe of the test's (a death test's
    // report) held open by it would never reach its end.
    dup2(fds[1], 3);
    close_range(4, ~0U, 0);
    const std::string screen = "800x600x" + std::to_string(depth);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", screen.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The display number, once the server takes connections.
  char c;
  std::string number;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (pid < 0 || number.empty()) return false;
  name = ":" + number;
  return true;
}

void VirtualDisplay::Stop() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}
