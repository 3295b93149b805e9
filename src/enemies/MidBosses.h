#pragma once
// The mid-bosses (factory kinds 250-259): big stage objects with the mid-boss gauge at the top
// of the screen, a repeating attack cycle, and a reward when they fall: twenty coins and their
// arena's way out (a door, the race scroll again, or a signal to the boss that waits for them).
// They are ordinary list objects, not bosses: the world keeps running while they fight.
//
// Every class runs its reward from its contact step, which the collision pass calls one last
// time in the step of the killing hit; the base Die then finishes the death.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// ---- the rabbit mid-bosses: they jump, then stop and throw rabbits ----

class ChuubosuUsagi : public cEnemyObjectBase {
 public:
  ChuubosuUsagi();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t rabbitCount = 0;  // the last count of objects matching its kind and mode
  int32_t gaugeMax = 40;
  int32_t jumpCount = 0;
  int32_t phase = 0;  // 0 jumping, 1 summoning
};

class ChuubosuUsagi2 : public cEnemyObjectBase {
 public:
  ChuubosuUsagi2();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t rabbitCount = 0;
  int32_t gaugeMax = 35;
  int32_t jumpCount = 0;
  int32_t phase = 0;
};

class ChuubosuUsagi3 : public cEnemyObjectBase {
 public:
  ChuubosuUsagi3();
  void Move() override;
  void CheckTerrain() override;
  // The base collision, but chip walls never stop it: it only lands on chips and bumps its head.
  void MapCollision() override;
  void Draw() override;

  int32_t gaugeMax = 65;
  int32_t jumpCount = 0;
  int32_t phase = 0;
};

// ---- the meeting's boxer and the race's cactus and monster ----

class ChuubosuPanchi : public cEnemyObjectBase {
 public:
  ChuubosuPanchi();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t gaugeMax = 30;
  int32_t chargeCount = 0;  // finished walks
  int32_t phase = 0;        // 0 waiting, 1 walking, 2 shooting
};

class ChuubosuSaboten : public cEnemyObjectBase {
 public:
  ChuubosuSaboten();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  uint8_t growing = 0;      // 1 while its half height grows
  uint8_t walkRight = 0;    // 1 right, 0 left
  int32_t gaugeMax = 60;
  int32_t volleyX = 0;      // where the falling row is, from the camera's left edge
};

class ChuubosuKaijuu : public cEnemyObjectBase {
 public:
  ChuubosuKaijuu();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t gaugeMax = 60;
  int32_t gapAngle = 0;  // where the spiral skips one arc
};

// ---- the mid-bosses the maps place: idle, then a random attack ----

class ChuubosuYukinko : public cEnemyObjectBase {
 public:
  ChuubosuYukinko();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t gaugeMax = 40;
  int32_t lastAim = 0;
};

class ChuubosuMeido : public cEnemyObjectBase {
 public:
  ChuubosuMeido();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t gaugeMax = 45;
  int32_t lastAim = 0;
};

class ChuubosuSiroma : public cEnemyObjectBase {
 public:
  ChuubosuSiroma();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t gaugeMax = 200;
  int32_t lastAim = 0;
};

class ChuubosuKimokuro : public cEnemyObjectBase {
 public:
  ChuubosuKimokuro();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;

  int32_t gaugeMax = 105;
  int32_t spiralAngle = 0;  // kept from one attack to the next
  uint8_t sinking = 0;      // 1 sinking, 0 rising
};
