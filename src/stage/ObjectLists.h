#pragma once
// The four containers of stage objects. They own what they hold.
#include <cstdint>
#include <vector>

class cEnemyObjectBase;
class cMapHitObjectBase;
class cEffectObjectBase;
class cPlayerBullet;

namespace ObjectLists {
extern std::vector<cEnemyObjectBase*> EnemyObjects;   // factory objects in creation order
extern std::vector<cMapHitObjectBase*> MapChips;      // one chip per solid map cell
extern std::vector<cEffectObjectBase*> EffectPool;    // 601, made once
extern std::vector<cPlayerBullet*> PlayerBulletPool;  // 81, made once
extern int32_t effectMax;   // 600: SpawnEffect cycles over 0..599
extern int32_t bulletMax;   // 80: SpawnPlayerBullet cycles over 1..79
extern int32_t bulletRing;  // index of the bullet handed out last
extern int32_t effectRing;  // index of the effect handed out last
}  // namespace ObjectLists

// The objects that may carry or hold others, in list order: every object of EnemyObjects whose
// solidTop is set or that stores the kind of quicksand or of a slide switch (a hidden-block switch
// stores that kind too), and maybe a few that no longer are (callers test each one as the whole
// list's walk would). Objects' terrain steps ask for them, once per object each frame; walking
// all objects instead made a frame's cost grow with the square of their number. Inside
// UpdateObjects and CollideObjects the list is made once and kept up to date (objects appended
// are added, a solidTop that rises or an object removed makes it anew); elsewhere it is made anew
// on each call, as nothing reports the changes there.
const std::vector<cEnemyObjectBase*>& Carriers();
// An object's solidTop rose, or objects were taken out of EnemyObjects.
void CarriersChanged();
// Tests: false makes Carriers() make the list anew on every call inside the loops too.
void KeepCarriersForTest(bool keep);

// A solidTop flag that reports its rises, so the carriers' list never misses a new platform.
class CarrierFlag {
 public:
  constexpr CarrierFlag(uint8_t v = 0) : v_(v) {}
  CarrierFlag(const CarrierFlag&) = default;
  CarrierFlag& operator=(uint8_t v) {
    if (v != 0 && v_ == 0) CarriersChanged();
    v_ = v;
    return *this;
  }
  CarrierFlag& operator=(const CarrierFlag& o) { return *this = o.v_; }
  operator uint8_t() const { return v_; }

 private:
  uint8_t v_;
};

// Static initialisation: four empty sequences, the ring limits and cursors.
void InitObjectLists();
// Program exit: releases the storage of the four sequences.
void FreeObjectLists();
void CreatePlayerBulletPool();  // fills PlayerBulletPool up to bulletMax + 1 = 81 entries
void CreateEffectPool();        // fills EffectPool up to effectMax + 1 = 601 entries
// Shutdown: PlayerBulletPool, EnemyObjects, MapChips and EffectPool, each deleted and emptied.
void DeleteObjectLists();

// The next effect of the ring; its position is truncated to whole pixels.
void SpawnEffect(float x, float y, int kind, int param, int angle);
// The next player bullet of the ring.
void SpawnPlayerBullet(float x, float y, int kind, int look, int angle, int param);

// `count` effects at (x, y), each at a random angle (2 x rand()). The count is capped at the
// ring's length: more would only overwrite each other in the same frame.
void SpawnEffectBurst(float x, float y, int kind, int param, int count);

// Switch every pool entry off (stage clear, game over, talks, unloading).
void DeactivateAllEffects();
void DeactivateAllPlayerBullets();

// Advances and draws every active effect once (the stage draw, the world map's draw and the title menu).
void UpdateActiveEffects();

// The per-frame loops of the stage frame: cull, draw (from DrawStageScene), update, collide.
void UpdateObjects();
void CollideObjects();
void DrawObjects();
void CullObjects();
// Whether an object stands where a sleeping one wakes (the camera's view and a margin around it),
// or within `marginX` / `marginY` more pixels of it.
bool InWakeWindow(const cEnemyObjectBase& o, float marginX = 0.0f, float marginY = 0.0f);
