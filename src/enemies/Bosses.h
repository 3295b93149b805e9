#pragma once
// The nine bosses. Each has its construction values (Bosses.cpp) and the base operations; its
// fight, drawing, event script and voices come with its behaviour, in its own files.
#include <cstdint>

#include "enemies/BossAsuka.h"
#include "enemies/BossTubaki.h"
#include "enemies/BossHina.h"
#include "enemies/BossHina02.h"
#include "enemies/BossLusha.h"
#include "enemies/BossHituji.h"
#include "enemies/BossFalilina.h"

// Construction values of a boss, by factory kind 301-309.
struct BossConstructorValues {
  int32_t kind;
  float hp, maxHp, maxFall;
  int32_t hitRadius, halfWidth, halfHeight;
  int32_t lifeIcons;
  uint8_t reverseAtWall;
};
// The row for a boss kind; null outside 301-309.
const BossConstructorValues* FindBossConstructorValues(int kind);
