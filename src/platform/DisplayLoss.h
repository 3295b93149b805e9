#pragma once
// A desktop that goes away under the game (the X server ends or crashes, the session closes).
struct SDL_Window;

namespace DisplayLoss {
// From now on a lost connection to the window's X server ends the game as a quit signal does
// (the message loop stops, the shutdown runs and writes the global save, status 0) instead of
// Xlib ending the process on the spot; a request the server refuses is logged and play goes on.
// Nothing on other video drivers.
// On Wayland the look is the game's own (Look), as the compositor's end is met first, where SDL
// reads its events, by libdecor's GTK plugin (SDL 3's window frames), which ends the process then.
void Watch(SDL_Window* window);
// On Wayland, as soon as SDL's video has started and before any window, where SDL says which
// connection it has (SDL 3 underneath sdl2-compat does; SDL 2 says it only for a window, from
// Watch on): Look and WaitOnCompositor watch it from then on. Nothing elsewhere.
void WatchVideo();
// On Wayland: whether the compositor has gone (SDL's connection to it hung up), before SDL reads
// from it; the connection counts as lost then. Nothing elsewhere.
void Look();
// On Wayland: waits up to `ms` for the compositor to send something or go, without reading it,
// and true; false elsewhere, having waited for nothing.
bool WaitOnCompositor(int ms);
bool Lost();             // the connection was lost: the message loop ends
int RefusedRequests();   // how many requests the X server answered with an error, up to INT_MAX
void SetRefusedRequestsForTest(int count);
}  // namespace DisplayLoss
