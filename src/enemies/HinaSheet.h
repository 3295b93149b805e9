#pragma once
// The frame table of the Hina sprite sheet ("img/hina.png"), shared by every character drawn
// from that sheet: the race boss, the second Hina fight and Lusha's companion.
#include <cstdint>

// One source cell of the sheet and where it sits against the character's centre: the quad's
// top-left on screen is centre - camera - (offsetX, offsetY); the destination has the cell's size.
struct HinaSheetCell {
  int32_t srcX = 0, srcY = 0;
  int32_t width = 0, height = 0;
  int32_t offsetX = 0, offsetY = 0;
};

// The cell to draw for `anim` at `animCounter`. An animated row first sets a counter that has
// reached its wrap value back to 0 (that is why the counter is written), then picks frame
// counter / period. False, with the counter and `out` untouched, for an anim without a row:
// such an anim draws nothing.
bool LookupHinaSheet(int32_t anim, int32_t& animCounter, HinaSheetCell& out);

// True when `anim` has a row in the table.
bool HasHinaSheetRow(int32_t anim);
