#pragma once
// How Luna::MessageBox reaches the screen. Platform-internal: game code calls Luna::MessageBox.
//
// On a desktop the box is shown by a helper process: the program started again by itself, which
// shows the one box and ends. The program waits for it while watching for a quit signal, and on
// one takes the helper down with everything it started. The helper is a fresh program (started
// through exec), so it holds none of the program's files: the single-instance locks are opened
// close-on-exec and stay with the program alone.
struct SDL_Window;

namespace LunaMessageBox {
enum class State { Open, Closed, Failed };

// The service that puts a box on the screen; tests put a fake in `Display`.
struct Service {
  // Puts the box up (over `parent`, the program's window, when there is one) and returns at
  // once; false when no box can be shown here.
  bool (*open)(const char* text, const char* caption, SDL_Window* parent);
  // After open: Open while the box is up, Closed once the player closed it, Failed when it
  // could not be shown after all.
  State (*poll)();
  // Takes the open box down: the wait for it was given up.
  void (*abandon)();
};
extern Service Display;
extern const Service Desktop;  // the real one: the helper process

// Shows the box through `Display` and waits until it is closed or a quit signal comes (which
// takes it down). False when no box was shown: none could be, or a quit signal had already come.
bool ShowAndWait(const char* text, const char* caption);
SDL_Window* ParentWindow();  // the program's window, or null (Luna.cpp)

// The boot's first step. In a helper process: shows its box and ends the process (never
// returns). In the program: returns, and from then on the program may start helpers (a test
// program never does; it is not the game).
void RunHelperIfAsked();
}  // namespace LunaMessageBox
