#pragma once
// The boss Hina, the race.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Hina : public cBossBase {
 public:
  Boss_Hina();
  int32_t own1 = 0;
  float own2 = 0.0f;
};
