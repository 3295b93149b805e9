#pragma once
// Castle enemies, ladders, the chandelier and conveyor belts.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Armor : public cEnemyObjectBase {
 public:
  Armor();
  float bladeX = 0.0f;
  float bladeY = 0.0f;
};

class GorstUsagi : public cEnemyObjectBase {
 public:
  GorstUsagi();
};

class Meidosan : public cEnemyObjectBase {
 public:
  Meidosan();
};

class WallHand : public cEnemyObjectBase {
 public:
  WallHand();
};

class Hasigo : public cEnemyObjectBase {
 public:
  Hasigo();
};

class HasigoChain : public cEnemyObjectBase {
 public:
  HasigoChain();
};

class Shanderia : public cEnemyObjectBase {
 public:
  Shanderia();
};

class BeltConvear : public cEnemyObjectBase {
 public:
  BeltConvear();
  int32_t beltFrame = 0;
};
