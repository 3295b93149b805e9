/*
 * Shared behaviour of the one live boss: placing her, settling her against map chips, solid-top
 * enemy objects and the map's sides, taking the heroine's shots (with the spell steal), applying
 * damage behind a short invincibility window, and drawing the HP gauge. Position is the centre x,
 * y, and the box edges are derived from it and the half sizes, so RecomputeBox follows any move
 * whose box other code reads back. AttackHitCheck sends every hit through Damage, the only place
 * here that sets invincibleFrames, so a second hit in the same frame does nothing. CurrentBoss
 * owns that one boss, and SetCurrentBoss frees the old one when a new one is set.
 */
#include "stage/BossBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Sound.h"
#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

namespace {

// Kind handed to CreateEnemyObject for the dropped spell; it equals MagicGet's stored kind in the
// constructor table.
constexpr int kKindMagicGet = 200;
// A heroine motion equal to this sends the stolen spell right at 3 px per step; any other motion
// sends it left.
constexpr int kStaffSwingMotionRight = 18;
constexpr float kStealReach = 80.0f;
constexpr float kGaugeDepth = 32767.0f;
constexpr int kGaugeSlot = 29;
constexpr int kGaugeStrip = 521;  // the bar's picture scrolls over 521 px of the sheet
// Cap on the filled bar's width. At 3 px per HP, any hp above about 266.7 draws the same 800 px.
constexpr int kGaugeMaxBar = 800;

void DrawGaugeQuad(rect src, rect dst) { DrawSprite(kGaugeSlot, &src, &dst, kGaugeDepth, 0xFFFFFFFF); }

}  // namespace

std::unique_ptr<cBossBase> CurrentBoss;

// Edges are the centre plus or minus the half sizes: x = 100 with halfWidth = 30 gives boxLeft 70
// and boxRight 130.
void cBossBase::RecomputeBox() {
  boxLeft = x - static_cast<float>(halfWidth);
  boxTop = y - static_cast<float>(halfHeight);
  boxRight = x + static_cast<float>(halfWidth);
  boxBottom = y + static_cast<float>(halfHeight);
}

void cBossBase::SetPosition(int& px, int& py) {
  // No lift for tall bosses: the factory already raised y.
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  RecomputeBox();
}

void cBossBase::MapCollision() {
  const float hw = static_cast<float>(halfWidth), hh = static_cast<float>(halfHeight);
  RecomputeBox();
  // Both flags are cleared first, so they report only contacts found in this call.
  hitWall = 0;
  onGround = 0;
  // Every test reads her box where she stands now: a chip or an object that has just put her on
  // a floor or out of a wall moves the box the next one sees.
  for (cMapHitObjectBase* c : ObjectLists::MapChips) {
    if (c->solid != 1 && c->oneWay != 1) continue;
    const float h = static_cast<float>(c->half);
    const float left = x - hw, right = x + hw, top = y - hh, bottom = y + hh;
    // Strict tests, so boxes that only touch at an edge don't collide.
    if (!(left < c->x + h && c->x - h < right && top < c->y + h && c->y - h < bottom)) continue;
    // Landing: the chip's top lies at or below where her bottom was before this step's fall, less
    // 3 px. A bottom of 203 with vy 5 gives 195, so a top of 200 lands her, with her bottom set on
    // the chip. One-way chips can reach only this branch.
    if (c->top >= bottom - vy - 3.0f) {
      onGround = 1;
      y = (c->y - h) - hh;
      vy = 0.0f;
    } else if (c->solid == 1 && vy < 0.0f && top - vy > (c->y + h) - 5.0f + vy) {
      vy = 0.1f;
      y = c->y + h + hh;
    } else if (c->solid == 1 && ((top < c->y - h && c->y - h < bottom) || c->y + h < bottom)) {
      hitWall = 1;
      // A wall pushes her 4 px away from the chip's centre. Then she is either set flush against
      // the side she was moving into, or, when reverseAtWall is set, turned round.
      x += c->x < x ? 4.0f : -4.0f;
      if (reverseAtWall == 0) {
        if (vx > 0.0f) x = c->x - h - hw - vx;
        if (vx < 0.0f) x = c->x + h + hw + vx;
      } else {
        vx = -vx;
      }
    }
  }
  auto& objects = ObjectLists::EnemyObjects;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const cEnemyObjectBase* o = objects[i];
    if (o->solidTop != 1) continue;
    const float ow = static_cast<float>(o->halfWidth), oh = static_cast<float>(o->halfHeight);
    const float left = x - hw, right = x + hw, top = y - hh, bottom = y + hh;
    if (!(left < o->x + ow && o->x - ow < right && top < o->y + oh && o->y - oh < bottom)) continue;
    // An object lands her only when she is falling or still and her previous bottom was at or
    // above its boxTop, with no margin. Its walls set her flush with no 4 px push.
    if (vy >= 0.0f && bottom - vy <= o->boxTop) {
      onGround = 1;
      y = (o->y - oh) - hh;
      vy = 0.0f;
    } else if (vy < 0.0f && top - vy > (o->y + oh) - 5.0f) {
      vy = 0.1f;
      y = o->y + oh + hh;
    } else if ((top < o->y - oh && o->y - oh < bottom) || o->y + oh < bottom) {
      hitWall = 1;
      if (vx > 0.0f) x = o->x - ow - hw;
      if (vx < 0.0f) x = o->x + ow + hw;
      if (reverseAtWall == 1) vx = -vx;
    }
  }
  const float widthPx = static_cast<float>(CurrentMap.widthPx);
  // The sides keep her 20 px inside the right edge and at most 39 px past the left one, and both
  // reverse vx. With hw 30, crossing the left limit puts x at -9.
  if (x + hw >= widthPx - 20.0f) {
    x = widthPx - hw - 20.0f;
    vx = -vx;
  }
  if (x - hw < -40.0f) {
    x = hw - 39.0f;
    vx = -vx;
  }
  // Rebuilt after the clamps so the box matches the final centre.
  RecomputeBox();
}

void cBossBase::AttackHitCheck() {
  auto& pool = ObjectLists::PlayerBulletPool;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    cPlayerBullet* b = pool[i];
    if (b == nullptr || b->active == 0) continue;
    // A kind-0 shot within kStealReach of a casting boss takes the spell when one is set. That
    // means one effect, 9 hit-stop frames, a MagicGet object carrying stealMagic, and one hit off
    // the shot. casting and stealMagic are cleared, so a cast yields a single steal. Damage
    // follows either way.
    if (b->kind == 0 && casting == 1 && PointDistance(x, y, b->x, b->y) < kStealReach) {
      if (stealMagic >= 1) {
        PlaySound("SE/tuepoko.wav");
        StageState.hitStopFrames += 9;
        SpawnEffect(x, y, 10, 0, 0);
        const float speed = Player.motion == kStaffSwingMotionRight ? 3.0f : -3.0f;
        CreateEnemyObject(x, y, kKindMagicGet, stealMagic, speed, 0, 600);
        b->hits -= 1;
        casting = 0;
        stealMagic = 0;
      }
      Damage(b->power);
    }
    // The radius test also runs for a shot just counted by the steal. The invincibility set by
    // that first Damage makes this call do nothing and leaves the shot's hits alone.
    if (b->active != 0 && b->power > 0 &&
        PointDistance(x, y, b->x, b->y) <= static_cast<float>(hitRadius + b->radius)) {
      if (invincibleFrames <= 0) b->hits -= 1;
      Damage(b->power);
    }
  }
}

void cBossBase::Damage(int amount) {
  // hp is not clamped and may go below zero.
  if (invincibleFrames > 0) return;
  hp -= static_cast<float>(amount);
  for (int i = 0; i < 6; ++i) {
    const int angle = GameRand() * 2;
    SpawnEffect(x, y, 12, 4, angle);
  }
  for (int i = 0; i < 5; ++i) {
    const int angle = GameRand() * 2;
    SpawnEffect(x, y, 40, 6, angle);
  }
  PlaySound("SE/bossdamage.wav");
  invincibleFrames = 15;
}

void cBossBase::DrawGauge() {
  DrawGaugeQuad({0, 0, 269, 72}, {532, 2, 269, 72});
  const int w = static_cast<int>(maxHp * 3.0f);
  const int bar = std::min(static_cast<int>(hp * 3.0f), kGaugeMaxBar);
  const float fw = static_cast<float>(w);
  // The frame stretches to maxHp * 3 px and ends at x 787. maxHp 100 gives a 300 px middle
  // starting at 487, with caps at 483 and 787.
  DrawGaugeQuad({269, 16, 4, 20}, {783.0f - fw, 50, 4, 20});
  DrawGaugeQuad({273, 16, 16, 20}, {787.0f - fw, 50, fw, 20});
  DrawGaugeQuad({289, 16, 4, 20}, {787, 50, 4, 20});
  gaugeScroll += 1;
  if (gaugeScroll >= kGaugeStrip || gaugeScroll < 0) gaugeScroll = 0;
  if (bar > 0) {
    const float fb = static_cast<float>(bar);
    // The fill is right-aligned and grows leftward. Its source starts gaugeScroll px into the
    // strip, and any part past the strip's end is drawn again from the strip's start at the bar's
    // right end: scroll 400 with bar 300 gives k = 179.
    DrawGaugeQuad({269.0f + static_cast<float>(gaugeScroll), 0, fb, 16}, {787.0f - fb, 52, fb, 16});
    const int k = gaugeScroll + bar - kGaugeStrip;
    if (k > 0) {
      const float fk = static_cast<float>(k);
      DrawGaugeQuad({269, 0, fk, 16}, {787.0f - fk, 52, fk, 16});
    }
  }
  // Both icon sets start at x 751 and step 33 px left, so the second set covers the first in its
  // first lifeIconsLeft slots.
  for (int i = 0; i < lifeIcons; ++i)
    DrawGaugeQuad({293, 16, 27, 28}, {751.0f - 33.0f * static_cast<float>(i), 24, 27, 28});
  for (int i = 0; i < lifeIconsLeft; ++i)
    DrawGaugeQuad({320, 16, 27, 28}, {751.0f - 33.0f * static_cast<float>(i), 24, 27, 28});
}

void SetCurrentBoss(std::unique_ptr<cBossBase> boss) { CurrentBoss = std::move(boss); }

void ClearCurrentBoss() { CurrentBoss.reset(); }

void AdvanceCurrentBossState() {
  if (CurrentBoss == nullptr || StageState.bossPresent == 0) return;
  CurrentBoss->state += 1;
}
