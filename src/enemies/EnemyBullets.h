#pragma once
// The enemy bullet and its variants (factory kinds 400-420, without 406).
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class EnemyBullet : public cEnemyObjectBase {
 public:
  EnemyBullet();
  int32_t tintR = 255;
  int32_t tintG = 255;
  int32_t tintB = 255;
  int32_t alpha = 255;
  float rampSpeed = 0.0f;
};

class EnemyBullet_wind : public cEnemyObjectBase {
 public:
  EnemyBullet_wind();
  void Move() override { MoveStraightOnly(); }
};

class EnemyBullet_SniperCursor : public cEnemyObjectBase {
 public:
  EnemyBullet_SniperCursor();
};

class EnemyBullet_slow : public cEnemyObjectBase {
 public:
  EnemyBullet_slow();
  int32_t alpha = 255;
};

class EnemyBullet_HanshaBall : public cEnemyObjectBase {
 public:
  EnemyBullet_HanshaBall();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  int32_t alpha = 255;
  float fade = 0.0f;
};

class EnemyBullet_BoundBall : public cEnemyObjectBase {
 public:
  EnemyBullet_BoundBall();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  int32_t alpha = 255;
  float fade = 0.0f;
};

class Tubaki_Drill : public cEnemyObjectBase {
 public:
  Tubaki_Drill();
  int32_t alpha = 20;
  float own2 = 0.0f;
  float own3 = 0.0f;
};

class Koumori : public cEnemyObjectBase {
 public:
  Koumori();
  float speed = 0.0f;
};

class EnemyBullet_BoundBall2 : public cEnemyObjectBase {
 public:
  EnemyBullet_BoundBall2();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  int32_t alpha = 255;
  float fade = 0.0f;
};

class EnemyBullet_BoundBall2_asuka : public cEnemyObjectBase {
 public:
  EnemyBullet_BoundBall2_asuka();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  int32_t alpha = 255;
  float fade = 0.0f;
};

class EnemyBullet_Ice_tubaki02 : public cEnemyObjectBase {
 public:
  EnemyBullet_Ice_tubaki02();
  int32_t alpha = 255;
  float fade = 0.0f;
};

class EnemyBullet_OutMove : public cEnemyObjectBase {
 public:
  EnemyBullet_OutMove();
  int32_t alpha = 255;
};

class EnemyBullet_Hinayari : public cEnemyObjectBase {
 public:
  EnemyBullet_Hinayari();
  int32_t alpha = 255;
};

class EnemyBullet_Hinahasira : public cEnemyObjectBase {
 public:
  EnemyBullet_Hinahasira();
  int32_t alpha = 0;
};

class EnemyBullet_HinaChainMake : public cEnemyObjectBase {
 public:
  EnemyBullet_HinaChainMake();
  int32_t counter = 0;
};

class EnemyBullet_Lushahasira : public cEnemyObjectBase {
 public:
  EnemyBullet_Lushahasira();
  int32_t alpha = 0;
};

class EnemyBullet_LushaCrystal : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaCrystal();
  int32_t counter = 0;
};

class EnemyBullet_LushaEventBullet : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaEventBullet();
  void Move() override { MoveStraightOnly(); }
  int32_t counter = 0;
};

class EnemyBullet_LushaLance : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaLance();
  int32_t alpha = 255;
};

class EnemyBullet_LushaSlowBullet : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaSlowBullet();
  int32_t counter = 0;
};
