#pragma once
// Desert enemies.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Hebisan : public cEnemyObjectBase {
 public:
  Hebisan();
  void Move() override { MoveByVelocityOnly(); }
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class SabakuTori : public cEnemyObjectBase {
 public:
  SabakuTori();
  float topSpeed = 0.0f;
};

class SabakuKaijuu : public cEnemyObjectBase {
 public:
  SabakuKaijuu();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class SabakuArijigoku : public cEnemyObjectBase {
 public:
  SabakuArijigoku();
  int32_t rise = 0;
};

class SabakuSaboten : public cEnemyObjectBase {
 public:
  SabakuSaboten();
  void SetPosition(int& px, int& py) override { SetPositionNoLift(px, py); }
  uint8_t extended = 0;
  int32_t own2 = 0;
  int32_t own3 = 0;
};
