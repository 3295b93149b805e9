#pragma once
// The object test world with sprite batches in every slot, for the enemy shots: make a shot through
// the factory, step it the way the stage does (draw, update, collide), pause it, and read the quads
// its slot collected.
#include <algorithm>
#include <memory>
#include <vector>

#include "ObjectTestWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/EnemyBullets.h"
#include "platform/CSprite2D.h"
#include "support/StageRunner.h"

class BulletWorldTest : public ObjectWorldTest {
 protected:
  void SetUp() override {
    runner_ = std::make_unique<StageRunner>();
    ObjectWorldTest::SetUp();
  }
  void TearDown() override {
    ObjectWorldTest::TearDown();
    runner_.reset();
  }

  static constexpr int kBulletSlots[] = {12, 35, 45, 46, 52};

  static void ClearBatches() {
    for (int s : kBulletSlots) {
      if (CSprite2D* sprite = SlotSprite(s)) sprite->ResetBuffer();
    }
  }

  // A shot through the factory: (x, y, kind, mode, speed, extra; angle).
  template <class T = EnemyBullet>
  static T* Make(int kind, int mode, float x, float y, float speed, int extra, int angle) {
    cEnemyObjectBase* o = CreateEnemyObject(x, y, kind, mode, speed, extra, angle);
    T* t = dynamic_cast<T*>(o);
    EXPECT_NE(t, nullptr) << "kind " << kind;
    return t;
  }
  static EnemyBullet* Shot(int type, float x, float y, float speed, int extra = 0, int angle = 0) {
    return Make<EnemyBullet>(400, type, x, y, speed, extra, angle);
  }

  // One stage frame for one object, in the stage's order: its drawing, its update, its contact.
  static void Tick(cEnemyObjectBase* o, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ClearBatches();
      o->DrawFrame();
      o->Update();
      o->Collide();
    }
  }
  // Steps like Tick until the object is marked dead; the timer it had when that happened (in its
  // drawing or in its update), or -1 when it is still there after `limit` frames.
  static int LifeOf(cEnemyObjectBase* o, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      ClearBatches();
      o->DrawFrame();
      if (o->isDead != 0) return o->stateTimer;
      o->Update();
      if (o->isDead != 0) return o->stateTimer;
      o->Collide();
      if (o->isDead != 0) return o->stateTimer;
    }
    return -1;
  }
  // A paused stage frame: only the drawing runs.
  static void PausedDraw(cEnemyObjectBase* o, int frames = 1) {
    StageState.paused = 1;
    for (int i = 0; i < frames; ++i) {
      ClearBatches();
      o->DrawFrame();
    }
    StageState.paused = 0;
  }
  // The stage's object loops for every object: cull, draw, update, collide.
  static void WorldFrame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      CullObjects();
      ClearBatches();
      DrawObjects();
      UpdateObjects();
      CollideObjects();
    }
  }

  static bool InList(const cEnemyObjectBase* o) {
    const auto& list = ObjectLists::EnemyObjects;
    return std::find(list.begin(), list.end(), o) != list.end();
  }
  static std::vector<cEnemyObjectBase*> OfKind(int kind) {
    std::vector<cEnemyObjectBase*> out;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
      if (o->kind == kind) out.push_back(o);
    return out;
  }
  // The generic shots of a type.
  static std::vector<EnemyBullet*> ShotsOfType(int type) {
    std::vector<EnemyBullet*> out;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      auto* b = dynamic_cast<EnemyBullet*>(o);
      if (b != nullptr && b->mode == type) out.push_back(b);
    }
    return out;
  }

  // The heroine ready to be hurt once more (full life, no invincibility), at (x, y).
  static void ReadyHeroine(float x, float y) {
    Player.posX = Player.x = x;
    Player.posY = Player.y = y;
    Player.invincible = 0;
    Player.invincibleFrames = 0;
    Player.noDamage = 0;
    Player.life = 3;
  }
  static bool HeroineWasHurt() { return Player.life < 3; }

  static uint32_t Alpha(uint32_t argb) { return argb >> 24; }

 private:
  std::unique_ptr<StageRunner> runner_;
};
