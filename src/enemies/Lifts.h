#pragma once
// Lifts and rails: 120 x 40 platforms the heroine rides. One swings left and right, one up and
// down, three fall under her (for good, while she stays, or slowly), and one follows a track of
// rail pieces and falls off its end. The rail pieces only mark the track and are drawn.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Lift_sayuu : public cEnemyObjectBase {
 public:
  Lift_sayuu();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  uint8_t riding = 0;
};

class FallLift : public cEnemyObjectBase {
 public:
  FallLift();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  uint8_t riding = 0;
};

class JougeLift : public cEnemyObjectBase {
 public:
  JougeLift();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  uint8_t riding = 0;
};

class OnTimeFallLift : public cEnemyObjectBase {
 public:
  OnTimeFallLift();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  uint8_t riding = 0;
};

class YukkuriFallLift : public cEnemyObjectBase {
 public:
  YukkuriFallLift();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

class LineLift : public cEnemyObjectBase {
 public:
  LineLift();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  uint8_t riding = 0;
  int32_t speed = 1;
  uint8_t started = 0;

 private:
  void CarryAlong();
  void FirstRide();
  void FollowRail();
};

class LineLift_Line : public cEnemyObjectBase {
 public:
  LineLift_Line();
  void Draw() override;
};

class LineLift_Line_Start : public cEnemyObjectBase {
 public:
  LineLift_Line_Start();
  void Draw() override;
};
