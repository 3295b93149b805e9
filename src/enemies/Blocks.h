#pragma once
// Switch blocks and breakable blocks.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class ApeearBlockSwitch : public cEnemyObjectBase {
 public:
  ApeearBlockSwitch();
  int32_t alpha = 100;
  uint8_t alphaRising = 0;
  uint8_t pressed = 0;
};

class ApeearBlock : public cEnemyObjectBase {
 public:
  ApeearBlock();
};

class HiddenBlockSwitch : public cEnemyObjectBase {
 public:
  HiddenBlockSwitch();
  int32_t alpha = 100;
  uint8_t alphaRising = 0;
  uint8_t pressed = 0;
};

class HiddenBlock : public cEnemyObjectBase {
 public:
  HiddenBlock();
};

class MoveBlockSwitch : public cEnemyObjectBase {
 public:
  MoveBlockSwitch();
  int32_t alpha = 100;
  uint8_t alphaRising = 0;
  uint8_t pressed = 0;
};

class TouchBrakeBlock : public cEnemyObjectBase {
 public:
  TouchBrakeBlock();
};

class BrakeBlock : public cEnemyObjectBase {
 public:
  BrakeBlock();
};

class BrakeBlock_acs : public cEnemyObjectBase {
 public:
  BrakeBlock_acs();
};

class Tuta_Fire : public cEnemyObjectBase {
 public:
  Tuta_Fire();
};

class SwordBrakeObj : public cEnemyObjectBase {
 public:
  SwordBrakeObj();
};

class KakusiBlock : public cEnemyObjectBase {
 public:
  KakusiBlock();
};
