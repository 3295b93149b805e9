// Stand-in until the object loops land.
#include "stage/ObjectLists.h"

namespace ObjectLists {
std::vector<cEnemyObjectBase*> EnemyObjects;
std::vector<cMapHitObjectBase*> MapChips;
std::vector<cEffectObjectBase*> EffectPool;
std::vector<cPlayerBullet*> PlayerBulletPool;
int32_t effectMax = 600;
int32_t bulletMax = 80;
int32_t bulletRing = 0;
int32_t effectRing = 0;
}  // namespace ObjectLists

void InitObjectLists() {}
void FreeObjectLists() {}
void CreatePlayerBulletPool() {}
void CreateEffectPool() {}
void DeleteObjectLists() {}
void SpawnEffect(float, float, int, int, int) {}
void SpawnPlayerBullet(float, float, int, int, int, int) {}
void DeactivateAllEffects() {}
void DeactivateAllPlayerBullets() {}
void UpdateObjects() {}
void CollideObjects() {}
void DrawObjects() {}
void CullObjects() {}
