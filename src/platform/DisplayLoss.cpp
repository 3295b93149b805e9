// Xlib's answer to a connection it has lost is to end the process (status 1) from inside
// whatever call found out, which would cost the session's play time, deaths, achievements and
// option changes the shutdown writes. Since libX11 1.7 a program may give Xlib an exit handler of
// its own; when it returns, the connection is marked dead and every later call on it does
// nothing, so the game can leave through its normal shutdown. SDL loads libX11 itself, so its
// functions are looked up in the copy SDL has loaded (none loaded: not on X11, nothing to do).
//
// A server on its way out can also answer a request of ours with an error before it drops the
// connection (it frees the window first: a buffer swap then fails with a bad drawable), and
// Xlib's default answer to any such error is the same exit(1). The game's requests are SDL's
// own, so an error there is nothing the game could mend: it is logged and play goes on (and
// ends through the shutdown once the connection is gone).
//
// On Wayland SDL reads a compositor's end itself and reports it as a quit, but SDL 3 hands the
// events to libdecor first, and the GTK plugin libdecor loads for the window's frame has its own
// connection to the compositor, whose end GTK meets by ending the process (status 1) at once. So
// the game looks at SDL's connection before each time SDL reads events: hung up, the display is
// lost, and nothing reads from it any more.
#include "platform/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <climits>
#include <cstring>

#include "platform/LunaLog.h"

namespace {
bool g_lost = false;
int g_waylandFd = -1;  // SDL's connection to its Wayland compositor, where it has one
int g_protocolErrors = 0;
constexpr int kLoggedErrors = 3;  // an error repeated each frame would fill the log

int OnIOError(Display*) {
  if (!g_lost) LogPrintf("【Luna】 the connection to the display was lost: the game ends as on a quit signal\n");
  g_lost = true;
  return 0;
}

// Called by Xlib after the handler above in place of its exit(1): returning leaves the
// connection dead and the program running.
void OnIOErrorExit(Display*, void*) { g_lost = true; }

int OnProtocolError(Display*, XErrorEvent* e) {
  if (g_protocolErrors < kLoggedErrors)
    LogPrintf("【Luna】 the display refused a request (error %d, request %d.%d): the game goes on\n",
              static_cast<int>(e->error_code), static_cast<int>(e->request_code), static_cast<int>(e->minor_code));
  else if (g_protocolErrors == kLoggedErrors)
    LogPrintf("【Luna】 the display refused more requests: further refusals are not logged\n");
  // Held at its limit: wrapped round below zero, every refusal would be logged again.
  if (g_protocolErrors < INT_MAX) ++g_protocolErrors;
  return 0;
}

// SDL's connection to its Wayland compositor, from the copy of libwayland-client SDL has loaded.
void WatchWayland(wl_display* display) {
  void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!wayland) return;
  using GetFd = int (*)(wl_display*);
  if (auto getFd = reinterpret_cast<GetFd>(dlsym(wayland, "wl_display_get_fd"))) g_waylandFd = getFd(display);
  dlclose(wayland);  // SDL keeps it loaded
}

// SDL 3 (underneath sdl2-compat) names its Wayland connection among its global properties as soon
// as its video has started; SDL 2 names it only with a window.
wl_display* VideoWaylandDisplay() {
  void* sdl3 = dlopen("libSDL3.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!sdl3) return nullptr;
  using GetGlobalProperties = Uint32 (*)();
  using GetPointerProperty = void* (*)(Uint32, const char*, void*);
  auto global = reinterpret_cast<GetGlobalProperties>(dlsym(sdl3, "SDL_GetGlobalProperties"));
  auto pointer = reinterpret_cast<GetPointerProperty>(dlsym(sdl3, "SDL_GetPointerProperty"));
  void* display = global && pointer ? pointer(global(), "SDL.video.wayland.wl_display", nullptr) : nullptr;
  dlclose(sdl3);  // sdl2-compat keeps it loaded
  return static_cast<wl_display*>(display);
}
}  // namespace

namespace DisplayLoss {
void WatchVideo() {
  const char* video = SDL_GetCurrentVideoDriver();
  if (g_waylandFd >= 0 || !video || strcmp(video, "wayland") != 0) return;
  if (wl_display* display = VideoWaylandDisplay()) WatchWayland(display);
}

void Watch(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  g_waylandFd = -1;
  if (!window || !SDL_GetWindowWMInfo(window, &wm)) return;
  if (wm.subsystem == SDL_SYSWM_WAYLAND && wm.info.wl.display) WatchWayland(wm.info.wl.display);
  if (wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using SetExit = void (*)(Display*, XIOErrorExitHandler, void*);
  using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  auto setExit = reinterpret_cast<SetExit>(dlsym(x11, "XSetIOErrorExitHandler"));
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
  auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  // SDL's own handler (it puts the desktop's display mode back) ends in Xlib's default one,
  // the exit; the game changes no display mode, so nothing of it is lost.
  if (setErrorHandler) setErrorHandler(OnProtocolError);
  // Without the exit handler (libX11 before 1.7) Xlib ends the process whatever the handler does.
  if (setExit && setHandler) {
    setHandler(OnIOError);
    setExit(wm.info.x11.display, OnIOErrorExit, nullptr);
  }
  dlclose(x11);  // SDL keeps it loaded
}

void Look() {
  if (g_lost || g_waylandFd < 0) return;
  pollfd connection{g_waylandFd, 0, 0};  // a hang-up is always reported
  if (poll(&connection, 1, 0) <= 0 || (connection.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  LogPrintf("【Luna】 the connection to the display was lost: the game ends as on a quit signal\n");
  g_lost = true;
}

bool WaitOnCompositor(int ms) {
  if (g_lost || g_waylandFd < 0) return false;
  pollfd connection{g_waylandFd, POLLIN, 0};
  poll(&connection, 1, ms);  // a quit signal cuts it short
  return true;
}

bool Lost() { return g_lost; }
int RefusedRequests() { return g_protocolErrors; }
void SetRefusedRequestsForTest(int count) { g_protocolErrors = count; }
}  // namespace DisplayLoss
