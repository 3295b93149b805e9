// The whole loop in the real program: a game started from the title lands on the world map, the
// cursor walks to the first stage and enters it, the stage is cleared, and back on the map the
// next path fades in and can be walked; the menu then leads back to the title.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "core/SaveData.h"
#include "screens/StageSelect.h"
#include "core/StageSelectData.h"
#include "stage/MapState.h"
#include "stage/Player.h"
#include "stage/StageScene.h"
#include "stage/StageState.h"
#include "support/Harness.h"
#include "support/SaveWriter.h"
#include "support/StageFixture.h"
#include "support/StageRunner.h"

namespace {
namespace map_loop_test {

namespace {

FixtureMap Field() {
  std::vector<std::string> picture;
  std::string air(20, '.');
  air.front() = air.back() = '#';
  for (int r = 0; r < 8; ++r) picture.push_back(air);
  picture.emplace_back(20, '#');
  picture[7][3] = 'P';
  return FixtureMap::FromPicture(picture);
}

cStageBase& Cell(int column, int row) { return StageSelectData.cells[row * kMapColumns + column]; }

// The slot of a rendered batch, or -1 for one that is not a sprite slot's (a font sheet).
int SlotOf(const void* source) {
  for (int i = 0; i < static_cast<int>(SpriteSlots.size()); ++i)
    if (SpriteSlots[static_cast<size_t>(i)].sprite == source) return i;
  return -1;
}

}  // namespace

TEST(MapLoop, TitleToMapToStageAndBackOpensTheNextPath) {
  StageRunner::ResetRecords();
  InitStageCells();
  GameHarness h;
  FixtureStage stage;
  stage.world = 1;
  stage.stage = 1;
  stage.maps = {Field()};
  h.WriteDataFile("stage/stagelist.bin", BuildStageListBytes({{1, 1}}));
  h.WriteDataFile("stage/1_1Root.bml", BuildStageRootBytes(stage));
  h.WriteDataFile("data/stage/1_1_1Map.dat", BuildMapDatText(stage.maps[0]));
  h.WriteDataFile("data/stage/1_1_1Enemy.dat", BuildEnemyDatText(stage.maps[0]));
  ASSERT_TRUE(h.Start());
  ASSERT_EQ(h.Step(2), 2);
  ASSERT_EQ(CurrentScene, SceneTitle);

  // On the title Magic opens the file select; a second Magic starts slot 0, which holds no file
  // yet: a new game on the map after the start's cover.
  h.Step(1, BtnMagic);
  h.Step(3, 0);
  h.Step(1, BtnMagic);
  for (int f = 0; f < 100 && CurrentScene != SceneStageSelect; ++f) h.Step(1, 0);
  ASSERT_EQ(CurrentScene, SceneStageSelect);
  EXPECT_EQ(GameData.currentSlot, 0);

  ASSERT_EQ(h.Step(1), 1);
  EXPECT_EQ(StageSelectData.world, 1);
  EXPECT_EQ(StageSelectData.cursorColumn, 0);
  EXPECT_EQ(Cell(2, 0).kind, CellStage);
  EXPECT_EQ(Cell(2, 2).shown + Cell(2, 2).opening, 0);
  // The map renders its batches in its own order: world picture, sheet, shop, talk window,
  // additive effects, then the fonts and the wipe.
  {
    const std::vector<std::pair<int, int>> order = {{51, 1}, {50, 1}, {10, 1}, {38, 1}, {35, 2}, {9, 1}};
    size_t at = 0;
    int seen = 0;
    for (const LunaRenderLog::Entry& e : h.Rendered()) {
      const int slot = SlotOf(e.source);
      if (slot < 0) continue;
      seen += slot == 50 || slot == 51;
      while (at < order.size() && order[at].first != slot) ++at;
      ASSERT_LT(at, order.size()) << "slot " << slot << " out of order";
      EXPECT_EQ(e.blend, order[at].second) << "slot " << slot;
    }
    EXPECT_EQ(seen, 2);
  }

  // Walk right to stage 1 and enter it.
  h.Step(60, BtnRight);
  h.Step(2, 0);
  EXPECT_EQ(StageSelectData.cursorColumn, 2);
  EXPECT_EQ(StageSelectData.cursorX, 300);
  h.Step(1, BtnMagic);
  EXPECT_EQ(StageSelectData.entering, 1);
  h.Step(60, 0);
  ASSERT_EQ(CurrentScene, SceneStage);
  EXPECT_EQ(MapState.world, 1);
  EXPECT_EQ(MapState.stage, 1);
  h.Step(30, 0);

  // She reaches the goal: what the goal does; the stage's clear sequence then walks her out,
  // poses, saves, opens the map's paths and leaves for the map.
  StageState.stageCleared = 1;
  ResetPlayerMotion(Player);
  GameData.stageClear[StageIndex(1, 1)] = 1;
  StageState.secretExit = 0;
  for (int f = 0; f < 600 && CurrentScene == SceneStage; ++f) h.Step(1, 0);
  ASSERT_EQ(CurrentScene, SceneStageSelect);
  EXPECT_EQ(StageSelectData.noticeFrames, 120);

  // The slot remembers the map: world 1, the cursor on stage 1, the stage cleared.
  const std::vector<std::string> lines = savefix::FileLines(h.SaveDir() + "save00.dat");
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[1], "2 0");
  EXPECT_EQ(lines[7], "1 0 0");

  // The way down to stage 2 fades in and is then walked.
  EXPECT_EQ(Cell(2, 1).opening, 1);
  EXPECT_EQ(Cell(2, 2).opening, 1);
  h.Step(90, 0);
  EXPECT_EQ(Cell(2, 2).shown, 1);
  EXPECT_EQ(StageSelectData.noticeFrames, 30);
  h.Step(45, BtnDown);
  h.Step(2, 0);
  EXPECT_EQ(StageSelectData.cursorRow, 2);
  EXPECT_EQ(StageSelectData.cursorY, 228);

  // Menu, "return to the title", yes: the title 60 frames later.
  h.Step(1, BtnMenu);
  h.Step(1, BtnDown);
  h.Step(2, 0);
  h.Step(1, BtnMagic);
  h.Step(3, 0);
  h.Step(1, BtnMagic);
  EXPECT_EQ(StageSelectData.returningToTitle, 1);
  h.Step(60, 0);
  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_EQ(SpriteSlots[50].sprite, nullptr);
  EXPECT_EQ(SpriteSlots[51].sprite, nullptr);
  h.Stop();
  InitStageCells();
}

}  // namespace map_loop_test
}  // namespace
