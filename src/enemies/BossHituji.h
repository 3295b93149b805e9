#pragma once
// The boss the sheep-count boss.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Hituji : public cBossBase {
 public:
  Boss_Hituji();
};
