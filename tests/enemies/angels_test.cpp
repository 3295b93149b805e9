// The angels: the white shooter's alternating sides and its window, the homing white one, the
// black chaser that flees faster when hurt, the blue diver, the orange bomb's two rings, the red
// charger, the white girl's one-sided volley, the red girl's parallel shots, the ring casters'
// cycle, the variants that hang still, flight through walls, and the pictures' rows and facing.
#include <cmath>

#include "MidBossWorld.h"
#include "enemies/Angels.h"

namespace {
namespace angels_test {

namespace {

using AngelTest = GimmickTest;

template <class T = cEnemyObjectBase>
T* MakeAngel(int kind, float x, float y, float speed, int direction, int extra = 0, int mode = 0) {
  // Placed by the factory (which lifts it 21 px to stand on its cell), then put at (x, y).
  cEnemyObjectBase* o = CreateEnemyObject(x, y, kind, mode, speed, extra, direction);
  o->x = x;
  o->y = y;
  return static_cast<T*>(o);
}


// ---- the white winged angel ----

// Extra 0: flies along its direction; casts on 45, 90, 135 ...; shots alternate right and left
// starting right; outside the view's height window the cast still comes, no shot and no flip.
TEST_F(AngelTest, WhiteShooterAlternatesInsideTheWindow) {
  auto* angel = MakeAngel<Tensi_Kimousa_siro>(150, 400.0f, 300.0f, 1.0f, 0x4000);
  const std::vector<Made> shots = RunAndCollect(*angel, 135);
  EXPECT_FLOAT_EQ(angel->y, 300.0f + 135.0f * 1.0f);  // straight down at 1 px a frame
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].timer, 45);
  EXPECT_EQ(shots[0].object->angle, 0);
  EXPECT_EQ(shots[1].object->angle, 0x8000);
  EXPECT_EQ(shots[2].object->angle, 0);
  EXPECT_EQ(shots[0].object->mode, 18);
  EXPECT_EQ(shots[0].object->spawnSpeed, 3.0f);
  EXPECT_EQ(angel->shotAngle, 0x8000);
  EXPECT_EQ(ActiveEffects(9).size(), 3u);

  struct Case {
    float cameraY;
    bool shoots;
  };
  // The angel at y 300 after its frame: window camera y - 100 <= y < camera y + 700.
  for (const Case& c : {Case{400.0f, true}, Case{400.5f, false}, Case{-399.0f, true}, Case{-400.0f, false}}) {
    SCOPED_TRACE(c.cameraY);
    ResetObjectWorld();
    auto* a = MakeAngel<Tensi_Kimousa_siro>(150, 400.0f, 300.0f, 0.0f, 0);
    a->shotAngle = 0x8000;
    CameraState.y = c.cameraY;
    a->stateTimer = 44;
    const std::vector<Made> s = RunAndCollect(*a, 1);
    EXPECT_EQ(s.size(), c.shoots ? 1u : 0u);
    EXPECT_EQ(a->shotAngle, c.shoots ? 0 : 0x8000);
    EXPECT_EQ(ActiveEffects(9).size(), 1u);
  }
}

// Extra 1: homes on her and aims a shot every 150 frames, wherever the view is.
TEST_F(AngelTest, HomingWhiteAimsEvery150) {
  auto* angel = MakeAngel<Tensi_Kimousa_siro>(150, 400.0f, 300.0f, 0.0f, 0x8000, 1);
  PlacePlayer(400.0f, 900.0f);  // straight below
  CameraState.y = 5000.0f;
  const std::vector<Made> shots = RunAndCollect(*angel, 300);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].timer, 150);
  EXPECT_EQ(shots[1].timer, 300);
  EXPECT_EQ(shots[0].object->angle, 0x4000);
  EXPECT_EQ(angel->shotAngle, 0x4000);
  EXPECT_EQ(angel->param, 0x4000);  // the direction to her, written by the homing step
}

// ---- the black winged angel ----

// It aims 30 px below her on frame 1 and every 80th; each hurt in mode 0 makes it flee at 1 px a
// frame more, straight away from her, for 150 frames; a respawn restores its speed.
TEST_F(AngelTest, BlackChaserFleesFasterEachHurt) {
  auto* angel = MakeAngel<Tensi_Kimousa_kuro>(151, 400.0f, 300.0f, 2.0f, 0);
  PlacePlayer(600.0f, 270.0f);  // 30 px below her is level with it: straight right
  angel->Update();
  EXPECT_EQ(angel->graphic, 1);
  EXPECT_EQ(angel->angle, 0);
  EXPECT_FLOAT_EQ(angel->x, 402.0f);
  for (int hurt = 1; hurt <= 3; ++hurt) {
    SCOPED_TRACE(hurt);
    angel->invincibleFrames = 15;
    angel->Update();
    EXPECT_EQ(angel->mode, 1);
    EXPECT_EQ(angel->graphic, 0);
    EXPECT_EQ(angel->vx, 2.0f + static_cast<float>(hurt));
    EXPECT_EQ(angel->angle, 0x8000);  // away from her: she is to its right
    angel->invincibleFrames = 15;     // hurts while it flees change nothing
    for (int i = 0; i < 149; ++i) angel->Update();
    EXPECT_EQ(angel->mode, 1);
    angel->Update();
    EXPECT_EQ(angel->mode, 0);
    angel->invincibleFrames = 0;
    PlacePlayer(angel->x + 200.0f, angel->y - 30.0f);
  }
  ReturnObjectToSpawn(*angel);
  EXPECT_EQ(angel->vx, 2.0f);
}

// ---- the blue winged angel ----

// Level with her (|dx| below 10) it turns down toward her side of its height, hangs 30 frames,
// then flies straight on.
TEST_F(AngelTest, BlueDivesWhenLevel) {
  struct Case {
    float dx, dy;
    int mode, angle;
  };
  const Case cases[] = {{9.9f, 100.0f, 1, 0x4000}, {-9.9f, -100.0f, 1, 0xC000}, {10.0f, 100.0f, 0, 0},
                        {0.0f, 0.0f, 1, 0x4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << " " << c.dy);
    ResetObjectWorld();
    auto* angel = MakeAngel(152, 400.0f, 300.0f, 0.0f, 0);
    PlacePlayer(400.0f + c.dx, 300.0f + c.dy);
    angel->Update();
    EXPECT_EQ(angel->mode, c.mode);
    if (c.mode == 1) {
      EXPECT_EQ(angel->angle, c.angle);
      EXPECT_EQ(angel->stateTimer, 0);
    }
  }
  ResetObjectWorld();
  auto* angel = MakeAngel(152, 400.0f, 300.0f, 3.0f, 0x8000);
  PlacePlayer(397.0f, 600.0f);
  angel->Update();  // 397 - 400 after its step: level
  ASSERT_EQ(angel->mode, 1);
  const float y = angel->y;
  for (int i = 0; i < 30; ++i) angel->Update();
  EXPECT_EQ(angel->y, y);
  angel->Update();
  EXPECT_FLOAT_EQ(angel->y, y + 3.0f);
}

// ---- the orange winged angel ----

// Close to her it stops, sparks, and on frames 61 and 62 fires a ring of twelve; it is gone on
// 62 with no coin.
TEST_F(AngelTest, OrangeBombsTwiceAndVanishes) {
  auto* angel = MakeAngel(153, 400.0f, 300.0f, 1.0f, 0);
  PlacePlayer(500.0f, 300.0f);
  angel->Update();
  EXPECT_EQ(angel->mode, 1);
  EXPECT_EQ(angel->magicKind, 11);
  EXPECT_EQ(angel->carriesMagic, 1);
  const float x = angel->x;
  const std::vector<Made> shots = RunAndCollect(*angel, 62);
  EXPECT_EQ(angel->x, x);
  ASSERT_EQ(shots.size(), 24u);
  for (std::size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(shots[i].timer, i < 12 ? 61 : 62);
    EXPECT_EQ(shots[i].object->angle, 0x1555 * static_cast<int>(i % 12 + 1));
    EXPECT_EQ(shots[i].object->mode, 19);
  }
  EXPECT_EQ(angel->isDead, 1);
  EXPECT_EQ(CountKind(100), 0);
  EXPECT_EQ(ActiveEffects(48).size(), 13u);  // 0, 5 ... 60
}

// Shot before frame 61 of its stop: its coin falls and no ring comes.
TEST_F(AngelTest, OrangeShotEarlyDropsItsCoinOnly) {
  auto* angel = MakeAngel(153, 400.0f, 300.0f, 1.0f, 0);
  PlacePlayer(500.0f, 300.0f);
  RunAndCollect(*angel, 40);
  ActivateBullet(1, 1, angel->x, angel->y, 1);
  angel->Collide();
  const std::vector<Made> shots = RunAndCollect(*angel, 70);
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(CountKind(100), 1);
  EXPECT_EQ(angel->isDead, 1);
}

// ---- the red winged angel ----

TEST_F(AngelTest, RedChargesOnceHurt) {
  auto* angel = MakeAngel(154, 400.0f, 300.0f, 2.0f, 0, 5);  // a hanging one still reacts
  PlacePlayer(400.0f, 470.0f);  // 30 below her: straight down from it
  angel->Update();
  EXPECT_FLOAT_EQ(angel->x, 400.0f);
  angel->invincibleFrames = 15;
  angel->Update();
  EXPECT_EQ(angel->mode, 1);
  EXPECT_EQ(angel->graphic, 1);
  EXPECT_EQ(angel->angle, 0x4000);
  EXPECT_FLOAT_EQ(angel->vx, 0.1f);
  for (int i = 0; i < 200; ++i) angel->Update();
  EXPECT_LT(angel->vx, 8.0f + 0.1f);
  EXPECT_GE(angel->vx, 8.0f);
  EXPECT_EQ(angel->angle, 0x4000);
}

// ---- the girl angels ----

// The white girl stops at her height after frame 120 and drops 8 arrows from 60 to 200, all to
// the side she was on when the volley began, each from the last sparkle point.
TEST_F(AngelTest, WhiteGirlVolleyGoesOneWay) {
  auto* girl = MakeAngel<Tensi_Girl_siro>(155, 400.0f, 300.0f, 0.0f, 0);
  PlacePlayer(300.0f, 380.0f);  // left, 80 below
  RunAndCollect(*girl, 120);
  EXPECT_EQ(girl->mode, 0);
  girl->Update();
  ASSERT_EQ(girl->mode, 1);
  EXPECT_EQ(girl->arrowSpeed, -12);
  PlacePlayer(700.0f, 300.0f);  // she crosses over: nothing changes
  const std::vector<Made> arrows = RunAndCollect(*girl, 201);
  ASSERT_EQ(arrows.size(), 8u);
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    EXPECT_EQ(arrows[i].timer, 60 + 20 * static_cast<int>(i));
    EXPECT_EQ(arrows[i].object->spawnSpeed, -12.0f);
    EXPECT_EQ(arrows[i].object->mode, 6);
  }
  EXPECT_EQ(ActiveEffects(42).size(), 5u);  // 55, 85, 115, 145, 175
  EXPECT_EQ(arrows.back().object->spawnX, 400.0f + static_cast<float>(girl->shotOffsetX));
  EXPECT_EQ(girl->mode, 0);
  EXPECT_EQ(girl->magicKind, 13);
}

// The red girl: at her height after 140 she stands; on 55 six sparkles round her, on 60 six
// parallel shots from the same points toward her.
TEST_F(AngelTest, RedGirlParallelShots) {
  auto* girl = MakeAngel<Tensi_Girl_aka>(156, 400.0f, 300.0f, 0.0f, 0);
  PlacePlayer(400.0f, 1000.0f);
  girl->mode = 1;
  const std::vector<Made> shots = RunAndCollect(*girl, 81);
  EXPECT_EQ(ActiveEffects(42).size(), 6u);
  ASSERT_EQ(shots.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    const int a = 0x2AAA * (k + 1);
    EXPECT_EQ(shots[k].timer, 60);
    EXPECT_EQ(shots[k].object->angle, 0x4000);
    EXPECT_EQ(shots[k].object->spawnSpeed, 0.05f);
    EXPECT_EQ(shots[k].object->spawnX, std::trunc(400.0f + 60.0f * LunaMath::CosA(a)));
  }
  EXPECT_EQ(girl->aimAngle, 0x4000);
  EXPECT_EQ(girl->mode, 0);
}

// The ring casters fire on 60, then every 300 frames; the yellow one 8 at 0x2000 k, the black
// one 4 homing shots down, left, up and right.
TEST_F(AngelTest, RingsOnTheirCycle) {
  struct Case {
    int kind, type, count, step;
  };
  for (const Case& c : {Case{157, 18, 8, 0x2000}, Case{158, 35, 4, 0x4000}}) {
    SCOPED_TRACE(c.kind);
    ResetObjectWorld();
    auto* girl = MakeAngel(c.kind, 400.0f, 300.0f, 0.0f, 0);
    const std::vector<Made> shots = RunAndCollect(*girl, 700);
    ASSERT_EQ(shots.size(), 3u * static_cast<std::size_t>(c.count));
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i].timer, 60);  // the timer restarts at 300
      EXPECT_EQ(shots[i].object->mode, c.type);
      EXPECT_EQ(shots[i].object->angle, (c.step * static_cast<int>(i % c.count + 1)) & 0xFFFF);
      EXPECT_EQ(shots[i].object->spawnSpeed, 2.0f);
    }
  }
}

// The ring frames counted from creation: 60, 360, 660.
TEST_F(AngelTest, RingFramesFromCreation) {
  auto* girl = MakeAngel(157, 400.0f, 300.0f, 0.0f, 0);
  std::vector<int> frames;
  for (int f = 1; f <= 700; ++f) {
    const std::size_t before = ObjectLists::EnemyObjects.size();
    girl->Update();
    if (ObjectLists::EnemyObjects.size() > before) frames.push_back(f);
  }
  EXPECT_EQ(frames, (std::vector<int>{60, 360, 660}));
}

// A variant other than 0 (1 too, but for the white winged one) hangs still and never carries
// magic; the orange one ignores it.
TEST_F(AngelTest, OtherVariantsHangStill) {
  for (int kind = 150; kind <= 158; ++kind) {
    SCOPED_TRACE(kind);
    ResetObjectWorld();
    auto* angel = MakeAngel(kind, 400.0f, 300.0f, 3.0f, 0, 7);
    PlacePlayer(2000.0f, 300.0f);
    const std::vector<Made> shots = RunAndCollect(*angel, 400);
    if (kind == 153) {
      EXPECT_NE(angel->x, 400.0f);
      continue;
    }
    EXPECT_EQ(angel->x, 400.0f);
    EXPECT_EQ(angel->y, 300.0f);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(angel->carriesMagic, 0);
  }
}

// Walls and floors do not stop an angel: its contact step is empty.
TEST_F(AngelTest, FliesThroughWalls) {
  auto* angel = MakeAngel(152, 400.0f, 300.0f, 3.0f, 0);
  for (float cx = 380.0f; cx <= 480.0f; cx += 40.0f) AddChip(cx, 300.0f);
  for (int i = 0; i < 40; ++i) {
    angel->Update();
    angel->Collide();
  }
  EXPECT_FLOAT_EQ(angel->x, 400.0f + 3.0f * 40.0f);
  EXPECT_EQ(angel->hitWall, 0);
}

// ---- pictures ----

TEST(AngelPictures, RowsFramesAndFacing) {
  StageRunner run;
  struct Case {
    int kind, graphic, angle, counter;
    float sx, sy, w, h, dx, dy;
    int counterAfter;
  };
  // At (400, 300) with the camera at (100, 50).
  const Case cases[] = {
      {150, 0, 0, 34, 78 * 4 + 390, 0, 78, 83, 261, 209, 34},
      {150, 0, 0x4000, 34, 78 * 4, 0, 78, 83, 261, 209, 34},   // straight down faces left
      {150, 0, 0xC000, 35, 0, 0, 78, 83, 261, 209, 0},         // straight up too; 35 wraps
      {150, 0, 0xC001, 7, 78 + 390, 0, 78, 83, 261, 209, 7},
      {150, 0, 0x3FFF, 7, 78 + 390, 0, 78, 83, 261, 209, 7},
      {151, 0, 0x8000, 0, 0, 83, 78, 83, 261, 209, 0},
      {151, 1, 0x8000, 0, 0, 898, 78, 83, 261, 209, 0},
      {152, 0, 0, 0, 390, 166, 78, 83, 261, 209, 0},
      {153, 0, 0, 0, 390, 249, 78, 83, 261, 209, 0},
      {154, 0, 0, 0, 390, 332, 78, 83, 261, 209, 0},
      {154, 1, 0, 0, 390, 815, 78, 83, 261, 209, 0},
      {155, 0, 0, 27, 80 * 3 + 320, 415, 80, 100, 260, 200, 27},
      {156, 0, 0x8000, 28, 0, 515, 80, 100, 260, 200, 0},
      {157, 0, 0x4000, 7, 80, 615, 80, 100, 260, 200, 7},
      {158, 0, 0, 0, 320, 715, 80, 100, 260, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " graphic " << c.graphic << " angle " << c.angle);
    ResetObjectWorld();
    SlotSprite(19)->ResetBuffer();
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    cEnemyObjectBase* a = CreateEnemyObject(400.0f, 300.0f, c.kind, 0, 0.0f, 0, 0);
    a->x = 400.0f;
    a->y = 300.0f;
    a->graphic = c.graphic;
    a->angle = c.angle;
    a->animCounter = c.counter;
    a->Draw();
    const std::vector<QuadRecord> q = StageRunner::Quads(19);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].sw, c.w);
    EXPECT_FLOAT_EQ(q[0].sh, c.h);
    EXPECT_FLOAT_EQ(q[0].x, c.dx);
    EXPECT_FLOAT_EQ(q[0].y, c.dy);
    EXPECT_EQ(a->animCounter, c.counterAfter);
  }
  SlotSprite(19)->ResetBuffer();
  ClearEnemyObjects();
}

}  // namespace

}  // namespace angels_test
}  // namespace
