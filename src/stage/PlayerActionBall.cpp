// The ball form's contact with platforms, enemies and chips. The ball rebounds: from walls with
// its horizontal speed reversed, from floors at 80 % of a fall faster than 1 px per frame, and
// from flat ceilings; a fast fall onto a slope becomes rolling speed along it. It has no ladders,
// no stuck test and no seam tests for walls.
//
// Like the normal form's routine it walks the whole object list, then the chips near her in list
// order, and corrects the working position at each contact; the order of the arithmetic matters because
// platform tops are compared with her box exactly.
#include <cmath>

#include "core/Sound.h"
#include "stage/EnemyObjectBase.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerContact.h"
#include "stage/PlayerInput.h"

namespace {

using ObjectLists::EnemyObjects;

constexpr float kBounce = 0.8f;

// A span from t to b meets her committed span, ends included on both sides.
bool SpanMeetsInclusive(const cPlayer& p, float t, float b) {
  const float s0 = p.posY - p.halfH;
  const float s1 = p.posY + p.halfH;
  return (t <= s1 && s0 <= t) || (b <= s1 && s0 <= b) || (t <= s0 && s1 <= b);
}

// One end of the span lies strictly inside her committed span.
bool EdgeInsideSpan(const cPlayer& p, float t, float b) {
  const float s0 = p.posY - p.halfH;
  const float s1 = p.posY + p.halfH;
  return (s0 < t && t < s1) || (s0 < b && b < s1);
}

// A landing faster than 1 px per frame bounces back at 80 %; a slower one lands.
void BounceOrLand(cPlayer& p) {
  if (p.vy > 1.0f) {
    p.jumpHoldLimit = 0;
    p.inAir = 0;
    p.vy = -p.vy * kBounce;
  } else {
    LandPlayer(p);
  }
}

void PlatformPass(cPlayer& p, cEnemyObjectBase& o) {
  if (PlayerOverlapsObject(p, o)) {
    if (p.boxRight > o.x - o.halfWidth && p.boxLeft < o.x + o.halfWidth && p.vy - o.vy >= 0.0f &&
        o.boxTop >= p.boxBottom - p.vy + o.vy - 5.0f) {
      if (!ObjectIsCovered(o, true)) {
        p.y = o.boxTop - p.halfH;
        BounceOrLand(p);
      }
      if (PlayerHeld(BtnJump)) {
        p.vy = kHopSpeed;
        p.jumpHoldFrames = 0;
        p.jumpHoldLimit = p.jumpHoldBase + 2;
      }
    } else if (p.posX + p.halfW > o.x - o.halfWidth && o.x + o.halfWidth > p.posX - p.halfW && p.vy < 0.0f &&
               o.boxBottom <= p.posY - p.halfH) {
      if (!ObjectIsUnderlaid(o)) {
        BumpPlayerHead(p, o.boxBottom + p.halfH + 3.0f + o.vy);
        PlaySound("SE/ball.wav");
        p.jumpHoldFrames = p.jumpHoldLimit;
      }
    } else if (SpanMeetsInclusive(p, o.y - o.halfHeight, o.y + o.halfHeight)) {
      if (p.posX < o.x) {
        p.x = o.x - o.halfWidth - p.halfW;
      } else if (p.posX > o.x) {
        p.x = o.x + o.halfWidth + p.halfW;
      }
      p.vx = -p.vx;
      PlaySound("SE/ball.wav");
      if (o.hurtsPlayer) DamagePlayer(1);
    }
  }
  UpdatePlayerHitbox(p);
}

void StompPass(cPlayer& p, cEnemyObjectBase& o) {
  if (p.invincible && p.invincibleFrames > 70) return;
  if (!(PlayerOverlapsObject(p, o) && p.boxRight > o.x - o.halfWidth && p.boxLeft < o.x + o.halfWidth &&
        o.boxTop >= p.posY + p.halfH - kStompReach))
    return;
  if (!(p.vy >= 0.0f && o.boxTop >= p.posY + p.halfH - p.vy)) return;
  p.vy = kJumpSpeed;
  p.jumpHoldFrames = 0;
  PlaySound("SE/stump.wav");
  if (o.diesByStomp) {
    o.stomped = 1;
    o.stateTimer = 0;
  }
  if (PlayerHeld(BtnJump) && p.jumpHoldFrames <= p.jumpHoldLimit) {
    p.vy = kHopSpeed;
    p.jumpHoldLimit = p.jumpHoldBase + 3;
  }
}

void ContactPass(cPlayer& p, const cEnemyObjectBase& o) {
  if (o.fixedBox) {
    if (p.boxLeft <= o.boxRight && o.boxLeft <= p.boxRight && p.boxTop <= o.boxBottom && o.boxTop <= p.boxBottom)
      DamagePlayer(1);
    return;
  }
  const float py = IsCrouchMotion(p.motion) ? p.posY + 10.0f : p.posY;
  const float dx = p.posX - o.x;
  const float dy = py - o.y;
  if (std::sqrt(dx * dx + dy * dy) <= static_cast<float>(p.touchRadius + o.hitRadius)) DamagePlayer(1);
}

bool BoxOverlapsChipBox(const cPlayer& p, const cMapHitObjectBase& c) {
  return p.boxLeft < c.right && c.left < p.boxRight && p.boxTop < c.bottom && c.top < p.boxBottom;
}

void RefreshBoxY(cPlayer& p) {
  p.boxTop = p.y - p.halfH;
  p.boxBottom = p.y + p.halfH;
}

// A chip rising to the right.
void SlopeUpChip(cPlayer& p, cMapHitObjectBase& c) {
  const float h = static_cast<float>(c.half);
  if (!BoxOverlapsChipBox(p, c)) return;
  if (p.x - p.halfW < c.right && c.left < p.x + p.halfW && p.boxTop < c.bottom && c.y - h < p.y + p.halfH)
    c.top = (c.left <= p.boxRight && p.boxRight <= c.right) ? c.bottom - (p.boxRight - c.left) : c.y - h;
  if (c.left < p.boxRight && p.boxLeft < c.right && p.vy >= 0.0f) {
    p.y = c.top - p.halfH;
    if (c.ice) ApplyIceValues(p);
    p.onSlopeUp = 1;
    if (p.vy >= 6.0f && p.onGround == 0 && p.vx < p.vy) {
      // A fast fall onto the slope turns into a roll down it.
      p.vx -= p.vy;
      p.x -= 5.0f;
    }
    LandPlayer(p);
  } else if (p.posX + p.halfW > c.x - h && c.x + h > p.posX - p.halfW && p.vy < 0.0f && c.bottom <= p.posY - p.halfH) {
    BumpPlayerHead(p, c.bottom + p.halfH);
  } else if (((p.boxTop < c.top && c.top < p.boxBottom) || (p.boxTop < c.y + h && c.y + h < p.boxBottom)) &&
             p.vx > 0.0f) {
    p.y -= p.vx;
    RefreshBoxY(p);
  }
}

// A chip falling to the right. Unlike the rising chip, the ball works out no floor height here:
// she meets the chip at the height it last held (its top edge, or the line the normal form left
// under her), so a ball rolling right hops down such a slope rather than hugging it.
void SlopeDownChip(cPlayer& p, const cMapHitObjectBase& c) {
  const float h = static_cast<float>(c.half);
  if (!BoxOverlapsChipBox(p, c)) return;
  p.onSlopeDown = 1;
  if (c.left < p.boxRight && p.boxLeft < c.right && p.vy >= 0.0f) {
    if (c.ice) ApplyIceValues(p);
    p.y = c.top - p.halfH;
    if (p.vy >= 6.0f && p.onGround == 0 && p.vx < p.vy) {
      p.vx += p.vy;
      p.x += 5.0f;
    }
    LandPlayer(p);
  } else if (c.x - h < p.posX + 15.0f && p.posX - 15.0f < c.x + h && p.vy < 0.0f && c.bottom <= p.posY - p.halfH) {
    BumpPlayerHead(p, c.bottom + p.halfH);
  } else if ((p.boxTop < c.top && c.top < p.boxBottom) || (p.boxTop < c.y + h && c.y + h < p.boxBottom)) {
    p.onGround = 1;
    if (p.vx < 0.0f) {
      p.y += p.vx;
      RefreshBoxY(p);
    }
  }
}

void SolidChip(cPlayer& p, const cMapHitObjectBase& c) {
  const float h = static_cast<float>(c.half);
  if (!(p.boxLeft < c.x + h && c.x - h < p.boxRight && p.boxTop < c.y + h && c.y - h < p.boxBottom)) return;
  // Floor
  if (p.vy >= 0.0f && c.top >= p.boxBottom - p.vy - 5.0f) {
    p.y = c.y - h - p.halfH;
    if (p.vy > 1.0f) {
      p.jumpHoldLimit = 0;
      p.inAir = 0;
      p.jumpHoldFrames = 0;
      p.vy = -p.vy * kBounce;
      RefreshBoxY(p);
    } else {
      LandPlayer(p);
    }
    if (PlayerHeld(BtnJump)) {
      p.vy = kHopSpeed;
      p.jumpHoldLimit = p.jumpHoldBase + 2;
    }
  }
  // Ceiling: thrown back down, without the head-bump sound
  if (c.x - h < p.posX + 5.0f && p.posX - 5.0f < c.x + h && p.vy < 0.0f && c.bottom <= p.boxTop - p.vy) {
    p.jumpHoldFrames = p.jumpHoldBase + 2;
    p.vy = -p.vy;
    p.y = p.posY;
  }
  // Wall: she rebounds
  if (EdgeInsideSpan(p, c.y - h, c.y + h)) {
    p.wallHit = 1;
    if (p.posX < c.x) {
      p.x = c.x - h - p.halfW;
    } else if (p.posX > c.x) {
      p.x = c.x + h + p.halfW;
    }
    UpdatePlayerHitbox(p);
    p.vx = -p.vx;
    PlaySound("SE/ball.wav");
  }
}

void OneWayChip(cPlayer& p, const cMapHitObjectBase& c) {
  const float h = static_cast<float>(c.half);
  if (!(p.x - p.halfW < c.x + h && c.x - h < p.x + p.halfW && p.y - p.halfH < c.y + h && c.y - h < p.y + p.halfH &&
        p.vy >= 0.0f && c.top >= p.posY + p.halfH - p.vy))
    return;
  p.y = c.y - h - p.halfH;
  if (c.ice) ApplyIceValues(p);
  BounceOrLand(p);
  if (PlayerHeld(BtnJump)) {
    p.vy = kHopSpeed;
    p.jumpHoldFrames = 0;
    p.jumpHoldLimit = p.jumpHoldBase + 2;
  }
}

// Rolling down a slope with the direction held keeps her on it; a jump from it is taken here.
void SlopeHold(cPlayer& p) {
  if (p.onSlopeUp == 1 && p.vx <= 0.0f && PlayerHeld(BtnLeft)) {
    if (PlayerPressed(BtnJump)) {
      p.vy = kJumpSpeed;
      p.jumpHoldLimit = p.jumpHoldBase + 2;
    } else {
      p.vy = 1.0f - p.vx;
    }
  }
  if (p.onSlopeDown == 1 && p.vx >= 0.0f && PlayerHeld(BtnRight)) {
    if (PlayerPressed(BtnJump)) {
      p.vy = kJumpSpeed;
      p.jumpHoldLimit = p.jumpHoldBase + 2;
    } else {
      p.vy = p.vx + 1.0f;
    }
  }
}

}  // namespace

void CollidePlayerBall(cPlayer& p) {
  for (size_t i = 0; i < EnemyObjects.size(); ++i) {
    cEnemyObjectBase* o = EnemyObjects[i];
    if (o == nullptr) continue;
    if (o->solidTop) PlatformPass(p, *o);
    if (o->stompable) StompPass(p, *o);
    if (o->hurtsPlayer) ContactPass(p, *o);
  }

  p.onSlopeDown = 0;
  p.onSlopeUp = 0;

  // As in the normal form: the chips near her, in list order; the others would change nothing.
  ForEachMapChipNear([&] { return PlayerChipArea(p); }, [&](cMapHitObjectBase& c) {
    if (c.solid) {
      if (c.slopeUp) {
        SlopeUpChip(p, c);
      } else if (c.slopeDown) {
        SlopeDownChip(p, c);
      } else {
        SolidChip(p, c);
      }
    }
    if (c.oneWay) OneWayChip(p, c);
    SlopeHold(p);
  });
}
