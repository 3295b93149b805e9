#pragma once
// The four containers of stage objects. They own what they hold.
#include <vector>

class cEnemyObjectBase;
class cMapHitObjectBase;
class cEffectObjectBase;
class cPlayerBullet;

namespace ObjectLists {
extern std::vector<cEnemyObjectBase*> EnemyObjects;
extern std::vector<cMapHitObjectBase*> MapChips;
extern std::vector<cEffectObjectBase*> EffectPool;       // 601, made once
extern std::vector<cPlayerBullet*> PlayerBulletPool;     // 81, made once
}  // namespace ObjectLists

void CreatePlayerBulletPool();
void CreateEffectPool();
// Shutdown: PlayerBulletPool, EnemyObjects, MapChips and EffectPool, each deleted and emptied.
void DeleteObjectLists();
