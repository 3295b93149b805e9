#pragma once
// Which OpenGL this machine has: asked of a throwaway context in a short-lived helper process
// (the program itself), so that the driver's libraries, its memory and any fault of its own stay
// out of the game's process.
#include <functional>
#include <string>

namespace GlProbe {
// The helper's side: when this process was started as the probe, reports on standard output each
// step it takes and then the renderer's name (or why there is none), each as a tagged line, and
// ends; otherwise returns at once.
// Done as the program is loaded. The probe ends with the program that started it.
void RunIfAsked();

// What the probe found out.
struct Answer {
  enum class Outcome {
    Named,       // a context was made and its driver named its renderer
    NotStarted,  // no helper: no pipe for its answer, or the system would not start it
    TimedOut,    // no whole answer within the wait (a driver or a display that hangs)
    Ended,       // the helper, and all it started, closed its output without a whole answer
    Unreadable,  // an answer came that is not one of the probe's (a fault of the helper's)
    NoContext,   // the helper answered that no OpenGL context could be made
    Quit,        // the asker was asked to quit first: the helper was given up on
  };
  Outcome outcome = Outcome::Ended;
  // Named: the driver's name for its renderer (GL_RENDERER). Otherwise what went wrong, in the
  // system's or SDL's words where they gave any (may be empty).
  std::string text;
};
// How long the game waits for the answer (its first frame waits on it). The helper shows each
// step it takes (started, its video driver up, its window made, its context made) before its
// answer: one that shows nothing new and spends no processor time for `stallMs` is taken for hung
// (a driver or a display that hangs shows nothing more), while one that keeps getting on, as a
// helper slowed by a busy machine does, is waited for up to `allMs` in all. A helper that waits on
// a display server starved by the same busy machine spends no processor time either: where giving
// up on it costs more than the wait (the game has no other renderer), the asker has it waited for
// on (`overtime`), and then only `patientStallMs` without a new step ends the wait.
constexpr int kStallMs = 3000;
constexpr int kWaitMs = 20000;
constexpr int kPatientStallMs = 30000;
struct Wait {
  int stallMs = kStallMs;
  int allMs = kWaitMs;
  int patientStallMs = kPatientStallMs;
};
// Asks a helper which OpenGL `videoDriver` gives: the answer is taken as soon as its line is whole.
// Where the helper has stalled, or is still at work when `wait.allMs` has passed, `overtime` (where
// given) is asked, once, whether to wait on: then only no new step for `wait.patientStallMs` ends
// the wait. `quit` (where given) is asked on each wake, a quit signal's too, and at least every
// tenth of a second: once it says so, the helper is given up on at once (Outcome::Quit). A helper
// that gave no answer is killed, and left behind where it does not end within a second.
Answer Ask(const char* videoDriver, const Wait& wait = {}, const std::function<bool()>& overtime = {},
           const std::function<bool()>& quit = {});
// Reaps the helpers left behind that have ended since (the platform's shutdown does it), so that
// none stays a zombie; one still running is left for a later call.
void ReapLeftBehind();

// The renderer an answer leads to, and why, in words for the log.
struct Choice {
  bool accelerated = false;
  std::string why;
  // Whether OpenGL may still be loaded into the game where the software renderer cannot start (a
  // display of a depth it has no pixels for): not after the probe saw it hang, end without a word,
  // answer what is no answer or make no context, the very faults the probe keeps out of the game,
  // nor where the probe could not be started, which leaves OpenGL as untried as those.
  bool lastResort = true;
};
// The accelerated renderer only for an OpenGL the probe named that draws on a graphics card. An
// OpenGL nobody named may be a software one as well as any other, and loading it into the game's
// own process is what cannot be taken back (a software rasteriser whose threads cannot start
// waits for ever at the first frame): SDL's software renderer for that, and for a software
// rasteriser.
Choice Choose(const Answer& answer);
// True for the renderers that draw on the processor (Mesa's llvmpipe, softpipe and swrast, and
// WARP, the Microsoft Basic Render Driver under Direct3D 12 that WSLg has without a graphics card).
bool IsSoftwareRasteriser(const std::string& name);
}  // namespace GlProbe
