#pragma once
// Snow enemies, icicles and the rolling snowball.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Yukidaruma : public cEnemyObjectBase {
 public:
  Yukidaruma();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class Yukinko : public cEnemyObjectBase {
 public:
  Yukinko();
  void CheckTerrain() override { CheckTerrainTurnAtLedge(); }
  float topSpeed = 0.0f;
};

class YukiKaijuu : public cEnemyObjectBase {
 public:
  YukiKaijuu();
};

class Turara : public cEnemyObjectBase {
 public:
  Turara();
};

class Yukidama : public cEnemyObjectBase {
 public:
  Yukidama();
  int32_t spinAngle = 0;
};
