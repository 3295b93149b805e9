// The world map's record and cells: building a world from its layout and opening paths as
// stages are cleared.
#include "core/StageSelectData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "core/SaveData.h"
#include "core/WorldLayouts.h"

StageSelectDataRecord StageSelectData;

namespace {

constexpr int kMapSheetSlot = 50;
constexpr int kWorldPictureSlot = 51;
constexpr int kTalkSystemSlot = 38;
constexpr int kLastPictureWorld = 8;

// Marks the two cells along a direction as opening, unless they are shown already. A step that
// would leave the grid, or wrap round into the next row, opens nothing.
void OpenDirection(StageSelectDataRecord& map, int from, int direction) {
  int dc, dr;
  if (from < 0 || from >= kMapCells || !MapDirectionStep(direction, dc, dr)) return;
  const int column = from % kMapColumns, row = from / kMapColumns;
  for (int step = 1; step <= 2; ++step) {
    cStageBase* cell = MapCellAt(map, column + dc * step, row + dr * step);
    if (cell && cell->shown == 0) cell->opening = 1;
  }
}

void ResetAnimCounters(StageSelectDataRecord& map) {
  for (cStageBase& cell : map.cells) cell.animCounter = 0;
}

}  // namespace

bool MapDirectionStep(int direction, int& dc, int& dr) {
  dc = dr = 0;
  switch (direction) {
    case MapDown: dr = 1; return true;
    case MapLeft: dc = -1; return true;
    case MapRight: dc = 1; return true;
    case MapUp: dr = -1; return true;
    default: return false;
  }
}

bool IsMapNode(int column, int row) {
  return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows && column % 2 == 0 &&
         row % 2 == 0;
}

void PlaceMapCursor(int column, int row, StageSelectDataRecord& map) {
  map.cursorColumn = column;
  map.cursorRow = row;
  // A cell far off the grid (a slot file's, taken as written) lies far off the screen; its pixel
  // position stops well inside an int, so that drawing at it and walking from it never overflow.
  const auto pixel = [](int64_t cell, int64_t size) {
    constexpr int64_t kFarOff = 1 << 24;
    return static_cast<int>(std::clamp<int64_t>(cell * size + size, -kFarOff, kFarOff));
  };
  map.cursorX = pixel(column, 100);
  map.cursorY = pixel(row, 76);
}

cStageBase* MapCellAt(StageSelectDataRecord& map, int column, int row) {
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return nullptr;
  return &map.cells[row * kMapColumns + column];
}

int MapStageFlag(const int* table, int world, int stage) {
  // Worked out wide: a world taken as written from a slot file may be anything.
  const int64_t index = 10 * (static_cast<int64_t>(world) - 1) + stage;
  return (index >= 0 && index < kStageTableSize) ? table[index] : 0;
}

void ShutMapMenu(StageSelectDataRecord& map) {
  map.menuOpen = 0;
  map.confirmOpen = 0;
  map.menuCursor = 0;
  map.menuFrames = 0;
}

void ResetMapMenu(StageSelectDataRecord& map) {
  map.cursorAnim = 0;
  ShutMapMenu(map);
}

void InitStageCells(StageSelectDataRecord& map) { map = StageSelectDataRecord{}; }

void InitStageSelect() {
  StageSelectDataRecord& map = StageSelectData;
  ReleaseSpriteSlot(kMapSheetSlot);
  LoadSpriteFile("img/stageselect/stageselect.png", kMapSheetSlot, 600);
  // Every game start loads it again; the previous load is let go first.
  ReleaseSpriteSlot(kTalkSystemSlot);
  LoadSpriteFile("img/talk/talksystem.png", kTalkSystemSlot, 600);
  for (int i = 0; i < kMapCells; ++i) {
    int column = i % kMapColumns, row = i / kMapColumns;
    map.cells[i].SetPosition(&column, &row);
  }
}

void BuildWorldMap(StageSelectDataRecord& map) {
  // A world below the first (a slot file's, taken as written) is drawn with world 1's layout and
  // no picture, 9 and above with the test layout; the world itself stays as it is.
  for (cStageBase& cell : map.cells) {
    cell.shown = 0;
    cell.animCounter = 0;
    cell.opening = 0;
    cell.kind = CellNone;
    cell.stage = 0;
    for (int& e : cell.openExits) e = MapNone;
    for (int& e : cell.clearExits) e = MapNone;
    cell.secretExit = MapNone;
  }

  ReleaseSpriteSlot(kWorldPictureSlot);
  if (map.world >= 1 && map.world <= kLastPictureWorld) {
    char path[40];
    std::snprintf(path, sizeof path, "img/stageselect/world%02d.png", map.world);
    LoadSpriteFile(path, kWorldPictureSlot, 600);
  }

  const WorldLayout& layout = LayoutOfWorld(map.world);
  for (int i = 0; i < layout.count; ++i) {
    const LayoutCell& l = layout.cells[i];
    cStageBase* cell = MapCellAt(map, l.column, l.row);
    if (!cell) continue;
    cell->kind = l.kind;
    if (l.kind == CellShop)
      cell->shopId = l.number;
    else
      cell->stage = l.number;
    cell->shown = l.shown ? 1 : 0;
    for (int e = 0; e < 3; ++e) cell->openExits[e] = l.openExits[e];
    for (int e = 0; e < 2; ++e) cell->clearExits[e] = l.clearExits[e];
    cell->secretExit = l.secretExit;
  }
  // Once world 1 is cleared its start joins the world-select cell below it.
  if (map.world == 1 && GameData.worldCleared[0] == 1) {
    map.cells[0].openExits[1] = MapDown;
    MapCellAt(map, 0, 1)->shown = 1;
    MapCellAt(map, 0, 2)->shown = 1;
  }

  RebuildWorldClearFlags();
  RefreshMapPaths(map);
}

void RefreshMapPaths(StageSelectDataRecord& map) {
  ResetAnimCounters(map);
  for (int i = 0; i < kMapCells; ++i) {
    const cStageBase& cell = map.cells[i];
    if (cell.kind != CellStage) continue;
    if (MapStageFlag(GameData.stageClear, map.world, cell.stage) == 1)
      for (int d : cell.clearExits) OpenDirection(map, i, d);
    if (MapStageFlag(GameData.secretGoal, map.world, cell.stage) == 1) OpenDirection(map, i, cell.secretExit);
  }
  SpreadMapPaths(map);
}

void SpreadMapPaths(StageSelectDataRecord& map) {
  ResetAnimCounters(map);
  // One pass: a cell that starts opening behind the pass spreads on the next call.
  for (int i = 0; i < kMapCells; ++i) {
    const cStageBase& cell = map.cells[i];
    if (cell.kind == CellStage || cell.opening != 1) continue;
    for (int d : cell.openExits) OpenDirection(map, i, d);
  }
}

void OpenPathsAfterClear(int goal, StageSelectDataRecord& map) {
  const int i = map.selectedCell;
  if (i >= 0 && i < kMapCells) {
    const cStageBase& cell = map.cells[i];
    if (goal == 0)
      for (int d : cell.clearExits) OpenDirection(map, i, d);
    else if (goal == 1)
      OpenDirection(map, i, cell.secretExit);
  }
  RebuildWorldClearFlags();
  SpreadMapPaths(map);
}
