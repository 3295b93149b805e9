#pragma once
// The enemy shots (factory kinds 400-420, without 406): the generic EnemyBullet, whose mode is
// its bullet type, and the special shots and summoned pieces of the mages, flying rabbits, the
// maid and the bosses. Shooters make them with CreateEnemyObject(x, y, kind, mode, speed, extra,
// angle); the stage drives them through the base operations like every other object.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// The generic shot (kind 400). Its type (mode, 1 to 35) picks a motion and a picture at every
// Move; any other type flies straight and draws nothing.
class EnemyBullet : public cEnemyObjectBase {
 public:
  EnemyBullet();
  void Move() override;
  void Crawl() override;
  void Draw() override;

  int32_t tintR = 255;
  int32_t tintG = 255;
  int32_t tintB = 255;
  int32_t alpha = 255;
  float rampSpeed = 0.0f;  // the accelerating shot's speed; type 14 keeps its lifetime here

 private:
  void MoveLightning();
};

// A gust (401) that pushes the heroine sideways while it passes her; no picture, a trail.
class EnemyBullet_wind : public cEnemyObjectBase {
 public:
  EnemyBullet_wind();
  void Move() override { MoveStraightOnly(); }
  void CheckTerrain() override;
  void Draw() override;
};

// A cursor (402) that chases the heroine, stops and bursts into eight shots.
class EnemyBullet_SniperCursor : public cEnemyObjectBase {
 public:
  EnemyBullet_SniperCursor();
  void Move() override;
  void Draw() override;
};

// A field (403) that halves the heroine's speeds while she is inside it.
class EnemyBullet_slow : public cEnemyObjectBase {
 public:
  EnemyBullet_slow();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  int32_t alpha = 255;
};

// A ball (404) that runs level and turns back at walls.
class EnemyBullet_HanshaBall : public cEnemyObjectBase {
 public:
  EnemyBullet_HanshaBall();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
  int32_t alpha = 255;
  float fade = 0.0f;
};

// The three bouncing balls (405, 409, 410): they hop along and bounce off floors and walls.
class EnemyBullet_BoundBall : public cEnemyObjectBase {
 public:
  EnemyBullet_BoundBall();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
  int32_t alpha = 255;
  float fade = 0.0f;
};

// A spike (407) thrust up from the floor for 21 frames.
class Tubaki_Drill : public cEnemyObjectBase {
 public:
  Tubaki_Drill();
  void CheckTerrain() override;
  void Draw() override;
  int32_t alpha = 20;
  float own2 = 0.0f;
  float own3 = 0.0f;
};

// A bat (408) that takes aim in its first two frames and flies on straight, speeding up.
class Koumori : public cEnemyObjectBase {
 public:
  Koumori();
  void Move() override;
  void Draw() override;
  float speed = 0.0f;  // current flight speed, up to the spawn speed
};

class EnemyBullet_BoundBall2 : public cEnemyObjectBase {
 public:
  EnemyBullet_BoundBall2();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
  int32_t alpha = 255;
  float fade = 0.0f;
};

class EnemyBullet_BoundBall2_asuka : public cEnemyObjectBase {
 public:
  EnemyBullet_BoundBall2_asuka();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
  int32_t alpha = 255;
  float fade = 0.0f;
};

// An ice shard (411) that waits under the heroine's column and then rises ever faster.
class EnemyBullet_Ice_tubaki02 : public cEnemyObjectBase {
 public:
  EnemyBullet_Ice_tubaki02();
  void Move() override;
  void Draw() override;
  int32_t alpha = 255;
  float fade = 0.0f;
};

// A field (412) that pushes the heroine away from its centre.
class EnemyBullet_OutMove : public cEnemyObjectBase {
 public:
  EnemyBullet_OutMove();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  int32_t alpha = 255;
};

// Hina's spear (413): falls along its angle and sends two shock waves along the floor it hits.
class EnemyBullet_Hinayari : public cEnemyObjectBase {
 public:
  EnemyBullet_Hinayari();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  int32_t alpha = 255;
};

// Hina's pillar of light (414): marked by effects for 80 frames, then a column that hurts.
class EnemyBullet_Hinahasira : public cEnemyObjectBase {
 public:
  EnemyBullet_Hinahasira();
  void Move() override;
  void Draw() override;
  int32_t alpha = 0;
};

// An emitter (415) that lays chains of standing shots; it never hurts by itself.
class EnemyBullet_HinaChainMake : public cEnemyObjectBase {
 public:
  EnemyBullet_HinaChainMake();
  void Move() override;
  void Draw() override;
  int32_t counter = 0;
};

// Lusha's beam (416): the pillar laid on its side, a row that hurts.
class EnemyBullet_Lushahasira : public cEnemyObjectBase {
 public:
  EnemyBullet_Lushahasira();
  void Move() override;
  void Draw() override;
  int32_t alpha = 0;
};

// Lusha's crystal (417): sprays shots; only a kind-26 player shot breaks it.
class EnemyBullet_LushaCrystal : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaCrystal();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  int32_t counter = 0;
};

// The crystal's event shot (418): stops the music and makes the heroine briefly invincible
// on contact; with extra 1 it hurts like a plain shot.
class EnemyBullet_LushaEventBullet : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaEventBullet();
  void Move() override { MoveStraightOnly(); }
  void CheckTerrain() override;
  void Draw() override;
  int32_t alpha = 0;
};

// Lusha's lance (419): a long box flying straight, sleeping out of view like a map enemy.
class EnemyBullet_LushaLance : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaLance();
  void Move() override;
  void Draw() override;
  int32_t alpha = 255;
};

// Lusha's slow orb (420): fades in and hangs harmless until the boss launches it (extra set).
class EnemyBullet_LushaSlowBullet : public cEnemyObjectBase {
 public:
  EnemyBullet_LushaSlowBullet();
  void Move() override;
  void Draw() override;
  int32_t alpha = 0;
};
