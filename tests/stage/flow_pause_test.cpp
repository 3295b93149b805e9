// The pause menu, the death sequence and the game-over screen, driven through the stage frame.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/StageSelectData.h"
#include "platform/LunaInput.h"
#include "stage/Effects.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"

namespace {
namespace flow_pause_test {

namespace {

FixtureStage FlatStage(int world = 1, int stage = 1) {
  FixtureStage st;
  st.world = world;
  st.stage = stage;
  st.maps = {FixtureMap::FromPicture({
      "..............................",
      "..P...........................",
      "##############################",
  })};
  return st;
}

// A run of a flat stage where each test presses buttons one frame at a time.
class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    StageSelectData = StageSelectDataRecord{};
  }
  void TearDown() override { LunaInput::ResetForTest(); }
  void Load(int world = 1, int stage = 1) {
    run_.Load(FlatStage(world, stage));
    Player.noDamage = 1;
  }
  // One frame with `buttons` freshly pressed (released in the frame before).
  void Press(int buttons) {
    run_.Buttons(0);
    run_.Step();
    run_.Buttons(buttons);
    run_.Step();
    run_.Buttons(0);
  }
  void Idle(int frames) {
    run_.Buttons(0);
    run_.Step(frames);
  }
  TempDir saves_;
  StageRunner run_;
};

}  // namespace

TEST_F(FlowTest, PauseOpensExceptOnTheLockedMapAndPastTheEighthWorld) {
  struct Case {
    int world, stage, map;
    bool opens;
  } cases[] = {{1, 1, 1, true}, {7, 8, 7, false}, {7, 8, 6, true}, {7, 7, 7, true}, {9, 1, 1, true}, {10, 1, 1, false}};
  for (const Case& c : cases) {
    Load();
    MapState.world = c.world;
    MapState.stage = c.stage;
    MapState.map = c.map;
    Press(BtnMenu);
    EXPECT_EQ(StageState.paused, c.opens ? 1 : 0) << c.world << "-" << c.stage << "-" << c.map;
    StageState.paused = 0;
    LunaInput::SetKeyForTest(0x01, true);  // Escape opens it too
    Idle(1);
    LunaInput::SetKeyForTest(0x01, false);
    EXPECT_EQ(StageState.paused, c.opens ? 1 : 0) << "Escape " << c.world << "-" << c.stage << "-" << c.map;
  }
}

// A key map written by hand with Jump on Space, Menu's key: Menu moves off to the 1 key as the map
// is read, so Space jumps without pausing, and the 1 key (or Escape) pauses.
TEST_F(FlowTest, AHandWrittenKeyMapWithJumpOnMenusKeyJumpsWithoutPausing) {
  const KeyMapRecord keyMap = KeyMap;
  const InputStateRecord inputState = InputState;
  std::ofstream(saves_ / "KeyMap.ini") << "[PLAYER1]\nKEY_JUMP=57\n";
  LoadKeyMap();
  Load();
  // A key down for a frame, read through the key map as the keyboard gives it.
  const auto tap = [this](int key) {
    Idle(1);
    LunaInput::SetKeyForTest(key, true);
    run_.Buttons(-1);
    run_.Step();
    LunaInput::SetKeyForTest(key, false);
  };
  tap(57);
  EXPECT_NE(InputState.pressed & BtnJump, 0);
  EXPECT_EQ(StageState.paused, 0);
  Idle(30);
  tap(2);
  EXPECT_EQ(StageState.paused, 1);
  KeyMap = keyMap;
  InputState = inputState;
}

TEST_F(FlowTest, MenuCloseNeedsThreeOpenFramesAndTheCursorWraps) {
  Load();
  Press(BtnMenu);
  ASSERT_EQ(StageState.paused, 1);
  EXPECT_EQ(StageState.pauseFrames, 1);
  // A second press two frames later: the open frame count is 3 only after this frame's count.
  run_.Buttons(BtnMenu);
  run_.Step();  // held, not pressed: nothing
  EXPECT_EQ(StageState.paused, 1);
  Press(BtnUp);  // 0 -> -1 wraps to 2
  EXPECT_EQ(StageState.pauseCursor, 2);
  Press(BtnDown);
  EXPECT_EQ(StageState.pauseCursor, 0);
  Press(BtnJump);  // cancel closes it
  EXPECT_EQ(StageState.paused, 0);
  EXPECT_EQ(StageState.pauseCursor, 0);
  EXPECT_EQ(StageState.pauseFrames, 0);
  // The world stands still while paused.
  Press(BtnMenu);
  const float x = Player.x;
  run_.Buttons(BtnRight);
  run_.Step(10);
  EXPECT_EQ(Player.x, x);
}

TEST_F(FlowTest, QuestionIgnoresMagicAtFirstAndNoClosesTheWholeMenu) {
  Load();
  Press(BtnMenu);
  Press(BtnDown);
  Press(BtnMagic);  // row 1: the question opens with its counter at 0
  ASSERT_EQ(StageState.pauseConfirming, 1);
  EXPECT_EQ(StageState.pauseFrames, 0);
  Press(BtnDown);  // "no"; the idle frame before it and this one count 2
  EXPECT_EQ(StageState.confirmIndex, 1);
  EXPECT_EQ(StageState.pauseFrames, 2);
  run_.Buttons(BtnMagic);
  run_.Step();  // frame 3: pressed with pauseFrames 3 > 2 answers
  EXPECT_EQ(StageState.paused, 0);
  EXPECT_EQ(StageState.pauseConfirming, 0);
  EXPECT_EQ(StageState.goStageSelect, 0);
}

TEST_F(FlowTest, YesOnTheWorldMapRowCountsOneMapExitTheTitleRowNone) {
  for (int row : {1, 2}) {
    Load();
    GameData.slotMapExits = 4;
    Press(BtnMenu);
    for (int i = 0; i < row; ++i) Press(BtnDown);
    Press(BtnMagic);
    Press(BtnMagic);  // too early: counter 2
    EXPECT_EQ(StageState.goStageSelect + StageState.goTitle, 0);
    Press(BtnMagic);  // counter 4
    EXPECT_EQ(StageState.goStageSelect, row == 1 ? 1 : 0);
    EXPECT_EQ(StageState.goTitle, row == 2 ? 1 : 0);
    EXPECT_EQ(GameData.slotMapExits, row == 1 ? 5 : 4);
    EXPECT_EQ(StageState.paused, 1) << "stays on screen until the exit acts";
  }
}

TEST_F(FlowTest, DeathWithOneLifeRestartsWithNoneAndWithNoneEndsTheGame) {
  Load();
  Player.lives = 1;
  MapState.moonShardTaken = 1;
  StageState.playerDead = 1;
  Idle(39);
  EXPECT_EQ(Player.lives, 1);
  EXPECT_EQ(Player.motion % 2, Player.motion == MotionDownR ? 0 : 1);
  EXPECT_TRUE(Player.motion == MotionDownR || Player.motion == MotionDownL);
  Idle(1);
  EXPECT_EQ(Player.lives, 0);
  EXPECT_EQ(MapState.moonShardTaken, 0);
  Idle(40);
  EXPECT_EQ(StageState.playerDead, 1) << "frame 80: not yet";
  Idle(1);
  EXPECT_EQ(StageState.playerDead, 0) << "frame 81 restarts the stage";
  EXPECT_EQ(StageState.gameOver, 0);

  StageState.playerDead = 1;
  Idle(40);
  EXPECT_EQ(Player.lives, -1);
  EXPECT_EQ(StageState.gameOver, 1);
  EXPECT_EQ(StageState.playerDead, 0);
}

// Lives and money come from the slot file as written, to the ends of an int: the HUD draws them
// and a death at the bottom of the range ends the game without counting past it.
TEST_F(FlowTest, LivesAndMoneyAtTheEndsOfAnIntAreDrawnAndCountedWithoutFault) {
  for (const int value : {INT_MAX, INT_MIN}) {
    SCOPED_TRACE(value);
    Load();
    Player.lives = value;
    Player.money = value;
    Idle(2);
    StageState.playerDead = 1;
    Idle(40);
    EXPECT_EQ(Player.lives, value == INT_MIN ? INT_MIN : INT_MAX - 1);
    EXPECT_EQ(StageState.gameOver, value == INT_MIN ? 1 : 0);
    EXPECT_EQ(Player.money, value);
  }
}

TEST_F(FlowTest, GameOverAdvancesAfter120FramesAndCountsTheAchievements) {
  Load();
  GameData.totalGameOvers = 4;
  StageState.gameOver = 1;
  Idle(1);
  EXPECT_EQ(GameData.totalGameOvers, 5);
  EXPECT_EQ(GameData.slotGameOvers, 1);
  EXPECT_EQ(AchievementData.state[27], 2);
  EXPECT_EQ(AchievementData.state[28], 0);
  Idle(119);
  EXPECT_EQ(StageState.gameOverPhase, 0);
  Idle(1);
  EXPECT_EQ(StageState.gameOverPhase, 1);
  EXPECT_EQ(StageState.gameOverTimer, 0);
}

TEST_F(FlowTest, ContinueReloadsTheSaveButKeepsTheMapCellAndGivesFiveLives) {
  Load();
  GameData.currentSlot = 0;
  Player.money = 777;
  StageSelectData.world = 1;
  PlaceMapCursor(2, 0);
  ASSERT_TRUE(WriteSlotSave());
  // The failed run: more money, another cell.
  Player.money = 5;
  StageSelectData.world = 3;
  StageSelectData.cursorColumn = 4;
  StageSelectData.cursorRow = 2;
  Player.lives = -1;
  StageState.gameOver = 1;
  Idle(1);
  Press(BtnMagic);  // skip the intro
  ASSERT_EQ(StageState.gameOverPhase, 1);
  Press(BtnDown);  // continue -> title
  EXPECT_EQ(StageState.gameOverChoice, 0);
  Press(BtnUp);  // back to continue
  Press(BtnMagic);
  ASSERT_EQ(StageState.gameOverPhase, 2);
  Idle(60);
  EXPECT_EQ(StageState.goStageSelect, 0);
  Idle(1);
  EXPECT_EQ(StageState.goStageSelect, 1);
  EXPECT_EQ(Player.lives, 5);
  EXPECT_EQ(Player.money, 777);
  EXPECT_EQ(StageSelectData.world, 3);
  EXPECT_EQ(StageSelectData.cursorColumn, 4);
  EXPECT_EQ(StageSelectData.cursorRow, 2);
  EXPECT_EQ(StageSelectData.cursorX, 500);
  EXPECT_EQ(StageSelectData.cursorY, 228);
  EXPECT_EQ(StageState.gameOverChoice, 1);
  EXPECT_FLOAT_EQ(StageState.gameOverTitleY, -200.0f);
}

TEST_F(FlowTest, GameOverTitleFallsBouncesAndSettles) {
  Load();
  StageState.gameOver = 1;
  // Worked out from the rules: +0.1 a frame below speed 8, move while above y 130, bounce at
  // x -0.7 (and 8 px up) while the speed is at least 1.6, else stand.
  float y = -200.0f, vy = 0.0f;
  int bounces = 0;
  for (int f = 0; f < 500; ++f) {
    Idle(1);
    if (vy < 8.0f) vy += 0.1f;
    if (y < 130.0f) {
      y += vy;
    } else if (vy >= 1.6f) {
      vy *= -0.7f;
      y -= 8.0f;
      ++bounces;
    } else {
      vy = 0.0f;
    }
    if (StageState.gameOverPhase != 0) {
      StageState.gameOverPhase = 0;  // keep the intro: only the fall is watched
    }
    StageState.gameOverTimer = 2;
    ASSERT_FLOAT_EQ(StageState.gameOverTitleY, y) << "frame " << f;
  }
  EXPECT_GE(bounces, 2);
  // With the 8 px lift each bounce gains back what it lost: the title keeps bouncing until the
  // screen's 600th frame stops it where it is.
  StageState.gameOverPhase = 1;
  StageState.gameOverTimer = 600;
  const float held = StageState.gameOverTitleY;
  Idle(3);
  EXPECT_EQ(StageState.gameOverTitleVy, 0.0f);
  EXPECT_EQ(StageState.gameOverTitleY, held);
}

TEST_F(FlowTest, PauseMenuDrawsTheMagicExplanationAndTheCursorOfItsRow) {
  Load();
  Player.magic = 13;
  Press(BtnMenu);
  Press(BtnDown);
  Press(BtnDown);
  Idle(1);
  // Slots 26 and 27 also hold the HUD: pick the menu's quads by their source.
  auto find = [](float sx, float sy, int slot = 26) -> const QuadRecord* {
    static std::vector<QuadRecord> q;
    q = StageRunner::Quads(slot);
    for (const QuadRecord& r : q)
      if (r.sx == sx && r.sy == sy) return &r;
    return nullptr;
  };
  ASSERT_NE(find(0, 100), nullptr) << "the panel";
  const QuadRecord* bar = find(448, 260);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->y, 170.0f + 66.0f * 2);  // the cursor bar on row 2
  EXPECT_NE(find(448, 100), nullptr) << "the row labels";
  auto explain = StageRunner::Quads(28);
  ASSERT_EQ(explain.size(), 1u);
  EXPECT_FLOAT_EQ(explain[0].sx, 400.0f * 3);
  EXPECT_FLOAT_EQ(explain[0].sy, 150.0f * 2);
  bool icon = false;  // the HUD shows the same icon elsewhere
  for (const QuadRecord& r : StageRunner::Quads(27))
    icon |= r.sx == 86.0f * 3 && r.sy == 86.0f && r.x == 188.0f && r.y == 368.0f;
  EXPECT_TRUE(icon);
  Press(BtnMagic);  // the question: the answer labels and the cursor on "yes"
  Idle(1);
  bar = find(448, 260);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->y, 236.0f);
  EXPECT_NE(find(677, 100), nullptr) << "the answer labels";
  EXPECT_EQ(find(448, 100), nullptr) << "no row labels under the question";
}

}  // namespace flow_pause_test
}  // namespace
