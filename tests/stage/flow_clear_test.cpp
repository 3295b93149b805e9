// The stage clear: the walk-out, the roulette and its rewards, the burst of the remaining
// enemies, the pose with the save, and a boss's hand-over at the pose.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveFolder.h"
#include "core/StageSelectData.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageFlow.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"

namespace {
namespace flow_clear_test {

namespace {

// A single flat map for world 2, stage 3, with the player placed on row 1 above a full floor row;
// the first test reads this stage's moon shard record through StageIndex(2, 3).
FixtureStage FlatStage() {
  FixtureStage st;
  st.world = 2;
  st.stage = 3;
  st.maps = {FixtureMap::FromPicture({
      "................................................",
      "..P.............................................",
      "################################################",
  })};
  return st;
}

// Each test starts with a save folder of its own, blank game and stage-select records, and this
// stage loaded with noDamage set. It then steps 30 frames before the test body runs.
class ClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saves are written to the temporary folder, so SlotSaved only sees the file this test's clear
    // wrote.
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    StageSelectData = StageSelectDataRecord{};
    run_.Load(FlatStage());
    Player.noDamage = 1;
    run_.Step(30);  // she stands on the floor
  }
  bool SlotSaved() const { return std::filesystem::exists(saves_ / "save00.dat"); }
  // Counts the pool's effects that are active and of one kind, so a test can check how many a
  // single step spawned.
  static int ActiveEffects(int kind) {
    int n = 0;
    for (cEffectObjectBase* e : ObjectLists::EffectPool)
      if (e->active && e->kind == kind) ++n;
    return n;
  }
  TempDir saves_;
  StageRunner run_;
};

}  // namespace

// The timeline traced here: the first frame enters phase 1, frames up to 90 walk, frame 91 goes to
// the pose (phase 5) and frame 180 ends it with the save. The scene changes 49 frames after that.
TEST_F(ClearTest, WithoutMagicItWalksPosesSavesAndLeavesOnExactFrames) {
  ObjectLists::PlayerBulletPool[3]->active = 1;
  SpawnEffect(100, 100, 1, 0, 0);
  MapState.moonShardTaken = 1;
  StageState.stageCleared = 1;
  // The first frame after stageCleared is set enters phase 1, turns off the player's bullets and
  // switches the BGM.
  run_.Step(1);
  EXPECT_EQ(StageState.clearPhase, 1);
  EXPECT_EQ(ObjectLists::PlayerBulletPool[3]->active, 0);
  EXPECT_EQ(CurrentBgmNumber, 22);
  const float startX = Player.x;
  run_.Step(89);  // clearTimer 90: still walking
  EXPECT_EQ(StageState.clearPhase, 1);
  EXPECT_GT(Player.x, startX + 60.0f) << "she walks out to the right";
  run_.Step(1);  // 91: no magic held, straight to the pose
  EXPECT_EQ(StageState.clearPhase, 5);
  EXPECT_EQ(Player.motion, MotionStageClear);
  // At frame 91 + 88 = 179 the pose is one frame short, so there is no exit and no slot file yet.
  run_.Step(88);
  EXPECT_EQ(StageState.goStageSelect, 0);
  EXPECT_FALSE(SlotSaved());
  run_.Step(1);  // frame 180: the pose's 90th
  EXPECT_EQ(StageState.clearPhase, 6);
  EXPECT_EQ(StageState.goStageSelect, 1);
  EXPECT_TRUE(SlotSaved());
  EXPECT_EQ(StageSelectData.noticeFrames, 120);
  EXPECT_EQ(GameData.moonShard[StageIndex(2, 3)], 1);
  // The scene is still the stage 48 frames after goStageSelect is set; the next frame changes it.
  run_.Step(48);
  EXPECT_EQ(CurrentScene, SceneStage);
  run_.Step(1);  // the world-map exit acts on its 50th frame
  EXPECT_EQ(CurrentScene, SceneStageSelect);
}

// With two magics held, frame 91 takes phase 2 instead of the pose. It empties both of the
// player's slots into savedMagic and savedMagic2 and counts heldCount 2.
TEST_F(ClearTest, HeldMagicsFlyOffAndTheRouletteOpensAboveHer) {
  Player.magic = 3;
  Player.magic2 = 7;
  StageState.stageCleared = 1;
  run_.Step(91);
  ASSERT_EQ(StageState.clearPhase, 2);
  EXPECT_EQ(StageState.heldCount, 2);
  EXPECT_EQ(Player.magic, 0);
  EXPECT_EQ(Player.magic2, 0);
  EXPECT_EQ(StageState.savedMagic, 3);
  EXPECT_EQ(StageState.savedMagic2, 7);
  // The phase's first count comes in the call that entered it.
  EXPECT_EQ(StageState.clearTimer, 1);
  const float iconY = StageState.iconAY;
  run_.Step(28);
  EXPECT_EQ(StageState.clearPhase, 2);
  run_.Step(1);
  ASSERT_EQ(StageState.clearPhase, 3);
  // 29 drawn flight frames raise the icons 5 px each; the box opens 30 px above them.
  EXPECT_FLOAT_EQ(StageState.iconAY, iconY - 145.0f);
  // The box's Y is the int cast of the risen icon height less 30. For example, an iconY of 300
  // gives 300 - 145 - 30 = 125.
  EXPECT_EQ(StageState.rouletteBoxY, static_cast<int>(iconY - 145.0f - 30.0f));
  EXPECT_EQ(StageState.rouletteBoxX, static_cast<int>(Player.posX - 40.0f));
  EXPECT_EQ(ActiveEffects(10), 1);
}

// Drives UpdateClearRoulette directly, with no stage loaded. The roulette strip is cut into 66 px
// cells, and the roulette halts (rouletteState 2) on a cell boundary, so rouletteX / 66 is the
// cell. The case table pairs the start with its cell and reward.
TEST(ClearRoulette, StopsOnTheNextCellBoundaryAndPaysItsTableEntry) {
  struct Case {
    int held, startX, cell, reward;
  } cases[] = {
      {1, 0, 1, 2},      // 22, then 2 px a frame up to 66
      {1, 902, 0, 1},    // 924 wraps to 0: a boundary, it stops at once
      {1, 900, 14, 1},   // 922 rolls on to 924: cell 14 pays like cell 0
      {2, 0, 1, 8},      // 11 is odd: 12, then on to 66
      {2, 912, 14, 2},   // 923, odd: 924 stops at once
      {2, 131, 3, 4},    // a strip left odd by an earlier clear: 142, on to 198
      {1, 44, 1, 2},     // 66 exactly: stops in the press's own call
  };
  for (const Case& c : cases) {
    // Resets the records so nothing from the previous case carries into this one.
    StageRunner::ResetRecords();
    StageStateRecord& s = StageState;
    s.clearPhase = 3;
    s.heldCount = c.held;
    s.rouletteX = c.startX;
    s.rouletteState = 0;
    // Magic is pressed only for the first call; every call after it runs with no button pressed.
    InputState.pressed = BtnMagic;
    UpdateClearRoulette();
    InputState.pressed = 0;
    // The cap of 100 calls makes a roulette that never stops fail the ASSERT instead of hanging
    // the test.
    for (int i = 0; i < 100 && s.rouletteState != 2; ++i) UpdateClearRoulette();
    ASSERT_EQ(s.rouletteState, 2) << c.held << " " << c.startX;
    EXPECT_EQ(s.rouletteX % 66, 0);
    EXPECT_EQ(s.rouletteX / 66, c.cell) << c.held << " " << c.startX;
    EXPECT_EQ(s.reward, c.reward) << c.held << " " << c.startX;
    EXPECT_EQ(s.clearPhase, 4);
  }
}

// Phase 4 pays the reward on its 30th frame and moves to phase 5. The cases show money capped at
// 9999 (9990 becomes 9999), lives capped at 999, reward 7 raising 0 lives to 3, and reward 0
// paying nothing.
TEST_F(ClearTest, RewardsArePaidAfterThirtyFramesWithinTheCaps) {
  struct Case {
    int reward, money, lives, wantMoney, wantLives;
  } cases[] = {{0, 100, 5, 100, 5},     {1, 100, 5, 101, 5},      {5, 9990, 5, 9999, 5},
               {6, 100, 998, 100, 999}, {8, 100, 998, 100, 999},  {7, 0, 0, 0, 3}};
  for (const Case& c : cases) {
    StageState.stageCleared = 1;
    StageState.clearPhase = 4;
    StageState.clearTimer = 0;
    StageState.reward = c.reward;
    Player.money = c.money;
    Player.lives = c.lives;
    run_.Step(29);
    EXPECT_EQ(Player.money, c.money);
    run_.Step(1);
    EXPECT_EQ(StageState.clearPhase, 5);
    EXPECT_EQ(Player.money, c.wantMoney) << "reward " << c.reward;
    EXPECT_EQ(Player.lives, c.wantLives) << "reward " << c.reward;
    // Clearing stageCleared ends this case's clear so the next case starts from its own settings.
    StageState.stageCleared = 0;
  }
}

// Each case creates one enemy, bursts the remaining enemies and counts kind-28 effects. Kind 1 and
// an unshootable kind 400 die with 5 effects, a shootable kind 400 dies with 10, and kind 100
// stays alive with none.
TEST_F(ClearTest, BurstTakesShootableEnemiesAndEnemyBulletsButLeavesItems) {
  for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
  ObjectLists::EnemyObjects.clear();
  struct Case {
    int kind;
    int shootable;
    int effects;
    bool dies;
  } cases[] = {{1, 1, 5, true}, {400, 0, 5, true}, {400, 1, 10, true}, {100, 0, 0, false}};
  for (const Case& c : cases) {
    for (cEffectObjectBase* e : ObjectLists::EffectPool) e->active = 0;
    cEnemyObjectBase* o = CreateEnemyObject(300.0f, 40.0f, c.kind, 0, 0.0f, 0, 0);
    ASSERT_NE(o, nullptr) << c.kind;
    o->shootable = static_cast<uint8_t>(c.shootable);
    o->isDead = 0;
    BurstRemainingEnemies();
    EXPECT_EQ(ActiveEffects(28), c.effects) << c.kind;
    EXPECT_EQ(o->isDead, c.dies ? 1 : 0) << c.kind;
    // The test takes the new object as the list's last entry; popping it before the delete keeps
    // the list from holding a freed pointer.
    ObjectLists::EnemyObjects.pop_back();
    delete o;
  }
}

// Entering phase 5 directly, with no walk-out or roulette before it, the pose still runs its 90
// frames. Frames 1 to 89 leave no slot file, and the 90th moves to phase 6 and saves.
TEST_F(ClearTest, BossHandOverStartsAtThePose) {
  StageState.stageCleared = 1;
  StageState.clearPhase = 5;
  StageState.clearTimer = 0;
  Player.animCounter = 9;
  run_.Step(1);
  EXPECT_EQ(Player.motion, MotionStageClear);
  EXPECT_EQ(StageState.clearPhase, 5);
  run_.Step(88);
  EXPECT_FALSE(SlotSaved());
  run_.Step(1);
  EXPECT_EQ(StageState.clearPhase, 6);
  EXPECT_TRUE(SlotSaved());
  EXPECT_EQ(StageState.heldCount, 0) << "no walk-out, no roulette";
}

// For one and two held magics, slot 30 gets exactly two quads. The first is the window, cut at
// rouletteX from row 0 or 161 and drawn 8 px right and 27 px below the box. The second is the 82
// by 95 frame, taken from column 0 or 82.
TEST_F(ClearTest, RouletteDrawsItsWindowAndFrameFromTheStripOfItsMagicCount) {
  for (int held : {1, 2}) {
    StageState.stageCleared = 1;
    StageState.clearPhase = 4;
    StageState.clearTimer = 0;
    StageState.heldCount = held;
    StageState.rouletteX = 132;
    StageState.rouletteBoxX = 500;
    StageState.rouletteBoxY = 40;
    run_.Step(1);
    run_.Step(1);  // drawn at the start of the frame
    const auto q = StageRunner::Quads(30);
    ASSERT_EQ(q.size(), 2u) << held;
    EXPECT_FLOAT_EQ(q[0].sx, 132.0f);
    EXPECT_FLOAT_EQ(q[0].sy, held == 2 ? 161.0f : 0.0f);
    EXPECT_FLOAT_EQ(q[0].x, 508.0f - CameraState.x);
    EXPECT_FLOAT_EQ(q[0].y, 67.0f - CameraState.y);
    EXPECT_FLOAT_EQ(q[1].sx, held == 2 ? 82.0f : 0.0f);
    EXPECT_FLOAT_EQ(q[1].sw, 82.0f);
    EXPECT_FLOAT_EQ(q[1].sh, 95.0f);
    StageState.stageCleared = 0;
  }
}

}  // namespace flow_clear_test
}  // namespace
