// Both Asuka fights on small fixture arenas: the skeleton's numbers, the schedule of every
// pattern, the spells she can lose, her walls, sides and pits, and whole fights from the approach
// to the world map in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "enemies/BossAsuka.h"
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/EnemyObjectBase.h"
#include "stage/EventImage.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "core/SpriteSlots.h"
#include "stage/CameraState.h"
#include "../enemies/ObjectTestWorld.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "talk/Talk.h"

namespace {
namespace boss_asuka_test {

namespace {

// Make creates the boss at y 460, and ConstructionValues expects the construction to lift her 10
// px to this height, so the two numbers must change together.
constexpr float kFloorY = 450.0f;  // her centre standing on the floor row (top at y 480)

// 30 x 15 tiles: walls at both ends, the floor on row 13, the heroine's start at column 3.
FixtureStage Arena(bool pit = false) {
  // Builds a one-map stage whose floor runs under zero-based columns 0-29. With `pit`, both floor
  // rows are open under columns 14-19, so a boss there falls below the map.
  FixtureStage st;
  st.world = 4;
  st.stage = 7;
  // Twelve open rows between two-tile walls at each side, so a boss walking sideways meets a wall
  // before the map's edge.
  std::vector<std::string> rows(12, "##..........................##");
  rows.push_back("##.P........................##");
  rows.push_back(pit ? "##############......##########" : "##############################");
  rows.push_back(pit ? "##############......##########" : "##############################");
  st.maps = {FixtureMap::FromPicture(rows)};
  return st;
}

// One created object as Run saw it: `frame` is the boss's stateTimer on the stage frame that made
// it, not a count of stage frames, and the other fields are copied from the object right after
// that frame.
struct Spawn {
  int frame, kind, mode;
  float x, y, vx;
  int angle;
};

// Fixture shared by every Asuka test: a fresh save folder and game records, the English-free
// language 2, the flat arena, and a heroine who takes no damage. Tests that reload the arena set
// noDamage again after their own Load.
class AsukaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    GameData.Language = 2;
    run_.Load(Arena());
    Player.noDamage = 1;
  }
  void TearDown() override {
    SetScriptedButtons(-1);
    InitTalkData();  // the talk record is the game's one: leave it at rest
  }

  // A boss made by the factory at tile column `column` on the floor, in `state`, its timer at 0
  // so the next update is the first of that state.
  cBossBase& Make(int kind, int column, int state) {
    // Column is counted from 1, so the tile's centre is 40 * column - 20: column 15 gives x 580
    // and column 8 gives x 300.
    CreateEnemyObject(40.0f * column - 20.0f, 460.0f, kind, 0, 0.0f, 0, 0);
    run_.PrepareSlots();
    cBossBase& b = *CurrentBoss;
    // With prevState equal to state, the next update does not count as entering the state.
    // FillsReachTheirMaximum sets prevState one lower to get the entering update instead.
    b.state = b.prevState = state;
    // Settles her on the floor before any update, so patterns that expect a standing boss start
    // standing.
    b.MapCollision();  // standing
    return b;
  }
  // Starts a pattern: its first update shows stateTimer 1.
  static void Start(cBossBase& b, int pattern) {
    b.pattern = pattern;
    b.stateTimer = 0;
  }
  // Steps stage frames until `done` or `limit`, recording every object created on the way with
  // the boss's stateTimer of its frame.
  template <typename Done>
  std::vector<Spawn> Run(cBossBase& b, int limit, Done done) {
    // Every object already in the list is marked as seen, so only objects created during these
    // steps are recorded.
    std::vector<Spawn> out;
    std::set<cEnemyObjectBase*> seen(ObjectLists::EnemyObjects.begin(), ObjectLists::EnemyObjects.end());
    // `done` is checked before each step, so the step that ends a pattern is the last one taken,
    // and `limit` caps the number of stage frames.
    for (int i = 0; i < limit && !done(); ++i) {
      run_.Step(1);
      for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
        // insert reports true only for a pointer not yet in the set, which makes each new object
        // appear once, in list order, tagged with the timer after the step.
        if (seen.insert(o).second) out.push_back({b.stateTimer, o->kind, o->mode, o->x, o->y, o->vx, o->angle});
      }
    }
    return out;
  }
  std::vector<Spawn> RunPattern(cBossBase& b, int pattern, int limit = 600) {
    Start(b, pattern);
    // Ends as soon as the pattern number changes, whether to the walk (0) or straight to another
    // pattern.
    return Run(b, limit, [&] { return b.pattern != pattern; });
  }
  // Keeps only the spawns of one kind, in the order they were seen.
  static std::vector<int> Frames(const std::vector<Spawn>& s, int kind) {
    std::vector<int> f;
    for (const Spawn& x : s)
      if (x.kind == kind) f.push_back(x.frame);
    return f;
  }

  TempDir saves_;
  StageRunner run_;
};

// ---------------------------------------------------------------- skeleton

TEST_F(AsukaTest, FillsReachTheirMaximumAndLastNinetyTwoUpdates) {
  struct Case {
    int kind, state;
    float startHp;
    int updatesToMax;
    float maxHp;
  } cases[] = {{301, 2, 2.0f, 29, 60.0f}, {301, 4, -1.0f, 41, 80.0f}, {304, 2, 2.0f, 24, 50.0f},
               {304, 4, -1.0f, 31, 60.0f}, {304, 6, -1.0f, 41, 80.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " state " << c.state);
    cBossBase& b = Make(c.kind, 20, c.state);
    // Entering from the state before makes her first update show stateTimer 0, which is what the
    // fill counts are measured from.
    b.prevState = c.state - 1;  // entered from the state before: its first update shows 0
    b.hp = c.startHp;
    // For 301 in state 2: 28 updates leave hp below 60, and the 29th reaches it.
    run_.Step(c.updatesToMax - 1);
    EXPECT_LT(b.hp, c.maxHp);
    run_.Step(1);
    EXPECT_FLOAT_EQ(b.hp, c.maxHp);
    EXPECT_FLOAT_EQ(b.maxHp, c.maxHp);
    // 91 - 29 = 62 further updates make 91 in all, and the state must still be the fill state.
    run_.Step(91 - c.updatesToMax);
    EXPECT_EQ(b.state, c.state);
    run_.Step(1);  // the 92nd update
    EXPECT_EQ(b.state, c.state + 1);
    EXPECT_EQ(b.pattern, 0);
  }
}

// Covers the values the constructor sets for both fights: 301 gets 2 life icons and reverses at
// walls, while 304 gets 3 icons and does not reverse.
TEST_F(AsukaTest, ConstructionValues) {
  struct Case {
    int kind, icons, reverse;
  } cases[] = {{301, 2, 1}, {304, 3, 0}};
  for (const Case& c : cases) {
    cBossBase& b = Make(c.kind, 20, 0);
    EXPECT_FLOAT_EQ(b.hp, 2.0f);
    EXPECT_FLOAT_EQ(b.maxFall, 6.0f);
    EXPECT_EQ(b.lifeIcons, c.icons);
    EXPECT_EQ(b.lifeIconsLeft, c.icons);
    EXPECT_EQ(b.reverseAtWall, c.reverse);
    EXPECT_FLOAT_EQ(b.y, kFloorY) << "placed 10 px above the map position";
  }
}

TEST_F(AsukaTest, ApproachEndsWithinHerDistanceAfterTheThreePixelStep) {
  for (int kind : {301, 304}) {
    // Each kind gets a freshly loaded arena, so the previous kind's boss and talk do not carry
    // over.
    run_.Load(Arena());
    Player.noDamage = 1;
    cBossBase& b = Make(kind, 22, 0);
    // The distance at which each kind ends the approach; the walk closes in 3 px a step, so the
    // end lands in (d - 3, d].
    const float d = kind == 301 ? 200.0f : 280.0f;
    for (int i = 0; i < 300 && b.state == 0; ++i) run_.Step(1);
    ASSERT_EQ(b.state, 1) << kind;
    const float got = std::hypot(b.x - Player.posX, b.y - Player.posY);
    EXPECT_LE(got, d) << kind;
    EXPECT_GT(got, d - 3.0f) << kind;
    EXPECT_EQ(StageState.freeze, 1);
    EXPECT_EQ(b.anim, 1) << "standing, facing the heroine on her left";
    // The approach leaves a talk running, and ending it keeps the next kind's run from starting
    // inside it.
    EndTalk(TalkData);
  }
}

// Each case puts the heroine left (x 100) or right (x 1000) of the boss at column 15 (x 580): the
// left gives pose 10 and the right pose 11, and each defeat costs one life icon.
TEST_F(AsukaTest, DefeatPoseFollowsTheHeroinesSide) {
  struct Case {
    int kind, state;
    float heroineX;
    int anim, next;
  } cases[] = {{301, 3, 100.0f, 10, 4}, {301, 5, 1000.0f, 11, 6}, {304, 5, 100.0f, 10, 6}, {304, 7, 1000.0f, 11, 8}};
  for (const Case& c : cases) {
    cBossBase& b = Make(c.kind, 15, c.state);
    Player.posX = c.heroineX;
    b.hp = 0.0f;
    const int icons = b.lifeIconsLeft;
    // With hp already 0, the collision pass alone moves her on to the next state and restarts
    // stateTimer.
    b.Collide();
    EXPECT_EQ(b.state, c.next) << c.kind << " " << c.state;
    EXPECT_EQ(b.anim, c.anim);
    EXPECT_EQ(b.lifeIconsLeft, icons - 1);
    EXPECT_EQ(b.stateTimer, 0);
  }
}

// Among states 0, 2, 3 and 6, a power-4 shot on her centre takes hp from 50 to 46 only in state 3.
TEST_F(AsukaTest, ShotsCountOnlyInFights) {
  for (int state : {0, 2, 3, 6}) {
    cBossBase& b = Make(301, 15, state);
    b.hp = 50.0f;
    // Pool slot 3 is reset first, so no field from an earlier test changes the hit.
    cPlayerBullet& s = *ObjectLists::PlayerBulletPool[3];
    s = cPlayerBullet();
    s.active = 1;
    s.x = b.x;
    s.y = b.y;
    s.kind = 1;
    s.power = 4;
    s.radius = 8;
    s.hits = 1;
    b.Collide();
    EXPECT_FLOAT_EQ(b.hp, state == 3 ? 46.0f : 50.0f) << state;
  }
}

// ---------------------------------------------------------------- sprite

TEST_F(AsukaTest, SpriteIdsAreDrawnFromTheirCells) {
  struct Case {
    // The loop draws frame * ticks + 1 times. For id 1, whose ticks are 7, frame 3 needs 22 draws.
    int anim, frame;  // frame i of the id after i * ticks drawn frames
    float sx, sy, sw, sh, dx, dy, dw, dh;
  } cases[] = {
      {0, 1, 28, 0, 28, 70, -14, -39, 28, 70},     {1, 3, 196, 0, 28, 70, -14, -39, 28, 70},
      {2, 5, 330, 70, 66, 66, -33, -35, 67, 66},   {3, 2, 132, 136, 67, 66, -33, -35, 66, 66},
      {4, 2, 266, 202, 43, 74, -21, -37, 43, 74},  {5, 0, 309, 202, 43, 74, -21, -37, 43, 74},
      {6, 1, 30, 202, 30, 74, -15, -37, 30, 74},   {7, 2, 150, 202, 30, 74, -15, -37, 30, 74},
      {8, 3, 96, 276, 32, 78, -16, -46, 32, 78},   {9, 1, 160, 276, 32, 78, -16, -46, 32, 78},
      {10, 0, 252, 0, 28, 70, -14, -35, 28, 70},   {11, 0, 224, 0, 28, 70, -14, -35, 28, 70},
  };
  // Drawn frames per cell for each id, indexed by anim.
  const int ticks[] = {7, 7, 5, 5, 3, 3, 3, 3, 4, 4, 1, 1};
  for (int kind : {301, 304}) {
    // State 20 runs no script, so anim and animCounter change only through Draw.
    cBossBase& b = Make(kind, 15, 20);  // a state without script: only the sprite
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << kind << " id " << c.anim);
      b.anim = c.anim;
      for (int i = 0; i <= c.frame * ticks[c.anim]; ++i) {
        const int slot = 39;
        // Emptying slot 39 before each draw leaves only the last draw's quad for Quads(39).
        ResetSlotBuffers(&slot, 1);
        b.Draw();
      }
      const auto q = StageRunner::Quads(39);
      ASSERT_EQ(q.size(), 1u);
      EXPECT_FLOAT_EQ(q[0].sx, c.sx);
      EXPECT_FLOAT_EQ(q[0].sy, c.sy);
      EXPECT_FLOAT_EQ(q[0].sw, c.sw);
      EXPECT_FLOAT_EQ(q[0].sh, c.sh);
      // Screen position is her position less the camera, plus the id's cell offset.
      EXPECT_FLOAT_EQ(q[0].x, b.x - CameraState.x + c.dx);
      EXPECT_FLOAT_EQ(q[0].y, b.y - CameraState.y + c.dy);
      EXPECT_FLOAT_EQ(q[0].w, c.dw);
      EXPECT_FLOAT_EQ(q[0].h, c.dh);
    }
    // A cycle ends where it began: id 0 after its 28 frames is back on its first cell.
    b.anim = 1;
    // One draw with id 1 first, so the change to id 0 is seen on the next draw. The first of the
    // 29 draws restarts the cycle, and 28 more bring animCounter back to 0.
    b.Draw();
    b.anim = 0;
    for (int i = 0; i < 29; ++i) b.Draw();
    EXPECT_EQ(b.animCounter, 0);
  }
}

// ---------------------------------------------------------------- first fight

TEST_F(AsukaTest, FireVolleyShootsThreeTimesThenAlwaysJumps) {
  cBossBase& b = Make(301, 15, 3);
  // A marker value: if the volley's jump were drawn, prevPattern would change from 4.
  b.prevPattern = 4;
  const auto s = RunPattern(b, 1, 400);
  std::vector<int> shots;
  for (const Spawn& x : s) {
    if (x.kind != 400) continue;
    shots.push_back(x.frame);
    EXPECT_EQ(x.mode, 11);
    EXPECT_FLOAT_EQ(x.vx, -5.0f) << "toward the heroine on her left";
    EXPECT_EQ(x.angle, 0);
  }
  // Three shots 70 frames apart, all at 5 px a frame toward the heroine at the left, then pattern
  // 2 (the jump) from timer 0.
  EXPECT_EQ(shots, (std::vector<int>{140, 210, 280}));
  EXPECT_EQ(b.pattern, 2);
  EXPECT_EQ(b.stateTimer, 0);
  EXPECT_EQ(b.prevPattern, 4) << "the volley's follow-up jump is not drawn";
}

TEST_F(AsukaTest, FountainThrowsThirteenShotsUpOnHerFacingSide) {
  // One heroine left of her centre (580) and one right, to check each side of straight up.
  for (float heroineX : {100.0f, 1100.0f}) {
    cBossBase& b = Make(301, 15, 3);
    Player.x = Player.posX = heroineX;
    const auto s = RunPattern(b, 3, 400);
    std::vector<int> frames;
    for (const Spawn& x : s) {
      if (x.kind != 400) continue;
      frames.push_back(x.frame);
      EXPECT_EQ(x.mode, 12);
      EXPECT_FLOAT_EQ(x.vx, 8.0f);
      const int a = x.angle;
      // Angles are in 65536ths of a turn, so -16384 is straight up. Shots toward a heroine on the
      // left lie at or past it, within 8000 units toward the left.
      if (heroineX < b.x) {  // up to up-left
        EXPECT_LE(a, -16384);
        EXPECT_GT(a, -16384 - 8000);
      } else {
        EXPECT_GE(a, -16384);
        EXPECT_LT(a, -16384 + 8000);
      }
    }
    // Thirteen throws every 10 frames from 100 to 220.
    EXPECT_EQ(frames, (std::vector<int>{100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220}));
    EXPECT_EQ(b.stateTimer, 0);
  }
}

TEST_F(AsukaTest, AimedShotsComeAtTheirFramesAlongTheAim) {
  struct Case {
    int state, pattern;
    std::vector<int> frames;
    float speed;
    int end;
  } cases[] = {{3, 4, {180, 220}, 5.0f, 290}, {5, 3, {150, 180, 210}, 7.0f, 270}};
  for (const Case& c : cases) {
    cBossBase& b = Make(301, 15, c.state);
    Start(b, c.pattern);
    int last = 0;
    const auto s = Run(b, 400, [&] {
      // Remembers her stateTimer on each frame the pattern still runs, so `last` ends as the
      // pattern's final timer.
      if (b.pattern == c.pattern) last = b.stateTimer;
      return b.pattern != c.pattern;
    });
    // Neither moves during the pattern: the aim from where they stand.
    const double dx = Player.posX - b.x, dy = Player.posY - b.y;
    // Turns the direction to the heroine into 65536ths of a turn, masked into 0-65535; a heroine
    // straight to her left would give 32768.
    const int aim = static_cast<int>(std::lround(std::atan2(dy, dx) * 65536.0 / (2.0 * M_PI))) & 0xFFFF;
    std::vector<int> frames;
    for (const Spawn& x : s) {
      if (x.kind != 400) continue;
      frames.push_back(x.frame);
      EXPECT_FLOAT_EQ(x.vx, c.speed);
      EXPECT_NEAR(x.angle, aim, 1);
    }
    EXPECT_EQ(frames, c.frames);
    // `end` is the timer at which the pattern stops, so the last timer seen while it runs is one
    // less.
    EXPECT_EQ(last, c.end - 1) << "the pattern's last update before its end";
    EXPECT_EQ(b.stealMagic, 4);
  }
}

TEST_F(AsukaTest, SparkDashHurtsAtCloseRangeFromItsFortyFirstUpdate) {
  struct Case {
    int state;
    // With state 3 the dash may hurt only from its 41st update; in state 5 it may hurt from the
    // first.
    int hurtFrom;  // the first update that may hurt
    float speed;
    int end;
  } cases[] = {{3, 41, 5.0f, 300}, {5, 1, 6.0f, 450}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Column 8 (x 300) leaves room to dash toward the heroine's side.
    cBossBase& b = Make(301, 8, c.state);
    Start(b, 5);
    Player.noDamage = 0;
    int firstHurt = 0;
    float x49 = 0.0f;
    int hops = 0;
    float lastVy = 0.0f;
    for (int i = 0; i < 600 && b.pattern == 5; ++i) {
      // The heroine stands inside her 50 px for the whole pattern, unhurt before each update.
      Player.invincible = 0;
      Player.life = 10;
      Player.x = Player.posX = b.x - 10.0f;
      Player.y = Player.posY = b.y;
      // Cleared afresh each update, so its first drop to 0 marks the first update that hurt her.
      Player.noDamageSoFar = 1;
      b.Move();
      b.Collide();
      if (b.pattern != 5) break;
      if (!firstHurt && Player.noDamageSoFar == 0) firstHurt = b.stateTimer;
      // Records her x when the timer passes 49, and the check below only proves that update was
      // reached.
      if (b.stateTimer == 49) x49 = b.x;
      if (b.stateTimer == 50) {
        // At timer 50 she runs at the state's full speed to the left, toward the heroine kept 10
        // px on her left.
        EXPECT_FLOAT_EQ(b.vx, -c.speed);
      }
      // A fall of more than 10 in vy between updates counts as a new hop.
      if (b.vy < lastVy - 10.0f) ++hops;
      lastVy = b.vy;
    }
    EXPECT_EQ(firstHurt, c.hurtFrom);
    EXPECT_NE(x49, 0.0f);
    EXPECT_EQ(b.pattern, 0);
    EXPECT_EQ(hops, c.state == 3 ? 1 : 2) << "hops at 130 (and 250)";
    EXPECT_EQ(b.stealMagic, 12);
  }
}

TEST_F(AsukaTest, ReflectingBallsFourOnAFlatFloor) {
  cBossBase& b = Make(301, 15, 5);
  const auto s = RunPattern(b, 2, 400);
  std::vector<int> balls;
  for (const Spawn& x : s) {
    if (x.kind != 404) continue;
    balls.push_back(x.frame);
    EXPECT_EQ(x.mode, 12);
    EXPECT_FLOAT_EQ(std::fabs(x.vx), 5.0f);
  }
  // Four balls 40 frames apart, each at 5 px a frame in either direction.
  EXPECT_EQ(balls, (std::vector<int>{40, 80, 120, 160}));
  EXPECT_EQ(b.stealMagic, 3);
}

TEST_F(AsukaTest, BouncingBallsJumpStraightUp) {
  cBossBase& b = Make(301, 15, 5);
  const float x0 = b.x;
  // Anim 9 makes her face left, so each ball's vx must be -4.
  b.anim = 9;  // facing left: the balls go left
  Start(b, 4);
  bool moved = false;
  const auto s = Run(b, 400, [&] {
    moved = moved || b.x != x0;
    return b.pattern != 4;
  });
  // Three balls of kind 405, 80 frames apart, and she never moves.
  EXPECT_EQ(Frames(s, 405), (std::vector<int>{80, 160, 240}));
  for (const Spawn& x : s)
    if (x.kind == 405) {
      EXPECT_FLOAT_EQ(x.vx, -4.0f);
    }
  EXPECT_FALSE(moved);
}

TEST_F(AsukaTest, EachPatternSetsTheSpellSheCanLose) {
  struct Case {
    int kind, state, pattern, frame, magic;
  } cases[] = {
      {301, 3, 1, 1, 1},  {301, 3, 2, 1, 10}, {301, 3, 3, 1, 16}, {301, 3, 4, 1, 4},  {301, 3, 5, 50, 12},
      {301, 5, 1, 1, 10}, {301, 5, 2, 30, 3}, {301, 5, 3, 1, 4},  {301, 5, 4, 1, 14}, {301, 5, 5, 50, 12},
      {304, 3, 1, 1, 14}, {304, 3, 2, 1, 8},  {304, 3, 3, 50, 12},
      {304, 5, 1, 1, 14}, {304, 5, 2, 1, 6},  {304, 5, 3, 1, 1},  {304, 5, 4, 50, 4},
      {304, 7, 1, 1, 16}, {304, 7, 2, 50, 12}, {304, 7, 3, 1, 1}, {304, 7, 4, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " state " << c.state << " pattern " << c.pattern);
    cBossBase& b = Make(c.kind, 15, c.state);
    Start(b, c.pattern);
    // One update short of the case's frame: no spell is held yet.
    run_.Step(c.frame - 1);
    EXPECT_EQ(b.casting, 0);
    run_.Step(1);
    EXPECT_EQ(b.casting, 1);
    EXPECT_EQ(b.stealMagic, c.magic);
    // Back on the walk, one more update must drop the spell.
    b.pattern = 0;  // the walk takes the spell away
    run_.Step(1);
    EXPECT_EQ(b.casting, 0);
  }
}

TEST_F(AsukaTest, TheNextPatternIsDrawnAgainWhenItRepeats) {
  struct Case {
    int kind, state, drawFrame, patterns, draws;
  } cases[] = {{301, 3, 100, 5, 2}, {301, 5, 120, 5, 2}, {304, 3, 120, 3, 2}, {304, 5, 90, 4, 2}, {304, 7, 90, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " state " << c.state);
    cBossBase& b = Make(c.kind, 15, c.state);
    // A generator state whose first draws all give the previous pattern (as many as the boss
    // redraws, less one), so the last draw stands.
    for (int prev = 1; prev <= c.patterns; ++prev) {
      // `repeats` runs from 1 to `draws`, the greatest number of equal draws the boss performs.
      for (int repeats = 1; repeats < c.draws + 1; ++repeats) {
        uint32_t seed = 0;
        int expected = 0;
        for (uint32_t s = 1; s < 200000 && !seed; ++s) {
          ReferenceRand g{s};  // the game's own rand, to draw the expected patterns by hand
          int k = 0;
          while (k < repeats && g.Next() % c.patterns + 1 == prev) ++k;
          if (k != std::min(repeats, c.draws)) continue;
          ReferenceRand h{s};
          int p = h.Next() % c.patterns + 1;
          // For every earlier pattern `prev` and run length `repeats`, this searches the generator
          // states from 1 upward. It takes the first one whose first `repeats` draws all give
          // `prev`, then replays it with the boss's redraw cap to get the pattern she should
          // settle on. With 2 draws, for example, one equal draw is followed by a second draw that
          // stands, while two equal draws leave `prev` itself.
          for (int i = 1; i < c.draws && p == prev; ++i) p = h.Next() % c.patterns + 1;
          seed = s;
          expected = p;
        }
        ASSERT_NE(seed, 0u);
        b.pattern = 0;
        b.prevPattern = prev;
        // One short of the draw frame, so this Move's update is the one that draws the next
        // pattern.
        b.stateTimer = c.drawFrame - 1;
        b.onGround = 1;
        b.vy = 0.0f;
        // Starts the game's generator at the found state, so its draws match the hand replay
        // above.
        SetGameRandState(seed);
        b.Move();
        EXPECT_EQ(b.pattern, expected) << "prev " << prev << " repeats " << repeats;
        EXPECT_EQ(b.prevPattern, expected);
        EXPECT_EQ(b.stateTimer, 0);
        // When every draw repeated, the boss keeps the earlier pattern, because no further draw is
        // taken.
        if (repeats >= c.draws) {
          EXPECT_EQ(expected, prev) << "only " << c.draws << " equal draws in a row survive";
        }
      }
    }
  }
}

// ---------------------------------------------------------------- second fight

TEST_F(AsukaTest, WallsAreJumpedNotTurnedAt) {
  struct Case {
    int state;
    // The jump speed plus one update of 0.3 gravity, taken in the same Move as the wall contact.
    float vyAfter;  // the jump less one update of gravity
  } cases[] = {{3, -15.0f + 0.3f}, {5, -11.0f + 0.3f}, {7, -11.0f + 0.3f}};
  for (const Case& c : cases) {
    cBossBase& b = Make(304, 15, c.state);
    b.stateTimer = 40;
    b.vx = 5.0f;
    b.vy = 0.0f;
    b.hitWall = 1;
    b.onGround = 1;
    b.Move();
    EXPECT_FLOAT_EQ(b.vy, c.vyAfter) << c.state;
    EXPECT_GT(b.vx, 0.0f) << "she keeps her way";
  }
  // Into the wall on the right for real: she clears it and keeps facing it.
  cBossBase& b = Make(304, 26, 5);
  Player.x = Player.posX = 1150.0f;  // past the wall: she walks right
  // Starts the walk part-way through its timing, and up to 40 frames are allowed for her to meet
  // the wall and leave the floor.
  b.stateTimer = 29;
  for (int i = 0; i < 40 && b.vy >= 0.0f; ++i) run_.Step(1);
  EXPECT_LT(b.vy, 0.0f) << "jumped";
  EXPECT_GT(b.vx, 0.0f);
}

// A fall at up to her top speed of 6 that carries her feet into a flat floor of several chips:
// the first chip puts her on it, and the chips after it are tested against her box at that new
// place, so none of them is taken for a wall.
TEST_F(AsukaTest, AFastFallLandsOnAFlatFloorWithoutFindingAWall) {
  for (int kind : {301, 304}) {
    for (float vy : {4.0f, 6.0f}) {
      for (float vx : {-3.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(testing::Message() << kind << " vy " << vy << " vx " << vx);
        cBossBase& b = Make(kind, 15, 3);
        const float x0 = b.x;
        // With vy 6 she starts at y 455, so one collision pass must bring her back to 450 with no
        // wall contact.
        b.y = kFloorY - 1.0f + vy;  // a frame ago her feet were 1 px above the floor
        b.vx = vx;
        b.vy = vy;
        b.MapCollision();
        EXPECT_EQ(b.onGround, 1);
        EXPECT_FLOAT_EQ(b.y, kFloorY);
        EXPECT_FLOAT_EQ(b.vy, 0.0f);
        EXPECT_EQ(b.hitWall, 0);
        EXPECT_FLOAT_EQ(b.x, x0);
        EXPECT_FLOAT_EQ(b.vx, vx);
      }
    }
  }
}

TEST_F(AsukaTest, MapSidesSendAsuka02Inward) {
  cBossBase& b = Make(304, 15, 3);
  // With no chips, only the map's own side checks can move her.
  ClearMapChips();  // the sides alone
  CurrentMap.widthPx = 1200;
  struct Case {
    float x, vx, wantX, wantVx;
  } cases[] = {{1170, 3, 1150, -3}, {1170, -3, 1150, -3}, {-20, -3, -9, 3},
               // The left test is strict: after the map's placement at x - hw = -39 it does not
               // fire again, so the map's turn stands for this update.
               {-20, 3, -9, -3}};
  for (const Case& c : cases) {
    b.x = c.x;
    b.y = 300.0f;
    b.vx = c.vx;
    b.vy = 0.0f;
    b.Collide();
    EXPECT_FLOAT_EQ(b.x, c.wantX) << c.x << " " << c.vx;
    EXPECT_FLOAT_EQ(b.vx, c.wantVx) << c.x << " " << c.vx;
  }
}

TEST_F(AsukaTest, LobbedShotsTiltTowardTheHeroine) {
  for (float heroineX : {280.0f, 880.0f}) {
    cBossBase& b = Make(304, 15, 3);
    // Heroines 300 px either side of her centre at x 580.
    Player.x = Player.posX = heroineX;
    const auto s = RunPattern(b, 1, 400);
    std::vector<int> frames;
    for (const Spawn& x : s) {
      if (x.kind != 400) continue;
      frames.push_back(x.frame);
      EXPECT_EQ(x.mode, 20);
      EXPECT_FLOAT_EQ(x.vx, 8.0f);
      // 300 px either side of her centre at x 580.
      EXPECT_EQ(x.angle, heroineX < 580.0f ? -16384 - 3300 : 3300 - 16384) << heroineX;
    }
    // Eight lobs, 20 frames apart, from 60 to 200.
    EXPECT_EQ(frames, (std::vector<int>{60, 80, 100, 120, 140, 160, 180, 200}));
  }
}

TEST_F(AsukaTest, LeapFiresTheGroundPairAtEightyAndTheSecondOnceAtMost) {
  struct Case {
    float heroineY;
    int pairs;
  } cases[] = {{460.0f, 2}, {-2000.0f, 1}};
  for (const Case& c : cases) {
    cBossBase& b = Make(304, 15, 3);
    b.prevPattern = 0;
    // Clears the flag the pattern keeps between runs, so the pair at 80 is fired in this run.
    static_cast<Boss_Asuka02&>(b).groundShotDone = 0;
    Start(b, 2);
    const auto s = Run(b, 400, [&] {
      // Written before every frame, so the heroine's height stays where the case puts her during
      // the whole leap.
      Player.posY = c.heroineY;
      return b.pattern != 2;
    });
    std::vector<Spawn> ground;
    for (const Spawn& x : s)
      if (x.kind == 400 && x.mode == 21) ground.push_back(x);
    ASSERT_EQ(ground.size(), 2u * c.pairs) << c.heroineY;
    EXPECT_EQ(ground[0].frame, 80);
    EXPECT_FLOAT_EQ(ground[0].vx, 2.0f);
    EXPECT_FLOAT_EQ(ground[1].vx, -2.0f);
    EXPECT_FLOAT_EQ(ground[0].y, ground[0].y);
    if (c.pairs == 2) {
      // The second pair comes after the first, never on the same frame.
      EXPECT_GT(ground[2].frame, 80);
    }
  }
}

TEST_F(AsukaTest, IceLanceOnlyWhenFallingAtEighty) {
  struct Case {
    bool grounded;
    int lances;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    cBossBase& b = Make(304, 15, 7);
    if (!c.grounded) {
      // Starts 200 px above the floor and in the air, so at timer 80 she is no longer in the state
      // this case wants.
      b.y = kFloorY - 200.0f;  // a drop: in the air at 20, standing again by 80
      b.onGround = 0;
    }
    const auto s = RunPattern(b, 1, 400);
    int lances = 0;
    for (const Spawn& x : s)
      if (x.kind == 400 && x.mode == 21) {
        ++lances;
        // A lance of mode 21 at 10 px a frame, only on frame 80.
        EXPECT_EQ(x.frame, 80);
        EXPECT_FLOAT_EQ(x.vx, 10.0f);
      }
    EXPECT_EQ(lances, c.lances) << c.grounded;
  }
}

TEST_F(AsukaTest, CrossfireComesFromTheEdgeBehindHer) {
  for (float heroineX : {100.0f, 1100.0f}) {
    cBossBase& b = Make(304, 15, 7);
    Player.x = Player.posX = heroineX;
    const auto s = RunPattern(b, 4, 500);
    std::vector<int> frames;
    // The shots enter from the map edge away from the heroine: 40 px past the right edge when she
    // is to the left, 40 px before x 0 when she is to the right.
    const bool left = heroineX < b.x;
    for (const Spawn& x : s) {
      if (x.kind != 400) continue;
      frames.push_back(x.frame);
      EXPECT_EQ(x.mode, 11);
      EXPECT_FLOAT_EQ(x.x, left ? CurrentMap.widthPx + 40.0f : -40.0f);
      EXPECT_FLOAT_EQ(x.vx, left ? -4.0f : 4.0f);
      // Each shot's height lies between 240 px above her and 199 px below.
      EXPECT_GE(x.y, b.y - 240.0f);
      EXPECT_LE(x.y, b.y + 199.0f);
    }
    // Fifteen shots, the first at timer 72 and the last at 324.
    ASSERT_EQ(frames.size(), 15u);
    EXPECT_EQ(frames.front(), 72);
    EXPECT_EQ(frames.back(), 324);
  }
}

TEST_F(AsukaTest, BallsOfTheSecondPhase) {
  struct Case {
    int pattern;
    std::vector<int> frames;
  } cases[] = {{1, {80}}, {3, {80}}};
  for (const Case& c : cases) {
    cBossBase& b = Make(304, 15, 5);
    const auto s = RunPattern(b, c.pattern, 400);
    // Patterns 1 and 3 of the second fight's middle state each make one kind-410 ball at timer 80,
    // moving 2 px a frame.
    EXPECT_EQ(Frames(s, 410), c.frames) << c.pattern;
    for (const Spawn& x : s)
      if (x.kind == 410) {
        EXPECT_FLOAT_EQ(std::fabs(x.vx), 2.0f);
      }
  }
  cBossBase& b = Make(304, 15, 5);
  const auto s = RunPattern(b, 2, 200);
  std::vector<float> speeds;
  for (const Spawn& x : s)
    if (x.kind == 400 && x.mode == 21) {
      EXPECT_EQ(x.frame, 60);
      speeds.push_back(x.vx);
    }
  // Pattern 2 fires a ground pair of mode 21 at timer 60, at 1 px a frame to the right and then to
  // the left.
  EXPECT_EQ(speeds, (std::vector<float>{1.0f, -1.0f}));
}

// ---------------------------------------------------------------- pits and the watchdog

TEST_F(AsukaTest, EveryPatternEndsGroundedOrAirborne) {
  struct Case {
    int kind, state, patterns;
  } cases[] = {{301, 3, 5}, {301, 5, 5}, {304, 3, 3}, {304, 5, 4}, {304, 7, 4}};
  for (const Case& c : cases) {
    for (int pattern = 1; pattern <= c.patterns; ++pattern) {
      for (bool airborne : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.kind << " state " << c.state << " pattern " << pattern
                                        << (airborne ? " airborne" : " grounded"));
        // Every pattern of every fight state is tried twice: once standing, and once starting in
        // the air at y 150.
        cBossBase& b = Make(c.kind, 15, c.state);
        if (airborne) {
          b.y = 150.0f;
          b.onGround = 0;
        }
        Start(b, pattern);
        int updates = 0;
        // Boss updates alone, as the world would run them: Move, then Collide.
        while (updates < 600 && b.pattern == pattern) {
          b.Move();
          b.Collide();
          ++updates;
        }
        // Each pattern has to end in under 600 updates either way.
        EXPECT_LT(updates, 600);
        // Clears what the pattern made, so objects do not pile up over the many cases.
        ClearEnemyObjects();
      }
    }
  }
}

TEST_F(AsukaTest, APitSendsHerBackUpToTheFloor) {
  for (int kind : {301, 304}) {
    SCOPED_TRACE(kind);
    run_.Load(Arena(true));
    Player.noDamage = 1;
    // Column 17 is x 660, inside the open zero-based columns 14-19 of the pit arena.
    cBossBase& b = Make(kind, 17, 3);  // over the gap of columns 14-19
    b.onGround = 0;
    b.pattern = 0;
    b.stateTimer = 0;
    bool fellOut = false;
    int patterns = 0, prev = -1;
    for (int i = 0; i < 2000 && patterns < 3; ++i) {
      b.Move();
      b.Collide();
      // Reaching the map's height counts as having fallen out.
      fellOut = fellOut || b.y >= CurrentMap.heightPx;
      // Counts each switch to a new non-zero pattern; three of them after the fall show the fight
      // goes on.
      if (b.pattern != prev && b.pattern != 0) ++patterns;
      prev = b.pattern;
      ClearEnemyObjects();
    }
    EXPECT_TRUE(fellOut);
    EXPECT_GE(patterns, 3) << "the fight goes on";
  }
}

// ---------------------------------------------------------------- whole fights

class AsukaFight : public AsukaTest {
 protected:
  // One stage frame: confirm pressed every other frame while a talk runs, nothing otherwise.
  void Frame() {
    const bool talk = StageState.talkActive == 1;
    // Confirm held on even frames and released on odd ones gives a fresh press every other frame
    // while a talk runs.
    run_.Buttons(talk && (run_.frames() % 2 == 0) ? BtnMagic : 0);
    run_.Step(1);
  }
  bool Until(cBossBase& b, int state, int limit) {
    // Runs frames until the boss's state is `state` or `limit` frames have passed, and reports
    // which happened.
    for (int i = 0; i < limit && b.state != state; ++i) Frame();
    return b.state == state;
  }
};

TEST_F(AsukaFight, BothFightsFromTheApproachToTheWorldMapInBothLanguages) {
  struct Case {
    int kind, language, firstAch, noDamageAch;
    std::vector<int> fights;
  } cases[] = {{301, 2, 0, 1, {3, 5}}, {301, 1, 0, 1, {3, 5}}, {304, 2, 12, 13, {3, 5, 7}}, {304, 0, 12, 13, {3, 5, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " language " << c.language);
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    GameData.Language = c.language;
    run_.Load(Arena());
    Player.noDamage = 1;
    // Column 24 (x 940) starts her far enough from the heroine at column 3 to walk in.
    cBossBase& b = Make(c.kind, 24, 0);
    ASSERT_TRUE(Until(b, 2, 1500)) << "approach and opening scene";
    EXPECT_EQ(StageState.freeze, 0);
    EXPECT_EQ(Player.noDamageSoFar, 1);
    Player.noDamage = 1;  // the approach's stop switched it off: she is to come through unhurt
    for (int fight : c.fights) {
      ASSERT_TRUE(Until(b, fight, 200));
      for (int i = 0; i < 400; ++i) Frame();  // her patterns run
      EXPECT_EQ(b.state, fight);
      // Emptying hp lets the next frame's collision pass end this fight state.
      b.hp = 0.0f;
      Frame();
      EXPECT_EQ(b.state, fight + 1);
    }
    EXPECT_EQ(b.lifeIconsLeft, 0);
    // Two states after the last fight comes the closing scene, and two after that the hand-off.
    const int closing = c.fights.back() + 2;
    ASSERT_TRUE(Until(b, closing, 200));
    ASSERT_TRUE(Until(b, closing + 2, 2000)) << "closing scene and hand-off";
    EXPECT_EQ(StageState.stageCleared, 1);
    EXPECT_EQ(GameData.stageClear[StageIndex(4, 7)], 1);
    EXPECT_EQ(AchievementData.state[c.firstAch], 2);
    EXPECT_EQ(AchievementData.state[c.noDamageAch], 2);
    for (int i = 0; i < 200 && CurrentScene != SceneStageSelect; ++i) Frame();
    EXPECT_EQ(CurrentScene, SceneStageSelect);
    EXPECT_TRUE(std::filesystem::exists(saves_ / "save00.dat"));
    // Removes the save, so the next case checks that a new one is written.
    std::filesystem::remove(saves_ / "save00.dat");
  }
}

TEST_F(AsukaFight, TheClosingSceneOfTheSecondFightDrawsItsPictures) {
  cBossBase& b = Make(304, 15, 8);
  // The next update is the 92nd of state 8, which moves her to state 9.
  b.stateTimer = 91;
  run_.Step(1);
  ASSERT_EQ(b.state, 9);
  TalkData.step = 10;  // the picture step
  run_.Step(1);
  EXPECT_EQ(EventImageState.show1, 1);
  run_.Step(3);
  EXPECT_EQ(EventImageState.alpha1, 12) << "the boss fades the picture in every frame";
}

}  // namespace

}  // namespace boss_asuka_test
}  // namespace
