#pragma once
// Which world, stage and map are current, and where a pending door leads.
#include <cstdint>

struct MapStateRecord {
  int32_t world = 1;
  int32_t stage = 1;
  int32_t map = 1;
  int32_t doorMap = 1;
  int32_t doorX = 10;
  int32_t doorY = 10;
  uint8_t moonShardTaken = 0;
  // The background parallax state is added beside these fields by the map loader.
};
extern MapStateRecord MapState;
