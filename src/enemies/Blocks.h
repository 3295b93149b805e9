#pragma once
// Switch blocks and breakable blocks: two switches, hit by her shots, make the appear blocks
// show or the hidden blocks vanish for a time the stage frame counts down; a third sets every
// chip of id 28 sliding for good. Other blocks crumble under her, break under particular
// attacks, burn, are cut, or hide until she bumps them from below.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class ApeearBlockSwitch : public cEnemyObjectBase {
 public:
  ApeearBlockSwitch();
  void CheckTerrain() override;
  void Draw() override;
  void PressApeearSwitch();
  int32_t alpha = 100;
  uint8_t alphaRising = 0;
  uint8_t pressed = 0;
};

class ApeearBlock : public cEnemyObjectBase {
 public:
  ApeearBlock();
  void Draw() override;
};

class HiddenBlockSwitch : public cEnemyObjectBase {
 public:
  HiddenBlockSwitch();
  void CheckTerrain() override;
  void Draw() override;
  void PressHiddenSwitch();
  int32_t alpha = 100;
  uint8_t alphaRising = 0;
  uint8_t pressed = 0;
};

class HiddenBlock : public cEnemyObjectBase {
 public:
  HiddenBlock();
  void Draw() override;
};

class MoveBlockSwitch : public cEnemyObjectBase {
 public:
  MoveBlockSwitch();
  void CheckTerrain() override;
  void Draw() override;
  int32_t alpha = 100;
  uint8_t alphaRising = 0;
  uint8_t pressed = 0;
};

class TouchBrakeBlock : public cEnemyObjectBase {
 public:
  TouchBrakeBlock();
  void CheckTerrain() override;
  void Draw() override;
};

class BrakeBlock : public cEnemyObjectBase {
 public:
  BrakeBlock();
  void CheckTerrain() override;
  void Draw() override;
};

class BrakeBlock_acs : public cEnemyObjectBase {
 public:
  BrakeBlock_acs();
  void CheckTerrain() override;
  void Draw() override;
};

class Tuta_Fire : public cEnemyObjectBase {
 public:
  Tuta_Fire();
  void CheckTerrain() override;
  void Draw() override;
};

class SwordBrakeObj : public cEnemyObjectBase {
 public:
  SwordBrakeObj();
  void CheckTerrain() override;
  void Draw() override;
};

class KakusiBlock : public cEnemyObjectBase {
 public:
  KakusiBlock();
  void CheckTerrain() override;
  void Draw() override;
};
