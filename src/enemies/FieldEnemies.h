#pragma once
// Field enemies: the archer, the ice block an ice-shot kill leaves behind, the broom hamster, the
// flying dogs, the prairie dogs and the small iron ball the dogs drop and throw. None of them
// collides with the map or falls under gravity. All draw from sprite slot 12
// ("img/commonenemy01.png").
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class ArrowGirl : public cEnemyObjectBase {
 public:
  ArrowGirl();
  void CheckTerrain() override;
  void Draw() override;
};

class ChangeIce : public cEnemyObjectBase {
 public:
  ChangeIce();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

class HoukiHamu : public cEnemyObjectBase {
 public:
  HoukiHamu();
  void Move() override;
  void Draw() override;
};

class Patainu : public cEnemyObjectBase {
 public:
  Patainu();
  void Move() override;
  void Draw() override;
  int32_t dropCounter = 0;  // frames toward the next iron ball (extra 2 and 3)
};

class Prairiedog : public cEnemyObjectBase {
 public:
  Prairiedog();
  void Move() override;
  void Draw() override;
};

class MiniTekkyuu : public cEnemyObjectBase {
 public:
  MiniTekkyuu();
  void Move() override;
  void Draw() override;
  int32_t spinAngle = 0;  // Angle16 of the picture
};

class Patainu_V : public cEnemyObjectBase {
 public:
  Patainu_V();
  void Move() override { PatrolY(0.1f); }
  void Draw() override;
};

class Prairiedog_BIG : public cEnemyObjectBase {
 public:
  Prairiedog_BIG();
  void Move() override;
  void Draw() override;
};

// The glow of the dog that carries Light: alpha for the drawing counter a, a pulse between 170
// and 242 (the values wrap into 0..255).
uint8_t PatainuGlowAlpha(int animCounter);
