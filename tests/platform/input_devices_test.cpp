// The keyboard table, key events and pads of the platform's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/SaveFolder.h"
#include "platform/DikScancodes.h"
#include "platform/LunaInput.h"
#include "platform/LunaLog.h"
#include "support/SaveWriter.h"
#include "support/TempDir.h"

namespace {
namespace input_devices_test {

namespace {
// Every DirectInput code the key configuration screen has a name for.
constexpr int kNamedCodes[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
    22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,
    43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,
    64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  86,
    87,  88,  100, 101, 102, 112, 115, 121, 123, 125, 126, 141, 144, 145, 146, 147, 148, 149, 150, 151, 153,
    156, 157, 160, 161, 162, 164, 174, 176, 178, 179, 181, 183, 184, 197, 199, 200, 201, 203, 205, 207, 208,
    209, 210, 211, 219, 220, 221, 222, 223, 227, 229, 230, 231, 232, 233, 234, 235, 236, 237};
static_assert(sizeof(kNamedCodes) / sizeof(kNamedCodes[0]) == DikScancodes::kCodeCount);

SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat ? 1 : 0;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

std::vector<int> DrainKeyBuffer() {
  std::vector<int> codes;
  int code;
  while (LunaInput::GetKeyBuffer(&code)) codes.push_back(code);
  return codes;
}

TEST(DikScancodes, CoversEveryNamedCodeOneToOne) {
  std::set<int> codes, scancodes;
  const DikScancodes::Row* rows = DikScancodes::Rows();
  for (int i = 0; i < DikScancodes::kCodeCount; ++i) {
    EXPECT_EQ(rows[i].dik, kNamedCodes[i]);
    EXPECT_NE(rows[i].scancode, SDL_SCANCODE_UNKNOWN) << rows[i].dik;
    codes.insert(rows[i].dik);
    scancodes.insert(rows[i].scancode);
    EXPECT_EQ(DikScancodes::DikFromScancode(DikScancodes::ScancodeFromDik(rows[i].dik)), rows[i].dik);
    EXPECT_EQ(DikScancodes::ScancodeFromDik(DikScancodes::DikFromScancode(rows[i].scancode)), rows[i].scancode);
  }
  EXPECT_EQ(codes.size(), size_t(DikScancodes::kCodeCount));
  EXPECT_EQ(scancodes.size(), size_t(DikScancodes::kCodeCount));
  for (int c : {0, 84, 85, 99, 238, 255, 256, -1}) EXPECT_EQ(DikScancodes::ScancodeFromDik(c), 0) << c;
  EXPECT_EQ(DikScancodes::DikFromScancode(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(DikScancodes::DikFromScancode(SDL_NUM_SCANCODES), 0);
  // The keys of the default map sit where a US board has them.
  EXPECT_EQ(DikScancodes::DikFromScancode(SDL_SCANCODE_Z), 44);
  EXPECT_EQ(DikScancodes::DikFromScancode(SDL_SCANCODE_A), 30);
  EXPECT_EQ(DikScancodes::DikFromScancode(SDL_SCANCODE_SPACE), 57);
  EXPECT_EQ(DikScancodes::DikFromScancode(SDL_SCANCODE_UP), 200);
  EXPECT_EQ(DikScancodes::DikFromScancode(SDL_SCANCODE_RIGHT), 205);
}

class LunaInputTest : public ::testing::Test {
 protected:
  void SetUp() override { LunaInput::ResetForTest(); }
  void TearDown() override { LunaInput::ResetForTest(); }
  static void Send(const SDL_Event& e) { LunaInput::HandleEvent(&e); }
};

TEST_F(LunaInputTest, KeyEventsSetTheStateAndBufferPressesForOneFrame) {
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z));
  EXPECT_EQ(LunaInput::KeyState()[44], 1);
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z, true));  // key repeat: not a new press
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN));
  EXPECT_TRUE(DrainKeyBuffer().empty()) << "presses belong to the next frame";
  LunaInput::Refresh();
  EXPECT_EQ(DrainKeyBuffer(), (std::vector<int>{44, 1}));

  Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_Z));
  EXPECT_EQ(LunaInput::KeyState()[44], 0);
  EXPECT_EQ(LunaInput::KeyState()[1], 1);

  // Presses a frame leaves unread are gone by the frame after.
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_X));
  LunaInput::Refresh();
  LunaInput::Refresh();
  EXPECT_TRUE(DrainKeyBuffer().empty());

  // Losing the focus lets every key go.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  EXPECT_EQ(LunaInput::KeyState()[1], 0);
  EXPECT_EQ(LunaInput::KeyState()[45], 0);
}

TEST_F(LunaInputTest, TestHooksStoreDownAsOne) {
  LunaInput::SetKeyForTest(57, true);
  EXPECT_EQ(LunaInput::KeyState()[57], 1);
  LunaInput::PushKeyBufferForTest(30);
  EXPECT_EQ(DrainKeyBuffer(), std::vector<int>{30});

  LunaInput::JoystickState s;
  s.connected = true;
  s.buttons[2] = 0x80;
  LunaInput::SetJoystickForTest(5, s);
  EXPECT_EQ(LunaInput::Joystick(5).buttons[2], 1);
  EXPECT_EQ(LunaInput::Joystick(5).buttonCount, LunaInput::kMaxButtons);
  EXPECT_EQ(LunaInput::JoystickCount(), 6);
  EXPECT_FALSE(LunaInput::Joystick(-1).connected);
  EXPECT_FALSE(LunaInput::Joystick(LunaInput::kMaxJoysticks).connected);
  LunaInput::SetKeyForTest(256, true);  // ignored
  LunaInput::SetKeyForTest(-1, true);
}

// Virtual joysticks stand in for pads being plugged in and out.
class LunaInputPadTest : public LunaInputTest {
 protected:
  void SetUp() override {
    LunaInputTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    LunaInput::Initialize();
  }
  void TearDown() override {
    for (int d : attached) SDL_JoystickDetachVirtual(d);
    Pump();
    LunaInput::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    LunaInputTest::TearDown();
  }
  int Attach() {
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 1);
    EXPECT_GE(device, 0) << SDL_GetError();
    Pump();
    attached.push_back(SDL_JoystickGetDeviceInstanceID(device));
    return device;
  }
  void Detach(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    std::erase(attached, id);
    Pump();
  }
  static void Pump() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) LunaInput::HandleEvent(&e);
    LunaInput::Refresh();
  }
  std::vector<SDL_JoystickID> attached;
};

TEST_F(LunaInputPadTest, PadsKeepTheirRecordsAndReportScaledState) {
  Attach();
  Attach();
  ASSERT_TRUE(LunaInput::Joystick(0).connected);
  ASSERT_TRUE(LunaInput::Joystick(1).connected);
  const SDL_JoystickID first = attached[0], second = attached[1];

  SDL_Joystick* j = SDL_JoystickFromInstanceID(second);
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualAxis(j, 0, 32767);
  SDL_JoystickSetVirtualAxis(j, 1, -32768);
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_RIGHTUP);
  SDL_JoystickSetVirtualButton(j, 3, SDL_PRESSED);
  Pump();
  const LunaInput::JoystickState& s = LunaInput::Joystick(1);
  EXPECT_EQ(s.x, 65535);
  EXPECT_EQ(s.y, -65535);
  EXPECT_EQ(s.pov, 45);
  EXPECT_EQ(s.buttonCount, 12);
  EXPECT_EQ(s.buttons[3], 1);
  EXPECT_EQ(s.buttons[2], 0);

  SDL_JoystickSetVirtualAxis(j, 0, 2000);  // inside the dead zone
  SDL_JoystickSetVirtualAxis(j, 1, 16384);
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_CENTERED);
  Pump();
  EXPECT_EQ(LunaInput::Joystick(1).x, 0);
  EXPECT_NEAR(LunaInput::Joystick(1).y, 32768, 2);
  EXPECT_EQ(LunaInput::Joystick(1).pov, -1);

  // Pad 0 unplugged: the other keeps record 1, and a new pad fills record 0.
  Detach(first);
  EXPECT_FALSE(LunaInput::Joystick(0).connected);
  EXPECT_TRUE(LunaInput::Joystick(1).connected);
  EXPECT_EQ(LunaInput::JoystickCount(), 2);
  Attach();
  EXPECT_TRUE(LunaInput::Joystick(0).connected);
  EXPECT_EQ(LunaInput::Joystick(1).buttons[3], 1);
  Detach(second);
  EXPECT_FALSE(LunaInput::Joystick(1).connected);
  EXPECT_EQ(LunaInput::JoystickCount(), 1);
}
// How an axis is read is decided by where it rests when its device is opened (at the start, or
// plugged in during play), with the keys and the pad both read, frame by frame below. A throttle's
// axes (its levers) and a wheel's past the steering (its pedals) are left unread wherever they rest
// at the open, at an end, in the middle or between, said at the open: none springs back to the
// middle, so one left there or held still mid-press would otherwise be read, and hold a direction
// whenever outside the middle third. On a flight stick, or a wheel's steering, one at the end of
// its travel waits for its first change, and then for the first reading that holds still for ten
// frames (give or take a resting axis's jitter): in the middle, it was a stick or the steering read as its minimum until the
// device's first report or sweeping at power-on, and is read from then on; at either end, it is a
// lever at rest, so it gives none until its device is opened again, and the log says so then;
// anywhere between, it waits on. On a pad, one at the end of its travel (a stick or a D-pad held
// over as it is plugged in, or an axis that reads its minimum until the pad's first report), or one
// pushed past the direction threshold, counts once it has been back inside the dead zone. Any
// other, in the middle or a worn stick drifting a little off it, counts at once. An axis still
// waiting after about 5 seconds (300 frames), never still or resting off the middle, is said once.
// And a key map naming a pad past those attached leaves the pads it has unread: the keyboard takes
// over.
TEST_F(LunaInputPadTest, AnAxisIsReadAsWhereItRestsWhenItsDeviceIsOpenedSays) {
  const KeyMapRecord keyMap = KeyMap;
  const InputStateRecord inputState = InputState;
  TempDir saves;
  SetSaveFolderForTest(saves.path());
  constexpr uint16_t kDirections = BtnUp | BtnDown | BtnLeft | BtnRight;
  constexpr SDL_JoystickType kPad = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  struct Frame {
    Sint16 x, y;
    uint16_t directions;  // down in that frame
    int times = 1;        // frames in a row that read so
  };
  // `frames` frames of the Y axis moving between `a` and `b`, giving no direction.
  const auto Alternating = [](Sint16 a, Sint16 b, int frames) {
    std::vector<Frame> v;
    for (int i = 0; i < frames; ++i) v.push_back({0, i % 2 ? b : a, 0});
    return v;
  };
  const struct {
    const char* what;
    SDL_JoystickType type;
    Sint16 x, y;    // at the open
    int padNumber;  // the key map's
    std::vector<Frame> frames;
    const char* logged;  // a line the log must have ("" for no line of the pad or its number)
    int lines = -1;      // the lines of the pad's axes or its number (-1: one where `logged` is set)
  } rows[] = {
      {"a stick in the middle", kPad, 0, 0, 0,
       {{0, 0, 0}, {0, 0, 0}, {0, 32767, BtnDown}, {0, 2000, 0}, {0, -32768, BtnUp}, {32767, 0, BtnRight}}, ""},
      {"a pad whose axes read their minimum until its first report", kPad, -32768, -32768, 0,
       {{-32768, -32768, 0}, {0, 0, 0}, {32767, 32767, BtnDown | BtnRight}, {0, 0, 0}, {-32768, 0, BtnLeft}}, ""},
      {"a D-pad of two axes, read as their minimum until the first report", kPad, -32768, -32768, 0,
       {{-32768, -32768, 0}, {0, 0, 0}, {-32768, -32768, BtnUp | BtnLeft}, {0, 0, 0}, {32767, 0, BtnRight}}, ""},
      {"a stick held fully left and up as it is plugged in", kPad, -32768, -32768, 0,
       {{-32768, -32768, 0}, {-20000, -32768, 0}, {1500, -1500, 0}, {-32768, -32768, BtnUp | BtnLeft},
        {0, 32767, BtnDown}},
       ""},
      {"a D-pad of two axes held right as it is plugged in", kPad, 32767, 0, 0,
       {{32767, 0, 0}, {32767, 32767, BtnDown}, {0, 0, 0}, {32767, 0, BtnRight}, {-32768, 0, BtnLeft}}, ""},
      {"a stick held over", kPad, 0, 20000, 0,
       {{0, 20000, 0}, {0, -32768, 0}, {0, 32767, 0}, {0, 2000, 0}, {0, 20000, BtnDown}, {0, -20000, BtnUp}}, ""},
      {"a stick held over the other way", kPad, 0, -20000, 0, {{0, -20000, 0}, {0, 0, 0}, {0, -20000, BtnUp}}, ""},
      {"a worn stick resting at 4000", kPad, 0, 4000, 0,
       {{0, 4000, 0}, {0, 32767, BtnDown}, {0, 4000, 0}, {0, -32768, BtnUp}}, ""},
      {"a worn stick resting at -4000", kPad, 0, -4000, 0, {{0, -4000, 0}, {0, -32768, BtnUp}, {0, -4000, 0}}, ""},
      // A wheel's pedal, pressed and held, or held still mid-press: never read.
      {"a wheel's pedal at its far end, the wheel in the middle", SDL_JOYSTICK_TYPE_WHEEL, 0, 32767, 0,
       {{0, 32767, 0}, {0, 20000, 0}, {0, 0, 0}, {0, -32768, 0, 10}, {0, 2000, 0}, {0, 32767, 0},
        {32767, 32767, BtnRight}},
       "axis 1 is a wheel's pedal, which stays wherever it is left (at 32767 as the pad is opened)"},
      {"a pedal sampled mid-press in the middle tenth", SDL_JOYSTICK_TYPE_WHEEL, 0, 32767, 0,
       {{0, 1000, 0}, {0, -32768, 0, 12}, {0, 32767, 0, 12}, {-32768, 32767, BtnLeft}},
       "axis 1 is a wheel's pedal, which stays wherever it is left (at 32767 as the pad is opened)"},
      {"a wheel's pedal held still mid-press", SDL_JOYSTICK_TYPE_WHEEL, 0, 32767, 0,
       {{0, 1500, 0, 12}, {0, 32767, 0}, {0, -32768, 0}, {0, 1500, 0}, {32767, 20000, BtnRight}},
       "axis 1 is a wheel's pedal, which stays wherever it is left (at 32767 as the pad is opened)"},
      // Plugged in at one lock: it sweeps through the middle to the other lock, rests there for less
      // than a still reading takes, and comes back to rest in the middle.
      {"a wheel's steering in its power-on sweep", SDL_JOYSTICK_TYPE_WHEEL, -32768, 0, 0,
       {{-25000, 0, 0}, {-12000, 0, 0}, {0, 0, 0}, {12000, 0, 0}, {25000, 0, 0}, {32767, 0, 0, 5}, {20000, 0, 0},
        {8000, 0, 0}, {0, 0, 0, 10}, {32767, 0, BtnRight}, {-32768, 0, BtnLeft}},
       "axis 1 is a wheel's pedal, which stays wherever it is left (at 0 as the pad is opened)"},
      // A throttle's lever springs to no middle: left anywhere, it is not a stick at rest, and both
      // its axes (a lever each) give no direction wherever they rest at the open.
      {"a throttle at its near end", SDL_JOYSTICK_TYPE_THROTTLE, 0, -32768, 0,
       {{0, -30000, 0}, {0, -10000, 0, 15}, {0, 32767, 0, 10}, {0, 0, 0}, {0, -32768, 0}},
       "axis 1 is a throttle's lever, which stays wherever it is left (at -32768 as the pad is opened)", 2},
      {"a throttle a little short of its end", SDL_JOYSTICK_TYPE_THROTTLE, 0, 32000, 0,
       {{0, 31900, 0, 10}, {0, 0, 0}, {0, -32768, 0}, {0, 32767, 0}},
       "axis 1 is a throttle's lever, which stays wherever it is left (at 32000 as the pad is opened)", 2},
      {"a throttle's lever moved into the middle tenth and left there", SDL_JOYSTICK_TYPE_THROTTLE, 0, -32768, 0,
       {{0, -15000, 0}, {0, 0, 0, 12}, {0, 20000, 0}, {0, -20000, 0}, {0, 32767, 0}, {-32768, 0, 0}},
       "axis 1 is a throttle's lever, which stays wherever it is left (at -32768 as the pad is opened)", 2},
      {"a throttle's levers left in the middle and a third of the way when plugged in", SDL_JOYSTICK_TYPE_THROTTLE,
       0, 22000, 0, {{0, 22000, 0, 12}, {0, 0, 0, 12}, {32767, 32767, 0}, {-32768, -32768, 0}, {0, 22000, 0}},
       "axis 1 is a throttle's lever, which stays wherever it is left (at 22000 as the pad is opened)", 2},
      {"a wheel's pedal half way down when plugged in", SDL_JOYSTICK_TYPE_WHEEL, 0, 1200, 0,
       {{0, 1200, 0, 12}, {0, 32767, 0}, {0, 0, 0}, {0, -32768, 0}, {32767, 1200, BtnRight}},
       "axis 1 is a wheel's pedal, which stays wherever it is left (at 1200 as the pad is opened)"},
      {"a flight stick's lever at its end", SDL_JOYSTICK_TYPE_FLIGHT_STICK, 0, 32767, 0,
       {{0, 20000, 0}, {0, 0, 0}, {0, 32767, 0, 10}, {-32768, 32767, BtnLeft}},
       "axis 1 rested at the end of its travel (32767) as the pad was opened, and first came to rest at 32767"},
      {"a flight stick's stick read as its minimum until the first report", SDL_JOYSTICK_TYPE_FLIGHT_STICK, -32768,
       -32768, 0, {{0, 0, 0, 10}, {32767, 32767, BtnDown | BtnRight}, {0, 0, 0}, {-32768, 0, BtnLeft}}, ""},
      // A stick at rest jitters by a few steps: still all the same.
      {"a flight stick's stick jittering at rest after its first report", SDL_JOYSTICK_TYPE_FLIGHT_STICK, -32768, 0, 0,
       {{60, 0, 0}, {-40, 0, 0}, {100, 0, 0}, {0, 0, 0}, {-100, 0, 0}, {40, 0, 0}, {80, 0, 0}, {-60, 0, 0}, {20, 0, 0},
        {0, 0, 0}, {32767, 0, BtnRight}},
       ""},
      {"a wheel's steering read as its minimum until the first report, a little off the middle then",
       SDL_JOYSTICK_TYPE_WHEEL, -32768, 0, 0,
       {{1500, 0, 0, 10}, {32767, 0, BtnRight}, {-32768, 0, BtnLeft}, {0, 32767, 0}},
       "axis 1 is a wheel's pedal, which stays wherever it is left (at 0 as the pad is opened)"},
      // Its levers at their ends or not yet reported alike: a throttle has no stick to wait for.
      {"a throttle's axes read as their minimum until the first report", SDL_JOYSTICK_TYPE_THROTTLE, -32768, -32768,
       0, {{100, -200, 0, 10}, {0, 32767, 0}, {-32768, 0, 0}},
       "axis 0 is a throttle's lever, which stays wherever it is left (at -32768 as the pad is opened)", 2},
      // Waiting on, and said once after about 5 seconds (300 frames).
      {"a flight stick's lever never still", SDL_JOYSTICK_TYPE_FLIGHT_STICK, 0, 32767, 0, Alternating(20000, 24000, 320),
       "axis 1 has given no direction in the 5 seconds since the pad was opened with it at 32767, off the middle"},
      {"a flight stick's lever resting between the dead zone and an end", SDL_JOYSTICK_TYPE_FLIGHT_STICK, 0, 32767,
       0, {{0, 20000, 0, 320}, {-32768, 20000, BtnLeft}},
       "axis 1 has given no direction in the 5 seconds since the pad was opened with it at 32767, off the middle: it "
       "is at 20000 now, and gives none until it comes to rest in the middle"},
      {"a stick held over for longer", kPad, 0, 20000, 0, {{0, 20000, 0, 320}, {0, 0, 0}, {0, 20000, BtnDown}},
       "axis 1 has given no direction in the 5 seconds since the pad was opened with it at 20000, off the middle: it "
       "is at 20000 now, and gives none until it has been back in the middle"},
      {"a flight stick's stick at its minimum until the first report, its lever at its end",
       SDL_JOYSTICK_TYPE_FLIGHT_STICK, -32768, 32767, 0,
       {{0, 20000, 0}, {0, 32767, 0, 9}, {32767, 32767, BtnRight}, {-32768, -32768, BtnLeft}, {0, 0, 0}},
       "axis 1 rested at the end of its travel (32767) as the pad was opened, and first came to rest at 32767"},
      {"saved as pad 1, alone now", kPad, 0, 0, 1, {{0, 0, 0}, {0, 32767, 0}, {-32768, -32768, 0}},
       "the key map names pad 1, but 1 pad is attached"},
  };
  for (const bool hotPlug : {false, true}) {
    for (const auto& r : rows) {
      SCOPED_TRACE(testing::Message() << (hotPlug ? "plugged in during play: " : "there at the start: ") << r.what);
      LunaLog::ClearCaptured();
      LunaLog::StartCapture();
      if (!hotPlug) LunaInput::Shutdown();
      const int device = SDL_JoystickAttachVirtual(r.type, 2, 4, 0);
      ASSERT_GE(device, 0) << SDL_GetError();
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
      attached.push_back(id);
      // A handle of the test's own sets the axes before the game opens the device.
      SDL_Joystick* j = SDL_JoystickOpen(device);
      ASSERT_NE(j, nullptr) << SDL_GetError();
      ASSERT_EQ(SDL_JoystickGetType(j), r.type);
      SDL_JoystickSetVirtualAxis(j, 0, r.x);
      SDL_JoystickSetVirtualAxis(j, 1, r.y);
      SDL_JoystickUpdate();
      if (!hotPlug) LunaInput::Initialize();
      Pump();
      ASSERT_TRUE(LunaInput::Joystick(0).connected);
      savefix::WriteBytes(saves / "KeyMap.ini", "[PLAYER1]\nPADNO=" + std::to_string(r.padNumber) + "\nKEYBOARD=0\n");
      LoadKeyMap();
      // Each frame: the axes where `x` and `y` put them, and the directions down.
      const auto frame = [j](Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(j, 0, x);
        SDL_JoystickSetVirtualAxis(j, 1, y);
        Pump();
        UpdateInput();
        return static_cast<uint16_t>((InputState.pressed | InputState.held) & kDirections);
      };
      int n = 0;
      for (const Frame& f : r.frames) {
        for (int t = 0; t < f.times; ++t, ++n)
          EXPECT_EQ(frame(f.x, f.y), f.directions) << "frame " << n << ", axes at " << f.x << ", " << f.y;
      }
      LunaLog::StopCapture();
      // One line at most, for the pedal or the pad number, and only where one is.
      bool logged = false;
      int lines = 0;
      for (const std::string& l : LunaLog::Captured()) {
        logged |= *r.logged && l.find(r.logged) != std::string::npos;
        lines += l.find("end of its travel") != std::string::npos || l.find("names pad") != std::string::npos ||
                 l.find("has given no direction") != std::string::npos ||
                 l.find("stays wherever it is left") != std::string::npos;
      }
      EXPECT_EQ(lines, r.lines >= 0 ? r.lines : *r.logged != 0 ? 1 : 0);
      if (*r.logged) {
        EXPECT_TRUE(logged) << r.logged;
      }
      // Opened again with the axes in the middle, every one of them is read as a stick (where the
      // key map names it), but a throttle's lever and a wheel's pedal, which are left unread there too.
      frame(0, 0);
      LunaInput::Shutdown();
      LunaInput::Initialize();
      EXPECT_EQ(frame(0, 0), 0);
      const bool lever = r.type == SDL_JOYSTICK_TYPE_THROTTLE || r.type == SDL_JOYSTICK_TYPE_WHEEL;
      EXPECT_EQ(frame(0, 32767), r.padNumber == 0 && !lever ? BtnDown : 0);
      SDL_JoystickClose(j);
      Detach(id);
      EXPECT_FALSE(LunaInput::Joystick(0).connected);
    }
  }
  LunaLog::ClearCaptured();
  KeyMap = keyMap;
  InputState = inputState;
}

// A key map names its pad by number. Where that pad is not attached at the start (pad 1, with one
// pad plugged in), the number is kept and the keyboard takes over, which the log says; with the
// keyboard and the pads both read (as by default), that pad drives once it is plugged in. With the
// shared mode off, the keyboard alone drives for the run.
TEST_F(LunaInputPadTest, ASavedPadNumberPastThePadsAttachedHandsOverToTheKeyboard) {
  const KeyMapRecord keyMap = KeyMap;
  const InputStateRecord inputState = InputState;
  TempDir saves;
  SetSaveFolderForTest(saves.path());
  constexpr int kDownArrow = 208;
  const auto down = [] {
    Pump();
    UpdateInput();
    return static_cast<uint16_t>((InputState.pressed | InputState.held) & (BtnUp | BtnDown | BtnLeft | BtnRight));
  };
  const struct {
    const char* system;  // the key map's [SYSTEM] section
    bool shared;         // the pads are read beside the keyboard
  } rows[] = {{"", true}, {"[SYSTEM]\nKEYBOARD=1\n", true}, {"[SYSTEM]\nKEYBOARD=0\n", false},
              {"[SYSTEM]\nKEYBOARD=2\n", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(*r.system ? r.system : "no [SYSTEM] section");
    Attach();
    SDL_Joystick* first = SDL_JoystickFromInstanceID(attached.back());
    ASSERT_NE(first, nullptr);
    savefix::WriteBytes(saves / "KeyMap.ini", std::string(r.system) + "[PLAYER1]\nPADNO=1\nKEYBOARD=0\n");
    LunaLog::ClearCaptured();
    LunaLog::StartCapture();
    LoadKeyMap();
    LunaLog::StopCapture();
    EXPECT_EQ(GetPadNumber(0), 1);
    EXPECT_EQ(GetPlayerKeyboardFlag(0), 1);
    bool logged = false;
    for (const std::string& l : LunaLog::Captured())
      logged |= l.find("the key map names pad 1, but 1 pad is attached") != std::string::npos &&
                l.find("key configuration") != std::string::npos;
    EXPECT_TRUE(logged);

    // Pad 0 is not the one named: it moves nothing. The keyboard does.
    SDL_JoystickSetVirtualAxis(first, 1, 32767);
    EXPECT_EQ(down(), 0);
    SDL_JoystickSetVirtualAxis(first, 1, 0);
    LunaInput::SetKeyForTest(kDownArrow, true);
    EXPECT_EQ(down(), BtnDown);
    LunaInput::SetKeyForTest(kDownArrow, false);
    EXPECT_EQ(down(), 0);

    // Pad 1 plugged in during play.
    Attach();
    ASSERT_TRUE(LunaInput::Joystick(1).connected);
    SDL_Joystick* second = SDL_JoystickFromInstanceID(attached.back());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(down(), 0);
    SDL_JoystickSetVirtualAxis(second, 1, 32767);
    EXPECT_EQ(down(), r.shared ? BtnDown : 0);
    SDL_JoystickSetVirtualAxis(second, 1, 0);
    LunaInput::SetKeyForTest(kDownArrow, true);
    EXPECT_EQ(down(), BtnDown);
    LunaInput::SetKeyForTest(kDownArrow, false);
    while (!attached.empty()) Detach(attached.back());
  }
  LunaLog::ClearCaptured();
  KeyMap = keyMap;
  InputState = inputState;
}

TEST_F(LunaInputPadTest, APlatformRestartFreesTheRecordsOfThePadsItClosed) {
  Attach();
  ASSERT_TRUE(LunaInput::Joystick(0).connected);
  // The platform's shutdown and start: SDL closes every pad (a virtual one goes away with it).
  while (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  attached.clear();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  Pump();
  EXPECT_FALSE(LunaInput::Joystick(0).connected);
  EXPECT_EQ(LunaInput::JoystickCount(), 0);
  // A pad plugged in afterwards takes the freed record.
  Attach();
  EXPECT_TRUE(LunaInput::Joystick(0).connected);
}
}  // namespace

}  // namespace input_devices_test
}  // namespace
