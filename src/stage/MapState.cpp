#include "stage/MapState.h"

#include "core/GameData.h"
#include "stage/Player.h"

MapStateRecord MapState;

void SetCheckpoint(float x, float y) {
  constexpr int kSmallForm = 5;
  CheckpointRecord& c = GameData.Checkpoint;
  c.set = 1;
  c.world = MapState.world;
  c.stage = MapState.stage;
  c.map = MapState.map;
  c.x = x;
  // The small form's centre sits lower than the normal form's; the restart spot is kept at
  // the height she will stand at.
  c.y = Player.magic == kSmallForm ? y - 20.0f : y;
  if (MapState.moonShardTaken == 1) c.moonShardTaken = 1;
}
