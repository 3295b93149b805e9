// Message boxes: the log line, the box on the desktop through a helper process, the wait for it
// that a quit signal ends, and standard error where no box can be shown.
#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Luna.h"
#include "platform/LunaLog.h"
#include "platform/LunaMessageBox.h"
#include "platform/SpawnSelf.h"


namespace {
// What the program hands its helper: its own process id (the helper ends when the program has
// gone), the text and the caption.
constexpr const char* kParentVar = "LUNA_MESSAGE_BOX_PARENT";
constexpr const char* kTextVar = "LUNA_MESSAGE_BOX_TEXT";
constexpr const char* kCaptionVar = "LUNA_MESSAGE_BOX_CAPTION";
// The program's window on X11, by its X id: the box stands over it and is centred on it.
constexpr const char* kWindowVar = "LUNA_MESSAGE_BOX_WINDOW";

bool g_mayStartHelpers = false;  // this process is the program, past its boot's first step
pid_t g_helper = -1;

bool HeadlessDriver() {
  const char* d = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : getenv("SDL_VIDEODRIVER");
  return d && (strcmp(d, "dummy") == 0 || strcmp(d, "offscreen") == 0);
}

// The helper: the program itself in a process group of its own, with standard input and output
// on /dev/null (a pipe the program writes its log into is never held open by it) and the
// signals it would have as a fresh program.
bool OpenOnDesktop(const char* text, const char* caption, SDL_Window* parent) {
  if (!g_mayStartHelpers || HeadlessDriver() || !(getenv("DISPLAY") || getenv("WAYLAND_DISPLAY"))) return false;
  std::vector<std::string> env = SpawnSelf::EnvironmentWithout({"LUNA_MESSAGE_BOX_"});
  env.push_back(SpawnSelf::ParentEntry(kParentVar));
  env.push_back(std::string(kTextVar) + "=" + text);
  env.push_back(std::string(kCaptionVar) + "=" + caption);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (parent && SDL_GetWindowWMInfo(parent, &wm) && wm.subsystem == SDL_SYSWM_X11)
    env.push_back(std::string(kWindowVar) + "=" + std::to_string(static_cast<unsigned long>(wm.info.x11.window)));
  const pid_t pid = SpawnSelf::Start(std::move(env), -1, false, true);
  if (pid < 0) return false;
  g_helper = pid;
  return true;
}

LunaMessageBox::State PollDesktop() {
  using LunaMessageBox::State;
  if (g_helper <= 0) return State::Failed;
  int status = 0;
  const pid_t r = waitpid(g_helper, &status, WNOHANG);
  if (r == 0 || (r < 0 && errno == EINTR)) return State::Open;
  g_helper = -1;
  return r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? State::Closed : State::Failed;
}

// The whole group goes: the helper and whatever SDL started to show the box.
void AbandonDesktop() {
  if (g_helper <= 0) return;
  kill(-g_helper, SIGKILL);
  while (waitpid(g_helper, nullptr, 0) < 0 && errno == EINTR) {
  }
  g_helper = -1;
}

// The program has gone (its death signal): the helper's group goes with it.
void EndHelperGroup(int) {
  if (getpgrp() == getpid()) kill(0, SIGKILL);
  _exit(1);
}
}  // namespace

namespace LunaMessageBox {
const Service Desktop = {OpenOnDesktop, PollDesktop, AbandonDesktop};
Service Display = Desktop;

bool ShowAndWait(const char* text, const char* caption) {
  if (Luna::QuitRequested() || !Display.open(text, caption, ParentWindow())) return false;
  for (;;) {
    if (Luna::QuitRequested()) {
      Display.abandon();
      return true;
    }
    const State state = Display.poll();
    if (state != State::Open) return state == State::Closed;
    // A quit signal cuts the sleep short.
    timespec ts{0, 10 * 1000 * 1000};
    nanosleep(&ts, nullptr);
  }
}

void RunHelperIfAsked() {
  const char* program = getenv(kParentVar);
  if (!program) {
    g_mayStartHelpers = true;
    return;
  }
  // A fresh program's signals: the quit signals end the helper at once.
  for (int sig : {SIGTERM, SIGINT, SIGXCPU, SIGPIPE}) signal(sig, SIG_DFL);
  signal(SIGHUP, EndHelperGroup);
  SpawnSelf::EndWithParent(program, SIGHUP);
  const char* text = getenv(kTextVar);
  const char* caption = getenv(kCaptionVar);
  // Over the program's window, as a box the program showed itself would stand.
  SDL_Window* parent = nullptr;
  if (const char* window = getenv(kWindowVar)) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);  // over an empty SDL_VIDEODRIVER too
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      parent = SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<uintptr_t>(strtoul(window, nullptr, 10))));
  }
  const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "", text ? text : "", parent);
  // Nothing of the program's exit (its atexit steps, the leak check of sanitizer builds) runs.
  _exit(shown == 0 ? 0 : 1);
}
}  // namespace LunaMessageBox

namespace Luna {
void MessageBox(const char* text, const char* caption, const char* file) {
  if (!text) text = "";
  if (!caption) caption = "";
  // One log line per box: the text's line breaks become spaces.
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  if (file && *file)
    LogPrintf("【MessageBox】 %s: %s (%s)\n", caption, line.c_str(), file);
  else
    LogPrintf("【MessageBox】 %s: %s\n", caption, line.c_str());
  if (LunaMessageBox::ShowAndWait(text, caption)) return;
  // Never waited on: a standard error nobody reads must not hold up the game or its quit.
  WriteStandardError(std::string("[") + caption + "] " + text + "\n");
}
}  // namespace Luna
