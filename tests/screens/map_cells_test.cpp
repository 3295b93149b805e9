// How each kind of cell is drawn from the map sheet: rectangles, animation frames, the shop's
// notes, the tower's smoke, the moon-shard icon, and world 7's pulsing overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MapTestWorld.h"
#include "core/SpriteSlots.h"
#include "stage/Effects.h"
#include "stage/ObjectLists.h"

namespace {
namespace map_cells_test {

namespace {

// The quads of a slot drawn with this source rectangle.
std::vector<QuadRecord> WithSource(int slot, float sx, float sy, float sw, float sh) {
  std::vector<QuadRecord> out;
  for (const QuadRecord& q : StageRunner::Quads(slot))
    if (q.sx == sx && q.sy == sy && std::fabs(q.sw - sw) < 0.01f && std::fabs(q.sh - sh) < 0.01f) out.push_back(q);
  return out;
}

}  // namespace

using MapCells = MapTest;

TEST_F(MapCells, EachKindFromItsRectangle) {
  struct Case {
    const char* name;
    int world, column, row;
    float sx, sy, sw, sh;  // source
    float dx, dy;          // destination corner (the size is the source's)
  };
  const Case cases[] = {
      {"path across", 1, 1, 0, 340, 0, 87, 11, 156, 70},
      {"empty plot", 1, 0, 0, 255, 0, 85, 65, 57, 34},
      {"stage", 1, 2, 0, 0, 0, 85, 65, 257, 34},
      {"shop", 1, 6, 0, 510, 366, 85, 102, 657, 14},
      {"next world", 1, 2, 4, 0, 563, 85, 95, 257, 311},
      {"previous world", 2, 2, 4, 0, 468, 85, 95, 257, 311},
      {"world select", 2, 4, 4, 0, 366, 85, 102, 457, 301},
      {"tall stage", 6, 4, 2, 639, 366, 85, 248, 457, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.world);
    Cell(c.column, c.row).shown = 1;
    Step(1, 0);
    const auto q = WithSource(50, c.sx, c.sy, c.sw, c.sh);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].x, c.dx);
    EXPECT_EQ(q[0].y, c.dy);
    EXPECT_EQ(q[0].w, c.sw);
    EXPECT_EQ(q[0].h, c.sh);
  }
}

TEST_F(MapCells, UpDownPathIsTheAcrossPieceTurnedAQuarter) {
  Build(1);
  Cell(0, 1).shown = 1;
  Cell(1, 0).shown = 0;  // leave only the turned piece with this source
  Step(1, 0);
  const std::vector<SpriteVertex>& v = SlotSprite(50)->Vertices();
  int found = 0;
  for (size_t i = 0; i + 5 < v.size(); i += 6) {
    // Turned about the centre of (56, 146, 87, 11): 11 wide and 87 high around (99.5, 151.5).
    const float cx = (v[i].x + v[i + 2].x) / 2, cy = (v[i].y + v[i + 2].y) / 2;
    const float w = std::fabs(v[i + 2].x - v[i].x), h = std::fabs(v[i + 2].y - v[i].y);
    if (std::fabs(w - 11) < 0.1f && std::fabs(h - 87) < 0.1f) {
      ++found;
      EXPECT_NEAR(cx, 99.5f, 0.1f);
      EXPECT_NEAR(cy, 151.5f, 0.1f);
    }
  }
  EXPECT_EQ(found, 1);
}

TEST_F(MapCells, AnimationsStepEveryEightFrames) {
  // World-select cell: six frames over 48; next and previous world: seven over 56.
  Build(2);
  Cell(6, 0).shown = 1;  // next world
  for (int frame = 1; frame <= 60; ++frame) {
    Step(1, 0);
    const int k = frame % 56;  // the counter after this frame's step
    const float select = static_cast<float>((frame % 48) / 8 * 85);
    EXPECT_EQ(WithSource(50, select, 366, 85, 102).size(), 1u) << frame;
    EXPECT_EQ(WithSource(50, static_cast<float>(k / 8 * 85), 563, 85, 95).size(), 1u) << frame;
    EXPECT_EQ(WithSource(50, static_cast<float>(k / 8 * 85), 468, 85, 95).size(), 1u) << frame;
  }
}

TEST_F(MapCells, ShopNotesFloatInTurn) {
  Build(1);
  const float x = 600, y = 0;  // the shop at (6,0)
  struct Note {
    float sx, sy, sw, sh, dx, dy;
    int from;
  };
  const Note notes[] = {{595, 418, 19, 18, 68, 0, 0}, {595, 397, 29, 21, 63, -19, 30}, {595, 366, 44, 31, 55, -48, 60}};
  for (int frame = 1; frame <= 115; ++frame) {
    Step(1, 0);
    const int k = frame % 110;
    for (const Note& n : notes) {
      const auto q = WithSource(50, n.sx, n.sy, n.sw, n.sh);
      if (k < n.from || k > n.from + 50) {
        EXPECT_TRUE(q.empty()) << frame;
        continue;
      }
      ASSERT_EQ(q.size(), 1u) << frame;
      EXPECT_EQ(q[0].x, x + n.dx);
      EXPECT_EQ(q[0].y, y + n.dy);
      EXPECT_EQ(q[0].argb >> 24, static_cast<uint32_t>(255 - 4 * (k - n.from))) << frame;
    }
  }
}

TEST_F(MapCells, TowerIsNeverFadedAndSmokesEveryNinthFrame) {
  Build(6);
  cStageBase& tower = Cell(4, 2);
  tower.opening = 1;  // fading in, but the tower is drawn opaque
  Step(1, 0);
  const auto q = WithSource(50, 639, 366, 85, 248);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].argb, 0xFFFFFFFFu);

  Build(6);
  Cell(4, 2).shown = 1;
  const int ring = ObjectLists::effectRing;
  Step(8, 0);
  EXPECT_EQ(ObjectLists::effectRing, ring);
  Step(1, 0);
  ASSERT_EQ(ObjectLists::effectRing, ring + 1);
  const cEffectObjectBase& smoke = *ObjectLists::EffectPool[static_cast<size_t>(ObjectLists::effectRing)];
  EXPECT_EQ(smoke.kind, 59);
  EXPECT_EQ(smoke.param, 2);
  EXPECT_EQ(smoke.angle, -0x4000);
}

TEST_F(MapCells, MoonShardIconAnimatesUnderTheNode) {
  GameData.moonShard[StageIndex(1, 1)] = 1;
  Build(1);
  for (int frame = 1; frame <= 185; ++frame) {
    Step(1, 0);
    const int counter = frame <= 180 ? frame : frame - 181;
    const int f = counter <= 55 ? counter / 8 : 0;
    const auto icon = WithSource(50, static_cast<float>(f * 82), 66, 82, 50);
    ASSERT_EQ(icon.size(), 1u) << frame;
    EXPECT_EQ(icon[0].x, 254);
    EXPECT_EQ(icon[0].y, 12);
  }
  // The icon lies under the node picture: queued first.
  const auto all = StageRunner::Quads(50);
  size_t icon = all.size(), node = all.size();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].sy == 66 && all[i].x == 254) icon = i;
    if (all[i].sy == 0 && all[i].sh == 65 && all[i].x == 257 && all[i].y == 34) node = i;
  }
  EXPECT_LT(icon, node);
}

TEST_F(MapCells, WorldSevenPulsesItsOverlayUntilCleared) {
  Build(7);
  std::vector<int> alphas;
  for (int frame = 0; frame < 600; ++frame) {
    Step(1, 0);
    const auto q = WithSource(51, 800, 0, 800, 600);
    ASSERT_EQ(q.size(), 1u);
    alphas.push_back(static_cast<int>(q[0].argb >> 24));
  }
  EXPECT_EQ(alphas[0], 1);
  EXPECT_EQ(alphas[1], 2);
  // Up to 253, down to 30 where it turns within the frame: 31 is the faintest drawn.
  int top = 0, bottom = 255;
  for (size_t i = 0; i < alphas.size(); ++i) {
    top = std::max(top, alphas[i]);
    if (i > 260) bottom = std::min(bottom, alphas[i]);
  }
  EXPECT_EQ(top, 253);
  EXPECT_EQ(alphas[252], 253);
  EXPECT_EQ(alphas[253], 252);
  EXPECT_EQ(bottom, 31);

  GameData.worldCleared[7] = 1;
  Step(1, 0);
  EXPECT_TRUE(WithSource(51, 800, 0, 800, 600).empty());
  EXPECT_EQ(WithSource(51, 0, 0, 800, 600).size(), 1u);
}

}  // namespace map_cells_test
}  // namespace
