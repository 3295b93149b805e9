// Full-screen event pictures in slots 65 and 66, faded in and out by the scripts that show them.
#include "stage/EventImage.h"

#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "stage/Effects.h"

// The record the fade reads and writes: the show flags say which way each picture fades, and
// FadeStep moves alpha and busy from them. ReleaseEventImages resets every field to zero.
EventImageStateRecord EventImageState;

namespace {

constexpr int kPictureSlot1 = 65;
constexpr int kPictureSlot2 = 66;
constexpr int kPictureVertices = 300;

// Index -> file, for picture 1 and picture 2 (null: nothing is loaded).
const char* const kEventImages[kEventImageCount][2] = {
    {"img/event/asuka01.png", "img/event/asuka01.png"},
    {"img/event/tubaki01.png", "img/event/tubaki01.png"},
    {"img/event/hina01.png", "img/event/hina01.png"},
    {"img/event/asuka02.png", "img/event/asuka02.png"},
    {"img/event/tubaki02.png", "img/event/tubaki02.png"},
    {"img/event/hina02.png", "img/event/hina02.png"},
    {"img/event/verohina.png", "img/event/verohina.png"},
    {"img/event/normalend01.png", "img/event/normalend01.png"},
    {"img/event/normalend02.png", "img/event/normalend02.png"},
    {"img/event/falilu.png", "img/event/falilu.png"},
    {"img/event/tou.png", "img/event/verohina.png"},
    {"img/event/lusha01.png", "img/event/lusha01.png"},
    {"img/event/hina03.png", "img/event/lusha03.png"},
    {"img/event/falilu02.png", "img/event/falilu02.png"},
    {"img/event/exend.png", nullptr},
    {"img/system/result.png", nullptr},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {"img/event/white.png", "img/event/white.png"},
    {"img/event/black.png", "img/event/black.png"},
};

// The file lookup comes before the release. So an index with no file for this picture returns with
// the slot's current image kept. For example, picture 2 of index 14 is null, so slot 66 is left as
// it was.
void LoadPicture(int picture, int slot, int index) {
  const char* file = EventImageFile(picture, index);
  if (!file) return;
  // A slot that still holds an earlier picture is emptied first, so nothing leaks.
  ReleaseSpriteSlot(slot);
  LoadSpriteFile(file, slot, kPictureVertices);
}

// One fade step of one picture and its quad.
void FadeStep(int32_t& alpha, uint8_t show, uint8_t& busy, int slot) {
  // Each step moves alpha 4 toward its target. Any show value other than 1 fades out. From 0, a
  // fade in takes 64 steps (63 × 4 = 252, then 256 clamps to 255). With ChangeF held, a step moves
  // 54, so it takes 5 steps (270 clamps to 255).
  busy = 1;
  alpha += show == 1 ? 4 : -4;
  if (InputState.held & BtnChangeF) {  // holding ChangeF hurries the fade
    busy = 1;
    alpha += show == 1 ? 50 : -50;
  }
  // A fully faded-out picture returns here before DrawSprite, so it is not queued at all. A
  // picture at 255 is still drawn every step.
  if (alpha <= 0) {
    alpha = 0;
    busy = 0;
    return;
  }
  if (alpha >= 255) {
    alpha = 255;
    busy = 0;
  }
  rect src{0, 0, 800, 600};
  rect dst{0, 0, 800, 600};
  DrawSprite(slot, &src, &dst, 32767.0f, PackArgb(alpha, 255, 255, 255));
}

}  // namespace

// The range check comes before the table read. Picture 1 reads column 0 and picture 2 reads column
// 1, so an index such as 10 can name a different file for each picture.
const char* EventImageFile(int picture, int index) {
  if (index < 0 || index >= kEventImageCount || (picture != 1 && picture != 2)) return nullptr;
  return kEventImages[index][picture - 1];
}

void LoadEventImage1(int index) { LoadPicture(1, kPictureSlot1, index); }
void LoadEventImage2(int index) { LoadPicture(2, kPictureSlot2, index); }

// The two pictures fade independently, each by its own show flag, every time this is called.
void DrawScreenFade() {
  EventImageStateRecord& s = EventImageState;
  FadeStep(s.alpha1, s.show1, s.busy1, kPictureSlot1);
  FadeStep(s.alpha2, s.show2, s.busy2, kPictureSlot2);
}

// After the reset, both alphas and show flags are 0. The next DrawScreenFade then clamps alpha at
// 0 and draws nothing.
void ReleaseEventImages() {
  for (int slot : {65, 66, 67})
    ReleaseSpriteSlot(slot);
  EventImageState = EventImageStateRecord{};
}
