#pragma once
// Field enemies: swords, birds, dwarves, boxers and bumpers.
// The sword, the birds, the dwarf, the boxer and the tea-party rabbit draw from sprite slot 12
// ("img/commonenemy01.png"); the bumper rabbit from slots 13 and 35.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

// A sword that rests upright and flies at the heroine; `angle` is its heading and the turn of
// its picture. `extra` 0/1 home while she is near, 2/3 turn on the spot and thrust; 1 and 3 keep
// the sword magic.
class OkimonoSword : public cEnemyObjectBase {
 public:
  OkimonoSword();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

// Glides down to her height, then levels out; gone 1800 px away from her.
class StraightBird : public cEnemyObjectBase {
 public:
  StraightBird();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
};

// Flies level and releases a small bird every 180 frames.
class StraightBird_Big : public cEnemyObjectBase {
 public:
  StraightBird_Big();
  void Move() override;
  void Draw() override;
};

// Stands where it is placed.
class Kobitosan : public cEnemyObjectBase {
 public:
  Kobitosan();
  void Draw() override;
};

// Boxing rabbit: stands, punches (the punch runs in its drawing), or walks (mode 2, from the map).
class PunchUsagi : public cEnemyObjectBase {
 public:
  PunchUsagi();
  void Move() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
  void Draw() override;
};

// Electric ball rabbit: a bumper that throws the heroine away; not shootable.
class BiriUsa : public cEnemyObjectBase {
 public:
  BiriUsa();
  void Move() override;
  void CheckTerrain() override;
  void Draw() override;
  int32_t sparkAngle = 0;  // Angle16 of the spinning sparks, kept to 16 bits
};

// Scenery that sips tea now and then (its cycle runs in its drawing).
class TeatimeUsagi : public cEnemyObjectBase {
 public:
  TeatimeUsagi();
  void Draw() override;
};
