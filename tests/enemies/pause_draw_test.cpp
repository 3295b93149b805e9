// While the game is paused the stage is still drawn every frame, but the counts stand still. A
// drawing that makes something when it sees one of those counts at some value sees it again in
// every frame of the pause. An object made so would pile up for as long as the menu stays open,
// so none is made while paused; effects only take the next place of their fixed ring, and each
// drawing goes on making its own as in play (but where its own rule leaves them out while
// paused). When play goes on the count is where the pause found it: one the world steps is still
// there for the first drawing after the pause, which makes its thing once more; one the drawing's
// own frame steps first has moved on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ObjectTestWorld.h"
#include "enemies/BossHina02.h"
#include "enemies/BossLusha.h"
#include "support/StageRunner.h"
#include "talk/Talk.h"

namespace {
namespace pause_draw_test {

namespace {

class PauseDrawTest : public ObjectWorldTest {
 protected:
  void SetUp() override {
    runner_ = std::make_unique<StageRunner>();
    ObjectWorldTest::SetUp();
    InitTalkData();
  }
  void TearDown() override {
    ObjectWorldTest::TearDown();
    runner_.reset();
    StageRunner::ResetRecords();
  }
  std::unique_ptr<StageRunner> runner_;
};

// An object by the factory, drawn as the stage draws it (its count stepped first, unless held),
// with its update timer or its animation count at the given value.
struct Placed {
  int kind, mode = 0;
  float speed = 0.0f;
  int extra = 0;
};
std::function<void()> AtTimer(Placed p, int stateTimer) {
  cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, p.kind, p.mode, p.speed, p.extra, 0);
  o->stateTimer = stateTimer;
  return [o] { o->DrawFrame(); };
}
std::function<void()> AtCount(Placed p, int animCounter) {
  cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, p.kind, p.mode, p.speed, p.extra, 0);
  o->animCounter = animCounter;
  return [o] { o->DrawFrame(); };
}

// An enemy shot drawn as picture `graphic` with its timer at `stateTimer`.
std::function<void()> Shot(int graphic, int stateTimer, int animCounter = 0) {
  cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, 400, graphic, 3.0f, 0, 0);
  o->graphic = graphic;
  o->stateTimer = stateTimer;
  o->animCounter = animCounter;
  return [o] { o->DrawFrame(); };
}

// One of the heroine's shots with look `look` at frame `frame`.
std::function<void()> PlayerShot(int look, int frame) {
  cPlayerBullet* b = ActivateBullet(1, 1, 400.0f, 300.0f, 1);
  b->look = look;
  b->frame = frame;
  b->param = 1;
  return [b] { DrawPlayerBullet(*b); };
}

// A boss by the factory in `state`, its timer at `stateTimer`; its own animation count (which its
// drawing moves on) is kept off the values its falling lights go by.
template <class Boss>
std::function<void()> BossAura(int kind, int state, int stateTimer) {
  CreateEnemyObject(600.0f, 400.0f, kind, 0, 0.0f, 0, 0);
  auto* b = static_cast<Boss*>(CurrentBoss.get());
  b->state = state;
  b->stateTimer = stateTimer;
  b->animCounter = 1;
  return [b] { b->DrawSprite(); };
}

TEST_F(PauseDrawTest, NoObjectIsMadeWhilePausedEffectsGoOnAndTheCountStillStandsAfter) {
  struct Case {
    const char* what;
    std::function<std::function<void()>()> make;  // places the thing; returns its drawing
    int made;                                      // what one drawing at the count makes
    int paused;                                    // effects it makes in every paused frame
    int after;                                     // what the first drawing after the pause makes
    int ignoredEffect = -1;                        // an effect it makes on a count it moves itself
  };
  const Case cases[] = {
      // the count stepped by the drawing's frame: the frame after the pause moves it on
      {"boxing rabbit's punch at 25 (a shot)", [] { return AtCount({79, 1, -1.0f}, 24); }, 1, 0, 0},
      {"light dog's sparkle", [] { return AtCount({36, 0, 1.0f, 1}, 2); }, 1, 1, 0},
      {"darkness lit by Light, none while paused",
       [] {
         Player.magic = 9;
         return AtCount({225}, 89);
       },
       2, 0, 0},
      // the count stepped by the world: the frame after the pause still sees it
      {"field wind", [] { return AtTimer({135, 0, -1.0f}, 2); }, 1, 1, 1},
      {"gust", [] { return AtTimer({401, 0, 3.0f}, 2); }, 1, 1, 1},
      {"rising ice shard", [] { return AtTimer({411, 1}, 12); }, 1, 1, 1},
      {"light column's sparks", [] { return AtTimer({414}, 3); }, 2, 2, 2},
      {"chain emitter", [] { return AtTimer({415}, 6); }, 1, 1, 1},
      {"Lusha's dark double", [] { return AtTimer({424}, 6); }, 1, 1, 1},
      {"shot's trail every sixth frame", [] { return Shot(1, 6); }, 1, 1, 1},
      {"arrow's trail every frame", [] { return Shot(4, 7); }, 1, 1, 1},
      {"lightning's trail", [] { return Shot(5, 2); }, 1, 1, 1},
      // the punch shot's sparks go by a count its drawing moves on, and wait for play
      {"punch shot's sparks, none while paused", [] { return Shot(3, 2, 1); }, 1, 0, 0},
      {"her arrow's trail", [] { return PlayerShot(13, 5); }, 1, 1, 1},
      {"her thunder", [] { return PlayerShot(16, 2); }, 1, 1, 1},
      {"Hina's aura", [] { return BossAura<Boss_Hina02>(306, 4, 6); }, 1, 1, 1},
      {"Lusha's aura", [] { return BossAura<Boss_Lusha>(307, 4, 6); }, 1, 1, 1, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetObjectWorld();
    Player.magic = 0;
    const std::function<void()> draw = c.make();
    runner_->PrepareSlots();
    // What one drawing makes: the objects it adds and the effects it takes from the ring.
    struct Made {
      int objects, effects;
    };
    auto drawOnce = [&c, &draw] {
      const int objects = static_cast<int>(ObjectLists::EnemyObjects.size());
      DeactivateAllEffects();
      draw();
      Made m{static_cast<int>(ObjectLists::EnemyObjects.size()) - objects, 0};
      for (const cEffectObjectBase* e : ObjectLists::EffectPool)
        m.effects += (e->active == 1 && e->kind != c.ignoredEffect) ? 1 : 0;
      return m;
    };
    const Made first = drawOnce();  // the frame whose drawing reaches the count; the pause opens at its end
    EXPECT_EQ(first.objects + first.effects, c.made);
    StageState.paused = 1;
    int objectsWhilePaused = 0, framesOff = 0;
    for (int frame = 0; frame < 300; ++frame) {
      const Made m = drawOnce();
      objectsWhilePaused += m.objects;
      framesOff += m.effects != c.paused ? 1 : 0;
    }
    EXPECT_EQ(objectsWhilePaused, 0);
    EXPECT_EQ(framesOff, 0) << "paused frames without " << c.paused << " effects";
    StageState.paused = 0;
    const Made next = drawOnce();  // the first frame after the pause, before the world steps on
    EXPECT_EQ(next.objects + next.effects, c.after);
  }
}

}  // namespace

}  // namespace pause_draw_test
}  // namespace
