#pragma once
// Map chips: one 40 x 40 box per filled cell of Map.dat, kept in ObjectLists::MapChips.
#include <cstdint>

constexpr int TileSize = 40;
constexpr int kMapChipMaxId = 207;

class cMapHitObjectBase {
 public:
  virtual ~cMapHitObjectBase() = default;  // safe to delete through any pointer
  virtual void SetPosition(int& px, int& py);  // x, y and the box from half; tells the chip grid
  virtual void Draw();                         // the chip's picture at its place minus the camera

  int32_t id = 0;
  float x = 0, y = 0;  // centre, map pixels
  int32_t half = 20;
  int32_t drawId = 0;
  float top = 0, left = 0, right = 0, bottom = 0;
  uint8_t solid = 0;
  uint8_t oneWay = 0;
  uint8_t ice = 0;
  uint8_t slopeUp = 0;
  uint8_t slopeDown = 0;
};

// What an id makes: flags, sprite slot (8 the stage's chip set, 11 the common sheet) and
// the source cell in that sheet. `creates` is false for ids that leave the cell empty.
struct MapChipInfo {
  bool creates;
  uint8_t solid, oneWay, ice, slopeUp, slopeDown;
  int slot;
  float srcX, srcY;
};
// Info for an id; ids outside 1..207 create nothing.
MapChipInfo GetMapChipInfo(int id);

// A chip for the id at (x, y) (truncated to integers), appended to MapChips; returns it,
// or null for an id that creates nothing.
cMapHitObjectBase* CreateMapChip(int id, float x, float y);
