// Other gimmicks: wind, the carried block, the spawner's rhythm and limit, snowfall and the
// armour piece.
#include <vector>

#include "GimmickWorld.h"
#include "core/Input.h"
#include "enemies/OtherGimmicks.h"
#include "enemies/Pickups.h"
#include "stage/BossBase.h"

namespace {
namespace gimmicks_other_test {

namespace {

using OtherGimmickTest = GimmickTest;

TEST_F(OtherGimmickTest, WindPushesHerEveryFrame) {
  struct Case {
    float vx;
    uint8_t onGround;
    float want;
  };
  // Standing still on the ground she is first set moving against her ground friction (0.25).
  const Case cases[] = {{0.0f, 1, 1.0f - 0.25f - 0.2f + 1.0f}, {0.0f, 0, 1.0f}, {2.0f, 1, 3.0f}, {-0.5f, 1, 0.5f}};
  for (const Case& c : cases) {
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* wind = CreateEnemyObject(5000.0f, 300.0f, 135, 0, 1.0f, 0, 0);
    Player.vx = c.vx;
    Player.onGround = c.onGround;
    wind->Collide();
    EXPECT_FLOAT_EQ(Player.vx, c.want) << c.vx << " " << int(c.onGround);
  }
  EXPECT_FLOAT_EQ(1.0f - 0.25f - 0.2f + 1.0f, 1.55f);

  // A lifetime of 10: it blows through its 10th frame and is gone after the 11th; 0 blows on.
  ResetObjectWorld();
  cEnemyObjectBase* brief = CreateEnemyObject(300.0f, 300.0f, 135, 0, 1.0f, 10, 0);
  cEnemyObjectBase* lasting = CreateEnemyObject(300.0f, 300.0f, 135, 0, 1.0f, 0, 0);
  for (int i = 1; i <= 11; ++i) {
    ObjectFrame(*brief);
    EXPECT_EQ(brief->isDead, i == 11 ? 1 : 0) << i;
  }
  for (int i = 0; i < 2000; ++i) ObjectFrame(*lasting);
  EXPECT_EQ(lasting->isDead, 0);
}

TEST_F(OtherGimmickTest, WindDrawsAStreakOnEvenFrames) {
  cEnemyObjectBase* wind = CreateEnemyObject(300.0f, 300.0f, 135, 0, 1.0f, 0, 0);
  CameraState.x = 1000.0f;
  CameraState.y = 500.0f;
  ReferenceRand r;
  wind->stateTimer = 3;
  wind->Draw();
  EXPECT_EQ(CountActiveEffects(12), 0);
  wind->stateTimer = 4;
  wind->Draw();
  ASSERT_EQ(CountActiveEffects(12), 1);
  const int ry = r.Next(), rx = r.Next();  // the first draw is the height, the second the x
  const cEffectObjectBase* e = ObjectLists::EffectPool[1];
  EXPECT_EQ(e->x, static_cast<float>(1800 + rx % 20));
  EXPECT_EQ(e->y, static_cast<float>(100 + ry % 800));
  EXPECT_EQ(e->param, 20);
  EXPECT_EQ(e->angle, 0x8000);
}

TEST(OtherGimmickStage, WindBlowsHerAlong) {
  StageRunner run;
  std::vector<std::string> rows = OpenRows();
  rows[12][5] = 'P';
  rows[5][20] = 'W';
  run.Load(GimmickStage(rows, {{'W', {0, 0, 135, 0, 1.0f}}}));
  run.Step(20);
  const float x = Player.posX;
  run.Step(60);
  EXPECT_GT(Player.posX, x + 30.0f);
}

// She walks into the block holding Dash, picks it up, carries it 30 in front of her, and
// crouching drops it 5 further on.
TEST(OtherGimmickStage, SheCarriesAndDropsTheBlock) {
  StageRunner run;
  std::vector<std::string> rows = OpenRows();
  rows[12][5] = 'P';
  rows[12][10] = 'C';
  run.Load(GimmickStage(rows, {{'C', {0, 0, 130}}}));
  auto* block = FindObject<CareerBlock>();
  ASSERT_NE(block, nullptr);
  run.Step(10);
  run.Buttons(BtnRight | BtnDash);
  int frames = 0;
  while (block->mode == 0 && frames < 200) {
    run.Step(1);
    ++frames;
  }
  ASSERT_EQ(block->mode, 1);
  EXPECT_EQ(block->solidTop, 0);
  EXPECT_EQ(Player.forcedDash, 1);
  for (int i = 0; i < 20; ++i) {
    const float x = Player.posX, y = Player.posY;
    run.Step(1);
    ASSERT_EQ(block->x, x + 30.0f) << i;
    ASSERT_EQ(block->y, y) << i;
  }
  // Turned round, it is carried on her left.
  run.Buttons(BtnLeft | BtnDash);
  run.Step(5);
  const float x = Player.posX;
  run.Step(1);
  EXPECT_EQ(block->x, x - 30.0f);
  run.Buttons(BtnDash);
  run.Step(20);
  const float held = block->x;
  run.Buttons(BtnDash | BtnDown);
  for (int i = 0; i < 5 && block->mode == 1; ++i) run.Step(1);
  EXPECT_EQ(Player.motion, MotionCrouchL);
  EXPECT_EQ(block->mode, 0);
  EXPECT_EQ(block->x, held - 5.0f);
  EXPECT_EQ(Player.forcedDash, 0);
  EXPECT_EQ(block->solidTop, 1);
  run.Buttons(0);
  run.Step(30);
  EXPECT_EQ(block->boxBottom, 480.0f);  // down on the floor
}

TEST_F(OtherGimmickTest, CarriedBlockIsDroppedWhenSheIsHit) {
  cEnemyObjectBase* block = CreateEnemyObject(300.0f, 300.0f, 130, 0, 0.0f, 0, 0);
  block->mode = 1;
  block->solidTop = 0;
  Player.forcedDash = 1;
  Player.invincible = 1;
  Player.vx = -2.0f;
  SetScriptedButtons(BtnDash);
  UpdateInput();
  UpdateInput();
  block->Collide();
  SetScriptedButtons(0);
  UpdateInput();
  UpdateInput();
  EXPECT_EQ(block->mode, 0);
  EXPECT_EQ(block->solidTop, 1);
  EXPECT_EQ(block->vx, -2.0f);
  EXPECT_EQ(Player.forcedDash, 0);
}

TEST_F(OtherGimmickTest, SpawnerRhythmAndLimit) {
  // Kind 1 in mode 0, param 0 taken as 1; the spawner faces left (speed -1).
  cEnemyObjectBase* spawner = CreateEnemyObject(300.0f, 300.0f, 133, 0, -1.0f, 0, 0);
  std::vector<int> spawnFrames;
  for (int frame = 1; frame <= 3500; ++frame) {
    const int before = CountKind(1);
    ObjectFrame(*spawner);
    if (CountKind(1) != before) spawnFrames.push_back(frame);
  }
  ASSERT_EQ(spawnFrames.size(), 10u);  // stops while ten exist
  for (std::size_t i = 0; i < spawnFrames.size(); ++i) EXPECT_EQ(spawnFrames[i], 20 + 271 * static_cast<int>(i));
  const cEnemyObjectBase* first = ObjectLists::EnemyObjects[1];
  EXPECT_EQ(first->spawnX, spawner->x - 30.0f);
  EXPECT_EQ(first->vx, -1.0f);

  // One taken away, the next comes 271 frames after the last spawn (the timer ran on).
  ObjectLists::EnemyObjects[1]->mode = 5;
  ObjectFrame(*spawner);
  EXPECT_EQ(CountKind(1), 11);

  // Facing right it spawns 40 to its right; objects in another mode do not count.
  ResetObjectWorld();
  cEnemyObjectBase* right = CreateEnemyObject(300.0f, 300.0f, 133, 2, 1.0f, 0, 1);
  for (int i = 0; i < 10; ++i) CreateEnemyObject(1000.0f, 300.0f, 1, 0, 0.0f, 0, 0);
  for (int i = 0; i < 20; ++i) ObjectFrame(*right);
  ASSERT_EQ(CountKind(1), 11);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->spawnX, right->x + 40.0f);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->mode, 2);
}

// Kinds that make no list object are never counted, so the spawner makes them on its rhythm for
// as long as it lives: the player's start puts her beside it each time, a boss kind makes the
// stage's boss anew.
TEST_F(OtherGimmickTest, SpawnerMakesTheStartAndBossKindsOnItsRhythm) {
  for (int kind : {300, 301, 305, 309}) {
    SCOPED_TRACE(kind);
    ResetObjectWorld();
    InitPlayer();
    PlacePlayer(100.0f, 100.0f);
    cEnemyObjectBase* spawner = CreateEnemyObject(300.0f, 300.0f, 133, 0, 0.0f, 0, kind);
    std::vector<const cBossBase*> bosses;
    for (int frame = 1; frame <= 600; ++frame) {
      if (kind == 300) PlacePlayer(100.0f, 100.0f);
      ObjectFrame(*spawner);
      if (kind == 300 && Player.posX != 100.0f) {
        EXPECT_TRUE(frame == 20 || frame == 291 || frame == 562) << frame;
        EXPECT_EQ(Player.posX, spawner->x - 30.0f);
        EXPECT_EQ(Player.posY, spawner->y + 30.0f - 20.0f);  // the start's own 20 px lift
      }
      if (CurrentBoss && (bosses.empty() || CurrentBoss.get() != bosses.back())) bosses.push_back(CurrentBoss.get());
    }
    EXPECT_EQ(ObjectLists::EnemyObjects.size(), 1u);
    if (kind != 300) {
      EXPECT_EQ(StageState.bossPresent, 1);
      EXPECT_EQ(bosses.size(), 3u) << "made at 20, 291 and 562";
    }
  }
  ClearCurrentBoss();
  StageState.bossPresent = 0;
}

TEST_F(OtherGimmickTest, SnowfallRhythm) {
  struct Case {
    int param, frames, wantFlakes;
  };
  const Case cases[] = {{1, 30, 30}, {3, 30, 10}, {0, 100, 0}};
  for (const Case& c : cases) {
    ResetObjectWorld();
    CameraState.x = 200.0f;
    CameraState.y = 40.0f;
    cEnemyObjectBase* snow = CreateEnemyObject(300.0f, 300.0f, 113, 0, 0.0f, 0, c.param);
    ReferenceRand r;
    for (int i = 0; i < c.frames; ++i) ObjectFrame(*snow);
    EXPECT_EQ(CountActiveEffects(53), c.wantFlakes) << c.param;
    if (c.wantFlakes > 0) {
      const cEffectObjectBase* e = ObjectLists::EffectPool[1];
      EXPECT_EQ(e->x, static_cast<float>(200 + r.Next() % 800));
      EXPECT_EQ(e->y, 40.0f);
      EXPECT_EQ(e->param, 10);
    }
  }
}

TEST_F(OtherGimmickTest, ArmourPieceFallsCarriesSmashAndLastsSixHundredFrames) {
  for (int c = 0; c < 40; ++c) AddChip(40.0f * static_cast<float>(c) - 20.0f, 580.0f);
  cEnemyObjectBase* armour = CreateEnemyObject(300.0f, 200.0f, 406, 0, 2.0f, 0, 0);
  EXPECT_EQ(armour->kind, 115);
  ObjectFrame(*armour);
  EXPECT_EQ(armour->magicKind, 24);
  EXPECT_FLOAT_EQ(armour->x, 302.0f);
  EXPECT_FLOAT_EQ(armour->vy, 0.1f);
  for (int i = 2; i <= 601; ++i) {
    ObjectFrame(*armour);
    ASSERT_EQ(armour->isDead, i == 601 ? 1 : 0) << i;
    ASSERT_LE(armour->vy, 2.05f);
  }
  EXPECT_FLOAT_EQ(armour->boxBottom, 560.0f);  // landed on the floor

  // A staff hit steals Smash from it.
  ResetObjectWorld();
  cEnemyObjectBase* piece = CreateEnemyObject(300.0f, 200.0f, 406, 0, 2.0f, 0, 0);
  ObjectFrame(*piece);
  ActivateBullet(5, 0, piece->x, piece->y, 1);
  piece->Collide();
  auto* pickup = FindObject<MagicGet>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->mode, 24);
}

}  // namespace

}  // namespace gimmicks_other_test
}  // namespace
