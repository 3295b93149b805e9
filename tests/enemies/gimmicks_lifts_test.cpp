// Lifts and rails: who counts as standing, how the falling lifts fall and come back, the rail
// lift's turns and fall, the push-back at a wall, and lifts carrying the heroine on a stage.
#include <algorithm>
#include <cmath>

#include "GimmickWorld.h"
#include "enemies/Lifts.h"

namespace {
namespace gimmicks_lifts_test {

namespace {

using LiftTest = GimmickTest;

// A lift counts her only when her feet lie exactly on its top; one pixel of air is not enough.
TEST_F(LiftTest, StandingNeedsHerFeetExactlyOnTheTop) {
  for (int kind : {20, 21, 23, 131}) {
    for (float gap : {0.0f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " gap " << gap);
      ResetObjectWorld();
      cEnemyObjectBase* lift = CreateEnemyObject(300.0f, 300.0f, kind, 0, 1.5f, 0, 0);
      ASSERT_NE(lift, nullptr);
      StandPlayerOn(*lift, gap);
      Player.vy = 0.0f;
      lift->Collide();
      const bool stands = gap == 0.0f;
      if (kind == 20) {
        EXPECT_EQ(static_cast<Lift_sayuu*>(lift)->riding, stands ? 1 : 0);
      } else {
        EXPECT_EQ(lift->mode, stands ? 1 : 0);
        EXPECT_FLOAT_EQ(Player.vy, stands ? 1.5f : 0.0f);  // she is pulled down at its speed
      }
    }
  }
}

TEST_F(LiftTest, OnTimeFallLiftRisesHomeAndResumesItsLastSpeed) {
  cEnemyObjectBase* lift = CreateEnemyObject(300.0f, 300.0f, 23, 0, 1.0f, 0, 0);
  const float home = lift->y;
  // Ten frames stood on: it is caught in the first, then falls 1.05, 1.1, ... per frame.
  float v = 1.0f, y = home;
  for (int i = 0; i < 10; ++i) {
    lift->Update();
    StandPlayerOn(*lift);
    lift->Collide();
    if (i > 0) {
      v += 0.05f;
      y += v;
    }
  }
  EXPECT_FLOAT_EQ(lift->y, y);
  EXPECT_FLOAT_EQ(lift->vx, v);

  // Stepped off: one more falling frame, then it rises 0.6 per frame up to its home exactly.
  PlacePlayer(1000.0f, 1000.0f);
  ObjectFrame(*lift);
  v += 0.05f;
  y += v;
  EXPECT_FLOAT_EQ(lift->y, y);
  EXPECT_EQ(lift->mode, 0);
  int frames = 0;
  while (lift->y > home && frames < 1000) {
    const float before = lift->y;
    ObjectFrame(*lift);
    ++frames;
    if (lift->y > home) {
      EXPECT_NEAR(before - lift->y, 0.6f, 1e-4f);
    }
  }
  EXPECT_EQ(lift->y, home);
  EXPECT_EQ(frames, static_cast<int>(std::ceil((y - home) / 0.6f - 1e-3f)));
  EXPECT_FLOAT_EQ(lift->vx, v);  // the falling speed is kept

  // Stepped on again: it goes on from the speed it had.
  StandPlayerOn(*lift);
  lift->Collide();
  ObjectFrame(*lift);
  EXPECT_FLOAT_EQ(lift->vx, v + 0.05f);
  EXPECT_FLOAT_EQ(lift->y, home + v + 0.05f);
}

TEST_F(LiftTest, OnTimeFallLiftMapModesTwoAndThree) {
  cEnemyObjectBase* home = CreateEnemyObject(300.0f, 300.0f, 23, 2, 1.0f, 0, 0);
  cEnemyObjectBase* drop = CreateEnemyObject(600.0f, 300.0f, 23, 3, 0.0f, 0, 0);
  StandPlayerOn(*home);
  for (int i = 0; i < 5; ++i) ObjectFrame(*home);
  EXPECT_EQ(home->mode, 2);  // never reacts to her
  EXPECT_FLOAT_EQ(home->y, 300.0f);
  float v = 0.0f, y = drop->y;
  for (int i = 0; i < 40; ++i) {
    ObjectFrame(*drop);
    if (v <= 6.0f) v += 0.2f;
    y += v;
  }
  EXPECT_EQ(drop->mode, 3);
  EXPECT_FLOAT_EQ(drop->y, y);
}

TEST_F(LiftTest, YukkuriFallLiftStopsDeadAndRestartsFromZero) {
  cEnemyObjectBase* lift = CreateEnemyObject(300.0f, 300.0f, 131, 0, 2.0f, 0, 0);
  StandPlayerOn(*lift);
  lift->Collide();
  EXPECT_EQ(lift->mode, 1);
  float v = 2.0f, y = lift->y;
  for (int i = 0; i < 5; ++i) {
    lift->Update();
    v += 0.1f;
    y += v;
    StandPlayerOn(*lift);
    lift->Collide();
  }
  EXPECT_FLOAT_EQ(lift->y, y);
  PlacePlayer(1000.0f, 1000.0f);
  lift->Collide();
  EXPECT_EQ(lift->mode, 0);
  EXPECT_EQ(lift->vx, 0.0f);
  ObjectFrame(*lift);
  EXPECT_FLOAT_EQ(lift->y, y);  // not a pixel further
  StandPlayerOn(*lift);
  lift->Collide();
  lift->Update();
  EXPECT_FLOAT_EQ(lift->vx, 0.1f);
  EXPECT_FLOAT_EQ(lift->y, y + 0.1f);
}

// A square loop of rail pieces, corners at (60, 100) and (260, 260), with a start piece that
// sends the lift right, and the lift at (100, 100).
LineLift* BuildRailLoop(float speed) {
  cEnemyObjectBase* lift = CreateEnemyObject(100.0f, 100.0f, 24, 0, speed, 0, 0);
  CreateEnemyObject(100.0f, 100.0f, 58, 0, 0.0f, 0, 0);  // start piece, moved one tile right
  auto piece = [](float x, float y, int kind) { CreateEnemyObject(x, y, kind, 0, 0.0f, 0, 0); };
  for (float x : {100.0f, 180.0f, 220.0f}) piece(x, 100.0f, 55);          // code 4
  piece(260.0f, 100.0f, 50);                                              // code 1
  for (float y : {140.0f, 180.0f, 220.0f}) piece(260.0f, y, 54);          // code 2
  piece(260.0f, 260.0f, 52);                                              // code 7
  for (float x : {100.0f, 140.0f, 180.0f, 220.0f}) piece(x, 260.0f, 55);  // code 4
  piece(60.0f, 260.0f, 53);                                               // code 9
  for (float y : {140.0f, 180.0f, 220.0f}) piece(60.0f, y, 54);           // code 2
  piece(60.0f, 100.0f, 51);                                               // code 3
  return static_cast<LineLift*>(lift);
}

// One frame waiting (it takes its speed), then her first ride starts the lift; then she steps
// away and it runs by itself.
void FirstRide(LineLift& lift) {
  lift.Update();
  PlacePlayer(lift.x, lift.boxTop - 30.0f);
  lift.Collide();
  PlacePlayer(2000.0f, 2000.0f);
}

TEST_F(LiftTest, LineLiftAtSpeedFourGoesRoundTheLoop) {
  LineLift* lift = BuildRailLoop(4.0f);
  FirstRide(*lift);
  EXPECT_EQ(lift->started, 1);
  EXPECT_EQ(lift->mode, 6);
  std::vector<int> turns;
  for (int frame = 1; frame <= 400; ++frame) {
    const int before = lift->mode;
    ObjectFrame(*lift);
    ASSERT_NE(lift->mode, 10) << "frame " << frame;
    if (lift->mode != before) turns.push_back(lift->mode);
    const bool onEdge = lift->x == 60.0f || lift->x == 260.0f || lift->y == 100.0f || lift->y == 260.0f;
    ASSERT_TRUE(onEdge) << "frame " << frame << " at " << lift->x << ", " << lift->y;
    if (frame == 190) {  // the 720-pixel loop takes 180 frames from the start piece at frame 10
      EXPECT_EQ(lift->x, 140.0f);
      EXPECT_EQ(lift->y, 100.0f);
    }
  }
  const std::vector<int> want = {2, 4, 8, 6, 2, 4, 8, 6, 2};
  EXPECT_EQ(turns, want);
}

TEST_F(LiftTest, LineLiftAtSpeedThreeNeverTurnsAndFalls) {
  LineLift* lift = BuildRailLoop(3.0f);
  FirstRide(*lift);
  // From x 100 in steps of 3 it lands exactly only on the piece at 220 (frame 40): no bend,
  // no start piece. 51 frames after that last piece it leaves the rail.
  int fellAt = 0;
  for (int frame = 1; frame <= 120 && fellAt == 0; ++frame) {
    ObjectFrame(*lift);
    if (lift->mode == 10) fellAt = frame;
    if (fellAt == 0) {
      ASSERT_EQ(lift->mode, 6) << "frame " << frame;
    }
  }
  EXPECT_EQ(fellAt, 91);
  EXPECT_GT(lift->x, 260.0f);  // it ran straight past the bend
  const float y = lift->y;
  ObjectFrame(*lift);
  EXPECT_FLOAT_EQ(lift->vy, 0.1f);
  EXPECT_FLOAT_EQ(lift->y, y + 0.1f);
  EXPECT_FLOAT_EQ(lift->vx, 3.0f);  // falls on with its last sideways speed
}

TEST_F(LiftTest, LineLiftPushesHerBackOffAWall) {
  struct Case {
    int wallHit, stuck;
    float wantX;
  };
  // Riding left at speed 2: carried 2 to the left, or pushed 5 x 2 back to the right.
  const Case cases[] = {{0, 0, 498.0f}, {1, 0, 510.0f}, {0, 1, 508.0f}, {1, 1, 510.0f}};
  for (const Case& c : cases) {
    ResetObjectWorld();
    auto* lift = static_cast<LineLift*>(CreateEnemyObject(300.0f, 300.0f, 24, 0, 2.0f, 0, 0));
    lift->Update();  // waiting: takes its speed
    lift->mode = 4;
    lift->riding = 1;
    PlacePlayer(500.0f, 0.0f);
    Player.wallHit = static_cast<uint8_t>(c.wallHit);
    Player.stuck = static_cast<uint8_t>(c.stuck);
    lift->Update();
    EXPECT_FLOAT_EQ(Player.x, c.wantX) << c.wallHit << c.stuck;
    EXPECT_EQ(Player.stuck, 0);
  }
}

// On a stage: she drops onto a lift and rides it for five seconds without falling off.
TEST(LiftStage, SheRidesEachLift) {
  struct Case {
    int kind;
    float speed;
    bool sinks;  // the lift goes down under her for good
  };
  const Case cases[] = {{20, 2.0f, false}, {22, 1.5f, false}, {21, 1.0f, true}, {24, 2.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StageRunner run;
    std::vector<std::string> rows = OpenRows();
    rows[6][8] = 'P';
    rows[9][8] = 'L';
    FixtureStage stage = GimmickStage(rows, {{'L', {0, 0, c.kind, 0, c.speed}}});
    if (c.kind == 24) {
      // A start piece in the lift's own cell (it moves one tile right) and a straight rail on.
      stage.maps[0].objects.push_back({8, 9, 58});
      for (int col = 10; col < 20; ++col) stage.maps[0].objects.push_back({static_cast<float>(col), 9, 55});
    }
    run.Load(stage);
    cEnemyObjectBase* lift = nullptr;
    for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
      if (o->solidTop == 1) lift = o;
    }
    ASSERT_NE(lift, nullptr);
    int frames = 0;
    while (!(Player.onGround == 1 && Player.boxBottom == lift->boxTop) && frames < 120) {
      run.Step(1);
      ++frames;
    }
    ASSERT_LT(frames, 120) << "she never landed on it";
    const float offset = lift->x - Player.posX;
    const float startY = lift->y;
    float lowest = Player.posY, highest = Player.posY;
    for (int i = 0; i < 300; ++i) {
      run.Step(1);
      if ((c.sinks && lift->boxTop > 470.0f) || lift->mode == 10) break;
      ASSERT_NEAR(Player.boxBottom, lift->boxTop, 2.5f) << "frame " << i;
      // The swinging lift steps by its speed before the patrol changes it and moves her by the
      // changed one: she slides up to 0.1 per frame on it, back and forth over each swing.
      ASSERT_NEAR(lift->x - Player.posX, offset, 5.0f) << "frame " << i;
      lowest = std::max(lowest, Player.posY);
      highest = std::min(highest, Player.posY);
    }
    if (c.kind == 22) {
      EXPECT_GT(lowest - highest, 15.0f);  // up and down with it
    }
    if (c.sinks) {
      EXPECT_GT(lift->y, startY + 100.0f);  // down to the floor with her
    }
    if (c.kind == 24) {
      EXPECT_GT(lift->x, 400.0f);  // the rail lift set off to the right
    }
  }
}

}  // namespace

}  // namespace gimmicks_lifts_test
}  // namespace
