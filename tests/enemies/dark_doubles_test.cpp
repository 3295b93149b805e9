// The dark doubles: attack timing and the objects each attack makes, the six-attack life, the
// map contact of the walkers and fliers, and the draw table.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ObjectTestWorld.h"
#include "enemies/DarkDoubles.h"
#include "core/SpriteSlots.h"
#include "support/StageRunner.h"

namespace {
namespace dark_doubles_test {

namespace {

class DarkDoublesTest : public ObjectWorldTest {
 protected:
  template <class T>
  T* Make(float x, float y) {
    // Creates the double at its kind with mode, speed and extra all 0, then casts; the cast is
    // only right while KindOf maps T to the kind that builds that class.
    auto* o = static_cast<T*>(CreateEnemyObject(x, y, KindOf<T>(), 0, 0.0f, 0, 0));
    return o;
  }
  template <class T>
  static int KindOf() {
    if (std::is_same_v<T, DarkAsuka>) return 421;
    if (std::is_same_v<T, DarkTubaki>) return 422;
    if (std::is_same_v<T, DarkHina>) return 423;
    return 424;
  }
  // Starts attack `mode` as the idle choice does: the timer at 0.
  static void StartAttack(cEnemyObjectBase& o, int mode) {
    // Setting the mode directly skips the idle wait and the random choice, so each test counts
    // attack frames from 1 with no draw spent on choosing.
    o.mode = mode;
    o.stateTimer = 0;
  }
  // Objects of `kind` in the list, in creation order.
  static std::vector<cEnemyObjectBase*> OfKind(int kind) {
    std::vector<cEnemyObjectBase*> out;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects)
      if (o->kind == kind) out.push_back(o);
    return out;
  }
};

// Dashes are read off hurtsPlayer: it is cleared before every update, so a frame is recorded only
// when that frame's update sets it.
TEST_F(DarkDoublesTest, AsukaDashesAtEightyAndOneSixtyJumpsAtOneTwentyAndEndsAfterOneEighty) {
  DarkAsuka* a = Make<DarkAsuka>(400, 300);
  Player.posX = 5000.0f;  // to its right
  Player.posY = 300.0f;
  StartAttack(*a, 1);
  std::vector<int> dashes;
  for (int f = 1; f <= 181; ++f) {
    a->hurtsPlayer = 0;
    a->Update();
    if (f == 1) {
      EXPECT_EQ(a->magicKind, 12);
    }
    if (a->hurtsPlayer == 1) dashes.push_back(f);
    // The jump starts at -13, and gravity of 0.3 has already been applied once in the same frame,
    // so vy reads -12.7.
    if (f == 120) {
      EXPECT_FLOAT_EQ(a->vy, -13.0f + 0.3f) << "the jump, then one step of gravity";
    }
    // Still in the attack at frame 180; the update of frame 181 returns it to mode 0, which the
    // check after the loop confirms.
    if (f == 180) {
      EXPECT_EQ(a->mode, 1);
    }
  }
  EXPECT_EQ(dashes, (std::vector<int>{80, 160}));
  EXPECT_FLOAT_EQ(a->vx, 7.0f);
  EXPECT_EQ(a->mode, 0) << "every mode ends after frame 180";
  EXPECT_EQ(a->graphic, 2);
  // Running 160 frames again reaches the second dash, which must now turn it: vx -7 and graphic 3.
  Player.posX = a->x - 1000.0f;  // now to its left: the dashes turn it
  StartAttack(*a, 1);
  for (int f = 1; f <= 160; ++f) a->Update();
  EXPECT_FLOAT_EQ(a->vx, -7.0f);
  EXPECT_EQ(a->graphic, 3);
}

TEST_F(DarkDoublesTest, AsukaShotIsOneAimedBulletAtEighty) {
  DarkAsuka* a = Make<DarkAsuka>(400, 300);
  Player.posX = 400.0f;
  Player.posY = 600.0f;  // straight below
  StartAttack(*a, 2);
  for (int f = 1; f <= 80; ++f) {
    a->Update();
    // Checked every frame, so an early shot fails the test and not only a missing one; the shot
    // appears on frame 80 and stays the only one.
    EXPECT_EQ(OfKind(400).size(), f >= 80 ? 1u : 0u) << f;
  }
  cEnemyObjectBase* shot = OfKind(400).front();
  EXPECT_EQ(shot->mode, 11);
  EXPECT_FLOAT_EQ(shot->vx, 8.0f);
  // Straight below is a quarter turn, 0x4000, once the angle is masked to the 0x10000 circle.
  EXPECT_EQ(LunaMath::MaskAngle(shot->angle), 0x4000);
  EXPECT_EQ(a->graphic, 9) << "standing, the heroine not to its left";
}

TEST_F(DarkDoublesTest, TubakiLaysTwentyNinePairsOfDrillsSweepingOutward) {
  DarkTubaki* t = Make<DarkTubaki>(400, 300);
  Player.posX = 400.0f;  // level in x: it keeps its graphic and its vx
  Player.posY = 500.0f;
  StartAttack(*t, 1);
  std::vector<int> pairFrames;
  float xAt130 = 0, yAt130 = 0;
  // Twenty-nine pairs from frame 130 to 270 means one pair every 5 frames: (270 - 130) / 5 + 1 =
  // 29.
  for (int f = 1; f <= 271; ++f) {
    if (f == 130) {
      // The position is taken before frame 130's update, because the first pair is placed 20 px to
      // each side of where it stood then.
      xAt130 = t->x;
      yAt130 = t->y;
    }
    const std::size_t before = OfKind(407).size();
    t->Update();
    if (OfKind(407).size() == before + 2) pairFrames.push_back(f);
  }
  ASSERT_EQ(pairFrames.size(), 29u);
  EXPECT_EQ(pairFrames.front(), 130);
  EXPECT_EQ(pairFrames.back(), 270);
  std::vector<cEnemyObjectBase*> drills = OfKind(407);
  // Compared as whole pixels, because placement may not keep the exact float.
  EXPECT_EQ(static_cast<int>(drills[0]->x), static_cast<int>(xAt130 - 20.0f));
  EXPECT_EQ(static_cast<int>(drills[1]->x), static_cast<int>(xAt130 + 20.0f));
  EXPECT_NEAR(drills[0]->y, yAt130 + 20.0f - 10.0f, 1.0f);  // placed 10 px up, as every 60-px-tall object
  EXPECT_EQ(t->mode, 0) << "ends after frame 270";
  EXPECT_EQ(t->magicKind, 3);
}

TEST_F(DarkDoublesTest, HinaFanFiresFifteenShotsTurningFromMinus10384) {
  DarkHina* h = Make<DarkHina>(400, 300);
  Player.posX = 100.0f;
  Player.posY = 300.0f;
  StartAttack(*h, 2);
  for (int f = 1; f <= 351; ++f) h->Update();
  std::vector<cEnemyObjectBase*> shots = OfKind(400);
  ASSERT_EQ(shots.size(), 15u);
  for (std::size_t k = 0; k < shots.size(); ++k) {
    // For k = 1 the angle is -16384 + 6000 = -10384; for k = 15 it is 73616, which masks to 73616
    // - 65536 = 8080, so both sides are masked before comparing.
    const int expected = -0x4000 + 6000 * static_cast<int>(k + 1);  // up to 73,616
    EXPECT_EQ(LunaMath::MaskAngle(shots[k]->angle), LunaMath::MaskAngle(expected)) << k;
    EXPECT_EQ(shots[k]->mode, 29);
  }
  EXPECT_EQ(h->mode, 0) << "ends after frame 350";
}

TEST_F(DarkDoublesTest, HinaLeapsAndRingsEightShotsAtNinety) {
  DarkHina* h = Make<DarkHina>(400, 300);
  Player.posX = 100.0f;
  Player.posY = 300.0f;
  StartAttack(*h, 1);
  h->Update();
  EXPECT_FLOAT_EQ(h->vx, 4.0f) << "away from the heroine on its left";
  for (int f = 2; f <= 90; ++f) h->Update();
  std::vector<cEnemyObjectBase*> shots = OfKind(400);
  ASSERT_EQ(shots.size(), 8u);
  // Compared unmasked: the eighth shot holds 0x2000 * 8 = 0x10000 itself, not 0.
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(shots[static_cast<std::size_t>(k - 1)]->angle, 0x2000 * k);
}

TEST_F(DarkDoublesTest, LushaPushesTheHeroineFrom190To200ButNotPastFifteen) {
  struct Case {
    float vx0;
    float vx;  // after the attack's push frames
  } cases[] = {{0.0f, 11 * 1.2f}, {14.5f, 14.5f + 1.2f}, {-40.0f, -40.0f + 11 * 1.2f}};
  for (const Case& c : cases) {
    ClearEnemyObjects();
    DarkLusha* l = Make<DarkLusha>(400, 300);
    StartAttack(*l, 1);
    Player.posX = 990.0f;
    Player.posY = 300.0f;
    Player.vy = 20.0f;  // at 15 or more: untouched
    // For the first 189 frames the double is pinned in place and its angle reset after every
    // update, so its own movement cannot change where it stands when the push starts.
    for (int f = 1; f <= 189; ++f) {
      l->Update();
      l->x = 400.0f;
      l->y = 300.0f;
      l->angle = 0;
    }
    Player.vx = c.vx0;
    for (int f = 190; f <= 205; ++f) {
      // Pinned before each push frame's update, so the push is worked out from x 400, y 300.
      l->x = 400.0f;
      l->y = 300.0f;
      l->Update();
    }
    EXPECT_NEAR(Player.vx, c.vx, 0.01f) << c.vx0;
    EXPECT_FLOAT_EQ(Player.vy, 20.0f);
  }
}

// With the heroine at x 600, the first two pillars fall 240 px to either side of her, at 360 and
// 840, on frame 60; the third falls over her by frame 110.
TEST_F(DarkDoublesTest, LushaDropsPillarsBesideAndOverTheHeroine) {
  DarkLusha* l = Make<DarkLusha>(400, 300);
  CameraState.y = 80.0f;
  Player.posX = 600.0f;
  Player.posY = 400.0f;
  StartAttack(*l, 2);
  for (int f = 1; f <= 60; ++f) l->Update();
  std::vector<cEnemyObjectBase*> p = OfKind(414);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(static_cast<int>(p[0]->x), 360);
  EXPECT_EQ(static_cast<int>(p[1]->x), 840);
  for (int f = 61; f <= 110; ++f) l->Update();
  p = OfKind(414);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(static_cast<int>(p[2]->x), 600);
  for (int f = 111; f <= 261; ++f) l->Update();
  EXPECT_EQ(l->mode, 0) << "ends after frame 260";
}

TEST_F(DarkDoublesTest, SixAttacksThenItVanishesWithoutCoinsAnEarlyKillPaysTen) {
  DarkAsuka* a = Make<DarkAsuka>(400, 300);
  Player.posX = 900.0f;
  Player.posY = 300.0f;
  int frames = 0;
  // Capped at 3000 frames so that a double which never vanishes fails the test instead of hanging
  // it.
  while (!a->isDead && frames < 3000) {
    a->Update();
    ++frames;
    a->y = 300.0f;  // no floor here: hold it in place
    a->vy = 0.0f;
  }
  ASSERT_EQ(a->isDead, 1);
  // extra counts the attack choices, and the seventh, which leaves it at 7, takes the double away.
  EXPECT_EQ(a->extra, 7);
  EXPECT_EQ(OfKind(100).size(), 0u) << "no coins when it vanishes";
  EXPECT_EQ(CountActiveEffects(40), 5);
  // Seven idle waits of 50 frames and six attacks that all end after frame 180.
  EXPECT_EQ(frames, 7 * 50 + 6 * 181);

  DarkTubaki* t = Make<DarkTubaki>(400, 300);
  // The shot test below leaves 9 hp after one point of damage, so 10 is a full kill before any
  // attack; the coins appear within three updates.
  t->Damage(10);
  for (int f = 0; f < 3; ++f) t->Update();
  EXPECT_EQ(OfKind(100).size(), 10u);
}

// A state from which the next draw chooses attack `mode` (rand() % 2 + 1).
uint32_t StateChoosing(int mode) {
  // Tries states from 1 upward until the first draw yields the wanted mode; the loop has no bound
  // of its own.
  for (uint32_t s = 1;; ++s) {
    SetGameRandState(s);
    if (GameRand() % 2 + 1 == mode) return s;
  }
}

// The draws made since the generator stood at `from`.
int DrawsSince(uint32_t from) {
  uint32_t s = from;
  // Steps the linear congruential sequence s * 214013 + 2531011 (wrapping in 32 bits) from `from`
  // until it meets the current state; more than 63 draws give -1.
  for (int n = 0; n < 64; ++n, s = s * 214013u + 2531011u)
    if (s == GameRandState()) return n;
  return -1;
}

// The seventh choice takes the double away, yet its frame runs on as any choice's frame does: the
// class's idle movement, then the first step of the attack just drawn with the random numbers it
// takes. A double with attacks left, in the same place, moves exactly alike in that frame.
TEST_F(DarkDoublesTest, TheFrameOfTheVanishingChoiceStillMovesAndStartsTheDrawnAttack) {
  const struct {
    int kind, wait;
  } classes[] = {{421, 50}, {422, 90}, {423, 60}, {424, 60}};
  for (const auto& c : classes) {
    for (int mode : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", attack " << mode);
      ClearEnemyObjects();
      Player.posX = 700.0f;
      Player.posY = 200.0f;
      cEnemyObjectBase* pair[2];
      for (cEnemyObjectBase*& d : pair) {
        d = CreateEnemyObject(400, 300, c.kind, 0, 0.0f, 0, 0);
        d->stateTimer = c.wait - 1;  // the update's count reaches the wait
        d->vx = 1.5f;
        d->vy = -1.0f;
      }
      cEnemyObjectBase& goesOn = *pair[0];
      cEnemyObjectBase& vanishes = *pair[1];
      // With extra 2 the choice is an ordinary one; with extra 6 it is the seventh, which ends the
      // double.
      goesOn.extra = 2;
      vanishes.extra = 6;
      const uint32_t from = StateChoosing(mode);
      // Both doubles start from the same state, so any difference in what they do can only come
      // from the vanishing itself.
      SetGameRandState(from);
      goesOn.Update();
      const int goesOnDraws = DrawsSince(from);
      SetGameRandState(from);
      vanishes.Update();
      EXPECT_EQ(vanishes.isDead, 1);
      EXPECT_EQ(goesOn.isDead, 0);
      EXPECT_EQ(vanishes.mode, mode);
      EXPECT_EQ(DrawsSince(from), goesOnDraws + 5) << "the five effects' angles come on top";
      EXPECT_FLOAT_EQ(vanishes.x, goesOn.x);
      EXPECT_FLOAT_EQ(vanishes.y, goesOn.y);
      EXPECT_FLOAT_EQ(vanishes.vx, goesOn.vx);
      EXPECT_FLOAT_EQ(vanishes.vy, goesOn.vy);
      EXPECT_EQ(vanishes.angle, goesOn.angle);
      EXPECT_EQ(vanishes.graphic, goesOn.graphic);
      EXPECT_FALSE(goesOn.x == 400.0f && goesOn.y == 300.0f) << "the frame moves it";
    }
  }
}

TEST_F(DarkDoublesTest, TheSecondShotTestSpendsNothingOnTheNowInvincibleDouble) {
  for (int kind : {421, 422, 423, 424}) {
    ClearEnemyObjects();
    cEnemyObjectBase* d = CreateEnemyObject(400, 300, kind, 0, 0.0f, 0, 0);
    // The shot starts with 2 hits so the test can tell whether the second shot test spends one.
    cPlayerBullet* shot = ActivateBullet(3, 2, d->x, d->y, 1);
    shot->hits = 2;
    d->Collide();
    EXPECT_FLOAT_EQ(d->hp, 9.0f) << kind;
    EXPECT_EQ(shot->hits, 1) << kind << ": one hit spent, not two";
    // The first hit costs one point of hp and leaves 15 frames of invincibility, so the second
    // test finds it invincible and spends no hit.
    EXPECT_EQ(d->invincibleFrames, 15);
  }
}

TEST_F(DarkDoublesTest, WalkersLandOnTheMapFliersPassThrough) {
  // Ten chips 40 px apart, centred at x 20 to 380 and y 420, so the top of the floor is at 400
  // under both doubles.
  for (int i = 0; i < 10; ++i) AddChip(20.0f + 40.0f * static_cast<float>(i), 420.0f);
  DarkHina* h = Make<DarkHina>(200, 300);
  DarkTubaki* t = Make<DarkTubaki>(300, 300);
  Player.posX = 300.0f;
  Player.posY = 2000.0f;  // far below: the flier heads down through the floor
  for (int f = 0; f < 120; ++f) {
    h->Update();
    h->Collide();
    t->Update();
    t->Collide();
  }
  EXPECT_EQ(h->onGround, 1);
  // The walker rests with its centre 30 px above the floor's top.
  EXPECT_FLOAT_EQ(h->y, 400.0f - 30.0f);
  EXPECT_GT(t->y, 460.0f);
}

class DarkDoublesDrawTest : public ::testing::Test {
 protected:
  // Held for the whole test so that every draw is recorded as quads.
  StageRunner run;
};

TEST_F(DarkDoublesDrawTest, EachGraphicDrawsItsStripFrameAndAGraphicWithoutARowNothing) {
  struct Case {
    int kind, graphic, counter;
    int slot;
    float sx, sy, sw, sh;
    float ox, oy, dw, dh;
    uint32_t argb;
  } cases[] = {
      {421, 2, 12, 40, 132, 70, 66, 66, 33, 35, 67, 66, 0xFFBCBCBC},
      {421, 3, 30, 40, 0, 136, 67, 66, 33, 35, 66, 66, 0xFFBCBCBC},  // past 29: back to 0
      {421, 9, 15, 40, 32 * 7, 276, 32, 78, 16, 46, 32, 78, 0xFFBCBCBC},
      {422, 5, 10, 41, 240, 128, 40, 66, 20, 33, 40, 66, 0xFFA0A0A0},
      {422, 10, 16, 41, 160, 194, 40, 64, 20, 32, 40, 64, 0xFFA0A0A0},  // past 15: back to 0
      {422, 11, 8, 41, 80, 194, 40, 64, 20, 32, 40, 64, 0xFFA0A0A0},
      {423, 2, 35, 42, 220, 66, 44, 66, 22, 36, 44, 66, 0xFFA0A0A0},
      {423, 7, 19, 42, 210, 198, 30, 69, 15, 35, 30, 69, 0xFFA0A0A0},
      {424, 2, 44, 43, 800, 300, 100, 100, 50, 50, 100, 100, 0xFFA0A0A0},
      {424, 3, 45, 43, 0, 200, 100, 100, 50, 50, 100, 100, 0xFFA0A0A0},  // at 45: back to 0
  };
  for (const Case& c : cases) {
    StageRunner::ResetRecords();
    run.PrepareSlots();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    cEnemyObjectBase* o = CreateEnemyObject(400, 300, c.kind, 0, 0.0f, 0, 0);
    o->graphic = c.graphic;
    // prevGraphic matches graphic, so the dark Asuka draws from the given counter instead of
    // restarting its strip.
    if (c.kind == 421) static_cast<DarkAsuka*>(o)->prevGraphic = c.graphic;
    o->animCounter = c.counter;
    o->stateTimer = 1;  // no sparkle from the dark Lusha
    SlotSprite(c.slot)->ResetBuffer();
    o->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(c.slot);
    ASSERT_EQ(q.size(), 1u) << c.kind << " " << c.graphic;
    EXPECT_FLOAT_EQ(q[0].sx, c.sx) << c.kind << " " << c.graphic;
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, c.sw);
    EXPECT_FLOAT_EQ(q[0].sh, c.sh);
    // The camera at 100, 50 is subtracted from the object's position before the offset.
    EXPECT_FLOAT_EQ(q[0].x, o->x - 100.0f - c.ox);
    EXPECT_FLOAT_EQ(q[0].y, o->y - 50.0f - c.oy);
    EXPECT_FLOAT_EQ(q[0].w, c.dw);
    EXPECT_FLOAT_EQ(q[0].h, c.dh);
    EXPECT_EQ(q[0].argb, c.argb);
  }
  for (int kind : {421, 422, 423, 424}) {
    StageRunner::ResetRecords();
    run.PrepareSlots();
    cEnemyObjectBase* o = CreateEnemyObject(400, 300, kind, 0, 0.0f, 0, 0);
    o->graphic = 0;
    o->stateTimer = 1;
    // Slot kind - 381 is 40 to 43, the same slots the table uses.
    SlotSprite(kind - 381)->ResetBuffer();
    o->Draw();
    EXPECT_TRUE(StageRunner::Quads(kind - 381).empty()) << kind;
  }
  // The dark Asuka restarts its strip when the graphic changes.
  StageRunner::ResetRecords();
  run.PrepareSlots();
  auto* a = static_cast<DarkAsuka*>(CreateEnemyObject(400, 300, 421, 0, 0.0f, 0, 0));
  a->prevGraphic = 2;
  a->graphic = 3;
  // A counter of 14 with a new graphic shows the restart: the draw sets it back to 0 and records
  // graphic 3 as the previous one.
  a->animCounter = 14;
  a->Draw();
  EXPECT_EQ(a->animCounter, 0);
  EXPECT_EQ(a->prevGraphic, 3);
}

}  // namespace

}  // namespace dark_doubles_test
}  // namespace
