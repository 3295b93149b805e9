/*
 * Turns map chip ids into 40 × 40 boxes with collision flags and a sheet cell, and draws them. The
 * kChipRows runs are unfolded on first use into a table indexed by id, which GetMapChipInfo reads.
 * CreateMapChip copies an id's flags onto a new chip, sets its box through SetPosition, appends it
 * to ObjectLists::MapChips and marks the chip grid stale. Each frame, Draw takes the chip's
 * picture from its drawId.
 */
#include "stage/MapChip.h"

#include "core/SpriteSlots.h"
#include "stage/CameraState.h"
#include "stage/MapChipIndex.h"
#include "stage/ObjectLists.h"

namespace {
enum ChipFlag : unsigned { kSolid = 1, kOneWay = 2, kIce = 4, kSlopeUp = 8, kSlopeDown = 16 };

// One row per run of ids: the source cell is (x0 + 40 * (id - first), y) in the sheet.
struct ChipRow {
  // first and last are inclusive. The rows are scanned in order and the first row that contains
  // the id wins.
  int first, last;
  unsigned flags;
  int slot;
  int x0, y;
};

// x0 is the cell of the run's first id.
constexpr ChipRow kChipRows[] = {
    {1, 3, kSolid, 8, 0, 0},
    {4, 4, kSolid | kSlopeUp, 8, 120, 0},
    {5, 5, kSolid | kSlopeDown, 8, 160, 0},
    {6, 11, kSolid, 8, 0, 80},
    {12, 13, kSolid, 8, 240, 0},
    {21, 21, kSolid, 8, 0, 40},
    {22, 22, 0, 8, 40, 40},
    {23, 25, kSolid, 8, 80, 40},
    {26, 26, kSolid, 8, 0, 120},
    {27, 27, 0, 8, 40, 120},
    {28, 28, kSolid, 8, 80, 120},
    {32, 33, kSolid, 8, 240, 40},
    {46, 48, kSolid, 8, 0, 160},
    {50, 50, kSolid, 11, 0, 0},
    {51, 51, kSolid, 11, 120, 0},
    {52, 52, kSolid | kIce, 11, 160, 0},
    {53, 55, kSolid, 11, 240, 0},
    {56, 56, kSolid | kIce, 11, 120, 40},
    {57, 57, kSolid | kIce, 11, 160, 40},
    {58, 58, kSolid | kIce, 11, 120, 80},
    {59, 59, kSolid | kIce, 11, 160, 80},
    {60, 65, kSolid, 11, 200, 40},
    {66, 71, kSolid, 11, 200, 80},
    {72, 72, kSolid, 11, 440, 40},
    {73, 73, kSolid, 11, 440, 80},
    {84, 86, kSolid, 11, 0, 120},
    {87, 90, kSolid, 11, 320, 160},
    {100, 102, kOneWay, 11, 120, 120},
    {103, 103, kOneWay, 11, 160, 160},
    {104, 106, kSolid, 11, 0, 160},
    {107, 107, kSolid, 11, 320, 200},
    {110, 110, kSolid, 11, 440, 200},
    {120, 120, 0, 11, 120, 160},
    {124, 126, kSolid, 11, 0, 200},
    {127, 130, kSolid, 11, 320, 240},
    {200, 203, kOneWay, 11, 240, 120},
    {204, 204, kOneWay | kIce, 11, 400, 120},
    {205, 206, kOneWay, 11, 240, 160},
    {207, 207, kOneWay, 11, 440, 120},
};
}  // namespace

namespace {
// Example: id 8 falls in the row 6..11 with x0 0 and y 80. Its cell is therefore srcX = 0 + 40 ×
// (8 − 6) = 80 and srcY = 80. An id in no row, such as 14 or 0, gets zeroed info with creates
// false.
MapChipInfo InfoFromRows(int id) {
  for (const ChipRow& row : kChipRows) {
    if (id < row.first || id > row.last) continue;
    MapChipInfo info{};
    info.creates = true;
    info.solid = (row.flags & kSolid) ? 1 : 0;
    info.oneWay = (row.flags & kOneWay) ? 1 : 0;
    info.ice = (row.flags & kIce) ? 1 : 0;
    info.slopeUp = (row.flags & kSlopeUp) ? 1 : 0;
    info.slopeDown = (row.flags & kSlopeDown) ? 1 : 0;
    info.slot = row.slot;
    info.srcX = static_cast<float>(row.x0 + TileSize * (id - row.first));
    info.srcY = static_cast<float>(row.y);
    return info;
  }
  return MapChipInfo{};
}

// The rows unfolded once into one entry per id, for the draw of every visible chip.
struct ChipInfoTable {
  // The table is sized to kMapChipMaxId + 1 so an id indexes it directly.
  MapChipInfo byId[kMapChipMaxId + 1];
  ChipInfoTable() {
    for (int id = 0; id <= kMapChipMaxId; ++id) byId[id] = InfoFromRows(id);
  }
};
const ChipInfoTable& InfoTable() {
  static const ChipInfoTable table;
  return table;
}
}  // namespace

MapChipInfo GetMapChipInfo(int id) {
  if (id < 1 || id > kMapChipMaxId) return MapChipInfo{};
  return InfoTable().byId[id];
}

// The box is a square of side 2 × half around the centre. For example, half 20 at (100, 60) gives
// left 80, right 120, top 40 and bottom 80. The grid is told only after the box is updated.
void cMapHitObjectBase::SetPosition(int& px, int& py) {
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  top = y - static_cast<float>(half);
  left = x - static_cast<float>(half);
  right = x + static_cast<float>(half);
  bottom = y + static_cast<float>(half);
  MapChipMoved(this);
}

void cMapHitObjectBase::Draw() {
  // The picture follows drawId, so a chip keeps its look whatever flags it carries.
  MapChipInfo info = GetMapChipInfo(drawId);
  // The slot comes from drawId alone: ids below 50 use slot 8 and the rest use 11. The source cell
  // still comes from the table.
  int slot = drawId < 50 ? 8 : 11;
  CSprite2D* sprite = SlotSprite(slot);
  // An empty slot draws nothing.
  if (!sprite) return;
  rect src{info.srcX, info.srcY, 40.0f, 40.0f};
  // The 40 × 40 picture is centred on the chip whatever half is.
  rect dst{x - CameraState.x - 20.0f, y - CameraState.y - 20.0f, 40.0f, 40.0f};
  sprite->DrawSquare(&dst, 32767.0f, &src, 0xFFFFFFFFu, 1);
}

cMapHitObjectBase* CreateMapChip(int id, float x, float y) {
  MapChipInfo info = GetMapChipInfo(id);
  if (!info.creates) return nullptr;
  // The chip is allocated here, and its pointer is kept only in MapChips.
  auto* chip = new cMapHitObjectBase();
  chip->half = 20;
  int ix = static_cast<int>(x);
  int iy = static_cast<int>(y);
  // SetPosition truncates each coordinate toward zero, so 99.7 becomes 99. The chip is not in
  // MapChips yet, so the grid treats it as an unfiled chip and marks itself stale.
  chip->SetPosition(ix, iy);
  chip->id = id;
  chip->drawId = id;
  chip->solid = info.solid;
  chip->oneWay = info.oneWay;
  chip->ice = info.ice;
  chip->slopeUp = info.slopeUp;
  chip->slopeDown = info.slopeDown;
  ObjectLists::MapChips.push_back(chip);
  // The next lookup files the grid again, with this chip at its new position.
  MapChipsChanged();
  return chip;
}
