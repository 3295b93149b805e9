// The platform core on SDL2: boot, window, renderer, message loop, frame pacing and caption.
#include "platform/Luna.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/DisplayLoss.h"
#include "platform/FullScreen.h"
#include "platform/GlProbe.h"
#include "platform/InstanceLock.h"
#include "platform/LunaFile.h"
#include "platform/LunaMessageBox.h"
#include "platform/LunaInput.h"
#include "platform/LunaLog.h"
#include "platform/LunaSound.h"

namespace Luna {
std::string WindowTitle;
float Scale2D = 1.0f;
int ScreenWidth = 800, ScreenHeight = 600;
int Windowed = 1;
int ShowFpsInCaption = 0;
int ShowCursor = 1;
int FrameRate = 60;
int UseFlags = 0;
std::string LockFolder;
}  // namespace Luna

namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
bool g_videoUp = false;
bool g_joysticksUp = false;
bool g_active = false;
bool g_quit = false;
bool g_pacing = true;
int g_frameLimit = 0;
unsigned g_frames = 0;
Uint64 g_nextFrame = 0;
Uint64 g_frameStart = 0;  // when the paced wait let the current frame begin
Uint64 g_secondStart = 0;
int g_secondFrames = 0;
uint64_t g_secondTriangles = 0;
uint64_t g_frameTriangles = 0;
// Set by a quit signal (SIGTERM, SIGINT, SIGHUP, SIGXCPU); the message loop ends at the next
// frame. The kernel repeats SIGXCPU each second past the soft CPU limit: a repeat only sets it
// again.
volatile sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int) { g_quitSignal = 1; }

// The program's own folder becomes the working folder, so the data beside it is found.
void EnterProgramFolder(const char* argv0) {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string exe;
  if (n > 0) {
    exe.assign(path, static_cast<size_t>(n));
  } else if (argv0) {
    exe = argv0;
  }
  size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return;
  std::string dir = exe.substr(0, slash == 0 ? 1 : slash);
  if (chdir(dir.c_str()) != 0) WriteStandardError("cannot enter " + dir + "\n");
}

// Where SDL_VIDEODRIVER leaves the choice to SDL and DISPLAY names an X server, X11 is asked for
// first, as SDL 2 chooses; SDL's own choice follows only where no X server answers there. A
// desktop that offers both sets both variables (GNOME on Wayland, with XWayland), and SDL 3 would
// take Wayland there: its Wayland driver draws the window's frame through libdecor, whose GTK
// plugin ends the process on the spot (status 1, before the global save is written) when the
// compositor goes away, where on X11 the game ends as on a quit signal.
// The hint is set over the environment: at SDL's normal priority any SDL_VIDEODRIVER there wins,
// an empty one too, which leaves the choice to SDL. An empty name is SDL's "no choice", so the
// same override clears it again.
bool InitVideo() {
  if (g_videoUp) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* display = getenv("DISPLAY");
  if ((!asked || !*asked) && display && *display &&
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      g_videoUp = true;
      return true;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  g_videoUp = true;
  DisplayLoss::WatchVideo();
  return true;
}

// SDL's video drivers that show nothing (offscreen is where SDL falls back when it reaches no
// display; dummy is only ever asked for).
bool ShowsNothing(const char* video) {
  return video && (strcmp(video, "dummy") == 0 || strcmp(video, "offscreen") == 0);
}

// Whether SDL_VIDEODRIVER (or its hint) names `video`: a list of names separated by commas, in
// any letter case, as SDL reads it.
bool VideoDriverAskedFor(const char* video) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!video || !asked) return false;
  const size_t length = strlen(video);
  for (const char* name = asked; name;) {
    const char* comma = strchr(name, ',');
    const size_t n = comma ? static_cast<size_t>(comma - name) : strlen(name);
    if (n == length && SDL_strncasecmp(name, video, n) == 0) return true;
    name = comma ? comma + 1 : nullptr;
  }
  return false;
}

// The box for a window that cannot be made, with SDL's reason.
void SayNoWindow() {
  const std::string text = std::string("Failed to create the window.\n") + SDL_GetError();
  Luna::MessageBox(text.c_str(), "ERROR");
}

// Whether the Wayland compositor has gone (DisplayLoss::Look), as far as the game watches it yet:
// a window or a renderer made then would have SDL read from the dead connection, where a library
// it hands the events to ends the process, or SDL itself crashes. Nothing is made; the start ends
// as on a quit signal, and without a box, which nobody could see.
bool DisplayGone() {
  DisplayLoss::Look();
  if (!DisplayLoss::Lost()) return false;
  SDL_SetError("the connection to the display was lost");
  return true;
}

// "DISPLAY is ":1"", "DISPLAY is not set".
std::string DisplayVariable(const char* name) {
  const char* value = getenv(name);
  return std::string(name) + (value ? std::string(" is \"") + value + "\"" : " is not set");
}

// The video driver, before anything is written or locked. A display the player cannot see is no
// display: where SDL reaches none (a DISPLAY left over in a terminal multiplexer or over ssh, no
// desktop at all) it falls back on a driver that shows nothing, and the game would run there
// unseen for ever, holding both locks, and turn the player's next start from the desktop away as
// a second copy. Such a driver is taken only when SDL_VIDEODRIVER asks for it (the tests ask for
// the dummy one). SDL 3 falls back on none: its video does not start at all, and the box says the
// same. False, after the box that says why, when the game cannot be shown.
bool OpenDisplay() {
  const std::string reached = "No display could be reached: " + DisplayVariable("DISPLAY") + " and " +
                              DisplayVariable("WAYLAND_DISPLAY") + ".\n";
  if (!InitVideo()) {
    Luna::MessageBox((reached + "SDL started no video driver: " + SDL_GetError() + ".").c_str(), "ERROR");
    return false;
  }
  const char* video = SDL_GetCurrentVideoDriver();
  if (!ShowsNothing(video) || VideoDriverAskedFor(video)) return true;
  const std::string text =
      reached + "The game would run on SDL's " + video + " video driver, where nobody can see it.";
  // Video goes down first: the box then goes to a desktop that is named where one can show it
  // after all, and to standard error otherwise.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  g_videoUp = false;
  Luna::MessageBox(text.c_str(), "ERROR");
  return false;
}

// On X11 the software renderer's frames go straight to the window: left to itself SDL passes
// each one through a hidden OpenGL context, which costs more than the drawing and keeps that
// context's memory. The hint is read only where the software renderer makes the window's
// framebuffer, so it changes nothing when an accelerated renderer is what the window gets; it
// is set before the window is made (a setting of the user's own in the environment wins).
void PreferStraightFramebuffer() {
  const char* video = SDL_GetCurrentVideoDriver();
  if (video && strcmp(video, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}
bool StraightFramebuffer() {
  const char* video = SDL_GetCurrentVideoDriver();
  const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  return video && strcmp(video, "x11") == 0 && hint && (strcmp(hint, "0") == 0 || SDL_strcasecmp(hint, "software") == 0);
}

bool CreateMainWindow() {
  if (g_window) return true;
  if (!InitVideo() || DisplayGone()) return false;
  PreferStraightFramebuffer();
  // A fixed client area, as the game was made for; Alt+Enter is the way to a bigger picture.
  Uint32 flags = Luna::Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = static_cast<int>(Luna::ScreenWidth * Luna::Scale2D);
  int h = static_cast<int>(Luna::ScreenHeight * Luna::Scale2D);
  g_window = SDL_CreateWindow(Luna::WindowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!g_window) return false;
  DisplayLoss::Watch(g_window);
  SDL_ShowCursor(Luna::ShowCursor ? SDL_ENABLE : SDL_DISABLE);
  // The window counts as active from its creation until it loses focus or is minimised:
  // a window under the dummy driver never receives focus at all.
  g_active = true;
  return true;
}

// SDL's renderer of that name, in any letter case as SDL reads SDL_RENDER_DRIVER, made by its
// index: SDL tries that one alone. Asked by name (the hint), SDL goes on down its own list where
// that one does not start, or where the name is empty or none of its own, and the first there is
// "opengl". Null, with SDL's reason, where it does not start or SDL has none of that name.
SDL_Renderer* CreateNamed(const char* name) {
  if (DisplayGone()) return nullptr;
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && SDL_strcasecmp(info.name, name) == 0)
      return SDL_CreateRenderer(g_window, i, 0);
  }
  SDL_SetError("SDL has no renderer named \"%s\"", name);
  return nullptr;
}

// The accelerated renderer: "opengles2", the one that accepts the custom blend mode the
// subtractive blend needs; null when it does not start. SDL's other accelerated renderer
// ("opengl") refuses that mode, and would draw the subtractive blend as a stand-in: the software
// renderer, whose back end draws every blend right, is the better fall-back, and "opengl" is never
// what the game falls back on.
constexpr const char* kAccelerated = "opengles2";
SDL_Renderer* CreateAccelerated() { return CreateNamed(kAccelerated); }

// The renderer, by what the machine has. A real graphics driver, named by the probe, gets an
// accelerated renderer. Where the only OpenGL is one that draws on the processor (a virtual
// machine, a remote desktop, a machine without a graphics driver), or the probe named none (it
// could not start, gave no answer, made no context), SDL's software renderer: the back end draws
// into the window's surface itself, for a small share of a core, where such an OpenGL costs more
// than half of one and much memory. SDL_RENDER_DRIVER, set by the user, decides over both, any of
// SDL's renderers it names; where that one does not start, the game picks as it does without it.
// Where the software renderer cannot start (SDL's has no pixel format for a window of depth 30
// or 8), the accelerated one is tried before the game gives up: it is what can draw there, unless
// the probe could not be started or saw OpenGL hang or fail; and there a probe that stalls, or is
// still at work at the end of its wait, is waited for much longer. The reasons each one gave go into
// `failures`, for the log and the box.
SDL_Renderer* CreateRenderer(std::string& failures) {
  const char* video = SDL_GetCurrentVideoDriver();
  const char* asked = getenv("SDL_RENDER_DRIVER");
  std::string why, openGl;  // openGl: the name of the OpenGL here, where the probe gave it
  bool probed = false;      // the game waited for the probe's answer
  SDL_Renderer* r = nullptr;
  bool softwareTried = false, acceleratedTried = false;
  std::string notTried;  // why OpenGL is not loaded into the game even as the last resort
  const auto failed = [&failures](const char* which) {
    failures += std::string(failures.empty() ? "" : "\n") + which + ": " + SDL_GetError();
    LogPrintf("[Luna] %s did not start: %s\n", which, SDL_GetError());
  };
  const auto because = [&why](const std::string& reason) { why += (why.empty() ? "" : "; ") + reason; };
  const auto trySoftware = [&] {
    // By its index, as the accelerated one: asked by its flag, SDL tries the renderer
    // SDL_RENDER_DRIVER names first, and SDL 3 under SDL 2's interface tries that one alone.
    r = CreateNamed("software");
    softwareTried = true;
    if (!r) failed("the software renderer");
    return r != nullptr;
  };
  // A probe that has stalled, or is still at work at the end of its wait (a busy machine), is given
  // up on where the software renderer starts. Where it cannot, the probe is the one way left to a
  // renderer: it is waited for much longer without a step, as the display server it waits on may be
  // starved by the same busy machine. A display already lost is looked at first: nothing is waited
  // for then.
  const auto overtime = [&] {
    if (DisplayGone()) return false;
    if (!softwareTried && trySoftware()) return false;
    LogPrintf("[Luna] the OpenGL probe is waited for until it shows nothing new for %d seconds, as the software "
              "renderer cannot start\n",
              GlProbe::kPatientStallMs / 1000);
    return true;
  };
  if (asked && *asked) {
    r = CreateNamed(asked);
    why = std::string("SDL_RENDER_DRIVER asks for ") + asked;
    if (!r) {
      failed(("the renderer SDL_RENDER_DRIVER asks for (" + std::string(asked) + ")").c_str());
      why += ", which did not start";
      softwareTried = SDL_strcasecmp(asked, "software") == 0;
      acceleratedTried = SDL_strcasecmp(asked, kAccelerated) == 0;
    }
  }
  if (r) {
    // the user's own
  } else if (ShowsNothing(video)) {
    because("no display");
  } else {
    // A quit signal ends the wait at once: the start ends as a quit before the window does.
    const GlProbe::Answer answer = GlProbe::Ask(video, {}, overtime, Luna::QuitRequested);
    probed = true;
    if (answer.outcome == GlProbe::Answer::Outcome::Quit) {
      LogPrintf("[Luna] no renderer: the OpenGL probe was %s\n", answer.text.c_str());
      return nullptr;
    }
    if (answer.outcome == GlProbe::Answer::Outcome::Named) openGl = answer.text;
    const GlProbe::Choice choice = GlProbe::Choose(answer);
    because(choice.why);
    if (!choice.lastResort) notTried = choice.why.substr(choice.why.find(", as ") + 2);
    if (choice.accelerated && !acceleratedTried) {
      r = CreateAccelerated();
      acceleratedTried = true;
      if (!r) failed("the accelerated renderer");
    }
  }
  if (!r && !softwareTried) {
    const bool first = failures.empty();
    if (trySoftware() && !first) why += "; the software renderer is what started";
  }
  if (!r && !acceleratedTried && !notTried.empty()) {
    failures += "\nthe accelerated renderer: not tried, " + notTried;
    LogPrintf("[Luna] the accelerated renderer is not tried: %s\n", notTried.c_str());
  } else if (!r && !acceleratedTried) {
    r = CreateAccelerated();
    acceleratedTried = true;
    if (r) why += "; the accelerated renderer is what started, as the software one could not";
    else failed("the accelerated renderer");
  }
  SDL_RendererInfo info{};
  if (r && SDL_GetRendererInfo(r, &info) == 0) {
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    std::string frames;
    if (software && StraightFramebuffer()) {
      frames = ", frames straight to the window";
    } else if (software && video && strcmp(video, "wayland") == 0) {
      // SDL's Wayland driver has no window framebuffer: SDL hands the software renderer's frames
      // to the window through an OpenGL renderer of its own, on the processor where that is all.
      frames = ", frames reach the window through OpenGL" + (openGl.empty() ? "" : ", " + openGl + ",") +
               " as SDL's Wayland driver has no framebuffer of its own";
    }
    LogPrintf("[Luna] renderer: %s on the %s video driver (%s)%s\n", info.name ? info.name : "?", video ? video : "?",
              why.c_str(), frames.c_str());
  }
  // A quit that came with the probe's end ends the start as one during its wait does, whichever
  // renderer started: nothing has been played, so nothing is saved. The probe is in the game's
  // process group: a closing terminal's SIGHUP, or a Ctrl+C, reaches it too, and it may end of it,
  // or answer, before the game has read its own signal.
  if (r && probed && Luna::QuitRequested()) {
    if (!DisplayLoss::Lost())
      LogPrintf("[Luna] the start ends before the first frame, as the game was asked to quit\n");
    SDL_DestroyRenderer(r);
    return nullptr;
  }
  return r;
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      g_quit = true;
      break;
    case SDL_WINDOWEVENT:
      // Shown, exposed, moved, resized, restored: whatever the window shows now, the next frame
      // is drawn whole.
      LunaBackend::ForgetLastFrame();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          g_active = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          g_active = true;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          g_quit = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The renderer lost its textures: drop our copies; each is made again from the pixels
      // the textures keep, the next time it is drawn.
      if (g_renderer) LunaBackend::Install(g_renderer);
      break;
    case SDL_AUDIODEVICEADDED:
      if (!e.adevice.iscapture) LunaSound::DeviceAdded();
      break;
    case SDL_AUDIODEVICEREMOVED:
      if (!e.adevice.iscapture) LunaSound::DeviceRemoved(e.adevice.which);
      break;
    case SDL_KEYDOWN:
      // A press reaches the window only where the player plays in it: the window is active again,
      // also where nobody reports the focus coming back (its window manager ended under it, and
      // the X server's own focus, which SDL does not report, follows the pointer).
      g_active = true;
      if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat)
        FullScreen::Toggle(g_window, g_renderer);
      break;
    case SDL_MOUSEBUTTONDOWN:
      g_active = true;
      break;
    default:
      break;
  }
  LunaInput::HandleEvent(&e);
}

void UpdateCaption() {
  Uint64 now = SDL_GetPerformanceCounter();
  Uint64 freq = SDL_GetPerformanceFrequency();
  g_frameTriangles = LunaBackend::TakeTriangleCount();
  g_secondTriangles += g_frameTriangles;
  ++g_secondFrames;
  const Uint64 elapsed = now - g_secondStart;
  if (elapsed < freq) return;
  if (Luna::ShowFpsInCaption && g_window) {
    // Rates over the time actually measured: the frame that closes the second lands a little
    // past it, and counting it against a plain second would show 61 at a steady 60.
    const double perSecond = static_cast<double>(freq) / static_cast<double>(elapsed);
    const int fps = static_cast<int>(g_secondFrames * perSecond + 0.5);
    const int pps = static_cast<int>(std::min(static_cast<double>(g_secondTriangles) * perSecond + 0.5, 2147483647.0));
    char caption[512];
    snprintf(caption, sizeof caption, "%s FPS[%d] PPS[%d] PPF[%d] PPF3D[%d]", Luna::WindowTitle.c_str(), fps, pps,
             static_cast<int>(std::min<uint64_t>(g_frameTriangles, 2147483647u)), 0);
    SDL_SetWindowTitle(g_window, caption);
  }
  g_secondStart = now;
  g_secondFrames = 0;
  g_secondTriangles = 0;
}

// A sleep wakes a little late, and by how much depends on the machine (tens of microseconds on
// bare metal, a couple of hundred in a virtual machine). The wait aims its sleep that much early
// and spins only what is left when the sleep did wake early: tens of microseconds, so each frame
// starts on time while the core idles. The lateness is learnt from the wait's own sleeps as a
// running mean; a wake far later than that is the machine busy elsewhere, which no aim foresees,
// so it counts as 1 ms at most.
struct SleepLateness {
  double mean = 150e-6;  // seconds
  void Note(double late) { mean += (std::clamp(late, 0.0, 1e-3) - mean) / 16; }
  double Margin() const { return std::clamp(mean, 20e-6, 1e-3); }
};
SleepLateness g_lateness;

// Waits until `target`: sleeps while more than the learnt lateness remains, then spins the rest
// when `spin` is set (and otherwise stops there, a little early at worst).
void WaitUntil(Uint64 target, bool spin) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= target) return;
    const Uint64 left = target - now;
    const Uint64 margin = static_cast<Uint64>(g_lateness.Margin() * static_cast<double>(freq));
    if (left <= margin) break;
    // The wait is at most a frame or two, so the product stays far inside 64 bits.
    const Uint64 request = left - margin;
    const Uint64 ns = request * 1000000000 / freq;
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    nanosleep(&ts, nullptr);
    const Uint64 slept = SDL_GetPerformanceCounter() - now;
    g_lateness.Note((static_cast<double>(slept) - static_cast<double>(request)) / static_cast<double>(freq));
  }
  while (spin && SDL_GetPerformanceCounter() < target) {
  }
}

void WaitForFrameTime() {
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 period = freq / static_cast<Uint64>(Luna::FrameRate > 0 ? Luna::FrameRate : 60);
  Uint64 now = SDL_GetPerformanceCounter();
  if (g_nextFrame == 0) g_nextFrame = now;
  if (now < g_nextFrame) WaitUntil(g_nextFrame, true);
  g_nextFrame += period;
  now = SDL_GetPerformanceCounter();
  g_frameStart = now;
  if (now > g_nextFrame + period) g_nextFrame = now;  // far behind: do not race to catch up
}

// Each frame is shown at the same distance after its start, so the drawing time, which changes
// from frame to frame (a software renderer redraws what changed), does not reach the interval
// between shown frames. The distance follows the longest recent drawing, falling back slowly
// (by half in about two seconds), plus half a millisecond, and is never more than 8 ms.
struct PresentPhase {
  double peak = 0;  // seconds
  double Distance(double drawing) {
    // A frame that loaded a stage counts as a long one, not as a lasting delay.
    peak = std::min(std::max(drawing, peak * 0.995), 8e-3);
    return std::min(peak + 0.5e-3, 8e-3);
  }
};
PresentPhase g_presentPhase;
}  // namespace

namespace Luna {
// The quit signals end the program through its normal shutdown from the very start of the boot
// on: a signal that comes while the archives are read is kept until the loop looks at it. SIGXCPU,
// the soft CPU-time limit's, is one of them: that limit is there so that a program may leave
// cleanly before the hard one. A signal the program was started with ignored (a background job's
// SIGINT, SIGHUP under nohup) stays ignored; one it was started with blocked is let through, or
// it would never arrive.
void InstallQuitSignals() {
  sigset_t unblock;
  sigemptyset(&unblock);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGXCPU}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
    sigaddset(&unblock, sig);
  }
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
}

bool QuitRequested() { return g_quit || g_quitSignal || DisplayLoss::Lost(); }

int Boot(const char* argv0, bool (*init)(), void (*main)()) {
  LunaMessageBox::RunHelperIfAsked();
  InstallQuitSignals();
  EnterProgramFolder(argv0);
  LunaFile::ClearPackSlots();
  if (!OpenDisplay()) {
    Shutdown();
    return 1;
  }
  if (!init()) {
    MessageBox("Failed to initialize User.", "ERROR");
    Shutdown();
    return 1;
  }
  // A box that stops the start names the lock in its own text: a start from a desktop sends the
  // log, which names it too, nowhere.
  std::string lockPath, lockReason, unwritable;
  switch (InstanceLock::Acquire(WindowTitle, lockPath, lockReason, unwritable)) {
    case InstanceLock::Lock::kTaken:
      if (!unwritable.empty()) {
        // As for a save folder that cannot be made: the player hears of it at once, and plays on.
        const std::string text = "The save folder cannot be written into (" + unwritable + "):\n" + LockFolder +
                                 "\nThe game runs on; nothing is saved until the folder can be written into.";
        MessageBox(text.c_str(), "ERROR", LockFolder.c_str());
      }
      break;
    case InstanceLock::Lock::kHeld:
      MessageBox(("Application already running.\n" + lockPath).c_str(), "ERROR", lockPath.c_str());
      Shutdown();
      return 1;
    case InstanceLock::Lock::kNoFolder:  // Acquire runs on without a save folder
    case InstanceLock::Lock::kFailed: {
      // Without the lock nothing keeps a second copy off the same saves.
      if (!lockReason.empty()) lockReason[0] = static_cast<char>(toupper(static_cast<unsigned char>(lockReason[0])));
      const std::string text =
          "The lock that keeps a second copy away could not be taken:\n" + lockPath + "\n" + lockReason + ".";
      MessageBox(text.c_str(), "ERROR", lockPath.c_str());
      Shutdown();
      return 1;
    }
  }
  if (!CreateMainWindow()) {
    // A compositor gone before the window: the start ends as a quit signal ends the game.
    const bool lost = DisplayLoss::Lost();
    if (!lost) SayNoWindow();
    Shutdown();
    InstanceLock::Release();
    return lost ? 0 : 1;
  }
  main();
  Shutdown();
  InstanceLock::Release();
  return 0;
}

bool Start() {
  if (!CreateMainWindow()) {
    if (!DisplayLoss::Lost()) SayNoWindow();
    return false;
  }
  if (!g_renderer) {
    std::string failures;
    g_renderer = CreateRenderer(failures);
    if (!g_renderer && (DisplayLoss::Lost() || QuitRequested())) return false;
    if (!g_renderer) {
      std::string text = std::string("Failed to create the renderer.\n") + failures;
      MessageBox(text.c_str(), "ERROR");
      return false;
    }
    SDL_RenderSetLogicalSize(g_renderer, ScreenWidth, ScreenHeight);
    LunaBackend::Install(g_renderer);
  }
  if ((UseFlags & 1) && !g_joysticksUp && SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
    g_joysticksUp = true;
    SDL_JoystickEventState(SDL_ENABLE);
  }
  // The pads attached now are open before the game reads its key map, which counts them.
  if (UseFlags & 1) LunaInput::Initialize();
  // Last: the sound device is opened on a thread of its own, and no two subsystems may be started
  // at once. No sound device: the game runs silent.
  if (UseFlags & 2) LunaSound::OpenDevice();
  g_quit = false;
  g_frames = 0;
  g_nextFrame = 0;
  g_frameStart = 0;
  g_secondStart = SDL_GetPerformanceCounter();
  g_secondFrames = 0;
  g_secondTriangles = 0;
  return true;
}

bool MessageLoop() {
  for (;;) {
    SDL_Event e;
    // A Wayland compositor that has gone is seen before SDL reads its events: a library SDL hands
    // them to may end the process there.
    if (g_window) DisplayLoss::Look();
    if (g_videoUp && !DisplayLoss::Lost()) {
      while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    LunaSound::Update();
    if (g_quit || g_quitSignal || !g_videoUp || DisplayLoss::Lost()) return false;
    if (g_frameLimit > 0 && g_frames >= static_cast<unsigned>(g_frameLimit)) return false;
    FullScreen::FollowDisplays(g_window, g_renderer);
    if (g_active) break;
    // Inactive: no frames; sleep until something happens to the window (on Wayland, until the
    // compositor sends something or goes: SDL's wait would read from it itself).
    if (!DisplayLoss::WaitOnCompositor(100) && SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
  }
  FullScreen::KeepWindowPlaced(g_window);
  if (g_pacing) WaitForFrameTime();
  UpdateCaption();
  LunaInput::Refresh();
  ++g_frames;
  return true;
}

void Exit() { g_quit = true; }

void Shutdown() {
  GlProbe::ReapLeftBehind();
  const bool soundClosed = LunaSound::CloseDevice();
  LunaSound::ReleaseAll();
  // Whatever the game left loaded goes with the platform.
  CSprite2D::FreeAll();
  CTexture::FreeAll();
  LunaBackend::Uninstall();
  LunaInput::Shutdown();  // closes the pads before their subsystem goes
  // Over a lost X connection SDL's teardown of the window waits for an answer that never comes,
  // and its video teardown closes SDL's other connection to that server, which meets Xlib's own
  // answer to a dead server, exit(1): that side is left as it is, to go with the process, which
  // ends right after.
  const bool keepVideo = DisplayLoss::Lost();
  // Likewise a sound device that did not close: SDL's teardown would wait for it for ever. Its
  // events stay up too: a helper may still be inside the audio subsystem's start, which starts
  // them, or its output may yet report a removal.
  const Uint32 keep =
      (keepVideo ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) | (soundClosed ? 0 : SDL_INIT_AUDIO | SDL_INIT_EVENTS);
  if (g_renderer && !keepVideo) SDL_DestroyRenderer(g_renderer);
  g_renderer = nullptr;
  if (g_window && !keepVideo) SDL_DestroyWindow(g_window);
  g_window = nullptr;
  FullScreen::Forget();
  if (g_joysticksUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  g_joysticksUp = false;
  if (g_videoUp && !keepVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  g_videoUp = false;
  g_active = false;
  g_quit = false;
  LunaFile::ClosePackFiles();
  if (keep) {
    SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~keep);
  } else {
    SDL_Quit();
  }
}

void* MemAlloc(size_t size) { return malloc(size); }
void MemFree(void* p) { free(p); }

void SetPacing(bool on) {
  g_pacing = on;
  g_frameStart = 0;
}
void SetFrameLimit(int frames) { g_frameLimit = frames; }
unsigned FrameCount() { return g_frames; }
void ForgetQuitSignal() { g_quitSignal = 0; }

void IgnoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }
void IgnoreFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: this one, as those below it are open by now.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}
}  // namespace Luna

SDL_Window* LunaMessageBox::ParentWindow() { return g_window; }

namespace LunaPacing {
void WaitToShowFrame() {
  if (!g_pacing || g_frameStart == 0) return;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  const double drawing = static_cast<double>(now - g_frameStart) / freq;
  const double distance = g_presentPhase.Distance(drawing);
  // Sleep only: waking a little early costs a few microseconds of steadiness, a spin a core.
  WaitUntil(g_frameStart + static_cast<Uint64>(distance * freq), false);
}
}  // namespace LunaPacing
