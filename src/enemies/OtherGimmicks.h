#pragma once
// Other gimmicks: the carried block, the spawner, wind, snowfall and the thrown armour.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class CareerBlock : public cEnemyObjectBase {
 public:
  CareerBlock();
  int32_t unused = 0;
};

class EnemyMakeObject : public cEnemyObjectBase {
 public:
  EnemyMakeObject();
  int32_t count = 0;
  int32_t limit = 10;
};

class FieldWind : public cEnemyObjectBase {
 public:
  FieldWind();
};

class SnowDrop : public cEnemyObjectBase {
 public:
  SnowDrop();
};

class Tubaki_Armor : public cEnemyObjectBase {
 public:
  Tubaki_Armor();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  int32_t unused1 = 0;
  int32_t unused2 = 0;
};
