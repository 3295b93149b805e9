// Event pictures: the loading table, the fade and its ChangeF hurry, the release.
#include <gtest/gtest.h>

#include <string>

#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "stage/EventImage.h"
#include "support/StageRunner.h"

namespace {
namespace frame_eventimage_test {

namespace {

// Returns the alpha byte (the top 8 bits of argb) of the first quad the slot recorded, or -1 when
// the slot drew nothing. So -1 means "not drawn"; for example argb 0xFF000000 gives 255.
int DrawnAlpha(int slot) {
  std::vector<QuadRecord> q = StageRunner::Quads(slot);
  return q.empty() ? -1 : static_cast<int>(q[0].argb >> 24);
}

// Both event-picture batches are emptied before each frame so that Quads reports only this frame's
// draw. UpdateInput runs before DrawScreenFade so the fade sees this frame's held buttons when
// deciding whether to hurry.
void Frame() {
  SlotSprite(65)->ResetBuffer();
  SlotSprite(66)->ResetBuffer();
  UpdateInput();
  DrawScreenFade();
}

}  // namespace

TEST(FrameEventImage, FilesByIndex) {
  struct Case {
    int index;
    const char* one;
    const char* two;
  };
  // Picture 1 and picture 2 files by index, where null means no file. Indexes 14 and 15 have a
  // first picture only. Indexes 16, 28, 31, negative ones and huge ones have neither.
  const Case cases[] = {
      {0, "img/event/asuka01.png", "img/event/asuka01.png"},
      {9, "img/event/falilu.png", "img/event/falilu.png"},
      {10, "img/event/tou.png", "img/event/verohina.png"},
      {12, "img/event/hina03.png", "img/event/lusha03.png"},
      {13, "img/event/falilu02.png", "img/event/falilu02.png"},
      {14, "img/event/exend.png", nullptr},
      {15, "img/system/result.png", nullptr},
      {16, nullptr, nullptr},
      {28, nullptr, nullptr},
      {29, "img/event/white.png", "img/event/white.png"},
      {30, "img/event/black.png", "img/event/black.png"},
      {31, nullptr, nullptr},
      {-1, nullptr, nullptr},
      {1 << 30, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const char* one = EventImageFile(1, c.index);
    const char* two = EventImageFile(2, c.index);
    // A null result maps to an empty string, so a missing file compares equal to an expected null
    // without building a std::string from a null pointer.
    EXPECT_EQ(one ? std::string(one) : "", c.one ? std::string(c.one) : "") << c.index;
    EXPECT_EQ(two ? std::string(two) : "", c.two ? std::string(c.two) : "") << c.index;
  }
}

TEST(FrameEventImage, LoadingReleasesFirstAndIgnoresUnknownIndexes) {
  StageRunner run;
  releaseSprite(SpriteSlots[65]);
  releaseSprite(SpriteSlots[66]);
  releaseSprite(SpriteSlots[67]);
  int before = CSprite2D::LiveCount();
  LoadEventImage1(3);
  ASSERT_NE(SlotSprite(65), nullptr);
  EXPECT_EQ(SlotSprite(65)->Capacity(), 300);
  EXPECT_EQ(CSprite2D::LiveCount(), before + 1);
  // Five more loads over the occupied slot still leave the live count at before + 1, because each
  // load frees the old batch before making a new one.
  for (int i = 0; i < 5; ++i) LoadEventImage1(29);  // each load over the slot releases it first
  EXPECT_EQ(CSprite2D::LiveCount(), before + 1);
  CSprite2D* kept = SlotSprite(65);
  // Indexes with no file leave slot 65 untouched: it keeps the very same batch pointer rather than
  // being released.
  for (int index : {-1, 16, 31, 1000}) LoadEventImage1(index);
  EXPECT_EQ(SlotSprite(65), kept);
  LoadEventImage2(14);  // nothing for picture 2
  EXPECT_EQ(SlotSprite(66), nullptr);
  LoadEventImage2(10);
  EXPECT_NE(SlotSprite(66), nullptr);

  // Non-zero fade fields are set first, so the release is checked to clear this state as well as
  // free both batches; the live count then falls back to before.
  EventImageState.alpha1 = 100;
  EventImageState.show2 = 1;
  EventImageState.busy1 = 1;
  ReleaseEventImages();
  EXPECT_EQ(SlotSprite(65), nullptr);
  EXPECT_EQ(SlotSprite(66), nullptr);
  EXPECT_EQ(EventImageState.alpha1, 0);
  EXPECT_EQ(EventImageState.show2, 0);
  EXPECT_EQ(EventImageState.busy1, 0);
  EXPECT_EQ(CSprite2D::LiveCount(), before);
}

TEST(FrameEventImage, SixtyFourFrameFade) {
  StageRunner run;
  SetScriptedButtons(0);
  // Hidden and not shown: nothing drawn, not busy.
  Frame();
  EXPECT_EQ(DrawnAlpha(65), -1);
  EXPECT_EQ(EventImageState.busy1, 0);
  EventImageState.show1 = 1;
  // Fading in raises alpha by 4 a frame (4, 8, … 252 at frame 63), and frame 64 clamps to 255
  // instead of reaching 256. busy1 stays 1 until alpha reaches 255.
  for (int f = 1; f <= 64; ++f) {
    Frame();
    int expect = f < 64 ? 4 * f : 255;
    EXPECT_EQ(DrawnAlpha(65), expect) << f;
    EXPECT_EQ(EventImageState.busy1, f < 64 ? 1 : 0) << f;
    EXPECT_EQ(DrawnAlpha(66), -1);
  }
  Frame();
  EXPECT_EQ(DrawnAlpha(65), 255);
  EXPECT_EQ(EventImageState.busy1, 0);
  // Fading out again: down by 4 and nothing drawn once it reaches 0.
  EventImageState.show1 = 0;
  Frame();
  EXPECT_EQ(DrawnAlpha(65), 251);
  EXPECT_EQ(EventImageState.busy1, 1);
  // With alpha at 3 the next step would give -1. It is expected to clamp to 0, and at 0 nothing is
  // drawn and busy1 drops.
  EventImageState.alpha1 = 3;
  Frame();
  EXPECT_EQ(DrawnAlpha(65), -1);
  EXPECT_EQ(EventImageState.alpha1, 0);
  EXPECT_EQ(EventImageState.busy1, 0);
}

TEST(FrameEventImage, HoldingChangeFHurries) {
  StageRunner run;
  SetScriptedButtons(BtnChangeF);
  UpdateInput();  // pressed in this frame; held from the next
  EventImageState.show2 = 1;
  // While ChangeF is held, alpha climbs by 54 a frame: 54, 108, 162, 216, and then 270 clamps to
  // 255 on the fifth frame, which is also when busy2 returns to 0.
  const int expected[] = {54, 108, 162, 216, 255};
  for (int f = 0; f < 5; ++f) {
    Frame();
    EXPECT_EQ(DrawnAlpha(66), expected[f]) << f;
    EXPECT_EQ(EventImageState.busy2, f < 4 ? 1 : 0) << f;
  }
  // Clears the scripted buttons so that tests run after this one do not start with ChangeF held.
  SetScriptedButtons(0);
}

}  // namespace frame_eventimage_test
}  // namespace
