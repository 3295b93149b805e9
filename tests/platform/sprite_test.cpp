// Sprite batches: capacity, culling by winding, texture coordinates.
#include <gtest/gtest.h>

#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"

namespace {
namespace sprite_test {

namespace {
struct Batch {
  explicit Batch(int vertices) : s(CSprite2D::Create(vertices, 1, 0)) {}
  ~Batch() {
    if (s) s->Release();
  }
  CSprite2D* s;
};

int DrawnTriangles(const std::vector<SpriteVertex>& v) {
  int n = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) n += !IsTriangleCulled(v[i], v[i + 1], v[i + 2]);
  return n;
}
}  // namespace

TEST(CSprite2D, TrianglesBeyondTheCapacityAreDropped) {
  struct Case {
    int capacity, quads, expectVertices;
  } cases[] = {
      {2400, 401, 2400},  // 401 quads in a 2400-vertex batch: the first 400
      {2800, 467, 2799},  // 466 whole quads and a lone triangle of the 467th
      {600, 50, 300},
      {1, 1, 0},
  };
  for (const Case& c : cases) {
    Batch b(c.capacity);
    ASSERT_NE(b.s, nullptr);
    b.s->ResetBuffer();
    rect dst{10, 10, 20, 20};
    for (int i = 0; i < c.quads; ++i) b.s->DrawSquare(&dst, 32767.0f, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(b.s->VertexCount(), c.expectVertices) << c.capacity;
    EXPECT_EQ(DrawnTriangles(b.s->Vertices()), c.expectVertices / 3) << c.capacity;
    b.s->ResetBuffer();
    EXPECT_EQ(b.s->VertexCount(), 0);
  }
}

TEST(CSprite2D, ZeroCapacityBatchIsRefused) { EXPECT_EQ(CSprite2D::Create(0, 1, 0), nullptr); }

TEST(CSprite2D, NegativeDestinationSizeIsCulledBothTriangles) {
  struct Case {
    rect dst;
    int drawn;
  } cases[] = {
      {{10, 10, 20, 20}, 2},
      {{30, 10, -20, 20}, 0},
      {{10, 30, 20, -20}, 0},
      {{10, 10, 0, 20}, 0},
  };
  for (const Case& c : cases) {
    Batch b(60);
    b.s->DrawSquare(&c.dst, 32767.0f, nullptr, 0xFFFFFFFF);
    EXPECT_EQ(DrawnTriangles(b.s->Vertices()), c.drawn) << c.dst.w << "x" << c.dst.h;
  }
}

TEST(CSprite2D, SourceRectangleGivesTexelCoordinatesMirroredWhenNegative) {
  CTexture* t = CTexture::CreateFromPixels("sprite_test_uv", 64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFF));
  ASSERT_NE(t, nullptr);
  Batch b(60);
  b.s->SetTexture(0, t);
  rect dst{0, 0, 16, 16};
  Luna3D::SetFilterEnable(0);
  rect src{16, 8, 16, 8};
  b.s->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFF);
  rect mirrored{32, 8, -16, 8};
  b.s->DrawSquare(&dst, 32767.0f, &mirrored, 0xFFFFFFFF);
  Luna3D::SetFilterEnable(1);
  b.s->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFF);
  b.s->DrawSquare(&dst, 32767.0f, &mirrored, 0xFFFFFFFF);
  const auto& v = b.s->Vertices();
  ASSERT_EQ(v.size(), 24u);
  // Vertex 0 is the top-left corner, vertex 1 the top-right.
  EXPECT_FLOAT_EQ(v[0].u, 16.0f / 64);
  EXPECT_FLOAT_EQ(v[1].u, 32.0f / 64);
  EXPECT_FLOAT_EQ(v[0].v, 8.0f / 32);
  EXPECT_FLOAT_EQ(v[6].u, 32.0f / 64);  // mirrored: the left edge shows the source's right edge
  EXPECT_FLOAT_EQ(v[7].u, 16.0f / 64);
  // Linear filtering insets by half a texel, inward for the mirrored rectangle too.
  EXPECT_FLOAT_EQ(v[12].u, 16.5f / 64);
  EXPECT_FLOAT_EQ(v[13].u, 31.5f / 64);
  EXPECT_FLOAT_EQ(v[12].v, 8.5f / 32);
  EXPECT_FLOAT_EQ(v[18].u, 31.5f / 64);
  EXPECT_FLOAT_EQ(v[19].u, 16.5f / 64);
  EXPECT_EQ(DrawnTriangles(v), 8);  // a mirrored source still winds clockwise
  b.s->SetTexture(0, nullptr);
  t->Release();
  EXPECT_EQ(CTexture::LiveCount(), 0);
}

TEST(Luna3D, SceneBeginAndEndNestByACount) {
  const int outer = Luna3D::SceneNesting();
  EXPECT_TRUE(Luna3D::BeginScene());
  EXPECT_TRUE(Luna3D::BeginScene());  // a draw inside another's scene
  EXPECT_EQ(Luna3D::SceneNesting(), outer + 2);
  Luna3D::EndScene();
  EXPECT_EQ(Luna3D::SceneNesting(), outer + 1);
  Luna3D::EndScene();
  EXPECT_EQ(Luna3D::SceneNesting(), outer);
  for (int i = 0; i <= outer; ++i) Luna3D::EndScene();  // one end too many never goes below 0
  EXPECT_EQ(Luna3D::SceneNesting(), 0);
  EXPECT_TRUE(Luna3D::BeginScene());
  EXPECT_EQ(Luna3D::SceneNesting(), 1);
  Luna3D::EndScene();
}

}  // namespace sprite_test
}  // namespace
