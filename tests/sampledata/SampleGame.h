#pragma once
// The real game, headless, on the generated sample set: the harness's data folder gets a link to
// every entry of the sample folder, so the data search, the archives and the map files are the
// ones a player's copy reads.
#include <string>

#include "support/Harness.h"

class SampleGame : public GameHarness {
 public:
  SampleGame();
  // Puts the world map's choice of stage into MapState and starts the stage as the world map
  // does once it has one: the stage sheets, the stage itself, the stage scene.
  void EnterStage(int world, int stage);
  // Right held, Jump pressed whenever she stops making headway; up to `frames` frames. Returns
  // true once her committed x reaches `goalX`.
  bool RunRightTo(float goalX, int frames);
};

// The sample folder the build generated.
std::string SampleDir();
