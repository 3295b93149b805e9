#pragma once
// Other gimmicks: the block the heroine picks up, carries and throws; the spawner that keeps a
// number of objects of one kind alive around it; the wind that pushes her sideways; the snowfall
// emitter; and the armour piece a boss throws, which falls, hurts and carries Smash.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class CareerBlock : public cEnemyObjectBase {
 public:
  CareerBlock();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  int32_t unused = 0;
};

class EnemyMakeObject : public cEnemyObjectBase {
 public:
  EnemyMakeObject();
  void Move() override;
  void Draw() override;
  int32_t count = 0;
  int32_t limit = 10;
};

class FieldWind : public cEnemyObjectBase {
 public:
  FieldWind();
  void CheckTerrain() override;
  void Draw() override;
};

class SnowDrop : public cEnemyObjectBase {
 public:
  SnowDrop();
  void Move() override;
};

class Tubaki_Armor : public cEnemyObjectBase {
 public:
  Tubaki_Armor();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
  int32_t unused1 = 0;
  int32_t unused2 = 0;
};
