// The input words, the key map and "KeyMap.ini".
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/SaveFolder.h"
#include "platform/AtomicFile.h"
#include "platform/LunaInput.h"
#include "platform/LunaLog.h"
#include "platform/RegularFile.h"
#include "support/SaveWriter.h"
#include "support/TempDir.h"

namespace {
namespace input_keymap_test {

namespace {
constexpr uint16_t kAllButtons = 0x3FF;

using savefix::ReadFileBytes;
using savefix::WriteBytes;

LunaInput::JoystickState Pad(int x = 0, int y = 0, int pov = -1) {
  LunaInput::JoystickState s;
  s.connected = true;
  s.x = x;
  s.y = y;
  s.pov = pov;
  s.buttonCount = 12;
  return s;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(dir.path());
    LunaInput::ResetForTest();
    SetScriptedButtons(-1);
    KeyMap = KeyMapRecord{};
    InputState = InputStateRecord{};
    SetAtomicWriteCrashBeforeRenameForTest(false);
    Settle();
  }
  void TearDown() override {
    LunaInput::ResetForTest();
    SetScriptedButtons(-1);
    Settle();
  }
  // Two frames with nothing down: the remembered words are clear again.
  static void Settle() {
    UpdateInput();
    UpdateInput();
  }
  std::string KeyMapPath() const { return dir / "KeyMap.ini"; }
  // A key map with all ten keys on `code`.
  static std::string EveryKeyOn(int code) {
    std::string map = "[PLAYER1]\n";
    for (const char* key : {"KEY_UP", "KEY_DOWN", "KEY_RIGHT", "KEY_LEFT", "KEY_MAGIC", "KEY_JUMP", "KEY_DASH",
                            "KEY_CHANGEF", "KEY_REMOVE", "KEY_MENU"})
      map += std::string(key) + "=" + std::to_string(code) + "\n";
    return map;
  }
  // The lines the last load logged of the key map, without their heads.
  static std::string LoadKeyMapLines() {
    std::string logged;
    for (const std::string& l : LunaLog::Captured()) {
      const std::string head = "【LoadKeyMap】 ";
      if (l.compare(0, head.size(), head) == 0) logged += l.substr(head.size());
    }
    return logged;
  }
  // Writes `text` as the key map and loads it, with the load's log lines captured.
  void LoadKeyMapText(const std::string& text) {
    WriteBytes(KeyMapPath(), text);
    LunaLog::StartCapture();
    LunaLog::ClearCaptured();
    LoadKeyMap();
    LunaLog::StopCapture();
  }
  TempDir dir;
};

TEST_F(InputTest, AButtonIsPressedThenHeldThenNeitherThenIdle) {
  LoadKeyMap();  // no file, no pad: the keyboard with Z as Magic
  struct Frame {
    bool down;
    bool pressed, held, idle;
  };
  const Frame frames[] = {
      {true, true, false, false},    // 1
      {true, false, true, false},    // 2
      {true, false, true, false},    // 3
      {false, false, false, false},  // 4: released, but up for one frame only
      {false, false, false, true},   // 5
  };
  int n = 1;
  for (const Frame& f : frames) {
    SCOPED_TRACE(n++);
    LunaInput::SetKeyForTest(44, f.down);
    UpdateInput();
    EXPECT_EQ((InputState.pressed & BtnMagic) != 0, f.pressed);
    EXPECT_EQ((InputState.held & BtnMagic) != 0, f.held);
    EXPECT_EQ((InputState.idle & BtnMagic) != 0, f.idle);
  }
}

TEST_F(InputTest, StickAndHatGiveDirectionsAtTheirThresholds) {
  KeyMap.systemKeyboard = 0;
  KeyMap.playerKeyboard = 0;
  InputState.padNumber = 0;
  struct Case {
    int x, y, pov;
    uint16_t expected;
  };
  const Case cases[] = {
      {0, -21845, -1, 0},
      {0, -21846, -1, BtnUp},
      {0, 21845, -1, 0},
      {0, 21846, -1, BtnDown},
      {-21845, 0, -1, 0},
      {-21846, 0, -1, BtnLeft},
      {21846, 0, -1, BtnRight},
      {-65535, 65535, -1, BtnLeft | BtnDown},
      {0, 0, 30, 0},
      {0, 0, 0, BtnUp},
      {0, 0, 45, BtnUp | BtnRight},
      {0, 0, 90, BtnRight},
      {0, 0, 135, BtnDown | BtnRight},
      {0, 0, 180, BtnDown},
      {0, 0, 225, BtnDown | BtnLeft},
      {0, 0, 270, BtnLeft},
      {0, 0, 315, BtnUp | BtnLeft},
      {0, 0, 359, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " hat " << c.pov);
    LunaInput::SetJoystickForTest(0, Pad());
    UpdateInput();
    LunaInput::SetJoystickForTest(0, Pad(c.x, c.y, c.pov));
    UpdateInput();
    EXPECT_EQ(InputState.pressed, c.expected);
  }
}

TEST_F(InputTest, PadButtonsFollowTheKeyMapAndOnlyButtonsThePadHasCount) {
  KeyMap.systemKeyboard = 0;
  KeyMap.playerKeyboard = 0;
  InputState.padNumber = 1;
  const uint8_t buttons[6] = {3, 0, 7, 11, 12, 255};  // Magic .. Menu; 12 and 255 the pad lacks
  for (int i = 0; i < 6; ++i) KeyMap.padButtons[i] = buttons[i];
  LunaInput::SetJoystickForTest(0, Pad());
  auto pad = Pad();
  for (int b = 0; b < LunaInput::kMaxButtons; ++b) pad.buttons[b] = 1;  // even bytes past the count
  LunaInput::SetJoystickForTest(1, pad);
  UpdateInput();
  EXPECT_EQ(InputState.pressed, BtnMagic | BtnJump | BtnDash | BtnChangeF);

  // A pad that is not connected adds nothing.
  pad.connected = false;
  LunaInput::SetJoystickForTest(1, pad);
  Settle();
  EXPECT_EQ(InputState.pressed | InputState.held, 0);

  // Pad numbers naming no record at all.
  for (int padNumber : {-1, -128, 16, 127}) {
    InputState.padNumber = static_cast<int8_t>(padNumber);
    Settle();
    EXPECT_EQ(InputState.held, 0) << padNumber;
  }
}

TEST_F(InputTest, WithoutFileAndPadTheDefaultKeysDriveTheGame) {
  LoadKeyMap();
  EXPECT_EQ(KeyMap.systemKeyboard, 1);
  EXPECT_EQ(InputState.padNumber, 0);
  EXPECT_EQ(KeyMap.playerKeyboard, 1);  // no pad 0 attached
  const uint8_t pads[6] = {0, 1, 2, 6, 3, 9};  // Magic, Jump, Dash, ChangeF, Remove, Menu
  for (int i = 0; i < 6; ++i) EXPECT_EQ(KeyMap.padButtons[i], pads[i]) << i;

  struct Key {
    int code;
    uint16_t button;
  };
  const Key keys[] = {{200, BtnUp},    {208, BtnDown},    {203, BtnLeft},    {205, BtnRight},
                      {44, BtnMagic},  {45, BtnJump},     {46, BtnDash},     {30, BtnChangeF},
                      {47, BtnRemove}, {57, BtnMenu}};
  for (const Key& k : keys) {
    SCOPED_TRACE(k.code);
    LunaInput::SetKeyForTest(k.code, true);
    UpdateInput();
    EXPECT_EQ(InputState.pressed, k.button);
    LunaInput::SetKeyForTest(k.code, false);
    Settle();
  }
}

TEST_F(InputTest, AnAttachedPadKeepsPlayerOneOnThePad) {
  LunaInput::SetJoystickForTest(0, Pad());
  LoadKeyMap();
  EXPECT_EQ(InputState.padNumber, 0);
  EXPECT_EQ(KeyMap.playerKeyboard, 0);
  EXPECT_EQ(CountPads(), 1);
  EXPECT_EQ(GetPadNumber(0), 0);
  EXPECT_EQ(GetPlayerKeyboardFlag(0), 0);
  EXPECT_EQ(GetPadNumber(1), -1);
  EXPECT_EQ(GetPlayerKeyboardFlag(1), -1);
  EXPECT_EQ(GetPadNumber(-1), -1);
}

TEST_F(InputTest, CountPadsStopsAtTheFirstEmptyRecord) {
  EXPECT_EQ(CountPads(), 0);
  LunaInput::SetJoystickForTest(0, Pad());
  LunaInput::SetJoystickForTest(2, Pad());
  LunaInput::SetJoystickForTest(3, Pad());
  EXPECT_EQ(CountPads(), 1);
  LunaInput::SetJoystickForTest(1, Pad());
  EXPECT_EQ(CountPads(), 3);  // at most 3
}

TEST_F(InputTest, SharedModeNeedsExactlyOneAndDecidesWhichDevicesCount) {
  LunaInput::SetJoystickForTest(0, Pad(0, 0, 90));  // the pad holds Right
  LunaInput::SetKeyForTest(44, true);               // the keyboard holds Magic
  struct Case {
    const char* system;
    int player;
    uint8_t systemKeyboard;
    uint16_t expected;
  };
  const Case cases[] = {
      {"1", 0, 1, BtnRight | BtnMagic},
      {"1", 1, 1, BtnRight | BtnMagic},
      {"2", 0, 0, BtnRight},
      {"2", 1, 0, BtnMagic},
      {"0", 0, 0, BtnRight},
      {"-1", 1, 0, BtnMagic},
      {"0", 2, 0, BtnMagic},  // a player setting other than 0 or 1 still leaves a device
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "SYSTEM KEYBOARD=" << c.system << " player " << c.player);
    WriteBytes(KeyMapPath(), std::string("[SYSTEM]\nKEYBOARD=") + c.system + "\n[PLAYER1]\nPADNO=0\nKEYBOARD=" +
                                std::to_string(c.player) + "\n");
    LoadKeyMap();
    EXPECT_EQ(KeyMap.systemKeyboard, c.systemKeyboard);
    Settle();
    EXPECT_EQ(InputState.held, c.expected);
  }
}

TEST_F(InputTest, SaveWritesTheLinesInOrderAndLoadReadsThemBack) {
  LunaInput::SetJoystickForTest(0, Pad());
  KeyMap.systemKeyboard = 0;
  InputState.padNumber = -1;
  KeyMap.playerKeyboard = 1;
  const uint8_t pads[6] = {5, 4, 3, 2, 1, 16};
  const uint8_t keys[10] = {17, 31, 30, 32, 36, 37, 38, 39, 40, 255};
  for (int i = 0; i < 6; ++i) KeyMap.padButtons[i] = pads[i];
  for (int i = 0; i < 10; ++i) KeyMap.keys[i] = keys[i];
  SaveKeyMap();
  EXPECT_EQ(ReadFileBytes(KeyMapPath()),
            "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nPADNO=-1\nKEYBOARD=1\n"
            "MAGIC=5\nJUMP=4\nDASH=3\nREMOVE=1\nCHANGEF=2\nMENU=16\n"
            "KEY_UP=17\nKEY_DOWN=31\nKEY_RIGHT=32\nKEY_LEFT=30\nKEY_MAGIC=36\nKEY_JUMP=37\n"
            "KEY_DASH=38\nKEY_CHANGEF=39\nKEY_REMOVE=40\nKEY_MENU=255\n");

  const KeyMapRecord saved = KeyMap;
  KeyMap = KeyMapRecord{};
  InputState.padNumber = 3;
  LoadKeyMap();
  EXPECT_EQ(InputState.padNumber, -1);
  EXPECT_EQ(KeyMap.systemKeyboard, saved.systemKeyboard);
  EXPECT_EQ(KeyMap.playerKeyboard, 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(KeyMap.padButtons[i], saved.padButtons[i]) << i;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(KeyMap.keys[i], saved.keys[i]) << i;
}

TEST_F(InputTest, ANegativePadNumberHandsPlayerOneToTheKeyboard) {
  // Pad 0 is attached, but the file names pad -1: no pad is meant, so the keyboard takes over
  // even with the shared mode off.
  LunaInput::SetJoystickForTest(0, Pad(0, 0, 0));
  WriteBytes(KeyMapPath(), "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nPADNO=-1\nKEYBOARD=0\n");
  LoadKeyMap();
  EXPECT_EQ(InputState.padNumber, -1);
  EXPECT_EQ(KeyMap.playerKeyboard, 1);
  LunaInput::SetKeyForTest(45, true);
  Settle();
  EXPECT_EQ(InputState.held, BtnJump);
}

TEST_F(InputTest, TheFileIsReadLikeAPrivateProfile) {
  LunaInput::SetJoystickForTest(0, Pad());
  LunaInput::SetJoystickForTest(1, Pad());
  WriteBytes(KeyMapPath(),
            "\xEF\xBB\xBF; key map\r\n"
            "KEY_UP=99\r\n"               // before any section: belongs to none
            "[ system ]\r\n"
            "  keyboard =  1  \r\n"
            "[Player1]\r\n"
            "PadNo=+1\r\n"
            "magic=300\r\n"               // past one byte: read as missing, not as 300 & 255
            "Jump=-2\r\n"                 // below 0: missing too
            "DASH=12abc\r\n"              // the leading digits
            "REMOVE=abc\r\n"              // no digits: 0, so missing Magic gives way (below)
            "CHANGEF=\r\n"                // empty: the default
            "MENU=\"7\"\r\n"
            "KEY_UP=17\r\n"
            "KEY_UP=18\r\n"               // the first of a name counts
            "KEY_DOWN\r\n"                // no value: the default
            "[PLAYER1]\r\n"
            "KEY_LEFT=1\r\n");            // a second section of a name is not searched
  LoadKeyMap();
  EXPECT_EQ(KeyMap.systemKeyboard, 1);
  EXPECT_EQ(InputState.padNumber, 1);
  EXPECT_EQ(KeyMap.playerKeyboard, 0);
  EXPECT_EQ(KeyMap.padButtons[0], 2);  // the lowest free: Remove has 0, Jump 1
  EXPECT_EQ(KeyMap.padButtons[1], 1);
  EXPECT_EQ(KeyMap.padButtons[2], 12);
  EXPECT_EQ(KeyMap.padButtons[4], 0);
  EXPECT_EQ(KeyMap.padButtons[3], 6);
  EXPECT_EQ(KeyMap.padButtons[5], 7);
  EXPECT_EQ(KeyMap.keys[0], 17);
  EXPECT_EQ(KeyMap.keys[1], 208);
  EXPECT_EQ(KeyMap.keys[2], 203);
}

// Lines may end in CR alone (as an old editor saves them); a file larger than any key map is not
// read at all: every key keeps its default and the log says why.
TEST_F(InputTest, CrLineEndsAreReadAndAnOversizedFileIsRefusedWithALogLine) {
  WriteBytes(KeyMapPath(), "[PLAYER1]\rKEY_JUMP=17\rKEY_MAGIC=16\r");
  LoadKeyMap();
  EXPECT_EQ(KeyMap.keys[5], 17);
  EXPECT_EQ(KeyMap.keys[4], 16);

  std::string oversized = "[PLAYER1]\nKEY_JUMP=17\n";
  oversized.append(64 << 10, ';').append("\n");
  WriteBytes(KeyMapPath(), oversized);
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  LoadKeyMap();
  LunaLog::StopCapture();
  EXPECT_EQ(KeyMap.keys[5], 45);
  ASSERT_EQ(LunaLog::Captured().size(), 1u);
  EXPECT_NE(LunaLog::Captured()[0].find(KeyMapPath() + ": larger than a key map can be"), std::string::npos)
      << LunaLog::Captured()[0];
  LunaLog::ClearCaptured();
}

TEST_F(InputTest, HostileFilesGiveDefaultsForWhatTheyDoNotSay) {
  const std::string valid = "[SYSTEM]\nKEYBOARD=1\n[PLAYER1]\nPADNO=0\nKEY_MAGIC=16\nKEY_JUMP=17\n";
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  const std::string cases[] = {
      valid.substr(0, valid.size() / 2),                  // truncated mid-section
      garbage,                                            // binary noise with NUL bytes
      std::string(3 << 20, '['),                          // oversized, one endless line
      "[PLAYER1\nKEY_MAGIC=16\n",                         // a section without its bracket
      "[SYSTEM]\nKEYBOARD=99999999999999999999\n",        // a number too long for any integer
  };
  for (const std::string& text : cases) {
    WriteBytes(KeyMapPath(), text);
    LoadKeyMap();
    EXPECT_EQ(KeyMap.keys[5], 45) << "KEY_JUMP keeps its default";
    EXPECT_EQ(KeyMap.keys[9], 57);
    EXPECT_EQ(KeyMap.playerKeyboard, 1);
  }
}

// Magic (the confirm of every menu) and Jump left with neither a key nor a button of the pad in
// use get their default keys, logged, or the player could not get past the title; every other
// binding stays as the file says.
TEST_F(InputTest, MagicAndJumpBoundToNothingGetTheirDefaultKeys) {
  std::string zeros = "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nPADNO=0\nKEYBOARD=0\n";
  for (const char* key : {"MAGIC", "JUMP", "DASH", "REMOVE", "CHANGEF", "MENU", "KEY_UP", "KEY_DOWN", "KEY_RIGHT",
                          "KEY_LEFT", "KEY_MAGIC", "KEY_JUMP", "KEY_DASH", "KEY_CHANGEF", "KEY_REMOVE", "KEY_MENU"})
    zeros += std::string(key) + "=0\n";
  const struct {
    const char* name;
    std::string file;
    bool pad;           // pad 0 attached, with 12 buttons
    int magicKey, jumpKey, dashKey, upKey;
    int magicButton;
    bool magicLogged, jumpLogged;
  } cases[] = {
      {"a code that is no key for Magic and Dash", "[PLAYER1]\nKEY_MAGIC=84\nKEY_DASH=84\n", false, 44, 45, 84, 200,
       0, true, false},
      {"a letter for Magic's key", "[PLAYER1]\nKEY_MAGIC=Z\nKEY_DASH=Z\n", false, 44, 45, 0, 200, 0, true, false},
      {"every value 0", zeros, false, 44, 45, 0, 200, 0, true, true},  // Up keeps a key too (below)
      {"a code that is no key for Jump", "[PLAYER1]\nKEY_JUMP=255\n", false, 44, 45, 46, 200, 0, false, true},
      {"no keys, but the pad's buttons", "[PLAYER1]\nKEY_MAGIC=0\nKEY_JUMP=0\nMAGIC=3\n", true, 0, 0, 46, 200, 3,
       false, false},
      {"no keyboard, a button the pad lacks", "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nKEYBOARD=0\nMAGIC=200\n", true, 44,
       45, 46, 200, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LunaInput::ResetForTest();
    if (c.pad) LunaInput::SetJoystickForTest(0, Pad());
    LoadKeyMapText(c.file);
    EXPECT_EQ(KeyMap.keys[4], c.magicKey);
    EXPECT_EQ(KeyMap.keys[5], c.jumpKey);
    EXPECT_EQ(KeyMap.keys[6], c.dashKey);
    EXPECT_EQ(KeyMap.keys[0], c.upKey);
    EXPECT_EQ(KeyMap.padButtons[0], c.magicButton);
    bool magicLogged = false, jumpLogged = false;
    for (const std::string& l : LunaLog::Captured()) {
      magicLogged |= l.find("【LoadKeyMap】 Magic has no key and no pad button") != std::string::npos;
      jumpLogged |= l.find("【LoadKeyMap】 Jump has no key and no pad button") != std::string::npos;
    }
    EXPECT_EQ(magicLogged, c.magicLogged);
    EXPECT_EQ(jumpLogged, c.jumpLogged);
    // And Magic confirms.
    Settle();
    if (c.magicKey != 0) LunaInput::SetKeyForTest(c.magicKey, true);
    if (c.pad) {
      auto pad = Pad();
      if (KeyMap.padButtons[0] < LunaInput::kMaxButtons) pad.buttons[KeyMap.padButtons[0]] = 1;
      LunaInput::SetJoystickForTest(0, pad);
    }
    UpdateInput();
    EXPECT_NE(InputState.pressed & BtnMagic, 0);
    if (c.magicKey != 0) LunaInput::SetKeyForTest(c.magicKey, false);
  }
  LunaLog::ClearCaptured();
}

// The directions move the title's cursor to the options, where the keys are set: a direction with
// no key, or on one key with another direction or with Magic, Jump or Menu (which presses both: the
// moves undo each other, or the cursor moves as Magic confirms), gets its arrow key back, logged; one
// beside Dash, ChangeF or Remove alone keeps its key, logged too; every other binding stays as the
// file says. The key given back is one no other button holds: where another holds the arrow, the
// first free digit of the top row (not the keypad's, which most laptops lack). With the keyboard not
// read at all, the pad's stick and hat are the directions and the keys are left as they are.
TEST_F(InputTest, DirectionsWithNoKeyOrASharedKeyGetTheirArrowsBack) {
  // Magic, on its own Z, gives way to Jump there, and Menu moves off to Space (below); the directions
  // then share Z with Jump.
  const std::string allOnZ = "Up, Down, Left, Right, Jump, Dash, ChangeF and Remove share one key (44); ";
  const struct {
    const char* name;
    std::string file;
    int keys[4];         // Up, Down, Left, Right
    std::string logged;  // the lines expected, in order ("" for none)
  } cases[] = {
      {"no Up", "[PLAYER1]\nKEY_UP=0\nKEY_LEFT=16\n", {200, 208, 16, 205},
       "Up has no key; Up gets its default key (200)\n"},
      {"no Down (a code that is no key)", "[PLAYER1]\nKEY_DOWN=255\n", {200, 208, 203, 205},
       "Down has no key; Down gets its default key (208)\n"},
      {"neither", "[PLAYER1]\nKEY_UP=0\nKEY_DOWN=0\n", {200, 208, 203, 205},
       "Up has no key; Up gets its default key (200)\nDown has no key; Down gets its default key (208)\n"},
      {"no Left, no Right", "[PLAYER1]\nKEY_LEFT=0\nKEY_RIGHT=255\n", {200, 208, 203, 205},
       "Left has no key; Left gets its default key (203)\nRight has no key; Right gets its default key (205)\n"},
      {"both on W", "[PLAYER1]\nKEY_UP=17\nKEY_DOWN=17\n", {200, 208, 203, 205},
       "Up and Down share one key (17); Up gets its default key (200)\n"
       "Up and Down share one key (17); Down gets its default key (208)\n"},
      {"both on Up's arrow", "[PLAYER1]\nKEY_UP=200\nKEY_DOWN=200\n", {200, 208, 203, 205},
       "Up and Down share one key (200); Down gets its default key (208)\n"},
      {"Down on Up's arrow, Up not set", "[PLAYER1]\nKEY_DOWN=200\n", {2, 200, 203, 205},
       "KEY_UP is not set; Up's default key (200) is Down's, so Up gets key 2 (\"1\")\n"},
      {"no Up, Down on Up's arrow", "[PLAYER1]\nKEY_UP=0\nKEY_DOWN=200\n", {200, 208, 203, 205},
       "Up has no key; Up gets its default key (200)\n"
       "Up and Down share one key (200); Down gets its default key (208)\n"},
      {"Up and Left on W", "[PLAYER1]\nKEY_UP=17\nKEY_DOWN=31\nKEY_LEFT=17\n", {200, 31, 203, 205},
       "Up and Left share one key (17); Up gets its default key (200)\n"
       "Up and Left share one key (17); Left gets its default key (203)\n"},
      {"Right on Jump's key", "[PLAYER1]\nKEY_RIGHT=45\nKEY_JUMP=45\n", {200, 208, 203, 205},
       "Right and Jump share one key (45); Right gets its default key (205)\n"},
      {"Right on Jump's key, Jump not set", "[PLAYER1]\nKEY_RIGHT=45\n", {200, 208, 203, 45},
       "KEY_JUMP is not set; Jump's default key (45) is Right's, so Jump gets key 2 (\"1\")\n"},
      {"every action on Z", EveryKeyOn(44), {200, 208, 203, 205},
       "Up, Down, Left, Right, Magic, Jump, Dash, ChangeF, Remove and Menu share one key (44); Magic's default key "
       "(44) is Up, Down, Left, Right, Jump, Dash, ChangeF, Remove and Menu's, so Magic gets key 2 (\"1\")\n"
       "Up, Down, Left, Right, Jump, Dash, ChangeF, Remove and Menu share one key (44); Menu gets its default key "
       "(57)\n" +
           allOnZ + "Up gets its default key (200)\n" + allOnZ + "Down gets its default key (208)\n" + allOnZ +
           "Left gets its default key (203)\n" + allOnZ + "Right gets its default key (205)\n"},
      {"a map of its own", "[PLAYER1]\nKEY_UP=17\nKEY_DOWN=31\nKEY_LEFT=30\nKEY_RIGHT=32\nKEY_CHANGEF=16\n",
       {17, 31, 30, 32}, ""},
      {"W A S D, ChangeF written on A too",
       "[PLAYER1]\nKEY_UP=17\nKEY_DOWN=31\nKEY_LEFT=30\nKEY_RIGHT=32\nKEY_CHANGEF=30\n",
       {17, 31, 30, 32},
       "Left and ChangeF share one key (30); Left keeps it: no menu needs Dash, ChangeF or Remove\n"},
      {"Up written on Remove's key, Down on Dash's",
       "[PLAYER1]\nKEY_UP=47\nKEY_DOWN=46\nKEY_DASH=46\nKEY_REMOVE=47\n", {47, 46, 203, 205},
       "Up and Remove share one key (47); Up keeps it: no menu needs Dash, ChangeF or Remove\n"
       "Down and Dash share one key (46); Down keeps it: no menu needs Dash, ChangeF or Remove\n"},
      {"Up on Remove's key, Down on Dash's, those not set", "[PLAYER1]\nKEY_UP=47\nKEY_DOWN=46\n", {47, 46, 203, 205},
       "KEY_DASH is not set; Dash's default key (46) is Down's, so Dash gets key 2 (\"1\")\n"
       "KEY_REMOVE is not set; Remove's default key (47) is Up's, so Remove gets key 3 (\"2\")\n"},
      {"Up and Down on W with Dash", "[PLAYER1]\nKEY_UP=17\nKEY_DOWN=17\nKEY_DASH=17\n", {200, 208, 203, 205},
       "Up, Down and Dash share one key (17); Up gets its default key (200)\n"
       "Up, Down and Dash share one key (17); Down gets its default key (208)\n"},
      {"Left beside Magic, Jump on Left's arrow", "[PLAYER1]\nKEY_LEFT=44\nKEY_MAGIC=44\nKEY_JUMP=203\n",
       {200, 208, 2, 205},
       "Left and Magic share one key (44); Left's default key (203) is Jump's, so Left gets key 2 (\"1\")\n"},
      {"Jump on Up's arrow", "[PLAYER1]\nKEY_JUMP=200\n", {2, 208, 203, 205},
       "KEY_UP is not set; Up's default key (200) is Jump's, so Up gets key 2 (\"1\")\n"},
      {"Right beside Menu, its arrow Dash's and the 1 Remove's",
       "[PLAYER1]\nKEY_RIGHT=57\nKEY_MENU=57\nKEY_DASH=205\nKEY_REMOVE=2\n",
       {200, 208, 203, 3},
       "Right and Menu share one key (57); Right's default key (205) is Dash's, so Right gets key 3 (\"2\")\n"},
      {"the keyboard not read", "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nKEYBOARD=0\nKEY_UP=0\nKEY_DOWN=0\n",
       {0, 0, 203, 205}, ""},
  };
  constexpr uint16_t kDirections[4] = {BtnUp, BtnDown, BtnLeft, BtnRight};
  constexpr uint16_t kAnyDirection = BtnUp | BtnDown | BtnLeft | BtnRight;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LunaInput::ResetForTest();
    LunaInput::SetJoystickForTest(0, Pad());  // the one case without the keyboard needs a pad
    LoadKeyMapText(c.file);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(KeyMap.keys[i], c.keys[i]) << i;
    EXPECT_EQ(LoadKeyMapLines(), c.logged);
    if (c.keys[0] == 0) continue;
    // Each direction's key moves one way only, and the keys of Magic, Jump and Menu (the menus'
    // confirm, cancel and menu) press no direction; Magic's confirms.
    for (int i : {0, 1, 2, 3, 4, 5, 9}) {
      Settle();
      const int key = KeyMap.keys[i];
      LunaInput::SetKeyForTest(key, true);
      UpdateInput();
      LunaInput::SetKeyForTest(key, false);
      EXPECT_EQ(InputState.pressed & kAnyDirection, i < 4 ? kDirections[i] : 0) << key;
      if (i == 4) {
        EXPECT_NE(InputState.pressed & BtnMagic, 0);
      }
    }
  }
  LunaLog::ClearCaptured();
}

// Escape opens the stage's pause menu and the world map's menu whatever the key map says, so it is
// Menu's key as well: any other button on it (which would open the menu at every press, Up then
// entering no door) gets another key, logged. And a key given back, to a button on Escape, with no
// key, or moving off a shared one, is never another button's: its default key where that is free,
// else the first free digit of the top row (not the keypad's, which most laptops lack), named in
// the log. With every key its own, each presses its button alone.
TEST_F(InputTest, EscapeIsMenusAndAKeyGivenBackIsNoOtherButtons) {
  const std::string onEscape = " is on Escape (1), which opens the menus whatever the key map says; ";
  const struct {
    const char* name;
    const char* file;    // [PLAYER1] entries
    int keys[10];        // Up, Down, Left, Right, Magic, Jump, Dash, ChangeF, Remove, Menu
    std::string logged;  // the lines expected, in order ("" for none)
  } cases[] = {
      {"Up on Escape", "KEY_UP=1\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57},
       "Up" + onEscape + "Up gets its default key (200)\n"},
      {"Magic on Escape", "KEY_MAGIC=1\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57},
       "Magic" + onEscape + "Magic gets its default key (44)\n"},
      {"Dash on Escape, its C Remove's", "KEY_DASH=1\nKEY_REMOVE=46\n", {200, 208, 203, 205, 44, 45, 2, 30, 46, 57},
       "Dash" + onEscape + "Dash's default key (46) is Remove's, so Dash gets key 2 (\"1\")\n"},
      {"every button on Escape",
       "KEY_UP=1\nKEY_DOWN=1\nKEY_LEFT=1\nKEY_RIGHT=1\nKEY_MAGIC=1\nKEY_JUMP=1\nKEY_DASH=1\nKEY_CHANGEF=1\n"
       "KEY_REMOVE=1\nKEY_MENU=1\n",
       {200, 208, 203, 205, 44, 45, 46, 30, 47, 1},
       "Up" + onEscape + "Up gets its default key (200)\nDown" + onEscape + "Down gets its default key (208)\nLeft" +
           onEscape + "Left gets its default key (203)\nRight" + onEscape + "Right gets its default key (205)\nMagic" +
           onEscape + "Magic gets its default key (44)\nJump" + onEscape + "Jump gets its default key (45)\nDash" +
           onEscape + "Dash gets its default key (46)\nChangeF" + onEscape +
           "ChangeF gets its default key (30)\nRemove" + onEscape + "Remove gets its default key (47)\n"},
      {"Menu on Escape", "KEY_MENU=1\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 1}, ""},
      {"Up and Menu on Escape", "KEY_UP=1\nKEY_MENU=1\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 1},
       "Up" + onEscape + "Up gets its default key (200)\n"},
      {"Up on Escape, Menu on its arrow", "KEY_UP=1\nKEY_MENU=200\n", {2, 208, 203, 205, 44, 45, 46, 30, 47, 200},
       "Up" + onEscape + "Up's default key (200) is Menu's, so Up gets key 2 (\"1\")\n"},
      {"no Left, Remove on its arrow", "KEY_LEFT=0\nKEY_REMOVE=203\n", {200, 208, 2, 205, 44, 45, 46, 30, 203, 57},
       "Left has no key; Left's default key (203) is Remove's, so Left gets key 2 (\"1\")\n"},
      {"no Up, Dash on its arrow", "KEY_UP=0\nKEY_DASH=200\n", {2, 208, 203, 205, 44, 45, 200, 30, 47, 57},
       "Up has no key; Up's default key (200) is Dash's, so Up gets key 2 (\"1\")\n"},
      {"no Up, Down on its arrow, Dash on Down's", "KEY_UP=0\nKEY_DOWN=200\nKEY_DASH=208\n",
       {200, 2, 203, 205, 44, 45, 208, 30, 47, 57},
       "Up has no key; Up gets its default key (200)\n"
       "Up and Down share one key (200); Down's default key (208) is Dash's, so Down gets key 2 (\"1\")\n"},
      {"no Magic, Jump on Z", "KEY_MAGIC=0\nKEY_JUMP=44\n", {200, 208, 203, 205, 2, 44, 46, 30, 47, 57},
       "Magic has no key and no pad button; Magic's default key (44) is Jump's, so Magic gets key 2 (\"1\")\n"},
      {"Magic on Escape, Jump on Z", "KEY_MAGIC=1\nKEY_JUMP=44\n", {200, 208, 203, 205, 2, 44, 46, 30, 47, 57},
       "Magic" + onEscape + "Magic's default key (44) is Jump's, so Magic gets key 2 (\"1\")\n"},
      {"no Up, its arrow, the 1 and the 2 taken", "KEY_UP=0\nKEY_DASH=200\nKEY_CHANGEF=2\nKEY_REMOVE=3\n",
       {4, 208, 203, 205, 44, 45, 200, 2, 3, 57},
       "Up has no key; Up's default key (200) is Dash's, so Up gets key 4 (\"3\")\n"},
      {"no Up, no Down, both arrows taken", "KEY_UP=0\nKEY_DOWN=0\nKEY_DASH=200\nKEY_CHANGEF=208\n",
       {2, 3, 203, 205, 44, 45, 200, 208, 47, 57},
       "Up has no key; Up's default key (200) is Dash's, so Up gets key 2 (\"1\")\n"
       "Down has no key; Down's default key (208) is ChangeF's, so Down gets key 3 (\"2\")\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LunaInput::ResetForTest();
    LoadKeyMapText(std::string("[PLAYER1]\n") + c.file);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(KeyMap.keys[i], c.keys[i]) << i;
    EXPECT_EQ(LoadKeyMapLines(), c.logged);
    for (int i = 0; i < 10; ++i) {
      Settle();
      LunaInput::SetKeyForTest(KeyMap.keys[i], true);
      UpdateInput();
      LunaInput::SetKeyForTest(KeyMap.keys[i], false);
      EXPECT_EQ(InputState.pressed, 1u << i) << "key " << int(KeyMap.keys[i]);
    }
  }
  LunaLog::ClearCaptured();
}

// Menu (or Escape) opens the world map's menu before the cursor's stage is entered and the pause
// menu before the stage reads Jump, and Magic and Jump confirm and cancel every menu: two of these
// three on one key or pad button (Magic on Space, Menu's key) would leave no stage to be entered.
// Of two on one, the one still on its default gives way to a free one, logged, so the one a player
// chose stays theirs; where both were moved, the later of Magic, Jump and Menu gives way. A key (0:
// no key) and a pad button are 0 to 255 as written: anything else is read as missing, never wrapped to
// one byte (313 would be Space). Maps the key configuration makes (each key and button once, or
// its reset) stay as they are, as do bindings of a device that is not read, or that press nothing.
TEST_F(InputTest, MagicJumpAndMenuGetKeysAndPadButtonsOfTheirOwn) {
  const std::string allOnTheOne = "Up, Down, Left, Right, Magic, Dash, ChangeF and Remove share one key (2); ";
  const struct {
    const char* name;
    std::string file;
    int keys[10];        // Up, Down, Left, Right, Magic, Jump, Dash, ChangeF, Remove, Menu
    int buttons[6];      // Magic, Jump, Dash, ChangeF, Remove, Menu
    std::string logged;  // the lines expected, in order ("" for none)
  } cases[] = {
      {"Magic on Space, Menu's key", "[PLAYER1]\nKEY_MAGIC=57\n", {200, 208, 203, 205, 57, 45, 46, 30, 47, 2},
       {0, 1, 2, 6, 3, 9},
       "KEY_MENU is not set; Menu's default key (57) is Magic's, so Menu gets key 2 (\"1\")\n"},
      {"Jump on Space", "[PLAYER1]\nKEY_JUMP=57\n", {200, 208, 203, 205, 44, 57, 46, 30, 47, 2}, {0, 1, 2, 6, 3, 9},
       "KEY_MENU is not set; Menu's default key (57) is Jump's, so Menu gets key 2 (\"1\")\n"},
      {"Menu on Z, Magic's key", "[PLAYER1]\nKEY_MENU=44\n", {200, 208, 203, 205, 2, 45, 46, 30, 47, 44},
       {0, 1, 2, 6, 3, 9},
       "KEY_MAGIC is not set; Magic's default key (44) is Menu's, so Magic gets key 2 (\"1\")\n"},
      {"Menu on X, Jump's key, the 1 Dash's", "[PLAYER1]\nKEY_MENU=45\nKEY_DASH=2\n",
       {200, 208, 203, 205, 44, 3, 2, 30, 47, 45}, {0, 1, 2, 6, 3, 9},
       "KEY_JUMP is not set; Jump's default key (45) is Menu's, so Jump gets key 3 (\"2\")\n"},
      {"Magic on X, Jump's key", "[PLAYER1]\nKEY_MAGIC=45\n", {200, 208, 203, 205, 45, 2, 46, 30, 47, 57},
       {0, 1, 2, 6, 3, 9},
       "KEY_JUMP is not set; Jump's default key (45) is Magic's, so Jump gets key 2 (\"1\")\n"},
      {"Magic and Menu both moved to W", "[PLAYER1]\nKEY_MAGIC=17\nKEY_MENU=17\n",
       {200, 208, 203, 205, 17, 45, 46, 30, 47, 57}, {0, 1, 2, 6, 3, 9},
       "Magic and Menu share one key (17); Menu gets its default key (57)\n"},
      {"Magic and Jump both moved to W", "[PLAYER1]\nKEY_MAGIC=17\nKEY_JUMP=17\n",
       {200, 208, 203, 205, 17, 45, 46, 30, 47, 57}, {0, 1, 2, 6, 3, 9},
       "Magic and Jump share one key (17); Jump gets its default key (45)\n"},
      {"every key on the 1", EveryKeyOn(2), {200, 208, 203, 205, 2, 45, 2, 2, 2, 57}, {0, 1, 2, 6, 3, 9},
       "Up, Down, Left, Right, Magic, Jump, Dash, ChangeF, Remove and Menu share one key (2); Jump gets its default "
       "key (45)\n"
       "Up, Down, Left, Right, Magic, Dash, ChangeF, Remove and Menu share one key (2); Menu gets its default key "
       "(57)\n" +
           allOnTheOne + "Up gets its default key (200)\n" + allOnTheOne + "Down gets its default key (208)\n" +
           allOnTheOne + "Left gets its default key (203)\n" + allOnTheOne + "Right gets its default key (205)\n"},
      {"Magic on 313, once wrapped to Space", "[PLAYER1]\nKEY_MAGIC=313\n",
       {200, 208, 203, 205, 44, 45, 46, 30, 47, 57}, {0, 1, 2, 6, 3, 9},
       "KEY_MAGIC=313 is not 0 to 255: read as missing, so Magic gets its default key (44)\n"},
      {"Jump on 999, once wrapped to a web key", "[PLAYER1]\nKEY_JUMP=999\n",
       {200, 208, 203, 205, 44, 45, 46, 30, 47, 57}, {0, 1, 2, 6, 3, 9},
       "KEY_JUMP=999 is not 0 to 255: read as missing, so Jump gets its default key (45)\n"},
      {"a key of 0 and a letter (no key), a number past 32 bits, pad buttons past a byte and below 0",
       "[PLAYER1]\nMAGIC=265\nJUMP=-1\nKEY_DASH=0\nKEY_REMOVE=V\nKEY_MENU=4294967340\n",
       {200, 208, 203, 205, 44, 45, 0, 30, 0, 57}, {0, 1, 2, 6, 3, 9},
       "MAGIC=265 is not 0 to 255: read as missing, so Magic gets its default pad button (0)\n"
       "JUMP=-1 is not 0 to 255: read as missing, so Jump gets its default pad button (1)\n"
       "KEY_MENU=4294967340 is not 0 to 255: read as missing, so Menu gets its default key (57)\n"},
      {"past 255 with control bytes and a long text after, twenty digits below 0",
       "[PLAYER1]\nKEY_DOWN=999\x01\xffjunk-that-is-longer-than-twenty-four-bytes\nKEY_LEFT=-99999999999999999999\n",
       {200, 208, 203, 205, 44, 45, 46, 30, 47, 57}, {0, 1, 2, 6, 3, 9},
       "KEY_DOWN=999??junk-that-is-longer... is not 0 to 255: read as missing, so Down gets its default key (208)\n"
       "KEY_LEFT=-99999999999999999999 is not 0 to 255: read as missing, so Left gets its default key (203)\n"},
      {"control bytes and a text without digits: no key", "[PLAYER1]\nKEY_DOWN=\x01\xffjunk\n",
       {200, 208, 203, 205, 44, 45, 46, 30, 47, 57}, {0, 1, 2, 6, 3, 9},
       "Down has no key; Down gets its default key (208)\n"},
      {"Magic on the pad's button 9, Menu's", "[PLAYER1]\nMAGIC=9\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57},
       {9, 1, 2, 6, 3, 0},
       "MENU is not set; Menu's default pad button (9) is Magic's, so Menu gets pad button 0\n"},
      {"Menu on the pad's button 0, Magic's", "[PLAYER1]\nMENU=0\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57},
       {4, 1, 2, 6, 3, 0},
       "MAGIC is not set; Magic's default pad button (0) is Menu's, so Magic gets pad button 4\n"},
      {"every pad button on 4", "[PLAYER1]\nMAGIC=4\nJUMP=4\nDASH=4\nCHANGEF=4\nREMOVE=4\nMENU=4\n",
       {200, 208, 203, 205, 44, 45, 46, 30, 47, 57}, {4, 1, 4, 4, 3, 9},
       "Magic, Jump, Dash, ChangeF, Remove and Menu share one pad button (4); Jump gets its default pad button (1)\n"
       "Magic, Dash, ChangeF, Remove and Menu share one pad button (4); Menu gets its default pad button (9)\n"
       "Magic, Dash, ChangeF and Remove share one pad button (4); Remove gets its default pad button (3)\n"},
      {"the key configuration's reset",
       "[PLAYER1]\nMAGIC=0\nJUMP=1\nDASH=2\nREMOVE=3\nCHANGEF=4\nMENU=5\nKEY_CHANGEF=48\n",
       {200, 208, 203, 205, 44, 45, 46, 48, 47, 57}, {0, 1, 2, 4, 3, 5}, ""},
      {"the key configuration's swaps: Magic on Space, Menu on Z, Jump on button 9, Menu on 0",
       "[PLAYER1]\nMAGIC=1\nJUMP=9\nMENU=0\nKEY_MAGIC=57\nKEY_MENU=44\n", {200, 208, 203, 205, 57, 45, 46, 30, 47, 44},
       {1, 9, 2, 6, 3, 0}, ""},
      {"the keyboard alone read: the pad's buttons left", "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nKEYBOARD=1\nMAGIC=9\n",
       {200, 208, 203, 205, 44, 45, 46, 30, 47, 57}, {9, 1, 2, 6, 3, 9}, ""},
      {"the pad alone read: the keys left", "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nKEYBOARD=0\nKEY_MAGIC=57\n",
       {200, 208, 203, 205, 57, 45, 46, 30, 47, 57}, {0, 1, 2, 6, 3, 9}, ""},
      {"a code that is no key, and a button no pad has, shared",
       "[PLAYER1]\nKEY_JUMP=84\nKEY_MENU=84\nMAGIC=200\nMENU=200\n", {200, 208, 203, 205, 44, 84, 46, 30, 47, 84},
       {200, 1, 2, 6, 3, 200}, ""},
  };
  constexpr uint16_t kMenuButtons = BtnMagic | BtnJump | BtnMenu;
  const struct {
    uint16_t bit;
    int key, button;  // indices of keys and of padButtons
  } menuButtons[] = {{BtnMagic, 4, 0}, {BtnJump, 5, 1}, {BtnMenu, 9, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LunaInput::ResetForTest();
    LunaInput::SetJoystickForTest(0, Pad());  // pad 0, with 12 buttons
    LoadKeyMapText(c.file);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(KeyMap.keys[i], c.keys[i]) << "key " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(KeyMap.padButtons[i], c.buttons[i]) << "pad button " << i;
    EXPECT_EQ(LoadKeyMapLines(), c.logged);
    // Where the three are apart, Magic's key and button press Magic alone of them, and so on.
    const auto apart = [](const int* values, int a, int b, int c) {
      return values[a] != values[b] && values[a] != values[c] && values[b] != values[c];
    };
    const bool keysApart = apart(c.keys, 4, 5, 9), buttonsApart = apart(c.buttons, 0, 1, 5);
    for (const auto& m : menuButtons) {
      SCOPED_TRACE(m.bit);
      const bool keyboardRead = KeyMap.playerKeyboard != 0 || KeyMap.systemKeyboard != 0;
      const bool padRead = KeyMap.playerKeyboard == 0 || KeyMap.systemKeyboard != 0;
      if (keysApart && keyboardRead) {
        Settle();
        LunaInput::SetKeyForTest(KeyMap.keys[m.key], true);
        UpdateInput();
        LunaInput::SetKeyForTest(KeyMap.keys[m.key], false);
        EXPECT_EQ(InputState.pressed & kMenuButtons, m.bit) << "key " << int(KeyMap.keys[m.key]);
      }
      if (buttonsApart && padRead) {
        Settle();
        auto pad = Pad();
        if (KeyMap.padButtons[m.button] < LunaInput::kMaxButtons) pad.buttons[KeyMap.padButtons[m.button]] = 1;
        LunaInput::SetJoystickForTest(0, pad);
        UpdateInput();
        LunaInput::SetJoystickForTest(0, Pad());
        EXPECT_EQ(InputState.pressed & kMenuButtons, m.bit) << "pad button " << int(KeyMap.padButtons[m.button]);
      }
    }
  }
  LunaLog::ClearCaptured();
}

// A key map written by hand binds some buttons and leaves the others on their defaults: one left
// there never lands on a key or pad button the file gives another, or each press of Left would also
// swap the magic (W A S D leaves ChangeF on A) and each dash would pause (Dash on Space, Menu's).
// The one on its default gives way to a free one, logged, as a key or button given back always does.
// A key of 0 is no key, the way to unbind one (maps the game wrote hold it); a value the file
// cannot hold (negative, past 255) is missing. And no action button shares Menu's key or button:
// Menu is read before the stage reads the others, so each press would open the pause; of two
// written there, Menu gives way. Each key and button then presses what the map says, and Menu's
// presses no other action.
TEST_F(InputTest, AButtonLeftOnItsDefaultGivesWayToABindingTheFileWrites) {
  const struct {
    const char* name;
    const char* file;    // [PLAYER1] entries
    int keys[10];        // Up, Down, Left, Right, Magic, Jump, Dash, ChangeF, Remove, Menu
    int buttons[6];      // Magic, Jump, Dash, ChangeF, Remove, Menu
    std::string logged;  // the lines expected, in order ("" for none)
  } cases[] = {
      {"no Left, Remove on its arrow", "KEY_LEFT=0\nKEY_REMOVE=203\n", {200, 208, 2, 205, 44, 45, 46, 30, 203, 57},
       {0, 1, 2, 6, 3, 9}, "Left has no key; Left's default key (203) is Remove's, so Left gets key 2 (\"1\")\n"},
      {"no ChangeF, Magic on its A", "KEY_CHANGEF=0\nKEY_MAGIC=30\n", {200, 208, 203, 205, 30, 45, 46, 0, 47, 57},
       {0, 1, 2, 6, 3, 9}, ""},
      {"Dash's pad button -1, Magic on its 2", "DASH=-1\nMAGIC=2\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57},
       {2, 1, 0, 6, 3, 9},
       "DASH=-1 is not 0 to 255: read as missing; Dash's default pad button (2) is Magic's, so Dash gets pad button "
       "0\n"},
      {"W A S D", "KEY_UP=17\nKEY_DOWN=31\nKEY_LEFT=30\nKEY_RIGHT=32\n", {17, 31, 30, 32, 44, 45, 46, 2, 47, 57},
       {0, 1, 2, 6, 3, 9},
       "KEY_CHANGEF is not set; ChangeF's default key (30) is Left's, so ChangeF gets key 2 (\"1\")\n"},
      {"Dash on Space", "KEY_DASH=57\n", {200, 208, 203, 205, 44, 45, 57, 30, 47, 2}, {0, 1, 2, 6, 3, 9},
       "KEY_MENU is not set; Menu's default key (57) is Dash's, so Menu gets key 2 (\"1\")\n"},
      {"Dash and Remove on Space", "KEY_REMOVE=57\nKEY_DASH=57\n", {200, 208, 203, 205, 44, 45, 57, 30, 57, 2},
       {0, 1, 2, 6, 3, 9},
       "KEY_MENU is not set; Menu's default key (57) is Dash and Remove's, so Menu gets key 2 (\"1\")\n"},
      {"Dash and Menu both written on Space", "KEY_DASH=57\nKEY_MENU=57\n", {200, 208, 203, 205, 44, 45, 57, 30, 47, 2},
       {0, 1, 2, 6, 3, 9},
       "Dash and Menu share one key (57); Menu's default key (57) is Dash's, so Menu gets key 2 (\"1\")\n"},
      {"Menu written on C, Dash's own", "KEY_DASH=46\nKEY_MENU=46\n", {200, 208, 203, 205, 44, 45, 2, 30, 47, 46},
       {0, 1, 2, 6, 3, 9},
       "Dash and Menu share one key (46); Dash's default key (46) is Menu's, so Dash gets key 2 (\"1\")\n"},
      {"Menu on V", "KEY_MENU=47\n", {200, 208, 203, 205, 44, 45, 46, 30, 2, 47}, {0, 1, 2, 6, 3, 9},
       "KEY_REMOVE is not set; Remove's default key (47) is Menu's, so Remove gets key 2 (\"1\")\n"},
      {"Up on C", "KEY_UP=46\n", {46, 208, 203, 205, 44, 45, 2, 30, 47, 57}, {0, 1, 2, 6, 3, 9},
       "KEY_DASH is not set; Dash's default key (46) is Up's, so Dash gets key 2 (\"1\")\n"},
      {"Dash on the pad's button 9", "DASH=9\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57}, {0, 1, 9, 6, 3, 2},
       "MENU is not set; Menu's default pad button (9) is Dash's, so Menu gets pad button 2\n"},
      {"ChangeF on the pad's button 9", "CHANGEF=9\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57},
       {0, 1, 2, 9, 3, 4}, "MENU is not set; Menu's default pad button (9) is ChangeF's, so Menu gets pad button 4\n"},
      {"Remove and Menu both written on button 9", "REMOVE=9\nMENU=9\n", {200, 208, 203, 205, 44, 45, 46, 30, 47, 57},
       {0, 1, 2, 6, 9, 3},
       "Remove and Menu share one pad button (9); Menu's default pad button (9) is Remove's, so Menu gets pad button "
       "3\n"},
      {"a map the key configuration wrote, with Jump on Space and Menu on X",
       "MAGIC=4\nJUMP=5\nDASH=0\nREMOVE=1\nCHANGEF=2\nMENU=3\nKEY_UP=17\nKEY_DOWN=31\nKEY_RIGHT=32\nKEY_LEFT=30\n"
       "KEY_MAGIC=44\nKEY_JUMP=57\nKEY_DASH=46\nKEY_CHANGEF=16\nKEY_REMOVE=47\nKEY_MENU=45\n",
       {17, 31, 30, 32, 44, 57, 46, 16, 47, 45}, {4, 5, 0, 2, 1, 3}, ""},
  };
  constexpr uint16_t kActions = BtnMagic | BtnJump | BtnDash | BtnChangeF | BtnRemove | BtnMenu;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LunaInput::ResetForTest();
    LunaInput::SetJoystickForTest(0, Pad());  // pad 0, with 12 buttons
    LoadKeyMapText(std::string("[PLAYER1]\n") + c.file);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(KeyMap.keys[i], c.keys[i]) << "key " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(KeyMap.padButtons[i], c.buttons[i]) << "pad button " << i;
    EXPECT_EQ(LoadKeyMapLines(), c.logged);
    // Each key presses the buttons the map gives it, Menu's no other action.
    for (int i = 0; i < 10; ++i) {
      if (c.keys[i] == 0) continue;
      uint16_t expected = 0;
      for (int b = 0; b < 10; ++b) expected |= c.keys[b] == c.keys[i] ? 1u << b : 0u;
      Settle();
      LunaInput::SetKeyForTest(c.keys[i], true);
      UpdateInput();
      LunaInput::SetKeyForTest(c.keys[i], false);
      EXPECT_EQ(InputState.pressed, expected) << "key " << c.keys[i];
      if (InputState.pressed & BtnMenu) {
        EXPECT_EQ(InputState.pressed & kActions, BtnMenu) << "key " << c.keys[i];
      }
    }
    for (int i = 0; i < 6; ++i) {
      Settle();
      auto pad = Pad();
      pad.buttons[c.buttons[i]] = 1;
      LunaInput::SetJoystickForTest(0, pad);
      UpdateInput();
      LunaInput::SetJoystickForTest(0, Pad());
      EXPECT_NE(InputState.pressed & (BtnMagic << i), 0) << "pad button " << c.buttons[i];
      EXPECT_EQ((InputState.pressed & BtnMenu) != 0, i == 5) << "pad button " << c.buttons[i];
    }
  }
  LunaLog::ClearCaptured();
}

// A pad button given back is one the attached pad has: the lowest free one, or where every one of
// its buttons is taken, one it shares with Dash or ChangeF (a press does both, but no menu opens or
// closes by it), never Remove's (Remove is read first: each press would throw the magic away), and
// never one the pad lacks, which would leave Magic or Jump pressing nothing after the map was
// checked for that. A button the file leaves out, though, shares none the file writes (Remove on
// Dash's would throw the magic away at each dash): with none free, it gets none, unless it is
// Magic or Jump, which take Menu's (or Remove's) where there is none to share. Where Magic or
// Jump, sharing Menu's or Remove's button, could only move to one the pad lacks, Menu (or Remove)
// moves. No button is handed Magic's or Jump's default while that one has no button of the pad.
// A pad-only map on pads of four and two buttons, and with no pad attached the lowest free number.
TEST_F(InputTest, APadButtonGivenBackIsOneThePadHas) {
  const std::string padOnly = "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nPADNO=0\nKEYBOARD=0\n";
  const struct {
    const char* name;
    std::string file;
    int padButtons;      // of pad 0; 0: none attached
    int buttons[6];      // Magic, Jump, Dash, ChangeF, Remove, Menu
    std::string logged;  // the lines expected, in order ("" for none)
  } cases[] = {
      {"Menu on Jump's 1", padOnly + "MENU=1\n", 4, {0, 2, 2, 6, 3, 1},
       "JUMP is not set; Jump's default pad button (1) is Menu's, so Jump gets pad button 2, which it shares with "
       "Dash: every button of pad 0 (4) is taken\n"},
      {"Menu on Magic's 0", padOnly + "MENU=0\n", 4, {2, 1, 2, 6, 3, 0},
       "MAGIC is not set; Magic's default pad button (0) is Menu's, so Magic gets pad button 2, which it shares with "
       "Dash: every button of pad 0 (4) is taken\n"},
      // Menu, given way, is handed none of Magic's 0, which Magic gets back.
      {"Magic on Menu's 9, which the pad lacks", padOnly + "MAGIC=9\n", 4, {0, 1, 2, 6, 3, 4},
       "MENU is not set; Menu's default pad button (9) is Magic's, so Menu gets pad button 4, which pad 0 lacks: its "
       "button 0 is kept for Magic, which has none of the pad's, and every other is another's\n"
       "Magic has no key and no pad button; Magic gets its default key (44)\n"
       "the keyboard is not read; Magic gets its default pad button (0)\n"},
      {"Magic on Menu's 9, on a two-button pad", padOnly + "MAGIC=9\n", 2, {0, 1, 2, 6, 3, 4},
       "MENU is not set; Menu's default pad button (9) is Magic's, so Menu gets pad button 4, which pad 0 lacks: its "
       "button 0 is kept for Magic, which has none of the pad's, and every other is another's\n"
       "Magic has no key and no pad button; Magic gets its default key (44)\n"
       "the keyboard is not read; Magic gets its default pad button (0)\n"},
      {"Magic and Jump on 9 of a two-button pad", padOnly + "MAGIC=9\nJUMP=9\n", 2, {0, 1, 2, 6, 3, 4},
       "MENU is not set; Menu's default pad button (9) is Magic and Jump's, so Menu gets pad button 4, which pad 0 "
       "lacks: its buttons 0 and 1 are kept for Magic and Jump, which have none of the pad's, and every other is "
       "another's\n"
       "Magic has no key and no pad button; Magic gets its default key (44)\n"
       "the keyboard is not read; Magic gets its default pad button (0)\n"
       "Jump has no key and no pad button; Jump gets its default key (45)\n"
       "the keyboard is not read; Jump gets its default pad button (1)\n"},
      // Magic or Jump left out, its default Menu's, and no button to share: it takes Menu's.
      {"Magic on 0 and Menu on 1 of a two-button pad, no Jump line", padOnly + "MAGIC=0\nMENU=1\n", 2,
       {0, 1, 2, 6, 3, 4},
       "JUMP is not set; Jump's default pad button (1) is Menu's, so Jump gets pad button 1, which it takes from "
       "Menu: none of the 2 buttons of pad 0 is free to share, and Jump must reach the game\n"
       "Jump takes pad button 1 from Menu; pad 0 has no button 9, Menu's default, so Menu gets pad button 4, which "
       "pad 0 lacks: none of its 2 buttons is free to share\n"},
      {"Jump on 1 and Menu on 0 of a two-button pad, no Magic line", padOnly + "JUMP=1\nMENU=0\n", 2,
       {0, 1, 2, 6, 3, 4},
       "MAGIC is not set; Magic's default pad button (0) is Menu's, so Magic gets pad button 0, which it takes from "
       "Menu: none of the 2 buttons of pad 0 is free to share, and Magic must reach the game\n"
       "Magic takes pad button 0 from Menu; pad 0 has no button 9, Menu's default, so Menu gets pad button 4, which "
       "pad 0 lacks: none of its 2 buttons is free to share\n"},
      // Six written, Magic on a button the pad lacks and Jump on Magic's default: Magic takes Menu's.
      {"six written on a two-button pad, Magic on 5",
       padOnly + "MAGIC=5\nJUMP=0\nDASH=2\nCHANGEF=3\nREMOVE=4\nMENU=1\n", 2, {1, 0, 2, 3, 4, 5},
       "Magic has no key and no pad button; Magic gets its default key (44)\n"
       "the keyboard is not read; Magic's default pad button (0) is Jump's, so Magic gets pad button 1, which it "
       "takes from Menu: none of the 2 buttons of pad 0 is free to share, and Magic must reach the game\n"
       "Magic takes pad button 1 from Menu; pad 0 has no button 9, Menu's default, so Menu gets pad button 5, which "
       "pad 0 lacks: none of its 2 buttons is free to share\n"},
      {"Magic and Jump both written on 3, Dash on 0", padOnly + "MAGIC=3\nJUMP=3\nDASH=0\nREMOVE=2\n", 4,
       {3, 1, 0, 6, 2, 9},
       "Magic and Jump share one pad button (3); Jump gets its default pad button (1)\n"},
      {"Menu on Jump's 1, no pad attached", "[PLAYER1]\nMENU=1\n", 0, {0, 4, 2, 6, 3, 1},
       "JUMP is not set; Jump's default pad button (1) is Menu's, so Jump gets pad button 4\n"},
      // Every button of the pad is the file's: Remove, left out, gets none rather than Dash's.
      {"Magic, Jump, Menu and Dash on the four, no Remove line", padOnly + "MAGIC=0\nJUMP=1\nMENU=2\nDASH=3\n", 4,
       {0, 1, 3, 6, 4, 2},
       "REMOVE is not set; Remove's default pad button (3) is Dash's, so Remove gets pad button 4, which pad 0 "
       "lacks: no button, as every one of its 4 buttons is the file's for another\n"},
      // Magic, left out, must reach the game: it shares a button with one the file writes, never
      // Remove's (each confirm would throw the magic away).
      {"Jump, Menu, Dash and Remove on the four, no Magic line", padOnly + "JUMP=1\nMENU=2\nDASH=3\nREMOVE=0\n", 4,
       {3, 1, 3, 6, 0, 2},
       "MAGIC is not set; Magic's default pad button (0) is Remove's, so Magic gets pad button 3, which it shares "
       "with Dash: every button of pad 0 (4) is taken\n"},
      // Dash, given way from Menu's, shares none of Remove's.
      {"Dash on Menu's 2, Remove on 3 of four", padOnly + "MAGIC=0\nJUMP=1\nMENU=2\nDASH=2\nREMOVE=3\n", 4,
       {0, 1, 4, 6, 3, 2},
       "Dash and Menu share one pad button (2); Dash's default pad button (2) is Menu's, so Dash gets pad button 4, "
       "which pad 0 lacks: none of its 4 buttons is free to share\n"},
      {"Dash and Remove written on 3", padOnly + "DASH=3\nREMOVE=3\n", 4, {0, 1, 3, 6, 2, 9},
       "Dash and Remove share one pad button (3); Remove's default pad button (3) is Dash's, so Remove gets pad "
       "button 2\n"},
      {"Magic and Remove on 0 of a two-button pad", padOnly + "MAGIC=0\nJUMP=1\nREMOVE=0\n", 2, {0, 1, 2, 6, 3, 9},
       "Magic and Remove share one pad button (0), and Magic could only get a button pad 0 lacks; pad 0 has no button "
       "3, Remove's default, so Remove gets pad button 3, which pad 0 lacks: none of its 2 buttons is free to share\n"},
      // Jump could only go to a button the pad lacks: Menu gives way.
      {"Jump and Menu on 1 of a two-button pad", padOnly + "MAGIC=0\nJUMP=1\nMENU=1\n", 2, {0, 1, 2, 6, 3, 4},
       "Jump and Menu share one pad button (1), and Jump could only get a button pad 0 lacks; pad 0 has no button 9, "
       "Menu's default, so Menu gets pad button 4, which pad 0 lacks: none of its 2 buttons is free to share\n"},
      {"Magic and Menu on 0 of a two-button pad", padOnly + "MAGIC=0\nJUMP=1\nMENU=0\n", 2, {0, 1, 2, 6, 3, 4},
       "Magic and Menu share one pad button (0), and Magic could only get a button pad 0 lacks; pad 0 has no button "
       "9, Menu's default, so Menu gets pad button 4, which pad 0 lacks: none of its 2 buttons is free to share\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LunaInput::ResetForTest();
    auto pad = Pad();
    pad.buttonCount = c.padButtons;
    if (c.padButtons > 0) LunaInput::SetJoystickForTest(0, pad);
    LoadKeyMapText(c.file);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(KeyMap.padButtons[i], c.buttons[i]) << "pad button " << i;
    EXPECT_EQ(LoadKeyMapLines(), c.logged);
    if (c.padButtons == 0) continue;
    // Each button of the pad presses what the map gives it, and that alone.
    for (int b = 0; b < c.padButtons; ++b) {
      uint16_t expected = 0;
      for (int i = 0; i < 6; ++i) expected |= c.buttons[i] == b ? BtnMagic << i : 0;
      Settle();
      auto down = pad;
      down.buttons[b] = 1;
      LunaInput::SetJoystickForTest(0, down);
      UpdateInput();
      LunaInput::SetJoystickForTest(0, pad);
      EXPECT_EQ(InputState.pressed, expected) << "pad button " << b;
    }
    // Magic and Jump each have a button of the pad, and Menu presses neither.
    for (const int i : {0, 1}) {
      SCOPED_TRACE(i == 0 ? "Magic" : "Jump");
      ASSERT_LT(KeyMap.padButtons[i], c.padButtons);
      Settle();
      auto down = pad;
      down.buttons[KeyMap.padButtons[i]] = 1;
      LunaInput::SetJoystickForTest(0, down);
      UpdateInput();
      LunaInput::SetJoystickForTest(0, pad);
      EXPECT_EQ(InputState.pressed & (BtnMagic | BtnJump | BtnMenu), BtnMagic << i);
    }
  }
  LunaLog::ClearCaptured();
}

// Every pad map written by hand on pads of two and four buttons, with the pad alone read (so Magic
// and Jump reach the game by it or not at all): each entry left out or on a button of the pad, and
// on two buttons, or for Magic and Jump on four, on 9 (Menu's default, which neither pad has).
// Whatever the file says, where the pad alone is read Magic and Jump end on buttons the pad has; Magic, Jump and Menu
// each hold a button of their own; Remove's is shared with nothing (Remove is read before Magic in
// a frame, so a shared button would throw the held magic away at every press); an entry left out
// keeps its default where no entry written holds it and Magic or Jump did not need it; and the map
// the load leaves, saved and loaded again, stays as it is. Then every map of six distinct buttons 0
// to 5, as the key configuration writes them, on pads of 2, 4 and 6 buttons: where Magic and Jump
// are on buttons the pad has, or (on two buttons) the keyboard is read, it loads exactly as written.
TEST_F(InputTest, EveryPadMapOfASmallPadLoadsToOneThatReachesTheGameAndKeepsRemoveApart) {
  constexpr const char* kEntries[6] = {"MAGIC", "JUMP", "DASH", "CHANGEF", "REMOVE", "MENU"};
  constexpr int kDefaults[6] = {0, 1, 2, 6, 3, 9};
  constexpr int kLeftOut = -1;
  // The key map's text: with the pad alone read or the keyboard too, and an entry for each binding
  // not kLeftOut.
  const auto mapText = [&](bool padAlone, const int (&bindings)[6]) {
    char text[256];
    int n = std::snprintf(text, sizeof text, "%s",
                          padAlone ? "[SYSTEM]\nKEYBOARD=0\n[PLAYER1]\nPADNO=0\nKEYBOARD=0\n" : "[PLAYER1]\nPADNO=0\n");
    for (int i = 0; i < 6; ++i)
      if (bindings[i] != kLeftOut) n += std::snprintf(text + n, sizeof text - n, "%s=%d\n", kEntries[i], bindings[i]);
    return std::string(text, static_cast<size_t>(n));
  };
  LunaLog::SendTo(nullptr);  // tens of thousands of loads, most of them logging what they moved
  int failures = 0;
  std::string failed;                   // the first few
  std::set<std::array<int, 8>> stable;  // maps loaded again after a save, with the pad and the mode
  const auto fail = [&](const std::string& text, const std::string& what) {
    if (++failures > 8) return;
    // Appended piece by piece: GCC 12 at -O3 reads a "literal" + std::string chain here as an
    // overlapping copy (-Wrestrict) where there is none.
    failed.append("\n").append(what).append(", loading:\n").append(text).append("gives");
    for (int i = 0; i < 6; ++i) failed.append(" ").append(std::to_string(KeyMap.padButtons[i]));
  };
  // The key map, written over in place and padded to one length by a comment: a file cut short and
  // written again is flushed to the disk at its close by some file systems, which would make this
  // test take minutes.
  const int file = ::open(KeyMapPath().c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0) << std::strerror(errno);
  const auto load = [&](const std::string& text) {
    char padded[256];
    ASSERT_LT(text.size(), sizeof padded - 2);
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, text.data(), text.size());
    padded[text.size()] = ';';
    padded[sizeof padded - 1] = '\n';
    ASSERT_EQ(::pwrite(file, padded, sizeof padded, 0), static_cast<ssize_t>(sizeof padded));
    LoadKeyMap();
  };
  // Loads `written` (kLeftOut for an entry left out) on a pad of `padButtons` buttons and checks
  // what it leaves; `exact`: it must load as written.
  const auto check = [&](const int (&written)[6], int padButtons, bool padAlone, bool exact) {
    const std::string text = mapText(padAlone, written);
    load(text);
    int loaded[6];
    for (int i = 0; i < 6; ++i) loaded[i] = KeyMap.padButtons[i];
    if (exact) {
      for (int i = 0; i < 6; ++i)
        if (loaded[i] != written[i]) return fail(text, "not as written");
    }
    if (padAlone && (loaded[0] >= padButtons || loaded[1] >= padButtons))
      return fail(text, "Magic or Jump on no button of the pad");
    for (int i = 0; i < 6; ++i) {
      for (int j = i + 1; j < 6; ++j) {
        const bool apart = (i <= 1 && j <= 1) || i == 4 || j == 4 || j == 5;  // Magic and Jump, Remove, Menu
        if (apart && loaded[i] == loaded[j])
          return fail(text, std::string(kEntries[i]) + " and " + kEntries[j] + " on one button");
      }
    }
    for (int i = 0; i < 6; ++i) {
      if (written[i] != kLeftOut || loaded[i] == kDefaults[i]) continue;
      bool needed = kDefaults[i] == loaded[0] || kDefaults[i] == loaded[1];
      for (int j = 0; j < 6; ++j) needed |= written[j] == kDefaults[i];
      if (!needed) return fail(text, std::string(kEntries[i]) + " left out, off its default for nothing");
    }
    // Saved (every entry written) and loaded again: the same map. Many maps load to one, which is
    // loaded again once.
    const std::array<int, 8> result = {loaded[0], loaded[1], loaded[2], loaded[3],
                                       loaded[4], loaded[5], padButtons, padAlone};
    if (!stable.insert(result).second) return;
    load(mapText(padAlone, loaded));
    for (int i = 0; i < 6; ++i)
      if (KeyMap.padButtons[i] != loaded[i]) return fail(text, "loaded again after a save, not the same");
  };
  for (const int padButtons : {2, 4}) {
    auto pad = Pad();
    pad.buttonCount = padButtons;
    LunaInput::SetJoystickForTest(0, pad);
    std::vector<int> values[6];
    int maps = 1;
    for (int i = 0; i < 6; ++i) {
      values[i] = {kLeftOut};
      // On four buttons ChangeF, which shares as Dash does, stays on its default (6, which the pad
      // lacks), and only Magic and Jump take 9: a load costs a tenth of a millisecond here.
      if (padButtons == 4 && i == 3) continue;
      for (int b = 0; b < padButtons; ++b) values[i].push_back(b);
      if (padButtons == 2 || i <= 1) values[i].push_back(9);
      maps *= static_cast<int>(values[i].size());
    }
    for (int m = 0; m < maps; ++m) {
      int written[6];
      for (int i = 0, rest = m; i < 6; ++i) {
        const int n = static_cast<int>(values[i].size());
        written[i] = values[i][rest % n];
        rest /= n;
      }
      check(written, padButtons, true, false);
    }
  }
  for (const int padButtons : {2, 4, 6}) {
    auto pad = Pad();
    pad.buttonCount = padButtons;
    LunaInput::SetJoystickForTest(0, pad);
    int written[6] = {0, 1, 2, 3, 4, 5};
    do {
      const bool onThePad = written[0] < padButtons && written[1] < padButtons;
      if (onThePad) check(written, padButtons, true, true);
      if (padButtons == 2) check(written, padButtons, false, true);
    } while (std::next_permutation(std::begin(written), std::end(written)));
  }
  ::close(file);
  LunaLog::SendTo(stdout);
  EXPECT_EQ(failures, 0) << failed;
}

TEST_F(InputTest, APipeOrFolderAtTheKeyMapCountsAsMissingAndIsNotWaitedOn) {
  alarm(60);  // a reader that waits on the pipe ends the test program instead of hanging it
  for (bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    ASSERT_EQ(pipe ? mkfifo(KeyMapPath().c_str(), 0644) : mkdir(KeyMapPath().c_str(), 0755), 0);
    KeyMap.keys[5] = 1;
    KeyMap.systemKeyboard = 0;
    LoadKeyMap();
    EXPECT_EQ(KeyMap.keys[5], 45);
    EXPECT_EQ(KeyMap.systemKeyboard, 1);
    EXPECT_EQ(KeyMap.playerKeyboard, 1);
    ASSERT_EQ(pipe ? unlink(KeyMapPath().c_str()) : rmdir(KeyMapPath().c_str()), 0);
  }
  alarm(0);
}

TEST_F(InputTest, SavingNeverLeavesATornFile) {
  WriteBytes(KeyMapPath(), "[PLAYER1]\nKEY_MAGIC=16\n");
  LoadKeyMap();
  const std::string before = ReadFileBytes(KeyMapPath());
  KeyMap.keys[4] = 20;
  SetAtomicWriteCrashBeforeRenameForTest(true);
  SaveKeyMap();  // dies before the new file takes the old one's place
  SetAtomicWriteCrashBeforeRenameForTest(false);
  EXPECT_EQ(ReadFileBytes(KeyMapPath()), before);
  LoadKeyMap();
  EXPECT_EQ(KeyMap.keys[4], 16);

  // A folder that cannot be written: nothing is written and the map in memory stays.
  SetSaveFolderForTest(dir / "missing/");
  KeyMap.keys[4] = 21;
  SaveKeyMap();
  EXPECT_EQ(KeyMap.keys[4], 21);
  SetSaveFolderForTest(dir.path());
}

// A key map that is there but cannot be read for a reason that lasts (permission denied) or is too
// large to be one is never written over: the defaults are in force, and the key configuration's next
// write first keeps the file as KeyMap.ini.bad, whole. Where it cannot be kept, that write is skipped
// and the file stays; the map in memory is in force all the same.
TEST_F(InputTest, AKeyMapThatCannotBeReadIsKeptBeforeTheKeyConfigurationWritesOverIt) {
  const std::string original = "[PLAYER1]\nKEY_MAGIC=16\nKEY_JUMP=17\n";
  const std::string bad = KeyMapPath() + ".bad";
  const struct {
    const char* name;
    int error;         // through the test hook (root reads any mode); 0: readable
    bool tooLarge;     // comments past what a key map can be
    bool blocked;      // a folder with something in it stands at KeyMap.ini.bad
  } cases[] = {
      {"permission denied", EACCES, false, false},
      {"operation not permitted", EPERM, false, false},
      {"too large", 0, true, false},
      {"permission denied, .bad blocked", EACCES, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(bad);
    const std::string text = c.tooLarge ? original + std::string(64 << 10, ';') + "\n" : original;
    WriteBytes(KeyMapPath(), text);
    FailOpenForTest(KeyMapPath(), c.error);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    LoadKeyMap();
    LunaLog::StopCapture();
    FailOpenForTest("", 0);
    EXPECT_EQ(KeyMap.keys[4], 44);  // the defaults
    EXPECT_EQ(KeyMap.keys[5], 45);
    bool logged = false;
    for (const std::string& l : LunaLog::Captured()) logged |= l.find(" as " + bad + " before") != std::string::npos;
    EXPECT_TRUE(logged);
    if (c.blocked) {
      std::filesystem::create_directories(bad + "/inside");
    }
    KeyMap.keys[6] = 30;  // a binding set on the key configuration screen
    SaveKeyMap();
    if (c.blocked) {
      EXPECT_EQ(ReadFileBytes(KeyMapPath()), text);
      EXPECT_EQ(KeyMap.keys[6], 30);
      std::filesystem::remove_all(bad);
      SaveKeyMap();  // once the way is clear, the next write keeps the file first
    }
    EXPECT_EQ(ReadFileBytes(bad), text);
    EXPECT_NE(ReadFileBytes(KeyMapPath()).find("KEY_DASH=30\n"), std::string::npos);
    KeyMap.keys[6] = 31;
    SaveKeyMap();  // kept once: later writes leave .bad alone
    EXPECT_EQ(ReadFileBytes(bad), text);
  }
  LunaLog::ClearCaptured();
}

// A key map that could not be read for a reason that may pass (too many open files, an
// input/output error) may be whole: the defaults are in force for the run, the key configuration's
// writes leave the file as it is (each says the run's configuration is not saved), nothing is kept
// as .bad, and the next start reads the file again.
TEST_F(InputTest, AKeyMapThatCouldNotBeReadForAPassingReasonIsLeftAsItIs) {
  const std::string original = "[PLAYER1]\nKEY_MAGIC=16\nKEY_JUMP=17\n";
  for (const int error : {EMFILE, EIO}) {
    SCOPED_TRACE(std::strerror(error));
    WriteBytes(KeyMapPath(), original);
    FailOpenForTest(KeyMapPath(), error);
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    LoadKeyMap();
    FailOpenForTest("", 0);
    EXPECT_EQ(KeyMap.keys[4], 44);  // the defaults, for this run
    KeyMap.keys[6] = 30;
    SaveKeyMap();
    SaveKeyMap();
    LunaLog::StopCapture();
    EXPECT_EQ(ReadFileBytes(KeyMapPath()), original);
    EXPECT_FALSE(std::filesystem::exists(KeyMapPath() + ".bad"));
    int notSaved = 0;
    for (const std::string& l : LunaLog::Captured())
      notSaved += l.find(KeyMapPath() + " is not written: it could not be read in this run for a reason that may "
                                        "pass") != std::string::npos;
    EXPECT_EQ(notSaved, 2);
    LoadKeyMap();  // the next start
    EXPECT_EQ(KeyMap.keys[4], 16);
  }
  LunaLog::ClearCaptured();
}

TEST_F(InputTest, ScriptedButtonsReplaceTheDevices) {
  LoadKeyMap();
  LunaInput::SetKeyForTest(44, true);
  SetScriptedButtons(BtnJump | BtnLeft);
  UpdateInput();
  EXPECT_EQ(InputState.pressed, BtnJump | BtnLeft);
  SetScriptedButtons(-1);
  UpdateInput();
  EXPECT_EQ(InputState.pressed, BtnMagic);
  EXPECT_EQ(InputState.idle & kAllButtons, kAllButtons & ~(BtnJump | BtnLeft | BtnMagic));
}
}  // namespace

}  // namespace input_keymap_test
}  // namespace
