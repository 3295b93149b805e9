#pragma once
// Keyboard state by DirectInput key code and joystick records.
#include <cstdint>

namespace LunaInput {
constexpr int kMaxJoysticks = 16;
constexpr int kMaxButtons = 32;

struct JoystickState {
  bool connected = false;
  int x = 0, y = 0;   // about -65535..65535, 0 inside the dead zone, y down
  int pov = -1;       // first hat in degrees clockwise from up, -1 centred
  int buttonCount = 0;
  uint8_t buttons[kMaxButtons] = {};  // 0x80 when down
};

const uint8_t* KeyState();  // 256 bytes by DirectInput key code, 0x80 when down
bool GetKeyBuffer(int* code);  // next buffered key press; false when none is left
int JoystickCount();            // records in use, at most kMaxJoysticks
const JoystickState& Joystick(int index);

void HandleEvent(const void* sdlEvent);  // the platform passes each SDL event
void Refresh();                          // once per frame, before the game's frame

// Tests drive input through these instead of SDL events.
void SetKeyForTest(int code, bool down);
void PushKeyBufferForTest(int code);
void SetJoystickForTest(int index, const JoystickState& state);
void ResetForTest();
}  // namespace LunaInput
