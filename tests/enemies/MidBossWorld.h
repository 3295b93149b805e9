#pragma once
// Helpers for the mid-boss tests: making one through the factory, killing it with a shot in the
// collision pass, and finding what its death left behind.
#include <vector>

#include "GimmickWorld.h"
#include "core/SpriteSlots.h"
#include "stage/Effects.h"

template <class T = cEnemyObjectBase>
T* MakeMidBoss(int kind, float x, float y, float speed = 0.0f, int mode = 0, int param = 0, int extra = 0) {
  return static_cast<T*>(CreateEnemyObject(x, y, kind, mode, speed, extra, param));
}

// Down to its last hit point, then one shot of `bulletKind` (power 1) at its centre and the
// collision pass, as the stage runs it.
inline void ShootDead(cEnemyObjectBase& o, int bulletKind = 1, int shots = 1) {
  o.hp = 1.0f;
  o.invincibleFrames = 0;
  for (int i = 0; i < shots; ++i) ActivateBullet(1 + i, bulletKind, o.x, o.y, 1);
  o.Collide();
}

inline std::vector<cEnemyObjectBase*> ObjectsOfKind(int kind) {
  std::vector<cEnemyObjectBase*> out;
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->kind == kind) out.push_back(o);
  }
  return out;
}

inline std::vector<const cEffectObjectBase*> ActiveEffects(int kind) {
  std::vector<const cEffectObjectBase*> out;
  for (const cEffectObjectBase* e : ObjectLists::EffectPool) {
    if (e->active == 1 && e->kind == kind) out.push_back(e);
  }
  return out;
}

// The bullets (kind 400) created so far, in creation order.
inline std::vector<cEnemyObjectBase*> Bullets() { return ObjectsOfKind(400); }

// The gauge quads of the last draw: the frame's width is 3 x the maximum, the bar's 3 x hp.
struct GaugeWidths {
  float frame = -1.0f, bar = -1.0f;
};
inline GaugeWidths GaugeOf(const std::vector<QuadRecord>& q) {
  GaugeWidths g;
  for (const QuadRecord& r : q) {
    if (r.sx == 273.0f && r.sy == 16.0f) g.frame = r.w;
    if (r.sy == 0.0f && r.sh == 16.0f && g.bar < 0.0f) g.bar = r.w;  // the strip's first piece
  }
  return g;
}
