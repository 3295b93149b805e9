// The special room: the music room's columns, wrap and auto-repeat, the tracks locked until the
// story is finished, and the gallery's moves, unlocks and picture fades.
#include <gtest/gtest.h>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "screens/SpecialRoom.h"
#include "screens/Title.h"
#include "TitleFixture.h"

namespace {
namespace special_room_test {

namespace {

class SpecialRoomTest : public TitleTest {
 protected:
  void Open(int mode) {
    AchievementData.state[20] = 2;
    AtMenu(3);
    Press(BtnMagic);
    ASSERT_EQ(TitleData.specialOpen, 1);
    Idle(3);
    SpecialRoomData.mode = mode;
    SpecialRoomData.roomFrames = 5;
  }
};

}  // namespace

TEST_F(SpecialRoomTest, MusicCursorMovesWrapsAndChangesColumn) {
  Open(1);
  struct Case {
    int from, buttons, to;
  } cases[] = {
      {0, BtnDown, 1},           {25, BtnDown, 0},         {0, BtnUp, 25},          {3, BtnLeft, 19},
      {3, BtnRight, 19},         {6, BtnLeft, 22},         {8, BtnRight, 23},       {12, BtnLeft, 0},
      {12, BtnRight, 25},        {18, BtnLeft, 2},         {23, BtnRight, 8},       {25, BtnLeft, 10},
      // Down or Up first, then the column table, then the wrap: past either end (26, -1) the
      // cursor has no row in the table, so it only wraps.
      {25, BtnDown | BtnLeft, 0},   {25, BtnDown | BtnRight, 0},  {0, BtnUp | BtnLeft, 25},
      {0, BtnUp | BtnRight, 25},    {5, BtnDown | BtnRight, 22},  {17, BtnUp | BtnLeft, 0},
      {11, BtnLeft | BtnRight, 0},  // Left is looked at first
  };
  for (const Case& c : cases) {
    SpecialRoomData.musicCursor = c.from;
    Tap(c.buttons);
    EXPECT_EQ(SpecialRoomData.musicCursor, c.to) << c.from << " " << c.buttons;
  }
}

TEST_F(SpecialRoomTest, HeldDownRepeatsEverySixFramesFromTheEighteenthCount) {
  Open(1);
  SpecialRoomData.musicCursor = 0;
  Idle(1);
  Press(BtnDown);  // the press moves once
  EXPECT_EQ(SpecialRoomData.musicCursor, 1);
  int moves = 0;
  for (int count = 1; count <= 24; ++count) {
    const int before = SpecialRoomData.musicCursor;
    Press(BtnDown);  // held
    ASSERT_EQ(SpecialRoomData.repeatFrames, count);
    if (SpecialRoomData.musicCursor != before) {
      ++moves;
      EXPECT_TRUE(count == 18 || count == 24) << count;
    }
  }
  EXPECT_EQ(moves, 2);
  Idle(2);  // idle means up in this frame and the one before
  EXPECT_EQ(SpecialRoomData.repeatFrames, 0);
}

TEST_F(SpecialRoomTest, LateTracksPlayOnlyOnceTheStoryIsFinished) {
  Open(1);
  for (int progress : {7, 8}) {
    GameData.bestProgress = progress;
    PlayBGM(9);
    SpecialRoomData.musicCursor = 16;
    Tap(BtnMagic);
    EXPECT_EQ(CurrentBgmNumber, progress == 8 ? 41 : 9) << progress;
  }
  SpecialRoomData.musicCursor = 2;
  Tap(BtnMagic);
  EXPECT_EQ(CurrentBgmNumber, 1);
  GameData.bestProgress = 0;
}

TEST_F(SpecialRoomTest, GalleryMovesWrapInsideRowsAndColumns) {
  Open(2);
  struct Case {
    int from, buttons, to;
  } cases[] = {{2, BtnUp, 12},   {13, BtnDown, 3}, {17, BtnRight, 15}, {15, BtnLeft, 17}, {0, BtnLeft, 4},
               {4, BtnRight, 0}, {15, BtnDown, 0}, {7, BtnUp, 2},      {14, BtnDown, 4},  {1, BtnDown | BtnUp, 6}};
  for (const Case& c : cases) {
    SpecialRoomData.galleryCursor = c.from;
    Tap(c.buttons);
    EXPECT_EQ(SpecialRoomData.galleryCursor, c.to) << c.from << " " << c.buttons;
  }
}

TEST(SpecialRoomUnlocks, PicturesOpenWithProgressAchievementsAndPhotos) {
  struct Case {
    int picture, progress, achievement45, achievement47, flag0, flag1;
    bool opens;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, true},  {7, 0, 0, 0, 0, 0, true},   {8, 6, 0, 0, 0, 0, false}, {8, 7, 0, 0, 0, 0, true},
      {9, 8, 0, 0, 0, 0, true},  {10, 7, 0, 0, 0, 0, false}, {13, 8, 0, 0, 0, 0, true}, {14, 8, 1, 0, 0, 0, false},
      {14, 0, 2, 0, 0, 0, true}, {15, 0, 0, 0, 1, 0, true},  {16, 8, 0, 0, 1, 0, false}, {17, 3, 0, 2, 0, 0, true},
      {18, 8, 2, 2, 1, 1, false}, {-1, 8, 2, 2, 1, 1, false},
  };
  for (const Case& c : cases) {
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    GameData.bestProgress = c.progress;
    AchievementData.state[45] = c.achievement45;
    AchievementData.state[47] = c.achievement47;
    GameData.secretFlags[0] = c.flag0;
    GameData.secretFlags[1] = c.flag1;
    EXPECT_EQ(GalleryPictureUnlocked(c.picture), c.opens) << c.picture;
  }
}

TEST_F(SpecialRoomTest, APictureClosesOnlyOnceOpaqueEnoughAndReopensOnlyOnceFaded) {
  Open(2);
  SpecialRoomData.galleryCursor = 1;
  Tap(BtnMagic);
  ASSERT_EQ(SpecialRoomData.pictureShown, 1);
  // Fades in 8 a drawn frame; a press before 205 does nothing.
  Idle(20);
  Tap(BtnMagic);
  EXPECT_EQ(SpecialRoomData.pictureShown, 1);
  Idle(10);
  Tap(BtnJump);
  EXPECT_EQ(SpecialRoomData.pictureShown, 0);
  EXPECT_EQ(SpecialRoomData.mode, 2) << "closing the picture stays in the gallery";
  Idle(2);
  Tap(BtnMagic);  // still above alpha 20: it does not reopen
  EXPECT_EQ(SpecialRoomData.pictureShown, 0);
  Idle(20);
  Tap(BtnMagic);
  EXPECT_EQ(SpecialRoomData.pictureShown, 1);
}

}  // namespace special_room_test
}  // namespace
