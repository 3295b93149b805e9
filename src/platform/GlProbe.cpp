#include "platform/GlProbe.h"
#include "platform/SpawnSelf.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr const char* kProbeVar = "LUNA_GL_PROBE";
constexpr int kWaitMs = 3000;

// A hidden window and a context, OpenGL ES 2 first (what the accelerated renderer asks for),
// then whatever the driver gives by default. The renderer's name, or empty with SDL's reason in
// `error`.
std::string AskDriver(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return "";
  }
  std::string name;
  for (bool es : {true, false}) {
    SDL_GL_ResetAttributes();
    if (es) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
      error = SDL_GetError();
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context) {
      using GetString = const unsigned char* (*)(unsigned);
      constexpr unsigned kGlRenderer = 0x1F01;
      auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* text = get ? get(kGlRenderer) : nullptr;
      if (text) name = reinterpret_cast<const char*>(text);
      SDL_GL_DeleteContext(context);
    } else {
      error = SDL_GetError();
    }
    SDL_DestroyWindow(window);
    if (!name.empty()) break;
  }
  return name;
}
}  // namespace

namespace GlProbe {
// Started as the probe, a program answers before anything of its own runs, whichever program it
// is (the game, a benchmark, a test): any of them can be the helper.
[[maybe_unused]] const bool g_answered = [] {
  RunIfAsked();
  return false;
}();

void RunIfAsked() {
  if (!getenv(kProbeVar)) return;
  // The name on the first line; where there is none, an empty line and SDL's reason on the next.
  std::string error;
  const std::string name = AskDriver(error);
  std::replace(error.begin(), error.end(), '\n', ' ');
  const std::string text = name.empty() ? "\n" + error + "\n" : name + "\n";
  ssize_t ignored = write(1, text.data(), text.size());
  (void)ignored;
  _exit(name.empty() ? 1 : 0);  // nothing of the program's exit runs
}

Answer Ask(const char* videoDriver) {
  using Outcome = Answer::Outcome;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0)
    return {Outcome::NotStarted, std::string("no pipe for its answer (") + strerror(errno) + ")"};
  std::vector<std::string> env = SpawnSelf::EnvironmentWithout({"SDL_VIDEODRIVER=", kProbeVar});
  env.push_back(std::string(kProbeVar) + "=1");
  if (videoDriver) env.push_back(std::string("SDL_VIDEODRIVER=") + videoDriver);
  const pid_t pid = SpawnSelf::Start(std::move(env), out[1], true, false);
  const int spawnError = errno;
  close(out[1]);
  if (pid <= 0) {
    close(out[0]);
    return {Outcome::NotStarted, strerror(spawnError)};
  }
  // Read until the helper closes its end, or the wait runs out (a driver that hangs).
  std::string text;
  bool waitRanOut = false;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    pollfd p{out[0], POLLIN, 0};
    const int ready = spent >= kWaitMs ? 0 : poll(&p, 1, static_cast<int>(kWaitMs - spent));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) waitRanOut = true;
    if (ready <= 0) break;
    char buf[256];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > 4096) break;
  }
  kill(pid, SIGKILL);  // done with it, whatever it still does
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  close(out[0]);
  const size_t end = text.find('\n');
  if (end == std::string::npos) {
    return {Outcome::NoAnswer,
            waitRanOut ? "none within " + std::to_string(kWaitMs / 1000) + " seconds" : "its helper ended without one"};
  }
  if (end > 0) return {Outcome::Named, text.substr(0, end)};
  const size_t errorEnd = text.find('\n', end + 1);
  return {Outcome::NoContext, errorEnd == std::string::npos ? "" : text.substr(end + 1, errorEnd - end - 1)};
}

Choice Choose(const Answer& answer) {
  using Outcome = Answer::Outcome;
  switch (answer.outcome) {
    case Outcome::Named:
      if (IsSoftwareRasteriser(answer.text))
        return {false, "the only OpenGL here, " + answer.text + ", draws on the processor"};
      return {true, "OpenGL is " + answer.text};
    case Outcome::NotStarted:
      return {false, "no OpenGL named, as its probe could not be started: " + answer.text};
    case Outcome::NoAnswer:
      return {false, "no OpenGL named, as its probe gave no whole answer: " + answer.text};
    case Outcome::NoContext:
      return {false, "no OpenGL named, as its probe made no context" + (answer.text.empty() ? "" : ": " + answer.text)};
  }
  return {false, "no OpenGL named"};
}

bool IsSoftwareRasteriser(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}
}  // namespace GlProbe
