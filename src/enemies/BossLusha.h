#pragma once
// The boss Lusha.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Lusha : public cBossBase {
 public:
  Boss_Lusha();
};
