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
// A probe killed for good should end at once; one stuck in the kernel (a driver's call no signal
// cuts short) is waited for no longer than this, and reaped at the shutdown once it has ended.
constexpr int kReapMs = 1000;
std::vector<pid_t> g_leftBehind;
// The answer: one line, the tag and then the renderer's name, or SDL's reason for no context.
constexpr const char* kTag = "[OpenGL probe] ";
constexpr const char* kNamed = "renderer: ";
constexpr const char* kNoContext = "no context: ";

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Whether the probe `pid` has ended and been waited for (or is no child to wait for).
bool Reaped(pid_t pid) {
  pid_t r;
  while ((r = waitpid(pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
  }
  return r == pid || r < 0;
}

// Done with the probe, whatever it still does: killed, and reaped where it ends within kReapMs,
// else left behind for ReapLeftBehind.
void EndProbe(pid_t pid) {
  kill(pid, SIGKILL);
  for (const long start = NowMs();;) {
    if (Reaped(pid)) return;
    if (NowMs() - start >= kReapMs) {
      g_leftBehind.push_back(pid);
      return;
    }
    timespec ts{0, 5 * 1000 * 1000};
    nanosleep(&ts, nullptr);
  }
}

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
  const char* parent = getenv(kProbeVar);
  if (!parent) return;
  // A driver that hangs keeps the probe only as long as the program: nothing of it outlives a
  // program ended by SIGKILL (descriptors the program was given, such as a lock, included).
  SpawnSelf::EndWithParent(parent, SIGKILL);
  std::string error;
  const std::string name = AskDriver(error);
  std::replace(error.begin(), error.end(), '\n', ' ');
  const std::string text = std::string(kTag) + (name.empty() ? kNoContext + error : kNamed + name) + "\n";
  ssize_t ignored = write(1, text.data(), text.size());
  (void)ignored;
  _exit(name.empty() ? 1 : 0);  // nothing of the program's exit runs
}

Answer Ask(const char* videoDriver, int waitMs) {
  using Outcome = Answer::Outcome;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0)
    return {Outcome::NotStarted, std::string("no pipe for its answer (") + strerror(errno) + ")"};
  std::vector<std::string> env = SpawnSelf::EnvironmentWithout({"SDL_VIDEODRIVER=", kProbeVar});
  env.push_back(SpawnSelf::ParentEntry(kProbeVar));
  if (videoDriver) env.push_back(std::string("SDL_VIDEODRIVER=") + videoDriver);
  const pid_t pid = SpawnSelf::Start(std::move(env), out[1], true, false);
  const int spawnError = errno;
  close(out[1]);
  if (pid <= 0) {
    close(out[0]);
    return {Outcome::NotStarted, strerror(spawnError)};
  }
  // Read until the tagged line is whole, the helper and whatever it started close their ends, or
  // the wait runs out (a driver that hangs). What a library wrote before the tag is not the answer.
  const std::string tag = kTag;
  std::string text;  // from the tag on, once it came; before that, only what may be its start
  bool tagged = false, whole = false, waitRanOut = false, tooLong = false;
  const long start = NowMs();
  while (!whole) {
    const long spent = NowMs() - start;
    pollfd p{out[0], POLLIN, 0};
    const int ready = spent >= waitMs ? 0 : poll(&p, 1, static_cast<int>(waitMs - spent));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) waitRanOut = true;
    if (ready <= 0) break;
    char buf[256];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (!tagged) {
      const size_t at = text.find(tag);
      if (at == std::string::npos) {
        text.erase(0, text.size() - std::min(text.size(), tag.size() - 1));
        continue;
      }
      text.erase(0, at);
      tagged = true;
    }
    whole = text.find('\n') != std::string::npos;
    tooLong = !whole && text.size() > 4096;
    if (tooLong) break;
  }
  close(out[0]);
  EndProbe(pid);
  // Told apart, as only the wait running out may be the machine's load: the others are faults.
  if (waitRanOut) return {Outcome::TimedOut, "none within " + std::to_string(waitMs / 1000) + " seconds"};
  if (tooLong) return {Outcome::Unreadable, "an answer it could not read (no end to its line)"};
  if (!whole) return {Outcome::Ended, "its helper ended without one"};
  const std::string line = text.substr(tag.size(), text.find('\n') - tag.size());
  if (line.rfind(kNamed, 0) == 0 && line.size() > strlen(kNamed)) return {Outcome::Named, line.substr(strlen(kNamed))};
  if (line.rfind(kNoContext, 0) == 0) return {Outcome::NoContext, line.substr(strlen(kNoContext))};
  return {Outcome::Unreadable, "an answer it could not read"};
}

void ReapLeftBehind() { std::erase_if(g_leftBehind, Reaped); }

Choice Choose(const Answer& answer) {
  using Outcome = Answer::Outcome;
  switch (answer.outcome) {
    case Outcome::Named:
      if (IsSoftwareRasteriser(answer.text))
        return {false, "the only OpenGL here, " + answer.text + ", draws on the processor"};
      return {true, "OpenGL is " + answer.text};
    case Outcome::NotStarted:
      return {false, "no OpenGL named, as its probe could not be started: " + answer.text, false};
    case Outcome::TimedOut:
    case Outcome::Ended:
    case Outcome::Unreadable:
      return {false, "no OpenGL named, as its probe gave no whole answer: " + answer.text, false};
    case Outcome::NoContext:
      return {false, "no OpenGL named, as its probe made no context" + (answer.text.empty() ? "" : ": " + answer.text),
              false};
  }
  return {false, "no OpenGL named"};
}

bool IsSoftwareRasteriser(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "microsoft basic render driver"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}
}  // namespace GlProbe
