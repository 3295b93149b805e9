// Object lists: the two pool rings, the cull, update, collide and draw loops, home return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "stage/CameraState.h"
#include "stage/MapState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"

namespace {
namespace frame_objects_test {

namespace {

// A list object that counts what the loops did to it.
class Probe : public cEnemyObjectBase {
 public:
  // Count how many times each loop called this object. onUpdate lets a test act from inside the
  // update loop itself.
  int updates = 0, collides = 0, draws = 0;
  std::function<void(Probe&)> onUpdate;
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void Collide() override { ++collides; }
  void DrawFrame() override { ++draws; }
};

// Truncates the float coordinates to int before SetPosition, so 100.7 becomes 100. It appends the
// raw pointer to EnemyObjects, and the tests never delete probes themselves.
Probe* AddProbe(float x, float y) {
  auto* p = new Probe();
  int ix = static_cast<int>(x), iy = static_cast<int>(y);
  p->SetPosition(ix, iy);
  ObjectLists::EnemyObjects.push_back(p);
  return p;
}

using ObjectLists::EffectPool;
using ObjectLists::PlayerBulletPool;

}  // namespace

TEST(FrameObjects, PoolsAndTheirFirstState) {
  StageRunner run;
  // The pools hold 601 and 81 entries, but the rings hand out only effect indexes 0 to 599 and
  // bullet indexes 1 to 79, as the later tests show.
  ASSERT_EQ(EffectPool.size(), 601u);
  ASSERT_EQ(PlayerBulletPool.size(), 81u);
  // Creating the pools again must not push more entries onto them.
  CreateEffectPool();  // a second call does not grow them
  CreatePlayerBulletPool();
  EXPECT_EQ(EffectPool.size(), 601u);
  EXPECT_EQ(PlayerBulletPool.size(), 81u);
  const cPlayerBullet fresh;
  EXPECT_EQ(fresh.active, 0);
  EXPECT_EQ(fresh.radius, 8);
  EXPECT_EQ(fresh.power, 1);
  EXPECT_EQ(fresh.hits, 1);
  EXPECT_EQ(fresh.alpha, 255);
  // 765 is 3 × 255, the sum when every channel holds 255.
  EXPECT_EQ(fresh.r + fresh.g + fresh.b, 765);
  const cEffectObjectBase effect;
  EXPECT_EQ(effect.width, 10);
  EXPECT_EQ(effect.height, 10);
  EXPECT_EQ(effect.alpha, 255);
}

TEST(FrameObjects, EffectRingReusesIndexZeroAndNeverHandsOutTheLast) {
  StageRunner run;
  // Positions truncate toward zero (10.7 becomes 10, and -3.9 becomes -3, not -4). The ring
  // advances before use, so the first spawn after a reset lands at index 1.
  SpawnEffect(10.7f, -3.9f, 1, 0, 0);
  EXPECT_EQ(ObjectLists::effectRing, 1);
  EXPECT_FLOAT_EQ(EffectPool[1]->x, 10.0f);
  EXPECT_FLOAT_EQ(EffectPool[1]->y, -3.0f);
  EXPECT_EQ(EffectPool[1]->spin, 0);
  StageRunner::ResetRecords();
  // After the reset the ring is at 0, so these spawns fill 1 to 599 and the 600th wraps to index 0
  // with param i = 599.
  for (int i = 0; i < 600; ++i) SpawnEffect(5, 5, 7, i, 100 + i);
  EXPECT_EQ(ObjectLists::effectRing, 0);  // 600 spawns from index 0: 1..599, then 0
  EXPECT_EQ(EffectPool[0]->param, 599);
  // The ring does not skip entries that are still active; it simply overwrites the oldest one.
  SpawnEffect(5, 5, 7, 1234, 0);  // the 601st takes the oldest, index 1, which is still running
  EXPECT_EQ(ObjectLists::effectRing, 1);
  EXPECT_EQ(EffectPool[1]->param, 1234);
  // However many spawns run, index 600 is never handed out and stays inactive.
  for (int i = 0; i < 5000; ++i) SpawnEffect(5, 5, 7, 0, 0);
  EXPECT_EQ(EffectPool[600]->active, 0);
  // A spawn resets what the entry held.
  cEffectObjectBase* e = EffectPool[static_cast<size_t>(ObjectLists::effectRing)];
  e->r = 3;
  e->counter = 9;
  e->alpha = 1;
  e->vy = 4;
  // The fourth argument sets param, the last argument sets both spin and angle, and frame restarts
  // at 0.
  SpawnEffect(5, 5, 2, 7, 300);
  e = EffectPool[static_cast<size_t>(ObjectLists::effectRing)];
  EXPECT_EQ(e->frame, 0);
  EXPECT_EQ(e->spin, 300);
  EXPECT_EQ(e->angle, 300);
  EXPECT_EQ(e->param, 7);
}

TEST(FrameObjects, PositionsBeyondTheIntRangeStayDefined) {
  StageRunner run;
  struct Case {
    float in, out;
  };
  // Out-of-range values clamp to ±2147483520 (2^31 − 128, the largest float below 2^31). NaN
  // becomes 0, INFINITY takes the maximum, and -0.9 truncates to 0.
  const Case cases[] = {{-0.9f, 0.0f}, {3e9f, 2147483520.0f}, {-3e9f, -2147483520.0f}, {NAN, 0.0f}, {INFINITY, 2147483520.0f}};
  for (const Case& c : cases) {
    SpawnEffect(c.in, c.in, 7, 0, 0);
    cEffectObjectBase* e = EffectPool[static_cast<size_t>(ObjectLists::effectRing)];
    EXPECT_EQ(e->x, c.out) << c.in;
    EXPECT_EQ(e->y, c.out) << c.in;
  }
  // A sleeping object whose spawn point lies far out is sent home to the nearest whole pixel.
  Player.posX = 0;
  cEnemyObjectBase* o = AddProbe(0, 0);
  o->spawnX = 5e9f;
  o->spawnY = -5e9f;
  // The home return happens inside CollideObjects, for objects that are asleep.
  CollideObjects();
  EXPECT_EQ(o->x, 2147483520.0f);
  EXPECT_EQ(o->y, -2147483520.0f);
}

TEST(FrameObjects, BulletRingCyclesOneToSeventyNine) {
  StageRunner run;
  std::vector<int> seen;
  // Over 160 spawns the ring goes 1 to 79 and then restarts at 1; entries 0 and 80 are never used.
  for (int i = 0; i < 160; ++i) {
    SpawnPlayerBullet(0, 0, 0, 0, 0, 0);
    seen.push_back(ObjectLists::bulletRing);
  }
  EXPECT_EQ(seen.front(), 1);
  // seen[78] is the 79th spawn, the last before the wrap back to 1.
  EXPECT_EQ(seen[78], 79);
  EXPECT_EQ(seen[79], 1);
  for (int i : seen) {
    EXPECT_GE(i, 1);
    EXPECT_LE(i, 79);
  }
  EXPECT_EQ(PlayerBulletPool[0]->active, 0);
  EXPECT_EQ(PlayerBulletPool[80]->active, 0);
}

TEST(FrameObjects, BulletSetUpByKind) {
  StageRunner run;
  struct Case {
    int kind, param;
    float vx, vy;
    int power, hits, crawl;
  };
  // With vx 2 and facing left, the rock (kind 14) leaves at vx 2 − 3 = -1. Facing right it leaves
  // at 2 + 3 = 5, as checked at the end.
  Player.vx = 2.0f;
  Player.motion = 1;  // facing left
  // Power 42 and crawl 99 are left over from the entry's previous use, so an expected 42 or 99
  // means that kind leaves the field alone. For example, kind 1 sets power 1 but keeps crawl 99,
  // while kind 2 keeps power 42 and zeroes crawl. Kinds 1, 2, 11 and 15 take vx from the last
  // argument, and kind 4 sets hits to 2.
  const Case cases[] = {
      {1, 7, 7.0f, 0.0f, 1, 1, 99}, {2, -7, -7.0f, 0.0f, 42, 1, 0}, {11, 3, 3.0f, 0.0f, 42, 1, 0},
      {4, 0, 0.0f, 0.0f, 42, 2, 99}, {14, 0, -1.0f, -9.0f, 5, 1, 99}, {15, 7, 7.0f, 0.0f, 1, 1, 0},
      {9, 5, 0.0f, 0.0f, 42, 1, 99},
  };
  for (const Case& c : cases) {
    // bulletRing % 79 + 1 predicts the next index: 79 maps to 1 and any n below 79 maps to n + 1,
    // matching the 1 to 79 cycle.
    cPlayerBullet* next = PlayerBulletPool[static_cast<size_t>(ObjectLists::bulletRing % 79 + 1)];
    next->power = 42;  // what the entry last held
    next->crawlDir = 99;
    // Alpha 17 must survive the spawn, because no kind resets alpha.
    next->alpha = 17;
    SpawnPlayerBullet(30.5f, 40.5f, c.kind, 3, 1000, c.param);
    cPlayerBullet* b = PlayerBulletPool[static_cast<size_t>(ObjectLists::bulletRing)];
    ASSERT_EQ(b, next);
    EXPECT_FLOAT_EQ(b->vx, c.vx) << c.kind;
    EXPECT_FLOAT_EQ(b->vy, c.vy) << c.kind;
    EXPECT_EQ(b->power, c.power) << c.kind;
    EXPECT_EQ(b->hits, c.hits) << c.kind;
    EXPECT_EQ(b->crawlDir, c.crawl) << c.kind;
    EXPECT_EQ(b->alpha, 17) << c.kind;
    EXPECT_EQ(b->radius, 20);
    EXPECT_FLOAT_EQ(b->startX, 30.5f);
    // look comes from the fourth argument, 3 in every case.
    EXPECT_EQ(b->look, 3);
  }
  Player.motion = 0;  // facing right: the rock leaves at her vx + 3
  SpawnPlayerBullet(0, 0, 14, 14, 0, 0);
  EXPECT_FLOAT_EQ(PlayerBulletPool[static_cast<size_t>(ObjectLists::bulletRing)]->vx, 5.0f);
}

TEST(FrameObjects, CullBoundaries) {
  StageRunner run;
  CameraState.x = 1000;
  CameraState.y = 500;
  struct Case {
    const char* name;
    float x, y;
    bool awake;
  };
  // Wake window: cx - 220 <= x < cx + 1020, cy - 120 <= y < cy + 720.
  const Case cases[] = {
      {"left edge", 780, 800, true},   {"left edge - 1", 779, 800, false},
      {"right edge - 1", 2019, 800, true}, {"right edge", 2020, 800, false},
      {"top edge", 1400, 380, true},   {"top edge - 1", 1400, 379, false},
      {"bottom edge - 1", 1400, 1219, true}, {"bottom edge", 1400, 1220, false},
  };
  // ClearObjectLists between cases keeps each probe alone in the list. With the camera at (1000,
  // 500), the edges are 780 = 1000 − 220, 2020 = 1000 + 1020 (excluded), 380 = 500 − 120 and 1220
  // = 500 + 720 (excluded).
  for (const Case& c : cases) {
    Probe* p = AddProbe(c.x, c.y);
    CullObjects();
    EXPECT_EQ(p->isAwake == 1, c.awake) << c.name;
    ClearObjectLists();
  }

  // Sleep: awake objects fall asleep once the camera corner leaves the open square +- wakeRange.
  struct Far {
    const char* name;
    float cx, cy;
    bool awake;
  };
  // The probe is at (2000, 500), and a camera 1400 away on either axis puts it to sleep while 1399
  // keeps it awake. For example, 3400 − 2000 = 1400 sleeps, and 2000 − 601 = 1399 stays awake.
  // Falling asleep never marks an object dead.
  const Far far[] = {
      {"inside", 3399, 500, true}, {"on the right side", 3400, 500, false}, {"on the left side", 600, 500, false},
      {"just inside left", 601, 500, true}, {"below", 2000, 1900, false}, {"just above that", 2000, 1899, true},
  };
  for (const Far& c : far) {
    Probe* p = AddProbe(2000, 500);
    p->isAwake = 1;
    CameraState.x = c.cx;
    CameraState.y = c.cy;
    CullObjects();
    EXPECT_EQ(p->isAwake == 1, c.awake) << c.name;
    EXPECT_EQ(p->isDead, 0) << c.name;
    ClearObjectLists();
  }

  // removeWhenFar: deleted by the same cull; alwaysAwake ones stay awake until deleted.
  CameraState.x = 5000;
  CameraState.y = 500;
  Probe* a = AddProbe(2000, 500);
  a->isAwake = 1;
  a->removeWhenFar = 1;
  Probe* b = AddProbe(2000, 500);
  b->alwaysAwake = 1;
  Probe* c = AddProbe(2000, 500);
  c->alwaysAwake = 1;
  c->removeWhenFar = 1;
  Probe* d = AddProbe(2000, 500);
  d->removeWhenFar = 1;  // asleep: nothing happens to it
  CullObjects();
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), 2u);
  EXPECT_EQ(ObjectLists::EnemyObjects[0], b);
  EXPECT_EQ(b->isAwake, 1);
  EXPECT_EQ(ObjectLists::EnemyObjects[1], d);
  EXPECT_EQ(d->isAwake, 0);
}

TEST(FrameObjects, DeadNeighboursGoInOnePass) {
  StageRunner run;
  std::vector<Probe*> all;
  for (int i = 0; i < 6; ++i) all.push_back(AddProbe(100.0f * i, 0));
  // A run of adjacent dead entries (1, 2, 3) and a dead last entry (5) must all go in one cull
  // with the survivors' order kept, so the removal does not skip the neighbour of an erased entry.
  all[1]->isDead = all[2]->isDead = all[3]->isDead = all[5]->isDead = 1;
  CullObjects();
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), 2u);
  EXPECT_EQ(ObjectLists::EnemyObjects[0], all[0]);
  EXPECT_EQ(ObjectLists::EnemyObjects[1], all[4]);
}

TEST(FrameObjects, EffectsOutsideTheViewSwitchOff) {
  StageRunner run;
  CameraState.x = 0;
  CameraState.y = 0;
  struct Case {
    float x, y;
    bool active;
  };
  // With the camera at 0, effects stay active for -120 <= x < 920 and -120 <= y < 720; one pixel
  // beyond switches them off.
  const Case cases[] = {{-120, 0, true}, {-121, 0, false}, {919, 0, true}, {920, 0, false},
                        {0, -120, true}, {0, -121, false}, {0, 719, true}, {0, 720, false}};
  for (const Case& c : cases) {
    // Resetting before every case makes each spawn land at index 1, the index the check reads.
    StageRunner::ResetRecords();
    SpawnEffect(c.x, c.y, 7, 0, 0);
    CullObjects();
    EXPECT_EQ(EffectPool[1]->active == 1, c.active) << c.x << "," << c.y;
  }
}

TEST(FrameObjects, HomeReturnByXDistanceFromTheHeroine) {
  StageRunner run;
  Player.posX = 1000;
  Player.posY = 0;
  struct Case {
    const char* name;
    float spawnX;
    bool home;
  };
  // The heroine is at x 1000 and the threshold is 1400. 2400 = 1000 + 1400 stays and 2401 goes
  // home; likewise -400 = 1000 − 1400 stays. The distance has to exceed 1400 strictly.
  const Case cases[] = {
      {"exactly px + w stays", 2400, false}, {"one pixel farther goes home", 2401, true},
      {"exactly px - w stays", -400, false}, {"px - w - 1 goes home", -401, true},
  };
  for (const Case& c : cases) {
    Probe* p = AddProbe(c.spawnX, 9000);  // far below: only x counts
    // These values stand in for an object that has moved and changed state since it spawned. A
    // return home must restore the position, clear the timer and copy initialMode, spawnSpeed and
    // spawnParam back into mode, vx and param.
    p->x = 77;
    p->y = 88;
    p->stateTimer = 5;
    p->mode = 3;
    p->initialMode = 6;
    p->vx = 1;
    p->spawnSpeed = -2.5f;
    p->param = 1;
    p->spawnParam = 9;
    CollideObjects();
    // Objects that are asleep are never collided, whether or not they are sent home.
    EXPECT_EQ(p->collides, 0) << c.name;
    if (c.home) {
      EXPECT_FLOAT_EQ(p->x, c.spawnX) << c.name;
      EXPECT_FLOAT_EQ(p->y, 9000.0f) << c.name;
      EXPECT_EQ(p->stateTimer, 0) << c.name;
      EXPECT_EQ(p->mode, 6) << c.name;
      EXPECT_FLOAT_EQ(p->vx, -2.5f) << c.name;
      EXPECT_EQ(p->param, 9) << c.name;
    } else {
      EXPECT_FLOAT_EQ(p->x, 77.0f) << c.name;
      EXPECT_EQ(p->mode, 3) << c.name;
    }
    ClearObjectLists();
  }
  // Awake objects collide instead.
  Probe* p = AddProbe(5000, 0);
  p->isAwake = 1;
  CollideObjects();
  EXPECT_EQ(p->collides, 1);
  EXPECT_FLOAT_EQ(p->x, 5000.0f);
}

TEST(FrameObjects, AppendedDuringUpdateIsVisitedInTheSameLoop) {
  StageRunner run;
  Probe* parent = AddProbe(0, 0);
  parent->isAwake = 1;
  Probe* child = nullptr;
  Probe* sleeper = nullptr;
  // The first flag, kept in a mutable init-capture, makes only the first update add objects, so
  // the loop cannot keep growing the list forever.
  parent->onUpdate = [&, first = true](Probe&) mutable {
    if (!first) return;
    first = false;
    child = AddProbe(10, 0);
    child->alwaysAwake = 1;  // awake by then: updated in this same loop
    sleeper = AddProbe(20, 0);  // an ordinary new object is asleep until the next cull
  };
  UpdateObjects();
  ASSERT_NE(child, nullptr);
  // The child's single update shows that the loop reaches entries appended during it. The sleeper
  // is visited too but skipped because it is not awake.
  EXPECT_EQ(child->updates, 1);
  EXPECT_EQ(sleeper->updates, 0);
  DrawObjects();
  EXPECT_EQ(child->draws, 1);
  EXPECT_EQ(sleeper->draws, 0);
  CullObjects();
  UpdateObjects();
  EXPECT_EQ(sleeper->updates, 1);

  // Nothing is updated while the heroine is dead or the game is over, but effects still advance.
  StageState.playerDead = 1;
  SpawnEffect(0, 0, 7, 0, 0);
  UpdateObjects();
  EXPECT_EQ(child->updates, 2);
  DrawObjects();
  EXPECT_EQ(EffectPool[static_cast<size_t>(ObjectLists::effectRing)]->frame, 1);
  StageState.playerDead = 0;
  StageState.gameOver = 1;
  UpdateObjects();
  EXPECT_EQ(child->updates, 2);
}

TEST(FrameObjects, CappedBurstAndStageTableIndex) {
  StageRunner run;
  // A huge count is capped at 600 spawns, one full round from index 1 back to 0, which leaves
  // every index from 0 to 599 active.
  SpawnEffectBurst(0, 0, 12, 4, 1000000);  // a huge switch parameter
  EXPECT_EQ(ObjectLists::effectRing, 0);   // 600 spawns exactly: once round the ring
  int active = 0;
  for (cEffectObjectBase* e : EffectPool) active += e->active;
  EXPECT_EQ(active, 600);
  StageRunner::ResetRecords();
  // After a reset, three puffs move the ring from 0 to 3.
  SpawnEffectBurst(0, 0, 12, 4, 3);  // "param 250 gives three puffs"
  EXPECT_EQ(ObjectLists::effectRing, 3);

  int i = -1;
  // The results fit index = (world − 1) × 10 + stage: (1, 1) gives 1 and (10, 9) gives 99. A stage
  // of 10 or more, world 0, a negative stage, or an overflowing world is refused.
  EXPECT_TRUE(StageTableIndex(1, 1, i));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(StageTableIndex(10, 9, i));
  EXPECT_EQ(i, 99);
  EXPECT_FALSE(StageTableIndex(10, 10, i));
  EXPECT_FALSE(StageTableIndex(0, 5, i));
  EXPECT_FALSE(StageTableIndex(1, -2, i));
  EXPECT_FALSE(StageTableIndex(INT32_MAX, 1, i));

  // The clear's moon-shard mark lands inside the table or nowhere.
  GameData.moonShard[99] = 0;
  MapState.moonShardTaken = 1;
  MapState.world = 10;
  MapState.stage = 9;
  // With the shard taken in world 10 stage 9, index 99 is set to 1.
  MarkStageMoonShard();
  EXPECT_EQ(GameData.moonShard[99], 1);
  GameData.moonShard[99] = 0;
  int before[kStageTableSize];
  std::copy(std::begin(GameData.moonShard), std::end(GameData.moonShard), before);
  // Every pair here is refused by the index check, so the whole table must stay unchanged.
  for (auto ws : {std::pair{10, 10}, std::pair{11, 1}, std::pair{0, 0}, std::pair{-3, 2}}) {
    MapState.world = ws.first;
    MapState.stage = ws.second;
    MarkStageMoonShard();
  }
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(GameData.moonShard)));
  // With the shard not taken, even a valid stage leaves its entry as it was.
  MapState.moonShardTaken = 0;
  MapState.world = 1;
  MapState.stage = 1;
  MarkStageMoonShard();
  EXPECT_EQ(GameData.moonShard[1], before[1]);

  // INT32_MAX − 5 + 100 clamps to INT32_MAX instead of wrapping, and an increment at the maximum
  // stays there.
  int32_t t = INT32_MAX - 5;
  SaturatingAdd(t, 100);
  EXPECT_EQ(t, INT32_MAX);
  SaturatingIncrement(t);
  EXPECT_EQ(t, INT32_MAX);
}

}  // namespace frame_objects_test
}  // namespace
