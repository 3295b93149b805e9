#pragma once
// The talk trigger placed in the maps (factory kind 270): a wide area whose contact step starts
// the conversation of its talk number (`mode`) and whose drawing runs it.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class TalkEvent : public cEnemyObjectBase {
 public:
  TalkEvent();
  int32_t own1 = 0;
  int32_t own2 = 0;
  float npcX = 0.0f;
  float npcY = 0.0f;
  int32_t own5 = 0;
  int32_t npcPose = 0;
  int32_t own7 = 0;
};
