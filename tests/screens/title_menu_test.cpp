// The title menu, the file select and the hand-over to the world map, driven through the program.
#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "core/SaveData.h"
#include "platform/CTexture.h"
#include "platform/LunaInput.h"
#include "platform/Luna.h"
#include "platform/LunaMath.h"
#include "core/StageSelectData.h"
#include "screens/Title.h"
#include "screens/TitleFixture.h"
#include "stage/Effects.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "support/PngWriter.h"
#include "support/SaveWriter.h"

namespace {
namespace title_menu_test {

namespace {

// The run-time library's generator from state 1.
struct Rand {
  uint32_t state = 1;
  int operator()() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
};

std::vector<const cEffectObjectBase*> ActiveEffects() {
  std::vector<const cEffectObjectBase*> out;
  for (const cEffectObjectBase* e : ObjectLists::EffectPool)
    if (e->active) out.push_back(e);
  return out;
}

}  // namespace

TEST_F(TitleTest, MenuMovesFollowTheCrossAndSparkleAtTheNewItem) {
  // From each item: Down, Up, Right, Left.
  const int moves[5][4] = {{4, 1, 3, 2}, {0, 4, 3, 2}, {4, 1, 0, 3}, {4, 1, 2, 0}, {1, 0, 3, 2}};
  const int buttons[4] = {BtnDown, BtnUp, BtnRight, BtnLeft};
  for (int from = 0; from < 5; ++from) {
    for (int b = 0; b < 4; ++b) {
      SCOPED_TRACE(testing::Message() << "from " << from << " button " << b);
      AtMenu(from);
      Hush();
      Press(buttons[b]);
      EXPECT_EQ(TitleData.item, moves[from][b]);
      EXPECT_TRUE(Playing("SE/submenuopen.wav"));
    }
  }

  // Fourteen sparkles at the chosen item's centre, spread by rand() % 160 from 90 left of it.
  DeactivateAllEffects();
  AtMenu(0);
  SetGameRandState(1);
  Press(BtnLeft);  // to the achievements item, centre (197, 378)
  Rand rand;
  std::multiset<float> expected, seen;
  for (int i = 0; i < 14; ++i) expected.insert(static_cast<float>(197 - 90 + rand() % 160));
  for (const cEffectObjectBase* e : ActiveEffects()) {
    EXPECT_EQ(e->kind, 28);
    EXPECT_EQ(e->param, 2);
    EXPECT_EQ(e->y, 378.0f);
    seen.insert(e->x);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(TitleTest, TwoDirectionsInOneFrameMoveInTurnAndAConfirmTakesTheNewItem) {
  AtMenu(0);
  Press(BtnDown | BtnRight);  // centre -> down (4) -> right (3)
  EXPECT_EQ(TitleData.item, 3);
  AtMenu(0);
  Press(BtnUp | BtnMagic);  // moves to the options first, then opens them
  EXPECT_EQ(TitleData.item, 1);
  EXPECT_EQ(TitleData.optionsOpen, 1);
}

// A hand-edited key map with every action on Z: the arrows move the cursor to the options, and
// Magic, which Z was given by default and so gave way to Jump there, opens them from the 1 key
// without moving it.
TEST_F(TitleTest, WithEveryActionOnOneKeyTheArrowsReachTheOptionsAndMagicOpensThem) {
  std::string map = "[PLAYER1]\n";
  for (const char* key : {"KEY_UP", "KEY_DOWN", "KEY_RIGHT", "KEY_LEFT", "KEY_MAGIC", "KEY_JUMP", "KEY_DASH",
                          "KEY_CHANGEF", "KEY_REMOVE", "KEY_MENU"})
    map += std::string(key) + "=44\n";
  savefix::WriteBytes(SavePath("KeyMap.ini"), map);
  LoadKeyMap();
  AtMenu(0);
  // A key down for a frame, then up for one, read through the key map.
  const auto tapKey = [this](int code) {
    LunaInput::SetKeyForTest(code, true);
    h_.Step(1, -1);
    LunaInput::SetKeyForTest(code, false);
    h_.Step(1, -1);
  };
  // Right, Left, Down, Down: the right item, the centre, the bottom item, the options.
  const struct {
    int key, item;
  } steps[] = {{205, 3}, {203, 0}, {208, 4}, {208, 1}};
  for (const auto& s : steps) {
    tapKey(s.key);
    EXPECT_EQ(TitleData.item, s.item) << "key " << s.key;
  }
  EXPECT_EQ(TitleData.optionsOpen, 0);
  ASSERT_EQ(KeyMap.keys[4], 2);
  tapKey(2);
  EXPECT_EQ(TitleData.item, 1);
  EXPECT_EQ(TitleData.optionsOpen, 1);
  LunaInput::ResetForTest();
}

TEST_F(TitleTest, ConfirmsWaitTwoFramesExceptTheFileSelectWhichOpensAtOnce) {
  struct Case {
    int item, frames;
    bool opens;
  } cases[] = {{1, 1, false}, {1, 2, true}, {2, 1, false}, {2, 2, true}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " frames " << c.frames);
    AtMenu(c.item);
    TitleData.frames = c.frames;  // the pressing frame counts one more first
    Hush();
    Press(BtnMagic);
    const TitleDataRecord& t = TitleData;
    const uint8_t open = c.item == 0 ? t.fileSelectOpen : c.item == 1 ? t.optionsOpen : t.achievementsOpen;
    EXPECT_EQ(open, c.opens ? 1 : 0);
    EXPECT_EQ(Playing("SE/titledecide.wav"), c.opens);
    if (c.opens) {
      EXPECT_EQ(t.frames, 0);
    }
  }
}

TEST_F(TitleTest, TheCentreConfirmOpensTheFileSelectWithoutChoosingASlot) {
  AtMenu(0);
  Press(BtnMagic);
  EXPECT_EQ(TitleData.fileSelectOpen, 1);
  EXPECT_EQ(TitleData.starting, 0);
  Idle();
  Press(BtnMagic);  // frames is 2 now: still too early
  EXPECT_EQ(TitleData.starting, 0);
  Idle();
  Press(BtnMagic);
  EXPECT_EQ(TitleData.starting, 1);
  EXPECT_EQ(GameData.currentSlot, 0);
}

TEST_F(TitleTest, TheSpecialRoomIsLockedSilentlyUntilTheNormalStoryIsFinished) {
  for (int state : {0, 1}) {
    AchievementData.state[20] = state;
    AtMenu(3);
    Hush();
    Press(BtnMagic);
    EXPECT_EQ(TitleData.specialOpen, 0);
    EXPECT_EQ(TitleData.frames, 12);
    EXPECT_FALSE(Playing("SE/titledecide.wav"));
    EXPECT_FALSE(Playing("SE/submenuopen.wav"));
    EXPECT_EQ(QuadsAt(Quads(0), 530, 360, 103, 35).size(), 1u);  // the lock over the item
  }
  AchievementData.state[20] = 2;
  AtMenu(3);
  EXPECT_TRUE(QuadsAt(Quads(0), 530, 360, 103, 35).empty());
  Press(BtnMagic);
  EXPECT_EQ(TitleData.specialOpen, 1);
  EXPECT_TRUE(Playing("SE/titledecide.wav"));
  Idle(2);
  Tap(BtnJump);
  EXPECT_EQ(TitleData.specialOpen, 0);
  AchievementData.state[20] = 0;
}

TEST_F(TitleTest, TheQuitItemEndsTheLoop) {
  AtMenu(4);
  Press(BtnMagic);
  EXPECT_FALSE(Luna::MessageLoop());
}

TEST_F(TitleTest, FileSelectRowsWrapPastTheSlotsAndTheDeleteEntry) {
  struct Case {
    int from, button, to;
  } cases[] = {{0, BtnUp, 2}, {3, BtnDown, 0}, {2, BtnDown, 3}, {1, BtnUp, 0}, {3, BtnUp, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    AtMenu(0);
    TitleData.fileSelectOpen = 1;
    TitleData.fileRow = c.from;
    Hush();
    Press(c.button);
    EXPECT_EQ(TitleData.fileRow, c.to);
    EXPECT_TRUE(Playing("SE/submenuopen.wav"));
    // The cursor bar follows: slot rows 68 apart from 334, the delete entry at 543.
    const float y = c.to == 3 ? 543.0f : 334.0f + 68 * c.to;
    Idle();
    EXPECT_EQ(QuadsAt(Quads(0), 137, y, 187, 20).size(), 1u);
  }
}

TEST_F(TitleTest, JumpLeavesTheFileSelectFromEitherMode) {
  for (int mode : {0, 1}) {
    AtMenu(0);
    TitleData.fileSelectOpen = 1;
    TitleData.deleteMode = static_cast<uint8_t>(mode);
    TitleData.fileRow = 2;
    Hush();
    Press(BtnJump);
    EXPECT_EQ(TitleData.fileSelectOpen, 0);
    EXPECT_EQ(TitleData.deleteMode, 0);
    EXPECT_EQ(TitleData.fileRow, 0);
    EXPECT_EQ(TitleData.frames, 0);
    EXPECT_TRUE(Playing("SE/menucancel.wav"));
  }
}

TEST_F(TitleTest, DeletingASlotWritesANewGameAndShowsItEmpty) {
  savefix::SlotFile kept;
  kept.world = 4;
  kept.column = 2;
  kept.row = 2;
  kept.lives = 42;
  kept.playSeconds = 7384;
  for (int slot : {0, 1}) savefix::WriteLines(SavePath(slot == 0 ? "save00.dat" : "save01.dat"), kept.Lines());
  ResetTitle();  // reads the summaries
  ASSERT_EQ(GameData.slotWorld1, 4);

  AtMenu(0);
  Tap(BtnMagic);  // open
  Idle(2);
  Tap(BtnUp);  // row 2
  Tap(BtnDown);  // the delete entry
  ASSERT_EQ(TitleData.fileRow, 3);
  Hush();
  Tap(BtnMagic);  // delete mode, silently
  EXPECT_EQ(TitleData.deleteMode, 1);
  EXPECT_EQ(TitleData.fileRow, 0);
  EXPECT_FALSE(Playing("SE/titledecide.wav"));
  EXPECT_EQ(QuadsAt(Quads(0), 259, 257, 453, 55).at(0).sy, 316.0f);  // the delete header
  Idle(2);
  Tap(BtnDown);
  Tap(BtnMagic);  // the question, opening on "no"
  EXPECT_EQ(TitleData.deleteConfirm, 1);
  EXPECT_EQ(TitleData.deleteChoice, 1);
  Idle(2);

  // "No" goes back to delete mode and leaves the file alone.
  Tap(BtnMagic);
  EXPECT_EQ(TitleData.deleteConfirm, 0);
  EXPECT_EQ(TitleData.deleteMode, 1);
  EXPECT_EQ(savefix::FileLines(SavePath("save01.dat")), kept.Lines());

  Idle(2);
  Tap(BtnMagic);
  Idle(2);
  Tap(BtnLeft);  // yes
  EXPECT_EQ(TitleData.deleteChoice, 0);
  Hush();
  Press(BtnMagic);
  EXPECT_TRUE(Playing("SE/titledecide.wav"));
  EXPECT_EQ(GameData.currentSlot, 1);
  EXPECT_EQ(GameData.slotWorld1, 9);
  EXPECT_EQ(GameData.slotWorld0, 4);
  EXPECT_EQ(TitleData.deleteMode, 0);
  EXPECT_EQ(TitleData.deleteConfirm, 0);
  EXPECT_EQ(TitleData.fileRow, 1);
  EXPECT_EQ(savefix::FileLines(SavePath("save01.dat")), savefix::SlotFile{}.Lines());
  EXPECT_EQ(savefix::FileLines(SavePath("save00.dat")), kept.Lines());
  EXPECT_TRUE(savefix::FileExists(SavePath("globalsave.dat")));

  // The row shows the empty label and 00:00:00; slot 0 keeps its world and 02:03:04.
  Idle();
  EXPECT_EQ(QuadsAt(Quads(0), 338, 400, 307, 22).at(0).sy, 349.0f + 22 * 9);
  EXPECT_EQ(QuadsAt(Quads(0), 338, 333, 307, 22).at(0).sy, 349.0f + 22 * 4);
  std::string slot1, slot0;
  for (int k = 0; k < 8; ++k) {
    auto digit = [&](float y) {
      auto q = QuadsAt(Quads(0), 534.0f + 13 * k, y, 10, 17);
      if (q.size() != 1) return '?';
      return q[0].sx == 930.0f ? ':' : static_cast<char>('0' + static_cast<int>(q[0].sx - 800) / 10);
    };
    slot0 += digit(360);
    slot1 += digit(428);
  }
  EXPECT_EQ(slot0, "02:03:04");
  EXPECT_EQ(slot1, "00:00:00");
}

// A slot file's world and play time are taken as written, however far off the label strip and
// the clock they lie: the file select shows them (the label row the world names, the time with its
// signs) without a fault.
TEST_F(TitleTest, SlotWorldsAndTimesOutOfRangeShowAsWritten) {
  const int worlds[3] = {INT_MAX, INT_MIN, 12};
  const int seconds[3] = {INT_MIN, INT_MAX, -20};
  for (int slot = 0; slot < 3; ++slot) {
    savefix::SlotFile f;
    f.world = worlds[slot];
    f.playSeconds = seconds[slot];
    savefix::WriteLines(SavePath(slot == 0 ? "save00.dat" : slot == 1 ? "save01.dat" : "save02.dat"), f.Lines());
  }
  ResetTitle();  // reads the summaries
  EXPECT_EQ(GameData.slotWorld0, INT_MAX);
  EXPECT_EQ(GameData.slotWorld1, INT_MIN);
  EXPECT_EQ(GameData.slotWorld2, 12);
  EXPECT_EQ(GameData.slotPlaySeconds[0], INT_MIN);
  AtMenu(0);
  TitleData.fileSelectOpen = 1;
  Idle();
  const float labelY[3] = {333, 400, 467};
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(QuadsAt(Quads(0), 338, labelY[slot], 307, 22).at(0).sy, 349.0f + 22.0f * static_cast<float>(worlds[slot]));
  EXPECT_EQ(QuadsAt(Quads(0), 534, 360, 10, 17).at(0).sx, 930.0f);  // "-596523:-14:-08" begins with a sign
}

TEST_F(TitleTest, PlayTimesFadeUnderTheQuestionAndWidenPastNinetyNineHours) {
  GameData.slotPlaySeconds[2] = 360000;  // 100 hours
  AtMenu(0);
  TitleData.fileSelectOpen = 1;
  Idle();
  for (int k = 0; k < 9; ++k) {
    auto q = QuadsAt(Quads(0), 534.0f + 13 * k, 498, 10, 17);
    ASSERT_EQ(q.size(), 1u) << k;
    EXPECT_EQ(q[0].sx, k == 0 ? 810.0f : (k == 3 || k == 6) ? 930.0f : 800.0f) << k;
    EXPECT_EQ(q[0].argb, 0xFFFFFFFFu);
  }
  TitleData.deleteConfirm = 1;
  Idle();
  EXPECT_EQ(QuadsAt(Quads(0), 534, 498, 10, 17).at(0).argb, 0x14FFFFFFu);
  EXPECT_EQ(QuadsAt(Quads(0), 219, 257, 416, 190).size(), 1u);
}

TEST_F(TitleTest, TheGameStartsSixtyFourFramesAfterTheChoiceUnderAFreshCover) {
  savefix::SlotFile saved;
  saved.world = 3;
  saved.column = 4;
  saved.lives = 77;
  savefix::WriteLines(SavePath("save02.dat"), saved.Lines());
  AtMenu(0);
  TitleData.fileSelectOpen = 1;
  TitleData.fileRow = 2;
  Idle(3);
  // The title's fade-in, long over: the cover takes over its counters and grows from nothing.
  TransitionState = TransitionStateRecord{300, 0, 0.0f, 0.0f, 0};
  Press(BtnMagic);
  ASSERT_EQ(TitleData.starting, 1);
  EXPECT_EQ(GameData.currentSlot, 2);
  for (int frame = 1; frame < 64; ++frame) {
    // Input is ignored meanwhile.
    Press(frame % 2 ? BtnDown | BtnJump : 0);
    ASSERT_EQ(CurrentScene, SceneTitle) << frame;
    ASSERT_EQ(TransitionState.type, 3);
    ASSERT_EQ(TransitionState.offsetA, static_cast<float>(frame)) << frame;
    ASSERT_EQ(TransitionState.alpha, 0) << "only the type is set: the fade's alpha stays";
  }
  EXPECT_EQ(TitleData.fileRow, 2);
  EXPECT_EQ(TitleData.fileSelectOpen, 1);
  EXPECT_NE(SpriteSlots[0].sprite, nullptr);
  Idle();
  EXPECT_EQ(CurrentScene, SceneStageSelect);
  EXPECT_EQ(Player.lives, 77);
  EXPECT_EQ(StageSelectData.world, 3);
  // The title's sheets are gone, the special room's included; the stage's sheets are in.
  for (int slot : {0, 1, 2, 3, 4, 42}) EXPECT_EQ(SpriteSlots[static_cast<size_t>(slot)].sprite, nullptr) << slot;
  EXPECT_NE(SpriteSlots[26].sprite, nullptr);
}

TEST_F(TitleTest, TitleImagesAreEmptiedBeforeTheyAreLoadedAgain) {
  for (const char* f : {"img/system/title02.png", "img/system/title.png", "img/system/collection.png",
                        "img/system/special.png", "img/system/config.png", "img/hina.png"})
    h_.WriteDataFile(f, MakeSolidPng(4, 4, 0xFFFFFFFF));
  GameData.bestProgress = 8;  // slot 0 takes the second title picture
  LoadTitleImages();
  const int textures = CTexture::LiveCount();
  const int batches = CSprite2D::LiveCount();
  h_.ClearLog();
  LoadTitleImages();  // as a return from a stage does
  EXPECT_EQ(CTexture::LiveCount(), textures);
  EXPECT_EQ(CSprite2D::LiveCount(), batches);
  EXPECT_TRUE(h_.Logged("【loadSprite】 filename: img/system/title02.png\n\n"));
  int released = 0;
  for (const std::string& line : h_.Log()) released += line == "【releaseSprite】\n";
  EXPECT_EQ(released, 6);
  for (int slot : {0, 1, 2, 3, 4, 42}) EXPECT_NE(SpriteSlots[static_cast<size_t>(slot)].texture, nullptr) << slot;
  BindSheets();
}

TEST_F(TitleTest, TheLogoFadesInAndItsGlowPulsesEvery241Frames) {
  ResetTitle();
  Idle(79);
  EXPECT_EQ(TitleData.logoAlpha, 158);
  EXPECT_EQ(TitleData.glowAlpha, 79);
  Idle(161);  // frame 240
  EXPECT_EQ(TitleData.logoAlpha, 235);
  EXPECT_EQ(TitleData.glowAlpha, 0);
  EXPECT_EQ(TitleData.frames, 240);
  auto logo = QuadsAt(Quads(0), 101, 59, 605, 186);
  ASSERT_EQ(logo.size(), 1u);
  EXPECT_EQ(logo[0].argb, 0xEBFFFFFFu);
  EXPECT_EQ(logo[0].sy, 761.0f);
  Idle();
  EXPECT_EQ(TitleData.frames, 0);
  Idle(10);
  EXPECT_EQ(TitleData.glowAlpha, 10);
  EXPECT_EQ(QuadsAt(Quads(1), 101, 59, 605, 186).at(0).argb, 0x0AFFFFFFu);
}

TEST_F(TitleTest, SubScreensHoldTheMenuTheAttractRunAndTheSparkles) {
  AtMenu(0);
  Press(BtnLeft);  // sparkles at the achievements item
  ASSERT_FALSE(ActiveEffects().empty());
  const float sparkleY = ActiveEffects()[0]->y;
  const int attract = TitleData.attractFrames;

  TitleData.optionsOpen = 1;
  Idle(5);
  EXPECT_EQ(TitleData.attractFrames, attract);
  EXPECT_EQ(Quads(0).size(), 1u);  // the background alone
  EXPECT_TRUE(Quads(35).empty());
  EXPECT_EQ(ActiveEffects()[0]->y, sparkleY);
  TitleData.optionsOpen = 0;

  TitleData.fileSelectOpen = 1;
  const int logo = TitleData.logoAlpha;
  Idle(5);
  EXPECT_EQ(TitleData.attractFrames, attract);
  EXPECT_EQ(TitleData.logoAlpha, logo + 10);
  EXPECT_EQ(QuadsAt(Quads(0), 101, 59, 605, 186).size(), 1u);
  EXPECT_TRUE(QuadsAt(Quads(0), 121, 298, 521, 161).empty());  // no menu picture
}

TEST_F(TitleTest, TheAttractRunCrossesTheScreenAndSometimesTrips) {
  struct Case {
    int frame, roll;
    bool heroine;
    float x;                 // position before the frame
    float dx;                // its move in the frame
    float sx, sy, w, h;      // the source of the frame's picture
    float offX, offY;
    int counter;             // the runner's counter before the frame
  } cases[] = {
      {340, 0, true, -100, 5, 0, 320, 80, 80, 45, 50, 35},        // counter 36 wraps to 0
      {700, 10, true, 900, -7, 480 + 80 * 2, 320, 80, 80, 45, 50, 10},
      {781, 170, true, 300, -3, 432, 1186, 108, 74, 54, 44, 17},  // trips: counter held at 5
      {60, 0, false, -100, 3, 44 * 3, 66, 44, 66, 22, 36, 20},
      {300, 0, false, 530, 0, (3 + 4) * 28, 0, 28, 66, 14, 36, 20},
      {650, 0, false, 900, -7, 44 * 5, 132, 44, 66, 22, 36, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    AtMenu(0);
    TitleDataRecord& t = TitleData;
    t.attractFrames = c.frame - 1;
    t.attractRoll = c.roll;
    (c.heroine ? t.heroineX : t.hinaX) = c.x;
    (c.heroine ? t.heroineFrames : t.hinaFrames) = c.counter;
    Idle();
    const float x = c.x + c.dx;
    EXPECT_EQ(c.heroine ? t.heroineX : t.hinaX, x);
    auto q = QuadsAt(Quads(c.heroine ? 24 : 42), x - c.offX, 530 - c.offY, c.w, c.h);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].sx, c.sx);
    EXPECT_EQ(q[0].sy, c.sy);
  }
  // At frame 600 both wait off the right edge; after 999 the cycle starts over with a new roll.
  AtMenu(0);
  TitleData.attractFrames = 599;
  Idle();
  EXPECT_EQ(TitleData.heroineX, 900.0f);
  EXPECT_EQ(TitleData.hinaX, 900.0f);
  TitleData.attractFrames = 999;
  SetGameRandState(1);
  Idle();
  EXPECT_EQ(TitleData.attractFrames, 0);
  EXPECT_EQ(TitleData.heroineX, -100.0f);
  EXPECT_EQ(TitleData.attractRoll, 41 % 220);
}

}  // namespace title_menu_test
}  // namespace
