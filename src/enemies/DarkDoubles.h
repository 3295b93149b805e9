#pragma once
// The dark doubles (factory kinds 421-424): shadow copies of the four rivals that Falilina
// summons in her fight. Each idles, then runs one of two attacks modelled on that rival's own
// fight, six times in all, and vanishes on its seventh choice. While attacking it carries a
// magic the staff can take. It is drawn from the rival's boss sheet (slots 40-43) in a dark
// tint.
//
// mode: 0 idle, 1 first attack, 2 second attack; stateTimer: frames in the mode; extra: attacks
// chosen so far; graphic: the animation id of the rival's sheet (0 until first set: nothing
// drawn).
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class DarkAsuka : public cEnemyObjectBase {
 public:
  DarkAsuka();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapAndShots(); }
  void Draw() override;
  int32_t prevGraphic = 0;  // the graphic drawn last; a change restarts the animation
};

class DarkTubaki : public cEnemyObjectBase {
 public:
  DarkTubaki();
  void Move() override;
  void CheckTerrain() override { CheckTerrainShotsOnly(); }
  void Draw() override;
};

class DarkHina : public cEnemyObjectBase {
 public:
  DarkHina();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapAndShots(); }
  void Draw() override;
};

class DarkLusha : public cEnemyObjectBase {
 public:
  DarkLusha();
  void Move() override;
  void CheckTerrain() override { CheckTerrainShotsOnly(); }
  void Draw() override;
};
