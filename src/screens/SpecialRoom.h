#pragma once
// The special room behind the title's right item: the music room and the gallery. The title
// calls UpdateSpecialRoom and DrawSpecialRoom each frame while its specialOpen is set.
#include <cstdint>

struct SpecialRoomDataRecord {
  int noteAnim = 0;      // music-room note animation, 0..29
  int roomFrames = 0;    // since the room or one of its screens opened, up to 10000
  int mode = 0;          // 0 menu, 1 music room, 2 gallery
  int repeatFrames = 0;  // how long Up or Down has been held in the music room
  int roomCursor = 0;    // menu row 0..2
  int roomLast = 0;      // last menu row
  int galleryCursor = 0;
  int galleryLast = 0;
  int musicCursor = 0;
  int musicLast = 0;
  int pictureAlpha = 0;
  uint8_t pictureShown = 0;
};
extern SpecialRoomDataRecord SpecialRoomData;

// The title opens the room: every field but the three "last" bounds back to 0.
void OpenSpecialRoom();
void UpdateSpecialRoom();  // the menu, then the open screen's input
void UpdateMusicRoom();
void UpdateGallery();
// Opens the gallery picture under the cursor in slot 65 (released first).
void LoadGalleryImage();
// Whether a gallery picture opens: the first eight always, the rest with the story's progress,
// two achievements and the photos bought in the secret shops.
bool GalleryPictureUnlocked(int n);
void DrawSpecialRoom();
void DrawGalleryLock(int n);  // the cover over gallery picture n (5..19)
