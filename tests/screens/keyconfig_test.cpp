// The key configuration: device choice, key and pad captures, Escape, an unplugged pad, the reset
// question and its notice, what is written to "KeyMap.ini", key names and where they are drawn.
#include <cstring>
#include <string>

#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "platform/LfdFont.h"
#include "platform/CFontSprite2D.h"
#include "platform/CSprite2D.h"
#include "platform/LunaInput.h"
#include "screens/KeyConfig.h"
#include "screens/Title.h"
#include "screens/TitleFixture.h"
#include "support/LfdWriter.h"
#include "support/SaveWriter.h"
#include "support/TgaWriter.h"

namespace {
namespace keyconfig_test {

namespace {

constexpr int kEscape = 1;

class KeyConfigTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    LunaInput::ResetForTest();
    LoadKeyMap();  // no file: the start-up defaults
  }
  void TearDown() override {
    LunaInput::ResetForTest();
    TitleTest::TearDown();
  }

  // The screen as the options hand over to it; it reads input from its second frame on.
  void Open() {
    AtMenu(1);
    InitKeyConfig();
    TitleData.keyConfigOpen = 1;
    TitleData.frames = 0;
    Idle(2);
    Hush();
  }
  // One buffered key press in a frame of its own, then a frame without one.
  void Key(int code) {
    LunaInput::PushKeyBufferForTest(code);
    Idle(2);
  }
  static void Pad(int index, std::initializer_list<int> buttons, bool connected = true, int buttonCount = 32) {
    LunaInput::JoystickState j;
    j.connected = connected;
    j.buttonCount = buttonCount;
    for (int b : buttons) j.buttons[b] = 1;
    LunaInput::SetJoystickForTest(index, j);
  }
  std::string KeyMapFile() const { return savefix::ReadFileBytes(SavePath("KeyMap.ini")); }
  bool KeyMapWritten() const { return savefix::FileExists(SavePath("KeyMap.ini")); }
};

}  // namespace

TEST_F(KeyConfigTest, AKeyboardCaptureBindsTenKeysInOrderSwappingAKeyInUseAndSaves) {
  Open();
  Tap(BtnMagic);  // row 0: the capture begins, waiting for the device
  ASSERT_EQ(KeyConfigState.capturing, 1);
  EXPECT_EQ(KeyConfigState.captureStep, 0);
  // Up, then Down takes X, which Jump has: Jump gets Down's old key.
  const int typed[10] = {17, 45, 30, 32, 36, 37, 38, 39, 50, 57};
  Key(typed[0]);
  EXPECT_EQ(KeyMap.playerKeyboard, 1);
  EXPECT_EQ(KeyConfigState.captureStep, 1);
  Key(typed[1]);
  EXPECT_EQ(KeyMap.keys[1], 45);
  EXPECT_EQ(KeyMap.keys[5], 208);
  // Left takes A from ChangeF, which gets Left's arrow.
  Key(typed[2]);
  EXPECT_EQ(KeyMap.keys[7], 203);
  EXPECT_FALSE(KeyMapWritten());
  for (int i = 3; i < 10; ++i) Key(typed[i]);
  EXPECT_EQ(KeyConfigState.capturing, 0);
  EXPECT_EQ(KeyConfigState.captureStep, 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(KeyMap.keys[i], typed[i]) << i;
  const std::string file = KeyMapFile();
  for (const char* line : {"KEYBOARD=1\n", "KEY_UP=17\n", "KEY_DOWN=45\n", "KEY_LEFT=30\n", "KEY_RIGHT=32\n",
                           "KEY_JUMP=37\n", "KEY_CHANGEF=39\n", "KEY_REMOVE=50\n", "KEY_MENU=57\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
}

TEST_F(KeyConfigTest, APressInTheFrameRightAfterACaptureIsNotTaken) {
  Open();
  Tap(BtnMagic);
  Key(17);  // Up
  LunaInput::PushKeyBufferForTest(18);
  Idle();
  LunaInput::PushKeyBufferForTest(19);  // the frame right after: dropped
  Idle();
  EXPECT_EQ(KeyMap.keys[1], 18);
  EXPECT_EQ(KeyMap.keys[2], 203);
  EXPECT_EQ(KeyConfigState.captureStep, 2);
}

TEST_F(KeyConfigTest, EscapeNeverBindsAndTheCaptureGoesOn) {
  for (int bound : {0, 3}) {
    SCOPED_TRACE(bound);
    LoadKeyMap();
    Open();
    Tap(BtnMagic);
    for (int i = 0; i < bound; ++i) Key(16 + i);
    Hush();
    LunaInput::PushKeyBufferForTest(kEscape);
    Idle();
    EXPECT_EQ(KeyConfigState.capturing, 1);
    EXPECT_EQ(KeyConfigState.captureStep, bound);
    EXPECT_FALSE(Playing("SE/submenuopen.wav"));
    EXPECT_FALSE(Playing("SE/menucancel.wav"));
    // Escape took nothing: a key in the very next frame binds.
    Key(40);
    EXPECT_EQ(KeyConfigState.captureStep, bound + 1);
    EXPECT_EQ(KeyMap.keys[bound], 40);
    Tap(BtnJump);  // nor can the menu buttons leave it
    EXPECT_EQ(TitleData.keyConfigOpen, 1);
    EXPECT_EQ(KeyConfigState.capturing, 1);
    for (int i = 0; i < 10; ++i)
      if (KeyMap.keys[i] == kEscape) ADD_FAILURE() << "Escape bound to " << i;
  }
}

TEST_F(KeyConfigTest, ThePressThatStartsACaptureIsNotBound) {
  Open();
  LunaInput::PushKeyBufferForTest(44);  // the confirm key's own press
  Press(BtnMagic);
  Idle();
  EXPECT_EQ(KeyConfigState.capturing, 1);
  EXPECT_EQ(KeyConfigState.captureStep, 0);
  // Right on the first row starts a capture as well.
  Open();
  Tap(BtnRight);
  EXPECT_EQ(KeyConfigState.capturing, 1);
}

TEST_F(KeyConfigTest, APadHeldAsTheScreenOpensIsNotAChoiceUntilPressedAgain) {
  Pad(1, {3});
  Open();
  Tap(BtnMagic);
  Idle(3);
  EXPECT_EQ(KeyConfigState.captureStep, 0);
  Pad(1, {});
  Idle();
  Pad(1, {3});
  Idle();
  EXPECT_EQ(KeyConfigState.captureStep, 4);
  EXPECT_EQ(InputState.padNumber, 1);
  EXPECT_EQ(KeyMap.playerKeyboard, 0);
  for (uint8_t b : KeyMap.padButtons) EXPECT_EQ(b, kUnboundPadButton);
}

TEST_F(KeyConfigTest, APadCaptureBindsTheLowestNewButtonOfEachPress) {
  Pad(0, {});
  Open();
  Tap(BtnMagic);
  auto press = [&](std::initializer_list<int> buttons) {
    Pad(0, buttons);
    Idle();
    Pad(0, {});
    Idle();
  };
  press({7});  // chooses pad 0; not a binding
  ASSERT_EQ(KeyConfigState.captureStep, 4);
  press({5, 2});
  EXPECT_EQ(KeyMap.padButtons[0], 2);
  press({2});  // already bound in this capture: nothing
  EXPECT_EQ(KeyConfigState.captureStep, 5);
  press({2, 7});
  EXPECT_EQ(KeyMap.padButtons[1], 7);
  for (int b : {0, 1, 9, 15}) press({b});
  EXPECT_EQ(KeyConfigState.capturing, 0);
  const uint8_t expected[6] = {2, 7, 0, 1, 9, 15};
  EXPECT_EQ(std::memcmp(KeyMap.padButtons, expected, 6), 0);
  const std::string file = KeyMapFile();
  for (const char* line : {"PADNO=0\n", "KEYBOARD=0\n", "MAGIC=2\n", "JUMP=7\n", "DASH=0\n", "CHANGEF=1\n",
                           "REMOVE=9\n", "MENU=15\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
}

// A pad with fewer buttons than the six actions could never finish its capture: unplugging it or
// Escape on the keyboard leaves the capture, with the bindings as they were before it and nothing
// written.
TEST_F(KeyConfigTest, UnpluggingThePadOrEscapeLeavesAPadCaptureAsItWas) {
  for (bool unplug : {true, false}) {
    SCOPED_TRACE(unplug ? "unplugged" : "Escape");
    LunaInput::ResetForTest();
    Pad(0, {}, true, 2);  // two buttons: the capture could never finish
    LoadKeyMap();
    const KeyMapRecord before = KeyMap;
    Open();
    Tap(BtnMagic);
    Pad(0, {1}, true, 2);
    Idle();
    Pad(0, {}, true, 2);
    Idle();
    ASSERT_EQ(KeyConfigState.captureStep, 4);
    Pad(0, {0}, true, 2);
    Idle();
    Pad(0, {1}, true, 2);  // still held down from the last: no new press
    Idle();
    EXPECT_EQ(KeyConfigState.captureStep, 5);
    EXPECT_EQ(KeyMap.padButtons[1], kUnboundPadButton);
    Hush();
    if (unplug) {
      Pad(0, {}, false);
      Idle();
    } else {
      Key(kEscape);
    }
    EXPECT_EQ(KeyConfigState.capturing, 0);
    EXPECT_EQ(KeyConfigState.captureStep, 0);
    EXPECT_TRUE(Playing("SE/menucancel.wav"));
    EXPECT_EQ(std::memcmp(KeyMap.padButtons, before.padButtons, 6), 0);
    EXPECT_EQ(std::memcmp(KeyMap.keys, before.keys, 10), 0);
    EXPECT_EQ(KeyMap.playerKeyboard, before.playerKeyboard);
    EXPECT_EQ(InputState.padNumber, 0);
    EXPECT_FALSE(KeyMapWritten());
  }
}

TEST_F(KeyConfigTest, TheResetQuestionTakesItsOwnPressAndTheNoticeSoundsWhileItWaits) {
  Pad(0, {});
  Open();
  Tap(BtnDown);
  Tap(BtnMagic);  // opens the question; the same press does not answer it
  EXPECT_EQ(KeyConfigState.keyConfigDialog, 1);
  EXPECT_EQ(KeyConfigState.captureStep, 0);  // the choice: yes
  EXPECT_FALSE(KeyMapWritten());
  EXPECT_EQ(KeyConfigState.textAlpha, 20);
  Tap(BtnRight);
  EXPECT_EQ(KeyConfigState.captureStep, 1);
  Tap(BtnMagic);  // no
  EXPECT_EQ(KeyConfigState.keyConfigDialog, 0);
  EXPECT_FALSE(KeyMapWritten());

  KeyMap.keys[0] = 17;
  Tap(BtnMagic);
  Hush();
  Press(BtnMagic);  // yes
  EXPECT_TRUE(Playing("SE/titledecide.wav"));
  EXPECT_EQ(KeyConfigState.keyConfigDialog, 2);
  const uint8_t keys[10] = {200, 208, 203, 205, 44, 45, 46, 48, 47, 57};
  const uint8_t pad[6] = {0, 1, 2, 4, 3, 5};
  EXPECT_EQ(std::memcmp(KeyMap.keys, keys, 10), 0);
  EXPECT_EQ(std::memcmp(KeyMap.padButtons, pad, 6), 0);
  EXPECT_EQ(KeyMap.playerKeyboard, 0);  // pad 0 is attached
  EXPECT_EQ(InputState.padNumber, 0);
  EXPECT_NE(KeyMapFile().find("KEY_CHANGEF=48\n"), std::string::npos);
  for (int frame = 0; frame < 3; ++frame) {
    Hush();
    Idle();
    EXPECT_TRUE(Playing("SE/titledecide.wav")) << "waiting frame " << frame;
  }
  EXPECT_EQ(KeyConfigState.keyConfigDialog, 2);
  Hush();
  LunaInput::PushKeyBufferForTest(30);
  Idle();
  EXPECT_TRUE(Playing("SE/titledecide.wav"));
  EXPECT_EQ(KeyConfigState.keyConfigDialog, 0);

  // Without a pad the reset chooses the keyboard; a button of pad 1 also closes the notice.
  LunaInput::ResetForTest();
  Pad(1, {});
  Tap(BtnMagic);
  Tap(BtnMagic);
  EXPECT_EQ(KeyMap.playerKeyboard, 1);
  Pad(1, {4});
  Idle();
  EXPECT_EQ(KeyConfigState.keyConfigDialog, 0);
}

TEST_F(KeyConfigTest, TheMenuClosesToTheTitleAndJumpWaitsForMagicAndRight) {
  Open();
  Press(BtnJump | BtnRight);  // a capture, not a close
  EXPECT_EQ(TitleData.keyConfigOpen, 1);
  EXPECT_EQ(KeyConfigState.capturing, 1);
  Open();
  Tap(BtnDown);
  Tap(BtnDown);
  Tap(BtnDown);  // the rows do not wrap
  EXPECT_EQ(KeyConfigState.keyConfigRow, 2);
  Press(BtnMagic);
  EXPECT_EQ(TitleData.keyConfigOpen, 0);
  EXPECT_EQ(TitleData.optionsOpen, 0);
  EXPECT_EQ(TitleData.frames, 0);
  EXPECT_EQ(KeyConfigState.keyConfigRow, 0);
  Open();
  Press(BtnJump);
  EXPECT_EQ(TitleData.keyConfigOpen, 0);
}

TEST(KeyNames, NamedCodesAndTheGapsBetweenThem) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "unknown"},   {1, "ESCAPE"}, {83, "DECIMAL"}, {84, "unknown"},     {85, "unknown"},
               {86, "OEM_102"},  {200, "UP"}, {237, "MEDIASELECT"}, {238, "unknown"}, {255, "unknown"},
               {-1, "unknown"},  {1000, "unknown"}};
  for (const auto& c : cases) EXPECT_STREQ(GetKeyName(c.code), c.name) << c.code;
  int named = 0;
  for (int code = 0; code < 256; ++code) named += std::strcmp(GetKeyName(code), "unknown") != 0;
  EXPECT_EQ(named, 144);
}

namespace {
// Fonts with a glyph for every printable character: font 1's 'W' is 11 wide and 'Z' 5; font 0
// draws each glyph from its own cell with no offset.
std::vector<uint8_t> KeyFont(bool stage) {
  testsupport::LfdLayout layout;
  layout.sheetWidth = 64;
  layout.sheetHeight = 64;
  layout.sheets = {"keyfont"};
  for (int c = 0x21; c < 0x7F; ++c) {
    if (stage && c == 'Q') continue;  // no glyph: the name is centred by the fallback width
    uint8_t advance = stage ? (c == 'W' ? 11 : c == 'Z' ? 5 : 7) : 7;
    layout.glyphs.push_back({static_cast<uint16_t>(c), 0, 0, advance, 0, 0, 0, 8, 8});
  }
  return testsupport::BuildLfd(layout);
}

float FirstGlyphX(float y) {
  float x = 1e9f;
  for (const SpriteVertex& v : FontSprites[0]->SheetSprite(0)->Vertices())
    if (v.y == y && v.x < x) x = v.x;
  return x;
}
}  // namespace

TEST_F(KeyConfigTest, KeyNamesAreCentredByTheirFirstCharacterInTheStageFont) {
  h_.WriteDataFile("font.lfd", KeyFont(false));
  h_.WriteDataFile("font_stage.lfd", KeyFont(true));
  h_.WriteDataFile("keyfont.tga", testsupport::BuildTga(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF)));
  for (int i = 0; i < 2; ++i) {
    if (FontSprites[i]) FontSprites[i]->Release();
    FontSprites[i] = CFontSprite2D::Create(i == 0 ? "font.lfd" : "font_stage.lfd", ".tga", 14, 1024);
    ASSERT_NE(FontSprites[i], nullptr);
  }
  KeyMap.playerKeyboard = 1;
  KeyMap.keys[0] = 230;  // "WEBFAVORITES": 12 letters, the first 11 wide: (120 - 132) / 2 = -6
  KeyMap.keys[1] = 44;   // "Z": (120 - 5) / 2 = 57
  KeyMap.keys[2] = 16;   // "Q": no glyph in the stage font, 8 assumed: (120 - 8) / 2 = 56
  KeyMap.keys[3] = 28;   // "RETURN": (120 - 42) / 2 = 39
  Open();
  const float expected[4] = {510 - 6, 510 + 57, 510 + 56, 510 + 39};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FirstGlyphX(110.0f + 37 * i + 10), expected[i]) << i;
  // With a pad: "PAD n" on the direction rows, the button numbers below.
  KeyMap.playerKeyboard = 0;
  InputState.padNumber = 2;
  Idle();
  EXPECT_EQ(FirstGlyphX(110 + 10), 510 + 50.0f);
  EXPECT_EQ(FirstGlyphX(110 + 37 * 4 + 10), 510 + 60.0f);
}

}  // namespace keyconfig_test
}  // namespace
