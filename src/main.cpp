// The boot: what the platform's boot did, then GameInit / GameMain.
#include <unistd.h>

#include "game/GameMain.h"
#include "platform/Luna.h"
#include "platform/LunaSound.h"
#include "platform/Sanitizers.h"
#include "stage/StageList.h"

#if DODEZA_ADDRESS_SANITIZER
// Sanitizer builds: what the leak check leaves out (see Sanitizers.h).
extern "C" const char* __lsan_default_suppressions() { return Sanitizers::kLeakSuppressions; }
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
  // A sound device that would not close: the exit's flush of the C library's files would wait
  // on its output as the close did. The saves are written and the log is not buffered, so the
  // process ends here, its locks going with it (and the sanitizers' leak check of the exit not
  // run over the threads that are stuck).
  if (LunaSound::DeviceLeftOpen()) _exit(code);
  return code;
}
