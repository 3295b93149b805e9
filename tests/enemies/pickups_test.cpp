// Pickups: the 40-pixel touch, what each one gives, the magic pickup's guard, blink and end,
// the holders of Heal and Invincible, the magic source's respawn and the pictures.
#include "MarkerWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/Pickups.h"

namespace {
namespace pickups_test {

namespace {

using PickupTest = GimmickTest;

// Makes a pickup at (1000, 500), old enough for the magic pickup's guard, with her centre at
// the given offset.
cEnemyObjectBase* PickupAt(int kind, int mode, int param, float dx, float dy) {
  cEnemyObjectBase* o = CreateEnemyObject(1000.0f, 500.0f, kind, mode, 0.0f, 0, param);
  o->stateTimer = 50;
  PlacePlayer(o->x + dx, o->y + dy);
  return o;
}

TEST_F(PickupTest, TakenWithinFortyPixels) {
  struct Reach {
    float dx, dy;
    bool taken;
  };
  const Reach reaches[] = {{40.0f, 0.0f, true}, {40.01f, 0.0f, false}, {0.0f, -40.0f, true},
                           {24.0f, 32.0f, true}, {24.0f, 32.05f, false}, {0.0f, 0.0f, true}};
  for (int kind : {100, 101, 102, 200}) {
    for (const Reach& r : reaches) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " at " << r.dx << ", " << r.dy);
      ResetObjectWorld();
      InitPlayer();
      Player.life = 1;
      cEnemyObjectBase* o = PickupAt(kind, kind == 200 ? 3 : 0, 0, r.dx, r.dy);
      o->CheckTerrain();
      EXPECT_EQ(o->isDead, r.taken ? 1 : 0);
      // What each one gives: a coin, a life, a heart, the magic of its mode.
      EXPECT_EQ(Player.money, r.taken && kind == 100 ? 101 : 100);
      EXPECT_EQ(Player.lives, r.taken && kind == 101 ? 1 : 0);
      EXPECT_EQ(Player.life, r.taken && kind == 102 ? 2 : 1);
      EXPECT_EQ(Player.magic, r.taken && kind == 200 ? 3 : 0);
    }
  }
}

TEST_F(PickupTest, TakingBurstsIntoItsEffects) {
  struct Burst {
    int kind, effect, count;
  };
  for (const Burst& b : {Burst{100, 4, 4}, Burst{101, 8, 6}, Burst{102, 4, 12}}) {
    ResetObjectWorld();
    cEnemyObjectBase* o = PickupAt(b.kind, 0, 0, 0.0f, 0.0f);
    o->CheckTerrain();
    EXPECT_EQ(CountActiveEffects(b.effect), b.count) << b.kind;
  }
  // The extra life's six sparks are spread evenly round the circle, in order.
  ResetObjectWorld();
  PickupAt(101, 0, 0, 0.0f, 0.0f)->CheckTerrain();
  std::vector<int> angles;
  for (const cEffectObjectBase* e : ObjectLists::EffectPool) {
    if (e->active == 1 && e->kind == 8) angles.push_back(e->angle);
  }
  EXPECT_EQ(angles, (std::vector<int>{0x2AAA, 0x2AAA * 2, 0x2AAA * 3, 0x2AAA * 4, 0x2AAA * 5, 0x2AAA * 6}));
}

TEST_F(PickupTest, MagicPickupWaitsTwentyUpdatesThenBlinksAndGoes) {
  StageRunner run;
  ResetObjectWorld();
  // Thrown away with Remove: a life of 300. She stands on it all the time.
  cEnemyObjectBase* o = CreateEnemyObject(1000.0f, 500.0f, 200, 4, 0.0f, 0, 300);
  AddChip(1000.0f, 560.0f);  // a floor under it
  for (int n = 1; n <= 21; ++n) {
    PlacePlayer(o->x, o->y);
    ObjectFrame(*o);
    ASSERT_EQ(o->isDead, n == 21 ? 1 : 0) << n;
  }
  EXPECT_EQ(Player.magic, 4);

  // Untouched it blinks from its 200th update and is gone at its 300th.
  ResetObjectWorld();
  cEnemyObjectBase* left = CreateEnemyObject(1000.0f, 500.0f, 200, 4, 0.0f, 0, 300);
  struct Blink {
    int timer;
    bool drawn;
  };
  for (const Blink& b : {Blink{199, true}, Blink{200, false}, Blink{201, true}, Blink{202, false}, Blink{299, false}}) {
    SlotSprite(21)->ResetBuffer();
    left->stateTimer = b.timer;
    left->Draw();
    EXPECT_EQ(StageRunner::Quads(21).size(), b.drawn ? 1u : 0u) << b.timer;
  }
  left->stateTimer = 298;
  left->Update();
  left->Collide();
  EXPECT_EQ(left->isDead, 0);
  left->Update();
  left->Collide();
  EXPECT_EQ(left->isDead, 1);

  // The source's pickup and one from a block never blink or expire.
  for (int param : {10, 0}) {
    SlotSprite(21)->ResetBuffer();
    cEnemyObjectBase* kept = CreateEnemyObject(1000.0f, 500.0f, 200, 4, 0.0f, 0, param);
    kept->stateTimer = 5000;
    kept->Draw();
    kept->CheckTerrain();
    EXPECT_EQ(StageRunner::Quads(21).size(), 1u) << param;
    EXPECT_EQ(kept->isDead, 0) << param;
  }
}

TEST_F(PickupTest, HealAndInvincibleHoldersWalkThrough) {
  for (int held : {22, 25, 9, 0}) {
    ResetObjectWorld();
    InitPlayer();
    Player.magic = held;
    cEnemyObjectBase* o = PickupAt(200, 3, 0, 0.0f, 0.0f);
    o->CheckTerrain();
    const bool takes = held != 22 && held != 25;
    EXPECT_EQ(o->isDead, takes ? 1 : 0) << held;
    EXPECT_EQ(Player.magic, takes ? 3 : held) << held;
  }
}

TEST_F(PickupTest, SourceMakesItsMagicAgain121UpdatesAfterTheLastIsGone) {
  cEnemyObjectBase* source = CreateEnemyObject(1000.0f, 500.0f, 148, 7, 0.0f, 0, 0);
  for (int n = 1; n <= 120; ++n) source->Update();
  EXPECT_EQ(CountKind(200), 0);
  source->Update();
  ASSERT_EQ(CountKind(200), 1);
  const cEnemyObjectBase* made = ObjectLists::EnemyObjects.back();
  EXPECT_EQ(made->mode, 7);
  EXPECT_EQ(made->param, 10);
  EXPECT_FLOAT_EQ(made->x, 1000.0f);
  EXPECT_FLOAT_EQ(made->y, 470.0f - 10.0f);  // its 30-pixel half height lifts it by 10
  EXPECT_EQ(source->stateTimer, 0);

  // While one of its kind lies anywhere in the list, asleep and far away included, none comes.
  ObjectLists::EnemyObjects.back()->x = 90000.0f;
  ObjectLists::EnemyObjects.back()->isAwake = 0;
  for (int n = 0; n < 500; ++n) source->Update();
  EXPECT_EQ(CountKind(200), 1);

  // A pickup of another magic does not count.
  ResetObjectWorld();
  source = CreateEnemyObject(1000.0f, 500.0f, 148, 7, 0.0f, 0, 0);
  CreateEnemyObject(1000.0f, 500.0f, 200, 8, 0.0f, 0, 10);
  for (int n = 0; n < 121; ++n) source->Update();
  EXPECT_EQ(CountKind(200), 2);
}

TEST_F(PickupTest, DroppedItemsPopUpAndSettledOnesStand) {
  // Flying (mode 2): the first update takes param as its upward speed, then gravity.
  cEnemyObjectBase* coin = CreateEnemyObject(1000.0f, 500.0f, 100, 2, 0.5f, 0, -5);
  coin->Update();
  EXPECT_FLOAT_EQ(coin->vy, -4.7f);
  EXPECT_FLOAT_EQ(coin->y, 500.0f - 4.7f);
  EXPECT_FLOAT_EQ(coin->x, 1000.5f);
  // Settling (mode 1) becomes standing on its first update and never moves.
  for (int kind : {100, 101, 102}) {
    cEnemyObjectBase* o = CreateEnemyObject(1000.0f, 500.0f, kind, 1, 0.0f, 0, 0);
    for (int n = 0; n < 30; ++n) o->Update();
    EXPECT_EQ(o->mode, 0) << kind;
    EXPECT_FLOAT_EQ(o->y, 500.0f) << kind;
  }
}

TEST_F(PickupTest, Pictures) {
  StageRunner run;
  struct Look {
    int kind, mode, param, slot;
    float sx, sy, sw, sh, ox, oy, w, h;
  };
  const Look looks[] = {
      {100, 0, 0, 22, 0, 458, 34, 34, 17, 17, 34, 34},
      {101, 0, 0, 22, 0, 422, 38, 36, 19, 18, 38, 36},
      {102, 0, 0, 22, 0, 390, 36, 32, 18, 16, 36, 32},
      {148, 3, 0, 22, 556, 0, 62, 34, 31, 17, 62, 34},
      {200, 0, 0, 21, 0, 0, 86, 86, 32, 32, 64, 64},
      {200, 13, 0, 21, 258, 86, 86, 86, 32, 32, 64, 64},
      {200, 29, 0, 21, 774, 172, 86, 86, 32, 32, 64, 64},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(::testing::Message() << "kind " << l.kind << " mode " << l.mode);
    ResetObjectWorld();
    SlotSprite(l.slot)->ResetBuffer();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    cEnemyObjectBase* o = CreateEnemyObject(300.0f, 200.0f, l.kind, l.mode, 0.0f, 0, l.param);
    o->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(l.slot);
    ASSERT_EQ(q.size(), 1u);
    ExpectQuad(q[0], l.sx, l.sy, l.sw, l.sh, o->x - 100.0f - l.ox, o->y - 50.0f - l.oy, l.w, l.h);
  }
  // Magic kinds without an icon draw nothing.
  for (int mode : {30, -1, 1000}) {
    SlotSprite(21)->ResetBuffer();
    CreateEnemyObject(300.0f, 200.0f, 200, mode, 0.0f, 0, 0)->Draw();
    EXPECT_TRUE(StageRunner::Quads(21).empty()) << mode;
  }
}

TEST_F(PickupTest, CoinSparklesEvery120DrawsAtDoubleSpeed) {
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* coin = CreateEnemyObject(300.0f, 200.0f, 100, 0, 0.0f, 0, 0);
  // DrawFrame adds one and the coin's own draw another: the count passes 120 on the 61st frame.
  for (int n = 1; n <= 60; ++n) coin->DrawFrame();
  EXPECT_EQ(coin->graphic, 0);
  coin->DrawFrame();
  EXPECT_EQ(coin->graphic, 1);
  // Then seven cells of six counts: (count / 6) x 34, back to the still picture past 41.
  for (int n = 1; n <= 10; ++n) {
    SlotSprite(22)->ResetBuffer();
    coin->DrawFrame();
    ASSERT_EQ(StageRunner::Quads(22).size(), 1u);
    EXPECT_FLOAT_EQ(StageRunner::Quads(22)[0].sx, static_cast<float>((2 * n) / 6 * 34)) << n;
  }
  for (int n = 0; n < 11; ++n) coin->DrawFrame();
  EXPECT_EQ(coin->graphic, 0);
  EXPECT_EQ(coin->animCounter, 0);
}

}  // namespace

}  // namespace pickups_test
}  // namespace
