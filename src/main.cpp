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
  (void)argc;
  const int code = Luna::Boot(argv[0], GameInit, GameMain);
  DeleteStageList();  // the list object itself, emptied by the shutdown
  return code;
}
