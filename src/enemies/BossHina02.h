#pragma once
// The boss Hina, the second fight.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Hina02 : public cBossBase {
 public:
  Boss_Hina02();
};
