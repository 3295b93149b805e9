/*
 * Holds the one running stage record and its reset, and marks a moon shard in GameData's stage
 * table for the stage in play.
 */
#include "stage/StageState.h"

#include "core/GameData.h"
#include "stage/MapState.h"

StageStateRecord StageState;

void ResetStageState() { StageState = StageStateRecord{}; }

bool StageTableIndex(int world, int stage, int& index) {
  // World 2, stage 3 gives 10 * 1 + 3 = 13; the 64-bit sum cannot overflow before the range check.
  int64_t i = 10 * (static_cast<int64_t>(world) - 1) + stage;
  if (i < 0 || i >= kStageTableSize) return false;
  index = static_cast<int>(i);
  return true;
}

void MarkStageMoonShard() {
  int i = 0;
  if (MapState.moonShardTaken == 1 && StageTableIndex(MapState.world, MapState.stage, i)) GameData.moonShard[i] = 1;
}
