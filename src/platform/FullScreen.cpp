// SDL asks an X11 window manager for full screen and, at once, takes the display's size for the
// window's, whether or not anything grants it. With no window manager the window stays as it was
// while the renderer draws for the display's size: the window shows a corner of the picture, and
// leaving full screen never brings the right size back. So on X11 the game looks first: a window
// manager is whoever has asked for the redirection of the root window's children (only one
// client may), and it offers full screen where it lists the full-screen state among the ones it
// supports. SDL loads libX11 itself; its functions are looked up in the copy SDL has loaded, as
// the watch for a lost display does.
#include "platform/FullScreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
using InternAtom = Atom (*)(Display*, const char*, Bool);
using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                            unsigned long*, unsigned char**);
using Free = int (*)(void*);

// Whether the window manager on `root` lists the full-screen state among the ones it supports.
bool OffersFullScreen(void* x11, Display* display, Window root) {
  auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  auto property = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
  auto release = reinterpret_cast<Free>(dlsym(x11, "XFree"));
  if (!intern || !property || !release) return true;  // cannot tell: SDL asks, as it always did
  // Atoms nobody has named yet are not made here: then nobody supports them either.
  const Atom supported = intern(display, "_NET_SUPPORTED", True);
  const Atom fullScreen = intern(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullScreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool offered = false;
  if (property(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data) {
    // Xlib hands 32-bit items out as longs.
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    offered = type == XA_ATOM && format == 32 && std::find(atoms, atoms + count, fullScreen) != atoms + count;
  }
  if (data) release(data);
  return offered;
}
}  // namespace

namespace FullScreen {
Way WayFor(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
    return Way::kAsked;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return Way::kAsked;
  Way way = Way::kAsked;
  auto attributes = reinterpret_cast<GetAttributes>(dlsym(x11, "XGetWindowAttributes"));
  XWindowAttributes own{}, root{};
  Display* display = wm.info.x11.display;
  if (attributes && attributes(display, wm.info.x11.window, &own) && attributes(display, own.root, &root)) {
    if ((root.all_event_masks & SubstructureRedirectMask) == 0) way = Way::kLaidOver;
    else if (!OffersFullScreen(x11, display, own.root)) way = Way::kNone;
  }
  dlclose(x11);  // SDL keeps it loaded
  return way;
}

std::vector<SDL_Rect> DisplayBounds() {
  std::vector<SDL_Rect> bounds;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0) bounds.push_back(r);
  }
  return bounds;
}

SDL_Rect OnADisplay(const SDL_Rect& window, const std::vector<SDL_Rect>& displays) {
  // In 64 bits: a window far out, however broken its place, is only far.
  const int64_t cx = int64_t{window.x} + window.w / 2, cy = int64_t{window.y} + window.h / 2;
  const SDL_Rect* nearest = nullptr;
  double best = 0;
  for (const SDL_Rect& d : displays) {
    const int64_t dx = std::max<int64_t>({int64_t{d.x} - cx, 0, cx - (int64_t{d.x} + d.w - 1)});
    const int64_t dy = std::max<int64_t>({int64_t{d.y} - cy, 0, cy - (int64_t{d.y} + d.h - 1)});
    if (dx == 0 && dy == 0) return window;
    const double distance = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    if (!nearest || distance < best) {
      nearest = &d;
      best = distance;
    }
  }
  if (!nearest) return window;
  return SDL_Rect{nearest->x + (nearest->w - window.w) / 2, nearest->y + (nearest->h - window.h) / 2, window.w,
                  window.h};
}
}  // namespace FullScreen
