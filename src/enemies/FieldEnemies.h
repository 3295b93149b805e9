#pragma once
// Field enemies: archers, dogs, the broom hamster, the ice block and the small iron ball.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class ArrowGirl : public cEnemyObjectBase {
 public:
  ArrowGirl();
};

class ChangeIce : public cEnemyObjectBase {
 public:
  ChangeIce();
};

class HoukiHamu : public cEnemyObjectBase {
 public:
  HoukiHamu();
};

class Patainu : public cEnemyObjectBase {
 public:
  Patainu();
  int32_t dropCounter = 0;
};

class Prairiedog : public cEnemyObjectBase {
 public:
  Prairiedog();
};

class MiniTekkyuu : public cEnemyObjectBase {
 public:
  MiniTekkyuu();
  int32_t spinAngle = 0;
};

class Patainu_V : public cEnemyObjectBase {
 public:
  Patainu_V();
};

class Prairiedog_BIG : public cEnemyObjectBase {
 public:
  Prairiedog_BIG();
};
