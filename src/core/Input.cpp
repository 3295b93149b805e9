// The ten logical buttons from the pad and the keyboard through the key map, and "KeyMap.ini".
#include "core/Input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveFolder.h"
#include "core/SaveText.h"
#include "platform/DikScancodes.h"
#include "platform/LunaLog.h"
#include "platform/ProfileIni.h"
#include "platform/LunaInput.h"
#include "platform/RegularFile.h"

InputStateRecord InputState;
KeyMapRecord KeyMap;

namespace {
int g_scripted = -1;
// A key map that was there but could not be read, or was too large to be one, is kept as
// "KeyMap.ini.bad" before the key configuration first writes over it, as a save would be; one that
// could not be read for a reason that may pass is not written over in this run.
savetext::SaveKeep g_keepKeyMap = savetext::kKeepNothing;
uint16_t g_current = 0, g_previous = 0;

constexpr int kAxisThreshold = LunaInput::kAxisDirection;
// The key map is 3 section heads and 20 short entries (a few hundred bytes as the game writes
// it); 64 KiB leaves a hand-edited file room for comments a hundred times over.
constexpr size_t kMaxKeyMapBytes = 64u << 10;

// What Magic and Jump are bound to when the key map does not say (Z and X, pad buttons 0 and 1),
// and the directions (the arrow keys).
constexpr int kDefaultMagicKey = 44, kDefaultJumpKey = 45;
constexpr int kDefaultUpKey = 200, kDefaultDownKey = 208, kDefaultLeftKey = 203, kDefaultRightKey = 205;
constexpr int kDefaultMagicButton = 0, kDefaultJumpButton = 1;
// Escape opens the stage's pause menu and the world map's menu, whatever the key map says.
constexpr int kEscapeKey = 1;
// The top row's digits 1 to 0, where a button goes when its default key is another's.
constexpr int kDigitOneKey = 2, kDigitZeroKey = 11;

enum KeyIndex { kUp, kDown, kLeft, kRight, kMagic, kJump, kDash, kChangeF, kRemove, kMenu };
enum PadIndex { kPadMagic, kPadJump, kPadDash, kPadChangeF, kPadRemove, kPadMenu };

constexpr uint16_t kKeyBits[10] = {BtnUp,   BtnDown, BtnLeft,    BtnRight,  BtnMagic,
                                   BtnJump, BtnDash, BtnChangeF, BtnRemove, BtnMenu};
constexpr const char* kKeyNames[10] = {"Up",   "Down", "Left",    "Right",  "Magic",
                                      "Jump", "Dash", "ChangeF", "Remove", "Menu"};
constexpr uint16_t kPadBits[6] = {BtnMagic, BtnJump, BtnDash, BtnChangeF, BtnRemove, BtnMenu};
constexpr const char* kPadNames[6] = {"Magic", "Jump", "Dash", "ChangeF", "Remove", "Menu"};
// The default pad button of each, in the pad map's order (Dash 2, ChangeF 6, Remove 3, Menu 9).
constexpr int kDefaultButtons[6] = {kDefaultMagicButton, kDefaultJumpButton, 2, 6, 3, 9};
// The pad map's index of each action button of the key map (ChangeF comes before Remove in both).
constexpr int kPadIndexOfKey[10] = {-1,       -1,       -1,          -1,         kPadMagic,
                                    kPadJump, kPadDash, kPadChangeF, kPadRemove, kPadMenu};

uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

uint16_t PadButtons(int pad) {
  // A pad number that names no record (negative, or past the last) adds nothing.
  if (pad < 0 || pad >= LunaInput::kMaxJoysticks) return 0;
  const LunaInput::JoystickState& j = LunaInput::Joystick(pad);
  if (!j.connected) return 0;
  uint16_t bits = 0;
  const int pov = j.pov;
  if (j.y < -kAxisThreshold || pov == 0 || pov == 45 || pov == 315) bits |= BtnUp;
  if (j.y > kAxisThreshold || pov == 135 || pov == 180 || pov == 225) bits |= BtnDown;
  if (j.x < -kAxisThreshold || pov == 225 || pov == 270 || pov == 315) bits |= BtnLeft;
  if (j.x > kAxisThreshold || pov == 45 || pov == 90 || pov == 135) bits |= BtnRight;
  for (int i = 0; i < 6; ++i) {
    // A button the pad does not have reads as up.
    int b = KeyMap.padButtons[i];
    if (b < j.buttonCount && b < LunaInput::kMaxButtons && j.buttons[b] == 1) bits |= kPadBits[i];
  }
  return bits;
}

uint16_t KeyboardButtons() {
  const uint8_t* keys = LunaInput::KeyState();
  uint16_t bits = 0;
  for (int i = 0; i < 10; ++i)
    if (keys[KeyMap.keys[i]] == 1) bits |= kKeyBits[i];
  return bits;
}

std::string KeyMapFileText();

bool KeyboardRead() { return KeyMap.playerKeyboard != 0 || KeyMap.systemKeyboard != 0; }
bool PadRead() { return KeyMap.playerKeyboard == 0 || KeyMap.systemKeyboard != 0; }

// The buttons bound to `value` among `count` bindings, in their order: "Up and Down", "Up, Left
// and Magic".
std::string ButtonsOn(const uint8_t* bindings, const char* const* bindingNames, int count, int value) {
  std::vector<const char*> names;
  for (int i = 0; i < count; ++i)
    if (bindings[i] == value) names.push_back(bindingNames[i]);
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string ButtonsOnKey(const uint8_t (&keys)[10], int key) { return ButtonsOn(keys, kKeyNames, 10, key); }

// Escape counts as Menu's key: it opens the menus whatever the key map says.
bool KeyHeldByAnother(int self, int key) {
  if (key == kEscapeKey && self != kMenu) return true;
  for (int i = 0; i < 10; ++i)
    if (i != self && KeyMap.keys[i] == key) return true;
  return false;
}

// Gives button `self` a key that no other button holds, and logs it after `why`: its default key
// where that is free, else the first of the top row's digits that is (ten digits for nine other
// buttons: one always is). Not the keypad's keys, which most laptops lack.
void GiveKeyBack(int self, int defaultKey, const std::string& why) {
  const char* name = kKeyNames[self];
  if (!KeyHeldByAnother(self, defaultKey)) {
    LogPrintf("【LoadKeyMap】 %s; %s gets its default key (%d)\n", why.c_str(), name, defaultKey);
    KeyMap.keys[self] = Byte(defaultKey);
    return;
  }
  int given = kDigitOneKey;
  while (given < kDigitZeroKey && KeyHeldByAnother(self, given)) ++given;
  uint8_t others[10];
  std::copy(std::begin(KeyMap.keys), std::end(KeyMap.keys), others);
  others[self] = 0;
  LogPrintf("【LoadKeyMap】 %s; %s's default key (%d) is %s's, so %s gets key %d (\"%s\")\n", why.c_str(), name,
            defaultKey, ButtonsOnKey(others, defaultKey).c_str(), name, given, DikScancodes::KeyLabel(given));
  KeyMap.keys[self] = Byte(given);
}

// The default key of each button, in the key map's order (Dash C, ChangeF A, Remove V, Menu Space).
constexpr int kDefaultKeys[10] = {kDefaultUpKey, kDefaultDownKey, kDefaultLeftKey, kDefaultRightKey, kDefaultMagicKey,
                                  kDefaultJumpKey, 46, 30, 47, 57};

// Escape opens the stage's pause menu and the world map's menu whatever the key map says, so a
// button bound to it would open them at every press (Up, and no door could be entered): a key map
// written by hand that gives Escape to any button but Menu has that button given another key.
void KeepEscapeForTheMenus() {
  if (!KeyboardRead()) return;
  for (int i = 0; i < 10; ++i) {
    if (i == kMenu || KeyMap.keys[i] != kEscapeKey) continue;
    GiveKeyBack(i, kDefaultKeys[i],
                std::string(kKeyNames[i]) + " is on Escape (1), which opens the menus whatever the key map says");
  }
}

// The buttons of the pad the key map names where it is attached, else 0: then no pad says which
// numbers it has.
int AttachedPadButtons() {
  const int pad = InputState.padNumber;
  if (pad < 0 || pad >= LunaInput::kMaxJoysticks) return 0;
  const LunaInput::JoystickState& j = LunaInput::Joystick(pad);
  return j.connected ? std::clamp(j.buttonCount, 0, LunaInput::kMaxButtons) : 0;
}

// Whether another button than `self` holds pad button `button`; with `sharing`, only one that
// `self` may not share it with: Dash and ChangeF may be shared by any but Menu and Remove. Remove
// shares with none: it is read before Magic in the same frame (and before any other action), so a
// button it shares throws the held magic away at every press.
bool ButtonHeld(int self, int button, bool sharing) {
  for (int i = 0; i < 6; ++i) {
    if (i == self || KeyMap.padButtons[i] != button) continue;
    const bool mayShare = self != kPadMenu && self != kPadRemove && (i == kPadDash || i == kPadChangeF);
    if (!sharing || !mayShare) return true;
  }
  return false;
}

// Whether Magic or Jump (`action`, an index of `padButtons`) has no button of the pad it must reach
// the game by: the keyboard is not read, and the pad the key map names lacks its button.
bool LacksPadButton(int action) {
  const int padButtons = AttachedPadButtons();
  return !KeyboardRead() && padButtons > 0 && KeyMap.padButtons[action] >= padButtons;
}

// The one of Magic and Jump, other than `self`, that pad button `button` is kept for: its default,
// while it has no button of the pad (KeepActionReachable gives the default back); -1 for none.
// Handed to another first, Magic or Jump would have to share one, or go without.
int KeptFor(int self, int button) {
  for (const int action : {kPadMagic, kPadJump})
    if (action != self && button == kDefaultButtons[action] && LacksPadButton(action)) return action;
  return -1;
}

// A button `self` may take on pad button `button`: free (or, with `sharing`, shared only with those
// it may share with) and kept for no other.
bool ButtonFreeFor(int self, int button, bool sharing) {
  return !ButtonHeld(self, button, sharing) && KeptFor(self, button) < 0;
}

// The buttons on pad button `button` but `self`: "Dash", "Dash and Remove".
std::string OthersOn(int self, int button) {
  uint8_t others[6];
  std::copy(std::begin(KeyMap.padButtons), std::end(KeyMap.padButtons), others);
  others[self] = LunaInput::kMaxButtons;  // not named
  return ButtonsOn(others, kPadNames, 6, button);
}

// Whether GiveButtonBack could give `self` only a number the attached pad lacks: no button of the
// pad is free, and none is one it may share.
bool OnlyALackedButtonFor(int self) {
  const int padButtons = AttachedPadButtons();
  if (padButtons == 0) return false;
  for (int b = 0; b < padButtons; ++b)
    if (ButtonFreeFor(self, b, true)) return false;
  return true;
}

// The button of the attached pad that Magic or Jump (`self`), finding none free or to share, takes
// from Menu or Remove (which share none), or -1: Menu's where it holds one, else Remove's; one kept
// for the other of the two only where nothing else is left. Never the other's own.
int ButtonToTakeFor(int self) {
  int best = -1, bestRank = 4;
  for (int b = 0; b < AttachedPadButtons(); ++b) {
    bool menu = false, remove = false, other = false;
    for (int i = 0; i < 6; ++i) {
      if (i == self || KeyMap.padButtons[i] != b) continue;
      menu |= i == kPadMenu;
      remove |= i == kPadRemove;
      other |= i == kPadMagic || i == kPadJump;
    }
    if (other || (!menu && !remove)) continue;
    const int rank = (KeptFor(self, b) >= 0 ? 2 : 0) + (menu ? 0 : 1);
    if (rank < bestRank) best = b, bestRank = rank;
  }
  return best;
}

// Gives pad button `self` (an index of `padButtons`) a button no other holds, and logs it after
// `why`: its default where that is free, else the lowest free one; on an attached pad only one the
// pad has, or a button given back would press nothing (Jump on button 4 of a four-button pad).
// Where every button of the pad is taken, it shares the lowest that only Dash or ChangeF hold (a
// press does both, but no menu opens or closes by it, and no magic is thrown away; Menu and Remove
// themselves share none); only where there is no such button does it get a number the pad lacks,
// but Magic or Jump where the pad alone is read: they must reach the game, so they take Menu's
// button (or Remove's), which gets another. No button is handed the default of Magic or Jump while
// that one has no button of the pad (KeptFor). `shareNone`: a button the file leaves out, which
// shares none (every dash would throw the magic away): where no button of the pad is free it gets a
// number the pad lacks, no button.
void GiveButtonBack(int self, const std::string& why, bool shareNone = false) {
  const char* name = kPadNames[self];
  const int defaultButton = kDefaultButtons[self];
  const int padButtons = AttachedPadButtons();
  const int pad = InputState.padNumber;
  const bool defaultOnPad = padButtons == 0 || defaultButton < padButtons;
  if (ButtonFreeFor(self, defaultButton, false) && defaultOnPad) {
    LogPrintf("【LoadKeyMap】 %s; %s gets its default pad button (%d)\n", why.c_str(), name, defaultButton);
    KeyMap.padButtons[self] = Byte(defaultButton);
    return;
  }
  std::string notDefault;
  if (ButtonHeld(self, defaultButton, false)) {
    notDefault = std::string(name) + "'s default pad button (" + std::to_string(defaultButton) + ") is " +
                 OthersOn(self, defaultButton) + "'s";
  } else {
    notDefault = "pad " + std::to_string(pad) + " has no button " + std::to_string(defaultButton) + ", " + name +
                 "'s default";
  }
  const int limit = padButtons > 0 ? padButtons : LunaInput::kMaxButtons;
  int given = 0;
  while (given < limit && !ButtonFreeFor(self, given, false)) ++given;
  std::string how, taken;  // taken: the buttons `self` takes `given` from
  if (given == limit) {
    const std::string padText = "pad " + std::to_string(pad);
    given = 0;
    while (!shareNone && given < padButtons && !ButtonFreeFor(self, given, true)) ++given;
    const bool mustReach = (self == kPadMagic || self == kPadJump) && !KeyboardRead();
    const int take = mustReach && given == padButtons ? ButtonToTakeFor(self) : -1;
    if (!shareNone && given < padButtons) {
      how = ", which it shares with " + OthersOn(self, given) + ": every button of " + padText + " (" +
            std::to_string(padButtons) + ") is taken";
    } else if (take >= 0) {
      given = take;
      taken = OthersOn(self, given);
      how = ", which it takes from " + taken + ": none of the " + std::to_string(padButtons) + " buttons of " +
            padText + " is free to share, and " + name + " must reach the game";
    } else {
      given = padButtons;
      while (ButtonHeld(self, given, false)) ++given;
      how = shareNone ? ", which " + padText + " lacks: no button, as every one of its " +
                            std::to_string(padButtons) + " buttons is the file's for another"
                      : ", which " + padText + " lacks: none of its " + std::to_string(padButtons) +
                            " buttons is free to share";
      // Free buttons passed over: the defaults of Magic or Jump, kept for them.
      std::string keptButtons, keptFor;
      int kept = 0;
      for (const int action : {kPadMagic, kPadJump}) {
        const int button = kDefaultButtons[action];
        if (button >= padButtons || ButtonHeld(self, button, false) || KeptFor(self, button) != action) continue;
        const char* const joint = kept++ > 0 ? " and " : "";
        keptButtons += joint + std::to_string(button);
        keptFor += joint + std::string(kPadNames[action]);
      }
      if (kept > 0) {
        how = ", which " + padText + " lacks: " + (kept > 1 ? "its buttons " : "its button ") + keptButtons +
              (kept > 1 ? " are" : " is") + " kept for " + keptFor + (kept > 1 ? ", which have" : ", which has") +
              " none of the pad's, and every other is another's";
      }
    }
  }
  LogPrintf("【LoadKeyMap】 %s; %s, so %s gets pad button %d%s\n", why.c_str(), notDefault.c_str(), name, given,
            how.c_str());
  KeyMap.padButtons[self] = Byte(given);
  // Menu or Remove, which shares none, moves off the button taken from it.
  for (const int i : {kPadRemove, kPadMenu})
    if (!taken.empty() && i != self && KeyMap.padButtons[i] == given)
      GiveButtonBack(i, std::string(name) + " takes pad button " + std::to_string(given) + " from " + taken);
}

// Magic (which also confirms every menu) and Jump must answer to something, or a key map that
// binds them to nothing leaves the player stuck at the title. Either without a key the keyboard
// reads and without a button of the pad in use gets its default key, or a free one where another
// button holds that (and, where the keyboard is not read at all, a button of the pad as
// GiveButtonBack gives); every other binding stays as the file says.
void KeepActionReachable(int key, int padIndex) {
  const char* name = kKeyNames[key];
  const bool hasKey = KeyboardRead() && DikScancodes::ScancodeFromDik(KeyMap.keys[key]) != 0;
  bool hasButton = false;
  if (PadRead() && InputState.padNumber >= 0 && InputState.padNumber < CountPads()) {
    const LunaInput::JoystickState& j = LunaInput::Joystick(InputState.padNumber);
    hasButton = KeyMap.padButtons[padIndex] < std::min(j.buttonCount, LunaInput::kMaxButtons);
  }
  if (hasKey || hasButton) return;
  GiveKeyBack(key, kDefaultKeys[key], std::string(name) + " has no key and no pad button");
  if (!KeyboardRead()) GiveButtonBack(padIndex, "the keyboard is not read");
}

// Menu (or Escape) opens the world map's menu before the cursor's stage is entered, and the pause
// menu before the stage reads any other button; Magic confirms and Jump cancels every menu. So Magic
// and Jump on one key or pad button, or any action button on Menu's, leave the game stuck or
// pausing: Magic on Space, Menu's key, opens and closes the map's menu at each press and no stage
// can be entered, and Jump or Dash there pauses at every jump or dash. Of two on one, the one still
// on its default gives way to a free one (logged), so the key a player chose stays theirs; where
// both were moved, the later (Jump of Magic and Jump, else Menu) gives way. No action shares
// Remove's pad button either (ButtonHeld says why); of two there, the same rule chooses, Remove
// being the later beside any but Menu. The key configuration never binds one key or button twice,
// so only maps written by hand change; a key that is no key, or a pad button past those the game
// reads, presses nothing and is left.
void KeepMenuButtonsApart() {
  constexpr struct {
    int a, b;   // indices of keys
    bool keys;  // kept apart on the keys too, not only on the pad's buttons
  } pairs[] = {{kMagic, kJump, true},    {kMagic, kMenu, true},    {kJump, kMenu, true},
               {kDash, kMenu, true},     {kChangeF, kMenu, true},  {kRemove, kMenu, true},
               {kMagic, kRemove, false}, {kJump, kRemove, false},  {kDash, kRemove, false},
               {kChangeF, kRemove, false}};
  for (const auto& pair : pairs) {
    const int key = KeyMap.keys[pair.a];
    if (pair.keys && KeyboardRead() && KeyMap.keys[pair.b] == key && DikScancodes::ScancodeFromDik(key) != 0) {
      const int self = key == kDefaultKeys[pair.a] ? pair.a : pair.b;
      GiveKeyBack(self, kDefaultKeys[self],
                  ButtonsOnKey(KeyMap.keys, key) + " share one key (" + std::to_string(key) + ")");
    }
    const int a = kPadIndexOfKey[pair.a], b = kPadIndexOfKey[pair.b];
    const int button = KeyMap.padButtons[a];
    if (PadRead() && KeyMap.padButtons[b] == button && button < LunaInput::kMaxButtons) {
      int self = button == kDefaultButtons[a] ? a : b;
      std::string why =
          ButtonsOn(KeyMap.padButtons, kPadNames, 6, button) + " share one pad button (" + std::to_string(button) + ")";
      // Magic and Jump must reach the game: where one could only get a button the pad lacks, Menu
      // (or Remove) gives way instead (Escape still opens the menus).
      if ((self == kPadMagic || self == kPadJump) && (b == kPadMenu || b == kPadRemove) &&
          OnlyALackedButtonFor(self)) {
        why += ", and " + std::string(kPadNames[self]) + " could only get a button pad " +
               std::to_string(InputState.padNumber) + " lacks";
        self = b;
      }
      GiveButtonBack(self, why);
    }
  }
}

// The directions move every menu's cursor, the title's to the options (where the keys are set)
// among them, and Magic, Jump and Menu confirm, cancel and open the menus. A direction without a
// key gets its arrow key back, and so does one on the same key as another direction or one of those
// three buttons: that key presses both, so two directions undo each other's move, and a direction
// beside Magic moves the cursor as Magic confirms. Which keys are shared is decided on the map as
// read, so every direction on a shared key moves off it but one already on its own arrow beside
// other directions alone (they move off it). A direction sharing its key only with Dash, ChangeF or
// Remove, which no menu needs (the achievements turn their pages with Left and Right too), keeps it:
// a player's A may move left and change the magic both. The key given back is one no other button
// holds, or the direction would only share another (GiveKeyBack). The pad's directions come from
// its stick and hat, which the key map does not bind, so only the keys are kept, and only where the
// keyboard is read at all.
void KeepDirectionsReachable() {
  if (!KeyboardRead()) return;
  constexpr int directions[] = {kUp, kDown, kLeft, kRight};
  for (const int d : directions) {
    if (DikScancodes::ScancodeFromDik(KeyMap.keys[d]) != 0) continue;
    const std::string why = std::string(kKeyNames[d]) + " has no key";
    // Where only other directions hold its arrow, it takes the arrow all the same: below, they
    // move off it, as directions beside one on its own arrow do.
    bool otherThanDirections = false;
    for (int i = kRight + 1; i < 10; ++i) otherThanDirections |= KeyMap.keys[i] == kDefaultKeys[d];
    if (otherThanDirections) {
      GiveKeyBack(d, kDefaultKeys[d], why);
      continue;
    }
    LogPrintf("【LoadKeyMap】 %s; %s gets its default key (%d)\n", why.c_str(), kKeyNames[d], kDefaultKeys[d]);
    KeyMap.keys[d] = Byte(kDefaultKeys[d]);
  }
  uint8_t asRead[10];
  std::copy(std::begin(KeyMap.keys), std::end(KeyMap.keys), asRead);
  for (const int d : directions) {
    const int key = asRead[d];
    bool direction = false, menuButton = false, other = false;  // what shares the key
    for (int i = 0; i < 10; ++i) {
      if (i == d || asRead[i] != key) continue;
      direction |= i <= kRight;
      menuButton |= i == kMagic || i == kJump || i == kMenu;
      other |= i == kDash || i == kChangeF || i == kRemove;
    }
    const std::string sharing = ButtonsOnKey(asRead, key);
    // On its own arrow beside other directions alone, it stays: they move off it.
    if (!menuButton && (!direction || key == kDefaultKeys[d])) {
      if (other)
        LogPrintf("【LoadKeyMap】 %s share one key (%d); %s keeps it: no menu needs Dash, ChangeF or Remove\n",
                  sharing.c_str(), key, kKeyNames[d]);
      continue;
    }
    GiveKeyBack(d, kDefaultKeys[d], sharing + " share one key (" + std::to_string(key) + ")");
  }
}

// Why a binding is on its default: "" where the file writes it.
struct Missing {
  std::string why;
  bool outside = false;  // written, but outside what a binding holds
};

// One binding of [PLAYER1]: a key's code and a pad button's number are 0 to 255, each kept in one
// byte (a key of 0 is no key: the way to unbind one, as maps the game wrote hold), so anything else
// (313, which one byte would wrap to Space, Menu's key; -1) is read as missing, as an entry not
// there or empty is: `binding` takes the default, and GiveMissingWay looks at it.
Missing ReadBinding(const ProfileIni& ini, const char* entry, int defaultValue, uint8_t& binding) {
  std::string outside;
  binding = Byte(ini.GetIntWithin("PLAYER1", entry, 0, 255, defaultValue, outside));
  if (!outside.empty()) {
    // Only what can be shown: a hand-edited file may hold anything.
    std::string shown;
    for (const char c : outside.substr(0, 24)) shown += c >= ' ' && c <= '~' ? c : '?';
    if (outside.size() > 24) shown += "...";
    return {std::string(entry) + "=" + shown + " is not 0 to 255: read as missing", true};
  }
  // GetIntWithin gives the default for an entry not there and for an empty one; a default no value
  // within 0 to 255 can be tells those from one written.
  constexpr int kNotThere = -1;
  if (ini.GetInt("PLAYER1", entry, kNotThere) == kNotThere) return {std::string(entry) + " is not set", false};
  return {};
}

// A button the file does not bind (or binds to a value it cannot hold) is on its default, and that
// default may be a key or pad button the file gives another: a W A S D map's Left on A, ChangeF's,
// or Dash on Space, Menu's. Then the one on its default gives way to a free one, as GiveKeyBack and
// GiveButtonBack give, so every press the player wrote does what he wrote, and that alone. Only a
// binding the file writes moves one. Where every button of a small pad is the file's, one left out
// gets none (a number the pad lacks), logged, rather than share one: Remove on Dash's button would
// throw the magic away at every dash. Magic and Jump alone, which must reach the game, share one
// then, or take Menu's, as GiveButtonBack gives. Where a device is not read its bindings are left.
// A value outside is logged, as written, either way.
void GiveMissingWay(const Missing (&keys)[10], const Missing (&buttons)[6]) {
  const auto writtenHolds = [](const Missing* missing, const uint8_t* bindings, int count, int self, int value) {
    for (int i = 0; i < count; ++i)
      if (i != self && missing[i].why.empty() && bindings[i] == value) return true;
    return false;
  };
  for (int i = 0; i < 6; ++i) {
    if (buttons[i].why.empty()) continue;
    if (PadRead() && writtenHolds(buttons, KeyMap.padButtons, 6, i, kDefaultButtons[i]))
      GiveButtonBack(i, buttons[i].why, i != kPadMagic && i != kPadJump);
    else if (buttons[i].outside)
      LogPrintf("【LoadKeyMap】 %s, so %s gets its default pad button (%d)\n", buttons[i].why.c_str(),
                kPadNames[i], kDefaultButtons[i]);
  }
  for (int i = 0; i < 10; ++i) {
    if (keys[i].why.empty()) continue;
    if (KeyboardRead() && writtenHolds(keys, KeyMap.keys, 10, i, kDefaultKeys[i]))
      GiveKeyBack(i, kDefaultKeys[i], keys[i].why);
    else if (keys[i].outside)
      LogPrintf("【LoadKeyMap】 %s, so %s gets its default key (%d)\n", keys[i].why.c_str(), kKeyNames[i],
                kDefaultKeys[i]);
  }
}

// Reads "KeyMap.ini" into `ini`. A missing file (or one too large to be a key map, or one that
// cannot be read) leaves every key at its default; the last two are kept before the next write.
void ReadKeyMapFile(ProfileIni& ini) {
  const std::string path = SaveFilePath("KeyMap.ini");
  std::vector<char> text;
  int failure = 0;
  const WholeFile read = ReadWholeRegularFile(path, kMaxKeyMapBytes, nullptr, text, &failure);
  g_keepKeyMap = savetext::kKeepNothing;
  if (read == WholeFile::kRead) {
    ini.LoadText(std::string_view(text.data(), text.size()));
  } else if (read == WholeFile::kTooLarge) {
    g_keepKeyMap = savetext::kKeepCopy;
    LogPrintf("【LoadKeyMap】 %s: larger than a key map can be (%zu bytes at most); not read, as if missing, and "
              "kept as %s.bad before the key configuration writes a new one\n",
              path.c_str(), kMaxKeyMapBytes, path.c_str());
  } else if (read == WholeFile::kFailed && IsPassingReadError(failure)) {
    // It may be whole: it is read again at the next start, and nothing of this run replaces it.
    g_keepKeyMap = savetext::kLeaveAlone;
    LogPrintf("【LoadKeyMap】 %s: the key map could not be read (%s), which may pass; as if missing, and left as it "
              "is: the key configuration of this run is not saved\n",
              path.c_str(), std::strerror(failure));
  } else if (read == WholeFile::kFailed) {
    g_keepKeyMap = savetext::kKeepCopy;
    LogPrintf("【LoadKeyMap】 %s: the key map could not be read (%s); as if missing, and kept as %s.bad before the "
              "key configuration writes a new one\n",
              path.c_str(), std::strerror(failure), path.c_str());
  }
}
}  // namespace

int CountPads() {
  int n = 0;
  while (n < 3 && LunaInput::Joystick(n).connected) ++n;
  return n;
}

int GetPadNumber(int player) { return player == 0 ? InputState.padNumber : -1; }
int GetPlayerKeyboardFlag(int player) { return player == 0 ? KeyMap.playerKeyboard : -1; }

void LoadKeyMap() {
  KeyMap.playerKeyboard = 0;
  InputState.padNumber = -1;
  ProfileIni ini;
  ReadKeyMapFile(ini);
  KeyMap.systemKeyboard = ini.GetInt("SYSTEM", "KEYBOARD", 1) == 1 ? 1 : 0;
  InputState.padNumber = static_cast<int8_t>(Byte(ini.GetInt("PLAYER1", "PADNO", 0)));
  KeyMap.playerKeyboard = Byte(ini.GetInt("PLAYER1", "KEYBOARD", 0));
  // A pad is saved by its number, which is only where it came among the pads attached then. One
  // past those attached now is kept, and the keyboard takes over: with the shared mode on, that pad
  // drives as soon as it is plugged in. A negative number names no pad.
  const int pads = CountPads();
  if (InputState.padNumber >= pads && pads > 0) {
    const int named = InputState.padNumber;
    char then[96] = " for this run";
    if (KeyMap.systemKeyboard != 0)
      std::snprintf(then, sizeof then, ", and pad %d drives too once %d pads are attached", named, named + 1);
    LogPrintf("【LoadKeyMap】 the key map names pad %d, but %d pad%s attached: the keyboard takes over%s; choose "
              "a pad in the key configuration (press a button on it)\n",
              named, pads, pads == 1 ? " is" : "s are", then);
  }
  if (InputState.padNumber < 0 || InputState.padNumber >= pads) KeyMap.playerKeyboard = 1;

  constexpr const char* padEntries[6] = {"MAGIC", "JUMP", "DASH", "CHANGEF", "REMOVE", "MENU"};
  Missing missingButtons[6], missingKeys[10];
  for (int i = 0; i < 6; ++i)
    missingButtons[i] = ReadBinding(ini, padEntries[i], kDefaultButtons[i], KeyMap.padButtons[i]);
  constexpr const char* keyEntries[10] = {"KEY_UP",   "KEY_DOWN", "KEY_LEFT",    "KEY_RIGHT",  "KEY_MAGIC",
                                          "KEY_JUMP", "KEY_DASH", "KEY_CHANGEF", "KEY_REMOVE", "KEY_MENU"};
  for (int i = 0; i < 10; ++i) missingKeys[i] = ReadBinding(ini, keyEntries[i], kDefaultKeys[i], KeyMap.keys[i]);
  GiveMissingWay(missingKeys, missingButtons);
  KeepEscapeForTheMenus();
  KeepActionReachable(kMagic, kPadMagic);
  KeepActionReachable(kJump, kPadJump);
  KeepMenuButtonsApart();
  KeepDirectionsReachable();
}

namespace {
// The file, one entry per line; note that ChangeF comes before Remove among the keys here.
std::string KeyMapFileText() {
  const KeyMapRecord& m = KeyMap;
  char buf[512];
  snprintf(buf, sizeof buf,
           "[SYSTEM]\nKEYBOARD=%d\n[PLAYER1]\nPADNO=%d\nKEYBOARD=%d\n"
           "MAGIC=%d\nJUMP=%d\nDASH=%d\nREMOVE=%d\nCHANGEF=%d\nMENU=%d\n"
           "KEY_UP=%d\nKEY_DOWN=%d\nKEY_RIGHT=%d\nKEY_LEFT=%d\nKEY_MAGIC=%d\nKEY_JUMP=%d\n"
           "KEY_DASH=%d\nKEY_CHANGEF=%d\nKEY_REMOVE=%d\nKEY_MENU=%d\n",
           m.systemKeyboard, static_cast<int>(InputState.padNumber), m.playerKeyboard, m.padButtons[kPadMagic],
           m.padButtons[kPadJump], m.padButtons[kPadDash], m.padButtons[kPadRemove], m.padButtons[kPadChangeF],
           m.padButtons[kPadMenu], m.keys[kUp], m.keys[kDown], m.keys[kRight], m.keys[kLeft], m.keys[kMagic],
           m.keys[kJump], m.keys[kDash], m.keys[kChangeF], m.keys[kRemove], m.keys[kMenu]);
  return buf;
}
}  // namespace

void SaveKeyMap() {
  // Written whole through a temporary file, so a crash mid-write keeps the old map; a folder that
  // cannot be written leaves the file as it was and the map in memory in force, as does a file
  // that could not be read and cannot be kept first, or may be whole.
  savetext::WriteSaveFile(SaveFilePath("KeyMap.ini"), g_keepKeyMap, KeyMapFileText());
}

void SetScriptedButtons(int buttons) { g_scripted = buttons; }

void UpdateInput() {
  g_previous = g_current;
  g_current = 0;
  if (g_scripted >= 0) {
    g_current = static_cast<uint16_t>(g_scripted);
  } else {
    if (KeyMap.playerKeyboard == 0 || KeyMap.systemKeyboard != 0) g_current |= PadButtons(InputState.padNumber);
    // Any value but 0 means the keyboard: a hand-edited 2 must not leave the game without input.
    if (KeyMap.playerKeyboard != 0 || KeyMap.systemKeyboard != 0) g_current |= KeyboardButtons();
  }
  InputState.pressed = static_cast<uint16_t>(~g_previous & g_current);
  InputState.idle = static_cast<uint16_t>(~g_previous & ~g_current);
  InputState.held = static_cast<uint16_t>(g_previous & g_current);
}
