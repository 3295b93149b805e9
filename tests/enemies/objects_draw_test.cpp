// The common drawing rule: one quad from the class's sheet at its centre minus the camera and the
// class's offsets, the source size as drawn size, opaque white; facing picks the strip and never
// mirrors.
#include "ObjectTestWorld.h"
#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "support/StageRunner.h"

namespace {
namespace objects_draw_test {

namespace {

class StripProbe : public cEnemyObjectBase {
 public:
  bool right = false;
  void Draw() override { DrawStrip(13, 10.0f, 20.0f, 30.0f, 40.0f, 15.0f, 20.0f, right, 100.0f); }
};

TEST(ObjectDrawTest, StripQuadSitsAtCentreMinusCameraAndOffsets) {
  StageRunner run;
  SlotSprite(13)->ResetBuffer();
  CameraState.x = 100.0f;
  CameraState.y = 50.0f;
  StripProbe p;
  p.x = 300.0f;
  p.y = 200.0f;
  p.right = false;
  p.DrawFrame();
  p.right = true;
  p.DrawFrame();

  const std::vector<QuadRecord> q = StageRunner::Quads(13);
  ASSERT_EQ(q.size(), 2u);
  for (const QuadRecord& r : q) {
    EXPECT_FLOAT_EQ(r.x, 300.0f - 100.0f - 15.0f);
    EXPECT_FLOAT_EQ(r.y, 200.0f - 50.0f - 20.0f);
    EXPECT_FLOAT_EQ(r.w, 30.0f);  // same size as the source: never mirrored or scaled
    EXPECT_FLOAT_EQ(r.h, 40.0f);
    EXPECT_FLOAT_EQ(r.sy, 20.0f);
    EXPECT_FLOAT_EQ(r.sw, 30.0f);
    EXPECT_FLOAT_EQ(r.sh, 40.0f);
    EXPECT_EQ(r.argb, 0xFFFFFFFFu);
  }
  EXPECT_FLOAT_EQ(q[0].sx, 10.0f);   // left-facing strip
  EXPECT_FLOAT_EQ(q[1].sx, 110.0f);  // right-facing strip, 100 px along the sheet
  SlotSprite(13)->ResetBuffer();
}

}  // namespace

}  // namespace objects_draw_test
}  // namespace
