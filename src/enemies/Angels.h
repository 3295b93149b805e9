#pragma once
// The angels (factory kinds 150-158).
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class Tensi_Kimousa_siro : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_siro();
  int32_t shotCounter = 0;
};

class Tensi_Kimousa_kuro : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_kuro();
  int32_t shotCounter = 0;
};

class Tensi_Kimousa_ao : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_ao();
  int32_t shotCounter = 0;
};

class Tensi_Kimousa_orange : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_orange();
  int32_t shotCounter = 0;
};

class Tensi_Kimousa_red : public cEnemyObjectBase {
 public:
  Tensi_Kimousa_red();
  int32_t shotCounter = 0;
};

class Tensi_Girl_siro : public cEnemyObjectBase {
 public:
  Tensi_Girl_siro();
  int32_t own1 = 0;
  int32_t own2 = 0;
  int32_t shotCounter = 0;
};

class Tensi_Girl_aka : public cEnemyObjectBase {
 public:
  Tensi_Girl_aka();
  int32_t shotCounter = 0;
};

class Tensi_Girl_ki : public cEnemyObjectBase {
 public:
  Tensi_Girl_ki();
  int32_t shotCounter = 0;
};

class Tensi_Girl_kuro : public cEnemyObjectBase {
 public:
  Tensi_Girl_kuro();
  int32_t shotCounter = 0;
};
