#pragma once
// Castle enemies, ladders, the chandelier and conveyor belts.
// The enemies draw from sprite slot 18 ("img/shiroenemy.png"); the ladder from slot 11
// ("img/mapchip/comon_mapchip.png"), the chain ladder and the chandelier from slot 18, the belt
// from slot 12 ("img/commonenemy01.png").
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// Suit of armour: `extra` 0 walks and swings its blade when the heroine comes near (it hurts
// with its body and its blade point, not by touch); `extra` 1 is a grey statue.
class Armor : public cEnemyObjectBase {
 public:
  Armor();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  float bladeX = 0.0f;
  float bladeY = 0.0f;
};

// Ghost rabbit: flies through walls; the Light magic held near it makes it vanish.
class GorstUsagi : public cEnemyObjectBase {
 public:
  GorstUsagi();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

// Maid: walks; by `extra` she leaves spiked balls, sends gusts or carries the broom magic.
class Meidosan : public cEnemyObjectBase {
 public:
  Meidosan();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

// A hand that comes out of the wall when the heroine is near: `param` 0 reaches down and
// withdraws, 1 chases her for a while.
class WallHand : public cEnemyObjectBase {
 public:
  WallHand();
  void Move() override;
  void Draw() override;
  // The chase heading for an aim: 9000 below the aim, or the aim itself for aims from 0 to 9001.
  static int ChaseHeading(int aim);
};

// Ladder pieces; the heroine's collision step does the climbing.
class Hasigo : public cEnemyObjectBase {
 public:
  Hasigo();
  void Draw() override;
};

class HasigoChain : public cEnemyObjectBase {
 public:
  HasigoChain();
  void Draw() override;
};

// Chandelier: a fixed platform.
class Shanderia : public cEnemyObjectBase {
 public:
  Shanderia();
  void CheckTerrain() override;
  void Draw() override;
};

// Conveyor belt piece: a platform that carries the heroine by its `vx`.
class BeltConvear : public cEnemyObjectBase {
 public:
  BeltConvear();
  void CheckTerrain() override;
  void Draw() override;
  int32_t beltFrame = 0;
};

// Ticks per frame of the belt's picture for its speed: 10 at rest, one less per px a frame,
// never below 1.
int BeltPeriod(float vx);
