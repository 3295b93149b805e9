// The object lists, the two pools with their rings, and the four per-frame loops over them.
#include "stage/ObjectLists.h"

#include "stage/BossBase.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

namespace ObjectLists {
// Each entry is owned and deleted by whoever erases it. Any removal must be followed by
// CarriersChanged, or Carriers() may hand out a deleted object.
std::vector<cEnemyObjectBase*> EnemyObjects;
// The map-chip grid keys chips by their position in this vector, so every append, erase or clear
// must be followed by MapChipsChanged before the next collision test.
std::vector<cMapHitObjectBase*> MapChips;
std::vector<cEffectObjectBase*> EffectPool;
std::vector<cPlayerBullet*> PlayerBulletPool;
int32_t effectMax = 600;
int32_t bulletMax = 80;
// Starts at 0, but SpawnPlayerBullet advances before use, so slot 0 is never handed out: 0 becomes
// 1, and 79 becomes 80, which wraps to 1.
int32_t bulletRing = 0;
int32_t effectRing = 0;
}  // namespace ObjectLists

using namespace ObjectLists;

namespace {

// scanned lets Carriers() test only entries appended since its last call. With 10 scanned and 2
// objects added by an update, only entries 10 and 11 are looked at.
struct CarrierList {
  std::vector<cEnemyObjectBase*> objects;
  size_t scanned = 0;  // entries of EnemyObjects looked at
  bool stale = true;
  // Above zero only while a CarrierLoop lives. At zero, every call to Carriers() rebuilds the
  // list.
  int loops = 0;       // inside UpdateObjects or CollideObjects
  bool keep = true;
} g_carriers;

// The two stored kinds are looked up once, on the first call. Null entries never count as
// carriers.
bool MayCarry(const cEnemyObjectBase* o) {
  // The kinds the objects store (the factory makes some from other kind numbers).
  static const int quicksand = FindConstructorValues(ObjectClass::Ryuusa)->storedKind;
  static const int slideSwitch = FindConstructorValues(ObjectClass::MoveBlockSwitch)->storedKind;
  return o != nullptr && (o->solidTop != 0 || o->kind == quicksand || o->kind == slideSwitch);
}

// The carriers' list is kept for the span of one of the object loops.
struct CarrierLoop {
  // Changes made between loops are not reported, so each loop starts from a rebuilt list.
  CarrierLoop() {
    ++g_carriers.loops;
    g_carriers.stale = true;
  }
  ~CarrierLoop() { --g_carriers.loops; }
};
}  // namespace

// A list that shrank (scanned greater than the size) is rebuilt even when unreported, because
// entries may have shifted. Otherwise only the unscanned tail is added, so the objects stay in
// EnemyObjects order.
const std::vector<cEnemyObjectBase*>& Carriers() {
  CarrierList& c = g_carriers;
  if (c.stale || c.loops == 0 || !c.keep || c.scanned > EnemyObjects.size()) {
    c.objects.clear();
    c.scanned = 0;
    c.stale = false;
  }
  for (; c.scanned < EnemyObjects.size(); ++c.scanned)
    if (MayCarry(EnemyObjects[c.scanned])) c.objects.push_back(EnemyObjects[c.scanned]);
  return c.objects;
}

void CarriersChanged() { g_carriers.stale = true; }
void KeepCarriersForTest(bool keep) { g_carriers.keep = keep; }

// Only empties the lists; nothing is deleted. Both change hooks run so the carriers' cache and the
// chip grid match the empty lists.
void InitObjectLists() {
  EnemyObjects.clear();
  CarriersChanged();
  MapChips.clear();
  EffectPool.clear();
  PlayerBulletPool.clear();
  MapChipsChanged();
  effectMax = 600;
  bulletMax = 80;
  bulletRing = 0;
  effectRing = 0;
}

// Swapping with an empty vector releases the capacity, which clear() would keep.
void FreeObjectLists() {
  std::vector<cEnemyObjectBase*>().swap(EnemyObjects);
  CarriersChanged();
  std::vector<cMapHitObjectBase*>().swap(MapChips);
  std::vector<cEffectObjectBase*>().swap(EffectPool);
  std::vector<cPlayerBullet*>().swap(PlayerBulletPool);
  MapChipsChanged();
}

// Grows the pool only up to its target, so a second call adds nothing and keeps the bullets
// already made.
void CreatePlayerBulletPool() {
  while (static_cast<int>(PlayerBulletPool.size()) < bulletMax + 1) PlayerBulletPool.push_back(new cPlayerBullet());
}

void CreateEffectPool() {
  while (static_cast<int>(EffectPool.size()) < effectMax + 1) EffectPool.push_back(new cEffectObjectBase());
}

void DeleteObjectLists() {
  for (cPlayerBullet* b : PlayerBulletPool) delete b;
  PlayerBulletPool.clear();
  for (cEnemyObjectBase* o : EnemyObjects) delete o;
  EnemyObjects.clear();
  CarriersChanged();
  for (cMapHitObjectBase* c : MapChips) delete c;
  MapChips.clear();
  MapChipsChanged();
  for (cEffectObjectBase* e : EffectPool) delete e;
  EffectPool.clear();
}

// The ring advances before use: 0 becomes 1, and 599 becomes 600, which wraps to 0. Slot 600 is
// never used, and the slot handed out is overwritten even while it is active.
void SpawnEffect(float x, float y, int kind, int param, int angle) {
  if (effectMax < 1) return;
  effectRing += 1;
  if (effectRing >= effectMax) effectRing = 0;
  if (effectRing < 0 || effectRing >= static_cast<int>(EffectPool.size())) return;  // pool not made yet
  cEffectObjectBase* e = EffectPool[static_cast<size_t>(effectRing)];
  e->kind = kind;
  e->frame = 0;
  e->active = 1;
  e->x = x;
  e->y = y;
  int ix = TruncateToPixel(x), iy = TruncateToPixel(y);
  e->SetPosition(&ix, &iy);
  e->param = param;
  e->angle = angle;
  e->spin = angle;
  e->vx = 0.0f;
  e->vy = 0.0f;
  e->r = e->g = e->b = 255;
  e->counter = 0;
  e->alpha = 255;
}

void SpawnEffectBurst(float x, float y, int kind, int param, int count) {
  if (count > effectMax) count = effectMax;
  for (int i = 0; i < count; ++i) SpawnEffect(x, y, kind, param, 2 * GameRand());
}

// Only kinds 1, 14 and 15 set power; every other kind keeps the value its slot already held. Kinds
// without a case keep vx and vy at 0.
void SpawnPlayerBullet(float x, float y, int kind, int look, int angle, int param) {
  if (bulletMax < 2) return;
  bulletRing += 1;
  if (bulletRing >= bulletMax) bulletRing = 1;
  if (bulletRing < 0 || bulletRing >= static_cast<int>(PlayerBulletPool.size())) return;  // pool not made yet
  cPlayerBullet* b = PlayerBulletPool[static_cast<size_t>(bulletRing)];
  b->vx = b->vy = 0.0f;
  b->kind = kind;
  b->look = look;
  b->frame = 0;
  b->radius = 20;
  b->active = 1;
  b->angle = angle;
  b->x = x;
  b->y = y;
  b->startX = x;
  b->hitMap = 0;
  b->param = param;
  b->counter = 0;
  b->hits = 1;
  b->r = b->g = b->b = 255;
  switch (kind) {
    case 1:
      b->vx = static_cast<float>(param);
      b->power = 1;
      break;
    case 2:
    case 11:
      b->crawlDir = 0;
      b->vx = static_cast<float>(param);
      break;
    case 4:
      b->hits = 2;
      break;
    case 14:
      b->vy = -9.0f;
      // An even motion gives the heroine's vx plus 3, an odd one her vx minus 3.
      b->vx = (Player.motion % 2 == 0) ? Player.vx + 3.0f : Player.vx - 3.0f;
      b->power = 5;
      break;
    case 15:
      b->vx = static_cast<float>(param);
      b->power = 1;
      b->crawlDir = 0;
      break;
    default:
      break;
  }
}

void DeactivateAllEffects() {
  for (cEffectObjectBase* e : EffectPool) e->active = 0;
}

void DeactivateAllPlayerBullets() {
  for (cPlayerBullet* b : PlayerBulletPool) b->active = 0;
}

static bool Visited(const cEnemyObjectBase* o) { return o->alwaysAwake == 1 || o->isAwake == 1; }

// The CarrierLoop keeps the carriers' list cached through every update, including objects appended
// during the loop.
void UpdateObjects() {
  if (StageState.playerDead || StageState.gameOver) return;
  CarrierLoop loop;
  for (size_t i = 0; i < PlayerBulletPool.size(); ++i)
    if (PlayerBulletPool[i]->active == 1) UpdatePlayerBullet(*PlayerBulletPool[i]);
  // The length is read again before each step: objects appended by an update are visited too.
  for (size_t i = 0; i < EnemyObjects.size(); ++i)
    if (Visited(EnemyObjects[i])) EnemyObjects[i]->Update();
  if (StageState.bossPresent == 1 && CurrentBoss) CurrentBoss->Move();
}

// Sleeping objects get no Collide call. Example: with the heroine at x 1000 and a wakeRange of
// 300, a spawn at 1400 lies beyond 1300 and is sent home.
void CollideObjects() {
  CarrierLoop loop;
  for (size_t i = 0; i < EnemyObjects.size(); ++i) {
    cEnemyObjectBase* o = EnemyObjects[i];
    if (Visited(o)) {
      o->Collide();
      continue;
    }
    // Asleep: sent home once its spawn point lies beyond its wake range from the heroine, on x.
    float w = static_cast<float>(o->wakeRange);
    float px = Player.posX;
    if (o->spawnX > px + w || o->spawnX < px - w) ReturnObjectToSpawn(*o);
  }
  if (StageState.bossPresent == 1 && CurrentBoss) CurrentBoss->Collide();
}

// A chip is drawn when its x lies in [cx-80, cx+860) and its y in [cy-80, cy+660). The lower
// bounds are inclusive, the upper ones exclusive.
void DrawObjects() {
  const float cx = CameraState.x, cy = CameraState.y;
  for (size_t i = 0; i < MapChips.size(); ++i) {
    cMapHitObjectBase* c = MapChips[i];
    if (cx - 80 <= c->x && c->x < cx + 860 && cy - 80 <= c->y && c->y < cy + 660) c->Draw();
  }
  for (size_t i = 0; i < PlayerBulletPool.size(); ++i)
    if (PlayerBulletPool[i]->active == 1) DrawPlayerBullet(*PlayerBulletPool[i]);
  for (size_t i = 0; i < EnemyObjects.size(); ++i)
    if (Visited(EnemyObjects[i])) EnemyObjects[i]->DrawFrame();
  // Effects advance here, in the draw, so they keep moving while the world is held.
  UpdateActiveEffects();
}

void UpdateActiveEffects() {
  for (size_t i = 0; i < EffectPool.size(); ++i)
    if (EffectPool[i]->active == 1) EffectPool[i]->Update();
}

// With no margins and the camera at (0, 0), x must lie in [-220, 1020) and y in [-120, 720).
bool InWakeWindow(const cEnemyObjectBase& o, float marginX, float marginY) {
  const float cx = CameraState.x, cy = CameraState.y;
  return cx - 220 - marginX <= o.x && o.x < cx + 1020 + marginX && cy - 120 - marginY <= o.y &&
         o.y < cy + 720 + marginY;
}

// Three steps run in order: effects outside the window are switched off, awake states change, then
// dead objects are deleted.
void CullObjects() {
  const float cx = CameraState.x, cy = CameraState.y;
  for (cEffectObjectBase* e : EffectPool) {
    if (!(cx - 120 <= e->x && e->x < cx + 920 && cy - 120 <= e->y && e->y < cy + 720)) e->active = 0;
  }
  for (size_t i = 0; i < EnemyObjects.size(); ++i) {
    cEnemyObjectBase* o = EnemyObjects[i];
    float w = static_cast<float>(o->wakeRange);
    // Compares the object's position with the camera's corner (cx, cy), within wakeRange on each
    // axis, with strict bounds.
    bool near = o->x - w < cx && cx < o->x + w && o->y - w < cy && cy < o->y + w;
    if (o->alwaysAwake == 1) {
      o->isAwake = 1;
      if (!near && o->removeWhenFar == 1) o->isDead = 1;
    } else if (o->isAwake == 0) {
      if (InWakeWindow(*o)) o->isAwake = 1;
    } else if (!near) {
      o->isAwake = 0;
      if (o->removeWhenFar == 1) o->isDead = 1;
    }
  }
  // After an erase, i stays put so the entry that slides into its place is tested next.
  for (size_t i = 0; i < EnemyObjects.size();) {
    if (EnemyObjects[i]->isDead == 1) {
      delete EnemyObjects[i];
      EnemyObjects.erase(EnemyObjects.begin() + static_cast<std::ptrdiff_t>(i));
      CarriersChanged();
    } else {
      ++i;
    }
  }
}
