// Cost of one frame's UpdateInput with a pad and the keyboard both counting.
#include <benchmark/benchmark.h>

#include "core/Input.h"
#include "core/SaveFolder.h"
#include "platform/LunaInput.h"
#include "support/TempDir.h"

static void BM_UpdateInput(benchmark::State& state) {
  TempDir dir;
  SetSaveFolderForTest(dir.path());
  LunaInput::ResetForTest();
  LunaInput::JoystickState pad;
  pad.connected = true;
  pad.x = 40000;
  pad.pov = 45;
  pad.buttonCount = 12;
  pad.buttons[1] = 1;
  LunaInput::SetJoystickForTest(0, pad);
  LoadKeyMap();  // defaults: shared mode, pad 0
  int frame = 0;
  for (auto _ : state) {
    LunaInput::SetKeyForTest(44, (++frame & 8) != 0);
    UpdateInput();
    benchmark::DoNotOptimize(InputState.pressed);
  }
  LunaInput::ResetForTest();
}
BENCHMARK(BM_UpdateInput);
