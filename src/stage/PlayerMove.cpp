// The heroine's per-frame update: buttons into speed and pose, gravity, her actions, and the move
// of the working position by her speed. Collision follows later in the frame (PlayerCollision.cpp).
#include "core/Sound.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerBullet.h"
#include "stage/PlayerInput.h"

namespace {

// Only poses 0 to 5 count here, unlike PlayerFacesRight, which takes any even pose; other poses
// match neither test and leave the callers' poses unchanged.
bool FacingLeftPose(int m) { return m == 1 || m == 3 || m == 5; }
bool FacingRightPose(int m) { return m == 0 || m == 2 || m == 4; }

// Moves v toward 0 by `step`, then snaps it to 0 once it lies within +-`snap`.
void BrakeToward0(float& v, float step, float snap) {
  // With step and snap both 0.2, v = 0.3 becomes 0.1, which lies within ±0.2, so v becomes 0. With
  // the ice pair (0.01, 0.2) the speed bleeds off by 0.01 a frame until it is 0.2 or less.
  if (v > 0.0f) {
    v -= step;
  } else if (v < 0.0f) {
    v += step;
  }
  if (-snap <= v && v <= snap) v = 0.0f;
}

// Only the two hurt poses change; any other pose stays.
void EndHurtPose(cPlayer& p) {
  if (p.motion == MotionHurtR) {
    p.motion = MotionStandR;
  } else if (p.motion == MotionHurtL) {
    p.motion = MotionStandL;
  }
}

// The stand pose once she has stopped, from the pose of the last update.
void StandPoseFromPrevious(cPlayer& p) {
  // prevMotion is the pose ActAndMove stored at the end of the last update; only poses 0 to 5 give
  // a stand pose, others leave motion unchanged.
  if (FacingLeftPose(p.prevMotion)) {
    p.motion = MotionStandL;
  } else if (FacingRightPose(p.prevMotion)) {
    p.motion = MotionStandR;
  }
}

// Which pace a held direction runs at: 1 walking (Dash held or carrying), 2 the ordinary run
// (Dash idle), 0 none (Dash changes in this frame).
int PaceOf(const cPlayer& p) {
  // In the frame Dash goes down or comes up it is neither held nor idle, so the pace is 0 and a
  // held direction does not move her in that frame.
  if (PlayerHeld(BtnDash) || p.forcedDash) return 1;
  if (PlayerIdle(BtnDash)) return 2;
  return 0;
}

// ---- walking and dashing; `k` is 1 for the normal update and 2 in the Speedy frame ----

void WalkRight(cPlayer& p, float k) {
  // Reversing off ice adds an extra k * walkAccel, so turning around is quicker there.
  if (!p.onIce && p.vx < 0.0f) p.vx += k * p.walkAccel;
  float c;
  float a;
  bool uphill = false;
  // The cap c is 0.6 * k * walkMax uphill, k * walkMax + 1 downhill and k * walkMax on the flat;
  // the step a is walkAccel, or iceAccel on flat ice.
  if (p.onSlopeUp) {
    c = p.walkMax * (0.6f * k);
    a = k * p.walkAccel;
    uphill = true;
  } else if (p.onSlopeDown) {
    c = k * p.walkMax + 1.0f;
    a = k * p.walkAccel;
  } else {
    c = k * p.walkMax;
    a = k * (p.onIce ? p.iceAccel : p.walkAccel);
  }
  // With c = 3 and a = 0.2, vx 2.9 rises to 3.1, is pulled back to 2.9 and misses the band [3,
  // 3.2], so the walk settles just below the cap; from 3.3 it goes to 3.1, and the band test then
  // takes it to 2.9. Uphill the pull back is only 0.6 a.
  if (p.vx < c) p.vx += a;
  if (p.vx > c) p.vx -= uphill ? a * 0.6f : a;
  if (c <= p.vx && p.vx <= c + a) p.vx -= a;
  p.motion = MotionWalkR;
}

void WalkLeft(cPlayer& p, float k) {
  // Mirror of WalkRight: moving left, slopeDown is the uphill side and slopeUp the downhill one.
  if (!p.onIce && p.vx > 0.0f) p.vx -= k * p.walkAccel;
  float c;
  float a;
  bool uphill = false;
  if (p.onSlopeDown) {
    c = -(p.walkMax * (0.6f * k));
    a = k * p.walkAccel;
    uphill = true;
  } else if (p.onSlopeUp) {
    c = -(k * p.walkMax + 1.0f);
    a = k * p.walkAccel;
  } else {
    c = -(k * p.walkMax);
    a = k * (p.onIce ? p.iceAccel : p.walkAccel);
  }
  if (p.vx > c) p.vx -= a;
  if (p.vx < c) p.vx += uphill ? a * 0.6f : a;
  if (c - a <= p.vx && p.vx <= c) p.vx += a;
  p.motion = MotionWalkL;
}

void DashRight(cPlayer& p) {
  // On the flat she speeds up by walkAccel up to 80% of walkMax and by dashAccel above it; uphill
  // by 30% of dashAccel, capped at 60% of dashMax; on ice by iceAccel up to dashMax.
  if (!p.onIce && p.vx < 0.0f) p.vx += p.walkAccel;
  if (p.onSlopeUp) {
    p.vx += p.dashAccel * 0.3f;
    if (p.vx >= p.dashMax * 0.6f) p.vx = p.dashMax * 0.6f;
  } else if (p.onSlopeDown) {
    p.vx += p.dashAccel;
    // Back to the flat cap, not the downhill one: a downhill run saws between 6 and 8.
    if (p.vx >= p.dashMax + 2.0f) p.vx = p.dashMax;
  } else if (p.onIce) {
    p.vx += p.iceAccel;
    if (p.vx >= p.dashMax) p.vx = p.dashMax;
  } else {
    p.vx += (p.vx <= p.walkMax * 0.8f) ? p.walkAccel : p.dashAccel;
    if (p.vx >= p.dashMax) p.vx = p.dashMax;
  }
  p.motion = MotionDashR;
}

void DashLeft(cPlayer& p) {
  // Mirror of DashRight with the slope sides swapped.
  if (!p.onIce && p.vx > 0.0f) p.vx -= p.walkAccel;
  if (p.onSlopeDown) {
    p.vx -= p.dashAccel * 0.3f;
    if (p.vx <= -(p.dashMax * 0.6f)) p.vx = -(p.dashMax * 0.6f);
  } else if (p.onSlopeUp) {
    p.vx -= p.dashAccel;
    if (p.vx <= -p.dashMax - 2.0f) p.vx = -p.dashMax;
  } else if (p.onIce) {
    p.vx -= p.iceAccel;
    if (p.vx <= -p.dashMax) p.vx = -p.dashMax;
  } else {
    p.vx -= (p.vx >= -(p.walkMax * 0.8f)) ? p.walkAccel : p.dashAccel;
    if (p.vx <= -p.dashMax) p.vx = -p.dashMax;
  }
  p.motion = MotionDashL;
}

void SpeedyDashRight(cPlayer& p) {
  // Every acceleration and cap is doubled, the uphill cap 1.2 * dashMax being twice 0.6, and the
  // flat has no slower walkAccel phase.
  if (!p.onIce && p.vx < 0.0f) p.vx += 2.0f * p.walkAccel;
  if (p.onSlopeUp) {
    p.vx += 2.0f * p.dashAccel * 0.3f;
    if (p.vx >= 1.2f * p.dashMax) p.vx = 1.2f * p.dashMax;
  } else if (p.onSlopeDown) {
    p.vx += 2.0f * p.dashAccel;
    if (p.vx >= 2.0f * p.dashMax + 2.0f) p.vx = 2.0f * p.dashMax;
  } else if (p.onIce) {
    p.vx += 2.0f * p.iceAccel;
    if (p.vx >= 2.0f * p.dashMax) p.vx = 2.0f * p.dashMax;
  } else {
    p.vx += 2.0f * p.dashAccel;
    if (p.vx >= 2.0f * p.dashMax) p.vx = 2.0f * p.dashMax;
  }
  p.motion = MotionDashR;
}

void SpeedyDashLeft(cPlayer& p) {
  // Mirror of SpeedyDashRight with the slope sides swapped.
  if (!p.onIce && p.vx > 0.0f) p.vx -= 2.0f * p.walkAccel;
  if (p.onSlopeDown) {
    p.vx -= 2.0f * p.dashAccel * 0.3f;
    if (p.vx <= -(1.2f * p.dashMax)) p.vx = -(1.2f * p.dashMax);
  } else if (p.onSlopeUp) {
    p.vx -= 2.0f * p.dashAccel;
    if (p.vx <= -(2.0f * p.dashMax + 2.0f)) p.vx = -(2.0f * p.dashMax);
  } else if (p.onIce) {
    p.vx -= 2.0f * p.iceAccel;
    if (p.vx <= -(2.0f * p.dashMax)) p.vx = -(2.0f * p.dashMax);
  } else {
    p.vx -= 2.0f * p.dashAccel;
    if (p.vx <= -(2.0f * p.dashMax)) p.vx = -(2.0f * p.dashMax);
  }
  p.motion = MotionDashL;
}

// ---- the steps of UpdatePlayer ----

void CrouchWalkDash(cPlayer& p) {
  if (PlayerHeld(BtnDown)) {
    // The crouch side comes from last frame's pose, from the listed poses only; any other pose is
    // left unchanged.
    int pm = p.prevMotion;
    if (pm == 1 || pm == 3 || pm == 5 || pm == 17 || pm == 25 || pm == 31) {
      p.motion = MotionCrouchL;
    } else if (pm == 0 || pm == 2 || pm == 4 || pm == 16 || pm == 24 || pm == 30) {
      p.motion = MotionCrouchR;
    }
    // Crouching on a slope, slopeDown adds walkAccel and slopeUp takes it away.
    if (p.onSlopeDown) p.vx += p.walkAccel;
    if (p.onSlopeUp) p.vx -= p.walkAccel;
    // Set in every held frame; with the decrement at the top of UpdatePlayer it never falls below
    // 1 while Down is held, so the direction tests below stay blocked.
    p.inputLock = 2;
  }
  // Standing up also sets the lock to 2: in frame n it is set, in n+1 it is 1 and blocks, and in
  // n+2 it is 0 and a direction works again.
  if (PlayerIdle(BtnDown)) {
    if (p.motion == MotionCrouchL) {
      p.motion = MotionStandL;
      p.inputLock = 2;
    } else if (p.motion == MotionCrouchR) {
      p.motion = MotionStandR;
      p.inputLock = 2;
    }
  }
  // A crouch slides to a halt: on ice by 0.01 a frame until within ±0.2, elsewhere by walkAccel.
  if (IsCrouchMotion(p.motion)) {
    if (p.onIce) {
      BrakeToward0(p.vx, 0.01f, 0.2f);
    } else {
      BrakeToward0(p.vx, p.walkAccel, p.walkAccel);
    }
  }

  // The two directions are checked separately, so holding both runs the right step and then the
  // left one.
  if (PlayerHeld(BtnRight) && p.inputLock < 1 && !IsCrouchMotion(p.motion)) {
    int pace = PaceOf(p);
    if (pace == 1) {
      WalkRight(p, 1.0f);
    } else if (pace == 2) {
      DashRight(p);
    }
  }
  if (PlayerHeld(BtnLeft) && p.inputLock < 1 && !IsCrouchMotion(p.motion)) {
    int pace = PaceOf(p);
    if (pace == 1) {
      WalkLeft(p, 1.0f);
    } else if (pace == 2) {
      DashLeft(p);
    }
  }
}

void GroundBrake(cPlayer& p) {
  // Only when both directions are idle.
  if (!(PlayerIdle(BtnLeft) && PlayerIdle(BtnRight))) return;
  // On ice the braking is slow, and the pose becomes the stand pose of last frame's side unless
  // she crouches.
  if (p.onIce) {
    BrakeToward0(p.vx, 0.01f, 0.2f);
    if (FacingLeftPose(p.prevMotion) && p.motion != MotionCrouchL) {
      p.motion = MotionStandL;
    } else if (FacingRightPose(p.prevMotion) && p.motion != MotionCrouchR) {
      p.motion = MotionStandR;
    }
  } else {
    // Elsewhere 1.2 times groundFriction, used both as step and as snap.
    float a = p.groundFriction * 1.2f;
    BrakeToward0(p.vx, a, a);
  }
  // Once stopped, any pose other than a crouch becomes the stand pose of last frame's side.
  if (p.vx == 0.0f && !IsCrouchMotion(p.motion)) StandPoseFromPrevious(p);
}

void JumpStart(cPlayer& p) {
  // jumpHoldFrames above jumpHoldLimit blocks a new jump until the count is reset, as the ladder
  // step does.
  if (!(PlayerPressed(BtnJump) && p.jumpHoldFrames <= p.jumpHoldLimit)) return;
  // A ladder jump clears onLadder, so step 12 skips the ladder update and gravity runs in this
  // frame.
  if (p.onLadder == 1) {
    PlaySound("SE/jump.wav");
    p.onLadder = 0;
    p.vy = kJumpSpeed;
  }
  // A jump from a crouch blocks direction input for 12 frames.
  if (IsCrouchMotion(p.motion)) p.inputLock = 12;
  // magic 2 is MagicWind: the hold limit is one below the base, and an effect appears 28 px to her
  // left.
  if (p.magic == 2 && p.onGround == 1) {
    PlaySound("SE/jump.wav");
    p.vy = kJumpSpeed;
    p.jumpHoldLimit = p.jumpHoldBase - 1;
    SpawnEffect(p.posX - 28.0f, p.posY, 31, 0, 0);
  } else if (p.onGround == 1) {
    p.jumpHoldLimit = p.jumpHoldBase;
    PlaySound("SE/jump.wav");
    p.vy = kJumpSpeed;
  }
}

void AirControl(cPlayer& p) {
  // Poses 0 to 5 become the air pose of their side.
  if (FacingRightPose(p.motion)) {
    p.motion = MotionAirR;
  } else if (FacingLeftPose(p.motion)) {
    p.motion = MotionAirL;
  }
  // A released jump cannot be held again.
  if (PlayerIdle(BtnJump)) p.jumpHoldFrames = p.jumpHoldLimit + 1;
  // With Wind she steers freely and, once past an air cap, is pushed back by twice airAccel.
  if (p.magic == 2) {
    if (PlayerHeld(BtnRight) && p.inputLock < 1) {
      p.vx += p.airAccel;
      p.motion = p.vy < 0.0f ? MotionRiseR : MotionAirR;
    }
    if (PlayerHeld(BtnLeft) && p.inputLock < 1) {
      p.vx -= p.airAccel;
      p.motion = p.vy < 0.0f ? MotionRiseL : MotionAirL;
    }
    if (p.vx >= p.airMaxRight) p.vx -= 2.0f * p.airAccel;
    if (p.vx <= p.airMaxLeft) p.vx += 2.0f * p.airAccel;
  } else {
    if (PlayerHeld(BtnRight) && p.inputLock < 1 && !IsCrouchMotion(p.motion)) {
      // Reversing from faster than walkMax adds a second airAccel, doubling the turn.
      if (p.vx < -p.walkMax) p.vx += p.airAccel;
      p.vx += p.airAccel;
      p.motion = p.vy < 0.0f ? MotionRiseR : MotionAirR;
    }
    if (PlayerHeld(BtnLeft) && p.inputLock < 1 && !IsCrouchMotion(p.motion)) {
      if (p.vx > p.walkMax) p.vx -= p.airAccel;
      p.vx -= p.airAccel;
      p.motion = p.vy < 0.0f ? MotionRiseL : MotionAirL;
    }
    // Beyond the caps she is pushed back by one airAccel, and only while moving that way.
    if (p.vx >= p.airMaxRight && p.vx > 0.0f) p.vx -= p.airAccel;
    if (p.vx <= p.airMaxLeft && p.vx < 0.0f) p.vx += p.airAccel;
  }
  // Falling with no action frames left, the rise pose becomes the air pose.
  if (p.vy >= 0.0f && p.actionFrames < 1) {
    if (p.motion == MotionRiseR) {
      p.motion = MotionAirR;
    } else if (p.motion == MotionRiseL) {
      p.motion = MotionAirL;
    }
  }
}

void HeldJump(cPlayer& p) {
  // Every held frame within the limit adds one to jumpHoldFrames and lifts vy by jumpHoldAccel,
  // capped at -maxRise; a limit of 0 gives no lift.
  if (!(PlayerHeld(BtnJump) && p.jumpHoldFrames <= p.jumpHoldLimit)) return;
  if (p.onGround == 0) p.motion = PlayerFacesRight(p.motion) ? MotionRiseR : MotionRiseL;
  if (p.jumpHoldLimit >= 1) {
    p.jumpHoldFrames += 1;
    p.vy -= p.jumpHoldAccel;
    if (p.vy <= -p.maxRise) p.vy = -p.maxRise;
  }
  // AirControl runs before this step, so the caps set here take effect from the next frame. A jump
  // begun within 1.2 walkMax is capped there; a faster one keeps dashMax.
  if (p.magic == 2) {
    p.airMaxRight = p.dashMax;
    p.airMaxLeft = -p.dashMax;
  } else {
    float c = p.walkMax * 1.2f;
    if (-c <= p.vx && p.vx <= c) {
      p.airMaxRight = c;
      p.airMaxLeft = -c;
    } else {
      p.airMaxRight = p.dashMax;
      p.airMaxLeft = -p.dashMax;
    }
  }
}

void Gravity(cPlayer& p) {
  if (p.magic == 2) {
    // The Wind magic floats her: in the air she falls at little more than 3 px per frame.
    if (p.vy < 3.0f || p.onGround == 1) p.vy += p.windGravity;
    return;
  }
  // Outside ±apexBand normal gravity applies, inside it apexGravity. Both tests see the updated
  // vy, so one frame can take both: with band 1, gravity 0.5 and apexGravity 0.2, vy -1.3 becomes
  // -0.8 and then -0.6.
  if (p.vy < -p.apexBand || p.vy > p.apexBand) p.vy += p.gravity;
  if (-p.apexBand <= p.vy && p.vy <= p.apexBand) p.vy += p.apexGravity;
  // The fall speed is capped at maxFall.
  if (p.vy > p.maxFall) p.vy = p.maxFall;
}

// Step 14: the actions, the move by the speed and the pose bookkeeping.
void ActAndMove(cPlayer& p) {
  // The action step runs after input and gravity, and x and y then move by the speed.
  UpdatePlayerAction(p);
  p.x += p.vx;
  p.y += p.vy;
  // animCounter restarts on a pose change, and the Ice step times its effects and shots by it.
  // prevMotion feeds the next frame's crouch and stand choices.
  if (p.motion != p.prevMotion) p.animCounter = 0;
  p.prevMotion = p.motion;
}

int CountActiveBullets() {
  int n = 0;
  // Empty and inactive slots are skipped; the count becomes bulletCount, which the Shock Bomb cast
  // checks against 10.
  for (cPlayerBullet* b : ObjectLists::PlayerBulletPool) {
    if (b != nullptr && b->active) ++n;
  }
  return n;
}

}  // namespace

void UpdatePlayer(cPlayer& p) {
  // 1-2: counters
  p.bulletCount = CountActiveBullets();
  // The lock counts down by one per frame and is held at 0 or above.
  if (p.inputLock > 0) p.inputLock -= 1;
  if (p.inputLock < 0) p.inputLock = 0;
  if (p.voiceCooldown > 0) p.voiceCooldown -= 1;

  // 3: invincibility after a hit
  if (p.invincible == 1 && p.invincibleFrames > 0) {
    p.invincibleFrames -= 1;
    // Checked after the decrement. The hurt freeze of step 5 lasts while the count is above 70, so
    // at 70 it ends with a ring of eight effects and the stand pose.
    if (p.invincibleFrames == 70) {
      for (int i = 1; i <= 8; ++i) SpawnEffect(p.posX, p.posY, 13, 9, 0x2000 * i);
      EndHurtPose(p);
    }
    if (p.invincibleFrames <= 0) {
      p.invincible = 0;
      EndHurtPose(p);
    }
  }

  // 4: the Speedy frame replaces the rest
  if (p.magic == 20 && p.actionActive == 1) {
    // magic 20 is MagicSpeedy; its update replaces every later step, and the hitbox is updated
    // right after it.
    UpdatePlayerSpeedy(p);
    UpdatePlayerHitbox(p);
    return;
  }

  // 5: the hurt freeze and the stuck push-out hold her still
  if ((p.invincible == 1 && p.invincibleFrames > 70) || p.stuck) {
    // While frozen only the hitbox follows; speed and position are untouched.
    UpdatePlayerHitbox(p);
    return;
  }

  // 6-11: input (not in the ball form)
  if (p.magic != 8) {
    // The action lock stops crouching, walking and jumps but not ground braking; the ball form
    // skips all of these.
    if (p.inAir == 0 && p.actionLock == 0) CrouchWalkDash(p);
    if (p.inAir == 0) GroundBrake(p);
    if (p.actionLock == 0) JumpStart(p);
    if (p.actionLock == 0 && p.inAir == 1) AirControl(p);
    if (p.actionLock == 0) HeldJump(p);
  }

  // 12
  if (p.magic == 8) UpdatePlayerBall(p);
  // The ladder step runs after input, and while onLadder is 1 gravity is skipped.
  if (p.onLadder == 1) UpdatePlayerLadder(p);

  // 13
  if (p.onLadder != 1) Gravity(p);

  // 14-15
  ActAndMove(p);
  UpdatePlayerHitbox(p);
}

void UpdatePlayerSpeedy(cPlayer& p) {
  // 1: the invincibility runs at triple pace (step 3 took one already)
  if (p.invincible == 1 && p.invincibleFrames > 0) {
    // Two more here on top of the one from step 3, so the invincibility runs out three times as
    // fast: 90 frames last 30.
    p.invincibleFrames -= 2;
    if (p.invincibleFrames <= 0) p.invincible = 0;
  }
  // The same freeze as step 5 of UpdatePlayer.
  if ((p.invincible == 1 && p.invincibleFrames > 70) || p.stuck) return;

  if (p.inAir == 0 && p.actionLock == 0) {
    // 2: crouching, without the input lock and without braking
    if (PlayerHeld(BtnDown)) {
      // Unlike CrouchWalkDash there is no input lock, so the direction tests below may replace the
      // crouch pose in the same frame.
      if (FacingLeftPose(p.prevMotion)) {
        p.motion = MotionCrouchL;
      } else if (FacingRightPose(p.prevMotion)) {
        p.motion = MotionCrouchR;
      }
      if (p.onSlopeDown) p.vx += 2.0f * p.walkAccel;
      if (p.onSlopeUp) p.vx -= 2.0f * p.walkAccel;
    }
    if (PlayerIdle(BtnDown)) {
      if (p.motion == MotionCrouchL) {
        p.motion = MotionStandL;
      } else if (p.motion == MotionCrouchR) {
        p.motion = MotionStandR;
      }
    }
    // 3: a held direction replaces the crouch pose
    if (PlayerHeld(BtnRight)) {
      int pace = PaceOf(p);
      if (pace == 1) {
        WalkRight(p, 2.0f);
      } else if (pace == 2) {
        SpeedyDashRight(p);
      }
    }
    if (PlayerHeld(BtnLeft)) {
      int pace = PaceOf(p);
      if (pace == 1) {
        WalkLeft(p, 2.0f);
      } else if (pace == 2) {
        SpeedyDashLeft(p);
      }
    }
  }

  // 4: braking on any ground
  if (p.inAir == 0 && PlayerIdle(BtnLeft) && PlayerIdle(BtnRight)) {
    // Braking by twice groundFriction, with no ice case.
    float a = 2.0f * p.groundFriction;
    BrakeToward0(p.vx, a, a);
    if (p.vx == 0.0f && !IsCrouchMotion(p.motion)) StandPoseFromPrevious(p);
  }

  if (p.actionLock == 0) {
    // 5: jump start, even in the air while the hold count allows it
    if (PlayerPressed(BtnJump) && p.jumpHoldFrames <= p.jumpHoldLimit) {
      // The hold limit is half the base, and a press works in the air too while jumpHoldFrames is
      // within it; a base of 10 gives a limit of 5.
      p.jumpHoldLimit = p.jumpHoldBase / 2;
      p.onLadder = 0;
      PlaySound("SE/jump.wav");
      p.vy = kJumpSpeed;
    }
    // 6: held jump, before the air control
    if (PlayerHeld(BtnJump) && p.jumpHoldFrames <= p.jumpHoldLimit) {
      if (p.onGround == 0) p.motion = PlayerFacesRight(p.motion) ? MotionRiseR : MotionRiseL;
      if (p.jumpHoldLimit >= 1) {
        p.jumpHoldFrames += 1;
        p.vy -= 2.0f * p.jumpHoldAccel;
        if (p.vy <= -(2.0f * p.maxRise)) p.vy = -(2.0f * p.maxRise);
      }
      // The caps are twice walkMax after a slow start; a faster start caps at the current |vx|,
      // keeping the speed without raising it.
      float c = 2.0f * p.walkMax;
      if (-c <= p.vx && p.vx <= c) {
        p.airMaxRight = c;
        p.airMaxLeft = -c;
      } else {
        float m = p.vx < 0.0f ? -p.vx : p.vx;
        p.airMaxRight = m;
        p.airMaxLeft = -m;
      }
    }
    // 7: air control
    if (p.inAir == 1) {
      if (FacingRightPose(p.motion)) {
        p.motion = MotionAirR;
      } else if (FacingLeftPose(p.motion)) {
        p.motion = MotionAirL;
      }
      if (PlayerIdle(BtnJump)) p.jumpHoldFrames = p.jumpHoldLimit + 1;
      float a = 2.0f * p.airAccel;
      // Held directions steer by twice airAccel, with a second step when reversing from beyond
      // twice walkMax.
      if (PlayerHeld(BtnRight)) {
        if (p.vx < -(2.0f * p.walkMax)) p.vx += a;
        p.vx += a;
        p.motion = p.vy < 0.0f ? MotionRiseR : MotionAirR;
      }
      if (PlayerHeld(BtnLeft)) {
        if (p.vx > 2.0f * p.walkMax) p.vx -= a;
        p.vx -= a;
        p.motion = p.vy < 0.0f ? MotionRiseL : MotionAirL;
      }
      if (p.vx >= p.airMaxRight && p.vx > 0.0f) p.vx -= a;
      if (p.vx <= p.airMaxLeft && p.vx < 0.0f) p.vx += a;
      if (p.vy >= 0.0f) {
        if (p.motion == MotionRiseR) {
          p.motion = MotionAirR;
        } else if (p.motion == MotionRiseL) {
          p.motion = MotionAirL;
        }
      }
    }
  }

  // 8
  if (p.onLadder == 1) UpdatePlayerLadder(p);

  // 9: doubled gravity
  if (p.onLadder != 1) {
    // Gravity with its band, both pulls and the fall cap all doubled.
    float band = 2.0f * p.apexBand;
    if (p.vy < -band || p.vy > band) p.vy += 2.0f * p.gravity;
    if (-band <= p.vy && p.vy <= band) p.vy += 2.0f * p.apexGravity;
    if (p.vy > 2.0f * p.maxFall) p.vy = 2.0f * p.maxFall;
  }

  // 10
  ActAndMove(p);
}

void UpdatePlayerBall(cPlayer& p) {
  // The ball caps are set every frame, even under an action lock.
  p.airMaxRight = p.ballMaxSpeed;
  p.airMaxLeft = -p.ballMaxSpeed;
  if (p.actionLock) return;
  // The pose is left alone while the magic-get pose shows.
  if (p.motion != MotionMagicGet) {
    if (PlayerHeld(BtnRight)) p.motion = MotionBallR;
    if (PlayerHeld(BtnLeft)) p.motion = MotionBallL;
  }
  // On the ground held directions accelerate by ballAccel up to ±ballMaxSpeed; with both idle the
  // ball rolls to a halt at 30% of groundFriction.
  if (p.onGround == 1) {
    if (PlayerHeld(BtnRight)) {
      p.vx += p.ballAccel;
      if (p.vx >= p.ballMaxSpeed) p.vx = p.ballMaxSpeed;
    }
    if (PlayerHeld(BtnLeft)) {
      p.vx -= p.ballAccel;
      if (p.vx <= -p.ballMaxSpeed) p.vx = -p.ballMaxSpeed;
    }
    if (PlayerIdle(BtnLeft) && PlayerIdle(BtnRight)) {
      float a = p.groundFriction * 0.3f;
      BrakeToward0(p.vx, a, a);
    }
  }
  // A hop uses kHopSpeed and allows base + 2 frames of holding.
  if (PlayerPressed(BtnJump) && p.jumpHoldFrames <= p.jumpHoldLimit && p.onGround == 1) {
    p.jumpHoldLimit = p.jumpHoldBase + 2;
    PlaySound("SE/ball.wav");
    p.vy = kHopSpeed;
  }
  // Holding lifts by jumpHoldAccel while vy is still at or above -maxRise, so vy may end one
  // jumpHoldAccel past it; the ball sound plays again on the first held frame.
  if (PlayerHeld(BtnJump) && p.jumpHoldFrames <= p.jumpHoldBase + 2 && p.jumpHoldLimit >= 1) {
    p.jumpHoldFrames += 1;
    if (p.jumpHoldFrames == 1) PlaySound("SE/ball.wav");
    if (p.vy >= -p.maxRise) p.vy -= p.jumpHoldAccel;
    p.airMaxRight = p.ballMaxSpeed;
    p.airMaxLeft = -p.ballMaxSpeed;
  }
  if (p.inAir == 1) {
    // Releasing in the air ends the hold for good: a limit of 0 fails the held test above.
    if (PlayerIdle(BtnJump)) {
      p.jumpHoldFrames = p.jumpHoldBase + 2;
      p.jumpHoldLimit = 0;
    }
    // In the air the steering is half airAccel, and the speed is clamped to the caps rather than
    // pushed back.
    if (PlayerHeld(BtnRight)) p.vx += p.airAccel * 0.5f;
    if (PlayerHeld(BtnLeft)) p.vx -= p.airAccel * 0.5f;
    if (p.vx >= p.airMaxRight && p.vx > 0.0f) p.vx = p.airMaxRight;
    if (p.vx <= p.airMaxLeft && p.vx < 0.0f) p.vx = p.airMaxLeft;
  }
}

void UpdatePlayerLadder(cPlayer& p) {
  // Both speeds are zeroed every frame, so she moves only while a button is held.
  p.vx = 0.0f;
  p.vy = 0.0f;
  // The hold count is reset and the limit set to ladderHoldLimit, so next frame's JumpStart
  // accepts a press.
  p.jumpHoldFrames = 0;
  p.jumpHoldLimit = p.ladderHoldLimit;
  p.motion = MotionLadderHang;
  // Right and Left move her 1 px a frame sideways; Down and Up move her 2 px vertically and, being
  // checked last, decide the pose.
  if (PlayerHeld(BtnRight)) {
    p.motion = MotionLadderUp;
    p.vx = 1.0f;
  }
  if (PlayerHeld(BtnLeft)) {
    p.motion = MotionLadderDown;
    p.vx = -1.0f;
  }
  if (PlayerHeld(BtnDown)) {
    p.motion = MotionLadderDown;
    p.vy = 2.0f;
  }
  if (PlayerHeld(BtnUp)) {
    p.motion = MotionLadderUp;
    p.vy = -2.0f;
  }
}

void ApplyPlayerFriction(cPlayer& p) {
  // Full groundFriction on the ground, half in the air, but the snap is always the full
  // groundFriction: with 0.3 in the air, vx goes 1.0, 0.85, 0.7, 0.55, 0.4, then 0.25, which snaps
  // to 0.
  float a = p.onGround == 1 ? p.groundFriction : p.groundFriction * 0.5f;
  if (p.vx > 0.0f) {
    p.vx -= a;
  } else if (p.vx < 0.0f) {
    p.vx += a;
  }
  if (-p.groundFriction <= p.vx && p.vx <= p.groundFriction) p.vx = 0.0f;
}
