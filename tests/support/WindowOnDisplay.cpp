/*
 * Finds and acts on a program's window on an X display for tests. The constructor opens the
 * display and installs an error handler that ignores refused requests, so calls fail instead of
 * ending the test program. Find searches the window tree for the window whose _NET_WM_PID matches
 * a process; Geometry, Lit, PressAltEnter, Move and Type then work on that window.
 * WindowManagerRuns and FramesNewWindows check for a window manager, and Type uses XTest loaded at
 * run time.
 */
#include "support/WindowOnDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
Display* Of(void* d) { return static_cast<Display*>(d); }

// The window changes under the test's looks (the game resizes it, or ends): a request that meets
// it between two states (an image of the size it had a moment ago) is refused, which Xlib's own
// handler answers by ending the test program. Here the call fails instead, and is tried again.
int Refused(Display*, XErrorEvent*) { return 0; }

// The _NET_WM_PID of `window`, or 0.
unsigned long PidOf(Display* d, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long pid = 0;
  // Accepted only as one 32-bit CARDINAL; Xlib returns format-32 property data as an array of
  // longs, hence the unsigned long read.
  if (XGetWindowProperty(d, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && type == XA_CARDINAL && format == 32 && count == 1)
    pid = *reinterpret_cast<const unsigned long*>(data);
  if (data) XFree(data);
  return pid;
}

// `window` or one of the windows inside it (a window manager's frame holds the program's).
Window FindIn(Display* d, Window window, Atom pidAtom, unsigned long pid, int depth) {
  // The depth bounds the search: Find passes 2, covering the root, its children and their
  // children.
  if (PidOf(d, window, pidAtom) == pid) return window;
  if (depth == 0) return 0;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(d, window, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) found = FindIn(d, children[i], pidAtom, pid, depth - 1);
  }
  if (children) XFree(children);
  return found;
}
}  // namespace

WindowOnDisplay::WindowOnDisplay(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  // The handler is process-wide; the previous one is kept and put back after the display is
  // closed.
  if (display_) previous_ = reinterpret_cast<void (*)()>(XSetErrorHandler(Refused));
}

WindowOnDisplay::~WindowOnDisplay() {
  if (!display_) return;
  XCloseDisplay(Of(display_));
  XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

bool WindowOnDisplay::Find(pid_t pid) {
  if (!display_) return false;
  Display* d = Of(display_);
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  window_ = FindIn(d, DefaultRootWindow(d), pidAtom, static_cast<unsigned long>(pid), 2);
  return window_ != 0;
}

bool WindowOnDisplay::Geometry(Box& box) const {
  if (!display_ || !window_) return false;
  Display* d = Of(display_);
  XWindowAttributes a{};
  Window child = 0;
  if (!XGetWindowAttributes(d, window_, &a) ||
      !XTranslateCoordinates(d, window_, a.root, 0, 0, &box.x, &box.y, &child))
    return false;
  box.w = a.width;
  box.h = a.height;
  return true;
}

bool WindowOnDisplay::Lit(Box& box) const {
  Box where;
  if (!Geometry(where)) return false;
  Display* d = Of(display_);
  // Null when the window changed size meanwhile; the ignored error turns that refusal into a false
  // return.
  XImage* image = XGetImage(d, window_, 0, 0, static_cast<unsigned>(where.w), static_cast<unsigned>(where.h), AllPlanes,
                            ZPixmap);
  if (!image) return false;
  // Only colour bits count, so padding or alpha bits never make a pixel lit.
  const unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
  // The bounds start past the far edges, so the first lit pixel sets all four; lit pixels only at
  // (10,5) and (12,8) give box {10,5,3,4}.
  int left = where.w, top = where.h, right = -1, bottom = -1;
  for (int y = 0; y < where.h; ++y)
    for (int x = 0; x < where.w; ++x) {
      if ((XGetPixel(image, x, y) & colour) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  XDestroyImage(image);
  if (right < 0) return false;
  box = Box{left, top, right - left + 1, bottom - top + 1};
  return true;
}

bool WindowOnDisplay::PressAltEnter() const {
  if (!display_ || !window_) return false;
  Display* d = Of(display_);
  const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L), enter = XKeysymToKeycode(d, XK_Return);
  if (alt == 0 || enter == 0) return false;
  const struct {
    int type;
    KeyCode key;
    unsigned int state;
  } steps[] = {{KeyPress, alt, 0}, {KeyPress, enter, Mod1Mask}, {KeyRelease, enter, Mod1Mask}, {KeyRelease, alt, Mod1Mask}};
  for (const auto& s : steps) {
    XEvent e{};
    e.xkey.type = s.type;
    e.xkey.display = d;
    e.xkey.window = window_;
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.subwindow = None;
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    e.xkey.keycode = s.key;
    e.xkey.state = s.state;
    if (!XSendEvent(d, window_, True, s.type == KeyPress ? KeyPressMask : KeyReleaseMask, &e)) return false;
  }
  XFlush(d);
  return true;
}

bool WindowOnDisplay::Move(int x, int y) const {
  if (!display_ || !window_) return false;
  // Only flushed, not confirmed; true means the request was sent.
  XMoveWindow(Of(display_), window_, x, y);
  XFlush(Of(display_));
  return true;
}

bool WindowOnDisplay::WindowManagerRuns() const {
  if (!display_) return false;
  XWindowAttributes root{};
  // Only one client can select SubstructureRedirect on the root, so seeing it in the root's event
  // masks shows a window manager holds it.
  return XGetWindowAttributes(Of(display_), DefaultRootWindow(Of(display_)), &root) &&
         (root.all_event_masks & SubstructureRedirectMask) != 0;
}

bool WindowOnDisplay::Framed() const {
  if (!display_ || !window_) return false;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(Of(display_), window_, &root, &parent, &children, &n)) return false;
  if (children) XFree(children);
  // A parent other than the root means the window was reparented into a frame.
  return parent != root;
}

bool WindowOnDisplay::FramesNewWindows(int seconds) const {
  if (!display_) return false;
  Display* d = Of(display_);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Each attempt maps a fresh probe and waits twice as long as the last (2, 4, 8 seconds), never
  // past the overall end; the loop leaves only through a return.
  for (auto patience = std::chrono::seconds(2);; patience *= 2) {
    const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 16, 16, 0, 0, 0);
    // Its place and size the user's, which a window manager that asks where to put a window (twm,
    // grabbing the server meanwhile) takes as they are.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.width = hints.height = 16;
    XSetWMNormalHints(d, probe, &hints);
    XMapWindow(d, probe);
    XFlush(d);
    bool framed = false;
    const auto retry = std::chrono::steady_clock::now() + patience;
    while (!framed && std::chrono::steady_clock::now() < std::min(retry, end)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Window root = 0, parent = 0;
      Window* children = nullptr;
      unsigned int n = 0;
      framed = XQueryTree(d, probe, &root, &parent, &children, &n) && parent != root;
      if (children) XFree(children);
    }
    XDestroyWindow(d, probe);
    // Waits until the probe is destroyed on the server, so no earlier probe remains when the next
    // is mapped.
    XSync(d, False);
    if (framed) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

namespace {
// XTest's XTestFakeKeyEvent, from the library x11-utils and most desktops bring (the test
// programs link no X library but libX11).
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);
FakeKey FakeKeyEvent() {
  // Loaded once for the process and kept; null where libXtst is not installed.
  static void* const xtst = dlopen("libXtst.so.6", RTLD_NOW);
  return xtst ? reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
}
}  // namespace

bool WindowOnDisplay::CanType() { return FakeKeyEvent() != nullptr; }

bool WindowOnDisplay::Type(const char* keysym, bool down) const {
  const FakeKey fake = FakeKeyEvent();
  Box where;
  if (!fake || !Geometry(where)) return false;
  Display* d = Of(display_);
  const KeyCode key = XKeysymToKeycode(d, XStringToKeysym(keysym));
  if (key == 0) return false;
  XWarpPointer(d, None, window_, 0, 0, 0, 0, where.w / 2, where.h / 2);
  // The fake key reaches whichever window the server gives input to; a zero return from XTest
  // counts as failure.
  if (!fake(d, key, down ? True : False, CurrentTime)) return false;
  XFlush(d);
  return true;
}
