#pragma once
// Stage markers: item blocks, checkpoints, goals, moon shards, shop entrances, doors and the map-move markers.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Yajirusi : public cEnemyObjectBase {
 public:
  Yajirusi();
};

class ItemBlock : public cEnemyObjectBase {
 public:
  ItemBlock();
};

class ChuukanPoint : public cEnemyObjectBase {
 public:
  ChuukanPoint();
};

class StageClear : public cEnemyObjectBase {
 public:
  StageClear();
};

class StageClear_Secret : public cEnemyObjectBase {
 public:
  StageClear_Secret();
};

class SecretStar : public cEnemyObjectBase {
 public:
  SecretStar();
  int32_t glowAlpha = 50;
  uint8_t glowRising = 1;
};

class ShopIriguti : public cEnemyObjectBase {
 public:
  ShopIriguti();
};

class NormalDoor : public cEnemyObjectBase {
 public:
  NormalDoor();
};

class WorldSelectDoor : public cEnemyObjectBase {
 public:
  WorldSelectDoor();
};

class MapMove_H : public cEnemyObjectBase {
 public:
  MapMove_H();
};

class MapMove_V : public cEnemyObjectBase {
 public:
  MapMove_V();
};
