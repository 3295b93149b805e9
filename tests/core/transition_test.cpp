// Screen transitions: the quads each type queues on slot 9, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "core/SpriteSlots.h"
#include "core/Transition.h"
#include "platform/Luna3D.h"

// Outside the file's namespace: rectangles compare and print in the tests' messages, and the
// framework's macros find these operators only beside `rect` itself (argument-dependent lookup).
static bool operator==(const rect& a, const rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Prints a rectangle as (x, y, w, h) so failed comparisons show readable values.
static std::ostream& operator<<(std::ostream& os, const rect& r) {
  return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

namespace {
namespace transition_test {

namespace {
constexpr int kSheet = 1024;  // a power of two, so source rectangles come back exactly

// One decoded quad: its source rectangle in sheet pixels, its screen rectangle, and the alpha byte
// of its colour.
struct Quad {
  rect src, dst;
  int alpha;
};

// Slot 9 is loaded from a file that does not exist so it has a batch but no texture; a white 1024
// x 1024 sheet is then attached, so texture coordinates times kSheet give back source pixels.
// TearDown undoes filtering, the slot, the sheet and the transition state so no test sees
// another's leftovers.
class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Luna3D::SetFilterEnable(0);
    LoadSpriteFile("img/system/no-such-wipe.png", 9, 1200);  // no texture, but a batch
    ASSERT_NE(SpriteSlots[9].sprite, nullptr);
    texture = CTexture::CreateFromPixels("transition-test-sheet", kSheet, kSheet,
                                         std::vector<uint32_t>(size_t(kSheet) * kSheet, 0xFFFFFFFF));
    ASSERT_NE(texture, nullptr);
    SpriteSlots[9].sprite->SetTexture(0, texture);
  }
  void TearDown() override {
    releaseSprite(SpriteSlots[9]);
    texture->Release();
    Luna3D::SetFilterEnable(1);
    TransitionState = TransitionStateRecord{};
  }

  // Runs `frames` frames of the transition and returns the last frame's quads.
  static std::vector<Quad> Run(int type, int frames) {
    // The buffer is emptied before every frame's drawing, so only the last frame's quads are
    // returned.
    StartTransition(type);
    for (int i = 0; i < frames; ++i) {
      SpriteSlots[9].sprite->ResetBuffer();
      DrawTransition();
    }
    return Quads();
  }
  static std::vector<Quad> Quads() {
    std::vector<Quad> out;
    const auto& v = SpriteSlots[9].sprite->Vertices();
    // Vertices come in groups of six; vertex 0 is taken as the top-left corner and vertex 2 as the
    // bottom-right, and a trailing group of fewer than six is ignored by the i + 5 bound.
    for (size_t i = 0; i + 5 < v.size(); i += 6) {
      const SpriteVertex& tl = v[i];
      const SpriteVertex& br = v[i + 2];
      EXPECT_EQ(tl.color & 0xFFFFFFu, 0xFFFFFFu) << "white";
      out.push_back(Quad{rect{tl.u * kSheet, tl.v * kSheet, (br.u - tl.u) * kSheet, (br.v - tl.v) * kSheet},
                         rect{tl.x, tl.y, br.x - tl.x, br.y - tl.y}, int(tl.color >> 24)});
    }
    return out;
  }
  CTexture* texture = nullptr;
};

// Worked numbers from the table: type 0 fades 10 a frame from 255 (frame 10 gives 155) and stops
// at 0; type 1 rises 7 a frame (36 gives 252) and stops at 255; type 2 repeats every 51 frames, so
// frame 52 matches frame 1; type 3 grows 8 x 6 of the source per frame drawn at double size, with
// a second quad widening 36 a frame from frame 40; types 4 and 6 start a second 10-a-frame fade 25
// frames after the first.
TEST_F(TransitionTest, EachTypeQueuesItsQuadsFrameByFrame) {
  const rect full{0, 0, 800, 600}, corner{0, 0, 50, 50};
  struct Case {
    int type, frame;
    std::vector<Quad> quads;
  };
  const Case cases[] = {
      {0, 1, {{corner, full, 245}}},
      {0, 10, {{corner, full, 155}}},
      {0, 25, {{corner, full, 5}}},
      {0, 26, {{corner, full, 0}}},
      {0, 80, {{corner, full, 0}}},
      {1, 1, {{corner, full, 7}}},
      {1, 36, {{corner, full, 252}}},
      {1, 37, {{corner, full, 255}}},
      {1, 90, {{corner, full, 255}}},
      {2, 1, {{{0, 0, 400, 300}, {-780, 0, 800, 600}, 255}, {{0, 0, 100, 300}, {-1580, 0, 800, 600}, 255}}},
      {2, 50, {{{0, 0, 400, 300}, {200, 0, 800, 600}, 255}, {{0, 0, 100, 300}, {-600, 0, 800, 600}, 255}}},
      {2, 51, {{{0, 0, 400, 300}, {20, 0, 800, 600}, 255}, {{0, 0, 100, 300}, {-780, 0, 800, 600}, 255}}},
      {2, 52, {{{0, 0, 400, 300}, {-780, 0, 800, 600}, 255}, {{0, 0, 100, 300}, {-1580, 0, 800, 600}, 255}}},
      {2, 102, {{{0, 0, 400, 300}, {20, 0, 800, 600}, 255}, {{0, 0, 100, 300}, {-780, 0, 800, 600}, 255}}},
      {3, 1, {{{400, 0, 8, 6}, {0, 0, 16, 12}, 255}}},
      {3, 39, {{{400, 0, 312, 234}, {0, 0, 624, 468}, 255}}},
      {3, 40, {{{400, 0, 320, 240}, {0, 0, 640, 480}, 255}, {corner, {0, 0, 0, 600}, 255}}},
      {3, 50, {{{400, 0, 400, 300}, {0, 0, 800, 600}, 255}, {corner, {0, 0, 360, 600}, 255}}},
      {4, 1, {{{0, 300, 400, 300}, full, 10}, {corner, full, 0}}},
      {4, 26, {{{0, 300, 400, 300}, full, 255}, {corner, full, 10}}},
      {4, 51, {{{0, 300, 400, 300}, full, 255}, {corner, full, 255}}},
      {6, 1, {{{0, 600, 400, 300}, full, 10}, {{400, 300, 50, 50}, full, 0}}},
      {6, 30, {{{0, 600, 400, 300}, full, 255}, {{400, 300, 50, 50}, full, 50}}},
      {5, 1,
       {{{0, 0, 20, 20}, {-12, 0, 4, 600}, 255},
        {{0, 0, 20, 20}, {9, 0, 2, 600}, 255},
        {{0, 0, 20, 20}, {30, 0, 0, 600}, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " frame " << c.frame);
    const std::vector<Quad> got = Run(c.type, c.frame);
    ASSERT_EQ(got.size(), c.quads.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].src, c.quads[i].src);
      EXPECT_EQ(got[i].dst, c.quads[i].dst);
      EXPECT_EQ(got[i].alpha, c.quads[i].alpha);
    }
  }
}

TEST_F(TransitionTest, StripWipeWidensEachStripUntilItSettles) {
  // Frame 20: strips 0 and 1 have settled, strip 2 is 38 wide, strip 21 has just begun and 22
  // is not drawn yet.
  std::vector<Quad> q = Run(5, 20);
  ASSERT_EQ(q.size(), 22u);
  EXPECT_EQ(q[0].dst, (rect{-20, 0, 20, 600}));
  EXPECT_EQ(q[1].dst, (rect{0, 0, 20, 600}));
  EXPECT_EQ(q[2].dst, (rect{11, 0, 38, 600}));
  EXPECT_EQ(q[21].dst, (rect{410, 0, 0, 600}));
  // Frame 60: every strip settled, side by side across the screen.
  q = Run(5, 60);
  ASSERT_EQ(q.size(), 42u);
  // Strip k settles at x = 20k - 20, so the 42 strips cover -20 to 820 without gaps.
  for (int k = 0; k < 42; ++k) EXPECT_EQ(q[size_t(k)].dst, (rect{20.0f * k - 20, 0, 20, 600})) << k;
}

// Each Run restarts the transition, so every check sees only what its own type leaves; type 2
// reading frame 0 after 51 frames matches its 51-frame cycle in the table above.
TEST_F(TransitionTest, StateFieldsFollowEachType) {
  Run(0, 26);
  EXPECT_EQ(TransitionState.alpha, 0);
  EXPECT_EQ(TransitionState.frame, 26);
  Run(1, 5);
  EXPECT_EQ(TransitionState.alpha, 0);
  Run(2, 51);
  EXPECT_EQ(TransitionState.frame, 0);
  EXPECT_EQ(TransitionState.offsetA, 20);
  Run(3, 7);
  EXPECT_EQ(TransitionState.frame, 1);
  EXPECT_EQ(TransitionState.offsetA, 7);
  Run(4, 30);
  EXPECT_EQ(TransitionState.alpha, 255);
}

TEST_F(TransitionTest, AnUnknownTypeDrawsNothingAndChangesNothing) {
  for (int type : {-1, 7, 1000}) {
    SpriteSlots[9].sprite->ResetBuffer();
    // All five fields are set to odd values so any field an unknown type touched would show up
    // below.
    TransitionState = TransitionStateRecord{12, type, 3.5f, -2.0f, 77};
    DrawTransition();
    EXPECT_TRUE(SpriteSlots[9].sprite->Vertices().empty()) << type;
    EXPECT_EQ(TransitionState.frame, 12);
    EXPECT_EQ(TransitionState.type, type);
    EXPECT_EQ(TransitionState.offsetA, 3.5f);
    EXPECT_EQ(TransitionState.offsetB, -2.0f);
    EXPECT_EQ(TransitionState.alpha, 77);
  }
}

// With the batch released nothing can be queued, yet ten frames of type 0 still give frame 10 and
// alpha 155, the same alpha the table shows with a batch.
TEST_F(TransitionTest, WithoutABatchTheCountersStillAdvance) {
  releaseSprite(SpriteSlots[9]);
  StartTransition(0);
  for (int i = 0; i < 10; ++i) DrawTransition();
  EXPECT_EQ(TransitionState.frame, 10);
  EXPECT_EQ(TransitionState.alpha, 155);
}
}  // namespace

}  // namespace transition_test
}  // namespace
