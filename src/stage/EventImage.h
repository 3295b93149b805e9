#pragma once
// The two full-screen event pictures (sprite slots 65 and 66) and their fade.
#include <cstdint>

struct EventImageStateRecord {
  int32_t alpha1 = 0;  // opacity of picture 1, 0..255
  int32_t alpha2 = 0;
  uint8_t show1 = 0;   // 1: picture 1 fades in; 0: it fades out
  uint8_t show2 = 0;
  uint8_t busy1 = 0;   // 1 while picture 1 is between hidden and fully shown
  uint8_t busy2 = 0;
};
extern EventImageStateRecord EventImageState;

constexpr int kEventImageCount = 31;  // indexes 0..30

// Load the picture of an index into slot 65 (picture 1) or 66 (picture 2). An index without a
// picture, or outside 0..30, leaves the slot as it is; a slot that holds a picture is released
// before the new one is loaded.
void LoadEventImage1(int index);
void LoadEventImage2(int index);
// One fade step of both pictures and their drawing; the scripts that show pictures call it.
void DrawScreenFade();
// Releases slots 65, 66 and 67 and zeroes EventImageState.
void ReleaseEventImages();
// The file of an index for picture 1 or 2 (null when that index loads nothing).
const char* EventImageFile(int picture, int index);
