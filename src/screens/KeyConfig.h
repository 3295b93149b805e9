#pragma once
// The key configuration: choose the device of player 1 and bind its buttons one by one, or put
// every binding back to the defaults. Runs inside the title while its keyConfigOpen flag is set.
#include <cstdint>

#include "core/Input.h"

struct KeyConfigStateRecord {
  int keyConfigRow = 0;  // 0 set the keys, 1 reset to defaults, 2 back
  // While capturing, the next binding: 0 the device, 1..9 the next key, 4..9 the next pad button,
  // 10 done. In the reset question, the choice (0 yes, 1 no).
  int captureStep = 0;
  uint8_t capturing = 0;
  int keyConfigDialog = 0;               // 0 none, 1 the reset question, 2 the reset-done notice
  uint8_t padWasActive[3] = {1, 1, 1};   // all 1 after a reset: a pad held as the screen opens is not a choice
  uint8_t keyWasTaken = 0;               // a key press was taken in the previous frame
  int textAlpha = 255;                   // of the row texts: 20 while the reset question is up
  // The map as it was when the capture began, put back when a pad capture is left (its pad
  // unplugged, or Escape).
  KeyMapRecord mapBefore;
  int8_t padBefore = -1;
};
extern KeyConfigStateRecord KeyConfigState;

constexpr int kUnboundPadButton = 16;

void InitKeyConfig();
// One frame; true on the frame on which the screen closes.
bool UpdateKeyConfig();
void DrawKeyConfig();
// The default bindings, written to "KeyMap.ini".
void ResetKeyConfig();
// The name shown for a DirectInput key code; "unknown" for codes without one.
const char* GetKeyName(int code);
// Where binding row i (0..9) is drawn.
inline int KeyRowX(int) { return 510; }
inline int KeyRowY(int i) { return 110 + 37 * i; }
