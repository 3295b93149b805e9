#pragma once
// The compiled-in layouts of the world map: worlds 1 to 8 and the test layout.
#include <cstdint>

struct LayoutCell {
  int8_t column, row;
  int8_t kind;         // CellKind
  int16_t number;      // the stage a stage cell enters, or the shop a shop cell opens
  bool shown;          // shown from the start
  int8_t openExits[3];   // MapDirection, 0 = none
  int8_t clearExits[2];
  int8_t secretExit;
};

struct WorldLayout {
  const LayoutCell* cells;
  int count;
};

constexpr int kTestLayoutWorld = 9;
// The layout of a world: 1..8 their own, 9 and above the test layout, anything below 1 world 1.
const WorldLayout& LayoutOfWorld(int world);
