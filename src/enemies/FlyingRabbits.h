#pragma once
// The flying-rabbit family (factory kinds 140-146).
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Tobiusa_red : public cEnemyObjectBase {
 public:
  Tobiusa_red();
};

class Tobiusa_ki : public cEnemyObjectBase {
 public:
  Tobiusa_ki();
};

class Tobiusa_ao : public cEnemyObjectBase {
 public:
  Tobiusa_ao();
};

class Tobiusa_midori : public cEnemyObjectBase {
 public:
  Tobiusa_midori();
};

class Tobiusa_pink : public cEnemyObjectBase {
 public:
  Tobiusa_pink();
};

class Tobiusa_kuro : public cEnemyObjectBase {
 public:
  Tobiusa_kuro();
};

class Tobiusa_siro : public cEnemyObjectBase {
 public:
  Tobiusa_siro();
};
