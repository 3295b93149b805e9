#pragma once
// The mage family (factory kinds 40-48).
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class AkaMahoutukai : public cEnemyObjectBase {
 public:
  AkaMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class AoMahoutukai : public cEnemyObjectBase {
 public:
  AoMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KiMahoutukai : public cEnemyObjectBase {
 public:
  KiMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class PinkMahoutukai : public cEnemyObjectBase {
 public:
  PinkMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MurasakiMahoutukai : public cEnemyObjectBase {
 public:
  MurasakiMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MidoriMahoutukai : public cEnemyObjectBase {
 public:
  MidoriMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class MizuiroMahoutukai : public cEnemyObjectBase {
 public:
  MizuiroMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class KuroMahoutukai : public cEnemyObjectBase {
 public:
  KuroMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};

class SiroMahoutukai : public cEnemyObjectBase {
 public:
  SiroMahoutukai();
  void CheckTerrain() override { CheckTerrainMapOnly(); }
};
