/*
 * Declares the eleven rabbit classes. Each is a cEnemyObjectBase whose constructor loads its own
 * ObjectClass values and which overrides the per-frame hooks Move, CheckTerrain and Draw. Where a
 * rabbit has no rule of its own for a hook, that hook is inlined to a base helper:
 * CheckTerrainMapOnly, CheckTerrainTurnAtLedge or MoveByVelocityOnly. Each walker's special rule
 * therefore sits in whichever hook is defined out of line. MidoriUsagi and BigBallUsagi define
 * only Draw themselves.
 */
#pragma once
// The rabbit family (factory kinds 1-11).
// Ground walkers that all move by ApplyVelocity and differ in one rule each, plus the big ball
// rabbit and the crusher. All draw from sprite slot 13 ("img/usagi.png").
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class NormalUsagi : public cEnemyObjectBase {
 public:
  NormalUsagi();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KuroUsagi : public cEnemyObjectBase {
 public:
  KuroUsagi();
  void Move() override;
  void Draw() override;
  // Unlike NormalUsagi, this rabbit turns at ledges.
  void CheckTerrain() override { CheckTerrainTurnAtLedge(); }
};

class AkaUsagi : public cEnemyObjectBase {
 public:
  AkaUsagi();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  // Also gates the jump: meeting a wall launches the rabbit only while this is 0.
  int32_t wallFrames = 0;  // frames spent pressing against a wall
};

class PinkUsagi : public cEnemyObjectBase {
 public:
  PinkUsagi();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MurasakiUsagi : public cEnemyObjectBase {
 public:
  MurasakiUsagi();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

class AoUsagi : public cEnemyObjectBase {
 public:
  AoUsagi();
  void CheckTerrain() override;
  void Draw() override;
  void Move() override { MoveByVelocityOnly(); }
};

class RibonUsagi : public cEnemyObjectBase {
 public:
  RibonUsagi();
  void CheckTerrain() override;
  void Draw() override;
  void Move() override { MoveByVelocityOnly(); }
};

class MidoriUsagi : public cEnemyObjectBase {
 public:
  MidoriUsagi();
  void Draw() override;
  void Move() override { MoveByVelocityOnly(); }
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KiUsagi : public cEnemyObjectBase {
 public:
  KiUsagi();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

class BigBallUsagi : public cEnemyObjectBase {
 public:
  BigBallUsagi();
  void Draw() override;
  void Move() override { MoveByVelocityOnly(); }
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

// Mode 0 waits, 1 falls, 2 rests for 80 frames, and 3 rises until it meets the ceiling.
class DossunUsagi : public cEnemyObjectBase {
 public:
  DossunUsagi();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};
