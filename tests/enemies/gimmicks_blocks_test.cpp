// Switch blocks and breakable blocks: which shots press the switches, the shared timers, the
// puffs, sliding chips, crumbling floors, breaking, burning and cutting, and the hidden block.
#include <climits>

#include "GimmickWorld.h"
#include "enemies/Blocks.h"
#include "stage/MapChipIndex.h"
#include "stage/StageScene.h"

namespace {
namespace gimmicks_blocks_test {

namespace {

using BlockTest = GimmickTest;

// Is the switch pressed (the hidden switch keeps its flag in extra)?
bool Pressed(const cEnemyObjectBase* s) {
  if (auto* a = dynamic_cast<const ApeearBlockSwitch*>(s)) return a->pressed == 1;
  return s->extra == 1;
}

TEST_F(BlockTest, EveryShotButSniperAndBombPressesFromItsRadiusPlusTwenty) {
  for (int switchKind : {26, 28}) {
    for (int shot = 0; shot <= 26; ++shot) {
      for (float beyond : {0.0f, 0.5f}) {
        SCOPED_TRACE(::testing::Message() << "switch " << switchKind << " shot " << shot << " beyond " << beyond);
        ResetObjectWorld();
        cEnemyObjectBase* s = CreateEnemyObject(300.0f, 300.0f, switchKind, 0, 0.0f, 0, 100);
        ActivateBullet(5, shot, 300.0f + 16.0f + 20.0f + beyond, 300.0f, 1, 16);
        s->Collide();
        const bool presses = shot != 7 && shot != 11 && beyond == 0.0f;
        EXPECT_EQ(Pressed(s), presses);
        EXPECT_EQ(switchKind == 26 ? StageState.appearTimer : StageState.hiddenTimer, presses ? 100 : 0);
      }
    }
  }
}

// Two appear switches share one timer: each press adds its duration, the blocks stay solid
// until the sum has run out, then both switches can be pressed again.
TEST_F(BlockTest, TwoSwitchesShareOneTimer) {
  auto* a = static_cast<ApeearBlockSwitch*>(CreateEnemyObject(300.0f, 300.0f, 26, 0, 0.0f, 0, 30));
  auto* b = static_cast<ApeearBlockSwitch*>(CreateEnemyObject(600.0f, 300.0f, 26, 0, 0.0f, 0, 50));
  cEnemyObjectBase* block = CreateEnemyObject(400.0f, 300.0f, 27, 0, 0.0f, 0, 0);
  ActivateBullet(5, 1, 300.0f, 300.0f, 1);
  ActivateBullet(6, 1, 600.0f, 300.0f, 1);
  a->Collide();
  b->Collide();
  EXPECT_EQ(StageState.appearTimer, 80);
  EXPECT_EQ(block->mode, 1);
  block->Draw();
  EXPECT_EQ(block->solidTop, 1);
  ObjectLists::PlayerBulletPool[5]->active = 0;
  ObjectLists::PlayerBulletPool[6]->active = 0;

  // A second hit while the timer runs adds nothing.
  ActivateBullet(5, 1, 300.0f, 300.0f, 1);
  a->Collide();
  EXPECT_EQ(StageState.appearTimer, 80);
  ObjectLists::PlayerBulletPool[5]->active = 0;

  for (int frame = 1; frame <= 80; ++frame) {
    a->Update();
    b->Update();
    UpdateSwitchBlockTimers();
    a->Collide();
    b->Collide();
    if (frame < 80) {
      ASSERT_TRUE(a->pressed == 1 && b->pressed == 1 && block->mode == 1) << "frame " << frame;
    }
  }
  EXPECT_EQ(StageState.appearTimer, 0);
  EXPECT_EQ(block->mode, 0);
  block->Draw();
  EXPECT_EQ(block->solidTop, 0);
  EXPECT_EQ(a->pressed, 0);
  EXPECT_EQ(b->pressed, 0);
}

TEST_F(BlockTest, PuffsCountHundredsOfFramesAndStopAtThePool) {
  struct Case {
    int kind, param, wantPuffs;
  };
  // One puff per full hundred frames plus one; a huge duration is capped at the effect ring.
  const Case cases[] = {{28, 250, 3}, {26, 250, 3}, {28, 99, 1}, {28, INT_MAX, 600}, {26, INT_MAX, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " param " << c.param);
    ResetObjectWorld();
    cEnemyObjectBase* s = CreateEnemyObject(300.0f, 300.0f, c.kind, 0, 0.0f, 0, c.param);
    ActivateBullet(5, 0, 300.0f, 300.0f, 1);
    s->Collide();
    ObjectLists::PlayerBulletPool[5]->active = 0;
    if (c.kind == 26) {
      EXPECT_EQ(CountActiveEffects(12), 0);  // the appear switch puffs on the next frame
      ObjectFrame(*s);
    }
    EXPECT_EQ(CountActiveEffects(12), c.wantPuffs);
    // The shared timer stops at the int range instead of wrapping on a second press.
    int32_t& timer = c.kind == 26 ? StageState.appearTimer : StageState.hiddenTimer;
    timer = INT_MAX - 10;
    if (c.kind == 26) {
      static_cast<ApeearBlockSwitch*>(s)->pressed = 0;
    } else {
      s->extra = 0;
    }
    ActivateBullet(5, 0, 300.0f, 300.0f, 1);
    s->Collide();
    EXPECT_EQ(timer, c.param > 10 ? INT_MAX : INT_MAX - 10 + c.param);
  }
}

// With a duration of 0 the timer never starts: the blocks stay shown for good.
TEST_F(BlockTest, AppearSwitchWithZeroDurationIsPermanent) {
  cEnemyObjectBase* s = CreateEnemyObject(300.0f, 300.0f, 26, 0, 0.0f, 0, 0);
  cEnemyObjectBase* block = CreateEnemyObject(400.0f, 300.0f, 27, 0, 0.0f, 0, 0);
  ActivateBullet(5, 0, 300.0f, 300.0f, 1);
  s->Collide();
  ObjectLists::PlayerBulletPool[5]->active = 0;
  EXPECT_EQ(static_cast<ApeearBlockSwitch*>(s)->pressed, 0);  // at once pressable again
  for (int i = 0; i < 500; ++i) {
    s->Update();
    UpdateSwitchBlockTimers();
    s->Collide();
  }
  EXPECT_EQ(block->mode, 1);
}

TEST_F(BlockTest, HiddenBlocksVanishWhileTheTimerRuns) {
  cEnemyObjectBase* s = CreateEnemyObject(300.0f, 300.0f, 28, 0, 0.0f, 0, 20);
  cEnemyObjectBase* block = CreateEnemyObject(400.0f, 300.0f, 29, 0, 0.0f, 0, 0);
  block->Draw();
  EXPECT_EQ(block->solidTop, 1);
  ActivateBullet(5, 1, 300.0f, 300.0f, 1);
  s->Collide();
  ObjectLists::PlayerBulletPool[5]->active = 0;
  EXPECT_EQ(block->mode, 1);
  block->Draw();
  EXPECT_EQ(block->solidTop, 0);
  for (int i = 0; i < 20; ++i) {  // in the stage frame's order
    s->Update();
    UpdateSwitchBlockTimers();
    s->Collide();
  }
  EXPECT_EQ(block->mode, 0);
  EXPECT_EQ(s->extra, 0);
}

// The slide switch: pressed by standing on it or by a staff, Fire, Wind or Shoot Rock shot;
// from then on every chip of id 28 slides each frame, for good.
TEST_F(BlockTest, SlideSwitchSetsChipsTwentyEightSlidingForGood) {
  for (int how : {-1, 0, 1, 2, 14, 3}) {
    SCOPED_TRACE(how);
    ResetObjectWorld();
    cEnemyObjectBase* s = CreateEnemyObject(300.0f, 300.0f, 30, 0x4000, 2.0f, 0, 0);  // down at 2
    ASSERT_EQ(s->mode, 0x4000);
    cMapHitObjectBase* slider = AddChip(500.0f, 500.0f);
    slider->id = 28;
    cMapHitObjectBase* still = AddChip(540.0f, 500.0f);
    still->id = 1;
    if (how < 0) {
      StandPlayerOn(*s);
    } else {
      ActivateBullet(5, how, 300.0f, 300.0f, 1);
    }
    s->Collide();
    const bool pressed = how != 3;
    EXPECT_EQ(static_cast<MoveBlockSwitch*>(s)->pressed, pressed ? 1 : 0);
    if (!pressed) continue;
    EXPECT_EQ(s->halfHeight, 0);
    PlacePlayer(2000.0f, 2000.0f);
    for (int i = 0; i < 300; ++i) ObjectFrame(*s);
    // cos 0x4000 is 0 and sin 1: 301 steps of 2 straight down.
    EXPECT_NEAR(slider->x, 500.0f, 1e-3f);
    EXPECT_FLOAT_EQ(slider->y, 500.0f + 301 * 2.0f);
    EXPECT_FLOAT_EQ(slider->top, slider->y - 20.0f);
    EXPECT_FLOAT_EQ(slider->bottom, slider->y + 20.0f);
    EXPECT_FLOAT_EQ(slider->left, slider->x - 20.0f);
    EXPECT_EQ(still->y, 500.0f);
    // The chip grid follows: the collision passes find the chip where it slid to, not where it was.
    const MapChipArea there{slider->left, slider->top, slider->right, slider->bottom};
    const MapChipArea before{480.0f, 480.0f, 520.0f, 520.0f};
    EXPECT_TRUE(AnyMapChipNear(there, [&](const cMapHitObjectBase& c) { return &c == slider; }));
    EXPECT_FALSE(AnyMapChipNear(before, [&](const cMapHitObjectBase& c) { return &c == slider; }));
  }
}

// Stood on, the floor cracks for 90 frames, breaks for 16 and is gone; she falls through.
TEST(BlockStage, CrumblingFloorGivesWayUnderHer) {
  StageRunner run;
  std::vector<std::string> rows = OpenRows();
  rows[8][8] = 'P';
  rows[10][8] = 'B';
  run.Load(GimmickStage(rows, {{'B', {0, 0, 32}}}));
  auto* floor = FindObject<TouchBrakeBlock>();
  ASSERT_NE(floor, nullptr);
  int frames = 0;
  while (floor->mode == 0 && frames < 120) {
    run.Step(1);
    ++frames;
  }
  ASSERT_EQ(floor->mode, 1);
  EXPECT_EQ(Player.boxBottom, floor->boxTop);
  run.Step(89);
  EXPECT_EQ(floor->mode, 1);
  run.Step(1);
  EXPECT_EQ(floor->mode, 2);
  run.Step(15);
  EXPECT_EQ(floor->isDead, 0);
  EXPECT_EQ(Player.onGround, 1);
  run.Step(1);
  EXPECT_EQ(floor->isDead, 1);
  run.Step(30);
  EXPECT_EQ(FindObject<TouchBrakeBlock>(), nullptr);
  EXPECT_EQ(Player.boxBottom, 480.0f);  // down on the floor below
}

TEST_F(BlockTest, BreakableBlocks) {
  // Two Broom shots in one frame: each spends a hit and each breaks it (two bursts).
  cEnemyObjectBase* b = CreateEnemyObject(300.0f, 300.0f, 121, 0, 0.0f, 0, 0);
  cPlayerBullet* s1 = ActivateBullet(5, 6, 300.0f, 330.0f, 1, 10);
  cPlayerBullet* s2 = ActivateBullet(6, 6, 330.0f, 300.0f, 1, 10);
  b->Collide();
  EXPECT_EQ(b->isDead, 1);
  EXPECT_EQ(s1->hits, 0);
  EXPECT_EQ(s2->hits, 0);
  EXPECT_EQ(CountActiveEffects(12), 8);
  EXPECT_EQ(CountActiveEffects(37), 12);

  struct Case {
    int kind;  // 121 or 138
    int shotKind, look;
    float distance;
    int magic;  // her form; the ball breaks 121 within 65 of her
    bool breaks;
  };
  const Case cases[] = {
      {121, 2, 14, 40.0f, 0, true},   {121, 2, 14, 40.5f, 0, false}, {121, 11, 54, 40.0f, 0, true},
      {121, 1, 1, 20.0f, 0, false},   {121, -1, 0, 65.0f, 8, true},  {121, -1, 0, 65.5f, 8, false},
      {121, -1, 0, 30.0f, 0, false},  {138, 24, 0, 40.0f, 0, true},  {138, 24, 0, 40.5f, 0, false},
      {138, 6, 0, 10.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " shot " << c.shotKind << " at " << c.distance);
    ResetObjectWorld();
    cEnemyObjectBase* block = CreateEnemyObject(300.0f, 300.0f, c.kind, 0, 0.0f, 0, 0);
    Player.magic = c.magic;
    if (c.shotKind >= 0) {
      ActivateBullet(5, c.shotKind, 300.0f + c.distance, 300.0f, 1, 20)->look = c.look;
    } else {
      PlacePlayer(300.0f, 300.0f + c.distance);
    }
    block->Collide();
    EXPECT_EQ(block->isDead, c.breaks ? 1 : 0);
    EXPECT_EQ(CountActiveEffects(c.kind == 121 ? 37 : 55), c.breaks ? 6 : 0);
    Player.magic = 0;
  }
}

TEST_F(BlockTest, VinesBurnOrAreCutOnlyByTheirAttack) {
  struct Case {
    int kind, shot, lifetime, sparkKind, sparkEvery;
  };
  const Case cases[] = {{124, 1, 51, 33, 2}, {132, 4, 21, 11, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    cEnemyObjectBase* vine = CreateEnemyObject(300.0f, 300.0f, c.kind, 0, 0.0f, 0, 0);
    // Any other shot, even a hard one, wears nothing down: the hit points come back each frame.
    vine->hp = 3.0f;
    ActivateBullet(5, c.shot == 1 ? 4 : 1, 300.0f, 300.0f, 50);
    ObjectFrame(*vine);
    EXPECT_EQ(vine->hp, 100.0f);
    EXPECT_NE(vine->mode, 10);
    // Its own attack from 60 pixels does nothing, from just inside it strikes.
    ActivateBullet(5, c.shot, 360.0f, 300.0f, 1);
    ObjectFrame(*vine);
    EXPECT_NE(vine->mode, 10);
    ActivateBullet(5, c.shot, 359.5f, 300.0f, 1);
    vine->Collide();
    EXPECT_EQ(vine->mode, 10);
    ObjectLists::PlayerBulletPool[5]->active = 0;
    int frames = 0, sparks = 0;
    while (vine->isDead == 0 && frames < 200) {
      const int before = CountActiveEffects(c.sparkKind);
      ObjectFrame(*vine);
      ++frames;
      sparks += CountActiveEffects(c.sparkKind) - before;
    }
    EXPECT_EQ(frames, c.lifetime);
    EXPECT_EQ(sparks, (c.lifetime - 1) / c.sparkEvery);
  }
}

TEST_F(BlockTest, HiddenBlockCatchesAHeadComingUpBelowIt) {
  struct Case {
    float headBelowBottom;  // her box top below the block's real bottom (y + 20)
    float vy;
    bool shows;
  };
  const Case cases[] = {{20.0f, -3.0f, true}, {30.0f, -3.0f, true}, {19.5f, -3.0f, false},
                        {30.5f, -3.0f, false}, {25.0f, 0.0f, true},  {25.0f, 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.headBelowBottom << " vy " << c.vy);
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* block = CreateEnemyObject(300.0f, 300.0f, 134, 0, 0.0f, 0, 0);
    block->isAwake = 1;
    PlacePlayer(310.0f, 320.0f + c.headBelowBottom + 30.0f);
    Player.vy = c.vy;
    block->Collide();
    EXPECT_EQ(block->mode, c.shows ? 1 : 0);
    EXPECT_EQ(block->solidTop, c.shows ? 1 : 0);
    if (c.shows) {
      // Her centre goes just below the catch zone, her head one pixel below the block.
      EXPECT_EQ(Player.y, 351.0f);
      EXPECT_EQ(Player.boxTop, 321.0f);
      EXPECT_EQ(Player.vy, 0.0f);
    }
  }
}

}  // namespace

}  // namespace gimmicks_blocks_test
}  // namespace
