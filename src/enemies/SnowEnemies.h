#pragma once
// Snow enemies, icicles and the rolling snowball. All draw from sprite slot 17
// ("img/yukienemy.png").
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// Snowman: `extra` 0 walks and stands by turns; `extra` 1 waits until the heroine comes near and
// chases her until she is 350 px away.
class Yukidaruma : public cEnemyObjectBase {
 public:
  Yukidaruma();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
};

// Snow child: runs at the heroine up to its map speed; `extra` 1 stops near her to throw rings.
class Yukinko : public cEnemyObjectBase {
 public:
  Yukinko();
  void Move() override;
  void CheckTerrain() override { CheckTerrainTurnAtLedge(); }
  void Draw() override;
  float topSpeed = 0.0f;
};

// Snow monster: stands and sprays shots when she is near.
class YukiKaijuu : public cEnemyObjectBase {
 public:
  YukiKaijuu();
  void Move() override;
  void Draw() override;
};

// Icicle: mode 0 fixed, 1 armed, 2 falling (it shakes first, then falls through floors).
class Turara : public cEnemyObjectBase {
 public:
  Turara();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

// Rolling snowball: the heroine pushes it, rides it and rolls it into enemies.
class Yukidama : public cEnemyObjectBase {
 public:
  Yukidama();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  int32_t spinAngle = 0;  // Angle16 of the picture, kept to 16 bits
};
