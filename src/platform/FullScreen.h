#pragma once
// How the window gets a full screen, and where it goes back to.
#include <SDL.h>

#include <vector>

namespace FullScreen {
enum class Way {
  // Asked of the window manager through SDL: every video driver but X11, and X11 with a window
  // manager that offers full screen.
  kAsked,
  // An X server with no window manager at all (a bare xinit, many VNC sessions): nobody would
  // grant SDL's request, yet SDL takes the display's size for the window's. The game lays the
  // window over its display itself, which the X server carries out at once.
  kLaidOver,
  // A window manager that offers no full screen: the window stays as it is.
  kNone,
};
Way WayFor(SDL_Window* window);

// The bounds of every display SDL knows now.
std::vector<SDL_Rect> DisplayBounds();

// `window` as it is where its centre lies on one of `displays`; else the same size centred on the
// display nearest to that centre (the first of equals). As it is where there is no display.
SDL_Rect OnADisplay(const SDL_Rect& window, const std::vector<SDL_Rect>& displays);
}  // namespace FullScreen
