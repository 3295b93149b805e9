#pragma once
// The platform core: settings, boot, window, message loop and frame pacing.
#include <cstddef>
#include <string>

namespace Luna {
// Settings, written by GameInit before the window exists.
extern std::string WindowTitle;  // also names the single-instance lock
extern float Scale2D;
extern int ScreenWidth, ScreenHeight;
extern int Windowed;
extern int ShowFpsInCaption;
extern int ShowCursor;
extern int FrameRate;
extern int UseFlags;  // 1 input, 2 sound
// The save folder: the folder itself is locked, and a lock file in it ("dodeza.lock") holds a
// record lock, besides the lock in the runtime folder, so that no two copies ever write it. Empty:
// no such lock.
extern std::string LockFolder;

// The boot: the quit signals (SIGTERM, SIGINT, SIGHUP, SIGXCPU) caught first, so that each ends
// the message loop and the program leaves through main()'s own shutdown; working folder = the
// program's folder, pack slots cleared, the video driver (one that shows nothing only where
// SDL_VIDEODRIVER asks for it, else the start ends here, before anything is written or locked),
// init(), the single-instance check (where the save folder takes no file, a box says so and the
// game plays on), the window, then main(); returns the process exit code.
int Boot(const char* argv0, bool (*init)(), void (*main)());

// Catches SIGTERM, SIGINT, SIGHUP and SIGXCPU (the soft CPU-time limit's): from then on each ends
// the message loop. main's first step (Boot repeats it, harmlessly, for programs that start the
// platform without main).
void InstallQuitSignals();
// A quit signal came or Exit() was called: a long load stops between its records.
bool QuitRequested();

// Whether a file may be written into LockFolder now, and through what. True when the folder at its
// path is the one locked (or, where it could not be read, held open) at the start and this copy
// holds the record lock on the file at the lock file's name: `folder` is that folder's descriptor,
// and files are named relative to it, so that a folder put at the path after this look never gets
// them. A lock file removed or replaced meanwhile is taken again first (logged), and one that could
// not be held at the start is tried again. True with `folder` AT_FDCWD when no lock was asked for
// (a program that was not booted, the tests): names are paths. False, with `why`, when nothing may
// be written now: for this write only when no folder is at the path (moved away, to come back,
// say) or the lock file cannot be taken (the folder takes no file, something in its way); for the
// rest of the run when there was no save folder at the start, another folder stands at the path
// (moved or replaced: another copy may own it) or another copy holds the lock file, which is
// logged once. Where the file system gives no record locks, the lock on the folder has to do.
bool SaveFolderInPlace(std::string& why, int& folder);

bool Start();        // the device layer: renderer, sound and input. False when it cannot start.
bool MessageLoop();  // one frame: true while the program runs, paced to FrameRate while active
void Exit();         // ends the loop: the next MessageLoop returns false
void Shutdown();     // frees what the platform holds (after GameMain returns)

// A message box (UTF-8) that waits for the player's OK; standard error where no box can be
// shown. Its text always goes to the log as well, with `file`, the file or folder it concerns
// (may be null). A quit signal ends the wait at once, and once one has come no box is shown.
void MessageBox(const char* text, const char* caption, const char* file = nullptr);
// SIGPIPE ignored: a write into a pipe nobody reads any more fails (EPIPE) instead of ending the
// program. main's first step, with InstallQuitSignals.
void IgnoreBrokenPipe();
// SIGXFSZ ignored: a write past the file-size limit (`ulimit -f`) fails (EFBIG) and takes the
// paths of any failed write (a save not written and logged, a log line dropped) instead of
// ending the program. main's first step, with IgnoreBrokenPipe.
void IgnoreFileSizeLimit();
// Memory that runs out where nothing catches it (std::bad_alloc) ends the program with a box and
// a log line that say so, and status 1, in place of the runtime's abort. main's first step.
void EndOnOutOfMemory();
// Standard input, output and error that the program was started without (closed) are opened on
// /dev/null, so that no file the program opens later takes their numbers and receives the log.
// main's very first step, before anything opens a file.
void OpenClosedStandardDescriptors();

void* MemAlloc(size_t size);
void MemFree(void* p);

// Headless control for tests and benchmarks.
void SetPacing(bool on);  // off: MessageLoop never sleeps
void SetFrameLimit(int frames);  // > 0: MessageLoop returns false after that many frames
unsigned FrameCount();           // frames granted since Start
void ForgetQuitSignal();         // as if no quit signal had come (tests that send one)
}  // namespace Luna
