#pragma once
// The sheep and the sheep spawner.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class HitujiShituji : public cEnemyObjectBase {
 public:
  HitujiShituji();
  float targetSpeed = 0.0f;
};

class Hituji_Start : public cEnemyObjectBase {
 public:
  Hituji_Start();
};
