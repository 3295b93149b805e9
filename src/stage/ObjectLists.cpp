// Stand-in until the object lists land.
#include "stage/ObjectLists.h"

namespace ObjectLists {
std::vector<cEnemyObjectBase*> EnemyObjects;
std::vector<cMapHitObjectBase*> MapChips;
std::vector<cEffectObjectBase*> EffectPool;
std::vector<cPlayerBullet*> PlayerBulletPool;
}  // namespace ObjectLists

void CreatePlayerBulletPool() {}
void CreateEffectPool() {}
void DeleteObjectLists() {}
