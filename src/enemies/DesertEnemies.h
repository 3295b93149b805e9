#pragma once
// Desert enemies: the snake, the diving bird, the shooting monster, the antlion and the
// extending cactus. All draw from sprite slot 16 ("img/sabakuenemy.png").
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Hebisan : public cEnemyObjectBase {
 public:
  Hebisan();
  void Move() override { MoveByVelocityOnly(); }
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
};

// Aims at the heroine once and flies that line, speeding up to its map speed, through terrain.
class SabakuTori : public cEnemyObjectBase {
 public:
  SabakuTori();
  void Move() override;
  void Draw() override;
  float topSpeed = 0.0f;
};

// Slides, and shoots twice when the heroine comes near.
class SabakuKaijuu : public cEnemyObjectBase {
 public:
  SabakuKaijuu();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
};

// Rises 60 px out of the sand while she is near, then sinks back. Its box stays where it was
// placed.
class SabakuArijigoku : public cEnemyObjectBase {
 public:
  SabakuArijigoku();
  void Move() override;
  void Draw() override;
  int32_t rise = 0;
};

// A cactus stalk that shoots out in one direction (mode 2 down, 4 left, 6 right, 8 up) and back;
// a platform that hurts. `param` is its phase (0 rest, 1 extending, 2 retracting); its timer
// runs at two a frame.
class SabakuSaboten : public cEnemyObjectBase {
 public:
  SabakuSaboten();
  void SetPosition(int& px, int& py) override { SetPositionNoLift(px, py); }
  void Move() override;
  void Draw() override;
  uint8_t extended = 0;
  int32_t own2 = 0;
  int32_t own3 = 0;
};
