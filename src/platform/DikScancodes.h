#pragma once
// The fixed table between SDL scancodes and the DirectInput key codes that the key map stores.
// Scancodes name physical key positions, so a binding means the same key on every layout.

namespace DikScancodes {
constexpr int kCodeCount = 144;  // every code the key configuration screen can name (1..237)

struct Row {
  int dik;       // DirectInput key code
  int scancode;  // SDL_Scancode
};
// The rows in rising order of DirectInput code.
const Row* Rows();

// 0 when the scancode has no DirectInput code.
int DikFromScancode(int scancode);
// 0 (SDL_SCANCODE_UNKNOWN) when the code is not in the table.
int ScancodeFromDik(int dik);
// What SDL calls the key of a code, as a log names it ("1", "Up"); "" when the code is not in the table.
const char* KeyLabel(int dik);
}  // namespace DikScancodes
