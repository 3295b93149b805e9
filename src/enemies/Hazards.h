#pragma once
// Hazards: springs that throw the heroine upward, spikes in four placements (ordinary and
// deadly), spikes that shoot out and pull back on a timer, gas burners that ice puts out and fire
// relights, quicksand that swallows her slowly, and the spiked ball that flies straight.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Bane : public cEnemyObjectBase {
 public:
  Bane();
  void CheckTerrain() override;
  void Draw() override;
};

class Toge_Normal : public cEnemyObjectBase {
 public:
  Toge_Normal();
  void CheckTerrain() override;
  void Draw() override;
};

class Toge_Death : public cEnemyObjectBase {
 public:
  Toge_Death();
  void CheckTerrain() override;
  void Draw() override;
};

class Nobitoge : public cEnemyObjectBase {
 public:
  Nobitoge();
  void SetPosition(int& px, int& py) override { SetPositionNoLift(px, py); }
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  uint8_t unused = 0;
};

class Baanaa : public cEnemyObjectBase {
 public:
  Baanaa();
  void CheckTerrain() override;
  void Draw() override;
};

class Ryuusa : public cEnemyObjectBase {
 public:
  Ryuusa();
  void CheckTerrain() override;
  void Draw() override;
};

class TogeBall : public cEnemyObjectBase {
 public:
  TogeBall();
  void Move() override { MoveStraightOnly(); }
  void CheckTerrain() override;
  void Draw() override;
};
