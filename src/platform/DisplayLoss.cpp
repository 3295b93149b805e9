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
#include "platform/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <climits>

#include "platform/LunaLog.h"

namespace {
bool g_lost = false;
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
}  // namespace

namespace DisplayLoss {
void Watch(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return;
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

bool Lost() { return g_lost; }
int RefusedRequests() { return g_protocolErrors; }
void SetRefusedRequestsForTest(int count) { g_protocolErrors = count; }
}  // namespace DisplayLoss
