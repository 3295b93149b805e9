// The boot: what the platform's boot did, then GameInit / GameMain.
#include "game/GameMain.h"
#include "platform/Luna.h"
#include "stage/StageList.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the desktop bus library keeps a buffer for the life of the process, which
// is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  // Before anything opens a file: a standard output the program was started without must not
  // become the number of the next file it opens.
  Luna::OpenClosedStandardDescriptors();
  // Then at once, so that a quit signal is answered from the first line of the program on: it
  // is kept until the message loop ends the game through its shutdown. SDL, started later,
  // leaves handlers that are already in place alone, so it adds no handler of its own.
  Luna::InstallQuitSignals();
  Luna::IgnoreBrokenPipe();
  Luna::IgnoreFileSizeLimit();
  Luna::EndOnOutOfMemory();
  (void)argc;
  const int code = Luna::Boot(argv[0], GameInit, GameMain);
  DeleteStageList();  // the list object itself, emptied by the shutdown
  return code;
}
