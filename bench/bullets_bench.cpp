// Every player-bullet slot in play over a 200 x 30 tile map with 300 objects: the bullets' own
// update and drawing (crawls and map tests scan every chip and platform, Purify every object),
// and the objects' test of all bullets. The drawing builds its quads into real batches.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/LunaMath.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/PlayerMagic.h"
#include "stage/StageList.h"
#include "support/StageFixture.h"

namespace {

// The sheets the bullets draw from (the effect sheet and the particles) and a batch size that
// holds a whole round of their quads.
constexpr int kBulletSlots[] = {35, 46};
constexpr int kBatchVertices = 6000;

struct BulletScene {
  StageFixture fx;
  std::vector<cPlayerBullet> armed;  // the state each slot is put back to before a round

  BulletScene() {
    FixtureMap m;
    m.map = 1;
    for (int r = 0; r < 30; ++r) {
      std::string row(200, '.');
      for (int c = 0; c < 200; ++c) {
        if (r >= 27) row[static_cast<size_t>(c)] = '#';
        else if (r % 6 == 3 && c % 9 < 3) row[static_cast<size_t>(c)] = '#';
        else if (r % 6 == 0 && c % 13 < 4) row[static_cast<size_t>(c)] = '=';
      }
      m.picture.push_back(row);
    }
    fx.AddStage({.world = 1, .stage = 1, .maps = {m}});
    fx.LoadList();
    fx.Select(1, 1, 1);
    CreatePlayerBulletPool();
    CreateEffectPool();
    ClearObjectLists();
    LoadMap();
    InitPlayer();
    int px = 2000, py = 900;
    Player.SetPosition(px, py);
    Player.motion = MotionStaffR;
    // 300 objects: enemies, enemy bullets for Purify, and platforms for the crawl and map tests.
    for (int i = 0; i < 300; ++i) {
      const float x = 200.0f + 26.0f * static_cast<float>(i);
      const float y = 300.0f + static_cast<float>((i * 37) % 700);
      const int kind = i % 3 == 0 ? 400 : 1;
      cEnemyObjectBase* o = CreateEnemyObject(x, y, kind, 0, 0.0f, 0, 0);
      if (o == nullptr) continue;
      o->isAwake = 1;
      o->shootable = 1;
      o->hp = 1.0e9f;
      if (i % 10 == 5) o->solidTop = 1;
    }
    // Every slot in play with a mix of the kinds that scan the most.
    const int kinds[] = {MagicShockBomb, MagicFire, MagicThunder, MagicPurify, MagicIce, MagicSpark,
                         MagicArrow,     MagicPunch, MagicShootRock, BulletBlastShard};
    ObjectLists::bulletRing = 0;
    for (int n = 0; n < ObjectLists::bulletMax - 1; ++n) {  // the ring's slots 1..79
      const int kind = kinds[n % 10];
      const float x = 300.0f + 95.0f * static_cast<float>(n);
      const float y = 200.0f + static_cast<float>((n * 53) % 800);
      SpawnPlayerBullet(x, y, kind, kind, n % 2 ? 0 : 0x8000, kind == MagicPunch ? 2 : 7);
    }
    // The pool's last entry lies beyond the ring: armed by hand as a copy of the one before.
    auto& pool = ObjectLists::PlayerBulletPool;
    *pool.back() = *pool[pool.size() - 2];
    pool.back()->x += 60.0f;
    for (size_t i = 1; i < pool.size(); ++i) pool[i]->frame = 5;  // inside every lifetime
    for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) armed.push_back(*b);
    // The bullets' sheets get batches, as the stage's loading gives them, so drawing builds quads.
    if (SpriteSlots.size() < static_cast<size_t>(kSpriteSlotCount)) SpriteSlots.resize(kSpriteSlotCount);
    for (int slot : kBulletSlots) SpriteSlots[static_cast<size_t>(slot)].sprite = CSprite2D::Create(kBatchVertices, 1, 0);
  }

  void Rearm() {
    for (size_t i = 0; i < armed.size(); ++i) *ObjectLists::PlayerBulletPool[i] = armed[i];
    for (int slot : kBulletSlots) SlotSprite(slot)->ResetBuffer();  // a new frame's quads
  }

  // Quads the last round's drawing built.
  static size_t Quads() {
    size_t n = 0;
    for (int slot : kBulletSlots) n += SlotSprite(slot)->Vertices().size() / 6;
    return n;
  }

  ~BulletScene() {
    ClearObjectLists();
    DeleteObjectLists();  // the pools too, as the game's shutdown does
    FreeStageList();
    for (int slot : {5, 6, 7, 8, kBulletSlots[0], kBulletSlots[1]})
      if (static_cast<size_t>(slot) < SpriteSlots.size()) releaseSprite(SpriteSlots[static_cast<size_t>(slot)]);
  }
};

}  // namespace

static void BM_UpdateAndDrawAllBullets(benchmark::State& state) {
  BulletScene scene;
  SetGameRandState(1);
  for (auto _ : state) {
    scene.Rearm();
    int active = 0;
    for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
      if (!b->active) continue;
      ++active;
      DrawPlayerBullet(*b);
      UpdatePlayerBullet(*b);
    }
    benchmark::DoNotOptimize(active);
  }
  state.counters["quads"] = static_cast<double>(BulletScene::Quads());
  state.counters["chips"] = static_cast<double>(ObjectLists::MapChips.size());
  state.counters["objects"] = static_cast<double>(ObjectLists::EnemyObjects.size());
}
BENCHMARK(BM_UpdateAndDrawAllBullets)->Unit(benchmark::kMicrosecond);

// The update alone (movement, crawls, map tests, Purify), as the object loop runs it.
static void BM_UpdateAllBullets(benchmark::State& state) {
  BulletScene scene;
  SetGameRandState(1);
  for (auto _ : state) {
    scene.Rearm();
    for (cPlayerBullet* b : ObjectLists::PlayerBulletPool)
      if (b->active) UpdatePlayerBullet(*b);
    benchmark::DoNotOptimize(ObjectLists::PlayerBulletPool.data());
  }
}
BENCHMARK(BM_UpdateAllBullets)->Unit(benchmark::kMicrosecond);

static void BM_ObjectsTestAllBullets(benchmark::State& state) {
  BulletScene scene;
  for (auto _ : state) {
    scene.Rearm();
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) o->AttackHitCheck();
    benchmark::DoNotOptimize(ObjectLists::EnemyObjects.size());
  }
  int active = 0;
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) active += b->active;
  state.counters["bullets"] = static_cast<double>(active);
}
BENCHMARK(BM_ObjectsTestAllBullets)->Unit(benchmark::kMicrosecond);
