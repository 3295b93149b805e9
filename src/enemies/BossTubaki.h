#pragma once
// The boss Tubaki, both fights.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Tubaki : public cBossBase {
 public:
  Boss_Tubaki();
  int32_t drillCount = 0;
  float summonOffset = 0.0f;
};

class Boss_Tubaki02 : public cBossBase {
 public:
  Boss_Tubaki02();
  int32_t aimAngle = 0;
  int32_t objectCount = 0;
  float summonOffset = 0.0f;
};
