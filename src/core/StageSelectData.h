#pragma once
// The world map's record: the world shown, the cursor on the 7 x 5 grid of cells, the screen's
// animation and menu state, and the 35 cells. The slot files keep `world` and the cursor cell;
// the pixel position follows from the cell.
//
// Cells at an even column and an even row are nodes (the cursor rests only there); the cells
// between them are path pieces. A cursor move crosses a path piece and the next node.
//
// The layouts of the eight worlds and the test layout are compiled in (WorldLayouts.cpp). Paths
// open when a stage is cleared or left by its secret goal: the cells an exit leads to are marked
// `opening` and fade in on the map.

constexpr int kMapColumns = 7;
constexpr int kMapRows = 5;
constexpr int kMapCells = kMapColumns * kMapRows;

// What a cell is; 0 is an empty cell, never drawn.
enum CellKind {
  CellNone = 0,
  CellPathAcross = 1,
  CellPathUpDown = 2,
  CellEmptyPlot = 3,
  CellStage = 4,
  CellShop = 5,
  CellNextWorld = 6,
  CellPreviousWorld = 7,
  CellWorldSelect = 8,
  CellTallStage = 10,
};

// An exit of a cell; 0 is none.
enum MapDirection { MapNone = 0, MapDown = 1, MapLeft = 2, MapRight = 3, MapUp = 4 };

// One cell of the grid.
class cStageBase {
 public:
  virtual ~cStageBase() = default;
  virtual void SetPosition(int* c, int* r) {
    column = *c;
    row = *r;
  }
  virtual void DrawIcon();  // the moon-shard icon under a stage node
  virtual void Draw();      // fades the cell in and draws it by kind
  virtual void Idle() {}
  virtual void Sparkle();  // a sparkle every 8th frame while the cell fades in

  int stage = 0;     // the stage a stage cell enters
  int kind = 0;      // CellKind
  int column = 0;
  int row = 0;
  int shopId = 100;  // the shop a shop cell opens
  unsigned char shown = 0;  // drawn at full alpha
  int openExits[3] = {};    // MapDirection: always open; an opening non-stage cell spreads along them
  int clearExits[2] = {};   // open once the stage is cleared
  int secretExit = 0;       // opens once the stage's secret goal is found
  int animCounter = 0;
  int alpha = 0;                // 0..255, the fade-in; never reset
  unsigned char opening = 0;  // being revealed
};

struct StageSelectDataRecord {
  int cursorColumn = 0;  // 0..6
  int cursorRow = 0;     // 0..4
  int cursorX = 45;      // at rest column * 100 + 100
  int cursorY = 45;      // at rest row * 76 + 76
  int overlayAlpha = 0;  // pulsing overlay of world 7
  unsigned char overlayRising = 1;
  int hintAlpha = 0;  // idle hint strip, 0..255
  unsigned char hintRising = 0;
  int cursorAnim = 0;  // 0..47
  int moveFrames = 0;
  unsigned char moving = 0;
  unsigned char shopOpen = 0;  // the shop runs over the map
  int idleFrames = 0;          // since the map was last acted on, up to 10000
  int moveDirection = 0;       // MapDirection of the running move
  unsigned char menuOpen = 0;
  unsigned char confirmOpen = 0;  // the menu's yes/no level
  int menuCursor = 0;
  int menuFrames = 0;  // since the menu or its yes/no level opened, up to 100
  unsigned char entering = 0;          // a stage start is under way
  unsigned char returningToTitle = 0;  // a return to the title is under way
  int noticeFrames = 0;                // the notice picture after a stage clear
  cStageBase cells[kMapCells];         // cell i at column i % 7, row i / 7
  int selectedCell = 0;                // row * 7 + column of the cell last confirmed
  int world = 1;        // 1..8; 9 and above select the test layout
  int stage = 0;        // stage of the cell under the cursor, 9 for a world-select cell
  int framesSinceMove = 0;  // since the cursor last stopped, up to 1000
};
extern StageSelectDataRecord StageSelectData;

// The column and row step of a MapDirection (one cell); false and no step for anything else.
bool MapDirectionStep(int direction, int& dc, int& dr);
// True for an even column and row inside the grid, the only cells the cursor rests on.
bool IsMapNode(int column, int row);
// Puts the cursor at rest on a cell: column, row and the pixel position (column x 100 + 100,
// row x 76 + 76; a cell far off the grid stops far off the screen).
void PlaceMapCursor(int column, int row, StageSelectDataRecord& map = StageSelectData);
// The cell at a column and row, or null outside the grid.
cStageBase* MapCellAt(StageSelectDataRecord& map, int column, int row);
// A stage-table flag (stageClear, secretGoal, moonShard) of a stage of the map's world; 0 for a
// world or stage whose entry lies outside the table.
int MapStageFlag(const int* table, int world, int stage);

// The map's menu shut: menu, yes/no level, menu cursor and menu frames back to 0.
void ShutMapMenu(StageSelectDataRecord& map);
// The same and the cursor animation, on the way back to the title.
void ResetMapMenu(StageSelectDataRecord& map = StageSelectData);

// Static construction of the record: every field at its start value.
void InitStageCells(StageSelectDataRecord& map = StageSelectData);
// Once per game start: the map's sheets (slots 50 and 38) and each cell's column and row.
void InitStageSelect();
// Lays out the current world (a world below 1 becomes world 1), loads its picture into slot 51
// and opens what the stage tables have opened.
void BuildWorldMap(StageSelectDataRecord& map = StageSelectData);
// Opens the exits of every cleared or secretly left stage, then one SpreadMapPaths.
void RefreshMapPaths(StageSelectDataRecord& map = StageSelectData);
// One pass in index order: each opening non-stage cell opens along its open exits.
void SpreadMapPaths(StageSelectDataRecord& map = StageSelectData);
// After a stage clear: goal 0 opens the clear exits of `selectedCell`, goal 1 its secret exit,
// any other goal nothing; then RebuildWorldClearFlags and SpreadMapPaths.
void OpenPathsAfterClear(int goal, StageSelectDataRecord& map = StageSelectData);
