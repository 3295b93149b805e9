// Stand-in until the special room lands: the room opens empty and Jump closes it again.
#include "screens/SpecialRoom.h"

#include "core/Input.h"
#include "core/Sound.h"
#include "screens/Title.h"

SpecialRoomDataRecord SpecialRoomData;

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
  if (r.roomFrames < 10000) ++r.roomFrames;
  if (IsPressed(BtnJump) && r.roomFrames > 1) {
    PlaySound("SE/menucancel.wav");
    r.roomFrames = 0;
    TitleData.specialOpen = 0;
    TitleData.frames = 0;
  }
}

void DrawSpecialRoom() {}
