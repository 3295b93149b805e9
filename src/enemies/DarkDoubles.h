#pragma once
// The dark doubles (factory kinds 421-424).
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class DarkAsuka : public cEnemyObjectBase {
 public:
  DarkAsuka();
  void CheckTerrain() override { CheckTerrainMapAndShots(); }
  int32_t prevGraphic = 0;
};

class DarkTubaki : public cEnemyObjectBase {
 public:
  DarkTubaki();
  void CheckTerrain() override { CheckTerrainShotsOnly(); }
};

class DarkHina : public cEnemyObjectBase {
 public:
  DarkHina();
  void CheckTerrain() override { CheckTerrainMapAndShots(); }
};

class DarkLusha : public cEnemyObjectBase {
 public:
  DarkLusha();
  void CheckTerrain() override { CheckTerrainShotsOnly(); }
};
