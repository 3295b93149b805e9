#include "support/VirtualDisplay.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

std::string VirtualDisplay::Program() {
  for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

std::string StartXServer(const std::string& program, const std::vector<std::string>& arguments, pid_t& pid,
                         int seconds) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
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
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  // The display number, once the server takes connections (nothing where it ends first).
  char c;
  std::string number;
  pollfd said{fds[0], POLLIN, 0};
  while (poll(&said, 1, seconds * 1000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (pid < 0 || number.empty()) return "";
  return ":" + number;
}

bool VirtualDisplay::Start() {
  const std::string xvfb = Program();
  if (xvfb.empty()) return false;
  // -noreset: a server that resets as its last client goes refuses a client that comes meanwhile,
  // as a test's next child does on a busy machine.
  name = StartXServer(xvfb,
                      {"-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0",
                       size + "x" + std::to_string(depth)},
                      pid, 120);
  return !name.empty();
}

void VirtualDisplay::Stop() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

VirtualDisplay::OpenGl VirtualDisplay::TryOpenGl(std::string& why) const {
  int fds[2];
  if (name.empty() || pipe(fds) != 0) {
    why = "no display, or no pipe";
    return OpenGl::kNoAnswer;
  }
  fflush(nullptr);  // nothing of the test's output left in a buffer for the child to write again
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // SDL reads these before its hints: the tests' own (the dummy driver) would win over a hint.
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "opengles2", 1);
    std::string said = "+";
    SDL_Window* window = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
        !(window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)) ||
        !SDL_CreateRenderer(window, -1, 0))
      said = std::string("-") + SDL_GetError();
    ssize_t ignored = write(fds[1], said.data(), said.size());
    (void)ignored;
    _exit(0);  // what the driver keeps goes with the process, unchecked
  }
  close(fds[1]);
  std::string said;
  pollfd answer{fds[0], POLLIN, 0};
  bool waited = false;  // a minute went by without a word
  for (ssize_t n = 1; child > 0 && n > 0 && !waited;) {
    waited = poll(&answer, 1, 60000) == 0;
    if (waited) break;
    char buffer[512];
    n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) said.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (child > 0) {
    if (said.empty()) kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  if (said.empty()) {
    why = child < 0             ? std::string("no child process")
          : waited              ? std::string("no answer within a minute")
          : WIFSIGNALED(status) ? "the child ended by signal " + std::to_string(WTERMSIG(status))
                                : "the child ended with status " + std::to_string(WEXITSTATUS(status));
    why += ": SDL did not say whether OpenGL ES 2 draws here";
    return OpenGl::kNoAnswer;
  }
  why = said.substr(1);
  return said[0] == '+' ? OpenGl::kDraws : OpenGl::kLacking;
}
