#pragma once
// Field enemies: swords, birds, dwarves, boxers and bumpers.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class OkimonoSword : public cEnemyObjectBase {
 public:
  OkimonoSword();
};

class StraightBird : public cEnemyObjectBase {
 public:
  StraightBird();
};

class StraightBird_Big : public cEnemyObjectBase {
 public:
  StraightBird_Big();
};

class Kobitosan : public cEnemyObjectBase {
 public:
  Kobitosan();
};

class PunchUsagi : public cEnemyObjectBase {
 public:
  PunchUsagi();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  int32_t punchCounter = 0;
};

class BiriUsa : public cEnemyObjectBase {
 public:
  BiriUsa();
  int32_t sparkAngle = 0;
};

class TeatimeUsagi : public cEnemyObjectBase {
 public:
  TeatimeUsagi();
};
