#pragma once
// The sheep of the sheep-counting stage and the spawner that keeps sending them.
// A knocked-out sheep tags its `param` (10000 once, then 10010), which the counting boss reads.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class HitujiShituji : public cEnemyObjectBase {
 public:
  HitujiShituji();
  void Move() override;
  void CheckTerrain() override;
  void FallOut() override;
  void Draw() override;

  float targetSpeed = 0.0f;  // the walking speed the sheep eases toward

 private:
  void EaseToTarget();
  void GentleGravity();
  void RandomTurn();
  void MoveByMode();
  void PickPose();
  void KnockedOut();  // knocked-out pose and tag
};

class Hituji_Start : public cEnemyObjectBase {
 public:
  Hituji_Start();
  void Move() override;
  void Draw() override;
};
