#include "core/StageSelectData.h"

StageSelectDataRecord StageSelectData;

bool IsMapNode(int column, int row) {
  return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows && column % 2 == 0 &&
         row % 2 == 0;
}

void WorldStartNode(int world, int& column, int& row) {
  struct Node {
    int column, row;
  };
  // Index = world; 0 is unused.
  static constexpr Node kStart[] = {{0, 0}, {0, 0}, {4, 4}, {4, 0}, {0, 0},
                                    {0, 2}, {6, 2}, {0, 0}, {0, 4}, {0, 0}};
  int w = (world >= 1 && world <= kLastMapWorld) ? world : 1;
  column = kStart[w].column;
  row = kStart[w].row;
}

void PlaceMapCursor(int column, int row) {
  StageSelectData.cursorColumn = column;
  StageSelectData.cursorRow = row;
  StageSelectData.cursorX = MapCursorPixelX(column);
  StageSelectData.cursorY = MapCursorPixelY(row);
}
