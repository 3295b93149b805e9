// The achievements screen: cursor and pages, and its drawing from slot 3.
#include "screens/AchievementView.h"

#include <cstdio>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "core/SaveData.h"
#include "screens/Title.h"
#include "talk/AchievementText.h"

namespace {

constexpr int kSlot = 3;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kCellsPerPage = 8;
constexpr int kColumnCells = 4;
constexpr const char* kMoveSound = "SE/submenuopen.wav";

struct Spot {
  float x, y;
};
// The picture and label spots of the eight cells: 0..3 down the left column, 4..7 down the right.
constexpr Spot kPictureSpots[kCellsPerPage] = {{127, 104}, {318, 180}, {127, 256}, {318, 332},
                                               {403, 104}, {594, 180}, {403, 256}, {594, 332}};
constexpr Spot kLabelSpots[kCellsPerPage] = {{210, 127}, {187, 203}, {210, 279}, {187, 355},
                                             {486, 127}, {463, 203}, {486, 279}, {463, 355}};

}  // namespace

void UpdateAchievementView() {
  AchievementDataRecord& a = AchievementData;
  // Each button pressed this frame acts in turn, each with its sound.
  if (IsPressed(BtnDown)) {
    if (++a.cursor > kCellsPerPage - 1) a.cursor = 0;
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnUp)) {
    if (--a.cursor < 0) a.cursor = kCellsPerPage - 1;
    PlaySound(kMoveSound);
  }
  // Across the right edge the right column goes on to the next page's right column, and back.
  if (IsPressed(BtnRight)) {
    a.cursor += kColumnCells;
    if (a.cursor > kCellsPerPage - 1) {
      a.cursor -= kColumnCells;
      ++a.page;
    }
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnLeft)) {
    a.cursor -= kColumnCells;
    if (a.cursor < 0) {
      a.cursor += kColumnCells;
      --a.page;
    }
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnChangeF)) {
    ++a.page;
    PlaySound(kMoveSound);
  }
  if (IsPressed(BtnRemove)) {
    --a.page;
    PlaySound(kMoveSound);
  }
  if (a.page < 0) a.page = a.lastPage;
  if (a.page > a.lastPage) a.page = 0;
  if (IsPressed(BtnJump)) {
    TitleData.achievementsOpen = 0;
    TitleData.frames = 0;
    PlaySound("SE/menucancel.wav");
  }
}

void DrawAchievementView() {
  AchievementDataRecord& a = AchievementData;
  a.textX = 140;
  a.textY = 435;
  DrawSlotQuad(kSlot, 0, 0, 636, 530, 72, 16, 636, 530);
  DrawSlidingTab(kSlot, 767, 35);

  const int row = a.cursor % kColumnCells;
  a.cursorBoxX = a.cursor < kColumnCells ? 148 : 424;
  a.cursorBoxY = 123 + 76 * row;
  DrawSlotQuad(kSlot, 636, 129, 232, 44, static_cast<float>(a.cursorBoxX), static_cast<float>(a.cursorBoxY), 232, 44);

  for (int k = 0; k < kCellsPerPage; ++k) {
    const int index = a.page * kCellsPerPage + k;
    // A state the game never gives (one a hand-edited save holds) shows as hidden; the value
    // itself stays as it is.
    int s = index >= 0 && index < kAchievementCount ? a.state[index] : 0;
    if (s < 0 || s > 2) s = 0;
    DrawSlotQuad(kSlot, 800.0f - 82 * s, 173, 82, 82, kPictureSpots[k].x, kPictureSpots[k].y, 82, 82);
    DrawSlotQuad(kSlot, 636, 36.0f * s, 131, 36, kLabelSpots[k].x, kLabelSpots[k].y, 131, 36);
  }
  DrawSlotQuad(kSlot, 655.0f + 19 * a.page, 108, 19, 21, 615, 84, 19, 21);

  const int shown = a.page * kCellsPerPage + a.cursor;
  if (GameData.Language == 2) {
    DrawAchievementTextEN(shown);
  } else {
    DrawAchievementTextJP(shown);
  }

  const int seconds = GameData.totalPlaySeconds;
  char text[32];
  std::snprintf(text, sizeof text, "%03d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  DrawPlayTimeDigits(text, 540, 515, kWhite);
}
