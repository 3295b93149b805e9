#pragma once
// The mage family (factory kinds 40-48).
// Nine casters that walk, stop, cast one spell and walk on, only while they are near the view.
// They share one cycle and one picture layout (sprite slot 14, "img/mahoutukai.png"); the colour
// (and for some the map's extra) picks the spell from a table.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class AkaMahoutukai : public cEnemyObjectBase {
 public:
  AkaMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class AoMahoutukai : public cEnemyObjectBase {
 public:
  AoMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KiMahoutukai : public cEnemyObjectBase {
 public:
  KiMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class PinkMahoutukai : public cEnemyObjectBase {
 public:
  PinkMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MurasakiMahoutukai : public cEnemyObjectBase {
 public:
  MurasakiMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MidoriMahoutukai : public cEnemyObjectBase {
 public:
  MidoriMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MizuiroMahoutukai : public cEnemyObjectBase {
 public:
  MizuiroMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KuroMahoutukai : public cEnemyObjectBase {
 public:
  KuroMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class SiroMahoutukai : public cEnemyObjectBase {
 public:
  SiroMahoutukai();
  void Move() override;
  void Draw() override;
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};
