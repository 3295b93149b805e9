#pragma once
// The mid-bosses (factory kinds 250-259); each draws the mid-boss gauge against its gaugeMax.
// Each class has its construction values (enemies/ConstructorValues.cpp) and the base
// operations, plus the shared bodies its slots use; its own Move, CheckTerrain and Draw come
// with its behaviour.
#include <cstdint>

#include "stage/EnemyObjectBase.h"

class ChuubosuUsagi : public cEnemyObjectBase {
 public:
  ChuubosuUsagi();
  int32_t phase = 0;
  int32_t gaugeMax = 40;
  int32_t jumpCount = 0;
  int32_t own4 = 0;
  int32_t own5 = 0;
};

class ChuubosuPanchi : public cEnemyObjectBase {
 public:
  ChuubosuPanchi();
  int32_t gaugeMax = 30;
  int32_t own2 = 0;
  int32_t own3 = 0;
  int32_t own4 = 0;
};

class ChuubosuSaboten : public cEnemyObjectBase {
 public:
  ChuubosuSaboten();
  int32_t gaugeMax = 60;
};

class ChuubosuUsagi2 : public cEnemyObjectBase {
 public:
  ChuubosuUsagi2();
  int32_t gaugeMax = 35;
};

class ChuubosuKaijuu : public cEnemyObjectBase {
 public:
  ChuubosuKaijuu();
  int32_t gaugeMax = 60;
};

class ChuubosuYukinko : public cEnemyObjectBase {
 public:
  ChuubosuYukinko();
  int32_t gaugeMax = 40;
};

class ChuubosuMeido : public cEnemyObjectBase {
 public:
  ChuubosuMeido();
  int32_t gaugeMax = 45;
};

class ChuubosuSiroma : public cEnemyObjectBase {
 public:
  ChuubosuSiroma();
  int32_t gaugeMax = 200;
};

class ChuubosuUsagi3 : public cEnemyObjectBase {
 public:
  ChuubosuUsagi3();
  int32_t gaugeMax = 65;
};

class ChuubosuKimokuro : public cEnemyObjectBase {
 public:
  ChuubosuKimokuro();
  int32_t gaugeMax = 105;
};
