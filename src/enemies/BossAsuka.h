#pragma once
// The boss Asuka, both fights.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Asuka : public cBossBase {
 public:
  Boss_Asuka();
};

class Boss_Asuka02 : public cBossBase {
 public:
  Boss_Asuka02();
  float own1 = 0.0f;
  uint8_t groundShotDone = 0;
  int32_t own3 = 0;
};
