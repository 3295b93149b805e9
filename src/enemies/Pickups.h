#pragma once
// Pickups: coins, extra lives, hearts and magic, and the source that keeps one magic pickup of
// its kind lying in the stage. The heroine takes one when her committed centre comes within
// 40 px of its centre; her shots and stomps pass through them.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// mode 0 stands still, 1 settles into 0 on its first update, 2 flies: vy = param on its first
// update, then gravity and the map.
class Okane : public cEnemyObjectBase {
 public:
  Okane();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

class OneupItem : public cEnemyObjectBase {
 public:
  OneupItem();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

class LifeItem : public cEnemyObjectBase {
 public:
  LifeItem();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

// mode: the MagicKind it keeps available. A new pickup appears 121 updates after the last one
// of that kind has left the object list.
class Medalmaker : public cEnemyObjectBase {
 public:
  Medalmaker();
  void Move() override;
  void Draw() override;
  uint8_t found = 0;
};

// mode: the MagicKind it gives. param: 10 kept by a source (still, sparkling, never expires),
// 0 never expires and drifts by vx, above 20 vanishes at that stateTimer (blinking for the
// last 100). It cannot be taken in its first 20 updates.
class MagicGet : public cEnemyObjectBase {
 public:
  MagicGet();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};
