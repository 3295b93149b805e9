// Hazards: the spring table, spike edges, extending spikes, burners with ice and fire,
// quicksand clamps and the spiked ball.
#include "GimmickWorld.h"
#include "enemies/Hazards.h"

namespace {
namespace gimmicks_hazards_test {

namespace {

using HazardTest = GimmickTest;

TEST_F(HazardTest, SpringThrowsByItsStrength) {
  struct Case {
    int mode;
    int motion, wantMotion;
    float wantVy;  // 0: not thrown
  };
  const Case cases[] = {
      {0, 0, 0, -17.0f},  {1, 1, 1, -22.0f},  {2, 0, 0, -28.0f},
      {2, 12, 8, -28.0f}, {0, 13, 9, -17.0f}, {3, 13, 9, 0.0f},  // other modes only stand her up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " motion " << c.motion);
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* spring = CreateEnemyObject(300.0f, 300.0f, 61, c.mode, 0.0f, 0, 0);
    StandPlayerOn(*spring);
    Player.motion = c.motion;
    Player.onGround = 1;
    Player.vy = 0.0f;
    spring->Collide();
    EXPECT_EQ(Player.motion, c.wantMotion);
    EXPECT_EQ(Player.vy, c.wantVy);
    const bool thrown = c.wantVy != 0.0f;
    EXPECT_EQ(Player.onGround, thrown ? 0 : 1);
    EXPECT_EQ(spring->graphic, thrown ? 10 : 0);
    if (thrown) {
      EXPECT_EQ(Player.jumpHoldFrames, 16 + 4);  // her hold base plus 4: Jump cannot stretch it
    }
  }
  // Factory kinds 62 and 63 are the medium and strong springs; one pixel of air throws nothing.
  ResetObjectWorld();
  cEnemyObjectBase* strong = CreateEnemyObject(300.0f, 300.0f, 63, 0, 0.0f, 0, 0);
  StandPlayerOn(*strong, 1.0f);
  Player.vy = 0.5f;
  strong->Collide();
  EXPECT_EQ(Player.vy, 0.5f);
  StandPlayerOn(*strong);
  strong->Collide();
  EXPECT_EQ(Player.vy, -28.0f);
}

TEST(HazardStage, SpringThrowsHerUp) {
  StageRunner run;
  std::vector<std::string> rows = OpenRows();
  rows[8][8] = 'P';
  rows[12][8] = 'S';
  run.Load(GimmickStage(rows, {{'S', {0, 0, 61}}}));
  float highest = 1000.0f;
  bool thrown = false;
  for (int i = 0; i < 90; ++i) {
    run.Step(1);
    if (Player.vy < -16.0f) thrown = true;
    if (thrown) highest = std::min(highest, Player.posY);
  }
  EXPECT_TRUE(thrown);
  // 17 up, slowed by her gravity: far above the jump of 6 that a stomp gives.
  EXPECT_LT(highest, 440.0f - 200.0f);
}

TEST_F(HazardTest, SpikeEdges) {
  struct Case {
    int kind;
    const char* side;  // where she meets the spike
    float offset;      // how far beyond the edge that still hurts
    int wantDamage;
  };
  const Case cases[] = {
      {64, "below", 4.0f, 1},  {64, "below", 4.5f, 0},  {64, "above", 0.0f, 1}, {64, "above", 0.5f, 0},
      {68, "above", 2.0f, 10}, {68, "above", 2.5f, 0},  {68, "below", 4.0f, 10}, {65, "right", 0.0f, 1},
      {65, "right", 0.5f, 0},  {69, "right", 0.0f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.side << " " << c.offset);
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* spike = CreateEnemyObject(300.0f, 300.0f, c.kind, 0, 0.0f, 0, 0);
    spike->Collide();  // its box by placement: 2 and 8 are 40 x 34, 4 and 6 are 34 x 40
    const std::string side = c.side;
    if (side == "below") PlacePlayer(300.0f, spike->boxBottom + c.offset + 30.0f);
    if (side == "above") PlacePlayer(300.0f, spike->boxTop - c.offset - 30.0f);
    if (side == "right") PlacePlayer(spike->boxRight + c.offset + 12.0f, 300.0f);
    spike->Collide();
    EXPECT_EQ(3 - Player.life, c.wantDamage);
  }
}

TEST_F(HazardTest, ExtendingSpikesRhythm) {
  struct Case {
    int extra, wait, step, fullAfter, hold;
  };
  const Case cases[] = {{0, 120, 2, 100, 180}, {1, 60, 4, 50, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    ResetObjectWorld();
    StageState.frameCount = 1;  // never a multiple of the period: the wait is not restarted
    cEnemyObjectBase* spike = CreateEnemyObject(300.0f, 300.0f, 93, 0, 0.0f, c.extra, 0);
    int frame = 0;
    while (spike->param == 0 && frame < 1000) {
      ObjectFrame(*spike);
      ++frame;
      EXPECT_EQ(spike->halfWidth, 40);
    }
    EXPECT_EQ(frame, c.wait + 1);
    int extending = 0;
    while (spike->halfWidth < 240 && extending < 1000) {
      ObjectFrame(*spike);
      ++extending;
    }
    EXPECT_EQ(extending, c.fullAfter);
    while (spike->param == 1 && extending < 1000) {
      ObjectFrame(*spike);
      ++extending;
      EXPECT_EQ(spike->halfWidth, 240);
    }
    EXPECT_EQ(extending, c.hold + 1);
  }
  // A frame count on a multiple of the period restarts the wait.
  ResetObjectWorld();
  cEnemyObjectBase* spike = CreateEnemyObject(300.0f, 300.0f, 93, 0, 0.0f, 1, 0);
  StageState.frameCount = 160;
  for (int i = 0; i < 100; ++i) ObjectFrame(*spike);
  EXPECT_EQ(spike->param, 0);
  // Any other rhythm holds it still.
  cEnemyObjectBase* frozen = CreateEnemyObject(300.0f, 300.0f, 93, 0, 0.0f, 2, 0);
  for (int i = 0; i < 300; ++i) ObjectFrame(*frozen);
  EXPECT_EQ(frozen->param, 0);
  EXPECT_EQ(frozen->halfWidth, 20);
}

TEST_F(HazardTest, ExtendingSpikeHurtsAlongItsLength) {
  struct Case {
    int kind;  // 91 down, 92 left, 93 right, 94 up
    float dx, dy;
    bool hurts;
  };
  // Fully out (240): the reach of each direction and one step beyond it.
  const Case cases[] = {
      {93, 231.0f, 0.0f, true}, {93, 232.0f, 0.0f, false}, {93, -19.0f, 0.0f, true}, {93, 0.0f, 10.0f, true},
      {93, 0.0f, 10.5f, false}, {92, -231.0f, 0.0f, true}, {92, -232.0f, 0.0f, false}, {91, 0.0f, 240.0f, true},
      {91, 0.0f, 240.5f, false}, {94, 0.0f, -240.0f, true}, {94, 9.5f, -100.0f, true}, {94, 10.0f, -100.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " at " << c.dx << ", " << c.dy);
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* spike = CreateEnemyObject(300.0f, 300.0f, c.kind, 0, 0.0f, 0, 0);
    spike->halfWidth = 240;
    PlacePlayer(300.0f + c.dx, 300.0f + c.dy);
    spike->Collide();
    EXPECT_EQ(Player.life, c.hurts ? 2 : 3);
  }
}

TEST_F(HazardTest, BurnerCyclesAndReactsToIceAndFire) {
  cEnemyObjectBase* burner = CreateEnemyObject(300.0f, 300.0f, 72, 1, 0.0f, 0, 0);
  int offFrames = 0, onFrames = 0, frame = 0;
  while (burner->graphic == 0 && frame < 1000) {
    ObjectFrame(*burner);
    ++frame;
    ++offFrames;
  }
  while (burner->graphic == 1 && frame < 1000) {
    ObjectFrame(*burner);
    ++frame;
    ++onFrames;
  }
  EXPECT_EQ(offFrames, 120);  // lit in its 120th frame, out again in the 180th after that
  EXPECT_EQ(onFrames, 180);

  // Lit, it hurts a centre strictly inside its 20 x 80 box.
  while (burner->graphic == 0) ObjectFrame(*burner);
  PlacePlayer(309.5f, burner->y + 39.5f);
  burner->Collide();
  EXPECT_EQ(Player.life, 2);
  InitPlayer();
  PlacePlayer(310.0f, burner->y);
  burner->Collide();
  EXPECT_EQ(Player.life, 3);

  // Ice within 30 puts it out for good, with six sparks; Fire relights it, burning without pause.
  ActivateBullet(5, 3, 329.5f, burner->y, 1);
  burner->Collide();
  EXPECT_EQ(burner->mode, 3);
  EXPECT_EQ(CountActiveEffects(20), 6);
  ObjectLists::PlayerBulletPool[5]->active = 0;
  for (int i = 0; i < 600; ++i) ObjectFrame(*burner);
  EXPECT_EQ(burner->graphic, 0);
  ActivateBullet(5, 1, 330.0f, burner->y, 1);  // 30 away: too far
  burner->Collide();
  EXPECT_EQ(burner->mode, 3);
  ActivateBullet(5, 1, 300.0f, burner->y + 29.0f, 1);
  burner->Collide();
  EXPECT_EQ(burner->mode, 0);
  EXPECT_EQ(CountActiveEffects(33), 1);
  ObjectLists::PlayerBulletPool[5]->active = 0;
  for (int i = 0; i < 600; ++i) {
    ObjectFrame(*burner);
    ASSERT_EQ(burner->graphic, 1) << i;
  }
}

TEST_F(HazardTest, QuicksandClampsHerSpeed) {
  struct Case {
    float vy, want;
  };
  // Sinking speed 1.0: a fall over 5 stops, more than 3 becomes 2, a jump over 4 becomes 3.
  const Case cases[] = {{9.0f, 0.0f}, {5.0f, 2.0f}, {3.5f, 2.0f}, {3.0f, 3.0f},
                        {0.5f, 0.5f}, {-4.0f, -4.0f}, {-4.5f, -3.0f}, {-12.0f, -3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* sand = CreateEnemyObject(300.0f, 300.0f, 95, 0, 1.0f, 0, 0);
    PlacePlayer(300.0f, 260.0f);  // her feet 10 into it
    Player.vy = c.vy;
    Player.jumpHoldLimit = 8;
    Player.jumpHoldFrames = 5;
    Player.inAir = 1;
    sand->Collide();
    EXPECT_EQ(Player.vy, c.want);
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_EQ(Player.inAir, 0);
    EXPECT_EQ(Player.jumpHoldLimit, 0);
    EXPECT_EQ(Player.jumpHoldFrames, 0);
  }
  // Disabled by its parameter, or out of reach: nothing.
  for (int param : {1, 0}) {
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* sand = CreateEnemyObject(300.0f, 300.0f, 95, 0, 1.0f, 0, param);
    PlacePlayer(300.0f, param == 0 ? 250.0f : 260.0f);  // param 0: her feet just on its top
    Player.vy = 9.0f;
    sand->Collide();
    EXPECT_EQ(Player.vy, 9.0f);
  }
}

TEST(HazardStage, SheSinksSlowlyInQuicksand) {
  StageRunner run;
  std::vector<std::string> rows = OpenRows();
  rows[6][8] = 'P';
  for (int col = 5; col < 12; ++col) rows[12][static_cast<size_t>(col)] = 'Q';
  run.Load(GimmickStage(rows, {{'Q', {0, 0, 95, 0, 1.0f}}}));
  bool inSand = false;
  float lastY = 0.0f;
  for (int i = 0; i < 200; ++i) {
    run.Step(1);
    if (!inSand && Player.boxBottom > 440.0f) {
      inSand = true;
      lastY = Player.posY;
      continue;
    }
    if (inSand && Player.boxBottom < 480.0f) {
      EXPECT_EQ(Player.onGround, 1) << i;
      EXPECT_LE(Player.vy, 3.0f) << i;  // at most the sinking speed plus 2
      EXPECT_LE(Player.posY - lastY, 3.5f) << i;
    }
    lastY = Player.posY;
  }
  EXPECT_TRUE(inSand);
  EXPECT_EQ(Player.boxBottom, 480.0f);  // sank to the floor beneath
}

TEST_F(HazardTest, SpikedBall) {
  // A lifetime of 300 collided frames ends in a burst; 0 lives on.
  cEnemyObjectBase* timed = CreateEnemyObject(300.0f, 300.0f, 149, 300, 0.0f, 0, 0);
  cEnemyObjectBase* forever = CreateEnemyObject(600.0f, 300.0f, 149, 0, 0.0f, 0, 0);
  for (int i = 1; i <= 300; ++i) {
    timed->Collide();
    forever->Collide();
    ASSERT_EQ(timed->isDead, i == 300 ? 1 : 0) << i;
  }
  EXPECT_EQ(CountActiveEffects(20), 1);
  for (int i = 0; i < 1000; ++i) forever->Collide();
  EXPECT_EQ(forever->isDead, 0);

  struct Case {
    int extra;
    float distance;
    int wantDamage;
  };
  const Case cases[] = {{0, 17.5f, 1}, {1, 0.0f, 1}, {2, 17.5f, 10}, {3, 0.0f, 0}, {2, 18.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "extra " << c.extra << " at " << c.distance);
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* ball = CreateEnemyObject(300.0f, 300.0f, 149, 0, 0.0f, c.extra, 0);
    PlacePlayer(300.0f, 300.0f + c.distance);
    ball->Collide();
    EXPECT_EQ(3 - Player.life, c.wantDamage);
  }
}

}  // namespace

}  // namespace gimmicks_hazards_test
}  // namespace
