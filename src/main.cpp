// The boot: what the platform's boot did, then GameInit / GameMain.
#include "app/GameMain.h"
#include "platform/Luna.h"

int main(int argc, char** argv) {
  (void)argc;
  return Luna::Boot(argv[0], GameInit, GameMain);
}
