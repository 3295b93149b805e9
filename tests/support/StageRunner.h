#pragma once
// Headless stage play for tests and benchmarks: resets the stage records, makes the pools and a
// sprite batch (with a blank 1024 x 1024 test texture, nearest filtering) in every slot the stage
// draws, loads a fixture stage through StageFixture and the game's own RestartStage, feeds the
// buttons and steps UpdateStageScene frame by frame.
//
//   StageRunner run;
//   run.Load(stage);                 // a FixtureStage; world and stage from it, map 1
//   run.Buttons(BtnRight);           // held from the next step on
//   run.Step(120);                   // UpdateInput + UpdateStageScene, 120 times
//   auto q = StageRunner::Quads(26); // what slot 26 collected in the last frame
//
// With the test texture bound, a quad's texture coordinates times 1024 are its source rectangle.
#include <cstdint>
#include <memory>
#include <vector>

#include "support/StageFixture.h"

struct QuadRecord {
  float x, y;          // top-left corner as drawn (the first vertex)
  float w, h;          // extent along the quad's own top and left edges
  float sx, sy, sw, sh;  // source rectangle in image pixels (from the texture coordinates)
  uint32_t argb;
};

class StageRunner {
 public:
  static constexpr int kTestTextureSide = 1024;

  StageRunner();
  ~StageRunner();
  StageRunner(const StageRunner&) = delete;
  StageRunner& operator=(const StageRunner&) = delete;

  // Resets the stage's records: StageState, the talk record, CameraState, the heroine,
  // EventImageState, the checkpoint, MapState's world/stage/map, input, rand (state 1), the pools
  // (all off, rings 0), the lists (emptied) and the boss.
  static void ResetRecords();
  // Gives every slot from 0 to 69 that has no batch one (capacity 6000) and binds the test
  // texture wherever a slot has none.
  void PrepareSlots();

  // Writes the stage, selects it and starts it with RestartStage; CurrentScene becomes 5.
  void Load(const FixtureStage& stage);
  StageFixture& Fixture();

  void Buttons(int buttons);  // SetScriptedButtons
  void Step(int frames = 1);  // each: UpdateInput, UpdateStageScene, then CTexture::UpdateAhead
  int frames() const { return frames_; }

  static std::vector<QuadRecord> Quads(int slot);
  // The helper threads given the time a player gives them: the platform's work after a frame
  // (CTexture::UpdateAhead) until every picture asked for ahead is a texture, for at most 30
  // seconds; the game does not step.
  static void FinishDecodingAhead();

 private:
  std::unique_ptr<StageFixture> fixture_;
  class CTexture* texture_ = nullptr;
  int frames_ = 0;
};
