#pragma once
// Pickups: coins, extra lives, hearts and magic.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Okane : public cEnemyObjectBase {
 public:
  Okane();
};

class OneupItem : public cEnemyObjectBase {
 public:
  OneupItem();
};

class LifeItem : public cEnemyObjectBase {
 public:
  LifeItem();
};

class Medalmaker : public cEnemyObjectBase {
 public:
  Medalmaker();
  uint8_t found = 0;
};

class MagicGet : public cEnemyObjectBase {
 public:
  MagicGet();
};
