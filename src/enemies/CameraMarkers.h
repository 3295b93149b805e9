#pragma once
// Camera markers, darkness, the invincibility marker and the staff roll.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class CaremaStartObj : public cEnemyObjectBase {
 public:
  CaremaStartObj();
};

class CaremaStopObj : public cEnemyObjectBase {
 public:
  CaremaStopObj();
};

class CaremaScrollChange : public cEnemyObjectBase {
 public:
  CaremaScrollChange();
};

class Kurayami : public cEnemyObjectBase {
 public:
  Kurayami();
  uint8_t dark = 1;
  int32_t darkAlpha = 150;
  int32_t lightAlpha = 150;
};

class StaffRollEnd : public cEnemyObjectBase {
 public:
  StaffRollEnd();
};

class PlayerMuteki : public cEnemyObjectBase {
 public:
  PlayerMuteki();
};

class StaffRoll01 : public cEnemyObjectBase {
 public:
  StaffRoll01();
};

class StaffRoll02 : public cEnemyObjectBase {
 public:
  StaffRoll02();
};

class StaffRoll03 : public cEnemyObjectBase {
 public:
  StaffRoll03();
};
