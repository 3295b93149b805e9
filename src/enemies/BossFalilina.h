#pragma once
// The boss Falilina, the final boss.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Falilina : public cBossBase {
 public:
  Boss_Falilina();
  int32_t aimAngle = 0;
  int32_t circleAngle = 0;
  int32_t spriteCounter = 0;
};
