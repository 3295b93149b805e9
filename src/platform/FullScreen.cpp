// The window's full screen, as Alt+Enter toggles it, and the window's place kept on a display
// around it: how full screen is had on this desktop, the displays' bounds, and the placement rules.
//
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
#include <X11/extensions/Xrandr.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/Luna.h"
#include "platform/LunaLog.h"

namespace {
using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
using InternAtom = Atom (*)(Display*, const char*, Bool);
using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                            unsigned long*, unsigned char**);
using Free = int (*)(void*);
using Sync = int (*)(Display*, Bool);
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

// The functions of the copy of libX11 SDL has loaded that the looks below need.
struct Xlib {
  InternAtom intern = nullptr;
  GetProperty property = nullptr;
  Free release = nullptr;
  Sync sync = nullptr;
  SetErrorHandler setErrorHandler = nullptr;
  explicit Xlib(void* x11)
      : intern(reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"))),
        property(reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"))),
        release(reinterpret_cast<Free>(dlsym(x11, "XFree"))),
        sync(reinterpret_cast<Sync>(dlsym(x11, "XSync"))),
        setErrorHandler(reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) {}
  bool Complete() const { return intern && property && release && sync && setErrorHandler; }
};

int Unanswered(Display*, XErrorEvent*) { return 0; }

// The 32-bit items of `window`'s property `name` of `type` (Xlib hands them out as longs); empty
// where it has none. A window that is gone (the one a window manager that died left named) is an
// error of the server's, which is no fault here and is kept out of the log.
std::vector<unsigned long> Items(const Xlib& x, Display* display, Window window, Atom name, Atom type) {
  std::vector<unsigned long> items;
  x.sync(display, False);
  const XErrorHandler before = x.setErrorHandler(Unanswered);
  Atom got = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (x.property(display, window, name, 0, 4096, False, type, &got, &format, &count, &after, &data) == Success && data &&
      got == type && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) x.release(data);
  x.sync(display, False);
  x.setErrorHandler(before);
  return items;
}

// Whether a window manager runs on `root` that lists the full-screen state among the ones it
// supports. The list stays on the root window after its window manager is gone (killed, or
// crashed) and would speak for the next one, which may offer no full screen: it counts only while
// the root window names a window of the window manager's that names itself in turn, as the
// desktop standard has it, and which goes with the window manager.
bool OffersFullScreen(void* x11, Display* display, Window root) {
  const Xlib x(x11);
  if (!x.Complete()) return true;  // cannot tell: SDL asks, as it always did
  // Atoms nobody has named yet are not made here: then nobody supports them either.
  const Atom supported = x.intern(display, "_NET_SUPPORTED", True);
  const Atom fullScreen = x.intern(display, "_NET_WM_STATE_FULLSCREEN", True);
  const Atom check = x.intern(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (supported == None || fullScreen == None || check == None) return false;
  const std::vector<unsigned long> named = Items(x, display, root, check, XA_WINDOW);
  if (named.size() != 1 || Items(x, display, named[0], check, XA_WINDOW) != named) return false;
  const std::vector<unsigned long> atoms = Items(x, display, root, supported, XA_ATOM);
  return std::find(atoms.begin(), atoms.end(), fullScreen) != atoms.end();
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

void ForgetFrame(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using ChangeProperty = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
  const Xlib x(x11);
  auto change = reinterpret_cast<ChangeProperty>(dlsym(x11, "XChangeProperty"));
  Display* display = wm.info.x11.display;
  // An atom nobody has named yet: no window manager ever put a frame's extents on anything.
  const Atom extents = x.Complete() && change ? x.intern(display, "_NET_FRAME_EXTENTS", True) : None;
  if (extents != None) {
    const std::vector<unsigned long> left = Items(x, display, wm.info.x11.window, extents, XA_CARDINAL);
    if (std::any_of(left.begin(), left.end(), [](unsigned long v) { return v != 0; })) {
      // Four zeros rather than no property: SDL keeps the last extents it read where the property
      // goes, and takes four new ones.
      const long none[4] = {0, 0, 0, 0};
      change(display, wm.info.x11.window, extents, XA_CARDINAL, 32, PropModeReplace,
             reinterpret_cast<const unsigned char*>(none), 4);
      x.sync(display, False);
      SDL_PumpEvents();  // SDL reads the change before it next moves the window
    }
  }
  dlclose(x11);  // SDL keeps it loaded
}
}  // namespace FullScreen

namespace {
// The monitors as the X server has them now, from its RandR extension (which SDL has loaded): SDL 2
// reads them once, at its start, and goes on with a monitor turned off, unplugged or given another
// resolution. False where they cannot be had so: not on X11, or no RandR.
bool XDisplayBounds(SDL_Window* window, std::vector<SDL_Rect>& bounds) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
    return false;
  void* randr = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!randr) return false;
  using GetResources = XRRScreenResources* (*)(Display*, Window);
  using FreeResources = void (*)(XRRScreenResources*);
  using GetCrtc = XRRCrtcInfo* (*)(Display*, XRRScreenResources*, RRCrtc);
  using FreeCrtc = void (*)(XRRCrtcInfo*);
  auto resources = reinterpret_cast<GetResources>(dlsym(randr, "XRRGetScreenResourcesCurrent"));
  auto freeResources = reinterpret_cast<FreeResources>(dlsym(randr, "XRRFreeScreenResources"));
  auto crtc = reinterpret_cast<GetCrtc>(dlsym(randr, "XRRGetCrtcInfo"));
  auto freeCrtc = reinterpret_cast<FreeCrtc>(dlsym(randr, "XRRFreeCrtcInfo"));
  XRRScreenResources* screen = nullptr;
  if (resources && freeResources && crtc && freeCrtc)
    screen = resources(wm.info.x11.display, wm.info.x11.window);
  if (screen) {
    bounds.clear();
    for (int i = 0; i < screen->ncrtc; ++i) {
      XRRCrtcInfo* info = crtc(wm.info.x11.display, screen, screen->crtcs[i]);
      // A monitor turned off keeps its controller, with no mode and no output.
      if (info && info->mode != None && info->noutput > 0 && info->width > 0 && info->height > 0)
        bounds.push_back(SDL_Rect{info->x, info->y, static_cast<int>(info->width), static_cast<int>(info->height)});
      if (info) freeCrtc(info);
    }
    freeResources(screen);
  }
  dlclose(randr);  // SDL keeps it loaded
  return screen && !bounds.empty();
}
}  // namespace

namespace FullScreen {
std::vector<SDL_Rect> DisplayBounds(SDL_Window* window) {
  std::vector<SDL_Rect> bounds;
  if (XDisplayBounds(window, bounds)) return bounds;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0) bounds.push_back(r);
  }
  return bounds;
}

const SDL_Rect* DisplayOf(const SDL_Rect& window, const std::vector<SDL_Rect>& displays, bool& centreOnIt) {
  // In 64 bits: a window far out, however broken its place, is only far.
  const int64_t cx = int64_t{window.x} + window.w / 2, cy = int64_t{window.y} + window.h / 2;
  const SDL_Rect* nearest = nullptr;
  double best = 0;
  centreOnIt = false;
  for (const SDL_Rect& d : displays) {
    const int64_t dx = std::max<int64_t>({int64_t{d.x} - cx, 0, cx - (int64_t{d.x} + d.w - 1)});
    const int64_t dy = std::max<int64_t>({int64_t{d.y} - cy, 0, cy - (int64_t{d.y} + d.h - 1)});
    if (dx == 0 && dy == 0) {
      centreOnIt = true;
      return &d;
    }
    const double distance = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    if (!nearest || distance < best) {
      nearest = &d;
      best = distance;
    }
  }
  return nearest;
}

SDL_Rect OnADisplay(const SDL_Rect& window, const std::vector<SDL_Rect>& displays) {
  bool centreOnIt = false;
  const SDL_Rect* d = DisplayOf(window, displays, centreOnIt);
  if (!d || centreOnIt) return window;
  // Centred; one larger than the display keeps its top-left (its title bar) on it.
  return SDL_Rect{d->x + std::max((d->w - window.w) / 2, 0), d->y + std::max((d->h - window.h) / 2, 0), window.w,
                  window.h};
}
}  // namespace FullScreen

namespace {
// The window's full screen: asked of the window manager through SDL, or laid over the display by
// the game itself where no window manager runs (FullScreen::WayFor). `windowed`: where the window
// was before, to go back to, and `borders` the window manager's frame round it then.
struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};
struct FullScreenState {
  bool laidOver = false;
  SDL_Rect windowed{};
  Borders borders;
  Uint64 nextLook = 0;     // laid over: when the displays' bounds are looked at again (SDL's ticks)
  std::vector<SDL_Rect> displays;  // laid over: the displays' bounds it was laid over by
  bool handedOver = false;  // the window manager's full screen, asked for after a lay-over
  // Laid over: what the last look found, which the next must find too before the window is
  // handed over (FullScreen::WayFor).
  FullScreen::Way lastLook = FullScreen::Way::kLaidOver;
  int watchedFrames = 0;   // frames left in which the window's place is looked at after leaving
  // Left a handed-over full screen: the place the window goes back to, looked at until it has been
  // moved there once more, moved away from it after it was seen there, or kPlacingFrames have been
  // drawn (PlaceAfterHandOver).
  bool placing = false;
  SDL_Rect placeAt{};
  int placingFrames = 0;  // frames left
  bool seenPlaced = false;
  SDL_Point placedInFrame{};  // where the window was in its frame when it was seen at its place
  bool saidLaidOver = false, saidNone = false;  // each said once a run in the log
} g_fullScreen;
// A window laid over its display looks at the displays' bounds twice a second: a display that
// changes its size (a VNC viewer resized, a monitor given another resolution) gets it laid over
// again; nothing else does, as a window manager that starts meanwhile places the window as it
// will, and is left the full screen where it offers one. Leaving full screen, the window's place
// is looked at for a second of frames: a window manager puts back the place it remembers from
// before the full screen a little after the game's own look, and that place may lie on a display
// unplugged meanwhile.
constexpr Uint64 kLaidOverLookMs = 500;
constexpr int kWatchedFramesAfterLeaving = 60;
// How long the place is looked at after leaving a handed-over full screen, in frames the game draws:
// the window manager moves the frame when it gets to it, on a busy machine seconds after the game
// asked, and the game itself draws fewer frames there. Half a minute at 60 frames a second, far
// past that; a window the player moves meanwhile ends it sooner.
constexpr int kPlacingFrames = 1800;

bool IsFullScreen(SDL_Window* window) {
  return g_fullScreen.laidOver || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

SDL_Rect WindowRect(SDL_Window* window) {
  SDL_Rect r{};
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.w, &r.h);
  return r;
}

// The window manager's frame round the window: none where no window manager runs, whatever one
// that died left on the window (FullScreen::ForgetFrame).
Borders WindowBorders(SDL_Window* window) {
  if (FullScreen::WayFor(window) == FullScreen::Way::kLaidOver) {
    FullScreen::ForgetFrame(window);
    return Borders{};
  }
  Borders b;
  if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return Borders{};
  return b;
}

// The window at `r` with its frame: what the player sees of it.
SDL_Rect Framed(const SDL_Rect& r, const Borders& b) {
  return SDL_Rect{r.x - b.left, r.y - b.top, r.w + b.left + b.right, r.h + b.top + b.bottom};
}

// The window at `at`, framed by `b`, where its frame's centre lies on a display; else in the middle
// of one, its title bar on it.
SDL_Rect PlaceOnADisplay(SDL_Window* window, const SDL_Rect& at, const Borders& b) {
  const SDL_Rect placed = FullScreen::OnADisplay(Framed(at, b), FullScreen::DisplayBounds(window));
  return SDL_Rect{placed.x + b.left, placed.y + b.top, at.w, at.h};
}

// The window over the display its centre lies on (or the nearest), as the X server has the
// displays now; false where no display is known.
bool LayOver(SDL_Window* window) {
  const std::vector<SDL_Rect> displays = FullScreen::DisplayBounds(window);
  const SDL_Rect now = WindowRect(window);
  bool centreOnIt = false;
  const SDL_Rect* display = FullScreen::DisplayOf(now, displays, centreOnIt);
  if (!display) return false;
  g_fullScreen.displays = displays;
  if (!SDL_RectEquals(display, &now)) {
    SDL_SetWindowPosition(window, display->x, display->y);
    SDL_SetWindowSize(window, display->w, display->h);
  }
  return true;
}

// Over the display the window is on, or as near to full screen as this desktop grants.
void EnterFullScreen(SDL_Window* window) {
  switch (FullScreen::WayFor(window)) {
    case FullScreen::Way::kAsked:
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      break;
    case FullScreen::Way::kLaidOver: {
      if (!LayOver(window)) break;
      if (!g_fullScreen.saidLaidOver)
        LogPrintf("[Luna] no window manager runs on this display to grant full screen: the game lays its window "
                  "over the display itself\n");
      g_fullScreen.saidLaidOver = true;
      SDL_RaiseWindow(window);
      g_fullScreen.laidOver = true;
      g_fullScreen.lastLook = FullScreen::Way::kLaidOver;
      g_fullScreen.nextLook = SDL_GetTicks64() + kLaidOverLookMs;
      break;
    }
    case FullScreen::Way::kNone:
      if (!g_fullScreen.saidNone)
        LogPrintf("[Luna] the window manager offers no full screen: the game stays in its window\n");
      g_fullScreen.saidNone = true;
      break;
  }
}

// Back to the window as it was; a window whose centre would lie on no display (its display is gone,
// unplugged under the full screen) goes to the middle of one, and is looked at again for a while.
void LeaveFullScreen(SDL_Window* window) {
  const SDL_Rect back = PlaceOnADisplay(window, g_fullScreen.windowed, g_fullScreen.borders);
  const bool moved = !SDL_RectEquals(&back, &g_fullScreen.windowed);
  g_fullScreen.watchedFrames = kWatchedFramesAfterLeaving;
  if (g_fullScreen.laidOver) {
    g_fullScreen.laidOver = false;
    SDL_SetWindowSize(window, back.w, back.h);
    SDL_SetWindowPosition(window, back.x, back.y);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  if (g_fullScreen.handedOver) {
    // SDL may have taken the laid-over size for the one to go back to.
    g_fullScreen.handedOver = false;
    SDL_SetWindowSize(window, back.w, back.h);
    SDL_SetWindowPosition(window, back.x, back.y);
    g_fullScreen.placing = true;
    g_fullScreen.placeAt = back;
    g_fullScreen.placingFrames = kPlacingFrames;
    g_fullScreen.seenPlaced = false;
    return;
  }
  if (moved) SDL_SetWindowPosition(window, back.x, back.y);
}

bool SameBounds(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SDL_Rect& p, const SDL_Rect& q) { return SDL_RectEquals(&p, &q) == SDL_TRUE; });
}

// A window manager has started under the window laid over its display (the desktop restarting one
// that crashed): it places the window as it will, and laying the window over again would fight it
// for ever. Where it offers full screen, the full screen becomes its own, asked for from the window
// as it was before (which SDL takes as the one to go back to); where it offers none, the window
// goes back.
void HandOver(SDL_Window* window, FullScreen::Way way) {
  if (way == FullScreen::Way::kNone) {
    LogPrintf("[Luna] a window manager that offers no full screen now runs on this display: the game goes back to "
              "its window\n");
    LeaveFullScreen(window);
    return;
  }
  LogPrintf("[Luna] a window manager now runs on this display: the full screen is asked of it\n");
  g_fullScreen.laidOver = false;
  g_fullScreen.handedOver = true;
  SDL_SetWindowSize(window, g_fullScreen.windowed.w, g_fullScreen.windowed.h);
  SDL_SetWindowPosition(window, g_fullScreen.windowed.x, g_fullScreen.windowed.y);
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}
// Where the X server has `window`'s own top-left, and the outer top-left of the window manager's
// frame round it (its own where it has none); false where it is no X11 window or cannot be asked.
bool XPlace(SDL_Window* window, SDL_Point& own, SDL_Point& frame) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
    return false;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return false;
  using Translate = Bool (*)(Display*, Window, Window, int, int, int*, int*, Window*);
  using QueryTree = Status (*)(Display*, Window, Window*, Window*, Window**, unsigned int*);
  const Xlib x(x11);
  auto attributes = reinterpret_cast<GetAttributes>(dlsym(x11, "XGetWindowAttributes"));
  auto translate = reinterpret_cast<Translate>(dlsym(x11, "XTranslateCoordinates"));
  auto tree = reinterpret_cast<QueryTree>(dlsym(x11, "XQueryTree"));
  Display* display = wm.info.x11.display;
  if (!x.Complete()) {
    dlclose(x11);
    return false;
  }
  // A frame that goes meanwhile (its window manager ending) is an error of the server's, which is
  // no fault here and is kept out of the log.
  x.sync(display, False);
  const XErrorHandler before = x.setErrorHandler(Unanswered);
  XWindowAttributes a{};
  Window child = 0, top = wm.info.x11.window;
  bool known = attributes && translate && tree && attributes(display, top, &a) &&
               translate(display, top, a.root, 0, 0, &own.x, &own.y, &child);
  // The frame: the window's ancestor just below the root window.
  for (int depth = 0; known && depth < 16; ++depth) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    known = tree(display, top, &root, &parent, &children, &n) != 0;
    if (children) x.release(children);
    if (!known || parent == root || parent == 0) break;
    top = parent;
  }
  // Its outer top-left, its border included, as a move of the frame places it.
  if (known) known = attributes(display, top, &a) != 0;
  if (known && top != wm.info.x11.window) {
    frame.x = a.x;
    frame.y = a.y;
  } else if (known) {
    frame = own;
  }
  x.sync(display, False);
  x.setErrorHandler(before);
  dlclose(x11);  // SDL keeps it loaded
  return known;
}

// After leaving a full screen handed over to a window manager that started under the laid-over
// window: SDL moves a framed window by its own top-left only where it has read the frame's extents,
// which it may not have for a frame the window manager made meanwhile (a busy machine, or the frame
// made before the game's look); the window manager then takes the place for its frame's, and the
// window lands a title bar lower, and lower again each time. SDL keeps the place it asked for as
// the window's, so the X server is asked: where the frame stands where the window was to, the window
// is moved once more by what the frame adds. The window at its place is no end of the looks: the
// window manager first puts back the place it had before the full screen, which may be that one,
// and takes the game's move after, on a busy machine seconds later. The looks end once the window
// has been moved back, where it leaves its place after it was seen there (the player moving it), or
// after kPlacingFrames. False once they have ended.
bool PlaceAfterHandOver(SDL_Window* window) {
  if (!g_fullScreen.placing) return false;
  const SDL_Rect& want = g_fullScreen.placeAt;
  SDL_Point own{}, frame{};
  if (--g_fullScreen.placingFrames < 0 || !XPlace(window, own, frame)) {
    g_fullScreen.placing = false;
    return false;
  }
  const bool placed = own.x == want.x && own.y == want.y, frameThere = frame.x == want.x && frame.y == want.y;
  const SDL_Point inFrame{own.x - frame.x, own.y - frame.y};
  if (placed) {
    g_fullScreen.seenPlaced = true;
    g_fullScreen.placedInFrame = inFrame;
  }
  if (placed || !frameThere) {
    // Not moved yet, or not wrongly. Moved elsewhere in the same frame after it was at its place is
    // the player's move (a window manager between two steps of its own may show the frame moved and
    // the window not yet in it): that ends the looks, as the place is the player's from then on.
    const SDL_Point& before = g_fullScreen.placedInFrame;
    if (!placed && g_fullScreen.seenPlaced && inFrame.x == before.x && inFrame.y == before.y)
      g_fullScreen.placing = false;
    return g_fullScreen.placing;
  }
  g_fullScreen.placing = false;
  // The frame goes where the window's own top-left is to be, less what the frame adds; SDL takes off
  // the frame's extents it has read by now (on a busy machine, often these), and moves the frame
  // by what is left.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = 0;
  SDL_SetWindowPosition(window, want.x - (own.x - frame.x) + left, want.y - (own.y - frame.y) + top);
  return false;
}
}  // namespace

namespace FullScreen {
void FollowDisplays(SDL_Window* window, SDL_Renderer* renderer) {
  if (!window || !g_fullScreen.laidOver) return;
  const Uint64 now = SDL_GetTicks64();
  if (now < g_fullScreen.nextLook) return;
  g_fullScreen.nextLook = now + kLaidOverLookMs;
  const Way way = WayFor(window), lastLook = std::exchange(g_fullScreen.lastLook, way);
  if (way != Way::kLaidOver) {
    // Only where two looks in a row agree: a window manager that is starting takes the root's
    // redirection before it names the window that shows what it offers, and a look in between
    // would take it for one without full screen, for good.
    if (way != lastLook) return;
    HandOver(window, way);
    if (renderer) SDL_RenderSetLogicalSize(renderer, Luna::ScreenWidth, Luna::ScreenHeight);
    return;
  }
  if (SameBounds(DisplayBounds(window), g_fullScreen.displays)) return;
  const SDL_Rect before = WindowRect(window);
  LayOver(window);
  const SDL_Rect after = WindowRect(window);
  if (!SDL_RectEquals(&before, &after) && renderer)
    SDL_RenderSetLogicalSize(renderer, Luna::ScreenWidth, Luna::ScreenHeight);
}

void KeepWindowPlaced(SDL_Window* window) {
  if (!window || g_fullScreen.laidOver || IsFullScreen(window)) return;
  if (PlaceAfterHandOver(window) || g_fullScreen.watchedFrames <= 0) return;
  --g_fullScreen.watchedFrames;
  const SDL_Rect now = WindowRect(window);
  const SDL_Rect placed = PlaceOnADisplay(window, now, WindowBorders(window));
  if (!SDL_RectEquals(&placed, &now)) SDL_SetWindowPosition(window, placed.x, placed.y);
}

void Toggle(SDL_Window* window, SDL_Renderer* renderer) {
  if (!window) return;
  if (IsFullScreen(window)) {
    LeaveFullScreen(window);
  } else {
    g_fullScreen.windowed = WindowRect(window);
    g_fullScreen.borders = WindowBorders(window);
    g_fullScreen.watchedFrames = 0;
    g_fullScreen.handedOver = false;
    g_fullScreen.placing = false;
    EnterFullScreen(window);
  }
  if (renderer) SDL_RenderSetLogicalSize(renderer, Luna::ScreenWidth, Luna::ScreenHeight);
}

void Forget() { g_fullScreen = FullScreenState{}; }
}  // namespace FullScreen
