// The small operation bodies several classes share: each class named for a body must carry it in
// its slot (moving by velocity, straight along its angle, landing on the map, turning at ledges,
// a second shot test, placement without the lift).
#include "ObjectTestWorld.h"

namespace {
namespace objects_shared_bodies_test {

namespace {

enum class Body { MoveByVelocity, MoveStraight, MapOnly, TurnAtLedge, MapAndShots, ShotsOnly, NoLift };

struct Row {
  int kind;
  Body body;
};

// clang-format off
const Row kRows[] = {
    // Move: ApplyVelocity
    {6, Body::MoveByVelocity}, {7, Body::MoveByVelocity}, {8, Body::MoveByVelocity},
    {10, Body::MoveByVelocity}, {81, Body::MoveByVelocity},
    // CheckTerrain: MapCollision only
    {1, Body::MapOnly}, {4, Body::MapOnly}, {3, Body::MapOnly}, {8, Body::MapOnly}, {10, Body::MapOnly},
    {40, Body::MapOnly}, {41, Body::MapOnly}, {42, Body::MapOnly}, {43, Body::MapOnly}, {44, Body::MapOnly},
    {45, Body::MapOnly}, {46, Body::MapOnly}, {47, Body::MapOnly}, {48, Body::MapOnly},
    {79, Body::MapOnly}, {81, Body::MapOnly}, {83, Body::MapOnly}, {98, Body::MapOnly},
    {404, Body::MapOnly}, {405, Body::MapOnly}, {409, Body::MapOnly}, {410, Body::MapOnly}, {406, Body::MapOnly},
    // CheckTerrain: MapCollision, then TurnAtLedge
    {2, Body::TurnAtLedge}, {105, Body::TurnAtLedge},
    // SetPosition without the lift of tall objects
    {87, Body::NoLift}, {91, Body::NoLift},
    // CheckTerrain: MapCollision, then AttackHitCheck
    {421, Body::MapAndShots}, {423, Body::MapAndShots},
    // CheckTerrain: AttackHitCheck only
    {422, Body::ShotsOnly}, {424, Body::ShotsOnly},
    // Move: MoveStraight
    {401, Body::MoveStraight}, {418, Body::MoveStraight}, {149, Body::MoveStraight},
};
// clang-format on

using SharedBodiesTest = ObjectWorldTest;

TEST_F(SharedBodiesTest, EachClassCarriesItsBody) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.kind);
    ResetObjectWorld();
    AddChip(400, 400);  // 380..420, top 380
    cEnemyObjectBase* o = CreateEnemyObject(400.0f, 300.0f, r.kind, 0, 0.0f, 0, 0);
    ASSERT_NE(o, nullptr);
    // Falling 2 px into the chip from above, the heroine far away.
    o->x = 400.0f;
    o->y = 382.0f - static_cast<float>(o->halfHeight);
    o->vx = 0.0f;
    o->vy = 1.0f;
    switch (r.body) {
      case Body::MoveByVelocity:
        o->vx = 1.0f;
        o->vy = 0.0f;
        o->Move();
        EXPECT_FLOAT_EQ(o->x, 401.0f);
        EXPECT_FLOAT_EQ(o->vy, 0.3f);
        EXPECT_FLOAT_EQ(o->y, 382.3f - static_cast<float>(o->halfHeight));
        break;
      case Body::MoveStraight:
        o->x = 100.0f;
        o->y = 100.0f;
        o->vx = 2.0f;
        o->angle = 0x4000;
        o->Move();
        EXPECT_NEAR(o->x, 100.0f, 1e-4);
        EXPECT_NEAR(o->y, 102.0f, 1e-4);
        break;
      case Body::MapOnly:
        o->CheckTerrain();
        EXPECT_EQ(o->onGround, 1);
        EXPECT_FLOAT_EQ(o->y + static_cast<float>(o->halfHeight), 380.0f);
        break;
      case Body::TurnAtLedge:
        o->x = 410.0f;  // its leading edge (430) is past the chip's right side
        o->vx = 1.0f;
        o->CheckTerrain();
        EXPECT_EQ(o->onGround, 1);
        EXPECT_EQ(o->noFloorAhead, 1);
        EXPECT_FLOAT_EQ(o->vx, -1.0f);
        break;
      case Body::MapAndShots:
      case Body::ShotsOnly: {
        const float hp = o->hp;
        const float y = o->y;
        ActivateBullet(1, 1, o->x, o->y, 1);
        o->CheckTerrain();
        EXPECT_FLOAT_EQ(o->hp, hp - 1.0f);
        EXPECT_EQ(o->onGround, r.body == Body::MapAndShots ? 1 : 0);
        if (r.body == Body::ShotsOnly) {
          EXPECT_FLOAT_EQ(o->y, y);
        }
        break;
      }
      case Body::NoLift: {
        o->halfHeight = 40;
        int px = 400, py = 300;
        o->SetPosition(px, py);
        EXPECT_FLOAT_EQ(o->y, 300.0f);
        EXPECT_FLOAT_EQ(o->spawnY, 300.0f);
        EXPECT_FLOAT_EQ(o->boxTop, 260.0f);
        break;
      }
    }
  }
}

}  // namespace

}  // namespace objects_shared_bodies_test
}  // namespace
