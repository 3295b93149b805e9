#pragma once
// Hazards: springs, spikes, burners, quicksand and the spiked ball.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Bane : public cEnemyObjectBase {
 public:
  Bane();
};

class Toge_Normal : public cEnemyObjectBase {
 public:
  Toge_Normal();
};

class Toge_Death : public cEnemyObjectBase {
 public:
  Toge_Death();
};

class Nobitoge : public cEnemyObjectBase {
 public:
  Nobitoge();
  void SetPosition(int& px, int& py) override { SetPositionNoLift(px, py); }
  uint8_t unused = 0;
};

class Baanaa : public cEnemyObjectBase {
 public:
  Baanaa();
};

class Ryuusa : public cEnemyObjectBase {
 public:
  Ryuusa();
};

class TogeBall : public cEnemyObjectBase {
 public:
  TogeBall();
  void Move() override { MoveStraightOnly(); }
};
