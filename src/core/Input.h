#pragma once
// The ten logical buttons, the key map and the per-frame input words.
#include <cstdint>

enum InputButton : uint16_t {
  BtnUp = 0x1,
  BtnDown = 0x2,
  BtnLeft = 0x4,
  BtnRight = 0x8,
  BtnMagic = 0x10,   // confirm
  BtnJump = 0x20,    // cancel
  BtnDash = 0x40,
  BtnChangeF = 0x80,
  BtnRemove = 0x100,
  BtnMenu = 0x200,
};

struct InputStateRecord {
  int8_t padNumber = -1;
  uint16_t idle = 0;     // up now and up in the previous frame
  uint16_t pressed = 0;  // down now, up in the previous frame
  uint16_t held = 0;     // down now and down in the previous frame
};
extern InputStateRecord InputState;

struct KeyMapRecord {
  uint8_t keys[10] = {};  // DirectInput codes: Up, Down, Left, Right, Magic, Jump, Dash, ChangeF, Remove, Menu
  uint8_t systemKeyboard = 1;
  uint8_t playerKeyboard = 0;
  uint8_t padButtons[6] = {};  // Magic, Jump, Dash, ChangeF, Remove, Menu
};
extern KeyMapRecord KeyMap;

void LoadKeyMap();   // "KeyMap.ini" in the save folder; defaults for whatever is missing
void SaveKeyMap();   // writes "KeyMap.ini" whole or not at all
void UpdateInput();  // once per frame: the pressed, held and idle words
int CountPads();     // attached pads among records 0, 1, 2, counted up to the first gap
int GetPadNumber(int player);           // player 0: the pad number (signed); others -1
int GetPlayerKeyboardFlag(int player);  // player 0: playerKeyboard; others -1

// Tests: the buttons to report down in the next UpdateInput, instead of the devices (-1: devices).
void SetScriptedButtons(int buttons);

// Whether any of `buttons` went down this frame.
inline bool IsPressed(uint16_t buttons) { return (InputState.pressed & buttons) != 0; }
