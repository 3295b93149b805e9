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
// What the helper writes: tagged lines, a line for each step it took, then the answer, the
// renderer's name or SDL's reason for no context.
constexpr const char* kTag = "[OpenGL probe] ";
constexpr const char* kStep = "step: ";
constexpr const char* kNamed = "renderer: ";
constexpr const char* kNoContext = "no context: ";
// A tagged line longer than this, without its end, is no line of the probe's.
constexpr size_t kLongestLine = 4096;

// Processor time a helper that is still getting on spends between two looks, at the least: one
// that hangs waiting on its display spends none, and a timer's wake-up a few microseconds.
constexpr long kBusyMs = 20;
// How late a quit signal that came just before the wait began to sleep is seen, at most: one that
// comes during the sleep wakes it.
constexpr int kQuitSliceMs = 100;

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// The processor time `clock` (a process's) has spent, in milliseconds; -1 where it cannot be read.
long CpuMs(clockid_t clock) {
  timespec spent{};
  if (clock_gettime(clock, &spent) != 0) return -1;
  return spent.tv_sec * 1000 + spent.tv_nsec / 1000000;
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

// The helper's side: shows that it got on, so that a slow one is not taken for one that hangs.
void Step(const char* what) {
  const std::string line = std::string(kTag) + kStep + what + "\n";
  ssize_t ignored = write(1, line.data(), line.size());
  (void)ignored;
}

// The asker's side: takes the first whole tagged line out of `pending` into `line` (without its
// tag and end). What comes before a tag is a library's, not the helper's, and is dropped; the start
// of a line is kept until its end comes.
bool TakeLine(std::string& pending, std::string& line) {
  const std::string tag = kTag;
  const size_t at = pending.find(tag);
  if (at == std::string::npos) {
    pending.erase(0, pending.size() - std::min(pending.size(), tag.size() - 1));
    return false;
  }
  pending.erase(0, at);
  const size_t end = pending.find('\n');
  if (end == std::string::npos) return false;
  line = pending.substr(tag.size(), end - tag.size());
  pending.erase(0, end + 1);
  return true;
}

// A hidden window and a context, OpenGL ES 2 first (what the accelerated renderer asks for),
// then whatever the driver gives by default. The renderer's name, or empty with SDL's reason in
// `error`.
std::string AskDriver(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return "";
  }
  Step("video driver up");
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
    Step("window made");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context) {
      Step("context made");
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
  Step("started");
  std::string error;
  const std::string name = AskDriver(error);
  std::replace(error.begin(), error.end(), '\n', ' ');
  const std::string text = std::string(kTag) + (name.empty() ? kNoContext + error : kNamed + name) + "\n";
  ssize_t ignored = write(1, text.data(), text.size());
  (void)ignored;
  _exit(name.empty() ? 1 : 0);  // nothing of the program's exit runs
}

Answer Ask(const char* videoDriver, const Wait& wait, const std::function<bool()>& overtime,
           const std::function<bool()>& quit) {
  using Outcome = Answer::Outcome;
  if (quit && quit()) return {Outcome::Quit, "not started, as the game was asked to quit"};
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
  clockid_t clock{};
  const bool timed = clock_getcpuclockid(pid, &clock) == 0;
  // Read until the answer's line is whole, the helper and whatever it started close their ends, it
  // shows nothing new for a while (a driver that hangs), it is still at work at the end of the
  // whole wait, either of those where `overtime` does not have it waited for longer, or a quit.
  std::string pending, line, step;  // step: the last one the helper showed
  bool whole = false, tooLong = false, stalled = false, ranOut = false, patient = false, asked = false,
       quitting = false;
  const long start = NowMs();
  long lastNews = start, spentAtNews = timed ? CpuMs(clock) : -1;
  while (!whole && !tooLong) {
    if (quit && quit()) {
      quitting = true;
      break;
    }
    const long stallAt = lastNews + (patient ? wait.patientStallMs : wait.stallMs);
    const long allAt = patient ? stallAt : start + wait.allMs;
    const bool stallFirst = stallAt <= allAt;
    const long until = stallFirst ? stallAt : allAt;
    pollfd p{out[0], POLLIN, 0};
    // Even past the bound (after a long `overtime`), what came meanwhile is read before it counts.
    const int ready = poll(&p, 1, static_cast<int>(std::clamp(until - NowMs(), 0L, long{kQuitSliceMs})));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) {
      const long now = NowMs();
      if (now < until) continue;
      // Processor time is news too, within the whole wait: a helper that spins (a driver's busy
      // loop) is bounded by that.
      if (stallFirst && !patient && timed) {
        const long spent = CpuMs(clock);
        if (spentAtNews >= 0 && spent >= spentAtNews + kBusyMs) {
          lastNews = now;
          spentAtNews = spent;
          continue;
        }
      }
      if (!asked && overtime) {
        asked = true;
        patient = overtime();
        if (patient) continue;
      }
      (stallFirst ? stalled : ranOut) = true;
      break;
    }
    char buf[256];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The helper's end may come with the quit: a Ctrl+C, a closing terminal's SIGHUP or a desktop
      // stopping the game reaches the whole process group, the helper too, which may end of it
      // before the game's own signal is looked at.
      quitting = quit && quit();
      break;
    }
    pending.append(buf, static_cast<size_t>(n));
    while (!whole && TakeLine(pending, line)) {
      whole = line.rfind(kStep, 0) != 0;
      if (!whole) {
        step = line.substr(strlen(kStep));
        lastNews = NowMs();
        if (timed) spentAtNews = CpuMs(clock);
      }
    }
    tooLong = !whole && pending.size() > kLongestLine;
  }
  close(out[0]);
  EndProbe(pid);
  if (quitting) return {Outcome::Quit, "given up on, as the game was asked to quit"};
  // Told apart, as only the wait running out may be the machine's load: the others are faults.
  const auto within = [](int ms) { return "none within " + std::to_string(ms / 1000) + " seconds"; };
  if (stalled) {
    return {Outcome::TimedOut, within(patient ? wait.patientStallMs : wait.stallMs) +
                                   (step.empty() ? " of its start" : " of its last step (" + step + ")")};
  }
  if (ranOut) return {Outcome::TimedOut, within(wait.allMs) + (step.empty() ? "" : " (its last step: " + step + ")")};
  if (tooLong) return {Outcome::Unreadable, "an answer it could not read (no end to its line)"};
  if (!whole) return {Outcome::Ended, "its helper ended without one"};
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
    case Outcome::Quit:
      return {false, "no OpenGL named, as its probe was " + answer.text, false};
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
