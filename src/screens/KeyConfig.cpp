// The key configuration screen. Each frame handles exactly one of its states (menu, reset
// question, reset notice, capture), so a press that leads from one state into the next is never
// read a second time by the state it opened.
#include "screens/KeyConfig.h"

#include <cstdio>
#include <cstring>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LfdFont.h"
#include "platform/LunaInput.h"
#include "screens/Config.h"
#include "screens/Title.h"

KeyConfigStateRecord KeyConfigState;

namespace {

constexpr int kSlot = 2;
constexpr float kDepth = 32767.0f;
constexpr int kPadsWatched = 3;
constexpr int kPadButtonsRead = 16;  // buttons 0..15 choose and bind
constexpr int kAxisThreshold = LunaInput::kAxisDirection;  // a stick pushed this far is active
constexpr int kEscape = 1;
constexpr int kFirstPadStep = 4;  // pad captures bind Magic..Menu, entries 4..9 of the rows
constexpr int kDoneStep = 10;
constexpr int kFieldWidth = 120;   // a key name is centred in this many pixels
constexpr int kFallbackCharWidth = 8;  // when font 1 has no glyph for a name's first character
constexpr const char* kMoveSound = "SE/submenuopen.wav";
constexpr const char* kDecideSound = "SE/titledecide.wav";

enum Dialog { kNoDialog = 0, kResetQuestion = 1, kResetDone = 2 };
enum Row { kRowSet = 0, kRowReset = 1, kRowBack = 2 };

bool PadButtonDown(const LunaInput::JoystickState& j, int b) {
  return b >= 0 && b < j.buttonCount && b < LunaInput::kMaxButtons && j.buttons[b] == 1;
}

// A pad is active while it is connected and anything on it is pushed.
bool PadActive(int pad) {
  const LunaInput::JoystickState& j = LunaInput::Joystick(pad);
  if (!j.connected) return false;
  if (j.pov != -1 || j.x < -kAxisThreshold || j.x > kAxisThreshold || j.y < -kAxisThreshold || j.y > kAxisThreshold)
    return true;
  for (int b = 0; b < kPadButtonsRead; ++b)
    if (PadButtonDown(j, b)) return true;
  return false;
}

struct PadActivity {
  bool now[kPadsWatched];
  bool Becomes(int pad) const {
    return pad >= 0 && pad < kPadsWatched && now[pad] && KeyConfigState.padWasActive[pad] == 0;
  }
};

// Binds key `code` to button `index`; a button that had the key already takes over the old one.
void BindKey(int index, int code) {
  uint8_t* keys = KeyMap.keys;
  const uint8_t key = static_cast<uint8_t>(code);
  for (int j = 0; j < 10; ++j)
    if (j != index && keys[j] == key) keys[j] = keys[index];
  keys[index] = key;
}

// Leaves a pad capture that could not finish (its pad unplugged, or fewer buttons than the six
// actions, which Escape gets out of), without saving: the map goes back to what it was before
// the capture.
void AbandonCapture() {
  KeyConfigStateRecord& k = KeyConfigState;
  KeyMap = k.mapBefore;
  InputState.padNumber = k.padBefore;
  k.capturing = 0;
  k.captureStep = 0;
  PlaySound("SE/menucancel.wav");
}

void StartCapture() {
  KeyConfigStateRecord& k = KeyConfigState;
  k.capturing = 1;
  k.captureStep = 0;
  k.mapBefore = KeyMap;
  k.padBefore = InputState.padNumber;
  // The key that opened the capture is not the first binding.
  int code;
  while (LunaInput::GetKeyBuffer(&code)) {
  }
}

bool UpdateMenu() {
  KeyConfigStateRecord& k = KeyConfigState;
  const bool magic = IsPressed(BtnMagic);
  if ((magic && k.keyConfigRow == kRowBack) || (IsPressed(BtnJump) && !magic && !IsPressed(BtnRight))) {
    InitKeyConfig();
    TitleData.frames = 0;
    TitleData.keyConfigOpen = 0;
    return true;
  }
  if (magic && k.keyConfigRow == kRowReset) k.keyConfigDialog = kResetQuestion;
  if ((magic || IsPressed(BtnRight)) && k.keyConfigRow == kRowSet) StartCapture();
  if (IsPressed(BtnDown) && k.keyConfigRow < kRowBack) {
    ++k.keyConfigRow;
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnUp) && k.keyConfigRow > kRowSet) {
    --k.keyConfigRow;
    PlaySound(kMoveSound);
  }
  return false;
}

void UpdateResetQuestion() {
  KeyConfigStateRecord& k = KeyConfigState;
  for (uint16_t button : {BtnLeft, BtnRight}) {
    if (!IsPressed(button)) continue;
    k.captureStep = k.captureStep == 0 ? 1 : 0;
    PlaySound(kMoveSound);
  }
  if (!IsPressed(BtnMagic)) return;
  PlaySound(kDecideSound);
  if (k.captureStep == 0) {
    ResetKeyConfig();
    k.keyConfigDialog = kResetDone;
  } else {
    k.keyConfigDialog = kNoDialog;
  }
  k.captureStep = 0;
}

// The notice waits for any key or a button of pad 0 or 1, sounding again every frame it waits.
void UpdateResetNotice(const PadActivity& pads) {
  KeyConfigStateRecord& k = KeyConfigState;
  int code;
  const bool key = LunaInput::GetKeyBuffer(&code);
  PlaySound(kDecideSound);
  if (pads.Becomes(0) || pads.Becomes(1) || (key && k.keyWasTaken == 0)) {
    k.keyConfigDialog = kNoDialog;
    k.keyWasTaken = 1;
  } else {
    k.keyWasTaken = 0;
  }
}

// One buffered key per frame: any key but Escape binds the next button unless a key was taken in
// the frame before; Escape is ignored.
void CaptureKey(void (*bind)(int code)) {
  KeyConfigStateRecord& k = KeyConfigState;
  int code;
  if (LunaInput::GetKeyBuffer(&code) && code != kEscape && k.keyWasTaken == 0) {
    bind(code);
    k.keyWasTaken = 1;
  } else {
    k.keyWasTaken = 0;
  }
}

void BindNextKey(int code) {
  KeyConfigStateRecord& k = KeyConfigState;
  BindKey(k.captureStep, code);
  PlaySound(kMoveSound);
  ++k.captureStep;
}

void ChooseKeyboard(int code) {
  KeyConfigStateRecord& k = KeyConfigState;
  BindKey(0, code);
  KeyMap.playerKeyboard = 1;
  PlaySound(kMoveSound);
  k.captureStep = 1;
}

void ChoosePad(int pad) {
  InputState.padNumber = static_cast<int8_t>(pad);
  for (uint8_t& b : KeyMap.padButtons) b = kUnboundPadButton;
  KeyMap.playerKeyboard = 0;
  PlaySound(kMoveSound);
  KeyConfigState.captureStep = kFirstPadStep;
}

// Whether Escape was among this frame's key presses (all of them are read).
bool EscapePressed() {
  bool escape = false;
  int code;
  while (LunaInput::GetKeyBuffer(&code))
    if (code == kEscape) escape = true;
  return escape;
}

// A new press on the chosen pad binds its lowest button that this capture has not bound yet.
void CapturePadButton(const PadActivity& pads) {
  KeyConfigStateRecord& k = KeyConfigState;
  const int pad = InputState.padNumber;
  if (!LunaInput::Joystick(pad).connected || EscapePressed()) {
    AbandonCapture();
    return;
  }
  if (!pads.Becomes(pad)) return;
  const LunaInput::JoystickState& j = LunaInput::Joystick(pad);
  const int bound = k.captureStep - kFirstPadStep;
  for (int b = 0; b < kPadButtonsRead; ++b) {
    if (!PadButtonDown(j, b)) continue;
    bool taken = false;
    for (int i = 0; i < bound; ++i)
      if (KeyMap.padButtons[i] == b) taken = true;
    if (taken) continue;
    KeyMap.padButtons[bound] = static_cast<uint8_t>(b);
    PlaySound(kMoveSound);
    ++k.captureStep;
    return;
  }
}

void UpdateCapture(const PadActivity& pads) {
  KeyConfigStateRecord& k = KeyConfigState;
  if (k.captureStep == 0) {
    for (int pad = 0; pad < kPadsWatched; ++pad) {
      if (pads.Becomes(pad)) {
        ChoosePad(pad);
        return;
      }
    }
    CaptureKey(ChooseKeyboard);
  } else if (KeyMap.playerKeyboard == 1) {
    CaptureKey(BindNextKey);
  } else {
    CapturePadButton(pads);
  }
  if (k.capturing && k.captureStep >= kDoneStep) {
    k.captureStep = 0;
    k.capturing = 0;
    SaveKeyMap();
  }
}

// Key names are centred by the width of their first character in the stage font.
int KeyNameX(const char* name, int x) {
  int width = kFallbackCharWidth;
  if (FontSprites.size() > 1 && FontSprites[1]) {
    int xOffset, advanceMinus1, extra;
    if (FontSprites[1]->Sheet().GetGlyphMetrics(name, xOffset, advanceMinus1, extra)) width = advanceMinus1;
  }
  const int n = static_cast<int>(std::strlen(name));
  return x + (kFieldWidth - n * width) / 2;
}

void DrawBindingRow(int i, uint32_t colour) {
  const int x = KeyRowX(i), y = KeyRowY(i);
  char text[16];
  if (KeyMap.playerKeyboard == 1) {
    const char* name = GetKeyName(KeyMap.keys[i]);
    DrawFontText(0, name, KeyNameX(name, x), y + 10, kDepth, colour);
  } else if (i < kFirstPadStep) {
    std::snprintf(text, sizeof text, "PAD %d", static_cast<int>(InputState.padNumber));
    DrawFontText(0, text, x + 50, y + 10, kDepth, colour);
  } else {
    std::snprintf(text, sizeof text, "%d", KeyMap.padButtons[i - kFirstPadStep]);
    DrawFontText(0, text, x + 60, y + 10, kDepth, colour);
  }
}

}  // namespace

void InitKeyConfig() { KeyConfigState = KeyConfigStateRecord{}; }

bool UpdateKeyConfig() {
  KeyConfigStateRecord& k = KeyConfigState;
  PadActivity pads;
  for (int pad = 0; pad < kPadsWatched; ++pad) pads.now[pad] = PadActive(pad);

  if (k.capturing) {
    UpdateCapture(pads);
  } else if (k.keyConfigDialog == kResetQuestion) {
    UpdateResetQuestion();
  } else if (k.keyConfigDialog == kResetDone) {
    UpdateResetNotice(pads);
  } else if (UpdateMenu()) {
    return true;  // closed: the reset state stays for the next opening
  }
  for (int pad = 0; pad < kPadsWatched; ++pad) k.padWasActive[pad] = pads.now[pad] ? 1 : 0;
  return false;
}

void ResetKeyConfig() {
  InputState.padNumber = 0;
  KeyMap.playerKeyboard = LunaInput::Joystick(0).connected ? 0 : 1;
  const uint8_t pad[6] = {0, 1, 2, 4, 3, 5};  // Magic, Jump, Dash, ChangeF, Remove, Menu
  const uint8_t keys[10] = {200, 208, 203, 205, 44, 45, 46, 48, 47, 57};
  std::memcpy(KeyMap.padButtons, pad, sizeof pad);
  std::memcpy(KeyMap.keys, keys, sizeof keys);
  SaveKeyMap();
  UpdateInput();
}

void DrawKeyConfig() {
  KeyConfigStateRecord& k = KeyConfigState;
  DrawConfigPanel();
  DrawSlidingTab(kSlot, 842, 29);
  k.textAlpha = k.keyConfigDialog == kResetQuestion ? 20 : 255;
  const uint32_t colour = static_cast<uint32_t>(k.textAlpha) << 24 | 0xFFFFFFu;
  const int rows = k.capturing ? k.captureStep : 10;
  for (int i = 0; i < rows && i < 10; ++i) DrawBindingRow(i, colour);

  if (k.capturing && k.captureStep >= 0 && k.captureStep < 10) {
    const int i = k.captureStep;
    DrawSlotQuad(kSlot, 603, 38, 151, 24, static_cast<float>(KeyRowX(i)), static_cast<float>(KeyRowY(i) + 10), 151, 24);
  } else if (!k.capturing) {
    DrawSlotQuad(kSlot, 603, 38, 151, 24, 178, 125.0f + 72 * k.keyConfigRow, 151, 24);
  }
  if (k.keyConfigDialog == kResetQuestion) {
    DrawSlotQuad(kSlot, 603, 85, 416, 190, 199, 191, 416, 190);
    DrawSlotQuad(kSlot, 603, 38, 151, 24, 246.0f + 170 * k.captureStep, 327, 151, 24);
  } else if (k.keyConfigDialog == kResetDone) {
    DrawSlotQuad(kSlot, 603, 275, 416, 190, 199, 191, 416, 190);
  }
}
