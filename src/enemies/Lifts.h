#pragma once
// Lifts and rails.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Lift_sayuu : public cEnemyObjectBase {
 public:
  Lift_sayuu();
  uint8_t riding = 0;
};

class FallLift : public cEnemyObjectBase {
 public:
  FallLift();
  uint8_t riding = 0;
};

class JougeLift : public cEnemyObjectBase {
 public:
  JougeLift();
  uint8_t riding = 0;
};

class OnTimeFallLift : public cEnemyObjectBase {
 public:
  OnTimeFallLift();
  uint8_t riding = 0;
};

class YukkuriFallLift : public cEnemyObjectBase {
 public:
  YukkuriFallLift();
};

class LineLift : public cEnemyObjectBase {
 public:
  LineLift();
  uint8_t riding = 0;
  int32_t speed = 1;
  uint8_t started = 0;
};

class LineLift_Line : public cEnemyObjectBase {
 public:
  LineLift_Line();
};

class LineLift_Line_Start : public cEnemyObjectBase {
 public:
  LineLift_Line_Start();
};
