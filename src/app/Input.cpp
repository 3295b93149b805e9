// Stand-in until the input module lands: scripted buttons only.
#include "app/Input.h"

InputStateRecord InputState;
KeyMapRecord KeyMap;

namespace {
// -1 means no script, so UpdateInput sees no button down.
int g_scripted = -1;
uint16_t g_current = 0, g_previous = 0;
}  // namespace

void LoadKeyMap() {}
void SaveKeyMap() {}
void SetScriptedButtons(int buttons) { g_scripted = buttons; }
void UpdateInput() {
  g_previous = g_current;
  g_current = g_scripted >= 0 ? static_cast<uint16_t>(g_scripted) : 0;
  // pressed is down now but not last frame, held down in both, idle up in both within the low ten
  // bits; e.g. 0b01 then 0b11 gives pressed 0b10, held 0b01.
  InputState.pressed = static_cast<uint16_t>(g_current & ~g_previous);
  InputState.held = static_cast<uint16_t>(g_current & g_previous);
  InputState.idle = static_cast<uint16_t>(~g_current & ~g_previous & 0x3FF);
}
