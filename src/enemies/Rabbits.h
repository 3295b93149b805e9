#pragma once
// The rabbit family (factory kinds 1-11).
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class NormalUsagi : public cEnemyObjectBase {
 public:
  NormalUsagi();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KuroUsagi : public cEnemyObjectBase {
 public:
  KuroUsagi();
  void CheckTerrain() override { CheckTerrainTurnAtLedge(); }
};

class AkaUsagi : public cEnemyObjectBase {
 public:
  AkaUsagi();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  int32_t wallFrames = 0;
};

class PinkUsagi : public cEnemyObjectBase {
 public:
  PinkUsagi();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MurasakiUsagi : public cEnemyObjectBase {
 public:
  MurasakiUsagi();
};

class AoUsagi : public cEnemyObjectBase {
 public:
  AoUsagi();
  void Move() override { MoveByVelocityOnly(); }
};

class RibonUsagi : public cEnemyObjectBase {
 public:
  RibonUsagi();
  void Move() override { MoveByVelocityOnly(); }
};

class MidoriUsagi : public cEnemyObjectBase {
 public:
  MidoriUsagi();
  void Move() override { MoveByVelocityOnly(); }
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KiUsagi : public cEnemyObjectBase {
 public:
  KiUsagi();
};

class BigBallUsagi : public cEnemyObjectBase {
 public:
  BigBallUsagi();
  void Move() override { MoveByVelocityOnly(); }
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class DossunUsagi : public cEnemyObjectBase {
 public:
  DossunUsagi();
};
