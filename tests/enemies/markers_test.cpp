// Stage markers: the item block's staff reach, head bump and contents, the checkpoint, the goal
// bands, the moon shard, the doors and the shop entrance, the door to a world, and their
// pictures.
#include "MarkerWorld.h"
#include "core/GameData.h"
#include "core/SpriteSlots.h"
#include "core/StageSelectData.h"
#include "core/Transition.h"
#include "enemies/StageMarkers.h"
#include "core/ShopData.h"
#include "stage/MapState.h"

namespace {
namespace markers_test {

namespace {

// Fixture for the marker tests: it sets the current place to world 2, stage 3 and clears the saved
// progress and the input, so each test starts from no clears and no buttons. The goal tests read
// entry 13 of the clear tables and the world door reads secretGoal[67] for 7-7, which fits an
// index of (world - 1) * 10 + stage.
class MarkerTest : public GimmickTest {
 protected:
  void SetUp() override {
    GimmickTest::SetUp();
    GameData = GameDataRecord{};
    MapState.world = 2;
    MapState.stage = 3;
    InputState = InputStateRecord{};
  }
  // The input is cleared again here so that a button pressed by a test does not reach the next
  // test.
  void TearDown() override {
    InputState = InputStateRecord{};
    GimmickTest::TearDown();
  }
};

// ---- item block ----

TEST_F(MarkerTest, StaffOpensTheBlockWithinSeventyPixels) {
  // dx and dy place the bullet relative to the block's centre. Kind 0 is the staff and kind 1 is a
  // fire shot.
  struct Swing {
    float dx, dy;
    int kind;
    bool opens;
  };
  // The edges show that the reach is a straight-line distance with a strict bound. At 69.9 the
  // block opens and at 70.0 it does not. The diagonal (42, 56) gives sqrt(1764 + 3136) = 70, so it
  // also misses.
  const Swing swings[] = {{69.9f, 0.0f, 0, true}, {70.0f, 0.0f, 0, false}, {0.0f, -69.9f, 0, true},
                          {42.0f, 56.0f, 0, false},  // exactly 70 on the diagonal
                          {10.0f, 0.0f, 1, false}};  // a fire shot is no staff
  for (const Swing& s : swings) {
    SCOPED_TRACE(::testing::Message() << s.dx << ", " << s.dy << " kind " << s.kind);
    ResetObjectWorld();
    // Kind 207 is the item block. Param 0 gives content kind 100, as BlockContents shows, which is
    // what CountKind(100) counts below.
    cEnemyObjectBase* block = CreateEnemyObject(1000.0f, 500.0f, 207, 0, 0.0f, 0, 0);
    ActivateBullet(5, s.kind, 1000.0f + s.dx, 500.0f + s.dy, 1);
    // One Collide checks the block against the live bullet and the heroine. Mode 1 marks the block
    // as opened.
    block->Collide();
    EXPECT_EQ(block->mode, s.opens ? 1 : 0);
    EXPECT_EQ(CountKind(100), s.opens ? 1 : 0);
  }
}

TEST_F(MarkerTest, HeadBumpFromBelowOnly) {
  // The block's bottom is at 520; her box is 24 x 60 around her centre.
  struct Bump {
    float cx, boxTop, vy;
    bool opens;
  };
  // With the bottom at 520, her box top opens the block anywhere from 514 to 526 inclusive. She
  // must be rising or still (vy 0 opens, vy 0.5 does not). The boxes must overlap strictly in x:
  // at cx 1032 her left edge is at 1020, which equals the block's right edge, so it misses, while
  // at 1031.5 it opens. At cx 968 her right edge is at 980, which equals the block's left edge.
  const Bump bumps[] = {
      {1000.0f, 514.0f, -3.0f, true},   {1000.0f, 526.0f, -3.0f, true},  {1000.0f, 520.0f, 0.0f, true},
      {1000.0f, 513.5f, -3.0f, false},  {1000.0f, 526.5f, -3.0f, false}, {1000.0f, 520.0f, 0.5f, false},
      {1032.0f, 520.0f, -3.0f, false},  // her left edge on its right edge
      {1031.5f, 520.0f, -3.0f, true},   {968.0f, 520.0f, -3.0f, false},
  };
  for (const Bump& b : bumps) {
    SCOPED_TRACE(::testing::Message() << b.cx << ", top " << b.boxTop << ", vy " << b.vy);
    ResetObjectWorld();
    cEnemyObjectBase* block = CreateEnemyObject(1000.0f, 500.0f, 207, 0, 0.0f, 0, 2);
    // PlacePlayer takes her centre, and her box is 60 high, so the centre lies 30 below the box
    // top.
    PlacePlayer(b.cx, b.boxTop + 30.0f);
    Player.vy = b.vy;
    block->Collide();
    EXPECT_EQ(block->mode, b.opens ? 1 : 0);
    EXPECT_EQ(CountKind(102), b.opens ? 1 : 0);
  }
}

// In the first Collide both the staff and the bump can open the block. The second Collide meets a
// block that is already in mode 1. Exactly one content item and one opening flash (effect 30) show
// that an opened block never opens again.
TEST_F(MarkerTest, StaffAndBumpInOneFrameGiveTheContentOnce) {
  cEnemyObjectBase* block = CreateEnemyObject(1000.0f, 500.0f, 207, 0, 0.0f, 0, 1);
  // The staff is 10 px to the right, which is within reach. Her centre at 550 puts her box top at
  // 520, on the block's bottom, while she rises.
  ActivateBullet(5, 0, 1010.0f, 500.0f, 1);
  PlacePlayer(1000.0f, 550.0f);
  Player.vy = -2.0f;
  block->Collide();
  block->Collide();
  EXPECT_EQ(CountKind(101), 1);
  EXPECT_EQ(CountActiveEffects(30), 1);
}

TEST_F(MarkerTest, BlockContents) {
  struct Content {
    int param;
    int kind;   // what comes out (0: nothing)
    int count;
  };
  // Params 0, 1 and 2 give kinds 100, 101 and 102. Param 11 gives kind 200. Params 4, 7, 10 and -1
  // give nothing, yet the block still opens and flashes.
  const Content contents[] = {{0, 100, 1}, {1, 101, 1}, {2, 102, 1}, {4, 0, 0},
                              {7, 0, 0},   {10, 0, 0},  {11, 200, 1}, {-1, 0, 0}};
  for (const Content& c : contents) {
    SCOPED_TRACE(c.param);
    ResetObjectWorld();
    cEnemyObjectBase* block = CreateEnemyObject(1000.0f, 500.0f, 207, 0, 0.0f, 0, c.param);
    PlacePlayer(900.0f, 500.0f);  // left of it: items drift right
    static_cast<ItemBlock*>(block)->OpenItemBlock();
    EXPECT_EQ(block->mode, 1);
    // Entry 0 of the list is the block itself, so the size minus one is the number of items it
    // released.
    EXPECT_EQ(static_cast<int>(ObjectLists::EnemyObjects.size()) - 1, c.count);
    EXPECT_EQ(CountActiveEffects(30), 1);  // the opening flash always
    if (c.kind == 0) continue;
    const cEnemyObjectBase* item = ObjectLists::EnemyObjects.back();
    EXPECT_EQ(item->kind, c.kind);
    EXPECT_FLOAT_EQ(item->x, 1000.0f);
    if (c.kind == 200) {
      EXPECT_EQ(item->mode, 1);
      EXPECT_EQ(item->param, 0);
    } else {
      EXPECT_EQ(item->mode, 2);
      // Items other than kind 200 leave in mode 2 with param -5, which is the push the coin test
      // also keeps in param. They appear 40 px above the block's centre and drift at 0.5 px per
      // frame.
      EXPECT_EQ(item->param, -5);
      EXPECT_FLOAT_EQ(item->vx, 0.5f);
      EXPECT_FLOAT_EQ(item->y, 460.0f);
    }
  }
  // From her right, they drift left.
  ResetObjectWorld();
  auto* block = static_cast<ItemBlock*>(CreateEnemyObject(1000.0f, 500.0f, 207, 0, 0.0f, 0, 0));
  // Her x equals the block's x here, and that already counts as her right: the drift is -0.5. At
  // 900 she was left of it and the drift was +0.5.
  PlacePlayer(1000.0f, 500.0f);
  block->OpenItemBlock();
  EXPECT_FLOAT_EQ(ObjectLists::EnemyObjects.back()->vx, -0.5f);
}

// Param 3 releases ten coins. Each coin takes two rand values in turn: first its push, r % 10 - 13
// (from -13 to -4), then its speed, (r % 40 - 20) * 0.1 (from -2.0 to 1.9). If that order changed,
// every coin after the first would be checked against the wrong values.
TEST_F(MarkerTest, TenCoinsEachDrawTheirPushThenTheirSpeed) {
  auto* block = static_cast<ItemBlock*>(CreateEnemyObject(1000.0f, 500.0f, 207, 0, 0.0f, 0, 3));
  // Seeding the game's rand with 1 makes it run in step with a fresh ReferenceRand.
  SetGameRandState(1);
  ReferenceRand r;
  block->OpenItemBlock();
  ASSERT_EQ(CountKind(100), 10);
  for (int i = 0; i < 10; ++i) {
    const int push = r.Next() % 10 - 13;
    const float speed = static_cast<float>((r.Next() % 40 - 20) * 0.1);
    // The coins follow the block, which sits at index 0.
    const cEnemyObjectBase* coin = ObjectLists::EnemyObjects[static_cast<size_t>(i + 1)];
    EXPECT_EQ(coin->param, push) << i;
    EXPECT_FLOAT_EQ(coin->vx, speed) << i;
    EXPECT_EQ(coin->mode, 2);
    EXPECT_GE(push, -13);
    EXPECT_LE(push, -4);
  }
  // The first of them, worked out by hand from rand's state 1: 41 and 18467.
  EXPECT_EQ(ObjectLists::EnemyObjects[1]->param, 41 % 10 - 13);
  // Worked through: 41 % 10 - 13 = -12, and 18467 % 40 = 27, so the speed is (27 - 20) * 0.1 =
  // 0.7.
  EXPECT_FLOAT_EQ(ObjectLists::EnemyObjects[1]->vx, static_cast<float>((18467 % 40 - 20) * 0.1));
}

// Param 13 releases a magic item in mode 3 whose vx is the block's own speed. Over ten frames it
// keeps its x when that speed is 0 and moves right when it is 1.
TEST_F(MarkerTest, MagicContentDriftsByTheBlocksSpeed) {
  for (float speed : {0.0f, 1.0f}) {
    ResetObjectWorld();
    // The three chips form a floor below the block for the released item to land on.
    AddChip(1000.0f, 620.0f);
    AddChip(1040.0f, 620.0f);
    AddChip(1080.0f, 620.0f);
    auto* block = static_cast<ItemBlock*>(CreateEnemyObject(1000.0f, 500.0f, 207, 0, speed, 0, 13));
    block->OpenItemBlock();
    cEnemyObjectBase* magic = ObjectLists::EnemyObjects.back();
    EXPECT_EQ(magic->mode, 3);
    EXPECT_FLOAT_EQ(magic->vx, speed);
    for (int n = 0; n < 10; ++n) ObjectFrame(*magic);
    if (speed == 0.0f) {
      EXPECT_FLOAT_EQ(magic->x, 1000.0f);
    } else {
      EXPECT_GT(magic->x, 1000.0f);
    }
  }
}

// ---- checkpoint ----

TEST_F(MarkerTest, CheckpointStoresThePointAbove) {
  // 25 x 26: lifted 6 from its tile centre.
  cEnemyObjectBase* flag = CreateEnemyObject(1000.0f, 500.0f, 209, 0, 0.0f, 0, 0);
  ASSERT_FLOAT_EQ(flag->y, 494.0f);
  // The reach is 50 px and inclusive: a centre 50.01 px away misses and one at exactly 50 px
  // touches.
  PlacePlayer(1050.01f, 494.0f);
  flag->Collide();
  EXPECT_EQ(GameData.Checkpoint.set, 0);
  PlacePlayer(1050.0f, 494.0f);
  flag->Collide();
  EXPECT_EQ(GameData.Checkpoint.set, 1);
  EXPECT_FLOAT_EQ(GameData.Checkpoint.x, 1000.0f);
  // The stored point is the flag's x and 30 above its lifted y: 494 - 30 = 464.
  EXPECT_FLOAT_EQ(GameData.Checkpoint.y, 464.0f);
  EXPECT_EQ(GameData.Checkpoint.world, 2);
  EXPECT_EQ(CountActiveEffects(46), 1);
  EXPECT_EQ(flag->graphic, 1);
  // Touched once per life of the marker.
  GameData.Checkpoint = CheckpointRecord{};
  flag->Collide();
  EXPECT_EQ(GameData.Checkpoint.set, 0);
}

TEST_F(MarkerTest, CheckpointRetouchedAfterARestartIsSilent) {
  // The assertion makes sure the sound files are present, so the "not started" checks below show
  // silence rather than a missing file.
  SoundProbe sounds({"SE/secretmoon.wav", "voice/t_checkpoint.wav"});
  ASSERT_TRUE(sounds.Loaded("SE/secretmoon.wav"));
  // She restarted from this flag: the stored point is its x, 30 above it.
  SetCheckpoint(1000.0f, 464.0f);
  cEnemyObjectBase* flag = CreateEnemyObject(1000.0f, 500.0f, 209, 0, 0.0f, 0, 0);
  PlacePlayer(1000.0f, 464.0f);
  flag->Collide();
  EXPECT_EQ(flag->graphic, 1);
  EXPECT_EQ(CountActiveEffects(46), 0);
  EXPECT_FALSE(sounds.Started("SE/secretmoon.wav"));
  EXPECT_FALSE(sounds.Started("voice/t_checkpoint.wav"));
  // Another flag further on is announced.
  cEnemyObjectBase* next = CreateEnemyObject(2000.0f, 500.0f, 209, 0, 0.0f, 0, 0);
  PlacePlayer(2000.0f, 464.0f);
  next->Collide();
  EXPECT_EQ(CountActiveEffects(46), 1);
  EXPECT_TRUE(sounds.Started("SE/secretmoon.wav"));
  EXPECT_TRUE(sounds.Started("voice/t_checkpoint.wav"));
  EXPECT_FLOAT_EQ(GameData.Checkpoint.x, 2000.0f);
}

// ---- goals ----

TEST_F(MarkerTest, GoalBands) {
  // Made at (1000, 500): its y is 300 above, 200. The band is x 1040..1070 (secret 1040..1050),
  // y 200..520, all open.
  struct Spot {
    float px, py;
    bool goal, secret;
  };
  // The band tests are strict on every side. For x, 1040 and 1070 both miss, and the secret band
  // ends at 1050, which is excluded from it but included in the normal band. For y, 200 and 520
  // both miss.
  const Spot spots[] = {
      {1040.0f, 300.0f, false, false}, {1040.5f, 300.0f, true, true},   {1049.9f, 300.0f, true, true},
      {1050.0f, 300.0f, true, false},  {1069.9f, 300.0f, true, false},  {1070.0f, 300.0f, false, false},
      {1055.0f, 200.0f, false, false}, {1055.0f, 200.5f, true, false},  {1055.0f, 519.5f, true, false},
      {1055.0f, 520.0f, false, false}, {1045.0f, 520.0f, false, false},
  };
  for (const Spot& s : spots) {
    for (int kind : {210, 211}) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " at " << s.px << ", " << s.py);
      ResetObjectWorld();
      GameData = GameDataRecord{};
      // The value 7 is a marker: a miss leaves it as is, while a hit overwrites it with 1 for the
      // secret goal (211) and 0 for the normal goal (210).
      StageState.secretExit = 7;
      cEnemyObjectBase* goal = CreateEnemyObject(1000.0f, 500.0f, kind, 0, 0.0f, 0, 0);
      ASSERT_FLOAT_EQ(goal->y, 200.0f);
      PlacePlayer(s.px, s.py);
      goal->Collide();
      const bool hit = kind == 210 ? s.goal : s.secret;
      EXPECT_EQ(StageState.stageCleared, hit ? 1 : 0);
      EXPECT_EQ(GameData.stageClear[13], hit && kind == 210 ? 1 : 0);
      EXPECT_EQ(GameData.secretGoal[13], hit && kind == 211 ? 1 : 0);
      EXPECT_EQ(StageState.secretExit, hit ? (kind == 211 ? 1 : 0) : 7);
    }
  }
}

TEST_F(MarkerTest, GoalOutsideTheStageTablesOnlyClears) {
  // Worlds 0, 11 and -3 lie outside the stage tables. The stage still clears, but nothing is
  // written to the tables.
  for (int world : {0, 11, -3}) {
    GameData = GameDataRecord{};
    StageState.stageCleared = 0;
    MapState.world = world;
    cEnemyObjectBase* goal = CreateEnemyObject(1000.0f, 500.0f, 210, 0, 0.0f, 0, 0);
    PlacePlayer(1055.0f, 300.0f);
    goal->Collide();
    EXPECT_EQ(StageState.stageCleared, 1) << world;
    // Every entry stays 0, so no write lands in another stage's slot.
    for (int v : GameData.stageClear) ASSERT_EQ(v, 0) << world;
  }
}

// ---- moon shard ----

TEST_F(MarkerTest, MoonShardTakenWithinSixty) {
  cEnemyObjectBase* star = CreateEnemyObject(1000.0f, 500.0f, 212, 0, 0.0f, 0, 0);
  // The shard's reach is 60 px and inclusive: 60.01 px to the side misses, and exactly 60 px below
  // is taken.
  ASSERT_FLOAT_EQ(star->y, 490.0f);  // 30 high: lifted 10
  PlacePlayer(1060.01f, 490.0f);
  star->Collide();
  EXPECT_EQ(star->isDead, 0);
  EXPECT_EQ(MapState.moonShardTaken, 0);
  PlacePlayer(1000.0f, 550.0f);
  star->Collide();
  EXPECT_EQ(star->isDead, 1);
  EXPECT_EQ(MapState.moonShardTaken, 1);
  EXPECT_EQ(CountActiveEffects(28), 14);
  EXPECT_EQ(CountActiveEffects(10), 1);
  // SetUp does not reset this flag, so it is cleared here so that later tests do not find the
  // shard already taken.
  MapState.moonShardTaken = 0;
}

// ---- doors and the shop entrance ----

struct DoorCase {
  const char* what;
  // Standing on the door's floor: her centre is at 490 and her box is 60 high, so her feet are at
  // 520, the door's boxBottom.
  float cx, cy;  // her centre; standing on the door's floor is (1000, 490)
  uint8_t onGround;
  int pressed;
  int lockFrames;
  uint8_t pendingWarp;
  bool door, shop;  // acts: the door, the shop entrance
};

// The door and the shop entrance need her feet exactly on the floor, her centre within 20 px in x
// (inclusive), her on the ground and a fresh press of Up. Only the door also refuses while she is
// locked in an action or while a warp is pending.
const DoorCase kDoorCases[] = {
    {"standing on its floor", 1000.0f, 490.0f, 1, BtnUp, 0, 0, true, true},
    {"20 px aside", 1020.0f, 490.0f, 1, BtnUp, 0, 0, true, true},
    {"20.5 px aside", 1020.5f, 490.0f, 1, BtnUp, 0, 0, false, false},
    {"one pixel higher", 1000.0f, 489.0f, 1, BtnUp, 0, 0, false, false},
    {"one pixel lower", 1000.0f, 491.0f, 1, BtnUp, 0, 0, false, false},
    {"in the air", 1000.0f, 490.0f, 0, BtnUp, 0, 0, false, false},
    {"Up held, not pressed", 1000.0f, 490.0f, 1, 0, 0, 0, false, false},
    {"locked in an action", 1000.0f, 490.0f, 1, BtnUp, 3, 0, false, true},
    {"a warp pending", 1000.0f, 490.0f, 1, BtnUp, 0, 1, false, true},
};

// When a case has no press, Up is set as held only, so the test shows that holding Up without
// pressing it does not act.
void SetDoorScene(const DoorCase& c) {
  PlacePlayer(c.cx, c.cy);
  Player.onGround = c.onGround;
  Player.actionLockFrames = c.lockFrames;
  StageState.doorWarp = c.pendingWarp;
  PressOnly(c.pressed);
  if (c.pressed == 0) InputState.held = BtnUp;
}

TEST_F(MarkerTest, DoorWarpsFromItsFloor) {
  for (const DoorCase& c : kDoorCases) {
    SCOPED_TRACE(c.what);
    ResetObjectWorld();
    // The map is preset to 1 so that a door which does not act can be seen to leave it unchanged.
    MapState.doorMap = 1;
    TransitionState = TransitionStateRecord{};
    // A door to map 3, tile (12, 7).
    cEnemyObjectBase* door = CreateEnemyObject(1000.0f, 500.0f, 220, 3, 0.0f, 7, 12);
    ASSERT_FLOAT_EQ(door->boxBottom, 520.0f);
    SetDoorScene(c);
    door->Collide();
    EXPECT_EQ(MapState.doorMap, c.door ? 3 : 1);
    if (!c.door) continue;
    EXPECT_EQ(StageState.doorWarp, 1);
    EXPECT_EQ(StageState.doorTimer, 0);
    EXPECT_EQ(MapState.doorX, 480);
    EXPECT_EQ(MapState.doorY, 280);
    EXPECT_EQ(TransitionState.type, 5);
  }
}

TEST_F(MarkerTest, DoorTargetsFarOutsideTheMapStayInRange) {
  // Multiplied by 40, these tiles would overflow int32. The expected targets are the int32 limits,
  // so the results saturate rather than wrap.
  cEnemyObjectBase* door = CreateEnemyObject(1000.0f, 500.0f, 220, 2, 0.0f, -2000000000, 2000000000);
  SetDoorScene(kDoorCases[0]);
  door->Collide();
  EXPECT_EQ(MapState.doorX, INT32_MAX);
  EXPECT_EQ(MapState.doorY, INT32_MIN);
}

TEST_F(MarkerTest, ShopEntranceOpensTheShop) {
  for (const DoorCase& c : kDoorCases) {
    SCOPED_TRACE(c.what);
    ResetObjectWorld();
    // Phase 4 is preset so that an entrance which opens the shop can be seen to reset it to 0.
    // Param 205 becomes the shopId.
    ShopData = ShopDataRecord{};
    ShopData.phase = 4;
    cEnemyObjectBase* shop = CreateEnemyObject(1000.0f, 500.0f, 213, 0, 0.0f, 0, 205);
    SetDoorScene(c);
    shop->Collide();
    EXPECT_EQ(StageState.shopOpen, c.shop ? 1 : 0);
    EXPECT_EQ(StageState.freeze, c.shop ? 1 : 0);
    EXPECT_EQ(ShopData.shopId, c.shop ? 205 : 0);
    EXPECT_EQ(ShopData.phase, c.shop ? 0 : 4);
  }
  // ShopData is cleared again so that the open shop does not carry over into later tests.
  ShopData = ShopDataRecord{};
}

TEST_F(MarkerTest, WorldDoorOpensByProgress) {
  struct Gate {
    int world;
    int clearedEntry;  // worldCleared entry that opens it (-1: the secret goal of 7-7)
    int column, row, cx, cy;
  };
  // Worlds 1 and 2 open on worldCleared[0], and worlds 3 to 7 on worldCleared[world - 2]. World 8
  // opens on the secret goal of 7-7. column, row, cx and cy are where the stage-select cursor is
  // expected after entering.
  const Gate gates[] = {{1, 0, 0, 2, 100, 228}, {2, 0, 4, 4, 500, 380}, {3, 1, 4, 0, 500, 76},
                        {4, 2, 0, 0, 100, 76},  {5, 3, 0, 2, 100, 228}, {6, 4, 6, 2, 700, 228},
                        {7, 5, 0, 0, 100, 76},  {8, -1, 0, 4, 100, 380}};
  StageRunner run;
  for (const Gate& g : gates) {
    for (bool open : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "world " << g.world << (open ? " open" : " closed"));
      ResetObjectWorld();
      GameData = GameDataRecord{};
      StageSelectData = StageSelectDataRecord{};
      MapState.world = 2;
      if (open) {
        if (g.clearedEntry >= 0) GameData.worldCleared[g.clearedEntry] = 1;
        else GameData.secretGoal[67] = 1;
      } else {
        // Every other world open.
        for (int i = 0; i < 8; ++i) GameData.worldCleared[i] = (i == g.clearedEntry) ? 0 : 1;
        GameData.secretGoal[67] = g.clearedEntry >= 0 ? 1 : 0;
        if (g.world <= 2) GameData.worldCleared[0] = 0;
      }
      cEnemyObjectBase* door = CreateEnemyObject(1000.0f, 500.0f, 221, g.world, 0.0f, 0, 0);
      SlotSprite(11)->ResetBuffer();
      door->Draw();
      // A closed door draws nothing. An open one draws cell 40 * (world - 1) of row 360.
      EXPECT_EQ(StageRunner::Quads(11).size(), open ? 1u : 0u);
      if (open) {
        EXPECT_FLOAT_EQ(StageRunner::Quads(11)[0].sx, static_cast<float>(40 * g.world - 40));
        EXPECT_FLOAT_EQ(StageRunner::Quads(11)[0].sy, 360.0f);
      }
      SetDoorScene(kDoorCases[0]);
      door->Collide();
      EXPECT_EQ(StageState.goStageSelect, open ? 1 : 0);
      if (!open) continue;
      // After acting, the door's vx becomes 1 and the next press does nothing. The next test shows
      // that a door created with a nonzero speed does not act at all.
      EXPECT_FLOAT_EQ(door->vx, 1.0f);
      EXPECT_EQ(StageSelectData.world, g.world);
      EXPECT_EQ(MapState.world, g.world);
      EXPECT_EQ(StageSelectData.cursorColumn, g.column);
      EXPECT_EQ(StageSelectData.cursorRow, g.row);
      EXPECT_EQ(StageSelectData.cursorX, g.cx);
      EXPECT_EQ(StageSelectData.cursorY, g.cy);
      // Spent: a second press does nothing.
      StageState.goStageSelect = 0;
      door->Collide();
      EXPECT_EQ(StageState.goStageSelect, 0);
    }
  }
  // World numbers outside 1 to 8 never count as open.
  for (int world : {0, 9, -1}) EXPECT_FALSE(WorldDoorOpen(world)) << world;
  MapState.world = 1;
}

TEST_F(MarkerTest, WorldDoorPlacedWithASpeedIsDrawnButNeverWorks) {
  StageRunner run;
  ResetObjectWorld();
  GameData.worldCleared[0] = 1;
  cEnemyObjectBase* door = CreateEnemyObject(1000.0f, 500.0f, 221, 1, 2.0f, 0, 0);
  SlotSprite(11)->ResetBuffer();
  door->Draw();
  EXPECT_EQ(StageRunner::Quads(11).size(), 1u);
  SetDoorScene(kDoorCases[0]);
  door->Collide();
  EXPECT_EQ(StageState.goStageSelect, 0);
}

// ---- pictures ----

TEST_F(MarkerTest, Pictures) {
  StageRunner run;
  struct Look {
    int kind, mode;
    float speed;
    int slot;
    float sx, sy, sw, sh, dx, dy;  // dx, dy: the quad's corner from the object's screen spot
  };
  const Look looks[] = {
      {206, 0, 0, 22, 0, 160, 65, 52, -32, -30},     {206, 4, 0, 22, 65, 160, 65, 52, -32, -30},
      {206, 6, 0, 22, 130, 160, 65, 52, -32, -30},   {206, 8, 0, 22, 195, 160, 65, 52, -32, -30},
      {207, 0, 0, 11, 40, 0, 40, 40, -20, -20},      {207, 1, 0, 11, 80, 0, 40, 40, -20, -20},
      {209, 0, 0, 22, 0, 286, 65, 53, -33, -26},     {213, 0, 0, 11, 80, 40, 40, 80, -20, -40},
      {220, 0, 0, 11, 0, 40, 40, 80, -20, -40},      {220, 0, 1, 11, 40, 40, 40, 80, -20, -40},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(::testing::Message() << "kind " << l.kind << " mode " << l.mode);
    ResetObjectWorld();
    SlotSprite(l.slot)->ResetBuffer();
    // With the camera at (100, 50), each quad sits at the object's position minus the camera, plus
    // dx and dy.
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    // Creation can lift an object's y, so the expected spot is taken from o->x and o->y rather
    // than from (300, 200).
    cEnemyObjectBase* o = CreateEnemyObject(300.0f, 200.0f, l.kind, l.mode, l.speed, 0, 0);
    o->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(l.slot);
    ASSERT_EQ(q.size(), 1u);
    ExpectQuad(q[0], l.sx, l.sy, l.sw, l.sh, o->x - 100.0f + l.dx, o->y - 50.0f + l.dy, l.sw, l.sh);
  }
  // The touched flag plays five cells once and stays on the last.
  ResetObjectWorld();
  cEnemyObjectBase* flag = CreateEnemyObject(300.0f, 200.0f, 209, 0, 0.0f, 0, 0);
  flag->graphic = 1;
  for (int count : {0, 8, 31, 32, 90}) {
    SlotSprite(22)->ResetBuffer();
    flag->animCounter = count;
    flag->Draw();
    // Worked through: counts 0, 8, 31, 32 and 90 give sx values of 65, 130, 260, 325 and 325. The
    // counter is capped at 32, and 32 / 8 + 1 = 5 cells of 65 px.
    const int held = count > 32 ? 32 : count;
    EXPECT_FLOAT_EQ(StageRunner::Quads(22)[0].sx, static_cast<float>(65 * (held / 8 + 1))) << count;
  }
  // The goals: the pole and the gate, both from the object's x.
  for (int kind : {210, 211}) {
    ResetObjectWorld();
    SlotSprite(22)->ResetBuffer();
    SlotSprite(23)->ResetBuffer();
    // A goal made at y 500 sits at 200, as in GoalBands. The pole is drawn 38 below that point and
    // the gate 40 above it.
    cEnemyObjectBase* goal = CreateEnemyObject(300.0f, 500.0f, kind, 0, 0.0f, 0, 0);
    goal->Draw();
    ASSERT_EQ(StageRunner::Quads(22).size(), 1u);
    ASSERT_EQ(StageRunner::Quads(23).size(), 1u);
    const QuadRecord pole = StageRunner::Quads(22)[0], gate = StageRunner::Quads(23)[0];
    EXPECT_FLOAT_EQ(pole.sx, kind == 210 ? 512.0f : 534.0f);
    EXPECT_FLOAT_EQ(pole.x, 300.0f);
    EXPECT_FLOAT_EQ(pole.y, 200.0f + 38.0f);
    EXPECT_FLOAT_EQ(pole.h, 282.0f);
    EXPECT_FLOAT_EQ(gate.sx, kind == 210 ? 0.0f : 104.0f);
    EXPECT_FLOAT_EQ(gate.y, 200.0f - 40.0f);
    EXPECT_FLOAT_EQ(gate.w, 104.0f);
    EXPECT_FLOAT_EQ(gate.h, 360.0f);
  }
}

// Across 400 draws the counter stays below 180, and each draw picks cell (counter / 10) * 42 +
// 130, giving 18 cells. The glow sprite's alpha ranges between 48 and 202.
TEST_F(MarkerTest, MoonShardTurnsAndGlows) {
  StageRunner run;
  ResetObjectWorld();
  auto* star = static_cast<SecretStar*>(CreateEnemyObject(300.0f, 200.0f, 212, 0, 0.0f, 0, 0));
  int low = 1000, high = 0;
  for (int n = 1; n <= 400; ++n) {
    SlotSprite(22)->ResetBuffer();
    SlotSprite(36)->ResetBuffer();
    star->Draw();
    ASSERT_LT(star->animCounter, 180);
    EXPECT_FLOAT_EQ(StageRunner::Quads(22)[0].sx, static_cast<float>((star->animCounter / 10) * 42 + 130));
    // The alpha is the top byte of the quad's argb colour.
    const uint32_t a = StageRunner::Quads(36)[0].argb >> 24;
    low = std::min(low, static_cast<int>(a));
    high = std::max(high, static_cast<int>(a));
  }
  EXPECT_EQ(low, 48);
  EXPECT_EQ(high, 202);
}

}  // namespace

}  // namespace markers_test
}  // namespace
