#pragma once
// The nine bosses. Each has its construction values (Bosses.cpp) and the base operations; its
// fight, drawing, event script and voices come with its behaviour.
#include <cstdint>

#include "stage/BossBase.h"

class Boss_Asuka : public cBossBase {
 public:
  Boss_Asuka();
};

class Boss_Tubaki : public cBossBase {
 public:
  Boss_Tubaki();
  int32_t drillCount = 0;
  float summonOffset = 0.0f;
};

class Boss_Hina : public cBossBase {
 public:
  Boss_Hina();
  int32_t own1 = 0;
  float own2 = 0.0f;
};

class Boss_Asuka02 : public cBossBase {
 public:
  Boss_Asuka02();
  float own1 = 0.0f;
  uint8_t groundShotDone = 0;
  int32_t own3 = 0;
};

class Boss_Tubaki02 : public cBossBase {
 public:
  Boss_Tubaki02();
  int32_t aimAngle = 0;
  int32_t objectCount = 0;
  float summonOffset = 0.0f;
};

class Boss_Hina02 : public cBossBase {
 public:
  Boss_Hina02();
};

class Boss_Lusha : public cBossBase {
 public:
  Boss_Lusha();
};

class Boss_Hituji : public cBossBase {
 public:
  Boss_Hituji();
};

class Boss_Falilina : public cBossBase {
 public:
  Boss_Falilina();
  int32_t aimAngle = 0;
  int32_t circleAngle = 0;
  int32_t spriteCounter = 0;
};

// Construction values of a boss, by factory kind 301-309.
struct BossConstructorValues {
  int32_t kind;
  float hp, maxHp, maxFall;
  int32_t hitRadius, halfWidth, halfHeight;
  int32_t lifeIcons;
  uint8_t reverseAtWall;
};
// The row for a boss kind; null outside 301-309.
const BossConstructorValues* FindBossConstructorValues(int kind);
