// Sprite slots: loading, sharing, releasing and drawing through numbered slots.
#include <gtest/gtest.h>

#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "support/Harness.h"
#include "support/PngWriter.h"

namespace {
namespace slots_test {

namespace {
// Both images are written before Start so the started game can find them on disk, and ClearLog
// then drops the start-up messages so each test's Log() holds only the lines its own calls
// produced.
class SlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.WriteDataFile("img/system/magic.png", MakeSolidPng(32, 16, 0xFF336699));
    h_.WriteDataFile("img/particle.png", MakeSolidPng(8, 8, 0xFFFFFFFF));
    ASSERT_TRUE(h_.Start());
    h_.ClearLog();
  }
  GameHarness h_;
};

// One 8 x 8 source rectangle drawn to an 8 x 8 spot at (100, 100); every draw in this file uses
// them unless it builds its own.
const rect kSrc{0, 0, 8, 8};
const rect kDst{100, 100, 8, 8};
}  // namespace

// Each failed load logs its own pair of lines, so two loads give four; the slot still gets a
// sprite batch with a null texture, and drawing through it still queues vertices.
TEST_F(SlotsTest, MissingImageLeavesADrawableSlotAndLogsTheFailureOncePerLoad) {
  LoadSpriteFile("img/none.png", 65, 300);
  LoadSpriteFile("img/none.png", 66, 300);
  std::vector<std::string> expected = {"【loadSprite】 filename: img/none.png\n\n", "【 ! loadSprite Failed】",
                                       "【loadSprite】 filename: img/none.png\n\n", "【 ! loadSprite Failed】"};
  EXPECT_EQ(h_.Log(), expected);
  ASSERT_NE(SlotSprite(65), nullptr);
  EXPECT_EQ(SpriteSlots[65].texture, nullptr);
  SlotSprite(65)->ResetBuffer();
  DrawSprite(65, &kSrc, &kDst, 32767.0f, 0xFFFFFFFF);
  RenderSlot(65, 1);
  ASSERT_EQ(h_.Rendered().size(), 1u);
  EXPECT_EQ(h_.Rendered()[0].texture, nullptr);
  // One quad is queued as two triangles, six vertices.
  EXPECT_EQ(h_.Rendered()[0].vertices.size(), 6u);
  releaseSprite(SpriteSlots[65]);
  releaseSprite(SpriteSlots[66]);
}

// The live counts are read first so the test can show that releasing slot 47, which holds nothing
// here, frees no batch and no texture.
TEST_F(SlotsTest, ReleasingAnEmptySlotOnlyLogs) {
  int batches = CSprite2D::LiveCount(), textures = CTexture::LiveCount();
  releaseSprite(SpriteSlots[47]);
  EXPECT_EQ(h_.Log(), std::vector<std::string>{"【releaseSprite】\n"});
  EXPECT_EQ(CSprite2D::LiveCount(), batches);
  EXPECT_EQ(CTexture::LiveCount(), textures);
}

// Loading one file into two slots adds a single texture and gives each slot its own batch with its
// own capacity (600 and 300 here); releasing slot 21 must leave the shared texture whole for slot
// 27, down to its width and first pixel.
TEST_F(SlotsTest, SlotsOfOneImageShareItsTextureAndOutliveEachOther) {
  int textures = CTexture::LiveCount();
  LoadSpriteFile("img/system/magic.png", 21, 600);
  LoadSpriteFile("img/system/magic.png", 27, 300);
  ASSERT_NE(SpriteSlots[21].texture, nullptr);
  EXPECT_EQ(SpriteSlots[21].texture, SpriteSlots[27].texture);
  EXPECT_NE(SpriteSlots[21].sprite, SpriteSlots[27].sprite);
  EXPECT_EQ(CTexture::LiveCount(), textures + 1);
  EXPECT_EQ(SlotSprite(27)->Capacity(), 300);

  releaseSprite(SpriteSlots[21]);
  EXPECT_EQ(SpriteSlots[21].sprite, nullptr);
  ASSERT_NE(SpriteSlots[27].texture, nullptr);
  EXPECT_EQ(SpriteSlots[27].texture->ImageWidth(), 32);
  EXPECT_EQ(SpriteSlots[27].texture->ReadPixels()[0], 0xFF336699u);
  SlotSprite(27)->ResetBuffer();
  DrawSprite(27, &kSrc, &kDst, 32767.0f, 0xFFFFFFFF);
  RenderSlot(27, 1);
  ASSERT_EQ(h_.Rendered().size(), 1u);
  EXPECT_EQ(h_.Rendered()[0].texture, SpriteSlots[27].texture);

  releaseSprite(SpriteSlots[27]);
  Luna3D::Refresh();  // a texture drawn in a frame is kept until the frame is shown
  EXPECT_EQ(CTexture::LiveCount(), textures);
}

// The counts are taken after the first load, so equal counts after the second show the old batch
// and texture were freed and new ones made, not added alongside.
TEST_F(SlotsTest, LoadingAnOccupiedSlotReplacesItsContents) {
  LoadSpriteFile("img/particle.png", 46, 1500);
  int batches = CSprite2D::LiveCount(), textures = CTexture::LiveCount();
  LoadSpriteFile("img/system/magic.png", 46, 600);
  EXPECT_EQ(CSprite2D::LiveCount(), batches);
  EXPECT_EQ(CTexture::LiveCount(), textures);  // particle.png gone, magic.png in
  EXPECT_EQ(SlotSprite(46)->Capacity(), 600);
  EXPECT_EQ(SpriteSlots[46].texture->ImageWidth(), 32);
  releaseSprite(SpriteSlots[46]);
}

// A capacity of 2400 vertices holds 400 quads at six each, so the 401st draw is dropped; the blend
// value given to RenderSlot reaches the rendered record unchanged.
TEST_F(SlotsTest, AFullFrameDrawsWhatTheCapacityHolds) {
  LoadSpriteFile("img/particle.png", 46, 2400);
  SlotSprite(46)->ResetBuffer();
  for (int i = 0; i < 401; ++i) DrawSprite(46, &kSrc, &kDst, 32767.0f, 0xFFFFFFFF);
  UpdateSlotBuffers((const int[]){46}, 1);
  RenderSlot(46, 2);
  ASSERT_EQ(h_.Rendered().size(), 1u);
  EXPECT_EQ(h_.Rendered()[0].vertices.size(), 2400u);  // the first 400 quads
  EXPECT_EQ(h_.Rendered()[0].blend, 2);
  // The next frame starts empty.
  ResetSlotBuffers((const int[]){46}, 1);
  EXPECT_EQ(SlotSprite(46)->VertexCount(), 0);
  releaseSprite(SpriteSlots[46]);
}

// Slots -1, 140 and 100000 lie outside the slot table (140 by the load below), while 67 and 139
// hold no batch; none of the draw or render calls may queue anything.
TEST_F(SlotsTest, DrawsThroughEmptyOrUnknownSlotsDoNothing) {
  for (int slot : {-1, 67, 139, 140, 100000}) {
    DrawSprite(slot, &kSrc, &kDst, 32767.0f, 0xFFFFFFFF);
    DrawSpriteRotate(slot, &kSrc, &kDst, 32767.0f, 0x4000, 0, 0, 0xFFFFFFFF);
    RenderSlot(slot, 1);
  }
  LoadSpriteFile("img/particle.png", 140, 600);  // no such slot: nothing is loaded
  EXPECT_TRUE(h_.Rendered().empty());
  // Font numbers 0, 2 and 5 are passed to both text calls; nothing is checked beyond the calls
  // returning without drawing.
  DrawFontText(0, "abc", 0, 0, 32767.0f, 0xFFFFFFFF);  // fonts that did not load are skipped
  DrawFontTextP(2, "abc", 0, 0, 32767.0f, 0xFFFFFFFF);
  DrawFontText(5, "abc", 0, 0, 32767.0f, 0xFFFFFFFF);
}

TEST_F(SlotsTest, RotatedQuadTurnsAboutTheMovedCentre) {
  LoadSpriteFile("img/particle.png", 46, 600);
  SlotSprite(46)->ResetBuffer();
  // The rectangle's centre is (110, 105); the offset (10, 0) passed below moves the pivot to (120,
  // 105).
  rect dst{100, 100, 20, 10};
  DrawSpriteRotate(46, &kSrc, &dst, 32767.0f, 0x4000, 10.0f, 0.0f, 0xFFFFFFFF);  // a quarter turn about (120, 105)
  const auto& v = SlotSprite(46)->Vertices();
  ASSERT_EQ(v.size(), 6u);
  // The top-left corner (100, 100) lies 20 left and 5 up of the pivot; a quarter turn with y
  // down takes (-20, -5) to (5, -20).
  EXPECT_NEAR(v[0].x, 125.0f, 1e-3);
  EXPECT_NEAR(v[0].y, 85.0f, 1e-3);
  releaseSprite(SpriteSlots[46]);
}

// Four broken files, cut to 40 bytes, one byte flipped, 256 bytes of 0xEE, and empty, must each
// behave exactly like a missing file: the same two log lines, a null texture, a batch anyway, and
// no texture left alive.
TEST_F(SlotsTest, ADamagedImageLoadsLikeAMissingOne) {
  std::vector<uint8_t> good = MakeSolidPng(8, 8, 0xFFFFFFFF);
  std::vector<uint8_t> badCrc = good;
  badCrc[good.size() - 20] ^= 0x5A;  // inside the image data: its checksum no longer matches
  struct Case {
    const char* path;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"img/truncated.png", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"img/badcrc.png", badCrc},
      {"img/garbage.png", std::vector<uint8_t>(256, 0xEE)},
      {"img/empty.png", {}},
  };
  int textures = CTexture::LiveCount();
  for (const Case& c : cases) {
    h_.WriteDataFile(c.path, c.bytes);
    // Cleared per case so the log comparison sees only this load's two lines.
    h_.ClearLog();
    LoadSpriteFile(c.path, 65, 300);
    EXPECT_EQ(h_.Log(), (std::vector<std::string>{std::string("【loadSprite】 filename: ") + c.path + "\n\n",
                                                  "【 ! loadSprite Failed】"}))
        << c.path;
    EXPECT_EQ(SpriteSlots[65].texture, nullptr) << c.path;
    ASSERT_NE(SlotSprite(65), nullptr) << c.path;
    EXPECT_EQ(CTexture::LiveCount(), textures) << c.path;
    // Releasing before the next case frees the batch, so each case starts from an empty slot 65.
    releaseSprite(SpriteSlots[65]);
  }
}

}  // namespace slots_test
}  // namespace
