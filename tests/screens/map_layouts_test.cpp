// The nine compiled-in layouts and the opening of paths: every exit stays on the grid, and
// clearing the stages of each world in order opens every stage before the cursor can reach it.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <string>
#include <utility>

#include "MapTestWorld.h"
#include "core/SaveData.h"
#include "platform/LunaLog.h"
#include "core/WorldLayouts.h"

namespace {
namespace map_layouts_test {

namespace {

struct Step2 {
  int dc, dr;
};
Step2 StepOf(int direction) {
  switch (direction) {
    case MapDown: return {0, 1};
    case MapLeft: return {-1, 0};
    case MapRight: return {1, 0};
    case MapUp: return {0, -1};
    default: return {0, 0};
  }
}

bool IsNode(int kind) { return kind != CellNone && kind != CellPathAcross && kind != CellPathUpDown; }

// The stages each world enters, and its shop.
struct WorldFacts {
  int world;
  int stages;   // 1..stages, each entered by exactly one cell
  int shopId;
  std::pair<int, int> entry;  // where the player comes in (start, previous-world or hub cell)
};
const WorldFacts kWorlds[] = {
    {1, 6, 100, {0, 0}}, {2, 6, 100, {2, 4}}, {3, 7, 100, {6, 0}}, {4, 7, 100, {0, 2}},
    {5, 7, 100, {0, 4}}, {6, 7, 100, {6, 4}}, {7, 8, 200, {0, 0}}, {8, 7, 208, {0, 2}},
};

}  // namespace

TEST(MapLayouts, EveryExitStaysOnTheGridAndCrossesAPathPiece) {
  for (int world = 1; world <= kTestLayoutWorld; ++world) {
    const WorldLayout& layout = LayoutOfWorld(world);
    std::map<std::pair<int, int>, const LayoutCell*> at;
    for (int i = 0; i < layout.count; ++i) {
      const LayoutCell& c = layout.cells[i];
      SCOPED_TRACE("world " + std::to_string(world) + " cell " + std::to_string(c.column) + "," +
                   std::to_string(c.row));
      ASSERT_TRUE(c.column >= 0 && c.column < kMapColumns && c.row >= 0 && c.row < kMapRows);
      EXPECT_TRUE(at.emplace(std::make_pair(int{c.column}, int{c.row}), &c).second) << "listed twice";
      // Nodes stand at even columns and rows; path pieces between two nodes.
      if (c.kind == CellPathAcross) {
        EXPECT_TRUE(c.column % 2 == 1 && c.row % 2 == 0);
      } else if (c.kind == CellPathUpDown) {
        EXPECT_TRUE(c.column % 2 == 0 && c.row % 2 == 1);
      } else {
        EXPECT_TRUE(IsNode(c.kind) && IsMapNode(c.column, c.row));
      }
    }
    for (int i = 0; i < layout.count; ++i) {
      const LayoutCell& c = layout.cells[i];
      const int exits[] = {c.openExits[0], c.openExits[1], c.openExits[2], c.clearExits[0], c.clearExits[1],
                           c.secretExit};
      for (int d : exits) {
        if (d == 0) continue;
        SCOPED_TRACE("world " + std::to_string(world) + " cell " + std::to_string(c.column) + "," +
                     std::to_string(c.row) + " exit " + std::to_string(d));
        ASSERT_GE(d, MapDown);
        ASSERT_LE(d, MapUp);
        const Step2 s = StepOf(d);
        const int nc = c.column + 2 * s.dc, nr = c.row + 2 * s.dr;
        // Not off the grid, and never round into the next row.
        ASSERT_TRUE(nc >= 0 && nc < kMapColumns && nr >= 0 && nr < kMapRows);
        if (world == kTestLayoutWorld) continue;  // the test layout crosses unlisted pieces on purpose
        auto piece = at.find({c.column + s.dc, c.row + s.dr});
        ASSERT_NE(piece, at.end()) << "no path piece";
        EXPECT_EQ(piece->second->kind, s.dc != 0 ? CellPathAcross : CellPathUpDown);
        auto node = at.find({nc, nr});
        ASSERT_NE(node, at.end()) << "leads nowhere";
        EXPECT_TRUE(IsNode(node->second->kind));
      }
    }
  }
}

TEST(MapLayouts, EachWorldHasItsStagesOnceAndItsShop) {
  for (const WorldFacts& w : kWorlds) {
    const WorldLayout& layout = LayoutOfWorld(w.world);
    std::multiset<int> stages;
    int shops = 0;
    for (int i = 0; i < layout.count; ++i) {
      const LayoutCell& c = layout.cells[i];
      if (c.kind == CellStage || c.kind == CellTallStage) stages.insert(c.number);
      if (c.kind == CellShop) {
        ++shops;
        EXPECT_EQ(c.number, w.shopId) << "world " << w.world;
      }
      // Only stage nodes have clear and secret exits.
      if (c.kind != CellStage) {
        EXPECT_TRUE(c.clearExits[0] == 0 && c.secretExit == 0) << "world " << w.world;
      }
    }
    EXPECT_EQ(shops, 1) << "world " << w.world;
    std::multiset<int> expected;
    for (int s = 1; s <= w.stages; ++s) expected.insert(s);
    EXPECT_EQ(stages, expected) << "world " << w.world;
  }
  // The test layout: stages 1-7 shown and joined, the piece at (5,0) hidden.
  const WorldLayout& test = LayoutOfWorld(12);
  EXPECT_EQ(test.cells, LayoutOfWorld(kTestLayoutWorld).cells);
  EXPECT_EQ(LayoutOfWorld(0).cells, LayoutOfWorld(1).cells);
  EXPECT_EQ(LayoutOfWorld(-3).cells, LayoutOfWorld(1).cells);
  int hidden = 0;
  for (int i = 0; i < test.count; ++i)
    if (!test.cells[i].shown) {
      ++hidden;
      EXPECT_EQ(test.cells[i].column, 5);
      EXPECT_EQ(test.cells[i].row, 0);
    }
  EXPECT_EQ(hidden, 1);
}

class MapOpening : public MapTest {
 protected:
  // The cells the cursor can reach from the entry by the moves the map allows now.
  static std::set<int> Reachable(std::pair<int, int> entry) {
    std::set<int> seen;
    std::queue<std::pair<int, int>> todo;
    todo.push(entry);
    seen.insert(entry.second * kMapColumns + entry.first);
    const int world = StageSelectData.world;
    while (!todo.empty()) {
      auto [c, r] = todo.front();
      todo.pop();
      const cStageBase& cell = Cell(c, r);
      for (int d = MapDown; d <= MapUp; ++d) {
        bool ok = false;
        for (int e : cell.openExits) ok |= e == d;
        if (MapStageFlag(GameData.stageClear, world, cell.stage) == 1)
          for (int e : cell.clearExits) ok |= e == d;
        if (MapStageFlag(GameData.secretGoal, world, cell.stage) == 1) ok |= cell.secretExit == d;
        if (!ok) continue;
        const Step2 s = StepOf(d);
        const int nc = c + 2 * s.dc, nr = r + 2 * s.dr;
        if (seen.insert(nr * kMapColumns + nc).second) todo.push({nc, nr});
      }
    }
    return seen;
  }

  // Every reachable cell, and the path piece to it, is on screen (shown or fading in).
  static void ExpectReachableDrawn(const std::set<int>& reach, const std::string& when) {
    for (int i : reach) {
      const cStageBase& cell = StageSelectData.cells[i];
      EXPECT_TRUE(cell.shown == 1 || cell.opening == 1) << when << ": cell " << i % 7 << "," << i / 7;
      EXPECT_NE(cell.kind, CellNone) << when << ": cell " << i % 7 << "," << i / 7;
    }
  }

  static int CellOfStage(int stage) {
    for (int i = 0; i < kMapCells; ++i) {
      const cStageBase& c = StageSelectData.cells[i];
      if ((c.kind == CellStage || c.kind == CellTallStage) && c.stage == stage) return i;
    }
    return -1;
  }

  // Clears the stages of a world in order the way the clear sequence does, checking before each
  // that its cell can be reached and everything reachable is drawn.
  void PlayWorld(const WorldFacts& w, bool secrets) {
    Build(w.world, w.entry.first, w.entry.second);
    for (int s = 1; s <= w.stages; ++s) {
      const std::string when = "world " + std::to_string(w.world) + " before stage " + std::to_string(s) +
                               (secrets ? " (secrets)" : "");
      const int cell = CellOfStage(s);
      ASSERT_GE(cell, 0) << when;
      const std::set<int> reach = Reachable(w.entry);
      ExpectReachableDrawn(reach, when);
      ASSERT_TRUE(reach.count(cell)) << when << ": its cell cannot be reached";
      StageSelectData.selectedCell = cell;
      Clear(w.world, s);
      OpenPathsAfterClear(0);
      if (secrets && StageSelectData.cells[cell].secretExit != 0) {
        Secret(w.world, s);
        OpenPathsAfterClear(1);
      }
      ExpectReachableDrawn(Reachable(w.entry), when + ", after");
    }
  }
};

TEST_F(MapOpening, ClearingEveryStageInOrderShowsEachBeforeItCanBeReached) {
  for (bool secrets : {false, true}) {
    for (const WorldFacts& w : kWorlds) {
      InitGameData();
      PlayWorld(w, secrets);
      // The way on: the next-world cell, once the last stage of its route is cleared (world 7's
      // only through the secret exit of stage 7; world 6 and world 8 have none).
      const std::set<int> reach = Reachable(w.entry);
      bool next = false, shop = false;
      for (int i : reach) {
        next |= StageSelectData.cells[i].kind == CellNextWorld;
        shop |= StageSelectData.cells[i].kind == CellShop;
      }
      const bool expectNext = w.world <= 5 || (w.world == 7 && secrets);
      EXPECT_EQ(next, expectNext) << "world " << w.world << (secrets ? " with secrets" : "");
      if (secrets) {
        EXPECT_TRUE(shop) << "world " << w.world;
      }
    }
  }
}

TEST_F(MapOpening, RebuildingFromTheTablesOpensTheSameCells) {
  // A slot loaded with world 3 half cleared: building the map opens what the clears opened.
  InitGameData();
  for (int s : {1, 2, 3, 4}) Clear(3, s);
  Secret(3, 4);
  Build(3, 6, 0);
  for (auto [c, r] : {std::pair{5, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}, {1, 4}, {0, 4}}) {
    EXPECT_TRUE(Cell(c, r).opening == 1 || Cell(c, r).shown == 1) << c << "," << r;
  }
  // Stage 5 is not cleared: the way to stage 6 stays closed.
  EXPECT_EQ(Cell(2, 1).opening, 0);
  EXPECT_EQ(Cell(2, 0).opening, 0);
  // Cells shown from the start are never marked opening again.
  EXPECT_EQ(Cell(0, 4).shown, 1);
  EXPECT_EQ(Cell(0, 4).opening, 0);
}

TEST_F(MapOpening, WhatAClearOrASecretGoalOpens) {
  // World 1 stage 4 at (6,2): clear exit down, secret exit up to the shop.
  Build(1);
  StageSelectData.selectedCell = 2 * kMapColumns + 6;
  OpenPathsAfterClear(1);
  EXPECT_EQ(Cell(6, 1).opening, 1);
  EXPECT_EQ(Cell(6, 0).opening, 0) << "the shop is shown from the start";
  EXPECT_EQ(Cell(6, 3).opening, 0);
  OpenPathsAfterClear(0);
  EXPECT_EQ(Cell(6, 3).opening, 1);
  EXPECT_EQ(Cell(6, 4).opening, 1);
  // Any other goal opens nothing, and a selected cell off the grid is ignored.
  Build(1);
  StageSelectData.selectedCell = 2 * kMapColumns + 6;
  OpenPathsAfterClear(2);
  StageSelectData.selectedCell = 35;
  OpenPathsAfterClear(0);
  StageSelectData.selectedCell = -1;
  OpenPathsAfterClear(1);
  for (const cStageBase& c : StageSelectData.cells) EXPECT_EQ(c.opening, 0);
}

TEST_F(MapOpening, SpreadRunsOnePassInIndexOrderAndStageCellsNeverSpread) {
  // A chain against index order: plot 20 opens up to plot 6, which spreads left only on the next
  // pass; a stage cell that is opening never spreads.
  Build(1);
  for (cStageBase& c : StageSelectData.cells) c = cStageBase{};
  auto set = [](int c, int r, int kind, std::initializer_list<int> open) {
    cStageBase& cell = Cell(c, r);
    cell.kind = kind;
    int i = 0;
    for (int d : open) cell.openExits[i++] = d;
  };
  set(6, 2, CellEmptyPlot, {MapUp});
  set(6, 1, CellPathUpDown, {});
  set(6, 0, CellEmptyPlot, {MapLeft});
  set(5, 0, CellPathAcross, {});
  set(4, 0, CellEmptyPlot, {});
  set(2, 2, CellStage, {MapDown});
  Cell(6, 2).opening = 1;
  Cell(2, 2).opening = 1;
  SpreadMapPaths();
  EXPECT_EQ(Cell(6, 1).opening, 1);
  EXPECT_EQ(Cell(6, 0).opening, 1);
  EXPECT_EQ(Cell(5, 0).opening, 0);
  EXPECT_EQ(Cell(2, 3).opening, 0);
  SpreadMapPaths();
  EXPECT_EQ(Cell(5, 0).opening, 1);
  EXPECT_EQ(Cell(4, 0).opening, 1);
  EXPECT_EQ(Cell(2, 3).opening, 0);
}

TEST_F(MapOpening, WorldOneJoinsTheHubOnceCleared) {
  Build(1);
  EXPECT_EQ(Cell(0, 2).kind, CellWorldSelect);
  EXPECT_EQ(Cell(0, 2).shown, 0);
  EXPECT_EQ(Cell(0, 0).openExits[1], MapNone);
  // A new game: the start plot, the path to stage 1, stage 1 and the shop.
  for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {2, 0}, {6, 0}}) EXPECT_EQ(Cell(c, r).shown, 1) << c << "," << r;
  int shown = 0;
  for (const cStageBase& c : StageSelectData.cells) shown += c.shown;
  EXPECT_EQ(shown, 4);

  Clear(1, 6);  // the boss stage clears world 1
  RebuildWorldClearFlags();  // as the slot load does before the map is built
  Build(1);
  EXPECT_EQ(GameData.worldCleared[0], 1);
  EXPECT_EQ(Cell(0, 0).openExits[1], MapDown);
  EXPECT_EQ(Cell(0, 1).shown, 1);
  EXPECT_EQ(Cell(0, 2).shown, 1);
}

TEST_F(MapOpening, WorldsWithoutALayoutOfTheirOwn) {
  // Below world 1: world 1's layout, no world picture, and the world stays as it is (a slot file's,
  // taken as written). World 9 and above: the test layout, no world picture.
  for (int world : {0, -5}) {
    LunaLog::StartCapture();
    LunaLog::ClearCaptured();
    Build(world);
    for (const std::string& line : LunaLog::Captured())
      EXPECT_EQ(line.find("img/stageselect/world"), std::string::npos) << world << ": " << line;
    LunaLog::StopCapture();
    EXPECT_EQ(StageSelectData.world, world);
    EXPECT_EQ(Cell(2, 0).kind, CellStage);
    EXPECT_EQ(Cell(6, 0).kind, CellShop);
  }
  for (int world : {9, 10, 11, 1000}) {
    LunaLog::StartCapture();
    LunaLog::ClearCaptured();
    Build(world);
    for (const std::string& line : LunaLog::Captured())
      EXPECT_EQ(line.find("img/stageselect/world"), std::string::npos) << world << ": " << line;
    LunaLog::StopCapture();
    EXPECT_EQ(StageSelectData.world, world);
    int stages = 0;
    for (const cStageBase& c : StageSelectData.cells) stages += c.kind == CellStage && c.shown == 1;
    EXPECT_EQ(stages, 7) << world;
    EXPECT_EQ(Cell(5, 0).shown, 0);
    // The tables of a world far beyond them are never read; the map still runs and draws.
    Step(120, BtnRight);
  }
}

}  // namespace map_layouts_test
}  // namespace
