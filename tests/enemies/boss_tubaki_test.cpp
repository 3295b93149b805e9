// Tubaki, both fights: the fight script with her state numbers, her attacks' angles, schedules,
// summons and spells, and both fights from the walk up to the world map in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Bgm.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/SaveData.h"
#include "core/SaveFolder.h"
#include "enemies/BossFlow.h"
#include "enemies/BossTubaki.h"
#include "enemies/CastleEnemies.h"
#include "enemies/EnemyBullets.h"
#include "enemies/Rabbits.h"
#include "enemies/SwordsAndBirds.h"
#include "platform/LunaMath.h"
#include "stage/BossBase.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"
#include "support/StageRunner.h"
#include "support/TempDir.h"
#include "talk/Talk.h"

namespace {
namespace boss_tubaki_test {

namespace {

// Turns the 16-bit angle unit (0x10000 to a full turn) into radians for the ellipse check: t = 2 ·
// kPi · a / 65536.
constexpr float kPi = 3.14159265358979f;

// An object made by her attack: the update (f) it came on and what the factory was handed (its
// spawn point: the place before a tall object's own lift).
struct Spawn {
  // The 1-based index of the Move call within Run; every object made in the same update shares it.
  int f;
  // kind is FactoryKind's answer rather than the stored kind; the other fields are copied from the
  // object as it was made.
  int kind, mode, extra, angle, param;
  // vx is where the speed handed to the factory is read back; x and y are spawnX and spawnY, so a
  // tall object is compared before its lift.
  float vx, x, y;
};

// Her arena: 60 tiles of floor (map 2400 x 600), the heroine's start at the left.
FixtureStage Arena(int bossKind = 0) {
  // World 2, stage 7 is the stage whose clear flag the fight test reads through StageIndex(2, 7).
  // With bossKind 0 no object is placed, which is how SetUp loads it; the fight test passes 302 or
  // 305 so that the boss comes from the map.
  FixtureStage st;
  st.world = 2;
  st.stage = 7;
  FixtureMap m = FixtureMap::FromPicture({
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "............................................................",
      "..P.........................................................",
      "############################################################",
  });
  if (bossKind) m.objects.push_back(FixtureObject{30, 14, bossKind});
  st.maps = {m};
  return st;
}

// The factory kind an object was made as (its own kind field holds the stored kind, which
// differs for some classes).
int FactoryKind(const cEnemyObjectBase* o) {
  // Tries each class in turn and returns the kind the factory was called with. Any other object,
  // such as the bullets filtered below as 400, 407 and 411, falls through to its stored kind.
  if (dynamic_cast<const NormalUsagi*>(o)) return 1;
  if (dynamic_cast<const KuroUsagi*>(o)) return 2;
  if (dynamic_cast<const PinkUsagi*>(o)) return 4;
  if (dynamic_cast<const AoUsagi*>(o)) return 6;
  if (dynamic_cast<const MidoriUsagi*>(o)) return 8;
  if (dynamic_cast<const KiUsagi*>(o)) return 9;
  if (dynamic_cast<const BigBallUsagi*>(o)) return 10;
  if (dynamic_cast<const OkimonoSword*>(o)) return 74;
  if (dynamic_cast<const GorstUsagi*>(o)) return 117;
  if (dynamic_cast<const Meidosan*>(o)) return 118;
  if (dynamic_cast<const Koumori*>(o)) return 408;
  return o->kind;
}

// Bosses here are driven directly through Move and Collide, one update at a time. Only the
// whole-fight test steps complete frames through the runner.
class TubakiTest : public ::testing::Test {
 protected:
  // Each test starts with a temporary save folder, zeroed game and achievement records and a
  // freshly loaded arena with no boss in it.
  void SetUp() override {
    SetSaveFolderForTest(saves_.path());
    GameData = GameDataRecord{};
    AchievementData = AchievementDataRecord{};
    run_.Load(Arena());
  }
  // Undoes the scripted buttons and the language that the whole-fight test changes.
  void TearDown() override {
    SetScriptedButtons(-1);
    GameData.Language = 2;
  }
  // A boss made by the factory at (x, y) (she stands 12 px higher), its state set.
  cBossBase& Make(int kind, float x, float y, int state = 0) {
    CreateEnemyObject(x, y, kind, 0, 0.0f, 0, 0);
    // The boss is read back through CurrentBoss right after the call, so kind must be one that the
    // factory makes the current boss.
    cBossBase& b = *CurrentBoss;
    // Setting prevState to the same value means the first Move sees no change of state; the fill
    // test sets prevState back to 0 to get one.
    b.state = b.prevState = state;
    return b;
  }
  // Runs `updates` Moves of pattern `pattern` in fight state `state`, from its first update,
  // and lists what she made. `before` runs ahead of each update with its f.
  template <typename Before>
  std::vector<Spawn> Run(cBossBase& b, int state, int pattern, int updates, Before before) {
    // Resetting stateTimer to 0 makes update f of the run the pattern's f-th update, which is the
    // numbering every schedule test uses.
    b.state = b.prevState = state;
    b.pattern = pattern;
    b.stateTimer = 0;
    std::size_t seen = ObjectLists::EnemyObjects.size();
    std::vector<Spawn> out;
    // before(f) runs ahead of Move, so a test can move the heroine, or sample her position and
    // summonOffset, as they stand when that update starts.
    for (int f = 1; f <= updates; ++f) {
      before(f);
      b.Move();
      // A single update may make several objects, such as a whole ring; each one is tagged with
      // the same f.
      for (; seen < ObjectLists::EnemyObjects.size(); ++seen) {
        const cEnemyObjectBase* o = ObjectLists::EnemyObjects[seen];
        out.push_back({f, FactoryKind(o), o->mode, o->extra, o->angle, o->param, o->vx, o->spawnX, o->spawnY});
      }
    }
    return out;
  }
  // The same run, with nothing done between updates.
  std::vector<Spawn> Run(cBossBase& b, int state, int pattern, int updates) {
    return Run(b, state, pattern, updates, [](int) {});
  }
  // Keeps the order, so index i is the i-th object of that kind that was made.
  static std::vector<Spawn> OfKind(const std::vector<Spawn>& all, int kind) {
    std::vector<Spawn> out;
    for (const Spawn& s : all)
      if (s.kind == kind) out.push_back(s);
    return out;
  }
  // Stage objects of kind 100 (coins) until `count` objects of kind 200 or less exist.
  static void FillSmallObjects(int count) {
    // Counts what already exists, so a count at or below the present number adds nothing. Kinds
    // above 200, such as bullets of kind 400, are not counted.
    int have = 0;
    for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects)
      if (o->kind <= 200) ++have;
    for (; have < count; ++have) CreateEnemyObject(100.0f, 100.0f, 100, 0, 0.0f, 0, 0);
  }
  // The save folder that the whole-fight test inspects for save00.dat.
  TempDir saves_;
  StageRunner run_;
};

// ---- the fight script ----

TEST_F(TubakiTest, FillsCutHerHpOnTheFirstUpdateAndLastNinetyTwo) {
  // Each case gives the fill state, the hp she enters it with, the maxHp the first update sets and
  // the fight state it hands over to.
  struct Case {
    int kind, state;
    float startHp, maxHp;
    int next;
  } cases[] = {
      {302, 2, 90.0f, 60.0f, 3}, {302, 4, -1.0f, 80.0f, 5},
      {305, 2, 90.0f, 40.0f, 3}, {305, 4, 0.0f, 50.0f, 5}, {305, 6, 0.0f, 70.0f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " state " + std::to_string(c.state));
    cBossBase& b = Make(c.kind, 1200, 300, c.state);
    b.prevState = 0;  // entered from outside Move: the first update shows 0
    b.hp = c.startHp;
    b.Move();
    EXPECT_FLOAT_EQ(b.maxHp, c.maxHp);
    // Above maxHp the hp is cut at once (90 to 60); otherwise the first update adds 2 (-1 becomes
    // 1, 0 becomes 2).
    EXPECT_FLOAT_EQ(b.hp, c.startHp > c.maxHp ? c.maxHp : c.startHp + 2.0f);
    // Updates 2 to 91 keep the state and end with a full gauge, so the fill lasts 91 updates.
    for (int i = 2; i <= 91; ++i) b.Move();
    EXPECT_EQ(b.state, c.state);
    EXPECT_FLOAT_EQ(b.hp, c.maxHp);
    b.Move();
    EXPECT_EQ(b.state, c.next) << "the 92nd update starts the fight";
    EXPECT_EQ(b.pattern, 0);
    EXPECT_EQ(b.stateTimer, 0);
  }
}

TEST_F(TubakiTest, HerShotsAreTestedInEveryStateAndALeftSpellIsStolenDuringTheRefill) {
  for (int kind : {302, 305}) {
    for (int state : {0, 2, 4, 6}) {
      SCOPED_TRACE(std::to_string(kind) + " state " + std::to_string(state));
      cBossBase& b = Make(kind, 1200, 300, state);
      // With hp at 30, the 2-point shot leaves her at 28 without defeating her.
      b.hp = 30.0f;
      b.vy = 0.0f;
      // Pool slot 3 is overwritten with a default bullet, so no field from an earlier pass
      // survives.
      cPlayerBullet& s = *ObjectLists::PlayerBulletPool[3];
      s = cPlayerBullet();
      s.active = 1;
      s.kind = 1;
      s.x = b.x + 10.0f;
      s.y = b.y;
      s.power = 2;
      s.radius = 8;
      s.hits = 1;
      b.Collide();
      EXPECT_FLOAT_EQ(b.hp, 28.0f);
      // Cleared so that the shot no longer sits active in the pool when the next Make and Collide
      // run.
      s.active = 0;
    }
  }
  // The first fight left "armour" (4) cast when her gauge ran out: a swing steals it in the fill.
  cBossBase& b = Make(302, 1200, 300, 4);
  // She is casting with spell 4 pending, in the first fight's refill state.
  b.casting = 1;
  b.stealMagic = 4;
  b.invincibleFrames = 0;
  cPlayerBullet& swing = *ObjectLists::PlayerBulletPool[3];
  swing = cPlayerBullet();
  swing.active = 1;
  swing.kind = 0;
  // The swing (kind 0) meets her from 70 px to her left, with 2 hits.
  swing.x = b.x - 70.0f;
  swing.y = b.y;
  swing.power = 1;
  swing.radius = 8;
  swing.hits = 2;
  const std::size_t before = ObjectLists::EnemyObjects.size();
  b.Collide();
  // The steal makes exactly one object, of kind 200, whose mode carries the spell number 4, and it
  // ends her casting.
  ASSERT_EQ(ObjectLists::EnemyObjects.size(), before + 1);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->kind, 200);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->mode, 4);
  EXPECT_EQ(b.casting, 0);
}

TEST_F(TubakiTest, BelowTheMapSheRisesAtThreePixelsAnUpdate) {
  for (int kind : {302, 305}) {
    for (float dy : {0.0f, 5.0f, -1.0f}) {
      cBossBase& b = Make(kind, 1200, 300, 0);
      // y is the map's bottom (600 in this arena) plus dy: dy 0 and 5 put her at or below the
      // bottom, and -1 puts her just above it.
      b.y = static_cast<float>(CurrentMap.heightPx) + dy;
      b.vy = 1.0f;
      b.Move();
      if (dy >= 0.0f) {
        EXPECT_FLOAT_EQ(b.vy, -3.0f) << kind << " " << dy;
        // She rises within the same update: at dy 5, 605 - 3 = 602.
        EXPECT_FLOAT_EQ(b.y, 600.0f + dy - 3.0f);
      } else {  // just above the bottom: gravity (first fight) or none (second)
        EXPECT_FLOAT_EQ(b.vy, kind == 302 ? 1.1f : 1.0f) << kind;
      }
    }
  }
}

TEST_F(TubakiTest, DefeatsCountDownTheIconsAndTheSecondFightBurstsAtTheStartOfItsWait) {
  struct Case {
    int kind, fight, defeated, burstAt;
  } cases[] = {{302, 5, 6, 91}, {305, 7, 8, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    cBossBase& b = Make(c.kind, 1200, 300, c.fight);
    const int icons = b.lifeIconsLeft;
    b.hp = 0.0f;
    Player.posX = 1000.0f;  // to her left
    b.Collide();
    EXPECT_EQ(b.state, c.defeated);
    EXPECT_EQ(b.lifeIconsLeft, icons - 1);
    EXPECT_EQ(b.anim, 8);
    EXPECT_EQ(b.stateTimer, 0);
    // A live player shot in slot 2 and a rabbit give the burst something to clear.
    ObjectLists::PlayerBulletPool[2]->active = 1;
    CreateEnemyObject(1500.0f, 500.0f, 1, 0, 0.0f, 0, 0);  // a rabbit left on the stage
    cEnemyObjectBase* rabbit = ObjectLists::EnemyObjects.back();
    b.Move();  // stateTimer 0: the defeat came from Collide
    // Below burstAt the shot and the rabbit survive, and from burstAt on they are gone; at timer
    // 91 she hands over to state 10. In the first fight the burst and the hand-off fall on the
    // same update.
    for (int t = 1; t <= 91; ++t) {
      b.Move();
      ASSERT_EQ(b.stateTimer, t);
      EXPECT_EQ(ObjectLists::PlayerBulletPool[2]->active, t < c.burstAt ? 1 : 0) << t;
      EXPECT_EQ(rabbit->isDead, t < c.burstAt ? 0 : 1) << t;
      EXPECT_EQ(b.state, t < 91 ? c.defeated : 10) << t;
    }
    EXPECT_EQ(TalkData.step, 0);
    EXPECT_EQ(talkDone, 0) << "the closing scene has begun";
  }
}

// ---- angles ----

TEST_F(TubakiTest, FireRingsStartOneStepPastZeroAndTheRingOfEightEndsAtTheFullTurn) {
  // step is the angle between neighbours. k runs from 1, so the first bullet sits one step past 0
  // and the last at count · step. That gives 5 · 0x3333 = 0xFFFF, 9 · 0x1C71 = 0xFFF9 and 15 ·
  // 0x1111 = 0xFFFF, all just short of 0x10000, while 8 · 0x2000 reaches it exactly.
  struct Case {
    int kind, state, pattern, f, count, step;
    float speed;
  } cases[] = {
      {302, 3, 1, 100, 5, 0x3333, 6.0f}, {302, 3, 1, 110, 8, 0x2000, 3.0f},
      {302, 5, 1, 80, 9, 0x1C71, 6.0f},  {302, 5, 1, 90, 15, 0x1111, 3.0f},
  };
  for (const Case& c : cases) {
    cBossBase& b = Make(c.kind, 1200, 300);
    std::vector<Spawn> at;
    // Only bullets made on the case's update f are kept, so the two rings of one pattern (f 100
    // and 110, or 80 and 90) are checked apart.
    for (const Spawn& s : OfKind(Run(b, c.state, c.pattern, 150), 400))
      if (s.f == c.f) at.push_back(s);
    ASSERT_EQ(static_cast<int>(at.size()), c.count) << c.state << " f " << c.f;
    for (int k = 1; k <= c.count; ++k) {
      EXPECT_EQ(at[k - 1].angle, c.step * k);
      EXPECT_EQ(at[k - 1].mode, 1);
      EXPECT_FLOAT_EQ(at[k - 1].vx, c.speed);
    }
  }
  // The ring of eight is the one whose last angle equals a full turn rather than stopping below
  // it.
  EXPECT_EQ(0x2000 * 8, 0x10000);
}

TEST_F(TubakiTest, FansAroundAnAimOfZeroCrossIt) {
  cBossBase& b = Make(305, 1200, 300);
  // The heroine is placed straight to her right before every update, so each fan aims at angle 0.
  auto fans = OfKind(Run(b, 3, 1, 170, [&](int) {
                       Player.posX = b.x + 300.0f;  // straight to her right
                       Player.posY = b.y;
                     }),
                     400);
  // Three fans of five bullets each, at f 100, 120 and 140.
  ASSERT_EQ(fans.size(), 15u);
  const int offsets[] = {-6000, -3000, 0, 3000, 6000};
  for (std::size_t i = 0; i < fans.size(); ++i) {
    EXPECT_EQ(fans[i].f, 100 + 20 * static_cast<int>(i / 5));
    // The offsets are added to the aim as plain ints, so the left side is stored negative (-6000,
    // -3000) rather than wrapped.
    EXPECT_EQ(fans[i].angle, offsets[i % 5]);
    EXPECT_FLOAT_EQ(fans[i].vx, 4.0f);
  }
  // Read masked, -6000 is the angle 0x10000 - 6000: up and to the right.
  EXPECT_FLOAT_EQ(LunaMath::SinA(-6000), LunaMath::SinA(0x10000 - 6000));
  EXPECT_LT(LunaMath::SinA(-6000), 0.0f);
}

TEST_F(TubakiTest, TheClosingRingStandsOnAnEllipseAroundTheHeroine) {
  cBossBase& b = Make(305, 1200, 300);
  // The ring is centred on the heroine at (1000, 400), not on the boss at x 1200.
  Player.posX = 1000.0f;
  Player.posY = 400.0f;
  auto ring = OfKind(Run(b, 7, 3, 200), 400);
  ASSERT_EQ(ring.size(), 30u);
  for (int k = 1; k <= 30; ++k) {
    const Spawn& s = ring[k - 1];
    // a = 0x888 · k, and 30 · 0x888 = 0xFFF0, so the ring ends just short of the full turn.
    const int a = 0x888 * k;
    EXPECT_EQ(s.f, 120);
    EXPECT_EQ(s.angle, a);
    EXPECT_EQ(s.mode, 4);
    EXPECT_EQ(s.extra, 210);
    EXPECT_FLOAT_EQ(s.vx, -1.0f);
    const float t = 2.0f * kPi * static_cast<float>(a) / 65536.0f;
    // Each bullet sits on an ellipse with radii 460 across and 440 down. For k 1, a = 2184 and t ≈
    // 0.209, so x ≈ 1450 and y ≈ 491.5. The 1.01 tolerance allows for truncated spawn points.
    EXPECT_NEAR(s.x, 1000.0f + 460.0f * std::cos(t), 1.01f) << k;
    EXPECT_NEAR(s.y, 400.0f + 440.0f * std::sin(t), 1.01f) << k;
  }
  // aimAngle is left at the last bullet's angle.
  EXPECT_EQ(static_cast<Boss_Tubaki02&>(b).aimAngle, 0x888 * 30);
}

// ---- schedules ----

TEST_F(TubakiTest, DrillPairsSpreadOutwardOnTheirBeat) {
  struct Case {
    int state, pattern, first, every, spread;
  } cases[] = {{3, 4, 126, 6, 30}, {5, 2, 85, 5, 40}};
  for (const Case& c : cases) {
    cBossBase& b = Make(302, 1200, 300);
    Player.posY = b.y + 500.0f;
    auto drills = OfKind(Run(b, c.state, c.pattern, 400), 407);
    // Forty pairs, with the right member made first.
    ASSERT_EQ(drills.size(), 80u) << c.state;
    for (int n = 1; n <= 40; ++n) {
      const Spawn& r = drills[2 * (n - 1)];
      const Spawn& l = drills[2 * (n - 1) + 1];
      EXPECT_EQ(r.f, c.first + c.every * (n - 1));
      EXPECT_EQ(l.f, r.f);
      // Pair n stands 50 + spread · n to each side of her. In state 3, pair 1 is at 1200 ± 80 and
      // pair 40 is at 1200 ± 1250.
      EXPECT_FLOAT_EQ(r.x - l.x, 2.0f * static_cast<float>(50 + c.spread * n)) << n;
      EXPECT_FLOAT_EQ(r.x + l.x, 2.0f * 1200.0f) << "about her x, which stays";
      EXPECT_FLOAT_EQ(r.y, l.y);
    }
    // drillCount ends at the number of pairs made.
    EXPECT_EQ(static_cast<Boss_Tubaki&>(b).drillCount, 40);
  }
}

TEST_F(TubakiTest, BatsComeOnTheirBeatAtTheOffsetKeptFromBefore) {
  struct Case {
    int kind, state, pattern, length;
    std::vector<int> frames;
  } cases[] = {
      {302, 3, 5, 240, {88, 118, 148, 178, 208, 238}},
      {302, 5, 4, 150, {58, 78, 98, 118, 138}},
      {305, 5, 4, 180, {66, 83, 100, 117, 134, 151, 168}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " state " + std::to_string(c.state));
    cBossBase& b = Make(c.kind, 1200, 300);
    // Both classes have a summonOffset, so the pointer picks the one that matches the kind.
    float* offset = c.kind == 302 ? &static_cast<Boss_Tubaki&>(b).summonOffset
                                  : &static_cast<Boss_Tubaki02&>(b).summonOffset;
    // The two rounds run back to back on the same boss, so round 1 starts with whatever offset
    // round 0 left.
    for (int round = 0; round < 2; ++round) {
      const float kept = *offset;  // 0 for the very first bat
      std::vector<float> bossX, bossY, offsets;
      // The boss's position and offset are sampled before each update, giving the values that Move
      // starts from.
      auto bats = OfKind(Run(b, c.state, c.pattern, c.length, [&](int) {
                           bossX.push_back(b.x);
                           bossY.push_back(b.y);
                           offsets.push_back(*offset);
                         }),
                         408);
      ASSERT_EQ(bats.size(), c.frames.size());
      for (std::size_t i = 0; i < bats.size(); ++i) {
        EXPECT_EQ(bats[i].f, c.frames[i]);
        // The vectors are filled from f 1, so update f is at index f - 1.
        const std::size_t u = static_cast<std::size_t>(c.frames[i] - 1);
        // A bat appears at the boss's position plus the offset, with the same offset added to x
        // and to y, truncated toward zero.
        EXPECT_FLOAT_EQ(bats[i].x, std::trunc(bossX[u] + offsets[u])) << "round " << round << " bat " << i;
        EXPECT_FLOAT_EQ(bats[i].y, std::trunc(bossY[u] + offsets[u]));
        EXPECT_FLOAT_EQ(bats[i].vx, 5.0f);
        if (i > 0) {
          // Compares the offset at this bat's update with the one a beat earlier, requiring it to
          // have changed between bats.
          EXPECT_NE(offsets[u], offsets[u - static_cast<std::size_t>(c.frames[1] - c.frames[0])]);
        }
      }
      // In the first fight the first portal comes after the first bat: it keeps the offset left
      // from before (in the second fight a portal at f 51 draws a new one first).
      if (c.kind == 302) {
        EXPECT_EQ(offsets[static_cast<std::size_t>(c.frames[0] - 1)], kept);
      }
    }
  }
}

TEST_F(TubakiTest, ThunderColumnsFallFromTheTopOfTheMapAndCross) {
  cBossBase& b = Make(305, 1200, 300);
  CameraState.y = 200.0f;  // not where they come from
  auto thunder = OfKind(Run(b, 3, 2, 330), 400);
  ASSERT_EQ(thunder.size(), 32u);
  for (int i = 0; i < 16; ++i) {
    // Pair i comes at f = 104 + 13i, giving 16 pairs from f 104 to f 299.
    const int f = 104 + 13 * i;
    // d = 500 - 4f shrinks and turns negative after f 125, so the two columns pass each other. At
    // f 104 they stand at her x ± 84; at f 130 the sides have swapped, 20 px each way.
    const float d = 500.0f - 4.0f * static_cast<float>(f);
    EXPECT_EQ(thunder[2 * i].f, f);
    EXPECT_FLOAT_EQ(thunder[2 * i].x, std::trunc(b.x + d));
    EXPECT_FLOAT_EQ(thunder[2 * i + 1].x, std::trunc(b.x - d));
    for (const Spawn& s : {thunder[2 * i], thunder[2 * i + 1]}) {
      // y 0 is the map's top, whatever the camera's y is.
      EXPECT_FLOAT_EQ(s.y, 0.0f);
      EXPECT_EQ(s.mode, 7);
      EXPECT_FLOAT_EQ(s.vx, 8.0f);
      EXPECT_EQ(s.angle, 0);
    }
  }
}

TEST_F(TubakiTest, TheIceLineFollowsHerCastingPose) {
  struct Case {
    float heroineDx;
    int presetAnim;
    bool fromLeft, none;
  } cases[] = {{300.0f, 4, true, false}, {-300.0f, 4, false, false}, {0.0f, 4, false, true}, {0.0f, 10, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroineDx);
    cBossBase& b = Make(305, 1200, 300);
    // When the heroine stands level with her, the preset anim decides: 4 makes no shards, and 10
    // makes a line from the right.
    b.anim = c.presetAnim;
    auto shards = OfKind(Run(b, 3, 4, 370, [&](int) { Player.posX = b.x + c.heroineDx; }), 411);
    if (c.none) {
      EXPECT_TRUE(shards.empty());
      continue;
    }
    ASSERT_EQ(shards.size(), 43u);
    for (int i = 0; i < 43; ++i) {
      // One shard every 6 updates from f 114, 43 shards in all.
      const int f = 114 + 6 * i;
      EXPECT_EQ(shards[i].f, f);
      // sweep = 7f - 780 runs from 18 at f 114 to 1782 at f 366; from the right it is mirrored
      // across the 2400-wide map.
      const float sweep = 7.0f * static_cast<float>(f) - 780.0f;
      EXPECT_FLOAT_EQ(shards[i].x, c.fromLeft ? sweep : 2400.0f - sweep) << i;
      // y 440 is 160 px above the map's 600 px bottom.
      EXPECT_FLOAT_EQ(shards[i].y, 600.0f - 160.0f);
    }
  }
}

TEST_F(TubakiTest, StarsFallOnTheHeroineFromAboveTheScreen) {
  struct Case {
    int kind, state, pattern, length, first, every;
    float speed;
  } cases[] = {{302, 5, 3, 480, 150, 50, 5.0f}, {305, 7, 2, 450, 160, 40, 6.0f}};
  for (const Case& c : cases) {
    cBossBase& b = Make(c.kind, 1200, 300);
    // With the camera at 120, every star starts at y 20, which is 100 above the camera's y.
    CameraState.y = 120.0f;
    // The heroine's x changes every update, so a star's x shows which update it read her position
    // on.
    auto stars = OfKind(Run(b, c.state, c.pattern, c.length, [&](int f) { Player.posX = 900.0f + f; }), 400);
    ASSERT_EQ(stars.size(), 5u) << c.kind;
    for (int i = 0; i < 5; ++i) {
      const int f = c.first + c.every * i;
      EXPECT_EQ(stars[i].f, f);
      EXPECT_FLOAT_EQ(stars[i].x, 900.0f + f);
      EXPECT_FLOAT_EQ(stars[i].y, 20.0f);
      EXPECT_EQ(stars[i].mode, 9);
      // Angle 0x4000, with the speed carried in vx.
      EXPECT_EQ(stars[i].angle, 0x4000);
      EXPECT_FLOAT_EQ(stars[i].vx, c.speed);
    }
  }
}

// ---- summons ----

TEST_F(TubakiTest, RabbitOffsetsAreAddedWhateverTheSign) {
  // In the first fight the heroine's side picks a base of ±3, and the per-rabbit offsets 0, -2,
  // -1, +1, +3 are added as they are. Right therefore gives 3, 1, 2, 4, 6 and left gives -3, -5,
  // -4, -2, 0. In the second fight the listed speeds simply flip sign with her side.
  struct Case {
    int kind, state, pattern, length;
    float heroineDx;
    std::vector<std::pair<int, float>> rabbits;  // kind, speed
  } cases[] = {
      {302, 5, 6, 170, -300.0f, {{1, -3}, {1, -5}, {2, -4}, {4, -2}, {4, 0}}},
      {302, 5, 6, 170, 300.0f, {{1, 3}, {1, 1}, {2, 2}, {4, 4}, {4, 6}}},
      {302, 3, 3, 170, 300.0f, {{1, 2}, {2, 1}, {4, 3}}},
      {305, 5, 1, 160, 300.0f, {{1, 2}, {9, 1}, {6, 2.5f}, {8, 3.5f}, {4, 4}}},
      {305, 5, 1, 160, -300.0f, {{1, -2}, {9, -1}, {6, -2.5f}, {8, -3.5f}, {4, -4}}},
      {305, 7, 4, 160, 300.0f, {{10, 0.5f}, {9, 1}, {6, 2.5f}, {8, 3.5f}, {4, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " state " + std::to_string(c.state) + " dx " + std::to_string(c.heroineDx));
    cBossBase& b = Make(c.kind, 1200, 300);
    std::vector<Spawn> made;
    // Kinds 10 and below are the rabbits here; other summons and bullets are dropped.
    for (const Spawn& s : Run(b, c.state, c.pattern, c.length, [&](int) { Player.posX = b.x + c.heroineDx; }))
      if (s.kind <= 10) made.push_back(s);
    ASSERT_EQ(made.size(), c.rabbits.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i].kind, c.rabbits[i].first) << i;
      EXPECT_FLOAT_EQ(made[i].vx, c.rabbits[i].second) << i;
    }
  }
}

TEST_F(TubakiTest, OnlyRabbitsAndMaidsWaitForRoomOnTheStage) {
  struct Case {
    int state, pattern, length, objects, kind, made;
  } cases[] = {
      {5, 1, 160, 79, 1, 1},    // the first rabbit fills the stage to 80; the rest wait
      {5, 1, 160, 78, -1, 2},   // (any rabbit kind)
      {5, 1, 160, 80, -1, 0},
      {5, 3, 250, 79, 118, 2},  // two maids and the sword
      {5, 3, 250, 80, 118, 0},
      {5, 2, 180, 120, 117, 4}, // ghosts always
      {5, 4, 180, 120, 408, 7}, // bats always
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pattern) + " with " + std::to_string(c.objects));
    // Reloading clears the previous case's objects, since FillSmallObjects counts what already
    // exists.
    run_.Load(Arena());
    cBossBase& b = Make(305, 1200, 300);
    FillSmallObjects(c.objects);
    CreateEnemyObject(50.0f, 50.0f, 400, 1, 0.0f, 0, 0);  // bullets do not count
    auto all = Run(b, c.state, c.pattern, c.length, [&](int) { Player.posX = b.x + 300.0f; });
    int made = 0;
    // Kind -1 counts any rabbit kind, meaning any kind of 10 or below.
    for (const Spawn& s : all)
      if (c.kind < 0 ? s.kind <= 10 : s.kind == c.kind) ++made;
    EXPECT_EQ(made, c.made);
    // For the rabbit and maid patterns, the boss's objectCount must be at least the number of
    // objects filled in.
    if (c.pattern == 1 || c.pattern == 3) {
      EXPECT_GE(static_cast<Boss_Tubaki02&>(b).objectCount, c.objects);
    }
  }
}

TEST_F(TubakiTest, EachPatternOffersItsSpellToTheStaff) {
  struct Case {
    int kind, state;
    std::vector<int> magic;  // by pattern from 1; 0: nothing to steal
  } cases[] = {
      {302, 3, {1, 4, 10, 3, 18, 2}}, {302, 5, {12, 3, 23, 0, 2, 10}},
      {305, 3, {1, 4, 15, 10, 2}},    {305, 5, {4, 3, 6, 13, 2}},   {305, 7, {1, 23, 3, 12, 0}},
  };
  for (const Case& c : cases) {
    for (std::size_t p = 1; p <= c.magic.size(); ++p) {
      cBossBase& b = Make(c.kind, 1200, 300);
      b.casting = 0;
      b.stealMagic = 0;
      // One update is enough, because the spell is offered on the pattern's first update.
      Run(b, c.state, static_cast<int>(p), 1);
      EXPECT_EQ(b.stealMagic, c.magic[p - 1]) << c.kind << " state " << c.state << " pattern " << p;
      EXPECT_EQ(b.casting, c.magic[p - 1] ? 1 : 0);
    }
  }
  // The drift and the hover put the spell down.
  for (int kind : {302, 305}) {
    cBossBase& b = Make(kind, 1200, 300);
    b.casting = 1;
    Run(b, 3, 0, 1);
    EXPECT_EQ(b.casting, 0);
  }
}

// The generator the game's rand is: state * 214013 + 2531011, (state >> 16) & 0x7FFF.
int Draw(uint32_t& s, int k) {
  // The arithmetic is uint32, so the state wraps modulo 2^32. Example: from state 1 it becomes
  // 2745024, whose bits from 16 up give 41, and 41 % 6 + 1 = 6.
  s = s * 214013u + 2531011u;
  return static_cast<int>((s >> 16) & 0x7FFFu) % k + 1;
}

TEST_F(TubakiTest, APatternEqualToTheLastIsDrawnAgainAFixedNumberOfTimes) {
  struct Case {
    int kind, patterns, redraws, equalDraws;
  } cases[] = {{302, 6, 2, 2}, {302, 6, 2, 3}, {305, 5, 3, 3}, {305, 5, 3, 4}, {302, 6, 2, 1}};
  for (const Case& c : cases) {
    // A state whose first `equalDraws` draws are one pattern and whose next differs.
    uint32_t seed = 1;
    int same = 0, after = 0;
    // Tries seeds from 1 upward until the first equalDraws draws agree and the draw after them
    // differs.
    for (;; ++seed) {
      uint32_t s = seed;
      same = Draw(s, c.patterns);
      int n = 1;
      while (n < c.equalDraws && Draw(s, c.patterns) == same) ++n;
      if (n < c.equalDraws) continue;
      after = Draw(s, c.patterns);
      if (after != same) break;
    }
    cBossBase& b = Make(c.kind, 1200, 300);
    b.prevPattern = same;
    // The boss's own draws at f 80 then repeat the ones simulated here.
    SetGameRandState(seed);
    b.state = b.prevState = 3;
    b.pattern = 0;
    // Set to 79 so that the single Move lands on f 80.
    b.stateTimer = 79;
    b.Move();  // f 80: the draw
    // Equal draws beyond the redraw limit leave the repeat in place. With 2 redraws, 3 equal draws
    // keep `same`, while 1 or 2 equal draws let the next, different draw win.
    const int want = c.equalDraws > c.redraws ? same : after;
    EXPECT_EQ(b.pattern, want) << c.kind << " with " << c.equalDraws << " equal draws";
    EXPECT_EQ(b.prevPattern, want);
    EXPECT_EQ(b.stateTimer, 0);
  }
}

// ---- whole fights ----

class TubakiFightTest : public TubakiTest {};

TEST_F(TubakiFightTest, BothFightsRunFromTheWalkUpToTheWorldMapInBothLanguages) {
  struct Case {
    int kind, language, achievement, noDamage, closing;
    int music;  // playing at the hand-off
  } cases[] = {{302, 2, 4, 5, 10, 11}, {302, 1, 4, 5, 10, 11}, {305, 2, 16, 17, 10, 6}, {305, 1, 16, 17, 10, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.language == 2 ? " in English" : " in Japanese"));
    GameData = GameDataRecord{};
    GameData.Language = c.language;
    AchievementData = AchievementDataRecord{};
    run_.Load(Arena(c.kind));
    ASSERT_TRUE(CurrentBoss);
    cBossBase& b = *CurrentBoss;
    // With noDamage set, the no-damage achievement is expected along with the clear.
    Player.noDamage = 1;
    CurrentBgmNumber = 0;
    std::vector<int> states{b.state};
    int musicAtHandOff = -1;
    bool walkedRight = true;
    float lastX = Player.posX;
    // Capped at 6000 frames, so a scene that never ends still stops the loop.
    for (int frame = 0; frame < 6000 && CurrentScene != SceneStageSelect; ++frame) {
      run_.Buttons(frame % 2 ? BtnMagic : 0);  // confirm every other frame
      run_.Step(1);
      // Stops reading b once CurrentBoss no longer points at it.
      if (CurrentBoss.get() != &b) break;  // the stage was left: the boss is gone
      // In state 0 the heroine walks in, and any step to the left fails the walk.
      if (b.state == 0 && Player.posX < lastX) walkedRight = false;
      lastX = Player.posX;
      // Every fight state is ended 30 updates in by zeroing her hp, so each phase is cut short.
      if (BossInFight(b, c.kind == 302 ? kTubakiFlow : kTubaki02Flow) && b.stateTimer == 30) b.hp = 0.0f;
      // states records each change once, in order.
      if (b.state != states.back()) {
        states.push_back(b.state);
        if (b.state == 12) musicAtHandOff = CurrentBgmNumber;
      }
      // The fourth recorded state is the first entry into fight state 3.
      if (b.state == 3 && states.size() == 4) {
        EXPECT_EQ(CurrentBgmNumber, 11) << "her music plays in the fight";
      }
    }
    EXPECT_TRUE(walkedRight);
    // The hand-off (11) runs in the frame the closing scene ends: no frame shows it.
    const std::vector<int> want = c.kind == 302 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 10, 12}
                                                : std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12};
    // The second fight passes through a third fight state (7) and its defeat (8) before the
    // closing scene (10).
    EXPECT_EQ(states, want);
    EXPECT_EQ(CurrentScene, SceneStageSelect);
    EXPECT_EQ(GameData.stageClear[StageIndex(2, 7)], 1);
    EXPECT_EQ(AchievementData.state[c.achievement], 2);
    EXPECT_EQ(AchievementData.state[c.noDamage], 2);
    EXPECT_EQ(musicAtHandOff, c.music);
    // The clear is saved; the file is removed so that the next case must write it again.
    EXPECT_TRUE(std::filesystem::exists(saves_ / "save00.dat"));
    std::filesystem::remove(saves_ / "save00.dat");
  }
}

}  // namespace

}  // namespace boss_tubaki_test
}  // namespace
