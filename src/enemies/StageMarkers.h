#pragma once
// Stage markers: item blocks, the arrow sign, checkpoints, goals, moon shards, shop entrances,
// doors and the map-move markers. None of them is shootable, stompable or harmful; they set
// the flags and records the stage flow, the clear sequence, the shop and the world map act on.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// The arrow sign: mode is the keypad direction it points to (2, 4, 6, 8; 0 means 2).
class Yajirusi : public cEnemyObjectBase {
 public:
  Yajirusi();
  void Draw() override;
};

// mode 0 closed, 1 opened; param the content; vx handed to a magic content. A staff swing
// within 70 px or a head bump from below opens it once. It stays as a platform.
class ItemBlock : public cEnemyObjectBase {
 public:
  ItemBlock();
  void CheckTerrain() override;
  void Draw() override;
  void OpenItemBlock();
};

// graphic 0 untouched, 1 touched: the restart spot is stored 30 px above the marker.
class ChuukanPoint : public cEnemyObjectBase {
 public:
  ChuukanPoint();
  void CheckTerrain() override;
  void Draw() override;
};

// The goal: the stage is cleared when her centre lies strictly inside x + 40 .. x + 70 and
// y .. y + 320.
class StageClear : public cEnemyObjectBase {
 public:
  StageClear();
  void CheckTerrain() override;
  void Draw() override;
};

// The secret goal: the same with the band x + 40 .. x + 50; it marks the secret exit.
class StageClear_Secret : public cEnemyObjectBase {
 public:
  StageClear_Secret();
  void CheckTerrain() override;
  void Draw() override;
};

// The moon shard of a stage: taken within 60 px.
class SecretStar : public cEnemyObjectBase {
 public:
  SecretStar();
  void CheckTerrain() override;
  void Draw() override;
  int32_t glowAlpha = 50;
  uint8_t glowRising = 1;
};

// param: the shop id. Up while standing on its floor opens the shop over the held world.
class ShopIriguti : public cEnemyObjectBase {
 public:
  ShopIriguti();
  void CheckTerrain() override;
  void Draw() override;
};

// mode: the target map; param, extra: the target tile column and row; vx other than 0 picks
// the second picture. Up while standing on its floor starts the door warp.
class NormalDoor : public cEnemyObjectBase {
 public:
  NormalDoor();
  void CheckTerrain() override;
  void Draw() override;
};

// mode: the world 1..8 it leads to, on the world map; vx 0 usable, 1.0 once used.
class WorldSelectDoor : public cEnemyObjectBase {
 public:
  WorldSelectDoor();
  void CheckTerrain() override;
  void Draw() override;
};

class MapMove_H : public cEnemyObjectBase {
 public:
  MapMove_H();
};

class MapMove_V : public cEnemyObjectBase {
 public:
  MapMove_V();
};

// Whether the world a WorldSelectDoor leads to is open: worlds 1 and 2 after world 1 is
// cleared, 3..7 after the world before them, 8 after the secret goal of stage 7-7.
bool WorldDoorOpen(int world);
