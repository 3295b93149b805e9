// The default bodies of the stage object base class and the helpers the families share.
#include "stage/EnemyObjectBase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

namespace {
// Object kinds handed to CreateEnemyObject or tested by kind: Die makes one kKindOkane per whole
// coin and a kKindChangeIce on an ice-shot kill, MapContact treats kKindRyuusa as a platform even
// without solidTop, and the staff swing makes kKindMagicGet.
constexpr int kKindOkane = 100;
constexpr int kKindChangeIce = 34;
constexpr int kKindRyuusa = 95;
constexpr int kKindMagicGet = 200;
// Values of cPlayerBullet::kind; AttackHitCheck treats kind 0 as the staff swing.
constexpr int kIceShotKind = 3;
constexpr int kSwordShotKind = 4;
constexpr int kBombShotKind = 6;
// Player.motion value that sends the stolen magic right at speed 2; any other motion sends it left
// at -2.
constexpr int kStaffSwingMotionRight = 18;
// The depth every DrawSprite call of DrawStrip and DrawStripRotate uses.
constexpr float kDrawDepth = 32767.0f;

}  // namespace

float PointDistance(float ax, float ay, float bx, float by) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

int cEnemyObjectBase::RandomEffectAngle() { return GameRand() * 2; }

// Must follow any change of x or y: Update reruns it each frame unless fixedBox is set, and
// SetPosition and MapContact call it themselves.
void cEnemyObjectBase::RecomputeBox() {
  boxTop = y - static_cast<float>(halfHeight);
  boxLeft = x - static_cast<float>(halfWidth);
  boxRight = x + static_cast<float>(halfWidth);
  boxBottom = y + static_cast<float>(halfHeight);
}

void cEnemyObjectBase::SetPosition(int& px, int& py) {
  // The spawn point is stored as well, so ReturnObjectToSpawn can later bring the object back
  // here.
  x = spawnX = static_cast<float>(px);
  y = spawnY = static_cast<float>(py);
  // A tall object placed on a tile centre stands on the same floor as a 40-pixel one.
  if (halfHeight >= 20) y -= static_cast<float>(halfHeight - 20);
  // The lift above keeps the bottom edge where a 20-half-height object's would be: halfHeight 30
  // at py 400 gives y 390 and a bottom of 420, as halfHeight 20 at 400 does. spawnY keeps the
  // unlifted 400, so a later ReturnObjectToSpawn lifts only once.
  RecomputeBox();
}

void cEnemyObjectBase::SetPositionNoLift(int& px, int& py) {
  x = spawnX = static_cast<float>(px);
  y = spawnY = static_cast<float>(py);
  RecomputeBox();
}

// Live objects (hp at least 1) and unshootable ones count stateTimer and take one branch: Move, a
// stomp costing 1 hp while more than 1 remains, or FallOut at the last hp. A shootable object at
// hp 0 or below runs Die every frame instead.
void cEnemyObjectBase::Update() {
  if (hp >= 1.0f || shootable == 0) {
    stateTimer += 1;
    if (stomped != 1) {
      Move();
    } else if (hp > 1.0f) {
      // stomped is cleared even when Damage does nothing because invincibleFrames is still
      // positive.
      Damage(1);
      stomped = 0;
    } else {
      // Keeps stateTimer from growing without bound; FallOut itself marks the object dead once the
      // timer passes 80.
      if (stateTimer > 100000) stateTimer = 0;
      FallOut();
    }
  }
  if (hp <= 0.0f && shootable == 1) Die();
  if (fixedBox == 0) RecomputeBox();
}

// Gravity adds 0.3 while vy is below maxFall, so vy can end up to 0.3 past it: 7.9 with maxFall 8
// becomes 8.2.
void cEnemyObjectBase::ApplyVelocity() {
  x += vx;
  if (vy < maxFall) vy += 0.3f;
  y += vy;
}

// vx swings between +maxFall and -maxFall. Once stateTimer reaches param, mode 0 lowers vx by
// accel each frame until -maxFall, then mode 1 raises it back. The timer restarts at each turn, so
// param is a pause at each end; with maxFall 8 and accel 0.5 one sweep takes 32 frames.
void cEnemyObjectBase::PatrolX(float accel) {
  x += vx;
  if (mode == 0 && stateTimer >= param) {
    vx -= accel;
    if (vx <= -maxFall) {
      mode = 1;
      stateTimer = 0;
    }
  }
  if (mode == 1 && stateTimer >= param) {
    vx += accel;
    if (vx >= maxFall) {
      mode = 0;
      stateTimer = 0;
    }
  }
}

// Vertical twin of PatrolX with vx as the amplitude: on the frame stateTimer is 1, vy takes vx,
// then swings between vx and -vx. Each turn restarts the timer at 2, so that first-frame copy
// never fires again.
void cEnemyObjectBase::PatrolY(float accel) {
  if (stateTimer == 1) vy = vx;
  if (mode == 0 && stateTimer >= param) {
    vy -= accel;
    if (vy <= -vx) {
      mode = 1;
      stateTimer = 2;
    }
  }
  if (mode == 1 && stateTimer >= param) {
    vy += accel;
    if (vy >= vx) {
      mode = 0;
      stateTimer = 2;
    }
  }
  y += vy;
}

// vy exactly 0 counts as standing (MapContact zeroes vy on landing), so a new jump begins. Mode 0
// moves by +vx, mode 1 by -vx, and any other mode keeps x.
void cEnemyObjectBase::Hop(float jumpSpeed) {
  if (vy == 0.0f) {
    vy = -jumpSpeed;
  } else if (vy < maxFall) {
    vy += 0.3f;
  }
  if (mode == 0) {
    x += vx;
  } else if (mode == 1) {
    x -= vx;
  }
  y += vy;
}

void cEnemyObjectBase::MoveSlope() {
  x += vx;
  // The vertical step uses |vx|, so for a given angle y moves the same way whichever way the
  // object walks.
  y += std::fabs(vx) * LunaMath::SinA(angle);
}

// param is overwritten with the bearing to the heroine, so it cannot hold a class value while
// homing is used.
void cEnemyObjectBase::MoveHoming(int turn) {
  param = LunaMath::Atan2(Player.posY - y, Player.posX - x);  // (dy, dx) order
  // Work in 64 bits: map data can hand in any angle and turn, and the sums must not overflow.
  int64_t a = angle;
  const int64_t target = param;
  // Unwraps so that the two angles lie within half a turn of each other: angle 0xF000 and target
  // 0x1000 differ by 0xE000, so a becomes -0x1000 and, being below the target, it turns up through
  // 0 the short way.
  if (a - target > 0x8000) {
    a -= 0x10000;
  } else if (target - a > 0x8000) {
    a += 0x10000;
  }
  if (target > a) {
    a += turn;
  } else {
    a -= turn;
  }
  // The stored angle is not folded back into 0..0xFFFF, so after an unwrap it can be negative;
  // CosA and SinA receive it as it is.
  angle = static_cast<int32_t>(a & 0xFFFFFFFFll);
  x += LunaMath::CosA(angle) * vx;
  y += LunaMath::SinA(angle) * vx;
}

void cEnemyObjectBase::MoveCircle(int step) {
  x += LunaMath::CosA(angle) * vx;
  y += LunaMath::SinA(angle) * vx;
  // Moving first, then turning by a constant step, traces a circle; the add goes through unsigned
  // values, so it wraps instead of overflowing a signed int.
  angle = static_cast<int32_t>(static_cast<uint32_t>(angle) + static_cast<uint32_t>(step));
}

void cEnemyObjectBase::MoveStraight() {
  x += LunaMath::CosA(angle) * vx;
  y += LunaMath::SinA(angle) * vx;
}

// Friction applies only when the object is not rising faster than 0.2. vx moves 0.2 toward 0 and
// snaps to 0 inside ±0.2, so 0.5 becomes 0.3 and then 0.
void cEnemyObjectBase::ApplyFriction() {
  if (vy > -0.2f) {
    if (vx > 0.0f) vx -= 0.2f;
    if (vx < 0.0f) vx += 0.2f;
    if (vx >= -0.2f && vx <= 0.2f) vx = 0.0f;
  }
  if (vy < maxFall) vy += 0.3f;
  x += vx;
  y += vy;
}

// Runs every frame after a killing hit. deathTimer 1 plays the sound and spawns coins and bursts
// once, and past 60 frames the object is removed.
void cEnemyObjectBase::Die() {
  vy += 0.2f;
  deathTimer += 1;
  hurtsPlayer = 0;
  solidTop = 0;
  if (deathTimer == 1) {
    PlaySound("SE/enemydead.wav");
    // The whole part of coins; a huge or non-finite value from a class still ends.
    const int coinCount = (coins >= 1.0f && coins < 1000.0f) ? static_cast<int>(coins) : 0;
    for (int n = 1; n <= coinCount; ++n) {
      const int r = GameRand();
      // r % 10 - 5 lies in -5..4 for a non-negative r, which gives horizontal speeds from -2.0 to
      // 1.6.
      const float speed = static_cast<float>(r % 10 - 5) * 0.4f;
      CreateEnemyObject(x, y, kKindOkane, 2, speed, 0, -4);
    }
    if (noDeathBurst == 0) {
      for (int i = 0; i < 4; ++i) SpawnEffect(x, y, 57, 6, RandomEffectAngle());
    }
  }
  // An ice-shot kill replaces the object with a kKindChangeIce at once. An object already of that
  // kind instead holds stateTimer at 0. AttackHitCheck no longer runs after the kill, so
  // lastBulletKind keeps the killing kind.
  if (lastBulletKind == kIceShotKind) {
    if (kind != kKindChangeIce) {
      PlaySound("SE/freeze.wav");
      CreateEnemyObject(x, y, kKindChangeIce, 0, 0.0f, 0, 0);
      isDead = 1;
    } else {
      stateTimer = 0;
    }
  }
  if (deathTimer > 60) {
    isDead = 1;
    for (int i = 0; i < 5; ++i) SpawnEffect(x, y, 40, 9, RandomEffectAngle());
  }
  x += vx;
  y += vy;
}

// Sinks with gravity 0.1 until vy reaches about 6, harmless and unstompable. Update's stateTimer
// decides removal after 80 frames.
void cEnemyObjectBase::FallOut() {
  stompable = 0;
  carriesMagic = 0;
  hurtsPlayer = 0;
  solidTop = 0;
  if (vy < 6.0f) vy += 0.1f;
  y += vy;
  if (stateTimer > 80) isDead = 1;
}

void cEnemyObjectBase::Collide() {
  // Invincibility counts down once per collision pass.
  if (invincibleFrames > 0) invincibleFrames -= 1;
  if ((hp >= 1.0f || shootable == 0) && stomped != 1) {
    // Unshootable objects that carry magic still scan bullets, so the staff can take the magic.
    if (shootable == 1 || carriesMagic == 1) AttackHitCheck();
    CheckTerrain();
  }
}

void cEnemyObjectBase::MapCollision() { MapContact(true); }

void cEnemyObjectBase::MapContact(bool chipSides) {
  // The contact flags are cleared first, so a dead shootable object returns with all three at 0.
  hitWall = 0;
  onGround = 0;
  hitCeiling = 0;
  if (hp < 1.0f && shootable == 1) return;

  const float hw = static_cast<float>(halfWidth);
  const float hh = static_cast<float>(halfHeight);

  // Map chips, in list order: those near the box, which each contact may move.
  ForEachMapChipNear([&] { return MapChipArea{x - hw, y - hh, x + hw, y + hh}; }, [&](const cMapHitObjectBase& chip) {
    // One-way chips can be landed on but never block a head or a side, because those branches also
    // test solid.
    if (chip.solid == 0 && chip.oneWay == 0) return;
    const float h = static_cast<float>(chip.half);
    const float cl = chip.x - h, cr = chip.x + h, ct = chip.y - h, cb = chip.y + h;
    float l = x - hw, r = x + hw, t = y - hh, b = y + hh;
    // Strict overlap: boxes that only touch at an edge do not count.
    if (!(l < cr && cl < r && t < cb && ct < b)) return;
    const float a = std::fabs(vx);
    // Landing needs a still or falling object and a chip top no higher than the previous bottom
    // minus 4. With bottom 404 and vy 6 the bound is 394, so a top of 396 lands the object and a
    // top of 390 does not.
    if (vy >= 0.0f && chip.top >= b - vy - 4.0f) {
      y = ct - hh;
      vy = 0.0f;
      onGround = 1;
    } else if (r - a - 2.0f > cl && l + a + 2.0f < cr && (vy < 0.0f || LunaMath::SinA(angle) * vx < 0.0f) &&
               t - vy > cb - 9.0f) {
      // The head bump needs the box well inside the chip horizontally (|vx| + 2 on each side) and
      // the head less than 9 below the chip's bottom. vy 0.1 then starts the fall.
      if (chip.solid != 0) {
        y = cb + hh;
        vy = 0.1f;
        hitCeiling = 1;
      }
    } else if (chipSides && ((ct < b && t < ct) || cb < b)) {
      if (chip.solid != 0) {
        hitWall = 1;
        // When the chip's edges reach past the box edges shifted by vx, the object is nudged 4
        // pixels away from the chip centre, and a non-reversing object is then set flush against
        // the side it moves toward.
        if (chip.left < r + vx || l - vx < chip.right) {
          if (chip.x > x) {
            x -= 4.0f;
          } else {
            x += 4.0f;
          }
          if (reverseAtWall == 0) {
            if (vx > 0.0f) {
              x = cl - hw;
            } else if (vx < 0.0f) {
              x = cr + hw;
            }
          }
        } else {
          if (vx > 0.0f) {
            x = cl - hw;
          } else if (vx < 0.0f) {
            x = cr + hw;
          }
          // A non-reversing object is placed back by a further vx, so that next frame's move of vx
          // lands it exactly flush.
          if (reverseAtWall == 0) {
            if (vx > 0.0f) {
              x = cl - hw - vx;
            } else if (vx < 0.0f) {
              x = cr + hw + vx;
            }
          }
        }
        if (reverseAtWall == 1) vx = -vx;
      }
    }
  });

  // Platforms among the objects (and quicksand), in list order.
  for (cEnemyObjectBase* other : Carriers()) {
    // Platforms are tested with their last computed box for landing, and with x, y and the half
    // sizes for overlap.
    if (other->solidTop != 1 && other->kind != kKindRyuusa) continue;
    const float ow = static_cast<float>(other->halfWidth), oh = static_cast<float>(other->halfHeight);
    const float ol = other->x - ow, orr = other->x + ow, ot = other->y - oh, ob = other->y + oh;
    const float l = x - hw, r = x + hw, t = y - hh, b = y + hh;
    if (!(l < orr && ol < r && t < ob && ot < b)) continue;
    const float a = std::fabs(vx);
    if (vy >= 0.0f && other->boxTop >= b - vy - 4.0f) {
      y = other->boxTop - hh;
      if (LunaMath::SinA(angle) * vx > 0.0f) y -= vx + 4.0f;
      onGround = 1;
      vy = 0.0f;
    } else if (r - a > ol && l + a < orr && (vy < 0.0f || LunaMath::SinA(angle) * vx < 0.0f) && t > ob - 5.0f) {
      y = other->boxBottom + hh;
      vy = 0.1f;
      hitCeiling = 1;
    } else if ((ot <= b && t <= ot) || ob <= b) {
      hitWall = 1;
      if (vx > 0.0f) {
        x = other->boxLeft - hw - 2.0f;
      } else if (vx < 0.0f) {
        x = other->boxRight + hw + 2.0f;
      }
      // The side edges follow the new x at once; top and bottom wait for the RecomputeBox at the
      // end.
      boxLeft = x - hw;
      boxRight = x + hw;
      if (reverseAtWall == 1) vx = -vx;
    }
  }

  // Map borders reverse whatever reverseAtWall says.
  const float widthPx = static_cast<float>(CurrentMap.widthPx);
  // The right border lies 20 pixels inside the map width. The left border allows 40 pixels past 0,
  // and x = hw - 39 leaves the left edge at -39, inside that limit, so it does not retrigger next
  // frame.
  if (x + hw >= widthPx - 20.0f) {
    x = widthPx - hw - 20.0f;
    hitWall = 1;
    vx = -vx;
  }
  if (x - hw < -40.0f) {
    x = hw - 39.0f;
    hitWall = 1;
    vx = -vx;
  }
  // In camera mode 1 an object heading out past camera x or camera x + 800 turns back.
  if (CameraState.mode == 1) {
    if ((x > CameraState.x + 800.0f && vx > 0.0f) || (x < CameraState.x && vx < 0.0f)) vx = -vx;
  }
  // Falling 200 pixels below the map removes the object.
  if (y + hh >= static_cast<float>(CurrentMap.heightPx) + 200.0f) isDead = 1;
  RecomputeBox();
}

// Reads onGround, so it must run after MapCollision. Only a grounded object can turn. Floor ahead
// counts only where a top equals the feet exactly, and landing in MapContact gives that by setting
// y to the top minus halfHeight.
void cEnemyObjectBase::TurnAtLedge() {
  noFloorAhead = onGround == 1 ? 1 : 0;
  if (vx == 0.0f) {
    if (noFloorAhead == 1) vx = -vx;
    return;
  }
  const float e = vx > 0.0f ? x + static_cast<float>(halfWidth) : x - static_cast<float>(halfWidth);
  const float feet = y + static_cast<float>(halfHeight);
  if (noFloorAhead == 1 && AnyMapChipNear(MapChipArea{e, feet, e, feet}, [&](const cMapHitObjectBase& chip) {
        return (chip.solid != 0 || chip.oneWay != 0) && chip.left <= e && e <= chip.right && chip.top == feet;
      }))
    noFloorAhead = 0;
  if (noFloorAhead == 1) {
    for (const cEnemyObjectBase* other : Carriers()) {
      if (other->solidTop == 1 && other->boxLeft <= e && e <= other->boxRight && other->boxTop == feet) {
        noFloorAhead = 0;
        break;
      }
    }
  }
  if (noFloorAhead == 1) vx = -vx;
}

void cEnemyObjectBase::AttackHitCheck() {
  // Cleared so that Die sees only a kind from this pass.
  lastBulletKind = 0;
  if (noDeathBurst == 1 && hp >= 1.0f) noDeathBurst = 0;

  auto& pool = ObjectLists::PlayerBulletPool;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    cPlayerBullet* bullet = pool[i];
    if (bullet == nullptr || bullet->active == 0) continue;
    // Far from both reaches below (the staff's and the shot's) on one axis: nothing can touch,
    // and the square root is spared. The margin of 1 keeps this exact for the float distance.
    const float reach = static_cast<float>(hitRadius) + std::max(60.0f, static_cast<float>(bullet->radius)) + 1.0f;
    // fixedBox objects skip this pre-test because their shot hit uses the box, not the centre.
    if (fixedBox == 0 && (std::fabs(bullet->x - x) > reach || std::fabs(bullet->y - y) > reach)) continue;
    const float d = PointDistance(bullet->x, bullet->y, x, y);

    // The staff swing: steals a carried magic, and hurts even what shots cannot.
    if (bullet->kind == 0 && d < static_cast<float>(hitRadius) + 60.0f) {
      if (carriesMagic == 1 && magicKind >= 1) {
        CameraState.shakePower = 3.0f;
        CameraState.shakeFrames = 5;
        StageState.hitStopFrames += 9;
        noDeathBurst = 1;
        PlaySound("SE/tuepoko.wav");
        SpawnEffect(x, y, 10, 0, 0);
        const float speed = Player.motion == kStaffSwingMotionRight ? 2.0f : -2.0f;
        CreateEnemyObject(x, y, kKindMagicGet, magicKind, speed, 0, 600);
        carriesMagic = 0;
      }
      Damage(bullet->power);
    }

    // Shots.
    if (bullet->active != 0 && bullet->power > 0 && shootable == 1 &&
        !(immuneBulletKind != 0 && immuneBulletKind == bullet->kind)) {
      bool hit;
      if (fixedBox == 0) {
        // A fixedBox object is hit when the bullet's square of half size radius overlaps its box;
        // any other object by centre distance.
        hit = d <= static_cast<float>(bullet->radius + hitRadius);
      } else {
        const float r = static_cast<float>(bullet->radius);
        hit = boxLeft <= bullet->x + r && bullet->x - r <= boxRight && boxTop <= bullet->y + r &&
              bullet->y - r <= boxBottom;
      }
      if (hit && invincibleFrames <= 0) {
        if (bullet->kind == kBombShotKind) StageState.hitStopFrames += 5;
        // Each hit uses up one of the bullet's hits.
        bullet->hits -= 1;
        lastBulletKind = bullet->kind;
        Damage(bullet->power);
        // Shake lasts 3 frames per power point, capped at 8: power 1 gives 3, power 2 gives 6, and
        // power 3 or more gives 8.
        CameraState.shakeFrames = bullet->power > 2 ? 8 : bullet->power * 3;
        CameraState.shakePower = static_cast<float>(bullet->power);
      }
    }
  }

  // AttackHitCheck runs only while hp is at least 1, so this fires once, on the killing pass.
  if (hp <= 0.0f) KnockAwayOnKill();
}

void cEnemyObjectBase::KnockAwayOnKill() {
  stateTimer = 0;
  stomped = 0;
  hurtsPlayer = 0;
  solidTop = 0;
  reverseAtWall = 0;
  carriesMagic = 0;
  // The push grows with the killing damage: 2 damage flings the object at 9 away from the heroine.
  const float push = static_cast<float>(lastDamage) + 7.0f;
  vx = x < Player.posX ? -push : push;
  vy = (lastBulletKind == kSwordShotKind && Player.vy < -3.0f) ? -12.0f : -3.0f;
  PlaySound("SE/stump.wav");
}

// Ignored during invincibility. Each hit then grants 15 frames, and a hit that is not a stomp adds
// one frame of hit stop.
void cEnemyObjectBase::Damage(int amount) {
  if (invincibleFrames > 0) return;
  hp -= static_cast<float>(amount);
  lastDamage = amount;
  if (stomped == 0) StageState.hitStopFrames += 1;
  for (int i = 0; i < 4; ++i) SpawnEffect(x, y, 12, 4, RandomEffectAngle());
  for (int i = 0; i < 6; ++i) SpawnEffect(x, y, 13, 3, RandomEffectAngle());
  invincibleFrames = 15;
}

// animCounter advances only on frames the world moves and stops at 10000. While time is held, the
// blink below stays either shown or hidden.
void cEnemyObjectBase::DrawFrame() {
  // A divisor below 1 counts as 1, as in the stage frame: every slow-motion frame moves.
  const int divisor = StageState.slowDivisor >= 1 ? StageState.slowDivisor : 1;
  const bool slowOnFrame = StageState.slowFrames <= 0 || StageState.slowFrames % divisor == 0;
  if (StageState.timeStopFrames <= 0 && slowOnFrame && !StagePaused() && animCounter < 10000 &&
      StageState.hitStopFrames <= 0) {
    animCounter += 1;
  }
  if (invincibleFrames > 0 && animCounter % 3 == 0) return;  // the hurt blink
  Draw();
}

// ---- common rules ----

int cEnemyObjectBase::AnimFrame(int frames, int period) {
  // With 4 frames of period 5 the counter runs 0..19, wraps to 0 at 20, and counter / 5 picks
  // frames 0..3.
  if (frames < 1 || period < 1) return 0;
  if (animCounter < 0 || animCounter >= frames * period) animCounter = 0;
  return animCounter / period;
}

int cEnemyObjectBase::AnimFrameHold(int frames, int period) {
  if (frames < 1 || period < 1) return 0;
  if (animCounter < 0) animCounter = 0;
  // With 4 frames of period 5, a counter of 25 is held at 19, which is frame 3.
  if (animCounter >= frames * period) animCounter = frames * period - 1;
  return animCounter / period;
}

bool cEnemyObjectBase::FacesRight(bool zeroFacesRight) const {
  if (vx > 0.0f) return true;
  if (vx < 0.0f) return false;
  return zeroFacesRight;
}

bool cEnemyObjectBase::FacesRightByAngle(bool zeroFacesRight) const {
  const float c = LunaMath::CosA(angle);
  if (c > 0.0f) return true;
  if (c < 0.0f) return false;
  return zeroFacesRight;
}

void cEnemyObjectBase::DrawStrip(int slot, float sx, float sy, float sw, float sh, float ox, float oy, bool right,
                                 float stripOffset, uint32_t argb) {
  const rect src{right ? sx + stripOffset : sx, sy, sw, sh};
  // Screen position is map position minus the camera, minus the origin offset.
  const rect dst{x - CameraState.x - ox, y - CameraState.y - oy, sw, sh};
  DrawSprite(slot, &src, &dst, kDrawDepth, argb);
}

void cEnemyObjectBase::DrawStripRotate(int slot, float sx, float sy, float sw, float sh, float ox, float oy,
                                       int rotation, uint32_t argb) {
  const rect src{sx, sy, sw, sh};
  const rect dst{x - CameraState.x - ox, y - CameraState.y - oy, sw, sh};
  DrawSpriteRotate(slot, &src, &dst, kDrawDepth, rotation, 0.0f, 0.0f, argb);
}

float cEnemyObjectBase::PlayerDistanceX() const {
  const float dx = x - Player.posX;
  // The square root of a square is the absolute difference.
  return std::sqrt(dx * dx);
}

float cEnemyObjectBase::PlayerDistanceY() const {
  const float dy = y - Player.posY;
  return std::sqrt(dy * dy);
}

float cEnemyObjectBase::PlayerDistance() const { return PointDistance(x, y, Player.posX, Player.posY); }

bool cEnemyObjectBase::PlayerIsLeft() const { return Player.posX < x; }
bool cEnemyObjectBase::PlayerIsRight() const { return Player.posX > x; }

int cEnemyObjectBase::AimAtPlayer() const {
  // Masked, unlike the bearing MoveHoming keeps in param.
  return LunaMath::MaskAngle(LunaMath::Atan2(Player.posY - y, Player.posX - x));  // (dy, dx) order
}

bool cEnemyObjectBase::InWideWindow() const {
  return CameraState.x - 250.0f <= x && x < CameraState.x + 1050.0f && CameraState.y - 200.0f <= y &&
         y < CameraState.y + 800.0f;
}

bool cEnemyObjectBase::InShotWindow() const { return CameraState.x - 200.0f <= x && x < CameraState.x + 1000.0f; }

void cEnemyObjectBase::Fire(int bulletKind, int bulletMode, float speed, int shotAngle, int shotExtra, float dx,
                            float dy) {
  // CreateEnemyObject takes extra before the direction, the reverse of Fire's order.
  CreateEnemyObject(x + dx, y + dy, bulletKind, bulletMode, speed, shotExtra, shotAngle);
}

void cEnemyObjectBase::CastFlash() { SpawnEffect(x, y, 9, 0, 0); }

void ReturnObjectToSpawn(cEnemyObjectBase& object) {
  // SetPosition lifts tall objects again from the unlifted spawnY, so the object stands where it
  // first stood.
  int sx = TruncateToPixel(object.spawnX);
  int sy = TruncateToPixel(object.spawnY);
  object.SetPosition(sx, sy);
  object.stateTimer = 0;
  object.mode = object.initialMode;
  object.vx = object.spawnSpeed;
  object.param = object.spawnParam;
}
