// The special room behind the title's right item: a three-row menu, the music room with its
// two columns of tracks, and the gallery whose pictures open with the story's progress.
#include "screens/SpecialRoom.h"

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LunaSound.h"
#include "screens/Title.h"

// The room's single record, shared by its update and draw routines.
SpecialRoomDataRecord SpecialRoomData;

namespace {

constexpr int kSheet = 4;           // "img/system/special.png", loaded by the title
constexpr int kPictureSlot = 65;
constexpr int kMusicEntries = 26;   // 0..25
constexpr int kGalleryPictures = 18;  // 0..17
constexpr int kStoryDone = 8;       // bestProgress once the last boss is beaten

// Music of each music-room entry; entry 25 stops the music instead.
constexpr int kEntryMusic[kMusicEntries] = {9, 21, 1, 2, 3, 4, 5, 40, 39, 6, 38, 36, 10,
                                            11, 13, 24, 41, 37, 42, 15, 25, 51, 23, 22, 50, -1};
// The entry in the other column, for Left and Right (they differ only from entries 11-15).
constexpr int kLeftOf[kMusicEntries] = {16, 17, 18, 19, 20, 21, 22, 23, 23, 24, 25, 0, 0,
                                        0,  0,  0,  0,  1,  2,  3,  4,  5,  6,  8,  9,  10};
// Left and Right both pair the two columns, for example 3 with 19. Entries 7 and 8 both cross to
// 23, which crosses back to 8.
constexpr int kRightOf[kMusicEntries] = {16, 17, 18, 19, 20, 21, 22, 23, 23, 24, 25, 25, 25,
                                         25, 25, 25, 0,  1,  2,  3,  4,  5,  6,  8,  9,  10};

// Indexed by the gallery cursor, 0..17.
const char* const kGalleryFiles[kGalleryPictures] = {
    "img/event/asuka01.png",   "img/event/tubaki01.png", "img/event/hina01.png",   "img/event/verohina.png",
    "img/event/asuka02.png",   "img/event/tubaki02.png", "img/event/hina02.png",   "img/event/normalend01.png",
    "img/event/falilu.png",    "img/event/tou.png",      "img/event/lusha01.png",  "img/event/hina03.png",
    "img/event/falilu02.png",  "img/event/exend.png",    "img/event/omake03.png",  "img/event/omake01.png",
    "img/event/omake02.png",   "img/event/omake04.png",
};

// Tests bits of the input's held and idle masks.
bool Held(uint16_t b) { return (InputState.held & b) != 0; }
bool Idle(uint16_t b) { return (InputState.idle & b) != 0; }

bool Achieved(int index) { return AchievementData.state[index] == 2; }

// Clearing the title's specialOpen makes the title stop running the room.
void CloseRoom() {
  PlaySound("SE/menucancel.wav");
  SpecialRoomData.roomFrames = 0;
  TitleData.specialOpen = 0;
  TitleData.frames = 0;
}

// roomFrames goes back to 0, and the menu refuses to close the room until it is above 1. The press
// that left a screen therefore cannot also close the room.
void BackToMenu() {
  SpecialRoomData.mode = 0;
  SpecialRoomData.roomFrames = 0;
  PlaySound("SE/menucancel.wav");
}

void MoveMusicCursor(int step) {
  // The cursor is not wrapped here; UpdateMusicRoom wraps it after all the moves of a frame.
  SpecialRoomData.musicCursor += step;
  PlaySound("SE/submenuopen.wav");
}

void PlayEntry(int entry) {
  // The game-over sound is stopped first, so repeated presses of the last entry do not stack it.
  LunaSound::Stop(SoundHandle("SE/gameover.wav"));
  if (entry == kMusicEntries - 1) {
    StopCurrentBgm();
    PlaySound("SE/gameover.wav");
    return;
  }
  // Entries 16-21 play nothing until bestProgress is 8, and the press is ignored silently.
  if (entry >= 16 && entry <= 21 && GameData.bestProgress != kStoryDone) return;
  PlayBGM(kEntryMusic[entry]);
}

int WrapMusic(int c) {
  // Any value above 25 becomes 0 and any below 0 becomes 25.
  if (c > kMusicEntries - 1) return 0;
  if (c < 0) return kMusicEntries - 1;
  return c;
}

// The 18 pictures sit in rows of 5, and the last row holds only 15-17. Down adds 5: 13 gives 18,
// which becomes 3, and 15 gives 20, which becomes 0. Up subtracts 5: 0 gives -5, which becomes 10.
// Right and Left wrap within the row, so 4 goes to 0 and 17 goes to 15. Left from 15 goes to 17.
// Only the first pressed direction is handled, and a sound plays only for a move.
void MoveGalleryCursor() {
  int& c = SpecialRoomData.galleryCursor;
  if (IsPressed(BtnDown)) {
    c += 5;
    if (c >= 20) c -= 20;
    if (c > 17) c -= 15;
  } else if (IsPressed(BtnUp)) {
    c -= 5;
    if (c < 0) c += 15;
  } else if (IsPressed(BtnRight)) {
    c += 1;
    if (c % 5 == 0) c -= 5;
    else if (c > 17) c -= 3;
  } else if (IsPressed(BtnLeft)) {
    c -= 1;
    if (c == -1 || (c + 1) % 5 == 0) c += 5;
    if (c > 17) c -= 2;
  } else {
    return;
  }
  PlaySound("SE/submenuopen.wav");
}

void DrawMusicRoom() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  DrawSlotQuad(kSheet, 651, 0, 651, 546, 70, 12, 651, 546);
  r.noteAnim += 1;
  // The note cycles through frames 0..29, and each of its 5 pictures lasts 6 frames.
  if (r.noteAnim >= 30) r.noteAnim = 0;
  const int e = r.musicCursor;
  // Entries 0-15 are the left column, 16-21 the top of the right one, and 22-25 its lower part.
  // For example, entry 23 is drawn at x 375, y 336.
  float x = 100.0f, y = 136.0f + 25.0f * static_cast<float>(e);
  if (e >= 16 && e <= 21) {
    x = 375.0f;
    y = 136.0f + 25.0f * static_cast<float>(e - 16);
  } else if (e >= 22) {
    x = 375.0f;
    y = 311.0f + 25.0f * static_cast<float>(e - 22);
  }
  DrawSlotQuad(kSheet, 1905, 280.0f + 20.0f * static_cast<float>(r.noteAnim / 6), 100, 20, x, y, 100, 20);
  DrawSlotQuad(kSheet, 651, 546, 325, 115, 116, 307, 325, 115);
  DrawSlotQuad(kSheet, GameData.bestProgress <= 7 ? 893.0f : 1183.0f, 546, 325, 115, 406, 307, 325, 115);
}

// Decides which covers DrawGallery draws. The achievements are checked first, then the story's
// progress. For example, with bestProgress 7 every picture from 10 on is covered.
bool GalleryLocked(int n) {
  const int progress = GameData.bestProgress;
  if (n == 14 && !Achieved(45)) return true;
  if (n == 17 && !Achieved(47)) return true;
  if (progress <= 6) return n >= 8;
  if (progress == 7) return n >= 10;
  if (n == 15) return GameData.secretFlags[0] == 0;
  if (n == 16) return GameData.secretFlags[1] == 0;
  return false;
}

void DrawGallery() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  DrawSlotQuad(kSheet, 1254, 0, 651, 546, 70, 12, 651, 546);
  // Pictures 0-4 never get a cover.
  for (int n = 5; n < kGalleryPictures; ++n)
    if (GalleryLocked(n)) DrawGalleryLock(n);
  const int column = r.galleryCursor % 5, row = r.galleryCursor / 5;
  DrawSlotQuad(kSheet, 1905, 94, 134, 109, 92.0f + 120.0f * static_cast<float>(column),
               127.0f + 95.0f * static_cast<float>(row), 134, 109);
  if (r.pictureShown) {
    // The picture fades in by 8 a frame and can be closed once alpha reaches 205, 26 frames after
    // opening. Closing sets roomFrames to 0, so UpdateGallery ignores the closing press.
    r.pictureAlpha += 8;
    if (r.pictureAlpha > 255) r.pictureAlpha = 255;
    if (r.pictureAlpha >= 205 && IsPressed(BtnMagic | BtnJump)) {
      r.pictureShown = 0;
      r.roomFrames = 0;
    }
  } else {
    // It fades out by 16 a frame. UpdateGallery opens a new picture only below alpha 20, so after
    // closing from 255 it waits 15 frames.
    r.pictureAlpha -= 16;
    if (r.pictureAlpha < 0) r.pictureAlpha = 0;
  }
  DrawSlotQuad(kPictureSlot, 0, 0, 800, 600, 0, 0, 800, 600,
               (static_cast<uint32_t>(r.pictureAlpha) << 24) | 0xFFFFFFu);
}

}  // namespace

// For example, with bestProgress 7 pictures 0-9 open. Pictures 14-17 depend on the achievements
// and the secret flags, whatever the progress.
bool GalleryPictureUnlocked(int n) {
  const int progress = GameData.bestProgress;
  if (n >= 0 && n <= 7) return true;
  if (n == 8 || n == 9) return progress == 7 || progress == 8;
  if (n >= 10 && n <= 13) return progress == 8;
  if (n == 14) return Achieved(45);
  if (n == 15) return GameData.secretFlags[0] == 1;
  if (n == 16) return GameData.secretFlags[1] == 1;
  if (n == 17) return Achieved(47);
  return false;
}

void OpenSpecialRoom() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  const SpecialRoomDataRecord kept = r;
  r = SpecialRoomDataRecord{};
  r.roomLast = kept.roomLast;
  r.galleryLast = kept.galleryLast;
  r.musicLast = kept.musicLast;
}

void UpdateSpecialRoom() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  // roomFrames is capped at 10000.
  if (r.roomFrames < 10000) ++r.roomFrames;
  r.roomLast = 2;
  if (r.mode == 0) {
    if (IsPressed(BtnDown)) {
      r.roomCursor += 1;
      PlaySound("SE/submenuopen.wav");
    }
    if (IsPressed(BtnUp)) {
      r.roomCursor -= 1;
      PlaySound("SE/submenuopen.wav");
    }
    // The menu cursor wraps over its three rows.
    if (r.roomCursor > 2) r.roomCursor = 0;
    if (r.roomCursor < 0) r.roomCursor = 2;
    if (IsPressed(BtnMagic)) {
      if (r.roomCursor == 0) {
        r.roomFrames = 0;
        r.mode = 1;
        PlaySound("SE/titledecide.wav");
      } else if (r.roomCursor == 1) {
        r.roomFrames = 0;
        r.mode = 2;
        r.pictureAlpha = 0;
        PlaySound("SE/titledecide.wav");
      } else if (r.roomFrames > 1) {
        CloseRoom();
      }
    }
    if (IsPressed(BtnJump) && r.roomFrames > 1 && TitleData.specialOpen) CloseRoom();
  }
  // Both screens reset roomFrames when entered, so their own checks hold off the press that chose
  // them in this frame.
  if (r.mode == 2) UpdateGallery();
  if (r.mode == 1) UpdateMusicRoom();
}

void UpdateMusicRoom() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  r.musicLast = kMusicEntries - 1;
  if (IsPressed(BtnDown)) MoveMusicCursor(1);
  if (IsPressed(BtnUp)) MoveMusicCursor(-1);
  // Left is looked at first. The column table is read before the wrap: a cursor that Down or Up
  // has just taken past either end (26 or -1) has no row there, so Left or Right moves nothing.
  const int* across = IsPressed(BtnLeft) ? kLeftOf : IsPressed(BtnRight) ? kRightOf : nullptr;
  if (across != nullptr && r.musicCursor >= 0 && r.musicCursor < kMusicEntries) {
    r.musicCursor = across[r.musicCursor];
    PlaySound("SE/submenuopen.wav");
  }
  // Up and Down held share one counter. The cursor first repeats at 18 frames held, then every 6
  // frames.
  if (Held(BtnDown)) {
    r.repeatFrames += 1;
    if (r.repeatFrames > 15 && r.repeatFrames % 6 == 0) MoveMusicCursor(1);
  }
  if (Held(BtnUp)) {
    r.repeatFrames += 1;
    if (r.repeatFrames > 15 && r.repeatFrames % 6 == 0) MoveMusicCursor(-1);
  }
  // Releasing both directions restarts the delay.
  if (Idle(BtnUp) && Idle(BtnDown)) r.repeatFrames = 0;
  r.musicCursor = WrapMusic(r.musicCursor);
  if (IsPressed(BtnMagic) && r.roomFrames > 1) PlayEntry(r.musicCursor);
  if (IsPressed(BtnJump)) BackToMenu();
}

void UpdateGallery() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  r.galleryLast = kGalleryPictures - 1;
  // While a picture is shown, DrawGallery handles its closing and the cursor stays put.
  if (r.pictureShown) return;
  MoveGalleryCursor();
  if (r.roomFrames <= 1) return;
  // Magic on a locked picture does nothing.
  if (IsPressed(BtnMagic) && r.pictureAlpha < 20 && GalleryPictureUnlocked(r.galleryCursor)) LoadGalleryImage();
  if (IsPressed(BtnJump)) BackToMenu();
}

void LoadGalleryImage() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  // The slot is released before loading, so each open replaces the last picture.
  ReleaseSpriteSlot(kPictureSlot);
  r.pictureShown = 1;
  if (r.galleryCursor >= 0 && r.galleryCursor < kGalleryPictures)
    LoadSpriteFile(kGalleryFiles[r.galleryCursor], kPictureSlot, 300);
}

void DrawSpecialRoom() {
  SpecialRoomDataRecord& r = SpecialRoomData;
  if (r.mode == 0) {
    DrawSlotQuad(kSheet, 0, 0, 651, 485, 70, 11, 651, 485);
    static constexpr float kRowY[3] = {141, 310, 420};
    // A cursor outside 0..2 draws its highlight on row 0.
    const int row = r.roomCursor >= 0 && r.roomCursor <= 2 ? r.roomCursor : 0;
    DrawSlotQuad(kSheet, 0, 485, 187, 49, 311, kRowY[row], 187, 49);
  }
  TitleDataRecord& t = TitleData;
  // The title's tab slides in 2 px a frame until it passes 20.
  if (t.tabX < 20.0f) t.tabX += 2.0f;
  DrawSlotQuad(kSheet, 1905, 20, 29, 56, t.tabX, 69, 29, 57);
  if (r.mode == 2) DrawGallery();
  if (r.mode == 1) DrawMusicRoom();
}

void DrawGalleryLock(int n) {
  if (n < 5 || n > 19) return;
  // Covers go by row: 5-9 at y 238, 10-14 at 333 and 15-19 at 428. The column is n % 5, so n 12 is
  // drawn at x 349.
  const float y = n <= 9 ? 238.0f : (n <= 14 ? 333.0f : 428.0f);
  DrawSlotQuad(kSheet, 1905, 203, 102, 77, 109.0f + 120.0f * static_cast<float>(n % 5), y, 102, 77);
}
