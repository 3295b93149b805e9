#pragma once
// The world map's record: the world shown and the cursor on the 7 x 5 grid of cells. The slot
// files keep `world` and the cursor cell; the pixel position follows from the cell.
//
// Cells at an even column and an even row are nodes (the cursor rests only there); the cells
// between them are path pieces.

constexpr int kMapColumns = 7;
constexpr int kMapRows = 5;
constexpr int kLastMapWorld = 9;  // 1..8 are the worlds, 9 selects the test layout

struct StageSelectDataRecord {
  int cursorColumn = 0;  // 0..6
  int cursorRow = 0;     // 0..4
  int cursorX = 45;      // at rest column * 100 + 100
  int cursorY = 45;      // at rest row * 76 + 76
  // The screen's animation, menu and cell fields go here, in front of `world`.
  int world = 1;  // 1..8; 9 and above select the test layout
  int stage = 0;  // stage of the cell under the cursor, 9 for a world-select cell
};
extern StageSelectDataRecord StageSelectData;

inline int MapCursorPixelX(int column) { return column * 100 + 100; }
inline int MapCursorPixelY(int row) { return row * 76 + 76; }

// True for an even column and row inside the grid, the only cells the cursor rests on.
bool IsMapNode(int column, int row);
// The node a world is entered at: the new-game start plot in world 1, the world-select cell
// (where the world doors put the cursor) in worlds 2..8, the first plot of the test layout.
void WorldStartNode(int world, int& column, int& row);
// Puts the cursor at rest on a cell: column, row and the pixel position.
void PlaceMapCursor(int column, int row);
