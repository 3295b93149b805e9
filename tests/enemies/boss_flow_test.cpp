// The boss base operations (steal, damage, map, gauge) and the shared fight script, through a
// test boss on a fixture stage: approach, opening scene, fills, fights, defeat, closing scene
// and the hand-off to the stage clear.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "core/SpriteSlots.h"
#include "enemies/BossFlow.h"
#include "stage/BossBase.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "talk/Talk.h"

namespace {
namespace boss_flow_test {

namespace {

// Counts calls of FiveFrameScene. SetUp and each closing-scene case set it back to 0. Both scene
// entries in kRecipe use this one function, so a second scene in a test that does not reset it
// ends on its first call, with the count already past 5.
int g_sceneFrames = 0;
// A scene that ends on its fifth frame.
void FiveFrameScene(TalkDataRecord& t) {
  // The pre-increment makes the fifth call reach 5 and end the talk. Every later call ends it
  // again.
  if (++g_sceneFrames >= 5) EndTalk(t);
}

// Positional settings read by every BossFlow call below. The tests expect an approach that ends
// within 200 px, fills that reach 60 and 80 hp, and anim 10 after the first defeat, matching
// entries here.
const BossFlowRecipe kRecipe = {
    200.0f, false, FiveFrameScene, -1, 2,
    {{60.0f, "voice/a_damage01a.wav"}, {80.0f, nullptr}, {0.0f, nullptr}},
    true, "voice/a_damage02.wav", 10, 11, 50, 0,
    true, nullptr, false, true, FiveFrameScene, 0, 1,
};

// Runs the shared script and nothing else. The two counters let tests see whether Move's attack
// branch or Draw ran in a frame.
class TestBoss : public cBossBase {
 public:
  // Hp starts at 2 against a maximum of 60, so the first fill has hp to add. The two life icons
  // match the two fights.
  TestBoss() {
    maxHp = 60.0f;
    hp = 2.0f;
    lifeIcons = 2;
    lifeIconsLeft = 2;
  }
  // Start, body and end wrap each update in that order. A true return from BossFlowMove is counted
  // as one fight update.
  void Move() override {
    BossFlowMoveStart(*this);
    if (BossFlowMove(*this, kRecipe)) attackUpdates += 1;
    BossFlowMoveEnd(*this);
  }
  void Collide() override { BossFlowCollide(*this, kRecipe); }
  // Draw is counted on every call, so the pause test can tell that Draw ran while Move did not.
  void Draw() override {
    draws += 1;
    BossFlowDraw(*this, kRecipe);
  }
  int attackUpdates = 0;
  int draws = 0;
};

// World 2, stage 7 is the slot that the StageIndex(2, 7) clear checks read. The heroine stands on
// a single floor row spanning all 50 columns.
FixtureStage Arena() {
  FixtureStage st;
  st.world = 2;
  st.stage = 7;
  st.maps = {FixtureMap::FromPicture({
      "..................................................",
      "..................................................",
      "..................................................",
      "..P...............................................",
      "##################################################",
  })};
  return st;
}

class BossTest : public ::testing::Test {
 protected:
  // Saves go to a per-test temporary folder, so the save00.dat checks see only this test's writes.
  // Game and achievement data start from defaults.
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    run_.Load(Arena());
    g_sceneFrames = 0;
  }
  // A test boss at (x, y) made current the way the factory does.
  TestBoss& MakeBoss(float x, float y, int state = 0) {
    // The boss is handed to SetCurrentBoss, so each caller takes a fresh reference from every
    // MakeBoss call rather than keeping an old one.
    auto boss = std::make_unique<TestBoss>();
    TestBoss& b = *boss;
    // SetPosition takes ints, so fractional positions are dropped: 900.7 would become 900.
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    b.SetPosition(ix, iy);
    b.state = state;
    SetCurrentBoss(std::move(boss));
    StageState.bossPresent = 1;
    return b;
  }
  // Each call takes the next pool slot from index 5 upward, so slots 3 and 4, used directly by
  // other tests, are left alone. The steal test resets shots_ per case. Hits start at 3 so a spent
  // hit shows as 2.
  cPlayerBullet& Shot(float x, float y, int kind, int power) {
    cPlayerBullet& s = *ObjectLists::PlayerBulletPool[5 + shots_++];
    // Resets the slot to a default bullet, so nothing from an earlier use carries over.
    s = cPlayerBullet();
    s.active = 1;
    s.x = x;
    s.y = y;
    s.kind = kind;
    s.power = power;
    s.radius = 8;
    s.hits = 3;
    return s;
  }
  TempDir saves_;
  StageRunner run_;
  int shots_ = 0;
};

}  // namespace

// The numbers fit 2 hp per update, clamped at the maximum. From 2 hp, 28 updates give 58 and the
// 29th gives 60. From -1, 40 updates give 79 and the 41st would give 81, clamped to 80. Either way
// the state holds through update 91 and moves on at 92.
TEST_F(BossTest, FillsLastNinetyTwoUpdatesAndStopAtTheirMaximum) {
  struct Case {
    int state;
    float startHp;
    int updatesToMax;
    float maxHp;
  } cases[] = {{2, 2.0f, 29, 60.0f}, {4, -1.0f, 41, 80.0f}};
  for (const Case& c : cases) {
    TestBoss& b = MakeBoss(900, 80, c.state);
    b.hp = c.startHp;
    // Keeps the heroine immune while the runner steps the world.
    Player.noDamage = 1;
    run_.Step(c.updatesToMax - 1);
    EXPECT_LT(b.hp, c.maxHp) << c.state;
    run_.Step(1);
    EXPECT_FLOAT_EQ(b.hp, c.maxHp) << c.state;
    // This brings the total to 91 updates: updatesToMax + (91 - updatesToMax).
    run_.Step(91 - c.updatesToMax);
    EXPECT_EQ(b.state, c.state) << "update 91";
    run_.Step(1);
    EXPECT_EQ(b.state, c.state + 1) << "update 92 starts the fight";
    EXPECT_EQ(b.pattern, 0);
    run_.Step(1);
    EXPECT_EQ(b.stateTimer, 1) << "the fight's first update shows 1";
    EXPECT_EQ(b.attackUpdates, 1);
  }
}

// A distance of 79 px steals and 80 does not, so the reach is strictly under 80. With 5 invincible
// frames the steal still happens but hp stays at 50. Otherwise the power-2 swing takes 50 to 48.
TEST_F(BossTest, StaffStealsWithinEightyPixelsOfACastingBoss) {
  struct Case {
    float distance;
    int invincible;
    bool steals;
    bool hurt;
  } cases[] = {{79.0f, 0, true, true}, {80.0f, 0, false, false}, {79.0f, 5, true, false}};
  for (const Case& c : cases) {
    TestBoss& b = MakeBoss(900, 80, 3);
    b.hp = 50.0f;
    b.casting = 1;
    b.stealMagic = 7;
    b.invincibleFrames = c.invincible;
    StageState.hitStopFrames = 0;
    shots_ = 0;
    cPlayerBullet& swing = Shot(900.0f - c.distance, 80.0f, 0, 2);
    const size_t objects = ObjectLists::EnemyObjects.size();
    Player.motion = 18;
    b.AttackHitCheck();
    // A steal adds exactly one pickup object. A miss adds none.
    EXPECT_EQ(ObjectLists::EnemyObjects.size(), objects + (c.steals ? 1 : 0)) << c.distance;
    if (c.steals) {
      const cEnemyObjectBase* pickup = ObjectLists::EnemyObjects.back();
      EXPECT_EQ(pickup->kind, 200);
      EXPECT_FLOAT_EQ(pickup->vx, 3.0f);
      EXPECT_EQ(StageState.hitStopFrames, 9);
      EXPECT_EQ(swing.hits, 2) << "the swing spends one hit, invincible or not";
      EXPECT_EQ(b.casting, 0);
    }
    EXPECT_FLOAT_EQ(b.hp, c.hurt ? 48.0f : 50.0f) << c.distance;
  }
}

// The first shot's power of 4 takes hp from 3 to -1 and ends the fight. That moves state 3 to 4,
// takes one life icon, sets anim 10 and zeroes the timer. The second shot in the same pass meets
// the invincibility and keeps all 3 hits.
TEST_F(BossTest, TwoShotsInOneFrameHurtOnceAndADefeatCountsOnce) {
  TestBoss& b = MakeBoss(900, 80, 3);
  b.hp = 3.0f;
  b.lifeIconsLeft = 2;
  Player.posX = 600.0f;  // to her right: the pose for a heroine on the left
  cPlayerBullet& a = Shot(905, 80, 1, 4);
  cPlayerBullet& c = Shot(895, 80, 1, 4);
  b.Collide();
  EXPECT_FLOAT_EQ(b.hp, -1.0f);
  EXPECT_EQ(a.hits, 2);
  EXPECT_EQ(c.hits, 3) << "the second shot meets an invincible boss";
  EXPECT_EQ(b.state, 4);
  EXPECT_EQ(b.lifeIconsLeft, 1);
  EXPECT_EQ(b.anim, 10);
  EXPECT_EQ(b.stateTimer, 0);
  b.Collide();  // still at -1 hp, but no longer in a fight
  EXPECT_EQ(b.state, 4);
  EXPECT_EQ(b.lifeIconsLeft, 1);
}

// Body width is 3 px per point of maxHp (60 gives 180, 80 gives 240) and is right-aligned at x
// 787. The bar's source starts at 269 + (scroll + 1) mod 521. A bar running past 521 is drawn as a
// second quad from 269. With scroll 400 and bar 180, that quad is 401 + 180 - 521 = 60 px wide.
// With hp -1 there is no bar quad.
TEST_F(BossTest, GaugeQuads) {
  TestBoss& b = MakeBoss(900, 80, 3);
  struct Case {
    float maxHp, hp;
    int scroll;
    float body, bar;
    bool wraps;
  } cases[] = {{60, 30, 0, 180, 90, false}, {80, 300, 0, 240, 800, true}, {60, 60, 400, 180, 180, true}, {60, -1, 0, 180, 0, false}};
  for (const Case& c : cases) {
    b.maxHp = c.maxHp;
    b.hp = c.hp;
    b.gaugeScroll = c.scroll;
    b.lifeIcons = 3;
    b.lifeIconsLeft = 1;
    // The gauge is drawn into slot 29. Quads are then told apart by their source rectangles: bars
    // have sy 0 and sh 16, the body has sx 273, and icons have sy 16 and sh 28.
    const int gaugeSlot = 29;
    ResetSlotBuffers(&gaugeSlot, 1);
    b.DrawGauge();
    const auto q = StageRunner::Quads(29);
    std::vector<QuadRecord> bars, icons;
    const QuadRecord* body = nullptr;
    for (const QuadRecord& r : q) {
      if (r.sy == 0.0f && r.sh == 16.0f) bars.push_back(r);
      if (r.sx == 273.0f) body = &r;
      if (r.sy == 16.0f && r.sh == 28.0f) icons.push_back(r);
    }
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->w, c.body);
    EXPECT_FLOAT_EQ(body->x, 787.0f - c.body);
    ASSERT_EQ(bars.size(), c.bar <= 0 ? 0u : (c.wraps ? 2u : 1u)) << c.hp;
    if (!bars.empty()) {
      EXPECT_FLOAT_EQ(bars[0].sx, 269.0f + static_cast<float>((c.scroll + 1) % 521));
      if (c.wraps) {  // the strip's end is drawn again from its start
        EXPECT_FLOAT_EQ(bars[1].sx, 269.0f);
        EXPECT_FLOAT_EQ(bars[1].w, static_cast<float>(c.scroll + 1) + c.bar - 521.0f);
      }
    }
    // Three icon frames sit 33 px apart going left from 751. One filled icon at 751 stands for the
    // single life left.
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_FLOAT_EQ(icons[0].x, 751.0f);
    EXPECT_FLOAT_EQ(icons[1].x, 718.0f);
    EXPECT_FLOAT_EQ(icons[2].x, 685.0f);
    EXPECT_FLOAT_EQ(icons[3].sx, 320.0f) << "the filled icon";
    EXPECT_FLOAT_EQ(icons[3].x, 751.0f);
  }
}

// She starts in the air, so the approach may end before she lands but the freeze waits for the
// landing. The distance lies between 197 and 200 because the reach is checked after her 3 px step.
TEST_F(BossTest, ApproachWalksHerUpFreezesOnLandingAndStartsTheScene) {
  TestBoss& b = MakeBoss(700, 80);
  Player.posY = 60.0f;  // in the air
  Player.y = 60.0f;
  Player.onGround = 0;
  run_.Step(1);
  EXPECT_EQ(StageState.freeze, 0) << "no freeze before she lands";
  for (int i = 0; i < 200 && b.state == 0; ++i) run_.Step(1);
  ASSERT_EQ(b.state, 1);
  const float d = std::hypot(b.x - Player.posX, b.y - Player.posY);
  EXPECT_LE(d, 200.0f);
  EXPECT_GT(d, 197.0f) << "the test comes after the 3 px step";
  EXPECT_EQ(StageState.freeze, 1);
  EXPECT_EQ(StageState.talkActive, 1);
  run_.Step(5);  // the scene's five frames
  EXPECT_EQ(b.state, 2);
  EXPECT_EQ(StageState.freeze, 0);
  EXPECT_EQ(Player.noDamageSoFar, 1);
}

// A boss to her left at x 20, or far above at y -3000, still ends the approach within 300 steps.
// Each case clears the freeze and the talk for the next one.
TEST_F(BossTest, ApproachToABossOnHerLeftOrOutOfReachEnds) {
  struct Case {
    float bossX, bossY;
  } cases[] = {{20, 80}, {400, -3000}};
  for (const Case& c : cases) {
    Player.x = Player.posX = 500.0f;
    TestBoss& b = MakeBoss(c.bossX, c.bossY);
    for (int i = 0; i < 300 && b.state == 0; ++i) run_.Step(1);
    EXPECT_EQ(b.state, 1) << c.bossX << "," << c.bossY;
    StageState.freeze = 0;
    EndTalk(TalkData);
  }
}

// While paused, stateTimer stays put and Draw still runs once per frame.
TEST_F(BossTest, DrawRunsWhilePausedMoveDoesNot) {
  TestBoss& b = MakeBoss(900, 80, 2);
  run_.Step(3);
  const int timer = b.stateTimer, draws = b.draws;
  StageState.paused = 1;
  run_.Step(5);
  EXPECT_EQ(b.stateTimer, timer);
  EXPECT_EQ(b.draws, draws + 5);
}

// No damage so far raises achievement 1 from 0 to 2. Damage raises it only to 1, and a 2 already
// earned stays. Achievement 0 becomes 2 in every case. The save appears 89 frames after the
// hand-off and not at 88.
TEST_F(BossTest, ClosingSceneSwitchesEverythingOffAndTheHandOffClearsTheStage) {
  struct Case {
    int noDamageSoFar, before, after;
  } cases[] = {{1, 0, 2}, {0, 0, 1}, {0, 2, 2}};
  for (const Case& c : cases) {
    // Reloading per case gives each case a fresh stage.
    run_.Load(Arena());
    g_sceneFrames = 0;
    TestBoss& b = MakeBoss(900, 80, 6);  // defeated
    AchievementData.state[1] = c.before;
    AchievementData.state[0] = 0;
    Player.noDamageSoFar = static_cast<uint8_t>(c.noDamageSoFar);
    Player.noDamage = 1;
    // An active shot is planted in slot 4 to show that the closing scene switches shots off.
    ObjectLists::PlayerBulletPool[4]->active = 1;
    // Draw comes before Move in a frame: it sees stateTimer 91 on the 93rd frame.
    run_.Step(92);
    EXPECT_EQ(b.state, 6);
    run_.Step(1);
    ASSERT_EQ(b.state, 7);
    EXPECT_EQ(ObjectLists::PlayerBulletPool[4]->active, 0);
    for (cEffectObjectBase* e : ObjectLists::EffectPool) EXPECT_EQ(e->active, 0);
    EXPECT_EQ(g_sceneFrames, 1) << "the scene's first frame follows in the frame that starts it";
    run_.Step(3);
    EXPECT_EQ(b.state, 7);
    run_.Step(1);  // the scene's fifth frame, and the hand-off at once
    EXPECT_EQ(b.state, 9);
    EXPECT_EQ(StageState.stageCleared, 1);
    EXPECT_EQ(StageState.clearPhase, 5);
    EXPECT_EQ(StageState.secretExit, 0);
    EXPECT_EQ(GameData.stageClear[StageIndex(2, 7)], 1);
    EXPECT_EQ(AchievementData.state[0], 2);
    EXPECT_EQ(AchievementData.state[1], c.after) << c.noDamageSoFar << " " << c.before;
    EXPECT_FALSE(std::filesystem::exists(saves_ / "save00.dat"));
    run_.Step(88);  // the clear's pose began in the hand-off's own frame
    EXPECT_FALSE(std::filesystem::exists(saves_ / "save00.dat"));
    run_.Step(1);
    EXPECT_TRUE(std::filesystem::exists(saves_ / "save00.dat"));
    std::filesystem::remove(saves_ / "save00.dat");
  }
}

TEST_F(BossTest, TheHandOffFollowsTheClosingSceneInItsLastFrame) {
  // Menu pressed in the frame the closing scene ends: the world must not step between the scene
  // and the stage clear, so the pause menu cannot open (nothing would close it before the world
  // map) and the boss does not move.
  TestBoss& b = MakeBoss(900, 80, 7);
  BeginTalk(TalkData);
  Player.noDamage = 1;
  run_.Step(4);
  ASSERT_EQ(b.state, 7);
  // The timer taken here shows that Move did not run in the hand-off frame.
  const int updates = b.stateTimer;
  run_.Buttons(BtnMenu);
  run_.Step(1);  // the scene's fifth frame
  EXPECT_EQ(b.state, 9);
  EXPECT_EQ(StageState.stageCleared, 1);
  EXPECT_EQ(StageState.paused, 0);
  EXPECT_EQ(b.stateTimer, updates) << "the boss did not move";
  run_.Buttons(0);
  run_.Step(1);
  EXPECT_EQ(StageState.paused, 0);
}

// World 0, 11 and -3, each with stage 9, still clear the stage. State 8 reaches 9 through Draw
// alone.
TEST_F(BossTest, HandOffStaysInTheStageTableForAnyWorldAndStage) {
  for (int world : {0, 11, -3}) {
    MapState.world = world;
    MapState.stage = 9;
    TestBoss& b = MakeBoss(900, 80, 8);
    b.Draw();
    EXPECT_EQ(b.state, 9);
    EXPECT_EQ(StageState.stageCleared, 1);
  }
}

// The map is 2000 px wide. At x 1950 moving right, vx turns to -2 and x stays put; 1949 is left
// alone. At x -11 moving left, vx turns to 2 and x becomes -9; -10 is left alone.
TEST_F(BossTest, MapSidesAlwaysTurnTheBossBack) {
  TestBoss& b = MakeBoss(900, 60, 3);
  CurrentMap.widthPx = 2000;
  struct Case {
    float x, vx, wantX, wantVx;
  } cases[] = {{1950, 2, 1950, -2}, {1949, 2, 1949, 2}, {-11, -2, -9, 2}, {-10, -2, -10, -2}};
  for (const Case& c : cases) {
    b.x = c.x;
    b.y = 60;  // clear of the floor (its top is y 120)
    b.vx = c.vx;
    b.vy = 0;
    b.MapCollision();
    EXPECT_FLOAT_EQ(b.x, c.wantX) << c.x;
    EXPECT_FLOAT_EQ(b.vx, c.wantVx) << c.x;
  }
}

// Setting hp to 0 in the first fight, and to -2 in the second, stands in for shots. The second
// defeat leaves no life icons and leads through the wait, the closing scene and the hand-off to
// the world map, with the save written.
TEST_F(BossTest, AWholeFightFromApproachToTheWorldMap) {
  Player.noDamage = 1;
  TestBoss& b = MakeBoss(600, 80);
  // Steps one frame at a time until the boss reaches the state or the limit runs out, and reports
  // whether it got there.
  auto stepUntil = [&](int state, int limit) {
    for (int i = 0; i < limit && b.state != state; ++i) run_.Step(1);
    return b.state == state;
  };
  ASSERT_TRUE(stepUntil(2, 400)) << "approach and opening scene";
  ASSERT_TRUE(stepUntil(3, 100)) << "first fill";
  EXPECT_FLOAT_EQ(b.hp, 60.0f);
  b.hp = 0.0f;  // as if shot down
  run_.Step(1);
  EXPECT_EQ(b.state, 4);
  ASSERT_TRUE(stepUntil(5, 100)) << "second fill";
  EXPECT_FLOAT_EQ(b.hp, 80.0f);
  b.hp = -2.0f;
  run_.Step(1);
  EXPECT_EQ(b.state, 6);
  EXPECT_EQ(b.lifeIconsLeft, 0);
  ASSERT_TRUE(stepUntil(9, 200)) << "defeated wait, closing scene, hand-off";
  for (int i = 0; i < 200 && CurrentScene != SceneStageSelect; ++i) run_.Step(1);
  EXPECT_EQ(CurrentScene, SceneStageSelect);
  EXPECT_EQ(GameData.stageClear[StageIndex(2, 7)], 1);
  EXPECT_TRUE(std::filesystem::exists(saves_ / "save00.dat"));
}

}  // namespace boss_flow_test
}  // namespace
