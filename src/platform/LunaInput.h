#pragma once
// Keyboard state by DirectInput key code and joystick records.
#include <cstdint>

namespace LunaInput {
constexpr int kMaxJoysticks = 16;
constexpr int kMaxButtons = 32;

// Past this (either way, on the scale of JoystickState's x and y: a third of full deflection) a
// stick's axis counts as pushed toward a direction.
constexpr int kAxisDirection = 21845;

struct JoystickState {
  bool connected = false;
  int x = 0, y = 0;   // about -65535..65535, 0 inside the dead zone, y down
  int pov = -1;       // first hat in degrees clockwise from up, -1 centred
  int buttonCount = 0;  // buttons the pad has (at most kMaxButtons)
  uint8_t buttons[kMaxButtons] = {};  // 1 when down
};

const uint8_t* KeyState();  // 256 bytes by DirectInput key code, 1 when down
bool GetKeyBuffer(int* code);  // next key press of this frame; false when none is left
int JoystickCount();            // records up to the last connected one, at most kMaxJoysticks
const JoystickState& Joystick(int index);  // any index; out of range gives a disconnected record

// Opens the joystick subsystem and the pads already attached (called by the platform's start;
// Refresh also does it once SDL's video is up). Shutdown closes them.
void Initialize();
void Shutdown();
void HandleEvent(const void* sdlEvent);  // the platform passes each SDL event
void Refresh();                          // once per frame, after the events, before the game's frame

// Tests drive input through these instead of SDL events. A key set here stays down until it is
// set up again; a record set here replaces the device's record of that index. Nonzero button
// bytes are stored as 1; a buttonCount of 0 is taken as kMaxButtons.
void SetKeyForTest(int code, bool down);
void PushKeyBufferForTest(int code);
void SetJoystickForTest(int index, const JoystickState& state);
void ResetForTest();
}  // namespace LunaInput
