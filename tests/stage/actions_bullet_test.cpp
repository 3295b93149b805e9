// The heroine's shots on a fixture stage: lifetime, hits, power and radius by kind, the changes
// into the secondary shots, the Shock Bomb crawl, the Purify reach, the ring and the looks that
// move in their drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "actions_harness.h"
#include "core/SpriteSlots.h"
#include "stage/Map.h"
#include "stage/ObjectFactory.h"

namespace {
namespace actions_bullet_test {

using namespace actions_test;

namespace {

// Resets every pool entry in place to a default shot, so each table row starts with no shot left
// active from the row before.
void ClearShots() {
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) *b = cPlayerBullet{};
}

// A shot spawned between two frames, in open air far from the heroine.
cPlayerBullet& Spawn(int kind, int look, int angle, int param, float x = 900.0f, float y = 200.0f) {
  // SpawnPlayerBullet advances the ring, and LastBullet reads the slot the ring now points at. Use
  // the returned reference before the next spawn, because a later spawn can hand out the same slot
  // again (see RingHandsOutTheOldestSlot).
  SpawnPlayerBullet(x, y, kind, look, angle, param);
  return LastBullet();
}

}  // namespace

// Each row spawns one kind at angle 0 and checks its power, hits and radius after two steps. Rows
// with lifetime 0 (kinds 15, 16, 23 and 11) skip the lifetime check. Rows with power -1 (kinds 4,
// 6 and 51) skip the power check, so the planted 99 may still be there.
TEST(ActionsBullet, LifetimeHitsPowerAndRadiusByKind) {
  struct Row {
    int kind, look, param;
    int lifetime;  // 0: ends otherwise
    int power;     // -1: kept from before
    int hits;
    int radius;
  };
  // Kind 13 shows the sign of param does not matter: at ±15 it gets hits and power 2, and at ±16
  // it gets 3. Kind 18 grows with param: 1 gives power 2 and radius 20, 3 gives power 7 and radius
  // 60.
  const Row rows[] = {
      {0, 0, 0, 15, 1, 1, 30},      {3, 3, 6, 35, 1, 1, 15},      {4, 4, 0, 17, -1, 2, 40},
      {6, 0, 0, 70, -1, 3, 30},     {8, 0, 0, 10, 2, 1, 38},      {12, 12, 0, 20, 3, 1, 50},
      {13, 13, 15, 240, 2, 2, 10},  {13, 13, 16, 240, 3, 3, 10},  {13, 13, -16, 240, 3, 3, 10},
      {13, 13, -15, 240, 2, 2, 10}, {14, 14, 0, 250, 3, 1, 20},   {15, 15, 7, 0, 2, 1, 15},
      {16, 16, 12, 0, 3, 3, 40},    {18, 18, 1, 180, 2, 1, 20},   {18, 18, 2, 180, 3, 2, 40},
      {18, 18, 3, 180, 7, 3, 60},   {24, 0, 0, 29, 8, 1, 40},     {25, 0, 0, 10, 3, 1, 50},
      {26, 26, 0, 15, 12, 1, 30},   {50, 50, 3, 10, 4, 1, 10},    {51, 51, 0, 12, -1, 1, 10},
      {52, 50, 0, 21, 0, 1, 10},    {54, 54, 0, 10, 7, 1, 4},     {55, 0, 0, 5, 1, 1, 38},
      {23, 23, 0, 0, 5, 1, 30},     {23, 23, 1, 0, 10, 1, 30},    {11, 11, 0, 0, 0, 1, 4},
  };
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " param " << r.param);
    ClearShots();
    cPlayerBullet& b = Spawn(r.kind, r.look, 0, r.param);
    // Planting 99 proves that a checked power is set by the shot's own update and is not just left
    // over in the slot.
    b.power = 99;  // a value left from an earlier shot in the slot
    run.Step(1);
    // One step after the spawn, the frame counter reads 1.
    EXPECT_EQ(b.frame, 1);
    run.Step(1);  // the second drawing has seen frame 1
    if (r.power >= 0) {
      EXPECT_EQ(b.power, r.power);
    }
    EXPECT_EQ(b.hits, r.hits);
    EXPECT_EQ(b.radius, r.radius);
    if (r.lifetime > 0) {
      // Two steps have already run, so this brings the total to lifetime - 1 steps. For kind 0
      // with lifetime 15: after 14 steps it is at frame 14 and still active, and the 15th step
      // ends it.
      run.Step(r.lifetime - 3);
      EXPECT_EQ(b.active, 1);
      EXPECT_EQ(b.frame, r.lifetime - 1);
      run.Step(1);
      EXPECT_EQ(b.active, 0);
    }
  }
}

// The shot is spawned far above the stage, rising at 9 px per frame, so nothing can stop it before
// frame 60.
TEST(ActionsBullet, ShootRockHitsHarderFromFrame60) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  cPlayerBullet& b = Spawn(MagicShootRock, 14, 0, 0, 900.0f, -2000.0f);
  EXPECT_FLOAT_EQ(b.vy, -9.0f);
  // Power stays 3 through step 59 and rises to 5 on step 60.
  run.Step(59);
  EXPECT_EQ(b.power, 3);
  run.Step(1);
  EXPECT_EQ(b.power, 5);
}

TEST(ActionsBullet, FireBecomesABurstOrEndsAtAWall) {
  StageRunner run;
  // A wall at column 40, from the top down to the floor.
  std::vector<std::string> rows(13, std::string(60, '.'));
  // Index 40 of each picture row is column 40, whose cell spans x 1560 to 1600. With 13 rows the
  // wall runs from the top of the map down to the floor row.
  for (auto& row : rows) row[40] = '#';
  LoadAndSettle(run, FlatStage(rows));
  // At angle 0x8000 with param 8 it moves 8 px left per step. After 39 steps x is 1200 - 312 =
  // 888, and step 40 turns it into the burst.
  cPlayerBullet& open = Spawn(MagicFire, 1, 0x8000, 8, 1200.0f, 200.0f);  // flies left, nothing in the way
  run.Step(39);
  EXPECT_EQ(open.kind, MagicFire);
  EXPECT_FLOAT_EQ(open.x, 1200.0f - 8.0f * 39.0f);
  run.Step(1);
  // The change rewrites kind and look together and restarts the frame counter at 0.
  EXPECT_EQ(open.kind, BulletFireBurst);
  EXPECT_EQ(open.look, BulletFireBurst);
  EXPECT_EQ(open.frame, 0);
  run.Step(12);
  EXPECT_EQ(open.active, 0);

  ClearShots();
  // Moving right from 1450, it has 110 px of open air before the wall's left face.
  cPlayerBullet& shot = Spawn(MagicFire, 1, 0, 8, 1450.0f, 200.0f);  // toward the wall at x 1560..1600
  int frames = 0;
  // The 40-step bound ends the loop even if the shot never stops. The test then expects it to end
  // on the wall in fewer than 20 steps, with hitMap set and at least five effects of kind 33.
  while (shot.active && frames < 40) {
    run.Step(1);
    ++frames;
  }
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(shot.hitMap, 1);
  EXPECT_LT(frames, 20);
  EXPECT_GE(CountEffects(33), 5);
}

TEST(ActionsBullet, BombBurstsIntoSixShardsAndTurnsIntoOne) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  // It sits 4 px above the floor's top, in the same place a grounded cast puts a bomb (see
  // BombOnlyOnTheGround).
  cPlayerBullet& bomb = Spawn(MagicBomb, 11, 0, 0, 900.0f, kFloorTop - 4.0f);
  // Through step 119 the bomb has no power and has spawned no shards. The change falls somewhere
  // in frames 120 to 125.
  run.Step(119);
  EXPECT_EQ(CountActiveBullets(BulletBlastShard), 0);
  EXPECT_EQ(bomb.power, 0);
  run.Step(6);  // frames 120 to 125
  EXPECT_EQ(bomb.kind, BulletBlastShard);
  EXPECT_EQ(bomb.frame, 0);
  // Six shards spawned; the bomb itself is a seventh.
  EXPECT_EQ(CountActiveBullets(BulletBlastShard), 7);
}

TEST(ActionsBullet, SniperCursorSteersAndExplodesWhenMagicIsUp) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  // With MagicSniper in hand, the Magic press casts the cursor as a shot of that kind, so
  // FirstActiveBullet finds it.
  Player.magic = MagicSniper;
  Frames(run, BtnMagic, 1);
  cPlayerBullet* cursor = FirstActiveBullet(MagicSniper);
  ASSERT_NE(cursor, nullptr);
  const float x0 = cursor->x, y0 = cursor->y;
  // Holding Right and Up with Magic steers the cursor. Over these ten frames each axis moves 36
  // px, and the cursor keeps kind MagicSniper and power 0.
  Frames(run, BtnMagic | BtnRight | BtnUp, 10);
  EXPECT_EQ(cursor->kind, MagicSniper);
  EXPECT_EQ(cursor->power, 0);
  EXPECT_FLOAT_EQ(cursor->y, y0 - 36.0f);
  EXPECT_FLOAT_EQ(cursor->x, x0 + 36.0f);  // the press frame of Right counts nothing
  // Releasing Magic turns the cursor, in the same slot, into the explosion kind with the blast
  // look.
  Frames(run, 0, 2);  // the release, then idle
  EXPECT_EQ(cursor->kind, BulletSniperExplosion);
  EXPECT_EQ(cursor->look, BulletSniperBlast);
  // The explosion is still active after 20 more frames and ends on the 21st.
  Frames(run, 0, 20);
  EXPECT_EQ(cursor->active, 1);
  Frames(run, 0, 1);  // ends once its frame passes 20
  EXPECT_EQ(cursor->active, 0);
  // Blasts are counted by kind with frame above 0, so they stay countable in the pool even if they
  // have already ended.
  int blasts = 0;
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool)
    if (b->kind == BulletSniperBlast && b->frame > 0) ++blasts;
  EXPECT_EQ(blasts, 5);  // frames 4, 8, 12, 16 and 20
}

TEST(ActionsBullet, ThunderStartsStraightDownThenZigzags) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  cPlayerBullet& b = Spawn(MagicThunder, 16, 0, 12, 900.0f, -300.0f);
  // Calling UpdatePlayerBullet directly runs one update without a drawing. The first update points
  // the shot straight down (0x4000) and moves it 30 px, from -300 to -270, with x unchanged.
  UpdatePlayerBullet(b);
  EXPECT_EQ(b.angle, 0x4000);
  EXPECT_EQ(b.hits, 3);
  EXPECT_EQ(b.power, 3);
  EXPECT_NEAR(b.x, 900.0f, 1e-3);
  EXPECT_FLOAT_EQ(b.y, -270.0f);
  // Frame 2: at startX == x both angles are drawn; the second one counts.
  b.x = b.startX;
  SetGameRandState(77);
  int first = GameRand();
  int second = GameRand();
  (void)first;
  SetGameRandState(77);
  UpdatePlayerBullet(b);
  EXPECT_EQ(b.angle, second % 7000 + 0x4000);
  // The generator state after the update must equal the state after exactly two draws from seed
  // 77, so this case consumes two numbers, no more and no fewer.
  EXPECT_EQ(GameRandState(), [] {
    SetGameRandState(77);
    GameRand();
    GameRand();
    return GameRandState();
  }());
}

TEST(ActionsBullet, ShockBombCrawlsClockwiseAroundASingleBlock) {
  // One block in the open at column 30, row 6 (x 1160..1200, y 200..240).
  std::vector<std::string> rows(13, std::string(60, '.'));
  rows[6][30] = '#';
  StageRunner run;
  LoadAndSettle(run, FlatStage(rows));
  // r is the crawler's radius. face() counts a face only when the centre sits exactly r outside
  // it, within that face's span widened by r.
  const float L = 1160.0f, R = 1200.0f, T = 200.0f, B = 240.0f, r = 15.0f;
  // It starts 100 px above the block's top face, with angle 0.
  cPlayerBullet& b = Spawn(MagicShockBomb, 15, 0, 7, 1170.0f, 100.0f);
  // The faces it visits, in order: 1 top, 2 right, 3 bottom, 4 left.
  std::vector<int> faces;
  auto face = [&]() {
    if (b.y == T - r && b.x > L - r && b.x < R + r) return 1;
    if (b.x == R + r && b.y > T - r && b.y < B + r) return 2;
    if (b.y == B + r && b.x > L - r && b.x < R + r) return 3;
    if (b.x == L - r && b.y > T - r && b.y < B + r) return 4;
    return 0;
  };
  // The loop stops after 440 steps or when the shot ends. A face is recorded only when it differs
  // from the last one recorded, so a long stay on one face counts once.
  for (int k = 0; k < 440 && b.active; ++k) {
    run.Step(1);
    const int f = face();
    if (f != 0 && (faces.empty() || faces.back() != f)) faces.push_back(f);
    // It never enters the block.
    EXPECT_FALSE(b.x - r < R && L < b.x + r && b.y - r < B && T < b.y + r) << k;
  }
  ASSERT_GE(faces.size(), 5u);
  const std::vector<int> want = {1, 2, 3, 4, 1};
  // Top, right, bottom, left and back to top is one full clockwise loop around the block.
  EXPECT_EQ(std::vector<int>(faces.begin(), faces.begin() + 5), want);
}

TEST(ActionsBullet, ShockBombCastLeftCrawlsCounterClockwise) {
  std::vector<std::string> rows(13, std::string(60, '.'));
  rows[6][30] = '#';
  StageRunner run;
  LoadAndSettle(run, FlatStage(rows));
  const float L = 1160.0f, R = 1200.0f, T = 200.0f, B = 240.0f, r = 15.0f;
  // The only setup differences from the clockwise test are angle 1 and a start 20 px further
  // right. The expected order is top, left, bottom, right, top.
  cPlayerBullet& b = Spawn(MagicShockBomb, 15, 1, 7, 1190.0f, 100.0f);
  std::vector<int> faces;
  for (int k = 0; k < 440 && b.active; ++k) {
    run.Step(1);
    int f = 0;
    if (b.y == T - r && b.x > L - r && b.x < R + r) f = 1;
    if (b.x == R + r && b.y > T - r && b.y < B + r) f = 2;
    if (b.y == B + r && b.x > L - r && b.x < R + r) f = 3;
    if (b.x == L - r && b.y > T - r && b.y < B + r) f = 4;
    if (f != 0 && (faces.empty() || faces.back() != f)) faces.push_back(f);
  }
  ASSERT_GE(faces.size(), 5u);
  const std::vector<int> want = {1, 4, 3, 2, 1};
  EXPECT_EQ(std::vector<int>(faces.begin(), faces.begin() + 5), want);
}

TEST(ActionsBullet, ShockBombLeavesAtTheMapEdges) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  // Crawling right along the floor toward the right edge.
  const float edge = static_cast<float>(CurrentMap.widthPx - 40);
  cPlayerBullet& b = Spawn(MagicShockBomb, 15, 0, 7, edge - 160.0f, kFloorTop - 40.0f);
  float lastX = b.x;
  // lastX holds the position before the final step, so together the checks show the shot ends on
  // the same step it reaches the edge.
  for (int k = 0; k < 200 && b.active; ++k) {
    lastX = b.x;
    run.Step(1);
  }
  EXPECT_EQ(b.active, 0);
  EXPECT_LT(lastX, edge);
  EXPECT_GE(b.x, edge);
}

TEST(ActionsBullet, PurifyDestroysEnemyBulletsCloserThan100) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  // The swing pose is set before the update, which moves the shot 9 px right, to (909, 200).
  Player.motion = MotionStaffR;
  cPlayerBullet& b = Spawn(MagicPurify, 26, 0, 0, 900.0f, 200.0f);
  // After its first step the swing stands 9 px further right.
  const float cx = 909.0f, cy = 200.0f;
  struct Target {
    int kind;
    float dx, dy;
    bool dies;
  };
  // Kinds 400 and 420 are enemy bullets and kind 1 is not. The pairs at 99 and 100 px show only a
  // distance strictly under 100 destroys.
  const Target targets[] = {
      {400, 0.0f, -99.0f, true}, {400, 0.0f, 100.0f, false}, {420, 99.0f, 0.0f, true},
      {420, -100.0f, 0.0f, false}, {1, 0.0f, 10.0f, false},  // not an enemy bullet
  };
  std::vector<cEnemyObjectBase*> made;
  for (const Target& t : targets) {
    // Kind and position are written again after creation, so each target sits exactly at its
    // offset, whatever CreateEnemyObject does with them.
    cEnemyObjectBase* o = CreateEnemyObject(cx + t.dx, cy + t.dy, t.kind, 0, 0.0f, 0, 0);
    ASSERT_NE(o, nullptr);
    o->kind = t.kind;
    o->x = cx + t.dx;
    o->y = cy + t.dy;
    made.push_back(o);
  }
  UpdatePlayerBullet(b);
  ASSERT_FLOAT_EQ(b.x, cx);
  EXPECT_EQ(b.power, 12);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->isDead, targets[i].dies ? 1 : 0) << i;
}

TEST(ActionsBullet, RingHandsOutTheOldestSlot) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  ClearShots();
  // The ring is reset so the slot numbers below start from a known point. The first spawn takes
  // slot 1.
  ObjectLists::bulletRing = 0;
  Spawn(BulletFallingStar, 23, 0, 0);  // never ends by itself
  cPlayerBullet* star = &LastBullet();
  EXPECT_EQ(ObjectLists::bulletRing, 1);
  // After 78 more spawns the ring stands at 79. The star in slot 1 is still untouched.
  for (int i = 0; i < 78; ++i) Spawn(30, 0, 0, 0);
  EXPECT_EQ(ObjectLists::bulletRing, 79);
  EXPECT_EQ(star->kind, BulletFallingStar);
  // The next spawn wraps back to slot 1, even though the star there is still active. The reused
  // slot is fully rewritten, with a new kind and frame 0.
  Spawn(MagicSpark, 12, 0, 0);
  EXPECT_EQ(ObjectLists::bulletRing, 1);  // slot 0 is never handed out
  EXPECT_EQ(&LastBullet(), star);
  EXPECT_EQ(star->kind, MagicSpark);
  EXPECT_EQ(star->frame, 0);
  EXPECT_EQ(ObjectLists::PlayerBulletPool[0]->active, 0);
  // The reused slot updates normally on the next step.
  run.Step(1);
  EXPECT_EQ(star->frame, 1);
}

TEST(ActionsBullet, ShardsAndStarsMoveWhilePausedOrInTimeStop) {
  for (bool timeStop : {false, true}) {
    SCOPED_TRACE(timeStop);
    StageRunner run;
    LoadAndSettle(run, FlatStage());
    ClearShots();
    cPlayerBullet& ice = Spawn(MagicIce, 3, 0, 6, 800.0f, 200.0f);
    cPlayerBullet& star = Spawn(BulletFallingStar, 23, 0x4000, 0, 1000.0f, 100.0f);
    cPlayerBullet& fire = Spawn(MagicFire, 1, 0, 8, 1200.0f, 200.0f);
    // The Spark spell casts its sparks with param 0: their drawing moves them by nothing.
    cPlayerBullet& spark = Spawn(MagicSpark, 12, 0, 0, 600.0f, 200.0f);
    // One step first, so the shots are past their spawn before the world stops.
    run.Step(1);
    if (timeStop) {
      StageState.timeStopFrames = 100;
    } else {
      StageState.paused = 1;
    }
    // Positions are taken after the stop begins. The next three steps draw without updating: ice
    // moves by its param, the star falls 10 px per drawing, and fire and spark stay put.
    const float iceX = ice.x, starY = star.y, fireX = fire.x, sparkX = spark.x;
    const int iceFrame = ice.frame;
    run.Step(3);
    EXPECT_EQ(ice.frame, iceFrame);  // no update
    EXPECT_FLOAT_EQ(ice.x, iceX + 18.0f);  // 6 px per drawing along angle 0
    EXPECT_FLOAT_EQ(star.y, starY + 30.0f);  // 10 px per drawing straight down
    EXPECT_FLOAT_EQ(fire.x, fireX);  // the fireball stands still
    EXPECT_FLOAT_EQ(spark.x, sparkX);
    // Paused is reset for the next loop pass. Each pass makes its own runner.
    StageState.paused = 0;
  }
}

TEST(ActionsBullet, SpinsStayWithinAFullTurn) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  StageState.paused = 1;
  cPlayerBullet& star = Spawn(BulletFallingStar, 23, 0, 0, 900.0f, 200.0f);
  cPlayerBullet& cursor = Spawn(MagicSniper, 7, 0, 0, 950.0f, 200.0f);
  // Both spins start just below 0x10000 to test wrapping.
  star.spin = 0xFF00;
  cursor.spin = 0xFF00;
  // Drawing directly, with the stage paused, runs only the drawing. The star adds 900 per drawing,
  // wrapped to 16 bits. The cursor's counter stays at 30 or less.
  for (int i = 0; i < 200; ++i) {
    DrawPlayerBullet(star);
    DrawPlayerBullet(cursor);
    ASSERT_GE(star.spin, 0);
    ASSERT_LE(star.spin, 0xFFFF);
    ASSERT_GE(cursor.spin, 0);
    ASSERT_LE(cursor.spin, 0xFFFF);
    ASSERT_LE(cursor.counter * 5 + 100, 254);
  }
  EXPECT_EQ(star.spin, (0xFF00 + 200 * 900) & 0xFFFF);
  // A blast grows in every drawing; through an endless pause its radius stops short of overflow.
  cPlayerBullet& blast = Spawn(BulletSniperBlast, 50, 0, 3, 900.0f, 200.0f);
  // The first drawing adds 4 to the radius. The second leaves it at INT32_MAX - 2 instead of
  // wrapping.
  blast.frame = 5;
  blast.radius = INT32_MAX - 6;
  DrawPlayerBullet(blast);
  EXPECT_EQ(blast.radius, INT32_MAX - 2);
  DrawPlayerBullet(blast);
  EXPECT_EQ(blast.radius, INT32_MAX - 2);
  StageState.paused = 0;
}

TEST(ActionsBullet, SparkFadesAndNeverFlashesBack) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  cPlayerBullet& spark = Spawn(MagicSpark, 12, 0, 0, 400.0f, 300.0f);
  uint32_t lastAlpha = 0xFF;
  for (int f = 1; f <= 19; ++f) {
    run.Step(1);
    // 0x100 is outside the 8-bit alpha range, so it marks "no quad with the spark's source was
    // drawn this step".
    uint32_t alpha = 0x100;
    for (const QuadRecord& q : StageRunner::Quads(35))
      if (q.sx == 260.0f && q.sy == 56.0f) alpha = q.argb >> 24;  // the spark's source
    ASSERT_NE(alpha, 0x100u);
    // Alpha must never rise between steps over the 19 steps.
    EXPECT_LE(alpha, lastAlpha);
    lastAlpha = alpha;
  }
  EXPECT_EQ(lastAlpha, 0u);  // 240 - 14 x 18 is below 0: invisible
  EXPECT_EQ(spark.active, 1);
}

TEST(ActionsBullet, LooksDrawTheirQuads) {
  struct Row {
    int look, frame, param, spin;
    int slot;
    float sx, sy, sw, sh;  // source
    float a, b, w, h;      // quad at (a, b) before the bullet's screen position, of size w x h
    uint32_t argb;
    float moveX;  // the drawing's own step along angle 0
  };
  // The camera is at (100, 50) and the bullet at (500, 300), so the screen position is (400, 250).
  // The expected quad x is 400 + moveX - a. Look 23 with param 1 triples 70 to 210. Look 11 picks
  // a different source x at frames 12, 61 and 62.
  const Row rows[] = {
      {1, 1, 0, 0, 46, 0, 0, 52, 47, 26, 23, 52, 47, 0xFAFFFFFFu, 0},
      {3, 9, 0, 0x10000 - 1200, 35, 232, 20, 36, 36, 22, 22, 45, 45, 0xB9FFFFFFu, 0},
      {7, 3, 0, 0x10000 - 600, 46, 100, 0, 70, 70, 35, 35, 70, 70, 0xD2FFFF69u, 0},
      {11, 12, 0, 0, 46, 263, 0, 27, 51, 13, 25, 27, 51, 0xFFFFFFFFu, 0},
      {11, 61, 0, 0, 46, 452, 0, 27, 51, 13, 25, 27, 51, 0xFFFFFFFFu, 0},
      {11, 62, 0, 0, 46, 398, 0, 27, 51, 13, 25, 27, 51, 0xFFFFFFFFu, 0},
      {12, 5, 0, 0, 35, 260, 56, 130, 130, 30, 30, 60, 60, 0xAAFFFFFFu, 0},
      {13, 1, 5, 0, 35, 444, 0, 84, 23, 42, 11, 84, 23, 0xE6FFFFFFu, 0},
      {14, 3, 0, 0, 46, 48, 0, 48, 47, 24, 23, 48, 47, 0xFFFFFFFFu, 0},
      {15, 1, 7, 0x10000 - 2000, 35, 260, 56, 130, 130, 6.5f, 6.5f, 13, 13, 0xE6DCDCFFu, 0},
      {18, 3, 2, 0, 35, 110, 67, 48, 31, 24, 15, 96, 62, 0xD7FFFFFFu, 0},
      {23, 2, 0, 0x10000 - 900, 35, 390, 23, 70, 70, 35, 35, 70, 70, 0xF0FFFFFFu, 10},
      {23, 2, 1, 0x10000 - 900, 35, 390, 23, 70, 70, 105, 105, 210, 210, 0xF0FFFFFFu, 10},
      {50, 2, 3, 0, 35, 260, 56, 130, 130, 32, 32, 64, 64, 0xE8FFFFFFu, 0},
      {51, 2, 0, 0, 35, 260, 56, 130, 130, 18, 18, 36, 36, 0xE1FFFFFFu, 0},
      {54, 2, 6, 0, 35, 597, 61, 130, 130, 24, 24, 48, 48, 0xE8FFFFFFu, 0},
  };
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "look " << r.look << " frame " << r.frame);
    cPlayerBullet b;
    b.active = 1;
    b.kind = r.look;
    b.look = r.look;
    b.frame = r.frame;
    b.param = r.param;
    b.spin = r.spin;
    b.angle = 0;
    b.x = 500.0f;
    b.y = 300.0f;
    CameraState.x = 100.0f;
    CameraState.y = 50.0f;
    // Both sprite slots are emptied so Quads returns only this drawing's quads. Each row expects
    // exactly one quad, on its own slot.
    SlotSprite(35)->ResetBuffer();
    SlotSprite(46)->ResetBuffer();
    DrawPlayerBullet(b);
    const auto quads = StageRunner::Quads(r.slot);
    ASSERT_EQ(quads.size(), 1u);
    const QuadRecord& q = quads[0];
    EXPECT_FLOAT_EQ(q.sx, r.sx);
    EXPECT_FLOAT_EQ(q.sy, r.sy);
    EXPECT_FLOAT_EQ(q.sw, r.sw);
    EXPECT_FLOAT_EQ(q.sh, r.sh);
    EXPECT_NEAR(q.x, 400.0f + r.moveX - r.a, 1e-3);
    EXPECT_NEAR(q.y, 250.0f - r.b, 1e-3);
    EXPECT_NEAR(q.w, r.w, 1e-3);
    EXPECT_NEAR(q.h, r.h, 1e-3);
    EXPECT_EQ(q.argb, r.argb);
  }
  // The hit areas draw nothing.
  for (int look : {0, 4, 26, 16}) {
    cPlayerBullet b;
    b.active = 1;
    b.look = look;
    b.frame = 1;
    SlotSprite(35)->ResetBuffer();
    SlotSprite(46)->ResetBuffer();
    DrawPlayerBullet(b);
    EXPECT_TRUE(StageRunner::Quads(35).empty()) << look;
    EXPECT_TRUE(StageRunner::Quads(46).empty()) << look;
  }
}

TEST(ActionsBullet, RandomNumbersAreDrawnInTheirOrder) {
  StageRunner run;
  LoadAndSettle(run, FlatStage());
  // The Sniper explosion's blasts: angle first, then y, then x.
  cPlayerBullet& boom = Spawn(BulletSniperExplosion, 50, 0, 0, 900.0f, 200.0f);
  // At frame 3 the next update makes a blast. The generator is seeded twice so the test can
  // predict the three draws, in the order angle, y, x.
  boom.frame = 3;
  SetGameRandState(1234);
  const int angle = GameRand() * 2;
  const int dy = GameRand() % 100;
  const int dx = GameRand() % 100;
  SetGameRandState(1234);
  UpdatePlayerBullet(boom);
  cPlayerBullet& blast = LastBullet();
  // The blast must take a new slot, not the explosion's own.
  ASSERT_NE(&blast, &boom);
  EXPECT_EQ(blast.kind, BulletSniperBlast);
  EXPECT_EQ(blast.angle, angle);
  EXPECT_FLOAT_EQ(blast.x, 900.0f - 50.0f + static_cast<float>(dx));
  EXPECT_FLOAT_EQ(blast.y, 200.0f - 50.0f + static_cast<float>(dy));

  // The Broom's dust facing right: the angle is drawn before the offset.
  Player.magic = MagicBroom;
  Player.motion = MotionBroomR;
  Player.actionActive = 1;
  Player.actionFrames = 50;
  Player.actionLockFrames = 20;
  // These action fields set up an even action frame after the step, which is when dust is made.
  // The dust angle is 30268 plus a draw under 5000, and x is her position minus 35 plus a draw
  // under 50, truncated to an int.
  Player.actionFrame = 1;  // the action step makes it 2: an even frame
  SetGameRandState(99);
  const int broomAngle = 30268 + GameRand() % 5000;
  const int broomDx = GameRand() % 50;
  SetGameRandState(99);
  UpdatePlayerAction(Player);
  // The newest effect sits at the effect ring's current slot, the same way LastBullet reads the
  // bullet ring.
  const cEffectObjectBase& dust = *ObjectLists::EffectPool[static_cast<size_t>(ObjectLists::effectRing)];
  EXPECT_EQ(dust.kind, 25);
  EXPECT_EQ(dust.angle, broomAngle);
  EXPECT_FLOAT_EQ(dust.x, static_cast<float>(static_cast<int>(Player.posX - 35.0f + static_cast<float>(broomDx))));
  EXPECT_FLOAT_EQ(Player.vx, 13.0f);
}

}  // namespace actions_bullet_test
}  // namespace
