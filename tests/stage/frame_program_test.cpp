// The real program (start-up, frame loop, scene switch) entering a small fixture stage the way
// the world map does, running it through RunFrame and drawing it in the stage's render order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "game/GameMain.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "platform/CFontSprite2D.h"
#include "platform/CSprite2D.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/Harness.h"
#include "support/StageFixture.h"
#include "support/StageRunner.h"

namespace {
namespace frame_program_test {

namespace {

constexpr int kFont = -1;  // a batch of one of the fonts

// The stage's render order with each batch's blending, written out in full (graphics set 60:
// all three layers on, front layer alpha-blended; no talk, no game over).
const std::vector<std::pair<int, int>> kRenderOrder = {
    {5, 1},  {6, 1},  {7, 1},  {36, 2}, {8, 1},  {11, 1}, {22, 1}, {12, 1}, {14, 1}, {13, 1},
    {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {44, 1}, {39, 1}, {42, 1}, {45, 1},
    {49, 1}, {24, 1}, {25, 1}, {40, 1}, {41, 1}, {43, 1}, {21, 1}, {46, 1}, {35, 2}, {52, 4},
    {23, 1}, {29, 1}, {26, 1}, {28, 1}, {27, 1}, {30, 1}, {34, 2}, {10, 1}, {68, 1}, {65, 1},
    {66, 1}, {38, 1}, {kFont, 1}, {kFont, 1}, {9, 1},
};

FixtureMap Field() {
  std::vector<std::string> picture;
  std::string air(60, '.');
  air.front() = air.back() = '#';
  for (int r = 0; r < 13; ++r) picture.push_back(air);
  picture.emplace_back(60, '#');
  picture[12][3] = 'P';
  FixtureMap m = FixtureMap::FromPicture(picture);
  m.graphicsSet = 60;
  m.objects.push_back(FixtureObject{12, 12, 1});  // a rabbit inside the first view
  m.objects.push_back(FixtureObject{55, 12, 1});  // one far to the right, asleep at first
  return m;
}

// The slot whose batch rendered `source`, or kFont for a font's batch, or -2 when unknown.
int SlotOf(const void* source) {
  for (int i = 0; i < static_cast<int>(SpriteSlots.size()); ++i)
    if (SpriteSlots[static_cast<size_t>(i)].sprite == source) return i;
  for (CFontSprite2D* f : FontSprites)
    for (int i = 0; f && f->SheetSprite(i); ++i)
      if (f->SheetSprite(i) == source) return kFont;
  return -2;
}

}  // namespace

TEST(FrameProgram, EntersAFixtureStageFromTheStartUpAndDrawsIt) {
  StageRunner::ResetRecords();  // what earlier tests of this program left in the stage records
  GameHarness h;
  const FixtureMap map = Field();
  FixtureStage stage;
  stage.world = 2;
  stage.stage = 3;
  stage.maps = {map};
  // The stage list is read by the start-up; the root and map files when the stage is entered.
  h.WriteDataFile("stage/stagelist.bin", BuildStageListBytes({{2, 3}}));
  h.WriteDataFile("stage/2_3Root.bml", BuildStageRootBytes(stage));
  h.WriteDataFile("data/stage/2_3_1Map.dat", BuildMapDatText(map));
  h.WriteDataFile("data/stage/2_3_1Enemy.dat", BuildEnemyDatText(map));
  ASSERT_TRUE(h.Start());
  ASSERT_EQ(h.Step(2), 2);  // the title

  // What starting a saved game from the title does for the stage: its sheets, once.
  LoadStageSprites();
  // What the world map does when it enters the chosen stage.
  CurrentMap.backW = CurrentMap.midW = CurrentMap.frontW = 2048;
  CurrentMap.backH = CurrentMap.midH = CurrentMap.frontH = 1024;
  MapState.world = 2;
  MapState.stage = 3;
  GameData.Checkpoint.moonShardTaken = 0;
  RestartStage();
  CurrentScene = SceneStage;

  EXPECT_EQ(MapState.map, 1);
  EXPECT_EQ(CurrentMap.widthPx, 60 * 40);
  EXPECT_EQ(ObjectLists::EnemyObjects.size(), 2u);
  EXPECT_FALSE(ObjectLists::MapChips.empty());
  const float startX = Player.posX;

  ASSERT_EQ(h.Step(1), 1);
  EXPECT_EQ(CurrentScene, SceneStage);
  EXPECT_EQ(StageState.frameCount, 1);
  EXPECT_EQ(ObjectLists::EnemyObjects[0]->isAwake, 1);
  EXPECT_EQ(ObjectLists::EnemyObjects[1]->isAwake, 0);

  // Every batch that rendered is one of the stage's, in the stage's order and blending.
  auto checkOrder = [&](const char* when) {
    std::vector<int> rendered;
    size_t at = 0;
    for (const LunaRenderLog::Entry& e : h.Rendered()) {
      int slot = SlotOf(e.source);
      rendered.push_back(slot);
      while (at < kRenderOrder.size() && kRenderOrder[at].first != slot) ++at;
      ASSERT_LT(at, kRenderOrder.size()) << when << ": slot " << slot << " out of order";
      EXPECT_EQ(e.blend, kRenderOrder[at].second) << when << ": slot " << slot;
      ++at;
    }
    // The chips, the heroine, the HUD panel, the magic icons and the HUD glow all reached the screen.
    for (int slot : {8, 24, 26, 27, 34})
      EXPECT_NE(std::find(rendered.begin(), rendered.end(), slot), rendered.end()) << when << ": slot " << slot;
  };
  checkOrder("first frame");

  // The HUD panel is the first quad of slot 26, at (1, 1) and 304 x 100.
  {
    const std::vector<SpriteVertex>& v = SlotSprite(26)->Vertices();
    ASSERT_GE(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].x, 1.0f);
    EXPECT_FLOAT_EQ(v[0].y, 1.0f);
    EXPECT_FLOAT_EQ(v[2].x, 305.0f);
    EXPECT_FLOAT_EQ(v[2].y, 101.0f);
  }

  // Run right for a few seconds: she moves, the camera follows, and the draw goes on in order.
  float drawnCamX = 0, drawnCamY = 0;  // the corner the last frame drew with: the one before its update
  for (int f = 0; f < 240; ++f) {
    Player.noDamage = 1;
    drawnCamX = CameraState.x;
    drawnCamY = CameraState.y;
    ASSERT_EQ(h.Step(1, BtnRight), 1);
  }
  EXPECT_NE(drawnCamX, CameraState.x);  // still scrolling
  EXPECT_GT(Player.posX, startX + 400.0f);
  EXPECT_GT(CameraState.x, -40.0f);
  EXPECT_EQ(StageState.frameCount, 241);
  EXPECT_EQ(StageState.playerDead, 0);
  checkOrder("after running right");

  // A chip is drawn at its map position minus the camera's corner as it stood before the frame's
  // update (the frame draws first).
  {
    const std::vector<SpriteVertex>& v = SlotSprite(8)->Vertices();
    ASSERT_GE(v.size(), 6u);
    // Chip centres lie at 40c - 20 (the camera's corner may be fractional).
    for (size_t i = 0; i + 5 < v.size(); i += 6) {
      float mapX = v[i].x + drawnCamX + 20.0f, mapY = v[i].y + drawnCamY + 20.0f;
      float c = std::round((mapX + 20.0f) / 40.0f), r = std::round((mapY + 20.0f) / 40.0f);
      EXPECT_NEAR(mapX, 40.0f * c - 20.0f, 0.01f);
      EXPECT_NEAR(mapY, 40.0f * r - 20.0f, 0.01f);
      EXPECT_FLOAT_EQ(v[i + 2].x - v[i].x, 40.0f);
    }
  }

  // Leave the stage records clean for the other tests of this program: the platform's shutdown
  // frees every batch, so the slots must not keep pointers to them.
  h.Stop([] {
    for (SpriteSlot& slot : SpriteSlots) releaseSprite(slot);
  });
  StageRunner::ResetRecords();
}

}  // namespace frame_program_test
}  // namespace
