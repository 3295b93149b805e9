// Lusha's phase machine, defeats, spell drops and attack patterns: updates driven one by one,
// objects checked at the frames they are made.
#include <gtest/gtest.h>

#include <cmath>

#include "LushaWorld.h"
#include "stage/CameraState.h"
#include "stage/Map.h"

namespace {
namespace boss_lusha_test {

using lusha_test::kRand;
using lusha_test::LushaWorld;

namespace {

// LushaFight adds nothing to LushaWorld; each test builds Lusha with MakeLusha, places the heroine
// with PlaceHeroine and drives updates by calling Move, Collide, Damage or Draw directly.
class LushaFight : public LushaWorld {};

// Each fill sets maxHp to its fight's value and raises hp by a fixed step per update, but leaves
// the state after a set count of updates whether or not hp is full: at 3 a time, 72 updates of
// state 8 reach 216 of 220, and at 5 a time, 82 updates of state 15 reach 410 of 500.
TEST_F(LushaFight, FillsEndAfterAFixedCountOfUpdatesWhereverHpStands) {
  struct Case {
    int state;
    int updates;  // stateTimer 0 .. end + 1
    float maxHp, hp;
    int next;
  } cases[] = {
      {4, 72, 80.0f, 80.0f, 5},       // 2 a time: full after 40 updates
      {6, 72, 110.0f, 110.0f, 7},     // full after 55
      {8, 72, 220.0f, 216.0f, 9},     // 72 x 3 stops short of 220
      {13, 82, 350.0f, 350.0f, 14},   // full after 70
      {15, 82, 500.0f, 410.0f, 16},   // 82 x 5 stops short of 500
  };
  Boss_Lusha& b = MakeLusha(600, 1300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    b.state = c.state;
    b.prevState = c.state - 1;  // entered from outside Move: the first update shows 0
    b.hp = 0.0f;
    // Pattern is set to 3 beforehand so that the check for 0 afterwards shows the fill reset it.
    b.pattern = 3;
    int updates = 0;
    // The 200 cap keeps a state that never ends from looping forever; the update count check then
    // fails instead.
    while (b.state == c.state && updates < 200) {
      b.Move();
      ++updates;
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_FLOAT_EQ(b.maxHp, c.maxHp);
    EXPECT_FLOAT_EQ(b.hp, c.hp);
    EXPECT_EQ(b.state, c.next);
    EXPECT_EQ(b.pattern, 0);
    EXPECT_EQ(b.stateTimer, 0) << "the fight's own first update is still to come";
    // This is the fight's first update, so stateTimer goes from 0 to 1.
    b.Move();
    EXPECT_EQ(b.stateTimer, 1);
  }
}

// After a hit during a guard, the guard runs seven more updates while the alpha drops by 40 each
// update, and the eighth switches to the counter pattern. Traced: 255 - 40 = 215, then Draw
// restores 255, so the second update gives 215 again, followed by 175, 135, 95, 55, 15 and -25.
TEST_F(LushaFight, GuardsFadeOutOverEightUpdatesAfterAHitAndCounter) {
  struct Case {
    int state, guard, counter;
  } cases[] = {{5, 3, 4}, {14, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Boss_Lusha& b = MakeLusha(600, 1300, c.state);
    PlaceHeroine(300, 1450);
    Player.magic = 26;  // no spell drops in fight 14
    b.pattern = b.prevPattern = c.guard;
    // A timer of 40 puts the guard mid-run, far from the 241 or 220 updates after which an unhit
    // guard ends.
    b.stateTimer = 40;
    b.vx = -1.0f;
    b.anim = b.prevAnim = 3;
    b.Damage(1);  // the hit: 15 invincible updates
    std::vector<int> alphas;
    for (int i = 0; i < 8; ++i) {
      b.Move();
      alphas.push_back(b.bodyAlpha);
      // Only the first seven updates are checked for the guard, because the eighth is the one that
      // switches to the counter.
      if (i < 7) {
        EXPECT_EQ(b.pattern, c.guard) << i;
      }
      b.Draw();  // the vanish's new anim brings the alpha back to 255 after the first update
    }
    EXPECT_EQ(alphas, (std::vector<int>{215, 215, 175, 135, 95, 55, 15, -25}));
    EXPECT_EQ(b.pattern, c.counter);
    EXPECT_EQ(b.stateTimer, 0);
    EXPECT_EQ(b.anim, 7);
    EXPECT_EQ(b.bodyAlpha, 0) << "drawn at 0, never below";
    b.Move();
    EXPECT_EQ(b.bodyAlpha, 255) << "the counter's first update";
  }
}

// A guard that is never hit ends on its own: pattern 3 of fight 5 on update 241, and pattern 4 of
// fight 14 on update 220. Both pattern and stateTimer then return to 0.
TEST_F(LushaFight, UnhitGuardsEndAfterTheirTime) {
  struct Case {
    int state, guard, lastUpdate;
  } cases[] = {{5, 3, 241}, {14, 4, 220}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Boss_Lusha& b = MakeLusha(600, 1300, c.state);
    PlaceHeroine(300, 1450);
    Player.magic = 26;
    StartPattern(b, c.guard);
    // This loop runs lastUpdate - 1 updates, so the guard is still running; the single Move below
    // is the one that ends it.
    for (int t = 1; t < c.lastUpdate; ++t) b.Move();
    EXPECT_EQ(b.pattern, c.guard);
    b.Move();
    EXPECT_EQ(b.pattern, 0);
    EXPECT_EQ(b.stateTimer, 0);
  }
}

// The counter reappears 200 px to the heroine's left when she is at or left of Lusha, and 200 px
// to her right otherwise. An x below -20 is moved to 40 and an x above W is moved to W - 40; both
// edges themselves are kept.
TEST_F(LushaFight, CounterReappearanceStaysInsideTheMap) {
  // The assert pins the map width at 1200, so the W cases fall exactly on the map's right edge.
  const float W = static_cast<float>(CurrentMap.widthPx);
  ASSERT_EQ(W, 1200.0f);
  struct Case {
    float heroineX, lushaX, expected;
  } cases[] = {
      {179.0f, 600.0f, 40.0f},     // 200 left of her: -21, pulled in
      {180.0f, 600.0f, -20.0f},    // -20 is kept
      {1001.0f, 600.0f, W - 40},   // 200 right of her: W + 1
      {1000.0f, 600.0f, W},        // W is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroineX);
    Boss_Lusha& b = MakeLusha(c.lushaX, 1300, 5);
    PlaceHeroine(c.heroineX, 1450);
    StartPattern(b, 4);
    // Starting the alpha at -25 shows that the reappearance resets it to 255.
    b.bodyAlpha = -25;
    b.Move();
    EXPECT_FLOAT_EQ(b.x, c.expected);
    EXPECT_EQ(b.bodyAlpha, 255);
    EXPECT_EQ(b.anim, c.heroineX <= c.lushaX ? 8 : 9);
  }
}

// When a drift ends, the next pattern comes from GameRand. A draw equal to prevPattern is redrawn
// at most three times, so one draw costs 1 to 4 rand calls, and after the third redraw a repeat is
// kept, as in the fight 16 case.
TEST_F(LushaFight, TheDrawRedrawsARepeatAtMostThreeTimes) {
  struct Case {
    int state, prevPattern;
    int pattern, randCalls;
  } cases[] = {
      {5, 0, 3, 1},   // 41 % 3 + 1
      {5, 3, 2, 3},   // 3, 3 (18467), then 2 (6334)
      {14, 2, 4, 2},  // 41 % 4 + 1 = 2, again: 18467 % 4 + 1 = 4
      {14, 0, 2, 1},
      {16, 1, 1, 4},  // fight 16 always draws 1: a repeat every time, so four calls
      {16, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " after " << c.prevPattern);
    Boss_Lusha& b = MakeLusha(600, 1300, c.state);
    PlaceHeroine(300, 1450);
    Player.magic = 26;
    // A crystal already stands, so fight 16 makes none.
    CreateEnemyObject(100, 100, 417, 0, 0.0f, 1, 0);
    b.pattern = 0;
    b.prevPattern = c.prevPattern;
    b.stateTimer = c.state == 16 ? 119 : 79;  // the next update ends the drift
    // Seeding makes the draws follow kRand. The next GameRand after the draw must then return
    // kRand[randCalls], which shows how many calls the draw used.
    SetGameRandState(1);
    b.Move();
    EXPECT_EQ(b.pattern, c.pattern);
    EXPECT_EQ(b.prevPattern, c.pattern);
    EXPECT_EQ(b.stateTimer, 0);
    EXPECT_EQ(GameRand(), kRand[c.randCalls]) << "rand calls spent by the draw";
    // The count staying at one shows that fight 16 made no second crystal.
    EXPECT_EQ(OfKind(417).size(), 1u);
    ClearObjects();
  }
}

// In pattern 1 of fight 5, Lusha moves above the heroine at update 70 and is stealing magic and
// casting by update 119. At update 120, six pillars appear at map x 0 and 960, on the heroine's y
// and 100 above and below it. The camera offset of 300 leaves those x values unchanged.
TEST_F(LushaFight, WallPillarsStandAtMapXZeroAndNineSixtyWhateverTheCamera) {
  Boss_Lusha& b = MakeLusha(600, 1300, 5);
  PlaceHeroine(500, 1450);
  CameraState.x = 300.0f;
  StartPattern(b, 1);
  for (int t = 1; t <= 119; ++t) b.Move();
  EXPECT_EQ(b.stealMagic, 16);
  EXPECT_EQ(b.casting, 1);
  EXPECT_FLOAT_EQ(b.x, 500.0f) << "moved above her at t 70";
  EXPECT_TRUE(OfKind(416).empty());
  b.Move();  // t 120
  const auto pillars = OfKind(416);
  ASSERT_EQ(pillars.size(), 6u);
  // The pillars come in left/right pairs, middle row first. The x = 960 pillars carry angle 0x8000
  // and the x = 0 pillars carry angle 0.
  const float expected[6][3] = {{0, 1450, 0},    {960, 1450, 0x8000}, {0, 1350, 0},
                                {960, 1350, 0x8000}, {0, 1550, 0},    {960, 1550, 0x8000}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(pillars[i]->x, expected[i][0]);
    EXPECT_FLOAT_EQ(pillars[i]->y, expected[i][1]);
    EXPECT_EQ(pillars[i]->angle, static_cast<int>(expected[i][2]));
    EXPECT_EQ(pillars[i]->mode, 0);
    EXPECT_FLOAT_EQ(pillars[i]->vx, 0.0f);
    EXPECT_EQ(pillars[i]->extra, 0);
  }
}

// With the camera at x 100, Lusha appears in turn at x 200 and x 800 on the heroine's y. Each
// appearance is followed 10 updates later by a pillar at x 0 or x 1000, and the pattern ends on
// update 331.
TEST_F(LushaFight, AmbushPillarsFollowHerFromBeyondTheView) {
  for (float vxAt120 : {-1.0f, 1.0f}) {
    SCOPED_TRACE(vxAt120);
    Boss_Lusha& b = MakeLusha(600, 1300, 7);
    PlaceHeroine(500, 1450);
    CameraState.x = 100.0f;
    CameraState.y = 1000.0f;
    b.vx = vxAt120;
    StartPattern(b, 2);
    struct Spot {
      int t;
      float x;
      int anim;
    } spots[] = {{60, 200, 8}, {120, 800, vxAt120 <= 0 ? 9 : 2}, {160, 200, 8}, {220, 800, 9}, {260, 200, 8}};
    struct Pillar {
      int t;
      float x;
      int angle;
    } pillars[] = {{70, 0, 0}, {130, 1000, 0x8000}, {170, 0, 0}, {230, 1000, 0x8000}, {270, 0, 0}};
    // Made counts the pillars seen so far. Whenever the count grows, the newest pillar is checked
    // against the next entry, so both the timing and the order of the pillars are fixed.
    std::size_t made = 0;
    for (int t = 1; t <= 331; ++t) {
      b.Move();
      if (t <= 330) {
        EXPECT_EQ(b.pattern, 2) << t;
      }
      for (const Spot& s : spots) {
        if (s.t != t) continue;
        EXPECT_FLOAT_EQ(b.x, s.x) << t;
        EXPECT_FLOAT_EQ(b.y, 1450.0f) << t;
        if (s.t != 120) {
          EXPECT_EQ(b.anim, s.anim) << t;
        }
      }
      if (t == 120 && vxAt120 > 0.0f) {
        EXPECT_NE(b.anim, 9) << "no new appear facing left";
      }
      const auto now = OfKind(416);
      if (now.size() > made) {
        ASSERT_LT(made, std::size(pillars));
        const Pillar& p = pillars[made];
        EXPECT_EQ(t, p.t);
        EXPECT_FLOAT_EQ(now.back()->x, p.x);
        EXPECT_FLOAT_EQ(now.back()->y, 1450.0f);
        EXPECT_EQ(now.back()->angle, p.angle);
        made = now.size();
      }
    }
    EXPECT_EQ(made, 5u);
    EXPECT_EQ(b.pattern, 0);
    ClearObjects();
  }
}

// At update 80 of pattern 2, fight 12 places 36 shots 340 px from the heroine. Shot k gets angle
// 0x71C * k in 65536 units per turn, and shotAngle is left at the sum of all 36 steps. The 1 px
// tolerance allows for float rounding.
TEST_F(LushaFight, ClosingRingPutsThirtySixShotsOnACircleAroundHer) {
  Boss_Lusha& b = MakeLusha(600, 1300, 12);
  PlaceHeroine(500, 1400);
  Player.magic = 26;
  StartPattern(b, 2);
  for (int t = 1; t <= 79; ++t) b.Move();
  EXPECT_TRUE(OfKind(400).empty());
  b.Move();
  const auto shots = OfKind(400);
  ASSERT_EQ(shots.size(), 36u);
  for (int k = 1; k <= 36; ++k) {
    SCOPED_TRACE(k);
    const cEnemyObjectBase& s = *shots[k - 1];
    const int a = 0x71C * k;
    EXPECT_EQ(s.mode, 33);
    EXPECT_FLOAT_EQ(s.vx, -1.2f);
    EXPECT_EQ(s.extra, 210);
    EXPECT_EQ(s.angle, a);
    EXPECT_NEAR(s.x, 500.0f + 340.0f * std::cos(a * 2.0 * M_PI / 65536.0), 1.0f);
    EXPECT_NEAR(s.y, 1400.0f + 340.0f * std::sin(a * 2.0 * M_PI / 65536.0), 1.0f);
  }
  EXPECT_EQ(b.shotAngle, 36 * 0x71C);
}

// Pattern 3 of fight 14 shoots four shots every fifth update in two windows, 95 to 345 and 445 to
// 695. That gives (345 - 95) / 5 + 1 = 51 batches per window, 102 in all. Lusha is at the top (y
// 80) at update 70 and at 1520 at update 410.
TEST_F(LushaFight, DivesShootEveryFifthUpdateInsideTheirWindows) {
  Boss_Lusha& b = MakeLusha(600, 1300, 14);
  PlaceHeroine(500, 1450);
  Player.magic = 26;
  StartPattern(b, 3);
  std::vector<int> shotUpdates;
  std::size_t seen = 0;
  for (int t = 1; t <= 800; ++t) {
    b.Move();
    const std::size_t now = OfKind(400).size();
    if (now > seen) {
      EXPECT_EQ(now - seen, 4u) << t;
      shotUpdates.push_back(t);
      seen = now;
    }
    if (t == 70) {
      EXPECT_FLOAT_EQ(b.x, 420.0f);
      EXPECT_FLOAT_EQ(b.y, 80.0f);
    }
    if (t == 410) {
      EXPECT_FLOAT_EQ(b.y, 1600.0f - 80.0f);
    }
  }
  ASSERT_EQ(shotUpdates.size(), 102u);
  EXPECT_EQ(shotUpdates.front(), 95);
  EXPECT_EQ(shotUpdates[50], 345);
  EXPECT_EQ(shotUpdates[51], 445);
  EXPECT_EQ(shotUpdates.back(), 695);
  EXPECT_EQ(b.pattern, 0);
  EXPECT_FLOAT_EQ(b.vy, -4.0f) << "kept after the second window";
}

// At update 100, the rand calls are spent in this order: two effect angles and five effects' spots
// take the first 12 values. After that, each orb takes two values, y first: y = trunc(-220 + r %
// 100) and x = trunc(460 + offset + r % 120).
TEST_F(LushaFight, SlowOrbsDrawYBeforeXAndApartFromTheirEffects) {
  Boss_Lusha& b = MakeLusha(600, 1300, 16);
  PlaceHeroine(500, 1450);
  Player.magic = 26;
  StartPattern(b, 1);
  for (int t = 1; t <= 99; ++t) b.Move();
  EXPECT_FLOAT_EQ(b.x, 460.0f);
  EXPECT_FLOAT_EQ(b.y, 180.0f);
  EXPECT_TRUE(OfKind(420).empty());
  SetGameRandState(1);
  b.Move();  // t 100: two effect angles, five effects' spots, then the orbs' spots
  const auto orbs = OfKind(420);
  ASSERT_EQ(orbs.size(), 5u);
  const float offsets[] = {-200, 80, 0, -400, 280};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int yRand = kRand[12 + 2 * i], xRand = kRand[13 + 2 * i];
    EXPECT_FLOAT_EQ(orbs[i]->y, std::trunc(180.0f - 2400.0f + 2000.0f + static_cast<float>(yRand % 100)));
    EXPECT_FLOAT_EQ(orbs[i]->x, std::trunc(460.0f + offsets[i] + static_cast<float>(xRand % 120)));
    EXPECT_EQ(orbs[i]->extra, 0);
  }
  // Launch at t 340: away from Lusha in pattern 1.
  for (int t = 101; t <= 340; ++t) b.Move();
  // At launch each orb's angle is Atan2 of its offset from Lusha, so every orb moves away from
  // her.
  for (cEnemyObjectBase* o : OfKind(420)) {
    EXPECT_EQ(o->extra, 1);
    EXPECT_EQ(o->angle, LunaMath::Atan2(o->y - b.y, o->x - b.x));
  }
}

TEST_F(LushaFight, CrystalEventEndsWhenSheIsStruck) {
  // Invincible from an earlier hit: the event ends on pattern 1's first update, no crystals.
  {
    // Invincibility already running when pattern 1 first updates counts as a strike. The event
    // moves to state 10 at once and makes no crystals.
    Boss_Lusha& b = MakeLusha(440, 1300, 9);
    PlaceHeroine(440, 1450);
    b.pattern = 1;
    b.stateTimer = 0;
    Player.invincibleFrames = 5;
    b.Move();
    EXPECT_EQ(b.state, 10);
    EXPECT_EQ(b.stateTimer, 0);
    EXPECT_TRUE(OfKind(417).empty());
    // Reset so the second block starts without invincibility.
    Player.invincibleFrames = 0;
  }
  // Struck by an event shot: the crystal's shot sets her counter, the next update ends it.
  {
    Boss_Lusha& b = MakeLusha(440, 1300, 9);
    PlaceHeroine(Player.posX, Player.posY);
    b.pattern = 1;
    b.stateTimer = 30;
    // The event shot is made on the heroine's spot. Two full frames let it hit her and let Lusha's
    // next update end the event.
    CreateEnemyObject(Player.posX, Player.posY, 418, 0, 0.0f, 0, 0);
    b.hp = 0.0f;  // HP is not tested in this state
    run_.Step(2);
    EXPECT_EQ(b.state, 10);
    ClearObjects();
  }
}

// The crystals stand 150 px to either side of Lusha's x 440. The event goes on while any crystal
// or event shot remains, and ends only when none is left.
TEST_F(LushaFight, CrystalEventEndsWhenItsCrystalsAreGoneBeforeTheyFired) {
  Boss_Lusha& b = MakeLusha(440, 1300, 9);
  PlaceHeroine(440, 1450);
  b.pattern = 1;
  b.stateTimer = 0;
  for (int t = 1; t <= 20; ++t) b.Move();
  auto crystals = OfKind(417);
  ASSERT_EQ(crystals.size(), 2u);
  EXPECT_FLOAT_EQ(crystals[0]->x, 290.0f);
  EXPECT_FLOAT_EQ(crystals[1]->x, 590.0f);
  crystals[0]->isDead = 1;
  b.Move();
  EXPECT_EQ(b.state, 9) << "one crystal is left";
  CreateEnemyObject(0, 0, 418, 0, 0.0f, 0, 0);  // an event shot still on its way
  crystals[1]->isDead = 1;
  b.Move();
  EXPECT_EQ(b.state, 9) << "a shot can still strike her";
  ClearObjects();
  b.Move();
  EXPECT_EQ(b.state, 10);
  EXPECT_EQ(b.stateTimer, 0);
}

// Falilina drops a spell (kind 200) 80 px ahead of her on the first update of state 12. After that
// she drops one only on stateTimer multiples of 60, only when no spell lies, and only when the
// heroine's magic isn't 26.
TEST_F(LushaFight, FalilinaDropsHerSpellAtOnceThenEverySixtyUpdatesWhileNoneLies) {
  Boss_Lusha& b = MakeLusha(600, 1300, 11);
  PlaceHeroine(500, 1450);
  b.companionX = 300.0f;
  b.companionY = 1445.0f;
  b.state = 12;  // as the middle scene leaves it: the first update shows 0
  b.stateTimer = 0;
  b.Move();
  auto spells = OfKind(200);
  ASSERT_EQ(spells.size(), 1u);
  EXPECT_EQ(spells[0]->mode, 26);
  EXPECT_EQ(spells[0]->param, 10);
  EXPECT_FLOAT_EQ(spells[0]->spawnX, 380.0f);  // 80 px in front of Falilina
  EXPECT_FLOAT_EQ(spells[0]->spawnY, 1450.0f);
  for (int t = 1; t <= 60; ++t) b.Move();
  EXPECT_EQ(OfKind(200).size(), 1u) << "one lies already";
  ClearObjects();
  Player.magic = 26;
  b.pattern = 0;
  // A timer of 59 makes the next update the 60th.
  b.stateTimer = 59;
  b.Move();
  EXPECT_TRUE(OfKind(200).empty()) << "she holds the spell";
  Player.magic = 0;
  b.stateTimer = 59;
  b.Move();
  EXPECT_EQ(OfKind(200).size(), 1u);
  b.Move();
  EXPECT_EQ(OfKind(200).size(), 1u) << "only on multiples of 60";
}

// Collide with hp at 0 moves each fight to its next state, resets the timer and leaves 4 life
// icons. Fights 12, 14 and 16 also drop a heart 20 px above (secondX, secondY). Fight 16 goes on
// to state 20 and starts the talk record.
TEST_F(LushaFight, DefeatsMoveOnAndOnlyTheSecondHalfsDropHeartsAtHina) {
  struct Case {
    int state, next;
    bool heart;
  } cases[] = {{5, 6, false}, {7, 8, false}, {12, 13, true}, {14, 15, true}, {16, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Boss_Lusha& b = MakeLusha(600, 1300, c.state);
    PlaceHeroine(500, 1450);
    b.secondX = 250.0f;
    b.secondY = 1448.0f;
    b.hp = 0.0f;
    b.stateTimer = 33;
    StageState.talkActive = 0;
    b.Collide();
    EXPECT_EQ(b.state, c.next);
    EXPECT_EQ(b.stateTimer, 0);
    EXPECT_EQ(b.lifeIconsLeft, 4);
    EXPECT_EQ(b.anim, 13) << "the heroine is to the left";
    EXPECT_EQ(StageState.talkActive, c.state == 16 ? 1 : 0) << "the talk record begun at the last defeat";
    const auto hearts = OfKind(102);
    ASSERT_EQ(hearts.size(), c.heart ? 1u : 0u);
    if (c.heart) {
      EXPECT_FLOAT_EQ(hearts[0]->spawnX, 250.0f);
      EXPECT_FLOAT_EQ(hearts[0]->spawnY, 1428.0f);
      EXPECT_EQ(hearts[0]->mode, 2);
      EXPECT_EQ(hearts[0]->param, -5);
    }
    ClearObjects();
  }
  // HP at 0 in the crystal event changes nothing there.
  Boss_Lusha& b = MakeLusha(600, 1300, 9);
  b.hp = -3.0f;
  b.Collide();
  EXPECT_EQ(b.state, 9);
}

TEST_F(LushaFight, PushBackLastsAsLongAsTheHitsInvincibleFrames) {
  Boss_Lusha& b = MakeLusha(600, 1300, 14);
  PlaceHeroine(400, 1450);
  Player.magic = 26;
  StartPattern(b, 1);
  for (int t = 1; t <= 119; ++t) b.Move();
  // Clearing the shots leaves Lusha's push as the only thing that changes the heroine's vx.
  ClearObjects();
  PlaceHeroine(b.x - 100.0f, b.y);  // straight to her left: pushed left
  b.Damage(1);  // 15: the next 14 updates push, one push each
  int pushes = 0;
  for (int i = 0; i < 20; ++i) {
    const float before = Player.vx;
    b.Move();
    // Only updates that lowered vx are counted, so updates after the invincibility ends add
    // nothing.
    if (Player.vx < before) ++pushes;
  }
  EXPECT_EQ(pushes, 14);
  EXPECT_NEAR(Player.vx, -14 * 1.4f, 0.05f);
  EXPECT_NEAR(b.shotAngle, 0x8000, 500) << "she rises 0.2 an update, a little above the heroine";
}

}  // namespace

}  // namespace boss_lusha_test
}  // namespace
