// The world-map scene: cursor moves, confirming cells, world changes, the menu, and what the
// draw puts on screen (cells, counters, labels, notice, hint).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MapTestWorld.h"
#include "core/SaveFolder.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "platform/SjisText.h"
#include "platform/LunaInput.h"
#include "screens/Shop.h"
#include "stage/Effects.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/SaveWriter.h"
#include "support/TempDir.h"

namespace {
namespace map_screen_test {

namespace {

std::vector<QuadRecord> QuadsAt(int slot, float x, float y) {
  std::vector<QuadRecord> out;
  for (const QuadRecord& q : StageRunner::Quads(slot))
    if (std::fabs(q.x - x) < 0.01f && std::fabs(q.y - y) < 0.01f) out.push_back(q);
  return out;
}

}  // namespace

using MapScreen = MapTest;

TEST_F(MapScreen, MovesAlongOpenClearAndSecretExitsOnly) {
  struct Case {
    const char* name;
    int world, column, row;
    int clear, secret;  // stage cleared / left by its secret goal before the map is built (0: none)
    int buttons;
    int toColumn, toRow;  // where the cursor rests after the move (or stays)
  };
  const Case cases[] = {
      {"open exit", 1, 0, 0, 0, 0, BtnRight, 2, 0},
      {"open exit back", 1, 2, 0, 0, 0, BtnLeft, 0, 0},
      {"clear exit, stage not cleared", 1, 2, 0, 0, 0, BtnDown, 2, 0},
      {"clear exit, stage cleared", 1, 2, 0, 1, 0, BtnDown, 2, 2},
      {"secret exit, only cleared", 1, 6, 2, 4, 0, BtnUp, 6, 2},
      {"secret exit, secret found", 1, 6, 2, 0, 4, BtnUp, 6, 0},
      {"clear exit opened by the secret goal alone", 1, 6, 2, 0, 4, BtnDown, 6, 2},
      {"no exit that way", 1, 0, 0, 0, 0, BtnUp, 0, 0},
      {"Down and Right held: only Down is tried", 1, 0, 0, 0, 0, BtnDown | BtnRight, 0, 0},
      {"Down and Left held at a fork: Down wins", 9, 2, 0, 0, 0, BtnDown | BtnLeft, 2, 2},
      {"Up before Left and Right", 9, 2, 2, 0, 0, BtnUp | BtnLeft | BtnRight, 2, 0},
      {"Left before Right", 9, 2, 2, 0, 0, BtnLeft | BtnRight, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitGameData();
    if (c.clear) Clear(c.world, c.clear);
    if (c.secret) Secret(c.world, c.secret);
    Build(c.world, c.column, c.row);
    Step(1, c.buttons);  // pressed: no move yet
    EXPECT_EQ(StageSelectData.moving, 0);
    Step(1, c.buttons);  // held: the move starts and the cursor cell changes at once
    const bool moves = c.toColumn != c.column || c.toRow != c.row;
    EXPECT_EQ(StageSelectData.moving, moves ? 1 : 0);
    EXPECT_EQ(StageSelectData.cursorColumn, c.toColumn);
    EXPECT_EQ(StageSelectData.cursorRow, c.toRow);
    Step(60, 0);
    EXPECT_EQ(StageSelectData.moving, 0);
    EXPECT_EQ(StageSelectData.cursorX, c.toColumn * 100 + 100);
    EXPECT_EQ(StageSelectData.cursorY, c.toRow * 76 + 76);
  }
}

// A slot file's world and cursor cell are taken as written, however far off every table they lie:
// the map builds (world 1's layout below the first world, the test layout above the eighth), draws
// its cursor far off the screen with the counters, and walks and confirms nothing, all without a
// fault; the world and the cell stay as they were, to be saved as they were.
TEST_F(MapScreen, AWorldAndCursorOffEveryTableAreKeptAndHarmless) {
  const struct {
    int world, column, row;
  } cases[] = {{INT_MAX, INT_MAX, INT_MIN}, {INT_MIN, INT_MIN, INT_MAX}, {12, 9, -1}, {0, 7, 5}, {-3, -2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.world) + " at " + std::to_string(c.column) + ", " + std::to_string(c.row));
    InitGameData();
    Player.lives = c.world;  // counters from the same file, as far off
    Player.money = c.column;
    Build(c.world, c.column, c.row);
    for (int button : {BtnDown, BtnUp, BtnLeft, BtnRight, BtnMagic}) {
      Step(2, button);
      Step(60, 0);
    }
    EXPECT_EQ(StageSelectData.world, c.world);
    EXPECT_EQ(StageSelectData.cursorColumn, c.column);
    EXPECT_EQ(StageSelectData.cursorRow, c.row);
    EXPECT_EQ(StageSelectData.entering, 0);
    EXPECT_EQ(StageSelectData.shopOpen, 0);
  }
}

TEST_F(MapScreen, AMoveTakesFiftyFramesSidewaysAndThirtyEightUpOrDown) {
  Build(9, 0, 0);
  Step(1, BtnRight);
  Step(49, BtnRight);  // the move started on the second frame: 49 of its 50 frames
  EXPECT_EQ(StageSelectData.moving, 1);
  EXPECT_EQ(StageSelectData.cursorX, 100 + 49 * 4);
  // Held on: the next move starts in the frame after the first ends, node after node.
  Step(1, BtnRight);
  EXPECT_EQ(StageSelectData.moving, 0);
  EXPECT_EQ(StageSelectData.cursorX, 300);
  Step(100, BtnRight);
  EXPECT_EQ(StageSelectData.cursorColumn, 6);
  EXPECT_EQ(StageSelectData.cursorX, 700);
  Step(60, BtnRight);  // (6,0) has no exit to the right
  EXPECT_EQ(StageSelectData.cursorColumn, 6);

  Build(9, 0, 0);
  Step(1, BtnDown);
  Step(37, BtnDown);
  EXPECT_EQ(StageSelectData.moving, 1);
  Step(1, 0);
  EXPECT_EQ(StageSelectData.moving, 0);
  EXPECT_EQ(StageSelectData.cursorY, 228);
}

TEST_F(MapScreen, ConfirmWaitsTwoFramesAfterAResetAndForTheMoveToEnd) {
  Build(9, 2, 0);  // stage 1 of the test layout
  StageSelectData.idleFrames = 0;
  Step(1, 0);        // idleFrames 1
  Step(1, BtnMagic);  // 2: too early
  EXPECT_EQ(StageSelectData.entering, 0);
  Step(1, 0);
  Step(1, BtnMagic);  // 4
  EXPECT_EQ(StageSelectData.entering, 1);
  EXPECT_EQ(StageSelectData.stage, 1);
  EXPECT_EQ(TransitionState.type, 5);
  EXPECT_EQ(StageSelectData.idleFrames, 0);
  EXPECT_EQ(StageSelectData.selectedCell, 2);

  Build(9, 0, 0);
  Walk(BtnRight);
  Step(2, BtnRight);  // a second move is under way
  ASSERT_EQ(StageSelectData.moving, 1);
  Step(1, BtnRight | BtnMagic);  // Magic goes down in the middle of the move
  EXPECT_EQ(StageSelectData.entering, 0);
}

TEST_F(MapScreen, EnteringAStageHandsTheWorldAndStageToTheStageAfterSixtyFrames) {
  FixtureStage stage;
  stage.world = 9;
  stage.stage = 5;
  stage.maps = {FixtureMap::FromPicture({"P.........", "##########"})};
  run_.Fixture().AddStage(stage);
  run_.Fixture().LoadList();
  GameData.Checkpoint.moonShardTaken = 1;
  Build(9, 2, 2);
  Step(2, 0);
  Step(1, BtnMagic);
  ASSERT_EQ(StageSelectData.entering, 1);
  Step(59, 0);
  EXPECT_EQ(CurrentScene, SceneStageSelect);
  EXPECT_EQ(CurrentMap.backW, 2048);
  EXPECT_EQ(CurrentMap.frontH, 1024);
  Step(1, 0);
  EXPECT_EQ(CurrentScene, SceneStage);
  EXPECT_EQ(MapState.world, 9);
  EXPECT_EQ(MapState.stage, 5);
  EXPECT_EQ(MapState.map, 1);
  EXPECT_EQ(GameData.Checkpoint.moonShardTaken, 0);
  EXPECT_EQ(CurrentMap.widthPx, 10 * 40);

  // A world-select cell enters the world's hub, stage 9.
  Build(2, 4, 4);
  Step(2, 0);
  Step(1, BtnMagic);
  EXPECT_EQ(StageSelectData.entering, 1);
  EXPECT_EQ(StageSelectData.stage, 9);
}

// A key map written by hand that puts Magic, Jump or Menu on another of the three's keys: the one
// still on its default moves off as the map is read, so the keys the player chose enter the
// cursor's stage and open the map's menu each alone (Magic on Space no longer opens and closes the
// menu at every press), read through the key map as the keyboard gives them.
TEST_F(MapScreen, AHandWrittenKeyMapSharingMenusKeyStillEntersTheStage) {
  TempDir saves;
  SetSaveFolderForTest(saves.path());
  const KeyMapRecord keyMap = KeyMap;
  const InputStateRecord inputState = InputState;
  const struct {
    const char* file;
    bool pad;                  // pad 0 attached: the values below are its buttons, not keys
    int enter, menu, neither;  // what enters the stage, opens the menu, and does neither (-1: none)
  } rows[] = {
      {"[PLAYER1]\nKEY_MAGIC=57\n", false, 57, 2, 45},  // Menu gets the 1 key
      {"[PLAYER1]\nKEY_JUMP=57\n", false, 44, 2, 57},   // Space jumps, and on the map does nothing
      {"[PLAYER1]\nKEY_MENU=44\n", false, 2, 44, 45},   // Magic gets the 1 key
      {"[PLAYER1]\nMAGIC=9\n", true, 9, 0, 1},          // Menu gets button 0
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    LunaInput::ResetForTest();
    LunaInput::JoystickState pad;
    pad.connected = r.pad;
    pad.buttonCount = 12;
    LunaInput::SetJoystickForTest(0, pad);
    // Down for a frame, then up: the keyboard or the pad through the key map, not scripted buttons.
    const auto tap = [this, &r, pad](int key) {
      LunaInput::JoystickState down = pad;
      if (r.pad) down.buttons[key] = 1;
      LunaInput::SetJoystickForTest(0, down);
      if (!r.pad) LunaInput::SetKeyForTest(key, true);
      Step(1, -1);
      LunaInput::SetJoystickForTest(0, pad);
      LunaInput::SetKeyForTest(key, false);
    };
    savefix::WriteBytes(saves / "KeyMap.ini", r.file);
    LoadKeyMap();
    Build(9, 2, 0);  // stage 1 of the test layout
    Step(2, -1);
    if (r.neither >= 0) {
      tap(r.neither);
      EXPECT_EQ(StageSelectData.menuOpen, 0);
      EXPECT_EQ(StageSelectData.entering, 0);
      Step(2, -1);
    }
    tap(r.enter);
    EXPECT_EQ(StageSelectData.menuOpen, 0);
    EXPECT_EQ(StageSelectData.entering, 1);
    EXPECT_EQ(StageSelectData.stage, 1);

    Build(9, 2, 0);
    Step(2, -1);
    tap(r.menu);
    EXPECT_EQ(StageSelectData.menuOpen, 1);
    EXPECT_EQ(StageSelectData.entering, 0);
  }
  LunaInput::ResetForTest();
  KeyMap = keyMap;
  InputState = inputState;
}

TEST_F(MapScreen, EveryWorldChangeLandsOnTheMatchingCell) {
  struct Case {
    int world, column, row;  // a next- or previous-world cell
    int toWorld;
  };
  const Case cases[] = {
      {1, 2, 4, 2}, {2, 6, 0, 3}, {3, 0, 2, 4}, {4, 2, 0, 5}, {5, 4, 0, 6}, {7, 2, 0, 8},
      {2, 2, 4, 1}, {3, 6, 0, 2}, {4, 0, 2, 3}, {5, 0, 4, 4}, {6, 6, 4, 5}, {8, 0, 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " to " + std::to_string(c.toWorld));
    Build(c.world, c.column, c.row);
    const int kind = Cell(c.column, c.row).kind;
    ASSERT_EQ(kind, c.toWorld > c.world ? CellNextWorld : CellPreviousWorld);
    StageSelectData.idleFrames = 3;  // becomes 4 this frame: a world change needs more
    Step(1, BtnMagic);
    EXPECT_EQ(StageSelectData.world, c.world);
    Release();
    Step(1, BtnMagic);
    EXPECT_EQ(StageSelectData.world, c.toWorld);
    EXPECT_EQ(StageSelectData.idleFrames, 0);
    EXPECT_EQ(TransitionState.type, 0);
    const int back = c.toWorld > c.world ? CellPreviousWorld : CellNextWorld;
    EXPECT_EQ(Cell(StageSelectData.cursorColumn, StageSelectData.cursorRow).kind, back);
    EXPECT_EQ(StageSelectData.cursorX, StageSelectData.cursorColumn * 100 + 100);
    EXPECT_EQ(StageSelectData.cursorY, StageSelectData.cursorRow * 76 + 76);
    // The new cell is not acted on at once, nor by a press within the guard.
    Release();
    Step(1, BtnMagic);
    EXPECT_EQ(StageSelectData.world, c.toWorld);
  }
}

TEST_F(MapScreen, MenuOpensClosesAndLeadsBackToTheTitle) {
  Build(1);
  Step(1, BtnMenu);
  ASSERT_EQ(StageSelectData.menuOpen, 1);
  Step(1, BtnJump);  // within the guard: stays open
  EXPECT_EQ(StageSelectData.menuOpen, 1);
  Release();
  Step(1, BtnJump);
  EXPECT_EQ(StageSelectData.menuOpen, 0);
  EXPECT_EQ(StageSelectData.idleFrames, 0);

  // Escape held opens it too; the cursor stands still while it is open.
  LunaInput::SetKeyForTest(1, true);
  Step(1, 0);
  LunaInput::SetKeyForTest(1, false);
  EXPECT_EQ(StageSelectData.menuOpen, 1);
  Step(3, BtnRight);
  EXPECT_EQ(StageSelectData.moving, 0);
  // Row 0 closes; Up wraps to row 1, which asks; no returns to the first level's state.
  Release();
  Step(1, BtnUp);
  EXPECT_EQ(StageSelectData.menuCursor, 1);
  Step(1, BtnMagic);
  EXPECT_EQ(StageSelectData.confirmOpen, 1);
  EXPECT_EQ(StageSelectData.menuCursor, 0);
  Step(1, BtnDown);
  Release();
  Step(1, BtnMagic);  // no
  EXPECT_EQ(StageSelectData.menuOpen, 0);
  EXPECT_EQ(StageSelectData.confirmOpen, 0);

  // Yes: transition 4, and 60 frames later the title with the map's sheets let go.
  Step(1, BtnMenu);
  Step(2, BtnDown);
  Release();
  Step(1, BtnMagic);
  ASSERT_EQ(StageSelectData.confirmOpen, 1);
  Release();
  Step(1, BtnMagic);
  EXPECT_EQ(StageSelectData.returningToTitle, 1);
  EXPECT_EQ(TransitionState.type, 4);
  EXPECT_EQ(StageSelectData.menuOpen, 1) << "the menu stays drawn";
  Step(59, 0);
  EXPECT_EQ(CurrentScene, SceneStageSelect);
  Step(1, 0);
  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_EQ(SpriteSlots[50].sprite, nullptr);
  EXPECT_EQ(SpriteSlots[51].sprite, nullptr);
  EXPECT_EQ(StageSelectData.menuOpen, 0);
  EXPECT_EQ(StageSelectData.confirmOpen, 0);
}

// The yes/no level is read in the frame it opens: a Down or Up pressed with the Magic that opens
// it moves its bar at once (the first level's row 0 goes to row 1 by the same press first), and
// its frame count has begun.
TEST_F(MapScreen, TheQuestionReadsTheFrameThatOpensIt) {
  const struct {
    int with, cursor, frames;
  } cases[] = {{0, 0, 1}, {BtnDown, 1, 1}, {BtnUp, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with);
    Build(1);
    Step(1, BtnMenu);
    Release();
    Step(1, c.with == 0 ? BtnDown : 0);  // without a direction, row 1 is chosen beforehand
    Release();
    Step(1, BtnMagic | c.with);
    EXPECT_EQ(StageSelectData.menuOpen, 1);
    EXPECT_EQ(StageSelectData.confirmOpen, 1);
    EXPECT_EQ(StageSelectData.menuCursor, c.cursor);
    EXPECT_EQ(StageSelectData.menuFrames, c.frames);
    EXPECT_EQ(StageSelectData.returningToTitle, 0) << "the Magic that opens it answers nothing";
  }
}

TEST_F(MapScreen, ShopCellOpensTheShopWithItsIdOverTheMap) {
  Build(8, 6, 4);
  Step(1, BtnMagic);
  EXPECT_EQ(StageSelectData.shopOpen, 1);
  EXPECT_EQ(ShopData.shopId, 208);
  EXPECT_EQ(StageSelectData.entering, 0);
  // The cursor and the menu wait while the shop runs; leaving it gives the map back.
  Step(3, BtnUp);
  EXPECT_EQ(StageSelectData.moving, 0);
  Step(1, BtnMenu);
  EXPECT_EQ(StageSelectData.menuOpen, 0);
  EXPECT_EQ(StageSelectData.shopOpen, 1) << "the shop runs over the map";
  EXPECT_EQ(ShopData.phase, 1);
  Step(120, 0);
  EXPECT_EQ(ShopData.phase, 2);
  Step(1, BtnJump);
  EXPECT_EQ(StageSelectData.shopOpen, 0);
  EXPECT_EQ(StageSelectData.idleFrames, 0);
  Step(2, BtnUp);
  EXPECT_EQ(StageSelectData.moving, 1);
}

TEST_F(MapScreen, LivesAndMoneyDigits) {
  struct Case {
    int lives, money;
    std::vector<std::pair<float, int>> digits;  // x, digit, left to right
  };
  const Case cases[] = {
      {7, 5, {{588, 0}, {604, 7}, {731, 0}, {747, 5}}},
      {123, 100, {{572, 1}, {588, 2}, {604, 3}, {715, 1}, {731, 0}, {747, 0}}},
      {99, 999, {{588, 9}, {604, 9}, {715, 9}, {731, 9}, {747, 9}}},
      {0, 1234, {{588, 0}, {604, 0}, {714, 1}, {730, 2}, {746, 3}, {762, 4}}},
      {999, 9999, {{572, 9}, {588, 9}, {604, 9}, {714, 9}, {730, 9}, {746, 9}, {762, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("lives " + std::to_string(c.lives) + " money " + std::to_string(c.money));
    Player.lives = c.lives;
    Player.money = c.money;
    Step(1, 0);
    std::vector<std::pair<float, int>> drawn;
    for (const QuadRecord& q : StageRunner::Quads(50))
      if (q.y == 560 && q.sy == 0 && q.w == 16 && q.h == 32) drawn.push_back({q.x, static_cast<int>(q.sx - 452) / 16});
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, c.digits);
  }
}

// The stage's HUD and the map show a figure by the same digits, from the figure as it is (a
// slot file's counts are taken as written, past any cap): a place is drawn where the figure
// reaches it, so the highest places of a long figure are not shown; a figure below zero has no
// digit on the sheet and shows nothing on either screen.
TEST_F(MapScreen, TheStageHudAndTheMapDrawTheSameDigits) {
  const auto hudDigits = [](int lives, int money) {
    Player.lives = lives;
    Player.money = money;
    for (int slot : {26, 27, 34}) SlotSprite(slot)->ResetBuffer();
    DrawHud();
    std::vector<std::pair<float, int>> drawn;  // x, digit: lives left of 210, money from 210 on
    for (const QuadRecord& q : StageRunner::Quads(26))
      if (q.y == 43 && q.sy == 0 && q.w == 12 && q.h == 20) drawn.push_back({q.x, static_cast<int>(q.sx - 304) / 12});
    return drawn;
  };
  const auto mapDigits = [this](int lives, int money) {
    Player.lives = lives;
    Player.money = money;
    Step(1, 0);
    std::vector<std::pair<float, int>> drawn;  // x, digit: lives left of 700, money from 700 on
    for (const QuadRecord& q : StageRunner::Quads(50))
      if (q.y == 560 && q.sy == 0 && q.w == 16 && q.h == 32) drawn.push_back({q.x, static_cast<int>(q.sx - 452) / 16});
    return drawn;
  };
  const auto figure = [](std::vector<std::pair<float, int>> drawn, bool money, float split) {
    std::sort(drawn.begin(), drawn.end());
    std::vector<int> out;
    for (const auto& [x, d] : drawn)
      if ((x >= split) == money) out.push_back(d);
    return out;
  };
  using Digits = std::vector<int>;
  struct Case {
    int value;
    Digits hudMoney, mapMoney, hudLives, mapLives;
  };
  const Case cases[] = {
      {1005, {1, 0, 0, 5}, {1, 0, 0, 5}, {0, 0, 5}, {0, 0, 5}},
      {12345, {2, 3, 4, 5}, {2, 3, 4, 5}, {3, 4, 5}, {3, 4, 5}},
      {5000, {5, 0, 0, 0}, {5, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {INT_MAX, {3, 6, 4, 7}, {3, 6, 4, 7}, {6, 4, 7}, {6, 4, 7}},
      {-1, {}, {}, {}, {}},
      {-12345, {}, {}, {}, {}},
      {INT_MIN, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(figure(hudDigits(-1, c.value), true, 210), c.hudMoney) << "stage, money";
    EXPECT_EQ(figure(mapDigits(-1, c.value), true, 700), c.mapMoney) << "map, money";
    EXPECT_EQ(figure(hudDigits(c.value, -1), false, 210), c.hudLives) << "stage, lives";
    EXPECT_EQ(figure(mapDigits(c.value, -1), false, 700), c.mapLives) << "map, lives";
  }
}

TEST_F(MapScreen, StageLabelFromTheSecondFrameAfterTheCursorStops) {
  Build(9, 0, 0);
  Step(1, BtnRight);
  int frame = 0;
  while (StageSelectData.moving || frame == 0) {
    Step(1, frame == 0 ? BtnRight : 0);
    ++frame;
    EXPECT_TRUE(QuadsAt(50, 330, 510).empty()) << "no label while moving";
  }
  // The move ended in the last frame; the label shows the frame after next.
  EXPECT_TRUE(QuadsAt(50, 330, 510).empty());
  Step(1, 0);
  EXPECT_TRUE(QuadsAt(50, 330, 510).empty());
  Step(1, 0);
  const auto plate = QuadsAt(50, 330, 510);
  ASSERT_EQ(plate.size(), 1u);
  EXPECT_EQ(plate[0].sx, 642);
  const auto digit = QuadsAt(50, 420, 510);
  ASSERT_EQ(digit.size(), 1u);
  EXPECT_EQ(digit[0].sx, 452 + 19 * 1);
  // Every language but English puts the plate and the digit further right, beside the name.
  for (int language : {0, 1, 3}) {
    GameData.Language = language;
    Step(1, 0);
    EXPECT_EQ(QuadsAt(50, 340, 510).size(), 1u) << language;
    EXPECT_EQ(QuadsAt(50, 430, 510).size(), 1u) << language;
    EXPECT_TRUE(QuadsAt(50, 330, 510).empty()) << language;
  }
  GameData.Language = 2;
  EXPECT_STREQ(StageNameEN(1, 1), "Taking a First Step");
  EXPECT_STREQ(StageNameEN(9, 4), "tubaki2");
  EXPECT_EQ(std::string(StageNameEN(8, 7)), ToSjis("VS Zerudivu☆"));
  EXPECT_STREQ(StageNameEN(7, 9), "World Select");
  for (auto [w, s] : {std::pair{0, 1}, {10, 1}, {1, 0}, {1, 10}, {-1, -1}, {1, 7}, {9, 9}})
    EXPECT_STREQ(StageNameEN(w, s), "") << w << "-" << s;
}

TEST_F(MapScreen, StageNodePictureFollowsClearShardAndSecret) {
  struct Case {
    int stage;  // world 1: stage 3 has no secret exit, stage 4 has one
    int clear, secret, shard;
    float sourceX;
    bool icon;
  };
  const Case cases[] = {
      {3, 0, 0, 0, 0, false},  {3, 1, 0, 0, 85, false}, {3, 0, 1, 0, 85, false}, {3, 1, 0, 1, 170, true},
      {3, 0, 0, 1, 0, true},   {4, 1, 0, 1, 85, true},  {4, 1, 1, 1, 170, true},  {4, 0, 1, 1, 85, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " clear " + std::to_string(c.clear) + " secret " +
                 std::to_string(c.secret) + " shard " + std::to_string(c.shard));
    InitGameData();
    const int i = StageIndex(1, c.stage);
    GameData.stageClear[i] = c.clear;
    GameData.secretGoal[i] = c.secret;
    GameData.moonShard[i] = c.shard;
    Build(1);
    const int column = c.stage == 3 ? 4 : 6;
    Cell(column, 2).shown = 1;
    Step(1, 0);
    const auto node = QuadsAt(50, column * 100 + 57, 2 * 76 + 34);
    ASSERT_EQ(node.size(), 1u);
    EXPECT_EQ(node[0].sx, c.sourceX);
    EXPECT_EQ(node[0].argb, 0xFFFFFFFFu);
    EXPECT_EQ(QuadsAt(50, column * 100 + 54, 2 * 76 + 12).size(), c.icon ? 1u : 0u);
  }
}

TEST_F(MapScreen, AnOpeningCellFadesInWithSparklesAndThenCountsAsShown) {
  Build(1);
  StageSelectData.selectedCell = 2;  // stage 1
  Clear(1, 1);
  OpenPathsAfterClear(0);
  cStageBase& stage2 = Cell(2, 2);
  ASSERT_EQ(stage2.opening, 1);
  const int before = stage2.alpha;
  ASSERT_EQ(before, 0);
  // The stage node and the path piece above it sparkle together, every 8th fade frame.
  const int ring = ObjectLists::effectRing;
  auto sparkles = [ring] { return ObjectLists::effectRing - ring; };
  Step(1, 0);
  EXPECT_EQ(stage2.alpha, 3);
  const auto node = QuadsAt(50, 257, 186);
  ASSERT_EQ(node.size(), 1u);
  EXPECT_EQ(node[0].argb, 0x03FFFFFFu);
  Step(6, 0);
  EXPECT_EQ(sparkles(), 0);
  Step(1, 0);  // the 8th fade frame
  EXPECT_EQ(sparkles(), 2);
  EXPECT_EQ(ObjectLists::EffectPool[static_cast<size_t>(ObjectLists::effectRing)]->kind, 28);
  Step(76, 0);
  EXPECT_EQ(stage2.alpha, 252);
  EXPECT_EQ(stage2.shown, 0);
  Step(1, 0);
  EXPECT_EQ(stage2.alpha, 255);
  EXPECT_EQ(stage2.shown, 1) << "a cell that has faded in counts as shown";
  // Alpha is never reset: the same index in a later build shows at once.
  Build(1);
  StageSelectData.selectedCell = 2;
  OpenPathsAfterClear(0);
  Step(1, 0);
  EXPECT_EQ(QuadsAt(50, 257, 186).at(0).argb, 0xFFFFFFFFu);
}

TEST_F(MapScreen, NoticeAndIdleHint) {
  StageSelectData.noticeFrames = 120;
  Step(89, 0);
  EXPECT_EQ(QuadsAt(50, 600, 460).at(0).argb, 0xFFFFFFFFu);  // 31 left
  Step(1, 0);
  EXPECT_EQ(QuadsAt(50, 600, 460).at(0).argb, 0xF0FFFFFFu);  // 30 left: alpha 240
  Step(30, 0);
  EXPECT_EQ(StageSelectData.noticeFrames, 0);
  Step(1, 0);
  EXPECT_TRUE(QuadsAt(50, 600, 460).empty());

  StageSelectData.idleFrames = 398;
  Step(1, 0);
  EXPECT_TRUE(QuadsAt(50, 303, 468).empty());
  Step(1, 0);  // 400
  EXPECT_EQ(QuadsAt(50, 303, 468).at(0).argb, 0x02FFFFFFu);
  Step(124, 0);
  EXPECT_EQ(StageSelectData.hintAlpha, 250);
  Step(1, 0);
  EXPECT_EQ(StageSelectData.hintAlpha, 248);
}

TEST_F(MapScreen, HostileRecordValuesNeverReachOutsideTheTables) {
  // A world far past the tables, a cursor off the grid and a selected cell out of range: the map
  // runs and draws without reading outside its cells or the stage tables.
  for (int world : {12, 100000, -7}) {
    Build(world);
    StageSelectData.cursorColumn = 9;
    StageSelectData.cursorRow = -3;
    StageSelectData.selectedCell = 400;
    Step(5, BtnMagic);
    Step(5, BtnDown);
    OpenPathsAfterClear(0);
    EXPECT_EQ(StageSelectData.entering, 0);
  }
}

}  // namespace map_screen_test
}  // namespace
