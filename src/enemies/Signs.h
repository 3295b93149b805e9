#pragma once
// Hint signboards.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Tatehuda : public cEnemyObjectBase {
 public:
  Tatehuda();
  // The English drawing of the sign (Language 2); arrives with the sign texts.
  void DrawEN();
  int32_t near = 0;
};

class Tatehuda_Moon : public cEnemyObjectBase {
 public:
  Tatehuda_Moon();
  void DrawEN();
  int32_t near = 0;
};
