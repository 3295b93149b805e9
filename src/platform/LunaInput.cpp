// Stand-in until the keyboard and pad layer lands: nothing is ever pressed.
#include "platform/LunaInput.h"

namespace {
uint8_t g_keys[256];
LunaInput::JoystickState g_none;
}  // namespace

namespace LunaInput {
const uint8_t* KeyState() { return g_keys; }
bool GetKeyBuffer(int*) { return false; }
int JoystickCount() { return 0; }
const JoystickState& Joystick(int) { return g_none; }
void HandleEvent(const void*) {}
void Refresh() {}
void SetKeyForTest(int code, bool down) {
  if (code >= 0 && code < 256) g_keys[code] = down ? 0x80 : 0;
}
void PushKeyBufferForTest(int) {}
void SetJoystickForTest(int, const JoystickState&) {}
void ResetForTest() {
  for (auto& k : g_keys) k = 0;
}
}  // namespace LunaInput
