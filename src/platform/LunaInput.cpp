// Keyboard and pads through SDL. Keys are tracked from key events by scancode and stored by the
// DirectInput code of the fixed table; pads are SDL joysticks, each held in the record it got
// when it was attached, so a pad keeps its number while others come and go.
#include "platform/LunaInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/DikScancodes.h"
#include "platform/LunaLog.h"

namespace LunaInput {
namespace {
constexpr int kKeyBufferSize = 64;  // key presses kept per frame, as a DirectInput buffer would
constexpr int kDeadZone = 3277;     // about a tenth of SDL's axis range
constexpr int kFullScale = 65535;
constexpr int kReadAxes = 2;        // X and Y: the game reads no other axis

uint8_t g_keys[256];      // what the game reads
uint8_t g_deviceKeys[256];
uint8_t g_testKeys[256];

std::deque<int> g_pendingPresses;  // arrived since the last Refresh
std::deque<int> g_framePresses;    // this frame's presses, handed out by GetKeyBuffer
std::deque<int> g_testPresses;

// How an axis is read, decided from where it is when its device is opened. At the end of its travel
// it may be an axis that has had no report yet (Linux gives a HID axis its minimum, SDL's -32768,
// until the device's first report), a stick or a D-pad held over as the pad was plugged in, or, on
// a wheel, a throttle or a flight stick (as SDL names the device), a pedal or a throttle lever
// resting there. A throttle's axes are its levers, and a wheel's axes past the first (the steering)
// its pedals: none of them springs back to the middle, so read as a direction one would hold it
// whenever it sits outside the middle third, and no reading of one, however still, tells a stick's
// rest from a lever left in the middle or a pedal held mid-press. Such an axis is left unread
// wherever it rests when its device is opened (at an end, in the middle or between), and the log
// says so at the open. On a flight stick, and a wheel's steering, the axes the game reads are a
// stick or the steering, so an axis at the end of its travel waits for its first change, and then
// for the first reading that holds still (the same value, give or take a resting axis's jitter,
// for a few frames): no single reading says which it is, as a wheel sweeping from lock to lock at
// power-on passes through every value. Still in the middle, it was a stick's or the steering's
// first report, and it is read from then on; still at either end, it is a lever at rest (or held),
// which read as a direction would hold one for good, so it is left unread until its device is
// opened again; still anywhere between, it waits on. On any other device the
// end of its travel, like an axis pushed past the direction threshold, counts once it has been back
// inside the dead zone. Any other, a worn stick drifting a little off the middle among them, counts
// from the first read. An axis still waiting after about 5 seconds (one never still, or resting
// between the dead zone and an end) is logged once: it gives no direction, and the player should
// know why.
enum class AxisUse : uint8_t { kRead, kAwaitingRest, kAwaitingFirstChange, kAwaitingStill, kUnread };

// The last thirty-second of an axis's travel either way: where a pedal or a throttle rests.
constexpr int kEndOfTravel = 32767 - 1024;
// A reading that stays within this of where it came to rest for this many frames (a sixth of a
// second) is still: a resting axis jitters by a few steps of its converter, while a pedal or a wheel
// moving at the slowest a hand or a foot moves one covers more than this in a frame or two.
constexpr int kStillJitter = 256;
constexpr int kStillFrames = 10;
// Frames an axis waits before the log says so: about 5 seconds at the game's 60 frames a second.
constexpr int kWaitSaidAfter = 300;

struct PadRecord {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
  JoystickState state;
  AxisUse axisUse[kReadAxes] = {};
  Sint16 axisAtOpen[kReadAxes] = {};  // where each axis was as its device was opened
  Sint16 stillAt[kReadAxes] = {};     // kAwaitingStill: where the axis came to rest
  int stillFrames[kReadAxes] = {};    // and the readings it has stayed there
  int waited[kReadAxes] = {};         // readings since the open spent waiting (counted to kWaitSaidAfter)
  bool testOverride = false;
  JoystickState testState;
};
PadRecord g_pads[kMaxJoysticks];
const JoystickState g_disconnected;
bool g_initialized = false;

void UpdateKey(int code) {
  g_keys[code] = (g_deviceKeys[code] || g_testKeys[code]) ? 1 : 0;
}

int ScaleAxis(int v) {
  if (v > -kDeadZone && v < kDeadZone) return 0;
  long scaled = static_cast<long>(v) * kFullScale / 32767;
  return static_cast<int>(std::clamp(scaled, -static_cast<long>(kFullScale), static_cast<long>(kFullScale)));
}

int HatDegrees(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 45;
    case SDL_HAT_RIGHT: return 90;
    case SDL_HAT_RIGHTDOWN: return 135;
    case SDL_HAT_DOWN: return 180;
    case SDL_HAT_LEFTDOWN: return 225;
    case SDL_HAT_LEFT: return 270;
    case SDL_HAT_LEFTUP: return 315;
    default: return -1;  // centred, or a combination no hat can show
  }
}

const char* PadName(const PadRecord& p) {
  const char* name = SDL_JoystickName(p.joystick);
  return name ? name : "no name";
}
int PadIndex(const PadRecord& p) { return static_cast<int>(&p - g_pads); }

// An axis of a flight stick, or a wheel's steering, that has moved from the end of its travel where
// it was opened: decided on the first reading that holds still in the middle or at either end.
void DecideWhenStill(PadRecord& p, int axis, Sint16 raw) {
  if (p.stillFrames[axis] > 0 && std::abs(raw - p.stillAt[axis]) <= kStillJitter) {
    ++p.stillFrames[axis];
  } else {
    p.stillAt[axis] = raw;
    p.stillFrames[axis] = 1;
  }
  if (p.stillFrames[axis] < kStillFrames) return;
  if (ScaleAxis(raw) == 0) {
    p.axisUse[axis] = AxisUse::kRead;
  } else if (raw >= kEndOfTravel || raw <= -kEndOfTravel) {
    p.axisUse[axis] = AxisUse::kUnread;
    LogPrintf("【LunaInput】 pad %d (%s): axis %d rested at the end of its travel (%d) as the pad was opened, and "
              "first came to rest at %d, at an end, not in the middle as a stick does: a pedal or a throttle lever, "
              "it gives no direction until the pad is opened again\n",
              PadIndex(p), PadName(p), axis, p.axisAtOpen[axis], raw);
  }
}

// An axis that has waited about 5 seconds since its device was opened, and waits on: said once.
void SayWaiting(PadRecord& p, int axis, Sint16 raw) {
  if (p.axisUse[axis] == AxisUse::kRead || p.axisUse[axis] == AxisUse::kUnread) return;
  if (p.waited[axis] > kWaitSaidAfter || ++p.waited[axis] < kWaitSaidAfter) return;
  ++p.waited[axis];  // past it: said
  const char* until = p.axisUse[axis] == AxisUse::kAwaitingRest
                          ? "until it has been back in the middle"
                          : "until it comes to rest in the middle (or, at an end, for good)";
  LogPrintf("【LunaInput】 pad %d (%s): axis %d has given no direction in the 5 seconds since the pad was opened "
            "with it at %d, off the middle: it is at %d now, and gives none %s\n",
            PadIndex(p), PadName(p), axis, p.axisAtOpen[axis], raw, until);
}

int ReadAxis(PadRecord& p, int axis) {
  if (SDL_JoystickNumAxes(p.joystick) <= axis) return 0;
  const Sint16 raw = SDL_JoystickGetAxis(p.joystick, axis);
  const int v = ScaleAxis(raw);
  if (v == 0 && p.axisUse[axis] == AxisUse::kAwaitingRest) p.axisUse[axis] = AxisUse::kRead;
  if (p.axisUse[axis] == AxisUse::kAwaitingFirstChange && raw != p.axisAtOpen[axis]) {
    p.axisUse[axis] = AxisUse::kAwaitingStill;
    p.stillFrames[axis] = 0;
  }
  if (p.axisUse[axis] == AxisUse::kAwaitingStill) DecideWhenStill(p, axis, raw);
  SayWaiting(p, axis, raw);
  return p.axisUse[axis] == AxisUse::kRead ? v : 0;
}

// What an axis of this device is where it is not a stick: a throttle's lever, a wheel's pedal (its
// axes past the steering), or none (nullptr).
const char* LeverOrPedal(SDL_Joystick* j, int axis) {
  switch (SDL_JoystickGetType(j)) {
    case SDL_JOYSTICK_TYPE_THROTTLE:
      return "a throttle's lever";
    case SDL_JOYSTICK_TYPE_WHEEL:
      return axis > 0 ? "a wheel's pedal" : nullptr;
    default:
      return nullptr;
  }
}

// The devices whose other axes may be levers at rest at their ends.
bool MayHaveLevers(SDL_Joystick* j) {
  switch (SDL_JoystickGetType(j)) {
    case SDL_JOYSTICK_TYPE_WHEEL:
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK:
      return true;
    default:
      return false;
  }
}

AxisUse AxisUseAtOpen(SDL_Joystick* j, int axis) {
  if (SDL_JoystickNumAxes(j) <= axis) return AxisUse::kRead;
  if (LeverOrPedal(j, axis)) return AxisUse::kUnread;
  const int raw = SDL_JoystickGetAxis(j, axis);
  const bool atEnd = raw >= kEndOfTravel || raw <= -kEndOfTravel;
  if (atEnd && MayHaveLevers(j)) return AxisUse::kAwaitingFirstChange;
  const int v = ScaleAxis(raw);
  return v > kAxisDirection || v < -kAxisDirection ? AxisUse::kAwaitingRest : AxisUse::kRead;
}

void ReadPad(PadRecord& p) {
  JoystickState& s = p.state;
  s.connected = true;
  s.x = ReadAxis(p, 0);
  s.y = ReadAxis(p, 1);
  s.pov = SDL_JoystickNumHats(p.joystick) > 0 ? HatDegrees(SDL_JoystickGetHat(p.joystick, 0)) : -1;
  s.buttonCount = std::clamp(SDL_JoystickNumButtons(p.joystick), 0, kMaxButtons);
  for (int b = 0; b < kMaxButtons; ++b)
    s.buttons[b] = (b < s.buttonCount && SDL_JoystickGetButton(p.joystick, b)) ? 1 : 0;
}

void OpenPad(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const PadRecord& p : g_pads)
    if (p.joystick && p.id == id) return;  // already open (the added event of a pad seen at start)
  for (PadRecord& p : g_pads) {
    if (p.joystick) continue;
    SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
    if (!j) return;
    p.joystick = j;
    p.id = SDL_JoystickInstanceID(j);
    // Read at once: a pad opened at the start is asked how many buttons it has before the
    // first frame's refresh, and the axes in the middle now count from the first frame on.
    p.state = JoystickState{};
    for (int axis = 0; axis < kReadAxes; ++axis) {
      p.axisUse[axis] = AxisUseAtOpen(j, axis);
      p.axisAtOpen[axis] = SDL_JoystickNumAxes(j) > axis ? SDL_JoystickGetAxis(j, axis) : Sint16{0};
      p.waited[axis] = 0;
      if (p.axisUse[axis] == AxisUse::kUnread)
        LogPrintf("【LunaInput】 pad %d (%s): axis %d is %s, which stays wherever it is left (at %d as the pad is "
                  "opened): it gives no direction\n",
                  PadIndex(p), PadName(p), axis, LeverOrPedal(j, axis), p.axisAtOpen[axis]);
    }
    ReadPad(p);
    return;
  }
  // Every record is taken: the pad is left unopened.
}

void ClosePad(SDL_JoystickID id) {
  for (PadRecord& p : g_pads) {
    if (!p.joystick || p.id != id) continue;
    SDL_JoystickClose(p.joystick);
    p.joystick = nullptr;
    p.id = -1;
    p.state = JoystickState{};
  }
}

void PushPress(std::deque<int>& q, int code) {
  if (static_cast<int>(q.size()) >= kKeyBufferSize) return;  // overflow: later presses are lost
  q.push_back(code);
}
}  // namespace

const uint8_t* KeyState() { return g_keys; }

bool GetKeyBuffer(int* code) {
  std::deque<int>* q = !g_framePresses.empty() ? &g_framePresses : !g_testPresses.empty() ? &g_testPresses : nullptr;
  if (!q) return false;
  int c = q->front();
  q->pop_front();
  if (code) *code = c;
  return true;
}

int JoystickCount() {
  int count = 0;
  for (int i = 0; i < kMaxJoysticks; ++i)
    if (Joystick(i).connected) count = i + 1;
  return count;
}

const JoystickState& Joystick(int index) {
  if (index < 0 || index >= kMaxJoysticks) return g_disconnected;
  const PadRecord& p = g_pads[index];
  return p.testOverride ? p.testState : p.state;
}

void Initialize() {
  if (g_initialized) return;
  g_initialized = true;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;  // no pads; the keyboard still works
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

void Shutdown() {
  for (PadRecord& p : g_pads)
    if (p.joystick) ClosePad(p.id);
  if (g_initialized && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  g_initialized = false;
}

void HandleEvent(const void* sdlEvent) {
  if (!sdlEvent) return;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = DikScancodes::DikFromScancode(e.key.keysym.scancode);
      if (code == 0) break;
      bool down = e.type == SDL_KEYDOWN;
      if (down && !e.key.repeat && !g_deviceKeys[code]) PushPress(g_pendingPresses, code);
      g_deviceKeys[code] = down ? 1 : 0;
      UpdateKey(code);
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus never report their release here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        for (int c = 0; c < 256; ++c) {
          g_deviceKeys[c] = 0;
          UpdateKey(c);
        }
      }
      break;
    case SDL_JOYDEVICEADDED:
      if (g_initialized) OpenPad(e.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      ClosePad(e.jdevice.which);
      break;
    default:
      break;
  }
}

void Refresh() {
  if (!g_initialized && SDL_WasInit(SDL_INIT_VIDEO)) Initialize();
  // This frame's buffered presses are those that arrived since the last frame; unread ones of
  // the previous frame are dropped, so a screen never sees presses from long ago.
  g_framePresses.swap(g_pendingPresses);
  g_pendingPresses.clear();
  for (PadRecord& p : g_pads) {
    if (!p.joystick) continue;
    // A handle SDL no longer knows went with a shutdown of the joystick subsystem (the platform
    // stopped and started again): the record is freed without touching the handle.
    if (SDL_JoystickFromInstanceID(p.id) != p.joystick) {
      p.joystick = nullptr;
      p.id = -1;
      p.state = JoystickState{};
      continue;
    }
    ReadPad(p);
  }
}

void SetKeyForTest(int code, bool down) {
  if (code < 0 || code >= 256) return;
  g_testKeys[code] = down ? 1 : 0;
  UpdateKey(code);
}

void PushKeyBufferForTest(int code) { PushPress(g_testPresses, code); }

void SetJoystickForTest(int index, const JoystickState& state) {
  if (index < 0 || index >= kMaxJoysticks) return;
  PadRecord& p = g_pads[index];
  p.testOverride = true;
  p.testState = state;
  // A record that does not say how many buttons it has has all of them.
  p.testState.buttonCount = state.buttonCount > 0 ? std::min(state.buttonCount, kMaxButtons) : kMaxButtons;
  for (uint8_t& b : p.testState.buttons) b = b ? 1 : 0;
}

void ResetForTest() {
  for (int c = 0; c < 256; ++c) {
    g_testKeys[c] = 0;
    g_deviceKeys[c] = 0;
    UpdateKey(c);
  }
  g_pendingPresses.clear();
  g_framePresses.clear();
  g_testPresses.clear();
  for (PadRecord& p : g_pads) {
    p.testOverride = false;
    p.testState = JoystickState{};
  }
}
}  // namespace LunaInput
