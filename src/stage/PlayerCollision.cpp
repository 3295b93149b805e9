// The heroine's physics step: contact with the platforms and special objects of EnemyObjects,
// then with the map chips, then the map and screen edges and the pits.
//
// There is no sweep: each pass walks its list in order (the chips through the chip grid, which
// leaves out only chips that cannot touch her) and corrects the working position at each contact,
// so a correction made for one entry is seen by the entries after it.
// Seams between stacked platforms and between walls built of several chips are found by exact
// float equality of their edges, so the arithmetic here keeps the order it was tuned with.
#include <algorithm>
#include <cmath>

#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/EnemyObjectBase.h"
#include "stage/Map.h"
#include "stage/MapChip.h"
#include "stage/MapChipIndex.h"
#include "stage/MapState.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerContact.h"
#include "stage/PlayerInput.h"

namespace {

using ObjectLists::EnemyObjects;

// A span from t to b meets her committed span when one of its ends lies strictly inside hers or
// hers lies within it.
bool SpanMeets(const cPlayer& p, float t, float b) {
  float s0 = p.posY - p.halfH;
  float s1 = p.posY + p.halfH;
  return (s0 < t && t < s1) || (s0 < b && b < s1) || (t <= s0 && s1 <= b);
}

// A solid chip continues `chip` to its left (dir -1) or right (dir +1): that face is a seam.
bool ChipContinues(const cMapHitObjectBase& chip, int dir) {
  const float face = dir < 0 ? chip.left : chip.right;
  const MapChipArea area{face, std::min(chip.top, chip.bottom), face, std::max(chip.top, chip.bottom)};
  return AnyMapChipNear(area, [&](const cMapHitObjectBase& c) {
    if (&c == &chip || !c.solid) return false;
    if (c.top != chip.top || c.bottom != chip.bottom) return false;
    return dir < 0 ? c.right == chip.left : c.left == chip.right;
  });
}

void PlatformPass(cPlayer& p, cEnemyObjectBase& o, bool small) {
  if (PlayerOverlapsObject(p, o)) {
    if (p.boxRight > o.x - o.halfWidth && p.boxLeft < o.x + o.halfWidth && p.vy - o.vy >= 0.0f &&
        o.boxTop >= p.posY + p.halfH - p.vy + o.vy - 2.0f) {
      if (!ObjectIsCovered(o, false)) {
        p.y = o.boxTop - p.halfH;
        LandPlayer(p);
      }
    } else if (o.boxLeft <= p.posX && p.posX <= o.boxRight && p.vy < 0.0f && o.boxBottom <= p.boxTop - p.vy) {
      if (!ObjectIsUnderlaid(o)) BumpPlayerHead(p, o.boxBottom + p.halfH + 3.0f + o.vy);
    } else if (SpanMeets(p, o.y - o.halfHeight, o.y + o.halfHeight) && p.stuck == 0) {
      p.wallHit = 1;
      if (p.posX < o.x) {
        if (!small) p.wallRight = 1;
        p.x = o.x - o.halfWidth - p.halfW;
      } else if (p.posX > o.x) {
        if (!small) p.wallLeft = 1;
        p.x = o.x + o.halfWidth + p.halfW;
      }
      p.vx = 0.0f;
    }
  }
  UpdatePlayerHitbox(p);
}

void LadderPass(cPlayer& p, const cEnemyObjectBase& o) {
  float r = static_cast<float>(o.hitRadius);
  if (o.x - r < p.x && p.x < o.x + r && p.boxTop < o.y + r && o.y - r <= p.boxBottom) {
    p.touchingLadder = 1;
    if (p.invincible == 0 && p.actionLock == 0 && (PlayerHeld(BtnUp) || PlayerHeld(BtnDown))) {
      p.onLadder = 1;
      p.motion = MotionLadderUp;
    }
  }
}

void StompPass(cPlayer& p, cEnemyObjectBase& o, bool small) {
  if (p.invincible && p.invincibleFrames > 70) return;
  if (!(PlayerOverlapsObject(p, o) && p.boxRight > o.x - o.halfWidth && p.boxLeft < o.x + o.halfWidth &&
        o.boxTop >= p.posY + p.halfH - kStompReach))
    return;
  if (p.actionLock == 0) p.jumpHoldFrames = 0;
  p.vy = kJumpSpeed;
  PlaySound("SE/stump.wav");
  for (int i = 0; i < 6; ++i) SpawnEffect(p.posX, p.boxBottom, 13, 3, GameRand() * 2);
  if (o.diesByStomp && !small) {
    o.stomped = 1;
    o.stateTimer = 0;
  }
  // Holding Jump gives the higher bounce through the longer hold.
  if (PlayerHeld(BtnJump) && p.jumpHoldFrames <= p.jumpHoldLimit) {
    if (p.actionLock == 0) p.jumpHoldLimit = p.jumpHoldBase + 3;
    p.vy = kHopSpeed;
  }
}

void ContactPass(cPlayer& p, const cEnemyObjectBase& o, bool small) {
  if (o.fixedBox && !small) {
    if (p.boxLeft <= o.boxRight && o.boxLeft <= p.boxRight && o.boxTop <= p.posY && p.posY <= o.boxBottom)
      DamagePlayer(1);
    return;
  }
  float px = p.posX;
  float py = IsCrouchMotion(p.motion) ? p.posY + 10.0f : p.posY;
  float dx = px - o.x;
  float dy = py - o.y;
  int radius = small ? p.smallTouchRadius : p.touchRadius;
  if (std::sqrt(dx * dx + dy * dy) <= static_cast<float>(radius + o.hitRadius)) DamagePlayer(1);
}

void SolidChip(cPlayer& p, const cMapHitObjectBase& c, bool small) {
  float h = static_cast<float>(c.half);
  if (!(p.x - p.halfW < c.x + h && c.x - h < p.x + p.halfW && p.boxTop < c.y + h && c.y - h < p.boxBottom)) return;
  bool crouch = IsCrouchMotion(p.motion);
  // Floor
  if (p.vy >= 0.0f && c.top >= p.posY + p.halfH - p.vy) {
    p.y = c.y - h - p.halfH;
    if (c.ice) {
      p.onIce = 1;
      ApplyIceValues(p);
    }
    LandPlayer(p);
  }
  // Ceiling (a crouch in the air stands her box up instead)
  if (crouch && p.onGround == 0) {
    p.halfH = 30;
  } else if (c.x - h <= p.posX + 2.0f && p.posX - 2.0f <= c.x + h && p.vy < 0.0f && c.bottom <= p.posY - p.halfH) {
    BumpPlayerHead(p, crouch ? c.bottom + 30.0f : c.bottom + p.halfH);
  }
  // Wall, only from faces that are not seams with a neighbour
  if (SpanMeets(p, c.y - h, c.y + h) && p.stuck == 0) {
    if (p.posX < c.x && !ChipContinues(c, -1)) {
      p.wallHit = 1;
      if (!small) p.wallRight = 1;
      p.x = c.x - h - p.halfW;
      p.vx = 0.0f;
      p.boxLeft = p.x - p.halfW;
      p.boxRight = p.x + p.halfW;
    }
    if (p.posX > c.x && !ChipContinues(c, 1)) {
      p.wallHit = 1;
      if (!small) p.wallLeft = 1;
      p.x = c.x + h + p.halfW;
      p.vx = 0.0f;
      p.boxLeft = p.x - p.halfW;
      p.boxRight = p.x + p.halfW;
    }
  }
  // Her head inside the chip: the physics step pushes her out from the next frame on.
  if (!crouch) {
    if (c.x - h < p.posX + 2.0f && p.posX - 2.0f < c.x + h && p.boxTop < c.bottom - 15.0f && c.top < p.boxTop &&
        p.vy >= -3.0f && -10.0f <= p.vx && p.vx <= 10.0f)
      p.stuck = 1;
  } else {
    if (c.x - h <= p.posX && p.posX <= c.x + h && p.boxTop + 14.0f < c.bottom - 10.0f && c.top < p.boxTop - 2.0f &&
        p.vy >= 0.0f)
      p.stuck = 1;
  }
}

// A slope chip; `up` for a chip rising to the right, else falling to the right.
void SlopeChip(cPlayer& p, cMapHitObjectBase& c, bool up) {
  float h = static_cast<float>(c.half);
  // The floor height under her leading box edge, written into the chip's top.
  if (p.x - p.halfW < c.right && c.left < p.x + p.halfW && p.boxTop < c.bottom && c.y - h < p.y + p.halfH) {
    if (up) {
      c.top = (c.left <= p.boxRight && p.boxRight <= c.right) ? c.bottom - (p.boxRight - c.left) : c.y - h;
    } else {
      c.top = (c.left <= p.boxLeft && p.boxLeft <= c.right) ? c.bottom - (c.right - p.boxLeft) : c.y - h;
    }
  }
  if (!(p.x - p.halfW < c.right && c.left < p.x + p.halfW && p.boxTop < c.bottom && c.top < p.boxBottom)) return;
  if (p.vy > p.maxFall) p.vy = p.maxFall;
  if (c.left < p.boxRight && p.boxLeft < c.right && p.vy >= 0.0f) {
    p.y = c.top - p.halfH;
    if (c.ice) ApplyIceValues(p);
    if (up) {
      p.onSlopeUp = 1;
    } else {
      p.onSlopeDown = 1;
    }
    LandPlayer(p);
    // Walking down the slope presses her onto it.
    if (up && p.vx < 0.0f) p.vy -= p.vx;
    if (!up && p.vx > 0.0f) p.vy += p.vx;
  } else if (p.posX + p.halfW > c.x - h && c.x + h > p.posX - p.halfW && p.vy < 0.0f && c.bottom <= p.posY - p.halfH) {
    BumpPlayerHead(p, c.bottom + p.halfH);
  } else if ((p.boxTop < c.top && c.top < p.boxBottom) || (p.boxTop < c.y + h && c.y + h < p.boxBottom)) {
    if (up && p.vx > 0.0f) {
      p.y -= p.vx;
      p.boxTop = p.y - p.halfH;
      p.boxBottom = p.y + p.halfH;
    } else if (!up && p.vx < 0.0f) {
      p.y += p.vx;
      p.boxTop = p.y - p.halfH;
      p.boxBottom = p.y + p.halfH;
    }
  }
}

void OneWayChip(cPlayer& p, const cMapHitObjectBase& c) {
  float h = static_cast<float>(c.half);
  if (p.x - p.halfW < c.x + h && c.x - h < p.x + p.halfW && p.y - p.halfH < c.y + h && c.y - h < p.y + p.halfH &&
      p.vy >= 0.0f && c.top >= p.posY + p.halfH - p.vy) {
    p.y = c.y - h - p.halfH;
    if (c.ice) ApplyIceValues(p);
    LandPlayer(p);
  }
}

// Walking down a slope keeps her on it; a jump from it is taken here, or the landing would undo it.
void SlopeHold(cPlayer& p) {
  if (p.onSlopeUp == 1 && p.vx <= 0.0f && PlayerHeld(BtnLeft)) {
    if (PlayerPressed(BtnJump)) {
      p.jumpHoldLimit = p.jumpHoldBase;
      p.vy = kJumpSpeed;
    } else {
      p.vy = 1.0f - p.vx;
    }
  }
  if (p.onSlopeDown == 1 && p.vx >= 0.0f && PlayerHeld(BtnRight)) {
    if (PlayerPressed(BtnJump)) {
      p.jumpHoldLimit = p.jumpHoldBase;
      p.vy = kJumpSpeed;
    } else {
      p.vy = p.vx + 1.0f;
    }
  }
}

void CollidePlayer(cPlayer& p, bool small) {
  // Objects. The list is re-read each round: nothing here adds objects, but a hit may.
  for (size_t i = 0; i < EnemyObjects.size(); ++i) {
    cEnemyObjectBase* o = EnemyObjects[i];
    if (o == nullptr) continue;
    if (o->solidTop) PlatformPass(p, *o, small);
    if (o->isLadder) LadderPass(p, *o);
    if (o->stompable) StompPass(p, *o, small);
    if (o->hurtsPlayer) ContactPass(p, *o, small);
  }

  p.onSlopeDown = 0;
  p.onSlopeUp = 0;
  p.stuck = 0;

  // The chips near her, in list order. Chips that do not meet her box leave her as she is, and
  // the slope hold after each chip gives the same result however often it repeats, so walking
  // only these acts exactly as walking them all.
  ForEachMapChipNear([&] { return PlayerChipArea(p); }, [&](cMapHitObjectBase& c) {
    if (c.solid) {
      if (c.slopeUp) {
        SlopeChip(p, c, true);
      } else if (c.slopeDown) {
        SlopeChip(p, c, false);
      } else {
        SolidChip(p, c, small);
      }
    }
    if (c.oneWay) OneWayChip(p, c);
    SlopeHold(p);
  });
}

bool ExemptFromScrollDeath() {
  return (MapState.world == 7 && MapState.stage == 8 && MapState.map == 7) || MapState.world >= 9;
}

// Whether her box centred on x lies past a side of the map, where the follow camera's clamp (step
// 5 of the physics step) moves her back.
bool PastMapSide(const cPlayer& p, float x) {
  const float halfW = static_cast<float>(p.halfW);
  return x - halfW < -30.0f || x + halfW > static_cast<float>(CurrentMap.widthPx - 40);
}

}  // namespace

void ApplyIceValues(cPlayer& p) {
  p.groundFriction = p.iceFriction;
  p.walkAccel = p.iceAccel;
  p.dashAccel = p.iceAccel;
}

// A solid chip or another platform lies exactly on top of the object: its top is an inner seam.
bool ObjectIsCovered(const cEnemyObjectBase& o, bool chipsOnly) {
  if (AnyMapChipNear(MapChipArea{o.boxLeft, o.boxTop, o.boxRight, o.boxTop}, [&](const cMapHitObjectBase& c) {
        return c.solid && c.bottom == o.boxTop && c.left == o.boxLeft && c.right == o.boxRight;
      }))
    return true;
  if (chipsOnly) return false;
  for (const cEnemyObjectBase* q : ObjectLists::EnemyObjects) {
    if (q == nullptr || q == &o) continue;
    if (q->solidTop && q->boxBottom == o.boxTop && q->boxLeft == o.boxLeft && q->boxRight == o.boxRight)
      return true;
  }
  return false;
}

// A solid chip lies exactly under the object: its bottom is an inner seam.
bool ObjectIsUnderlaid(const cEnemyObjectBase& o) {
  return AnyMapChipNear(MapChipArea{o.boxLeft, o.boxBottom, o.boxRight, o.boxBottom}, [&](const cMapHitObjectBase& c) {
    return c.solid && c.top == o.boxBottom && c.left == o.boxLeft && c.right == o.boxRight;
  });
}

MapChipArea PlayerChipArea(const cPlayer& p) {
  return MapChipArea{std::min(p.x - p.halfW, p.boxLeft), std::min(p.boxTop, p.y - p.halfH),
                     std::max(p.x + p.halfW, p.boxRight), std::max(p.boxBottom, p.y + p.halfH)};
}

bool PlayerOverlapsObject(const cPlayer& p, const cEnemyObjectBase& o) {
  return p.boxLeft < o.boxRight && o.boxLeft < p.boxRight && p.boxTop < o.boxBottom && o.boxTop < p.y + p.halfH;
}


void CollidePlayerNormal(cPlayer& p) { CollidePlayer(p, false); }

void CollidePlayerSmall(cPlayer& p) { CollidePlayer(p, true); }

void LandPlayer(cPlayer& p) {
  if (p.magic == 5) {
    p.halfW = p.smallHalfW;
    p.halfH = p.smallHalfH;
  } else if (p.magic == 8) {
    p.halfH = 30;
    p.boxTop = p.y - 30.0f;
    p.boxBottom = p.y + 30.0f;
  } else {
    p.halfH = p.normalHalfH;
    p.boxTop = p.y - p.halfH;
    p.boxBottom = p.y + p.halfH;
    if (IsCrouchMotion(p.motion)) p.boxTop = p.y - 14.0f;
  }
  bool landed = false;
  if (p.motion == MotionAirR || p.motion == MotionRiseR || p.motion == MotionHurtR) {
    p.motion = MotionStandR;
    landed = true;
  } else if (p.motion == MotionAirL || p.motion == MotionRiseL || p.motion == MotionHurtL) {
    p.motion = MotionStandL;
    landed = true;
  }
  if (landed) {
    SpawnEffect(p.posX + 20.0f, p.posY + 20.0f, 7, 0, 0);
    SpawnEffect(p.posX - 20.0f, p.posY + 20.0f, 7, 0, 0);
    PlaySound("SE/chakuti.wav");
  }
  p.vy = 0.0f;
  p.jumpHoldFrames = 0;
  p.jumpHoldLimit = 0;
  p.inAir = 0;
  p.onGround = 1;
}

void BumpPlayerHead(cPlayer& p, float y) {
  if (p.onLadder != 1) PlaySound("SE/headhit.wav");
  p.vy = 0.0f;
  p.y = y + 1.0f;
  if (IsCrouchMotion(p.motion)) {
    p.boxTop = p.y + 5.0f;
    p.boxBottom = p.y + 10.0f;
  } else {
    p.boxTop = p.y - p.halfH;
    p.boxBottom = p.y + p.halfH;
  }
  p.jumpHoldFrames = p.jumpHoldLimit + 1;
}

void UpdatePlayerPhysics(cPlayer& p) {
  // 1
  p.groundFriction = p.groundFrictionBase;
  p.walkAccel = p.walkAccelBase;
  p.dashAccel = p.dashAccelBase;
  p.onGround = 0;
  p.onIce = 0;
  p.conveyorMoved = 0;
  p.touchingLadder = 0;
  p.wallHit = 0;
  p.wallRight = 0;
  p.wallLeft = 0;
  const float stoodX = p.x;

  // 2
  if (p.magic == 8) {
    CollidePlayerBall(p);
  } else if (p.magic == 5) {
    CollidePlayerSmall(p);
  } else {
    CollidePlayerNormal(p);
  }

  // 3
  if (p.magic == 2 && p.vy > p.maxFall) p.vy = p.maxFall;

  // 4: push a stuck head out backward. At the map's sides the clamp of step 5 could put her
  // straight back every frame, and she could never act again: where a chip's outer face has thrown
  // her across the side the push goes from where she stood, and where the side itself lies behind
  // her the push turns round and keeps that way until she is free.
  if (p.stuck == 1) {
    float push = PlayerFacesRight(p.motion) ? -4.0f : 4.0f;
    if (p.stuckPushTurned) push = -push;
    float x = p.x + push;
    if (CameraState.mode == 0 && PastMapSide(p, x)) {
      x = stoodX + push;
      if (PastMapSide(p, x) && !p.stuckPushTurned) {
        p.stuckPushTurned = 1;
        x = stoodX - push;
      }
    }
    p.x = x;
    p.jumpHoldFrames = p.jumpHoldLimit;
    p.posX = p.x;
    p.vy = 0.0f;
    p.boxLeft = p.x - p.halfW;
    p.boxRight = p.x + p.halfW;
  } else {
    p.stuckPushTurned = 0;
  }

  if (CameraState.mode == 0) {
    // 5: follow mode keeps her inside the map
    if (p.boxBottom >= static_cast<float>(CurrentMap.heightPx + 200)) DamagePlayer(20);
    if (p.boxLeft <= -30.0f) {
      p.wallHit = 1;
      p.x = static_cast<float>(p.halfW - 30);
      p.vx = 0.0f;
    }
    if (p.boxRight >= static_cast<float>(CurrentMap.widthPx - 40)) {
      p.wallHit = 1;
      p.x = static_cast<float>(CurrentMap.widthPx - p.halfW - 40);
      p.vx = 0.0f;
    }
  } else if (CameraState.mode == 1) {
    // 6: auto-scroll keeps her on the screen
    float cx = CameraState.x;
    float cy = CameraState.y;
    if (p.boxBottom >= cy + 800.0f) DamagePlayer(20);
    bool scrollKills = CameraState.scrollFrames > 30 && !ExemptFromScrollDeath();
    if (p.posX <= cx - 15.0f && scrollKills) DamagePlayer(20);
    if (p.posX >= cx + 815.0f && scrollKills) DamagePlayer(20);
    float s = LunaMath::CosA(CameraState.scrollAngle) * CameraState.scrollSpeed;
    // The edges push her only where nothing holds her: a wall stops the push, and so does the
    // stuck push-out (a head in a wall skips the wall test, so wallHit alone would let the edge
    // drag her on through solid ground, held still by the push-out, until the scroll ends with
    // her buried). Held, she falls behind the edge and the scroll takes her as it takes anyone a
    // wall holds back.
    const bool held = p.wallHit != 0 || p.stuck != 0;
    if (p.boxLeft <= cx && !held) {
      p.x = cx + p.halfW + 4.0f;
      p.vx = s > 0.0f ? s : 0.0f;
    }
    if (p.boxRight >= cx + 800.0f && !held) {
      p.x = cx + 800.0f - p.halfW - 4.0f;
      p.vx = s < 0.0f ? s : 0.0f;
    }
  }

  // 7-9
  p.inAir = p.onGround == 1 ? 0 : 1;
  if (p.touchingLadder != 1) p.onLadder = 0;
  UpdatePlayerHitbox(p);
}
