#pragma once
// A small stage world for object tests: empty lists, fresh pools, a map size, the camera at the
// origin and the heroine parked far away. Every test starts from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stage/BossBase.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

inline void ClearEnemyObjects() {
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) delete o;
  ObjectLists::EnemyObjects.clear();
}

inline void ClearMapChips() {
  for (cMapHitObjectBase* c : ObjectLists::MapChips) delete c;
  ObjectLists::MapChips.clear();
  MapChipsChanged();
}

inline void ResetObjectWorld() {
  ClearEnemyObjects();
  ClearMapChips();
  CreatePlayerBulletPool();
  CreateEffectPool();
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) *b = cPlayerBullet();
  for (cEffectObjectBase* e : ObjectLists::EffectPool) *e = cEffectObjectBase();
  ObjectLists::bulletRing = 0;
  ObjectLists::effectRing = 0;
  ResetStageState();
  CameraState = CameraStateRecord();
  CurrentMap.widthPx = 4000;
  CurrentMap.heightPx = 1200;
  Player.posX = 10000.0f;
  Player.posY = 10000.0f;
  Player.vx = 0.0f;
  Player.vy = 0.0f;
  Player.motion = 0;
  ClearCurrentBoss();
  SetGameRandState(1);
}

// A solid (or one-way) 40 x 40 chip centred at (cx, cy), built by hand so the test does not
// depend on the chip-id table.
inline cMapHitObjectBase* AddChip(float cx, float cy, bool solid = true) {
  auto* c = new cMapHitObjectBase();
  c->x = cx;
  c->y = cy;
  c->half = 20;
  c->top = cy - 20;
  c->bottom = cy + 20;
  c->left = cx - 20;
  c->right = cx + 20;
  c->solid = solid ? 1 : 0;
  c->oneWay = solid ? 0 : 1;
  ObjectLists::MapChips.push_back(c);
  MapChipsChanged();
  return c;
}

// An active player bullet.
inline cPlayerBullet* ActivateBullet(int index, int kind, float x, float y, int power, int radius = 20) {
  cPlayerBullet* b = ObjectLists::PlayerBulletPool.at(static_cast<std::size_t>(index));
  *b = cPlayerBullet();
  b->active = 1;
  b->kind = kind;
  b->x = x;
  b->y = y;
  b->power = power;
  b->radius = radius;
  b->hits = 1;
  return b;
}

inline int CountKind(int kind) {
  int n = 0;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) n += (o->kind == kind) ? 1 : 0;
  return n;
}

inline int CountActiveEffects(int kind) {
  int n = 0;
  for (const cEffectObjectBase* e : ObjectLists::EffectPool) n += (e->active == 1 && e->kind == kind) ? 1 : 0;
  return n;
}

// The run-time library's rand from a given state: state * 214013 + 2531011, (state >> 16) & 0x7FFF.
struct ReferenceRand {
  uint32_t state = 1;
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
  }
};

// A plain object whose operations are counted; the base bodies still run.
class ProbeObject : public cEnemyObjectBase {
 public:
  int moves = 0, dies = 0, fallOuts = 0, damages = 0, terrains = 0, draws = 0, hitChecks = 0;
  void Move() override { ++moves; }
  void Die() override {
    ++dies;
    cEnemyObjectBase::Die();
  }
  void FallOut() override {
    ++fallOuts;
    cEnemyObjectBase::FallOut();
  }
  void Damage(int amount) override {
    ++damages;
    cEnemyObjectBase::Damage(amount);
  }
  void CheckTerrain() override { ++terrains; }
  void AttackHitCheck() override {
    ++hitChecks;
    cEnemyObjectBase::AttackHitCheck();
  }
  void Draw() override { ++draws; }
  // Exposes the protected helpers to the tests.
  using cEnemyObjectBase::AimAtPlayer;
  using cEnemyObjectBase::AnimFrame;
  using cEnemyObjectBase::AnimFrameHold;
  using cEnemyObjectBase::FacesRight;
  using cEnemyObjectBase::Fire;
  using cEnemyObjectBase::InShotWindow;
  using cEnemyObjectBase::InWideWindow;
  using cEnemyObjectBase::PlayerDistance;
  using cEnemyObjectBase::SetPositionNoLift;
};

// Places a probe at (x, y) through SetPosition and adds it to the list (the list owns it).
inline ProbeObject* AddProbe(float x, float y, int halfW = 20, int halfH = 20) {
  auto* p = new ProbeObject();
  p->halfWidth = halfW;
  p->halfHeight = halfH;
  int ix = static_cast<int>(x), iy = static_cast<int>(y);
  p->SetPosition(ix, iy);
  ObjectLists::EnemyObjects.push_back(p);
  return p;
}

class ObjectWorldTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetObjectWorld(); }
  void TearDown() override {
    ClearEnemyObjects();
    ClearMapChips();
    ClearCurrentBoss();
  }
};
