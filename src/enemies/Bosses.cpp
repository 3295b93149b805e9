/*
 * Gives each of the nine bosses its starting values from one table keyed by factory kind 301-309.
 * Each constructor passes its own kind to Apply, which finds the row with
 * FindBossConstructorValues and copies hit points, gauge maximum, fall limit, hit shape, life
 * icons and the wall rule onto the boss.
 */
#include "enemies/Bosses.h"

namespace {
// kind, hp, gauge maximum, maximum fall, hit radius, half width, half height, life icons,
// reverse at walls.
constexpr BossConstructorValues kBossValues[] = {
    {301, 2.0f, 70.0f, 6.0f, 30, 30, 30, 2, 1},        // Boss_Asuka
    {302, 90.0f, 90.0f, 3.0f, 30, 20, 30, 2, 1},       // Boss_Tubaki
    {303, 10.0f, 10.0f, 3.0f, 30, 20, 30, 2, 1},       // Boss_Hina
    {304, 2.0f, 70.0f, 6.0f, 30, 30, 30, 3, 0},        // Boss_Asuka02
    {305, 90.0f, 90.0f, 3.0f, 30, 20, 30, 3, 1},       // Boss_Tubaki02
    {306, 50.0f, 50.0f, 3.0f, 30, 20, 30, 4, 1},       // Boss_Hina02
    {307, 50.0f, 50.0f, 0.0f, 38, 20, 30, 5, 1},       // Boss_Lusha
    {308, 9999.0f, 9999.0f, 0.0f, 0, 20, 30, 1, 0},    // Boss_Hituji
    {309, 50.0f, 50.0f, 3.0f, 30, 20, 30, 4, 1},       // Boss_Falilina
};

void Apply(cBossBase& boss, int kind) {
  const BossConstructorValues* v = FindBossConstructorValues(kind);
  // A kind with no row returns before any field is written, so the boss keeps the values it was
  // constructed with.
  if (v == nullptr) return;
  boss.hp = v->hp;
  boss.maxHp = v->maxHp;
  boss.maxFall = v->maxFall;
  boss.hitRadius = v->hitRadius;
  boss.halfWidth = v->halfWidth;
  boss.halfHeight = v->halfHeight;
  boss.lifeIcons = v->lifeIcons;
  // lifeIconsLeft starts full, equal to lifeIcons.
  boss.lifeIconsLeft = v->lifeIcons;
  boss.reverseAtWall = v->reverseAtWall;
}
}  // namespace

const BossConstructorValues* FindBossConstructorValues(int kind) {
  // A linear scan of the nine rows in which the first matching kind wins; the pointer returned
  // refers into the static table.
  for (const BossConstructorValues& v : kBossValues) {
    if (v.kind == kind) return &v;
  }
  return nullptr;
}

Boss_Asuka::Boss_Asuka() { Apply(*this, 301); }
Boss_Tubaki::Boss_Tubaki() { Apply(*this, 302); }
Boss_Hina::Boss_Hina() { Apply(*this, 303); }
Boss_Asuka02::Boss_Asuka02() { Apply(*this, 304); }
Boss_Tubaki02::Boss_Tubaki02() { Apply(*this, 305); }
Boss_Hina02::Boss_Hina02() { Apply(*this, 306); }
Boss_Lusha::Boss_Lusha() { Apply(*this, 307); }
Boss_Hituji::Boss_Hituji() { Apply(*this, 308); }
Boss_Falilina::Boss_Falilina() { Apply(*this, 309); }
