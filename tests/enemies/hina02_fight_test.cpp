// The second Hina fight: fills and hearts, the defeat test, the pattern draw, and what each attack
// pattern makes on which frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ObjectTestWorld.h"
#include "enemies/BossHina02.h"
#include "platform/LunaMath.h"

namespace {
namespace hina02_fight_test {

namespace {

// The run-time library's rand, to pick start states whose next draws are known.
uint32_t NextState(uint32_t s) { return s * 214013u + 2531011u; }
int RandOf(uint32_t next) { return static_cast<int>((next >> 16) & 0x7FFF); }

// A state whose next GameRand returns `value` (the step taken backwards).
uint32_t StateBefore(int value) {
  uint32_t inv = 214013u;  // inverse of 214013 modulo 2^32 by Newton's iteration
  // Newton's step inv = inv × (2 − a × inv) doubles the number of correct low bits each time.
  // Starting from 214013 itself, which is its own inverse modulo 8 like every odd number, five
  // rounds give 6, 12, 24, 48 and 96 correct bits, more than the 32 needed.
  for (int i = 0; i < 5; ++i) inv *= 2u - 214013u * inv;
  // Puts `value` in the bits RandOf reads and zeros the low 16 bits, so RandOf of this state is
  // `value` for any value from 0 to 32767; for example, 23999 << 16 reads back as 23999.
  const uint32_t next = static_cast<uint32_t>(value) << 16;
  // Undoes one step: subtracting the increment and then multiplying by the inverse of the
  // multiplier gives the state whose NextState is `next`, with both wrapping modulo 2^32.
  return (next - 2531011u) * inv;
}

// A start state from which the next `n` draws r % k + 1 all equal `pattern` (and, with
// `thenOther`, the draw after them does not).
uint32_t FindRun(int k, int pattern, int n, bool thenOther) {
  // Brute-force search from state 1 upward; a run too rare to appear within this range ends in the
  // failure below.
  for (uint32_t start = 1; start < 5000000u; ++start) {
    uint32_t s = start;
    int same = 0;
    // `same` counts the matching draws and stops at the first miss, so it reaches n only when all
    // n draws give `pattern`.
    for (; same < n; ++same) {
      s = NextState(s);
      if (RandOf(s) % k + 1 != pattern) break;
    }
    if (same < n) continue;
    // With thenOther, the draw after the run, taken from the state the run ended on, must differ
    // from `pattern`; otherwise this start is skipped.
    if (thenOther && RandOf(NextState(s)) % k + 1 == pattern) continue;
    return start;
  }
  // Records a non-fatal failure and returns 1, so the calling test goes on with draws that will
  // not match its expectations.
  ADD_FAILURE() << "no run found";
  return 1;
}

// Each test starts from an empty object world with a new Boss_Hina02 installed as the current
// boss; b_ keeps a raw pointer to it while the current-boss slot holds the unique_ptr.
class Hina02Fight : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetObjectWorld();
    auto boss = std::make_unique<Boss_Hina02>();
    b_ = boss.get();
    SetCurrentBoss(std::move(boss));
    StageState.bossPresent = 1;
    // The expected coordinates in PatternsMakeTheirObjectsOnTheirFrames are written against these
    // boss and camera positions.
    b_->x = 600.0f;
    b_->y = 400.0f;
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    Player.noDamage = 1;
  }
  // Puts the boss at `frame` of `pattern` in fight `state`, then runs that frame's Attack.
  void RunFrame(int state, int pattern, int frame) {
    // prevState is set equal to state, unlike the fill test's state − 1, so Attack sees a state it
    // is already in rather than one just entered.
    b_->state = state;
    b_->prevState = state;
    b_->pattern = pattern;
    // stateTimer is the frame within the pattern, so any single frame can be run alone without
    // playing the frames before it.
    b_->stateTimer = frame;
    b_->Attack();
  }
  std::size_t Count() const { return ObjectLists::EnemyObjects.size(); }
  // Copies the list from index `first` onward: given a Count() taken before a frame, these are the
  // objects that frame appended.
  std::vector<cEnemyObjectBase*> Since(std::size_t first) const {
    std::vector<cEnemyObjectBase*> made;
    for (std::size_t i = first; i < ObjectLists::EnemyObjects.size(); ++i) made.push_back(ObjectLists::EnemyObjects[i]);
    return made;
  }
  Boss_Hina02* b_ = nullptr;
};

// One expected object: speed is checked against the object's vx and angle against its param field.
struct Made {
  float x, y;
  int kind, mode;
  float speed;
  int extra, angle;
};

// How far the factory's placing moves an object of `kind` up from the point it is made at
float LiftOf(int kind) {
  // Made at y 1000, so the upward shift from the factory's placing is 1000 − o->y.
  cEnemyObjectBase* o = CreateEnemyObject(0.0f, 1000.0f, kind, 0, 0.0f, 0, 0);
  const float lift = 1000.0f - o->y;
  // The object just made is the list's last entry, so popping and deleting it leaves the list as
  // it was before the call.
  ObjectLists::EnemyObjects.pop_back();
  delete o;
  return lift;
}

void ExpectMade(const std::vector<cEnemyObjectBase*>& got, const std::vector<Made>& want, const char* what) {
  // Sizes are compared first, as a fatal assert, so the indexing below stays within both lists.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const cEnemyObjectBase& o = *got[i];
    const Made& w = want[i];
    EXPECT_FLOAT_EQ(o.x, w.x) << what << " #" << i;
    // The table holds the point handed to the factory; subtracting the per-kind lift gives the y
    // the object actually ends up at.
    EXPECT_FLOAT_EQ(o.y, w.y - LiftOf(w.kind)) << what << " #" << i;
    EXPECT_EQ(o.kind, w.kind) << what << " #" << i;
    EXPECT_EQ(o.mode, w.mode) << what << " #" << i;
    EXPECT_FLOAT_EQ(o.vx, w.speed) << what << " #" << i;
    EXPECT_EQ(o.extra, w.extra) << what << " #" << i;
    EXPECT_EQ(o.param, w.angle) << what << " #" << i;
  }
}

}  // namespace

TEST_F(Hina02Fight, FillsRiseTwoAnUpdateForSeventyTwoUpdatesAndHeartsFollowTheLastThree) {
  struct Case {
    int state;
    float startHp;
    int updatesToFull;
    float full;
    bool heart;
  } cases[] = {{4, -1.0f, 36, 70.0f, false}, {6, 10.0f, 35, 80.0f, true}, {8, 80.0f, 1, 80.0f, true},
               {10, 0.0f, 60, 120.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ClearEnemyObjects();
    b_->state = c.state;
    b_->prevState = c.state - 1;  // entered from outside Move: the first update shows 0
    b_->stateTimer = 0;
    b_->hp = c.startHp;
    b_->companionX = 330.0f;
    b_->companionY = 500.0f;
    Player.noDamageSoFar = 0;
    // For state 6 the gauge rises 2 per update from 10 and reaches 80 on the 35th update (10 + 2 ×
    // 35 = 80); every update before the last leaves it short of full.
    for (int u = 1; u < c.updatesToFull; ++u) b_->Move();
    if (c.updatesToFull > 1) {
      EXPECT_LT(b_->hp, c.full);
    }
    b_->Move();
    EXPECT_FLOAT_EQ(b_->hp, c.full);
    EXPECT_FLOAT_EQ(b_->maxHp, c.full);
    // Among these cases, only the state-4 fill leaves noDamageSoFar at 1.
    EXPECT_EQ(Player.noDamageSoFar, c.state == 4 ? 1 : 0);
    // The remaining updates up to the 71st keep the state and make no objects; the fill ends on
    // the 72nd update, whichever update it became full on.
    for (int u = c.updatesToFull + 1; u < 72; ++u) b_->Move();
    EXPECT_EQ(b_->state, c.state) << "71 updates";
    EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
    b_->Move();
    EXPECT_EQ(b_->state, c.state + 1) << "the 72nd update ends the fill";
    EXPECT_EQ(b_->pattern, 0);
    EXPECT_EQ(b_->stateTimer, 0);
    if (!c.heart) {
      EXPECT_TRUE(ObjectLists::EnemyObjects.empty());
      continue;
    }
    // A heart follows only the fills of states 6, 8 and 10, and it is made at companionX (330),
    // not at the boss's x of 600.
    ASSERT_EQ(ObjectLists::EnemyObjects.size(), 1u);
    const cEnemyObjectBase& heart = *ObjectLists::EnemyObjects[0];
    EXPECT_EQ(heart.kind, 102);
    EXPECT_EQ(heart.mode, 2);
    EXPECT_FLOAT_EQ(heart.x, 330.0f) << "out of Falilina, not the boss";
    EXPECT_FLOAT_EQ(heart.y, 480.0f);
    EXPECT_FLOAT_EQ(heart.vx, 0.1f);
    EXPECT_EQ(heart.param, -5);
  }
}

TEST_F(Hina02Fight, DefeatInEachFightTakesALifeAndMovesOn) {
  for (int state : {5, 7, 9, 11}) {
    b_->state = state;
    b_->hp = -1.0f;
    b_->stateTimer = 40;
    b_->lifeIconsLeft = 4;
    // The boss is at x 600: the heroine at 100 is on her left and gives anim 10, while at 900 she
    // is on her right and gives anim 11.
    Player.posX = 100.0f;  // left of her
    b_->Collide();
    EXPECT_EQ(b_->state, state + 1);
    EXPECT_EQ(b_->stateTimer, 0);
    EXPECT_EQ(b_->lifeIconsLeft, 3);
    EXPECT_EQ(b_->anim, 10);
    Player.posX = 900.0f;
    b_->state = state;
    b_->Collide();
    EXPECT_EQ(b_->anim, 11);
    // This Collide runs in state + 1, which is a fill, so the state does not advance again.
    b_->Collide();  // the fill that follows is not a fight
    EXPECT_EQ(b_->state, state + 1);
  }
  b_->state = 4;  // a fill: no defeat however low the gauge
  b_->Collide();
  EXPECT_EQ(b_->state, 4);
}

TEST_F(Hina02Fight, DriftDrawsAmongKPatternsAndRepeatsOnlyAfterFourHits) {
  struct Case {
    int state, k, prev;
    int runOf;       // the next draws all give `prev`
    bool thenOther;  // and the one after does not
    int want;        // 0: the draw after the run
  } cases[] = {
      {5, 4, 3, 3, true, 0},   // three hits: the fourth draw stands
      {7, 4, 2, 4, false, 2},  // four hits: the repeat stays
      {9, 5, 5, 4, false, 5},
      {11, 5, 1, 3, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A want of 0 asks for the draw after the run: the start state is stepped runOf + 1 times, and
    // that draw is mapped with % k + 1.
    const uint32_t start = FindRun(c.k, c.prev, c.runOf, c.thenOther);
    int want = c.want;
    if (want == 0) {
      uint32_t s = start;
      for (int i = 0; i <= c.runOf; ++i) s = NextState(s);
      want = RandOf(s) % c.k + 1;
    }
    SetGameRandState(start);
    b_->prevPattern = c.prev;
    // Frame 80 is where the drift ends and a pattern is drawn.
    RunFrame(c.state, 0, 80);
    EXPECT_EQ(b_->pattern, want);
    EXPECT_EQ(b_->prevPattern, want);
    EXPECT_EQ(b_->stateTimer, 0);
  }
  // Without a repeat the draw is r % K + 1: a value of K - 1 gives K, never more.
  for (int k : {4, 5}) {
    // A draw of k − 1 maps to (k − 1) % k + 1 = k, e.g. 3 % 4 + 1 = 4, the top pattern;
    // prevPattern 0 keeps the repeat rule out of it.
    SetGameRandState(StateBefore(k - 1));
    b_->prevPattern = 0;
    RunFrame(k == 4 ? 5 : 9, 0, 80);
    EXPECT_EQ(b_->pattern, k);
  }
  RunFrame(5, 0, 79);
  EXPECT_EQ(b_->pattern, 0) << "frame 79 still drifts";
}

TEST_F(Hina02Fight, DriftFacesTheHeroineOnItsFacingFramesAndHovers) {
  struct Case {
    int state, frame;
    float speed;
    bool faces;
    float vyWanted;  // height target: pY - 160, camY + 400, camY + 400, pY
  } cases[] = {{5, 1, 2.0f, true, -1.0f},  {5, 2, 2.0f, false, -1.0f}, {7, 29, 1.0f, true, 1.0f},
               {7, 30, 1.0f, false, 1.0f}, {9, 1, 1.0f, true, 1.0f},   {11, 1, 2.0f, false, -1.0f},
               {11, 2, 2.0f, true, -1.0f}};
  Player.posY = 500.0f;  // 5: target 340 < 400 -> up; 11: target 500 > 400 -> down... see below
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.frame);
    b_->x = 600.0f;
    b_->y = c.state == 11 ? 560.0f : 400.0f;  // 11 aims at pY 500 from below
    b_->vx = 0.5f;
    b_->onGround = 0;
    b_->casting = 1;
    Player.posX = 300.0f;
    RunFrame(c.state, 0, c.frame);
    EXPECT_EQ(b_->casting, 0);
    EXPECT_FLOAT_EQ(b_->maxFall, 0.0f);
    // The heroine at x 300 is left of the boss at 600, so a facing frame sets vx to minus the
    // speed; other frames leave the 0.5 set above.
    EXPECT_FLOAT_EQ(b_->vx, c.faces ? -c.speed : 0.5f);
    // The boss moves by the vx she has after the frame, within the same Attack call.
    EXPECT_FLOAT_EQ(b_->x, 600.0f + b_->vx);
    EXPECT_EQ(b_->anim, c.faces ? 7 : 6) << "in the air the pose follows vx";
    EXPECT_FLOAT_EQ(b_->vy, c.vyWanted);
  }
}

TEST_F(Hina02Fight, EveryPatternCastsItsSpellAndEndsTheFrameAfterItsLast) {
  struct Case {
    int state, pattern, magic, last;
  } cases[] = {{5, 1, 13, 190}, {5, 2, 10, 260}, {5, 3, 15, 500}, {5, 4, 3, 210},  {7, 1, 10, 250},
               {7, 2, 4, 270},  {7, 3, 16, 190}, {7, 4, 1, 220},  {9, 1, 16, 220}, {9, 2, 2, 250},
               {9, 3, 3, 290},  {9, 4, 15, 230}, {9, 5, 6, 220},  {11, 1, 18, 320}, {11, 2, 16, 330},
               {11, 3, 1, 450}, {11, 4, 10, 250}, {11, 5, 13, 310}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.pattern);
    b_->casting = 0;
    b_->stealMagic = 0;
    // Frame 1 starts the cast and sets stealMagic to the pattern's spell.
    RunFrame(c.state, c.pattern, 1);
    EXPECT_EQ(b_->casting, 1);
    EXPECT_EQ(b_->stealMagic, c.magic);
    // The last frame still belongs to the pattern; the frame after it drops back to pattern 0 with
    // the timer reset.
    RunFrame(c.state, c.pattern, c.last);
    EXPECT_EQ(b_->pattern, c.pattern);
    EXPECT_EQ(b_->stateTimer, c.last);
    RunFrame(c.state, c.pattern, c.last + 1);
    EXPECT_EQ(b_->pattern, 0);
    EXPECT_EQ(b_->stateTimer, 0);
  }
}

TEST_F(Hina02Fight, PatternsMakeTheirObjectsOnTheirFrames) {
  // Hina at (600, 400), camera at (100, 50), the heroine at (400, 500): to her left and below.
  const float x = 600.0f, y = 400.0f, camX = 100.0f, camY = 50.0f;
  struct Case {
    const char* what;
    int state, pattern, frame;
    int anim;  // her pose before the frame
    std::vector<Made> made;
  };
  // Atan2 of the heroine's (400, 500) minus the boss's (600, 400); from() does the same from any
  // other point.
  const int toHer = LunaMath::Atan2(500.0f - y, 400.0f - x);
  const auto from = [](float fx, float fy) { return LunaMath::Atan2(500.0f - fy, 400.0f - fx); };
  const std::vector<Case> cases = {
      {"5/1 spear above the remembered x", 5, 1, 120, 9, {{300, camY - 100, 413, 0, 16, 0, 0x4000}}},
      {"5/2 laser to the left", 5, 2, 135, 9, {{x - 40, y, 400, 24, 16, 0, 0x8000}}},
      {"5/2 laser to the right", 5, 2, 170, 8, {{x + 40, y, 400, 24, 16, 0, 0}}},
      {"5/3 high orb from behind", 5, 3, 147, 9, {{x + 100, y - 110, 400, 23, 5, 0, 0x8000}}},
      {"5/3 low orb from behind", 5, 3, 146, 8, {{x - 100, y, 400, 23, 3, 0, 0}}},
      {"5/4 slow pair", 5, 4, 70, 9, {{x, y + 3, 400, 22, 3, 0, 0}, {x, y + 3, 400, 22, 3, 0, 0x8000}}},
      {"5/4 fast pair", 5, 4, 160, 9, {{x, y + 3, 400, 22, 15, 0, 0}, {x, y + 3, 400, 22, 15, 0, 0x8000}}},
      {"7/1 corners", 7, 1, 140, 9,
       {{x + 100, y + 100, 400, 25, 2.2f, 0, toHer}, {x + 100, y - 100, 400, 25, 2.2f, 0, toHer},
        {x - 100, y + 100, 400, 25, 2.2f, 0, toHer}, {x - 100, y - 100, 400, 25, 2.2f, 0, toHer}}},
      {"7/2 angels", 7, 2, 140, 9,
       {{x + 100, y - 200, 152, 0, 3, 0, 0x8000}, {x + 200, y - 200, 152, 0, 3, 0, 0x8000},
        {x + 300, y - 160, 150, 0, 1, 1, 0x8000}, {x - 100, y - 200, 152, 0, 3, 0, 0},
        {x - 200, y - 200, 152, 0, 3, 0, 0}, {x - 300, y - 160, 150, 0, 1, 1, 0}}},
      {"7/3 two spears", 7, 3, 120, 9,
       {{150, camY - 100, 413, 0, 16, 0, 0x4000}, {450, camY - 100, 413, 0, 16, 0, 0x4000}}},
      {"7/4 orange angels", 7, 4, 140, 9,
       {{x + 250, y - 280, 153, 0, 3, 0, 0x8000}, {x + 400, y - 280, 153, 0, 3, 0, 0x8000},
        {x - 250, y - 280, 153, 0, 3, 0, 0}, {x - 400, y - 280, 153, 0, 3, 0, 0}}},
      {"9/1 two pillars", 9, 1, 100, 9, {{120, camY, 414, 0, 0, 0, 0}, {480, camY, 414, 0, 0, 0, 0}}},
      {"9/1 middle pillar", 9, 1, 160, 9, {{300, camY, 414, 0, 0, 0, 0}}},
      {"9/2 chain makers", 9, 2, 170, 9,
       {{x + 100, y - 180, 415, 0, 18, 0, from(x + 100, y - 180)},
        {x + 200, y - 280, 415, 0, 18, 0, from(x + 200, y - 280)},
        {x - 100, y - 180, 415, 0, 18, 0, from(x - 100, y - 180)},
        {x - 200, y - 280, 415, 0, 18, 0, from(x - 200, y - 280)}}},
      {"9/4 pair", 9, 4, 190, 9, {{x, y + 3, 400, 22, 4, 0, 0}, {x, y + 3, 400, 22, 4, 0, 0x8000}}},
      {"9/4 last pair", 9, 4, 200, 9, {{x, y + 3, 400, 22, 15, 0, 0}, {x, y + 3, 400, 22, 15, 0, 0x8000}}},
      {"9/5 fan from the sky", 9, 5, 125, 9,
       {{x, y - 400, 400, 24, 13, 0, from(x, y - 400)},
        {x, y - 400, 400, 24, 13, 0, from(x, y - 400) - 9000},
        {x, y - 400, 400, 24, 13, 0, from(x, y - 400) + 9000}}},
      {"11/2 pillar on her", 11, 2, 120, 9, {{400, camY, 414, 0, 0, 0, 0}}},
      {"11/4 laser", 11, 4, 180, 9, {{x - 40, y, 400, 24, 16, 0, 0x8000}}},
      {"11/5 chain maker", 11, 5, 150, 9, {{x, y, 415, 0, 7, 1, toHer}}},
  };
  (void)camX;
  for (const Case& c : cases) {
    b_->x = x;
    b_->y = y;
    b_->anim = c.anim;
    // targetX 300 is the remembered x that the state 5 pattern 1 spear falls above.
    b_->targetX = 300.0f;
    Player.posX = 400.0f;
    Player.posY = 500.0f;
    const std::size_t before = Count();
    RunFrame(c.state, c.pattern, c.frame);
    ExpectMade(Since(before), c.made, c.what);
    // Cleared after each case so the next case's Count() and Since() see only its own objects.
    ClearEnemyObjects();
  }
}

TEST_F(Hina02Fight, VolleysAndRainCountTheirFrames) {
  struct Case {
    const char* what;
    int state, pattern, kind, mode;
    std::vector<int> frames;  // frames that make objects
    int perFrame;
  } cases[] = {
      {"5/2: nine shots in 130-170", 5, 2, 400, 24, {130, 135, 140, 145, 150, 155, 160, 165, 170}, 1},
      {"11/4: thirteen shots in 120-180", 11, 4, 400, 24,
       {120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180}, 1},
      {"9/5: eleven volleys of three", 9, 5, 400, 24, {120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170}, 3},
      {"11/3: sixty shots at 172, 258, 344, 430", 11, 3, 400, 28, {172, 258, 344, 430}, 60},
      {"11/2: pillars every 30 from 100", 11, 2, 414, 0, {120, 150, 180, 210, 240, 270, 300, 330}, 1},
      {"9/3: rain every 9th frame", 9, 3, 400, 27, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> frames = c.frames;
    // The rain case lists no frames; they are 9, 18, … up to 288, which is 32 frames, 288 being
    // the last multiple of 9 not above 290.
    if (frames.empty())
      for (int f = 9; f <= 290; f += 9) frames.push_back(f);
    b_->x = 600.0f;
    b_->y = 400.0f;
    Player.posX = 300.0f;
    Player.posY = 500.0f;
    std::vector<int> seen;
    for (int f = 1; f <= 500; ++f) {
      const std::size_t before = Count();
      RunFrame(c.state, c.pattern, f);
      // The pattern resets to 0 on the frame after its last one, which ends the scan.
      if (b_->pattern == 0) break;
      int made = 0;
      for (cEnemyObjectBase* o : Since(before)) {
        // Only the case's kind and mode are counted, so any other objects the pattern makes on
        // these frames are ignored.
        if (o->kind != c.kind || o->mode != c.mode) continue;
        made += 1;
        if (c.state == 9 && c.pattern == 3) {  // across the whole view, from its top edge
          EXPECT_GE(o->x, CameraState.x);
          EXPECT_LT(o->x, CameraState.x + 800.0f);
          EXPECT_FLOAT_EQ(o->y, CameraState.y - 20.0f);
          EXPECT_EQ(o->param, 300);
        }
      }
      // Every frame that makes any counted object must make exactly perFrame of them.
      if (made > 0) {
        EXPECT_EQ(made, c.perFrame) << "frame " << f;
        seen.push_back(f);
      }
      ClearEnemyObjects();
    }
    EXPECT_EQ(seen, frames);
  }
}

TEST_F(Hina02Fight, AnglesOutsideTheTurnReachTheBulletsAndAreMaskedWhereRead) {
  // The fan's lower edge below 0: the heroine level with the point in the sky, to its right.
  b_->x = 600.0f;
  b_->y = 400.0f;
  Player.posX = 900.0f;
  Player.posY = 0.0f;
  std::size_t before = Count();
  RunFrame(9, 5, 120);
  auto fan = Since(before);
  // The heroine at (900, 0) is level with the fan's point at (600, 0) and to its right, so the
  // middle shot is at 0 and the edges at −9000 and +9000, the lower edge kept negative.
  ASSERT_EQ(fan.size(), 3u);
  EXPECT_EQ(fan[0]->angle, 0);
  EXPECT_EQ(fan[1]->angle, -9000);
  EXPECT_EQ(fan[2]->angle, 9000);
  // The wide ring at its largest base: 6000 + 23999, so the last shot carries 89,999.
  SetGameRandState(StateBefore(23999));
  before = Count();
  RunFrame(11, 3, 172);
  auto ring = Since(before);
  ASSERT_EQ(ring.size(), 60u);
  // The 60 shots from 30999 to 89999 are 1000 apart (59 × 1000 = 59000), and the last one exceeds
  // a full turn of 65536.
  EXPECT_EQ(ring.front()->angle, 30999);
  EXPECT_EQ(ring.back()->angle, 89999);
  // Each flies along its angle taken modulo a full turn.
  for (cEnemyObjectBase* shot : {fan[1], ring.back()}) {
    const float sx = shot->x, sy = shot->y;
    // A full turn is 65536, so −9000 masks to 56536 and 89999 masks to 24463.
    const int masked = shot->angle & 0xFFFF;
    for (int i = 0; i < 3; ++i) shot->Update();
    const float dx = shot->x - sx, dy = shot->y - sy;
    ASSERT_GT(std::hypot(dx, dy), 0.0f);
    // The move must be parallel to (CosA, SinA) of the masked angle, with a cross product near
    // zero, and must point along it, with a dot product above zero rather than below.
    EXPECT_NEAR(dx * LunaMath::SinA(masked) - dy * LunaMath::CosA(masked), 0.0f, 0.01f) << shot->angle;
    EXPECT_GT(dx * LunaMath::CosA(masked) + dy * LunaMath::SinA(masked), 0.0f) << shot->angle;
  }
}

TEST_F(Hina02Fight, MovesOfThePatterns) {
  // State 5 pattern 4 steps away from the band 680..720 and keeps the drift's vx inside it.
  struct Band {
    float x, vx, wantX, wantVx;
    int anim;
  } band[] = {{679, 1.5f, 675, -4, 8}, {700, 1.5f, 701.5f, 1.5f, 3}, {721, 1.5f, 725, 4, 9}};
  // Outside the band 680..720 she steps 4 away from it with vx ±4 (679 → 675, 721 → 725); inside
  // the band she moves by her own vx (700 + 1.5).
  for (const Band& c : band) {
    b_->x = c.x;
    b_->vx = c.vx;
    b_->anim = 3;
    RunFrame(5, 4, 10);
    EXPECT_FLOAT_EQ(b_->x, c.wantX) << c.x;
    EXPECT_FLOAT_EQ(b_->vx, c.wantVx) << c.x;
    EXPECT_EQ(b_->anim, c.anim) << c.x;
  }
  // State 7 pattern 2 only turns toward her; state 11 pattern 5 drifts away while facing her.
  struct Turn {
    int state, pattern;
    float heroineX, wantX, wantVx;
    int anim;
  } turns[] = {{7, 2, 300, 600, -2, 7}, {7, 2, 900, 600, 2, 6}, {11, 5, 300, 603, 3, 7}, {11, 5, 900, 597, -3, 6}};
  // Pattern 7/2 keeps x at 600 and sets vx to ±2 toward her; pattern 11/5 moves 3 away from her
  // (600 → 603 with her at 300). In both, anim is 7 with her on the left and 6 with her on the
  // right.
  for (const Turn& c : turns) {
    b_->x = 600.0f;
    b_->vx = 0.0f;
    b_->onGround = 0;
    Player.posX = c.heroineX;
    RunFrame(c.state, c.pattern, 10);
    EXPECT_FLOAT_EQ(b_->x, c.wantX) << c.state << " " << c.heroineX;
    EXPECT_FLOAT_EQ(b_->vx, c.wantVx) << c.state << " " << c.heroineX;
    EXPECT_EQ(b_->anim, c.anim) << c.state << " " << c.heroineX;
  }
}

TEST(Hina02Construction, ValuesOfANewBoss) {
  // Built directly rather than through the fixture, so these are the constructor's own starting
  // values.
  const Boss_Hina02 b;
  EXPECT_FLOAT_EQ(b.hp, 50.0f);
  EXPECT_FLOAT_EQ(b.maxHp, 50.0f);
  EXPECT_FLOAT_EQ(b.maxFall, 3.0f);
  EXPECT_EQ(b.hitRadius, 30);
  EXPECT_EQ(b.halfWidth, 20);
  EXPECT_EQ(b.halfHeight, 30);
  EXPECT_EQ(b.lifeIcons, 4);
  EXPECT_EQ(b.lifeIconsLeft, 4);
  EXPECT_EQ(b.reverseAtWall, 1);
  EXPECT_FLOAT_EQ(b.companionX, 100.0f);
  EXPECT_FLOAT_EQ(b.companionY, 100.0f);
  EXPECT_EQ(b.staffRollTimer, 0);
  EXPECT_EQ(b.companionTimer, 0);
  EXPECT_EQ(b.fadeAlpha, 0);
  EXPECT_FLOAT_EQ(b.targetX, 0.0f);
}

}  // namespace hina02_fight_test
}  // namespace
