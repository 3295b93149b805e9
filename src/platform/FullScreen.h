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

// A window manager that died (killed, or crashed) leaves its frame's extents on the window
// (_NET_FRAME_EXTENTS), and SDL goes on moving the window by them, as if a frame were still round
// it: on X11 they are set to none, and SDL reads that before it moves the window again. For a
// window no window manager runs for.
void ForgetFrame(SDL_Window* window);

// The bounds of every display there is now: on X11 as the X server has them (SDL 2 keeps those of
// its start: a monitor turned off or given another resolution would not count), elsewhere SDL's.
std::vector<SDL_Rect> DisplayBounds(SDL_Window* window);

// The display `window`'s centre lies on (`centreOnIt`), else the one nearest to that centre (the
// first of equals); null where there is none.
const SDL_Rect* DisplayOf(const SDL_Rect& window, const std::vector<SDL_Rect>& displays, bool& centreOnIt);

// `window` as it is where its centre lies on one of `displays`; else the same size centred on the
// display nearest to that centre, its top-left kept on that display where it is the larger. As it
// is where there is no display.
SDL_Rect OnADisplay(const SDL_Rect& window, const std::vector<SDL_Rect>& displays);

// Alt+Enter: `window` into full screen (asked of the window manager, or laid over its display by
// the game itself, as WayFor finds), or back to where it was. `renderer` draws into it, and is
// given its logical size again for the window's new size.
void Toggle(SDL_Window* window, SDL_Renderer* renderer);
// Each pass of the message loop, whether frames run or not: a window laid over its display looks
// twice a second at the displays' bounds, and is laid over again where they changed; and at
// whether a window manager runs now (one started later, the desktop restarting the one that
// crashed), which is left the window then, once two looks in a row have found the same: the full
// screen becomes its own where it offers one (SDL asks it), and the window goes back where it
// offers none.
void FollowDisplays(SDL_Window* window, SDL_Renderer* renderer);
// Once a frame: a window that has just left full screen is put on a display where it was put back
// on none.
void KeepWindowPlaced(SDL_Window* window);
// The window is gone: its full screen's state goes with it.
void Forget();
}  // namespace FullScreen
