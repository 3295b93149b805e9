#pragma once
// A desktop that goes away under the game (the X server ends or crashes, the session closes).
struct SDL_Window;

namespace DisplayLoss {
// From now on a lost connection to the window's X server ends the game as a quit signal does
// (the message loop stops, the shutdown runs and writes the global save, status 0) instead of
// Xlib ending the process on the spot; a request the server refuses is logged and play goes on.
// Nothing on other video drivers.
void Watch(SDL_Window* window);
bool Lost();             // the connection was lost: the message loop ends
int RefusedRequests();   // how many requests the X server answered with an error, up to INT_MAX
void SetRefusedRequestsForTest(int count);
}  // namespace DisplayLoss
