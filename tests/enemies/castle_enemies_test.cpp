// The castle enemies and pieces: the armour's body and blade tests and the harmless statue, the
// ghost and the Light magic, the maid's variants, the wall hand's reach and chase headings, the
// ladder grab and release, and the conveyor belt's carry, wall rows and picture pace.
#include <cmath>
#include <vector>

#include "GimmickWorld.h"
#include "core/Input.h"
#include "core/SpriteSlots.h"
#include "enemies/CastleEnemies.h"
#include "platform/CSprite2D.h"
#include "stage/PlayerInput.h"

namespace {
namespace castle_enemies_test {

namespace {

class CastleTest : public GimmickTest {};

Armor* AddArmor(int kind, float speed, int extra = 0) {
  auto* a = static_cast<Armor*>(CreateEnemyObject(300.0f, 300.0f, kind, 0, speed, extra, 0));
  a->x = 300.0f;
  a->y = 300.0f;
  a->RecomputeBox();  // 280..320 x 253..347
  return a;
}

// The body hurts only with her committed centre strictly inside its box.
TEST_F(CastleTest, ArmorBodyHurtsStrictlyInside) {
  struct Case {
    float px, py;
    bool hurts;
  };
  const Case cases[] = {{300.0f, 300.0f, true}, {319.9f, 346.9f, true}, {320.0f, 300.0f, false},
                        {300.0f, 253.0f, false}, {280.0f, 300.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.px << "," << c.py);
    ResetObjectWorld();
    InitPlayer();
    Armor* a = AddArmor(115, 0.0f);
    PlacePlayer(c.px, c.py);
    const int life = Player.life;
    a->CheckTerrain();
    EXPECT_EQ(Player.life, c.hurts ? life - 1 : life);
  }
}

// The blade point sweeps (x +- 40, y - 60 + 2 count) and hurts within 30; at vx 0 it is on
// the right.
TEST_F(CastleTest, ArmorBladePointHurtsUnderThirty) {
  struct Case {
    float vx;
    int count;
    float dx, dy;  // her centre from the blade point
    bool hurts;
  };
  const Case cases[] = {{0.0f, 10, 29.9f, 0.0f, true},  {0.0f, 10, 30.0f, 0.0f, false},
                        {1.0f, 30, 0.0f, -29.5f, true}, {-1.0f, 0, -10.0f, 10.0f, true},
                        {-1.0f, 0, 0.0f, 30.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vx << " " << c.count << " " << c.dx << "," << c.dy);
    ResetObjectWorld();
    InitPlayer();
    Armor* a = AddArmor(115, c.vx);
    a->mode = 2;
    a->animCounter = c.count;
    const float bx = c.vx < 0.0f ? 260.0f : 340.0f;
    const float by = 300.0f - 60.0f + 2.0f * static_cast<float>(c.count);
    PlacePlayer(bx + c.dx, by + c.dy);
    const int life = Player.life;
    a->CheckTerrain();
    EXPECT_FLOAT_EQ(a->bladeX, bx);
    EXPECT_FLOAT_EQ(a->bladeY, by);
    EXPECT_EQ(Player.life, c.hurts ? life - 1 : life);
  }
}

// She within 230 px and the counter past 60 starts a swing that walks it and ends after 60
// drawn frames; at vx 0 the swing picture faces left while the blade is on the right.
TEST_F(CastleTest, ArmorSwingsSixtyDrawnFrames) {
  StageRunner run;
  ResetObjectWorld();
  Armor* a = AddArmor(115, 0.0f);
  PlacePlayer(300.0f + 229.0f, 300.0f);
  a->animCounter = 60;
  a->Update();
  EXPECT_EQ(a->mode, 0);
  a->animCounter = 61;
  a->Update();
  ASSERT_EQ(a->mode, 2);
  EXPECT_EQ(a->animCounter, 0);
  for (int i = 1; i < 60; ++i) {
    a->DrawFrame();
    EXPECT_EQ(a->mode, 2);
  }
  SlotSprite(18)->ResetBuffer();
  a->DrawFrame();  // 60: ends, still showing the swing (count 0, upper row, facing left)
  EXPECT_EQ(a->mode, 0);
  const std::vector<QuadRecord> q = StageRunner::Quads(18);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].sx, 0.0f);
  EXPECT_FLOAT_EQ(q[0].sy, 0.0f);
  EXPECT_FLOAT_EQ(q[0].w, 95.0f);
  EXPECT_FLOAT_EQ(q[0].x, 300.0f - 68.0f);
  SlotSprite(18)->ResetBuffer();
  StageRunner::ResetRecords();
}

TEST_F(CastleTest, StatueFallsButNeverHurtsMovesOrTakesShots) {
  StageRunner run;
  ResetObjectWorld();
  Armor* s = AddArmor(116, 2.0f);
  EXPECT_EQ(s->extra, 1);
  EXPECT_EQ(s->hurtsPlayer, 0);
  EXPECT_EQ(s->shootable, 0);
  EXPECT_EQ(s->stompable, 0);
  EXPECT_EQ(s->carriesMagic, 0);
  PlacePlayer(300.0f, 300.0f);
  s->animCounter = 100;
  const int life = Player.life;
  ActivateBullet(1, 1, 300.0f, 300.0f, 5);
  for (int i = 0; i < 5; ++i) ObjectFrame(*s);
  EXPECT_EQ(Player.life, life);
  EXPECT_FLOAT_EQ(s->x, 300.0f);
  EXPECT_GT(s->y, 300.0f);
  EXPECT_EQ(s->hp, 8.0f);
  EXPECT_EQ(s->mode, 0);
  SlotSprite(18)->ResetBuffer();
  s->DrawFrame();
  std::vector<QuadRecord> q = StageRunner::Quads(18);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].argb, 0xFFCDCDCDu);
  EXPECT_FLOAT_EQ(q[0].sx, 514.0f);

  // extra 2 draws nothing, yet shots still hit it.
  Armor* ghost = AddArmor(115, 0.0f, 2);
  SlotSprite(18)->ResetBuffer();
  ghost->DrawFrame();
  EXPECT_TRUE(StageRunner::Quads(18).empty());
  ObjectLists::PlayerBulletPool[1]->active = 0;
  ActivateBullet(2, 1, 300.0f, ghost->y, 1);
  ghost->Collide();
  EXPECT_FLOAT_EQ(ghost->hp, 7.0f);
  SlotSprite(18)->ResetBuffer();
  StageRunner::ResetRecords();
}

// The Light magic held within 90 px makes the ghost vanish; kind-9 shots never hurt it.
TEST_F(CastleTest, GhostVanishesInTheLightAtNinetyPixels) {
  for (const float d : {90.0f, 90.5f}) {
    ResetObjectWorld();
    cEnemyObjectBase* g = CreateEnemyObject(300.0f, 300.0f, 117, 0, 0.0f, 5, 0);
    PlacePlayer(300.0f, 300.0f + d);
    Player.magic = 9;
    g->Collide();
    const bool gone = d <= 90.0f;
    EXPECT_EQ(g->hp, gone ? 0.0f : 100.0f) << d;
    EXPECT_EQ(CountActiveEffects(16), gone ? 1 : 0) << d;
    if (gone) {
      g->Update();
      EXPECT_EQ(g->deathTimer, 1);
      EXPECT_EQ(CountKind(100), 3);
    }
  }
  ResetObjectWorld();
  cEnemyObjectBase* g = CreateEnemyObject(300.0f, 300.0f, 117, 0, 0.0f, 5, 0);
  Player.magic = 0;
  ActivateBullet(1, 9, 300.0f, 300.0f, 3);
  g->Collide();
  EXPECT_EQ(g->hp, 100.0f);
  g->invincibleFrames = 0;
  ActivateBullet(2, 1, 300.0f, 300.0f, 3);
  g->Collide();
  EXPECT_EQ(g->hp, 97.0f);
}

TEST_F(CastleTest, GhostWaveAngleStaysWithinSixteenBits) {
  cEnemyObjectBase* g = CreateEnemyObject(300.0f, 300.0f, 117, 0, 1.0f, 1, 0);
  const float y0 = g->y;
  g->Update();
  EXPECT_FLOAT_EQ(g->y, y0);  // starts from angle 0
  EXPECT_EQ(g->angle, 800);
  g->angle = 0xFFFF - 100;
  g->Update();
  EXPECT_EQ(g->angle, 699);
}

// Spiked balls every 240 frames with extra 1, gusts every 180 with extra 3, still with 5.
TEST_F(CastleTest, MaidVariantsLeaveBallsSendGustsOrHang) {
  cEnemyObjectBase* dropper = CreateEnemyObject(300.0f, 100.0f, 118, 0, 1.0f, 1, 0);
  for (int t = 1; t < 240; ++t) dropper->Update();
  EXPECT_EQ(CountKind(149), 0);
  dropper->Update();
  ASSERT_EQ(CountKind(149), 1);
  EXPECT_EQ(ObjectLists::EnemyObjects.back()->mode, 500);
  EXPECT_EQ(CountActiveEffects(30), 1);

  for (const float vx : {-1.0f, 0.0f, 1.0f}) {
    ResetObjectWorld();
    cEnemyObjectBase* gusty = CreateEnemyObject(300.0f, 100.0f, 118, 0, vx, 3, 0);
    for (int t = 1; t <= 180; ++t) gusty->Update();
    ASSERT_EQ(CountKind(401), 1);
    const cEnemyObjectBase* gust = ObjectLists::EnemyObjects.back();
    EXPECT_EQ(gust->angle, vx > 0.0f ? 0 : 0x8000) << vx;
    EXPECT_FLOAT_EQ(gust->vx, 4.0f);
  }

  ResetObjectWorld();
  cEnemyObjectBase* hanging = CreateEnemyObject(300.0f, 100.0f, 118, 0, 1.0f, 5, 0);
  EXPECT_EQ(hanging->carriesMagic, 1);
  EXPECT_EQ(hanging->magicKind, 6);
  const float x = hanging->x, y = hanging->y;
  for (int t = 0; t < 50; ++t) ObjectFrame(*hanging);
  EXPECT_FLOAT_EQ(hanging->x, x);
  EXPECT_FLOAT_EQ(hanging->y, y);
}

TEST_F(CastleTest, MaidPictureRowsByExtra) {
  StageRunner run;
  ResetObjectWorld();
  struct Case {
    int extra, counter;
    float sx, sy;
  };
  const Case cases[] = {{0, 0, 0.0f, 516.0f},   {3, 13, 137.0f, 516.0f}, {2, 48, 137.0f * 6.0f, 516.0f},
                        {1, 49, 475.0f, 436.0f}, {4, 6, 0.0f, 760.0f},    {5, 20, 274.0f, 760.0f},
                        {4, 55, 0.0f, 840.0f},  {0, 56, 0.0f, 516.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.extra << " " << c.counter);
    cEnemyObjectBase* m = CreateEnemyObject(300.0f, 100.0f, 118, 0, 1.0f, c.extra, 0);
    m->animCounter = c.counter - 1;  // the draw counts one up
    SlotSprite(18)->ResetBuffer();
    m->DrawFrame();
    const std::vector<QuadRecord> q = StageRunner::Quads(18);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
    EXPECT_FLOAT_EQ(q[0].w, 137.0f);
    EXPECT_FLOAT_EQ(q[0].h, 80.0f);
  }
  SlotSprite(18)->ResetBuffer();
  StageRunner::ResetRecords();
}

// The reaching hand: out after 54 drawn ticks, 39 steps of 7 px down, a rest, back up at 2 to
// where it came out, hidden again; it hurts only while out.
TEST_F(CastleTest, WallHandReachesDownAndWithdraws) {
  StageRunner run;
  ResetObjectWorld();
  cEnemyObjectBase* h = CreateEnemyObject(300.0f, 300.0f, 119, 0, 0.0f, 0, 0);
  const float y0 = h->y;
  PlacePlayer(300.0f + 179.0f, h->y + 299.0f);
  h->Update();
  ASSERT_EQ(h->mode, 1);
  EXPECT_EQ(h->hurtsPlayer, 0);
  for (int i = 0; i < 53; ++i) h->DrawFrame();
  EXPECT_EQ(h->mode, 1);
  h->DrawFrame();
  ASSERT_EQ(h->mode, 2);
  EXPECT_EQ(h->animCounter, 54);
  EXPECT_EQ(h->stateTimer, 0);
  for (int t = 1; t <= 45; ++t) h->Update();
  EXPECT_EQ(h->hurtsPlayer, 1);
  EXPECT_FLOAT_EQ(h->y, y0 + 39.0f * 7.0f);
  for (int t = 46; t <= 70; ++t) h->Update();
  EXPECT_FLOAT_EQ(h->y, y0 + 273.0f);
  h->Update();
  EXPECT_FLOAT_EQ(h->y, y0 + 271.0f);
  int frames = 1;
  while (h->mode == 2 && frames < 500) {
    h->Update();
    ++frames;
  }
  EXPECT_EQ(frames, 137);  // 273 px at 2 a frame, the last step landing on its place
  EXPECT_FLOAT_EQ(h->y, y0);
  EXPECT_EQ(h->mode, 0);
  h->Update();
  EXPECT_EQ(h->hurtsPlayer, 0);
  StageRunner::ResetRecords();
}

TEST_F(CastleTest, WallHandChaseHeadings) {
  struct Case {
    int aim, heading;
  };
  const Case cases[] = {{0, 9000},      {1, 1},          {9001, 9001}, {9002, 2},
                        {0x8000, 0x8000 - 9000}, {0x10000, 9000}, {0xFFFF, 0xFFFF - 9000}};
  for (const Case& c : cases) EXPECT_EQ(WallHand::ChaseHeading(c.aim), c.heading) << c.aim;

  // In the world: straight right of it (aim 0) it heads at 9000, 3 px a frame, for 240 frames.
  cEnemyObjectBase* h = CreateEnemyObject(300.0f, 300.0f, 119, 2, 0.0f, 0, 1);
  PlacePlayer(2000.0f, h->y);
  const float x0 = h->x, y0 = h->y;
  h->Update();
  EXPECT_EQ(h->angle, 9000);
  EXPECT_FLOAT_EQ(h->x, x0 + 3.0f * LunaMath::CosA(9000));
  EXPECT_FLOAT_EQ(h->y, y0 + 3.0f * LunaMath::SinA(9000));
  for (int t = 2; t <= 240; ++t) h->Update();
  EXPECT_EQ(h->mode, 2);
  h->Update();
  EXPECT_EQ(h->mode, 0);

  // Hidden where the chase ended, it comes out there again and takes that height as its home;
  // a respawn brings it back to its first x at that height.
  const float hx = h->x, hy = h->y;
  PlacePlayer(hx + 10.0f, hy + 10.0f);
  h->Update();
  EXPECT_EQ(h->mode, 1);
  EXPECT_FLOAT_EQ(h->spawnY, hy);
  ReturnObjectToSpawn(*h);
  EXPECT_FLOAT_EQ(h->x, x0);
  EXPECT_FLOAT_EQ(h->y, static_cast<float>(static_cast<int>(hy)) - 12.0f);  // placed again with its lift
}

// ---- the ladder ----

void PhysicsWithButtons(int buttons) {
  for (int i = 0; i < 2; ++i) {  // held from the second frame
    SetScriptedButtons(buttons);
    UpdateInput();
  }
  UpdatePlayerPhysics(Player);
}

TEST_F(CastleTest, LadderGrabNeedsUpOrDownAndAFreeHeroine) {
  struct Case {
    const char* name;
    int buttons;
    int magic;
    uint8_t invincible, locked;
    float dx;
    bool near, grabs;
  };
  const Case cases[] = {
      {"Up", BtnUp, 0, 0, 0, 0.0f, true, true},
      {"Down, small form", BtnDown, 5, 0, 0, 19.0f, true, true},
      {"no button", 0, 0, 0, 0, 0.0f, true, false},
      {"ball form", BtnUp, 8, 0, 0, 0.0f, false, false},
      {"invincible", BtnUp, 0, 1, 0, 0.0f, true, false},
      {"locked", BtnUp, 0, 0, 1, 0.0f, true, false},
      {"out of reach", BtnUp, 0, 0, 0, 20.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetObjectWorld();
    InitPlayer();
    cEnemyObjectBase* ladder = CreateEnemyObject(300.0f, 300.0f, 120, 0, 0.0f, 0, 0);
    ASSERT_EQ(ladder->isLadder, 1);
    PlacePlayer(300.0f + c.dx, 300.0f);
    Player.magic = c.magic;
    Player.invincible = c.invincible;
    Player.actionLock = c.locked;
    PhysicsWithButtons(c.buttons);
    EXPECT_EQ(Player.touchingLadder, c.near ? 1 : 0);
    EXPECT_EQ(Player.onLadder, c.grabs ? 1 : 0);
    if (c.grabs) {
      EXPECT_EQ(Player.motion, MotionLadderUp);
    }
  }
}

TEST_F(CastleTest, ClimberLetsGoOnceNoPieceIsWithinReach) {
  cEnemyObjectBase* chain = CreateEnemyObject(300.0f, 300.0f, 122, 0, 0.0f, 0, 0);
  ASSERT_EQ(chain->kind, 120);
  PlacePlayer(300.0f, 300.0f);
  PhysicsWithButtons(BtnUp);
  ASSERT_EQ(Player.onLadder, 1);
  PlacePlayer(300.0f, 300.0f - 20.0f - 30.0f);  // her bottom on its top: still in reach
  PhysicsWithButtons(0);
  EXPECT_EQ(Player.onLadder, 1);
  PlacePlayer(300.0f, 300.0f - 20.0f - 30.0f - 0.5f);
  PhysicsWithButtons(0);
  EXPECT_EQ(Player.touchingLadder, 0);
  EXPECT_EQ(Player.onLadder, 0);
}

// ---- the conveyor belt ----

BeltConvear* AddBelt(float x, float speed, int kind = 126) {
  return static_cast<BeltConvear*>(CreateEnemyObject(x, 300.0f, kind, 3, speed, 0, 0));
}

TEST_F(CastleTest, BeltCarriesOnlyAtExactlyItsTopAndOncePerFrame) {
  BeltConvear* a = AddBelt(300.0f, 2.0f);
  BeltConvear* b = AddBelt(340.0f, 2.0f);
  EXPECT_EQ(a->mode, 0);  // kind 126 ignores the map's mode
  PlacePlayer(320.0f, 280.0f - 30.0f);
  a->CheckTerrain();
  b->CheckTerrain();
  EXPECT_FLOAT_EQ(Player.x, 322.0f);
  EXPECT_FLOAT_EQ(Player.boxLeft, 310.0f);
  EXPECT_EQ(Player.onGround, 1);
  EXPECT_EQ(Player.conveyorMoved, 1);

  PlacePlayer(320.0f, 280.0f - 30.0f + 0.01f);
  Player.onGround = 0;
  Player.conveyorMoved = 0;
  a->CheckTerrain();
  EXPECT_FLOAT_EQ(Player.x, 320.0f);
  EXPECT_EQ(Player.onGround, 0);
  EXPECT_EQ(Player.conveyorMoved, 0);
}

TEST_F(CastleTest, BeltAgainstAWallPushesHerOffItOrDrawsHerSlowly) {
  struct Case {
    uint8_t right, left;
    float vx;
    float x, herVx;
  };
  const Case cases[] = {
      {1, 0, -2.0f, 300.0f - 0.2f, 1.0f},  // drawn away from the wall on her right
      {0, 1, -2.0f, 300.0f, 2.0f},         // sent away from the wall on her left
      {1, 0, 2.0f, 300.0f, -2.0f},         // sent away from the wall on her right
      {0, 1, 2.0f, 300.0f + 0.2f, 1.0f},   // drawn away from the wall on her left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.right) << int(c.left) << " " << c.vx);
    ResetObjectWorld();
    BeltConvear* belt = AddBelt(300.0f, c.vx);
    PlacePlayer(300.0f, 250.0f);
    Player.vx = 1.0f;
    Player.conveyorMoved = 0;  // the physics step clears it every frame
    Player.wallHit = 1;
    Player.wallRight = c.right;
    Player.wallLeft = c.left;
    belt->CheckTerrain();
    EXPECT_FLOAT_EQ(Player.x, c.x);
    EXPECT_FLOAT_EQ(Player.vx, c.herVx);
    EXPECT_EQ(Player.conveyorMoved, 1);
  }
}

TEST_F(CastleTest, BeltPictureTurnsFasterWithSpeed) {
  EXPECT_EQ(BeltPeriod(0.0f), 10);
  EXPECT_EQ(BeltPeriod(3.0f), 7);
  EXPECT_EQ(BeltPeriod(-3.0f), 7);
  EXPECT_EQ(BeltPeriod(9.5f), 1);
  EXPECT_EQ(BeltPeriod(1.0e30f), 1);

  StageRunner run;
  ResetObjectWorld();
  struct Case {
    int kind;
    float vx;
    int counter;
    float sx, sy;
  };
  const Case cases[] = {{126, 0.0f, 10, 480.0f + 40.0f, 110.0f},
                        {127, -3.0f, 35, 720.0f + 200.0f, 150.0f},
                        {128, -9.5f, 3, 640.0f + 120.0f, 190.0f},
                        {127, -3.0f, 42, 720.0f, 150.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    BeltConvear* belt = AddBelt(300.0f, c.vx, c.kind);
    belt->animCounter = c.counter - 1;
    SlotSprite(12)->ResetBuffer();
    belt->DrawFrame();
    const std::vector<QuadRecord> q = StageRunner::Quads(12);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].sx, c.sx);
    EXPECT_FLOAT_EQ(q[0].sy, c.sy);
  }
  SlotSprite(12)->ResetBuffer();
  StageRunner::ResetRecords();
}

}  // namespace

}  // namespace castle_enemies_test
}  // namespace
