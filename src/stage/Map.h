#pragma once
// The map object (sizes), graphics sets (background layers and chip set) and the parallax
// background draw.

class cMapBase {
 public:
  virtual void Unused() {}
  virtual void LoadChipset(int chipset);  // slot 8 from the override list, or left empty

  int widthPx = 0, heightPx = 0;
  float backW = 2048, backH = 1024, midW = 2048, midH = 1024, frontW = 2048, frontH = 1024;
};
extern cMapBase CurrentMap;
extern int GraphicsSetId;  // the graphics set last loaded

void LoadStageGraphics(int set);
// Once per drawn stage frame, before the chips and objects: moves and queues the layers.
void DrawParallaxBackground();

// The chip set image a chip-set override number loads, or null when it loads none.
const char* ChipsetOverridePath(int chipset);
