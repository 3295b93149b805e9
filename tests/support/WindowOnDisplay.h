#pragma once
// A program's window on an X server of the test's own, seen from outside as a player sees it:
// where it lies, what it shows, and keys pressed in it. No X header here: the test programs
// compile their files together, where X11's macros would reach the files after one that had them.
#include <sys/types.h>

#include <string>

class WindowOnDisplay {
 public:
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
  };
  explicit WindowOnDisplay(const std::string& display);  // ":N"
  ~WindowOnDisplay();
  WindowOnDisplay(const WindowOnDisplay&) = delete;
  WindowOnDisplay& operator=(const WindowOnDisplay&) = delete;
  bool Connected() const { return display_ != nullptr; }
  // The window process `pid` has put up (named by its _NET_WM_PID), once there is one.
  bool Find(pid_t pid);
  // The window's place on the screen and its size.
  bool Geometry(Box& box) const;
  // The smallest box holding every pixel of the window that is not black, in the window's own
  // coordinates; false where it shows only black or cannot be read.
  bool Lit(Box& box) const;
  // Alt+Enter, pressed and released in the window.
  bool PressAltEnter() const;
  // The window asked to move its top-left (inside any frame) to `x`, `y`.
  bool Move(int x, int y) const;
  // Whether a window manager runs on the display (a client has the root window's redirection),
  // and whether one has put the window in a frame of its own.
  bool WindowManagerRuns() const;
  bool Framed() const;
  // Whether the window manager frames a window put up now: a small window of the test's own,
  // mapped, waited for until it is in a frame, and destroyed; another is put up where one was not
  // framed within a while (two seconds, twice that the next time). A window manager holds the
  // root's redirection well before it manages windows, and may lose a window mapped in between
  // (openbox loading its fonts on a first start, with no font cache yet), which SDL 2 then waits
  // for without end as the window is made. False where none was framed within `seconds`.
  bool FramesNewWindows(int seconds) const;
  // Whether keys can be pressed as from the keyboard (the XTest extension's library is here).
  static bool CanType();
  // The pointer put in the middle of the window and `keysym` (X's name, "z") pressed or released
  // as from the keyboard: it goes where the X server's focus sends it.
  bool Type(const char* keysym, bool down) const;

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
  void (*previous_)() = nullptr;  // Xlib's error handler before this one's (its type is X11's)
};
