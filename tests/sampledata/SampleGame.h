#pragma once
// The real game, headless, on the generated sample set: the harness's data folder gets a link to
// every entry of the sample folder, so the data search, the archives and the map files are the
// ones a player's copy reads.
#include <functional>
#include <string>
#include <vector>

#include "support/Harness.h"

class cEnemyObjectBase;

class SampleGame : public GameHarness {
 public:
  SampleGame();
  ~SampleGame();
  // Frames go on being built and handed to the renderer's hook, but the software renderer
  // draws no pixels: the walks need the game's state, not its picture, and run many times
  // faster that way.
  void SkipRasterising();
  // Puts the world map's choice of stage into MapState and starts the stage as the world map
  // does once it has one: the stage sheets, the stage itself, the stage scene.
  // `loadSheets` false keeps the stage sheets already loaded (they are the same for every stage).
  void EnterStage(int world, int stage, bool loadSheets = true);
  // Right held, Jump pressed whenever she stops making headway; up to `frames` frames. Returns
  // true once her committed x reaches `goalX`.
  bool RunRightTo(float goalX, int frames);
  // The galleries place their objects in a row on plain ground: the heroine is put down before
  // every fourth of them in turn (the map loaded afresh each time, out of harm's way) and a second
  // is run there, with them awake and at work; a picture is taken at each stop. Does nothing on
  // the maps that are no galleries (stage 1-5's street and talk hall, stage 1-6's hall and boss
  // maps).
  void TourGallery(int world, int stage, int map);
  // Walks left or right to `x`, jumping as RunRightTo does, and stands still there on the
  // ground; false when she is not there after `frames` frames.
  bool WalkTo(float x, int frames);
  // One press of the buttons (a frame held, a frame released), then `wait` frames.
  void Press(int buttons, int wait = 10);
  // Steps until `done` holds, at most `frames` frames; false when it never did.
  template <typename Done>
  bool StepUntil(Done done, int frames) {
    for (int f = 0; f < frames; ++f) {
      if (done()) return true;
      if (Step(1) != 1) return false;
    }
    return done();
  }
  // With DODEZA_SCREENSHOT_DIR set: runs one frame drawn in full (holding `buttons`) and saves
  // the picture there as NAME.png. Without it nothing happens; the walks call it at the points
  // worth looking at.
  void Screenshot(const std::string& name, int buttons = 0);
  // DODEZA_SCREENSHOT_DIR is set: the walks may step a few extra frames to reach a place worth
  // a picture (never when no pictures are taken, so the plain runs stay as fast).
  static bool Shooting();

 private:
  // Holds the direction `direction` gives each frame, and Jump for a full jump whenever she stops
  // making headway; until `done` holds, at most `frames` frames.
  bool HeadFor(const std::function<int()>& direction, const std::function<bool()>& done, int frames);
  void (*renderTriangles_)(const CTexture*, const std::vector<SpriteVertex>&, int) = nullptr;
  bool skipping_ = false;
};

// Starts a new game in slot 1 through the title's menu and the file select, and waits for the
// world map.
void NewGameToTheWorldMap(SampleGame& game);

// The first object of `kind` in the stage's object list, or none.
const cEnemyObjectBase* FirstOfKind(int kind);

// Where an object of the stage's object list stands and its spawn values.
struct Placed {
  float x;
  int mode, param;
};
// Every object of `kind` in the stage's object list, in list order.
std::vector<Placed> PlacedOfKind(int kind);

// The sample folder the build generated.
std::string SampleDir();

// The map of stage world-stage whose object file places `kind` (the first in the stage's list);
// 0 when none does.
int MapPlacingKind(int world, int stage, int kind);
