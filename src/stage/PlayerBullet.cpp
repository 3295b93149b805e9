// The heroine's shots, one update per active pool entry whenever the objects update: movement,
// power, lifetime and the change into the secondary shots. The drawing (and the movement that some
// looks make there) is PlayerBulletDraw.cpp.
#include "stage/PlayerBullet.h"

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerInput.h"
#include "stage/PlayerMagic.h"
#include "stage/StageState.h"

namespace {

using LunaMath::CosA;
using LunaMath::SinA;

// Purify destroys only enemy objects whose kind equals this value or kSlowBulletKind.
constexpr int kEnemyBulletKind = 400;
constexpr int kSlowBulletKind = 420;
// These objects count as solids for the crawl even when their solidTop is 0.
constexpr int kCarriedBlockKind = 30;  // the Shock Bomb crawls over it like a platform
// Compared squared against the squared distance, so an enemy bullet must be strictly closer than
// this many pixels.
constexpr float kPurifyReach = 100.0f;

int RandomAngle() { return GameRand() * 2; }

// frame is raised before each step in UpdatePlayerBullet. Starting from 0, a lifetime of 15
// therefore ends the shot during its 15th update, and a kind change that resets frame to 0
// restarts the count.
void EndAfter(cPlayerBullet& b, int lifetime) {
  if (b.frame >= lifetime) b.active = 0;
}

// Kinds that call this set their own hits at frame 1 (or frame 1 and earlier), so a shot ends as
// soon as its allowance is used up.
void EndOnHits(cPlayerBullet& b) {
  if (b.hits <= 0) b.active = 0;
}

// 0 and 26: the hit area of a staff swing follows her and sweeps forward, then down.
void MoveSwing(cPlayerBullet& b) {
  // Her velocity is added first, so the area rides along with her and the swing's own offset comes
  // on top.
  b.x += Player.vx;
  b.y += Player.vy;
  // Frames 1 to 9 sweep 9 px right in MotionStaffR and 8 px left in any other pose. From frame 10
  // the area drops 7 px per update instead.
  if (b.frame < 10) {
    if (Player.motion == MotionStaffR) {
      b.x += 9.0f;
    } else {
      b.x -= 8.0f;
    }
  } else {
    b.y += 7.0f;
  }
  b.radius = 30;
  EndAfter(b, 15);
}

void UpdateFire(cPlayerBullet& b) {
  // Only x moves, by vx scaled by the cosine of angle. y stays where the shot was spawned.
  b.x += CosA(b.angle) * b.vx;
  // At frame 40 the shot becomes a fire burst with frame 0, so the burst's 12-update lifetime
  // counts from here. The rest of this function still runs in this update.
  if (b.frame == 40) {
    b.kind = BulletFireBurst;
    b.look = BulletFireBurst;
    b.frame = 0;
  }
  // A spent shot scatters 8 effects; a map hit below scatters 5.
  if (b.hits <= 0) {
    b.active = 0;
    for (int i = 0; i < 8; ++i) {
      int angle = RandomAngle();
      SpawnEffect(b.x + 5.0f, b.y, 33, 1, angle);
    }
  }
  // The map test is skipped on frame 1, so a shot spawned overlapping a wall is not removed at
  // once.
  if (b.frame >= 2) CollidePlayerBulletWithMap(b);
  if (b.frame % 6 == 0) {
    int angle = RandomAngle();
    SpawnEffect(b.x, b.y, 45, 1, angle);
  }
  // hitMap is only ever set by the map test, never cleared, so once set the shot ends here.
  if (b.hitMap) {
    for (int i = 0; i < 5; ++i) {
      int angle = RandomAngle();
      SpawnEffect(b.x + 5.0f, b.y, 33, 1, angle);
    }
    b.active = 0;
  }
}

// Sword positions by her pose; other poses leave position and power as they are.
struct SwordRow {
  int motion, power;
  float dx, dy;
  // Extra downward movement per frame. Only the second swing uses it, so that hit area falls
  // through the swing.
  float dyPerFrame;
};
constexpr SwordRow kSwordRows[] = {
    {MotionSword1R, 2, 70.0f, 4.0f, 0.0f},   {MotionSword1L, 2, -77.0f, 4.0f, 0.0f},
    {MotionSword2R, 4, 63.0f, -77.0f, 7.0f}, {MotionSword2L, 4, -57.0f, -77.0f, 7.0f},
    {MotionSword3R, 8, 40.0f, -27.0f, 0.0f}, {MotionSword3L, 8, -54.0f, -27.0f, 0.0f},
};

// The first row matching her pose wins. Example: MotionSword2R at frame 5 gives y = posY - 77 +
// 7*5 = posY - 42, with power 4.
void UpdateSword(cPlayerBullet& b) {
  for (const SwordRow& row : kSwordRows) {
    if (Player.motion != row.motion) continue;
    b.power = row.power;
    b.x = Player.posX + row.dx;
    b.y = Player.posY + row.dy + row.dyPerFrame * static_cast<float>(b.frame);
    break;
  }
  b.radius = 40;
  EndAfter(b, 17);
  if (b.hits <= 0) {
    b.active = 0;
    // Spending its hits both ends the sword area and spawns two effects where it stood.
    for (int i = 0; i < 2; ++i) {
      int angle = RandomAngle();
      SpawnEffect(b.x, b.y, 11, 23, angle);
    }
  }
}

void UpdateBroom(cPlayerBullet& b) {
  // hits is given only on frame 1, so hits lost later are not restored.
  if (b.frame == 1) b.hits = 3;
  // Outside the two broom poses the area keeps its last position and power.
  if (Player.motion == MotionBroomR) {
    b.x = Player.posX + 70.0f;
    b.y = Player.posY + 9.0f;
    b.power = 5;
  } else if (Player.motion == MotionBroomL) {
    b.x = Player.posX - 77.0f;
    b.y = Player.posY + 9.0f;
    b.power = 5;
  }
  b.radius = 30;
  EndAfter(b, 70);
  EndOnHits(b);
}

void UpdateSniper(cPlayerBullet& b) {
  // The cursor itself deals no damage. Each held direction moves it 4 px, so opposite buttons held
  // together cancel out.
  b.power = 0;
  if (PlayerHeld(BtnLeft)) b.x -= 4.0f;
  if (PlayerHeld(BtnRight)) b.x += 4.0f;
  if (PlayerHeld(BtnUp)) b.y -= 4.0f;
  if (PlayerHeld(BtnDown)) b.y += 4.0f;
  // Once PlayerIdle reports the magic button, the cursor turns into the explosion with frame 0,
  // and UpdateSniperExplosion takes over in the next update.
  if (PlayerIdle(BtnMagic)) {
    PlaySound("SE/bomb.wav");
    b.kind = BulletSniperExplosion;
    b.look = BulletSniperBlast;
    b.frame = 0;
  }
}

void UpdateBomb(cPlayerBullet& b) {
  // The fuse does no damage.
  b.power = 0;
  // Frames 120 through 125 each spawn a shard, 6 in all, because this test runs before the
  // conversion below. The bomb then carries on as a shard itself, moving along its own angle at
  // its own param.
  if (b.frame >= 120) {
    PlaySound("SE/bomb.wav");
    int angle = RandomAngle();
    SpawnPlayerBullet(b.x, b.y, BulletBlastShard, BulletBlastShard, angle, 6);
  }
  if (b.frame > 124) {
    b.kind = BulletBlastShard;
    b.look = BulletBlastShard;
    b.frame = 0;
  }
}

void UpdateArrow(cPlayerBullet& b) {
  if (b.frame == 1) {
    b.vy = 0.0f;
    // param is the horizontal speed per update. Example: param -12 gives 2 hits and power 2, while
    // param 20 gives 3 and 3.
    const int strength = (b.param >= -15 && b.param <= 15) ? 2 : 3;
    b.hits = strength;
    b.power = strength;
  }
  // From frame 40 the arrow sinks with a gravity of 0.04 per update.
  if (b.frame >= 40) b.vy += 0.04f;
  b.x += static_cast<float>(b.param);
  b.y += b.vy;
  EndAfter(b, 240);
}

void UpdateRock(cPlayerBullet& b) {
  if (b.frame <= 1) b.hits = 1;
  // Power rises from 3 to 5 once the rock has flown 60 updates.
  b.power = b.frame >= 60 ? 5 : 3;
  b.x += b.vx;
  b.y += b.vy;
  // Gravity is added after the move, so each update uses the previous update's speed.
  b.vy += 0.4f;
  EndAfter(b, 250);
  EndOnHits(b);
}

void UpdateShockBomb(cPlayerBullet& b) {
  if (b.frame <= 1) b.hits = 1;
  b.power = 2;
  // The crawl also keeps the box fields current for the edge test below and for other users.
  MovePlayerBullet(b);
  const float w = static_cast<float>(CurrentMap.widthPx);
  const float h = static_cast<float>(CurrentMap.heightPx);
  // Example: on a 3200 px wide map, a bomb at x >= 3160 or x <= -40 is removed.
  if (b.x <= -40.0f || b.x >= w - 40.0f || b.y <= -40.0f || b.y >= h - 40.0f) b.active = 0;
  EndAfter(b, 450);
  EndOnHits(b);
}

void UpdateThunder(cPlayerBullet& b) {
  if (b.frame <= 1) {
    b.startX = b.x;
    b.angle = 0x4000;
    b.hits = 3;
    b.power = 3;
  }
  // vy does not move the bolt. It only feeds the map test, where a positive vy allows the
  // from-above hit.
  b.vy = 30.0f;
  // On even frames a new angle is drawn. Left of its start column it is 9384 plus a remainder
  // below 7000; right of it, 0x4000 plus a remainder below 7000. For non-negative GameRand values
  // the two ranges lie just below and from 0x4000, so the bolt zigzags around its start column.
  if (b.frame % 2 == 0) {
    // At startX == x both angles are drawn and the second counts.
    if (b.startX >= b.x) {
      int r = GameRand();
      b.angle = r % 7000 + 9384;
    }
    if (b.startX <= b.x) {
      int r = GameRand();
      b.angle = r % 7000 + 0x4000;
    }
  }
  // Each update moves the bolt 30 px along angle.
  b.x += CosA(b.angle) * 30.0f;
  b.y += SinA(b.angle) * 30.0f;
  EndAfter(b, 250);
  CollidePlayerBulletWithMap(b);
  if (b.hitMap) {
    SpawnEffect(b.x, b.y, 16, 0, 0);
    b.active = 0;
  }
  EndOnHits(b);
}

void UpdatePunch(cPlayerBullet& b) {
  // Speed by level: param 1, 2 and 3 give 11, 13 and 15 px per update.
  const float speed = static_cast<float>(2 * b.param + 9);
  b.x += CosA(b.angle) * speed;
  b.y += SinA(b.angle) * speed;
  // Other param values leave power and hits as they were.
  switch (b.param) {
    case 1:
      b.power = 2;
      if (b.frame <= 1) b.hits = 1;
      break;
    case 2:
      b.power = 3;
      if (b.frame <= 1) b.hits = 2;
      break;
    case 3:
      b.power = 7;
      if (b.frame <= 1) b.hits = 3;
      break;
    default:
      break;
  }
  EndAfter(b, 180);
  EndOnHits(b);
}

void UpdateSmash(cPlayerBullet& b) {
  const bool right = Player.motion == MotionSmashR;
  b.x += Player.vx;
  b.y += Player.vy;
  // Frames 1 to 13 push the area 4 px forward; after that it drops 4 px per update.
  if (b.frame < 14) {
    b.x += right ? 4.0f : -4.0f;
  } else {
    b.y += 4.0f;
  }
  // At frame 18, and only while she stands on ground, the landing spawns 12 effects fanned by her
  // facing and one blast shard 7 px above the area.
  if (b.frame == 18 && Player.onGround == 1) {
    for (int i = 0; i < 12; ++i) {
      int r = GameRand();
      int angle = right ? r % 20000 + 0xAEE0 : r % 20000 + 0x8000;
      SpawnEffect(b.x, b.y, 40, 16, angle);
    }
    SpawnPlayerBullet(b.x, b.y - 7.0f, BulletBlastShard, 0, 0, 3);
  }
  if ((b.frame == 18 || b.frame == 20 || b.frame == 22) && Player.onGround == 1) {
    int r = GameRand();
    // For non-negative GameRand values, dx lies in -10..49 facing right and -49..10 otherwise. The
    // dust is placed at her feet height, not at the area.
    float dx = right ? static_cast<float>(-10 + r % 60) : static_cast<float>(10 - r % 60);
    SpawnEffect(b.x + dx, Player.posY + 21.0f, 44, 0, 0);
  }
  b.power = 8;
  b.radius = 40;
  EndAfter(b, 29);
}

// Purify: every enemy bullet closer than 100 px to the swing is destroyed.
void Purify(const cPlayerBullet& b) {
  auto& objects = ObjectLists::EnemyObjects;
  // Indexing reads size() every round, so the loop bounds follow the list.
  for (size_t i = 0; i < objects.size(); ++i) {
    cEnemyObjectBase* o = objects[i];
    if (o == nullptr || (o->kind != kEnemyBulletKind && o->kind != kSlowBulletKind)) continue;
    const float dx = o->x - b.x;
    const float dy = o->y - b.y;
    if (dx * dx + dy * dy >= kPurifyReach * kPurifyReach) continue;
    // The bullet is only marked through isDead here; this function does not remove it from the
    // list.
    o->isDead = 1;
    int angle = RandomAngle();
    SpawnEffect(o->x, o->y, 28, 0, angle);
    SpawnEffect(o->x, o->y, 9, 0, 0);
  }
}

void UpdateSniperExplosion(cPlayerBullet& b) {
  b.power = 0;
  // After the reset, frames 4, 8, 12, 16 and 20 each drop a blast at a random point within 50 px
  // of the cursor, 5 in all.
  if (b.frame <= 20 && b.frame % 4 == 0) {
    int angle = RandomAngle();  // drawn in the order angle, y, x
    int dy = GameRand() % 100;
    int dx = GameRand() % 100;
    SpawnPlayerBullet(b.x - 50.0f + static_cast<float>(dx), b.y - 50.0f + static_cast<float>(dy), BulletSniperBlast,
                      BulletSniperBlast, angle, 3);
  }
  // The explosion ends at frame 21.
  if (b.frame > 20) b.active = 0;
}

// ---- the Shock Bomb crawl ----

struct Solid {
  // Field order is top, left, right, bottom, and the brace initialisers in MovePlayerBullet follow
  // it.
  float top, left, right, bottom;
};

// The Overlaps tests are strict and the Meets tests inclusive, so boxes that share only an edge
// meet without overlapping.
bool OverlapsX(const cPlayerBullet& b, const Solid& s) { return b.boxRight > s.left && s.right > b.boxLeft; }
bool OverlapsY(const cPlayerBullet& b, const Solid& s) { return b.boxBottom > s.top && s.bottom > b.boxTop; }
bool MeetsX(const cPlayerBullet& b, const Solid& s) { return s.left <= b.boxRight && b.boxLeft <= s.right; }
bool MeetsY(const cPlayerBullet& b, const Solid& s) { return s.top <= b.boxBottom && b.boxTop <= s.bottom; }

// Blocks the step just made: the bullet is put flush against the solid. True when it blocked.
bool Block(cPlayerBullet& b, const Solid& s, int dir) {
  const float r = static_cast<float>(b.radius);
  switch (dir) {
    case 0:
    case 2:
      if (OverlapsX(b, s) && s.top <= b.boxBottom && b.boxBottom < s.bottom) {
        b.y = s.top - r;
        return true;
      }
      return false;
    case 4:
      if (OverlapsY(b, s) && s.left < b.boxLeft && b.boxLeft <= s.right) {
        b.x = s.right + r;
        return true;
      }
      return false;
    case 6:
      if (OverlapsY(b, s) && s.left <= b.boxRight && b.boxRight < s.right) {
        b.x = s.left - r;
        return true;
      }
      return false;
    case 8:
      if (OverlapsX(b, s) && s.top < b.boxTop && b.boxTop <= s.bottom) {
        b.y = s.bottom + r;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// The solid lies flush against the bullet on the side that keeps the crawl going.
bool Touches(const cPlayerBullet& b, const Solid& s, int dir, int side) {
  const bool onRight = s.left == b.boxRight && MeetsY(b, s);
  const bool onLeft = s.right == b.boxLeft && MeetsY(b, s);
  const bool below = s.top == b.boxBottom && MeetsX(b, s);
  const bool above = s.bottom == b.boxTop && MeetsX(b, s);
  switch (dir) {
    case 0:
    case 2:
      return side == 0 ? onRight : onLeft;
    case 4:
      return side == 0 ? below : above;
    case 6:
      return side == 0 ? above : below;
    case 8:
      return side == 0 ? onLeft : onRight;
    default:
      return false;
  }
}

// The next direction by side (0 clockwise, 1 counter-clockwise) and the direction just moved.
int TurnIndex(int dir) {
  switch (dir) {
    case 0: return 0;
    case 2: return 1;
    case 4: return 2;
    case 6: return 3;
    case 8: return 4;
    default: return -1;
  }
}
// Example: falling (dir 0) onto a solid turns to 6 on side 0 and to 4 on side 1.
constexpr int kTurnBlocked[2][5] = {{6, 6, 2, 8, 4}, {4, 4, 8, 2, 6}};
// A free fall stays 0. Losing contact while crawling downward (2) turns to 4 on side 0 and to 6 on
// side 1.
constexpr int kTurnFree[2][5] = {{0, 4, 8, 2, 6}, {0, 6, 2, 8, 4}};

void SetBox(cPlayerBullet& b) {
  const float r = static_cast<float>(b.radius);
  b.boxLeft = b.x - r;
  b.boxRight = b.x + r;
  b.boxTop = b.y - r;
  b.boxBottom = b.y + r;
}

}  // namespace

void MovePlayerBullet(cPlayerBullet& b) {
  const int dir = b.crawlDir;
  // 1. The step.
  switch (dir) {
    case 0:
      // Only the falling step reads vx. Every crawling step sets vx to 8 and moves 8 px.
      b.y += b.vx;  // falling at the spawn speed
      break;
    case 2:
      b.vx = 8.0f;
      b.y += 8.0f;
      break;
    case 4:
      b.vx = 8.0f;
      b.x -= 8.0f;
      break;
    case 6:
      b.vx = 8.0f;
      b.x += 8.0f;
      break;
    case 8:
      b.vx = 8.0f;
      b.y -= 8.0f;
      break;
    default:
      break;
  }
  // 2.
  SetBox(b);
  // 3. Chips, then platform objects and carried blocks.
  const int side = b.angle == 1 ? 1 : 0;
  // The side comes from angle: 1 selects the counter-clockwise turns, any other value the
  // clockwise ones.
  bool blocked = false;
  bool touched = false;
  auto test = [&](const Solid& s) {
    // Blocking and touching both need the boxes to overlap or meet; most solids lie apart.
    if (s.left > b.boxRight || b.boxLeft > s.right || s.top > b.boxBottom || b.boxTop > s.bottom) return;
    // A solid that blocks is not also tested for touching.
    if (Block(b, s, dir)) {
      blocked = true;
    } else if (Touches(b, s, dir, side)) {
      touched = true;
    }
  };
  // The box stays put until step 5, so one lookup serves the whole walk.
  const MapChipArea area{b.boxLeft, b.boxTop, b.boxRight, b.boxBottom};
  ForEachMapChipNear([&] { return area; }, [&](const cMapHitObjectBase& c) {
    // One-way chips are treated like solid ones here.
    if (c.solid != 0 || c.oneWay != 0) test(Solid{c.top, c.left, c.right, c.bottom});
  });
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o == nullptr || (o->solidTop == 0 && o->kind != kCarriedBlockKind)) continue;
    test(Solid{o->boxTop, o->boxLeft, o->boxRight, o->boxBottom});
  }
  // 4. Turning; touching without blocking keeps the direction.
  const int index = TurnIndex(dir);
  if (index >= 0) {
    // Blocking outranks touching. A touch alone keeps the current direction, and neither one turns
    // by kTurnFree.
    if (blocked) {
      b.crawlDir = kTurnBlocked[side][index];
    } else if (!touched) {
      b.crawlDir = kTurnFree[side][index];
    }
  }
  // 5.
  SetBox(b);
}

void CollidePlayerBulletWithMap(cPlayerBullet& b) {
  const float r = static_cast<float>(b.radius);
  const float left = b.x - r, right = b.x + r, top = b.y - r, bottom = b.y + r;
  const bool chipHit = AnyMapChipNear(MapChipArea{left, top, right, bottom}, [&](const cMapHitObjectBase& c) {
    if (c.solid == 0 && c.oneWay == 0) return false;
    const float h = static_cast<float>(c.half);
    if (!(c.x + h > left && right > c.x - h && c.y + h > top && c.y - h < bottom)) return false;
    // Example: with vy 30 and a bottom of 130, a chip whose top is 105 counts as landed on, since
    // 105 >= 100.
    const bool fromAbove = b.vy >= 0.0f && c.top >= bottom - b.vy;
    const bool intoSolid =
        c.solid != 0 && ((b.vy < 0.0f && top > c.y + h - 5.0f) || top < c.y - h || c.y + h < bottom);
    return fromAbove || intoSolid;
  });
  if (chipHit) b.hitMap = 1;
  for (const cEnemyObjectBase* o : ObjectLists::EnemyObjects) {
    if (o == nullptr || o->solidTop == 0) continue;
    const float hw = static_cast<float>(o->halfWidth);
    const float hh = static_cast<float>(o->halfHeight);
    const float hr = static_cast<float>(o->hitRadius);
    if (!(o->x + hr > left && right > o->x - hw && o->y + hh > top && o->y - hr < bottom)) continue;
    if ((o->x + hw > left && b.vy >= 0.0f && o->boxTop >= bottom - b.vy) ||
        (o->x + hw > left && b.vy < 0.0f && top > o->y + hh - 5.0f) || (bottom > o->y - hh && o->y - hh > top) ||
        (o->y + hh < bottom))
      b.hitMap = 1;
  }
}

void UpdatePlayerBullet(cPlayerBullet& b) {
  SaturatingIncrement(b.frame);  // shots that never end would otherwise count past the int range
  // A kind change made inside a step takes effect from the next update.
  switch (b.kind) {
    case BulletStaff:
      b.power = 1;
      MoveSwing(b);
      break;
    case MagicFire:
      UpdateFire(b);
      break;
    case MagicIce:
      b.power = 1;
      EndAfter(b, 35);
      break;
    case MagicSword:
      UpdateSword(b);
      break;
    case MagicBroom:
      UpdateBroom(b);
      break;
    case MagicSniper:
      UpdateSniper(b);
      break;
    case MagicBall:
      // The ball sits on her centre every update and ends after 10 updates or its single hit.
      if (b.frame == 1) b.hits = 1;
      b.x = Player.posX;
      b.y = Player.posY;
      b.power = 2;
      b.radius = 38;
      EndAfter(b, 10);
      EndOnHits(b);
      break;
    case MagicBomb:
      UpdateBomb(b);
      break;
    case MagicSpark:
      b.x += CosA(b.angle) * 2.0f;
      b.y += SinA(b.angle) * 2.0f;
      b.power = 3;
      EndAfter(b, 20);
      break;
    case MagicArrow:
      UpdateArrow(b);
      break;
    case MagicShootRock:
      UpdateRock(b);
      break;
    case MagicShockBomb:
      UpdateShockBomb(b);
      break;
    case MagicThunder:
      UpdateThunder(b);
      break;
    case MagicPunch:
      UpdatePunch(b);
      break;
    case MagicSmash:
      UpdateSmash(b);
      break;
    case MagicInvincible:
      // The hit area sits 10 px below her centre.
      if (b.frame == 1) b.hits = 1;
      b.x = Player.posX;
      b.y = Player.posY + 10.0f;
      b.power = 3;
      b.radius = 50;
      EndAfter(b, 10);
      EndOnHits(b);
      break;
    case MagicPurify:
      b.power = 12;
      MoveSwing(b);
      // The swing moves first, so the purify reach is measured from its new position.
      Purify(b);
      break;
    case BulletSniperBlast:
      b.power = 4;
      EndAfter(b, 10);
      break;
    // Power stays at whatever the fire shot had.
    case BulletFireBurst:
      EndAfter(b, 12);
      break;
    case BulletSniperExplosion:
      UpdateSniperExplosion(b);
      break;
    case BulletBlastShard:
      // The shard travels param px per update along angle.
      b.x += CosA(b.angle) * static_cast<float>(b.param);
      b.y += SinA(b.angle) * static_cast<float>(b.param);
      b.power = 7;
      EndAfter(b, 10);
      break;
    case BulletSnowball:
      b.power = 1;
      b.radius = 38;
      EndAfter(b, 5);
      break;
    default:  // no step: only the frame counts (kind 23 moves in its drawing)
      break;
  }
}
