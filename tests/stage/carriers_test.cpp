// The carriers' list that the objects' terrain steps walk instead of every object: a platform
// that rises or is made inside the object loop is found by the next object of the same loop, one
// removed is gone, and whole runs of play over a field of every kind give, frame by frame, the
// same state with the list kept as with it made anew on every call (the walk over every object).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapLoad.h"
#include "stage/ObjectLists.h"
#include "stage/StageState.h"
#include "support/SoakPlayer.h"
#include "support/StageRunner.h"

namespace {
namespace carriers_test {

namespace {

using ObjectLists::EnemyObjects;

bool Carries(const cEnemyObjectBase* o) {
  const auto& list = Carriers();
  return std::find(list.begin(), list.end(), o) != list.end();
}

// Becomes a platform in its update on the given frame of the loop.
struct Riser : cEnemyObjectBase {
  bool rise = false;
  void Update() override {
    if (rise) solidTop = 1;
  }
};

// Notes, in its update, whether the list holds the others.
struct Looker : cEnemyObjectBase {
  std::vector<const cEnemyObjectBase*> watched;
  std::vector<bool> seen;
  void Update() override {
    seen.clear();
    for (const cEnemyObjectBase* o : watched) seen.push_back(Carries(o));
  }
};

TEST(Carriers, FollowRisesAppendsAndRemovalsInsideTheLoops) {
  StageRunner::ResetRecords();
  auto* early = new Looker;  // makes the loop's list before the rise
  auto* riser = new Riser;
  auto* looker = new Looker;
  auto* lift = new Riser;
  lift->solidTop = 1;
  for (cEnemyObjectBase* o : std::initializer_list<cEnemyObjectBase*>{early, riser, looker, lift}) {
    o->alwaysAwake = 1;
    EnemyObjects.push_back(o);
  }
  early->watched = looker->watched = {riser, lift};
  UpdateObjects();
  EXPECT_EQ(looker->seen, (std::vector<bool>{false, true}));
  riser->rise = true;  // rises in the loop, after the list was made, before the looker's turn
  UpdateObjects();
  EXPECT_EQ(early->seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(looker->seen, (std::vector<bool>{true, true}));
  // One made inside the loop, after the list: appended objects are looked at too.
  auto* late = new Riser;
  late->solidTop = 1;
  late->alwaysAwake = 1;
  EnemyObjects.push_back(late);
  looker->watched = {late};
  UpdateObjects();
  EXPECT_EQ(looker->seen, std::vector<bool>{true});
  // A dead one leaves the list with the object.
  lift->isDead = 1;
  CullObjects();
  UpdateObjects();
  EXPECT_EQ(Carriers(), (std::vector<cEnemyObjectBase*>{riser, late}));
  ClearObjectLists();
  EXPECT_TRUE(Carriers().empty());
}

TEST(Carriers, PlayGivesTheSameStatesAsTheWalkOverEveryObject) {
  // Seeds with a boss and without; each state hashed before every frame.
  for (auto [seed, boss] : {std::pair{1u, -1}, std::pair{6u, 0}, std::pair{11u, -1}}) {
    SCOPED_TRACE(seed);
    std::vector<uint64_t> hashes[2];
    for (int keep = 0; keep < 2; ++keep) {
      KeepCarriersForTest(keep == 1);
      SoakOptions o;
      o.seed = seed;
      o.frames = 1500;
      o.bossKind = boss;
      o.beforeFrame = [&hashes, keep](int64_t) { hashes[keep].push_back(SoakStateHash()); };
      RunSoak(o);
    }
    KeepCarriersForTest(true);
    ASSERT_EQ(hashes[0].size(), hashes[1].size());
    const auto differ = std::mismatch(hashes[0].begin(), hashes[0].end(), hashes[1].begin());
    EXPECT_EQ(differ.first, hashes[0].end()) << "first differs before frame " << (differ.first - hashes[0].begin());
  }
}

}  // namespace

}  // namespace carriers_test
}  // namespace
