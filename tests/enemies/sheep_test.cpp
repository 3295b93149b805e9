// The sheep: easing to its speed, turns, walls, hops and leaps, the knock-out tag the counting
// boss reads, its poses; and the spawner's rhythm.
#include <vector>

#include "GimmickWorld.h"
#include "core/SpriteSlots.h"
#include "enemies/Sheep.h"

namespace {
namespace sheep_test {

namespace {

HitujiShituji* AddSheep(float x, float y, int mode, float speed) {
  return static_cast<HitujiShituji*>(CreateEnemyObject(x, y, 160, mode, speed, 0, 0));
}

// A row of floor chips whose tops are at y 180, from x 0 to 800.
void AddFloor() {
  for (float cx = 20.0f; cx < 800.0f; cx += 40.0f) AddChip(cx, 200.0f);
}

class SheepTest : public GimmickTest {};

// Speed -2 from rest: -0.1 per frame, the game's float sum reaches the target on frame 20 and
// holds there; the first random draw (41 from state 1) turns it on frame 22.
TEST_F(SheepTest, EasesToItsSpeedAndTurnsOnTheFirstDraw) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ResetObjectWorld();
    HitujiShituji* s = AddSheep(300.0f, 100.0f, mode, -2.0f);
    float sum = 0.0f;
    for (int frame = 1; frame <= 21; ++frame) {
      s->Update();
      if (frame <= 20) sum -= 0.1f;
      EXPECT_FLOAT_EQ(s->targetSpeed, -2.0f);
      EXPECT_EQ(s->vx, sum) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(s->vx, -0.1f * 20.0f);
    s->Update();  // frame 22
    EXPECT_EQ(s->vx, 0.0f);
    EXPECT_EQ(s->targetSpeed, 2.0f);
    s->Update();
    EXPECT_FLOAT_EQ(s->vx, 0.1f);
  }
}

TEST_F(SheepTest, SpeedZeroNeverWalksAndStandsRight) {
  AddFloor();
  HitujiShituji* s = AddSheep(300.0f, 164.0f, 0, 0.0f);
  for (int i = 0; i < 300; ++i) ObjectFrame(*s);  // many turn draws, several of them turns
  EXPECT_EQ(s->vx, 0.0f);
  EXPECT_EQ(s->targetSpeed, 0.0f);
  EXPECT_FLOAT_EQ(s->x, 300.0f);
  EXPECT_EQ(s->onGround, 1);
  EXPECT_EQ(s->graphic, 0);
}

// Into a wall: vx reversed and cut to 1.5 %, then it eases back up the other way.
TEST_F(SheepTest, WallTurnsItAboutFromAlmostRest) {
  AddChip(80.0f, 110.0f);
  HitujiShituji* s = AddSheep(100.0f, 100.0f, 0, -2.0f);
  s->stateTimer = 1000;
  s->targetSpeed = -2.0f;
  s->vx = -2.0f;
  s->vy = 0.0f;
  s->CheckTerrain();
  EXPECT_EQ(s->hitWall, 1);
  EXPECT_EQ(s->vx, 2.0f * 0.015f);
  EXPECT_EQ(s->targetSpeed, 2.0f);
  EXPECT_EQ(s->vy, 0.0f);
  s->Update();
  EXPECT_EQ(s->vx, 2.0f * 0.015f + 0.1f);
}

// Mode 2 leaps on leaving the ground and becomes 3; 3 lands back into 2. Mode 1 hops only on
// the ground on multiples of 30 frames, when the draw is below 4000 (41 is).
TEST_F(SheepTest, LedgeLeapsAndHops) {
  HitujiShituji* s = AddSheep(300.0f, 100.0f, 2, -1.0f);
  s->stateTimer = 5;
  s->onGround = 0;
  s->Update();
  EXPECT_EQ(s->mode, 3);
  EXPECT_EQ(s->vy, -4.0f);
  EXPECT_FLOAT_EQ(s->y, 96.0f);
  s->onGround = 1;
  s->Update();
  EXPECT_EQ(s->mode, 2);

  struct HopCase {
    int timerBefore;
    uint8_t onGround;
    float vy;
  };
  const HopCase cases[] = {{29, 1, -4.0f}, {29, 0, 0.05f}, {30, 1, 0.05f}};
  for (const HopCase& c : cases) {
    SCOPED_TRACE(c.timerBefore);
    ResetObjectWorld();
    HitujiShituji* h = AddSheep(300.0f, 100.0f, 1, -1.0f);
    h->stateTimer = c.timerBefore;
    h->onGround = c.onGround;
    h->Update();
    EXPECT_EQ(h->vy, c.vy);
  }
}

TEST_F(SheepTest, WaitsUntilTheHeroineIsNear) {
  struct Case {
    float dx;
    int mode;
  };
  for (const Case& c : {Case{199.5f, 0}, Case{-199.0f, 0}, Case{200.0f, 4}, Case{-250.0f, 4}}) {
    SCOPED_TRACE(c.dx);
    ResetObjectWorld();
    HitujiShituji* s = AddSheep(300.0f, 100.0f, 4, -2.0f);
    s->stateTimer = 7;
    Player.posX = 300.0f + c.dx;
    s->Update();
    EXPECT_EQ(s->mode, c.mode);
    EXPECT_EQ(s->stateTimer, 8);
    EXPECT_FLOAT_EQ(s->x, 300.0f);  // nothing moves on the waking frame
    EXPECT_EQ(s->vy, 0.0f);
  }
}

// The pose from the motion; an unknown mode stands still but still poses.
TEST_F(SheepTest, PoseFromMotion) {
  struct Case {
    float vx, vy;
    uint8_t onGround;
    int before, after;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 2},  {-1, 0, 1, 0, 3},  {1, -1, 0, 0, 4}, {-1, -1, 0, 0, 5}, {1, 0, 0, 0, 6},
      {-1, 1, 0, 0, 7}, {0, 0, 1, 2, 0},   {0, 0, 1, 3, 3},  {0, 0, 0, 3, 1},   {0, 0, 0, 2, 2},
      {0, 0, 1, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vx << " " << c.vy << " " << int(c.onGround) << " " << c.before);
    ResetObjectWorld();
    HitujiShituji* s = AddSheep(300.0f, 100.0f, 7, 0.0f);
    s->stateTimer = 10;
    s->vx = c.vx;
    s->vy = c.vy;
    s->onGround = c.onGround;
    s->graphic = c.before;
    s->Update();
    EXPECT_EQ(s->graphic, c.after);
    EXPECT_FLOAT_EQ(s->x, 300.0f);
    EXPECT_FLOAT_EQ(s->y, 100.0f);
  }
}

// A stomp: 10000 for exactly one update, then 10010; harmless, no coins, gone after 80.
TEST_F(SheepTest, StompTagsOnceThenLater) {
  HitujiShituji* s = AddSheep(300.0f, 100.0f, 0, -2.0f);
  s->vx = 1.0f;
  s->stomped = 1;
  s->stateTimer = 0;
  s->Update();
  EXPECT_EQ(s->param, 10000);
  EXPECT_EQ(s->graphic, 8);
  EXPECT_EQ(s->hurtsPlayer, 0);
  EXPECT_EQ(s->stompable, 0);
  s->Update();
  EXPECT_EQ(s->param, 10010);
  for (int i = 0; i < 78; ++i) s->Update();
  EXPECT_EQ(s->stateTimer, 80);
  EXPECT_EQ(s->isDead, 0);
  s->Update();
  EXPECT_EQ(s->isDead, 1);
  EXPECT_EQ(s->param, 10010);
  EXPECT_EQ(CountKind(100), 0);
}

// A shot sheep is tagged by its drawing; a blink-skipped draw keeps 10000 a second frame.
TEST_F(SheepTest, ShotSheepTaggedWhenDrawn) {
  StageRunner run;
  ResetObjectWorld();
  HitujiShituji* s = AddSheep(300.0f, 100.0f, 0, -2.0f);
  s->vx = -1.0f;
  s->hp = 0.0f;
  s->invincibleFrames = 15;
  s->animCounter = 1;
  s->Update();  // the base death: coins
  EXPECT_EQ(s->param, 0);
  EXPECT_EQ(CountKind(100), 2);
  s->DrawFrame();  // counter 2: drawn
  EXPECT_EQ(s->param, 10000);
  EXPECT_EQ(s->graphic, 9);
  s->DrawFrame();  // counter 3: the blink skips the draw
  EXPECT_EQ(s->param, 10000);
  s->DrawFrame();
  EXPECT_EQ(s->param, 10010);
  ClearEnemyObjects();
}

// Cells: row and frame by pose, the counter wrapped first so a pose change keeps its strip.
TEST(SheepDraw, PosesAndCounterWraps) {
  StageRunner run;
  struct Case {
    int pose, counter;
    float sx, sy;
    int counterAfter;
  };
  const Case cases[] = {
      {0, 47, 224, 160, 47}, {0, 48, 0, 160, 0},     {1, 13, 64, 0, 13},   {2, 31, 224, 192, 31},
      {3, 40, 0, 32, 0},     {4, 89, 160, 256, 89},  {4, 90, 128, 256, 71}, {5, 95, 128, 96, 71},
      {6, 5, 256, 256, 5},   {6, 80, 224, 256, 0},   {7, 3, 256, 96, 3},   {8, 8, 64, 128, 8},
      {9, 9, 0, 128, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pose " << c.pose << " counter " << c.counter);
    ResetObjectWorld();
    SlotSprite(20)->ResetBuffer();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    HitujiShituji* s = AddSheep(300.0f, 200.0f, 0, 0.0f);
    s->graphic = c.pose;
    s->animCounter = c.counter;
    s->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(20);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, 32.0f);
    EXPECT_FLOAT_EQ(q[0].sh, 32.0f);
    EXPECT_FLOAT_EQ(q[0].x, 300.0f - 16.0f - 100.0f);
    EXPECT_FLOAT_EQ(q[0].y, 200.0f - 16.0f - 50.0f);
    EXPECT_EQ(q[0].argb, 0xFFFFFFFFu);
    EXPECT_EQ(s->animCounter, c.counterAfter);
  }
  SlotSprite(20)->ResetBuffer();
  ClearEnemyObjects();
}

TEST(SheepDraw, SpawnerPicture) {
  StageRunner run;
  ResetObjectWorld();
  SlotSprite(22)->ResetBuffer();
  CameraState.x = 100.0f;
  cEnemyObjectBase* sp = CreateEnemyObject(300.0f, 200.0f, 161, 0, -1.0f, 0, 120);
  EXPECT_FLOAT_EQ(sp->y, 140.0f);  // lifted 60 to stand on its cell's floor
  sp->Draw();
  const std::vector<QuadRecord> q = StageRunner::Quads(22);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 557.0f);
  EXPECT_FLOAT_EQ(q[0].sy, 35.0f);
  EXPECT_FLOAT_EQ(q[0].w, 80.0f);
  EXPECT_FLOAT_EQ(q[0].h, 160.0f);
  EXPECT_FLOAT_EQ(q[0].x, 300.0f - 20.0f - 100.0f);
  EXPECT_FLOAT_EQ(q[0].y, 140.0f - 80.0f);
  SlotSprite(22)->ResetBuffer();
  ClearEnemyObjects();
}

// The spawner's rhythm: from the delay on, every multiple of the interval; below 1, none.
TEST_F(SheepTest, SpawnerRhythm) {
  struct Case {
    int delay, interval;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {100, 120, {120, 240}}, {0, 50, {50, 100, 150, 200, 250}}, {130, 60, {180, 240}}, {0, 1, {}}, {0, 0, {}}, {0, -5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delay " << c.delay << " interval " << c.interval);
    ResetObjectWorld();
    cEnemyObjectBase* sp = CreateEnemyObject(300.0f, 200.0f, 161, 0, -1.0f, c.delay, c.interval);
    std::vector<int> seen;
    const int frames = c.interval == 1 ? 3 : 250;
    for (int f = 1; f <= frames; ++f) {
      const int before = CountKind(160);
      sp->Update();
      if (CountKind(160) > before) seen.push_back(sp->stateTimer);
    }
    if (c.interval == 1) {
      EXPECT_EQ(CountKind(160), 3);
    } else {
      EXPECT_EQ(seen, c.frames);
    }
    EXPECT_EQ(CountActiveEffects(68), CountKind(160));
  }
}

// Sheep come out at the picture's middle in the spawner's mode, at its speed minus rand() % 3
// (41, 18467, 6334 from state 1: minus 2, 2, 1).
TEST_F(SheepTest, SpawnedSheepTakeModeAndSpeed) {
  cEnemyObjectBase* sp = CreateEnemyObject(300.0f, 200.0f, 161, 2, -1.0f, 0, 1);
  for (int i = 0; i < 3; ++i) sp->Update();
  std::vector<float> speeds;
  for (cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o->kind != 160) continue;
    EXPECT_FLOAT_EQ(o->x, 320.0f);
    EXPECT_FLOAT_EQ(o->y, 140.0f);
    EXPECT_EQ(o->mode, 2);
    speeds.push_back(o->vx);
  }
  EXPECT_EQ(speeds, (std::vector<float>{-3.0f, -3.0f, -2.0f}));
}

}  // namespace

}  // namespace sheep_test
}  // namespace
