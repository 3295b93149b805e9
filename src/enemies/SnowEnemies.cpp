/*
 * Runs the per-frame behaviour of five snow enemies. Move advances position and phase timers,
 * CheckTerrain reacts to the map and the heroine, and Draw picks a cell from sheet 17. Each enemy
 * keeps its phase in the base fields mode and extra, and every mode switch here resets stateTimer,
 * so each phase counts its own frames. The snowman, snow child and snow monster use her distance
 * to wake, chase or fire, and the icicle drops once she comes within 80 px across. The snowball's
 * CheckTerrain moves both the ball and the heroine: she can ride it, push it or be carried along
 * by it.
 */
#include "enemies/SnowEnemies.h"

#include <cmath>

#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/StageState.h"

Yukidaruma::Yukidaruma() { ApplyConstructorValues(*this, ObjectClass::Yukidaruma); }
Yukinko::Yukinko() { ApplyConstructorValues(*this, ObjectClass::Yukinko); }
YukiKaijuu::YukiKaijuu() { ApplyConstructorValues(*this, ObjectClass::YukiKaijuu); }
Turara::Turara() { ApplyConstructorValues(*this, ObjectClass::Turara); }
Yukidama::Yukidama() { ApplyConstructorValues(*this, ObjectClass::Yukidama); }

namespace {
constexpr int kSheet = 17;  // "img/yukienemy.png"
constexpr int kKindEnemyBullet = 400;
// Kind of the player bullet the snowball leaves behind while it rolls fast.
constexpr int kRollingShotKind = 55;

// Turns a walker toward the heroine: a right-walker when she is left of it, a left-walker when
// she is right of it or level with it.
void TurnToward(cEnemyObjectBase& o) {
  if ((o.vx > 0.0f && Player.posX < o.x) || (o.vx < 0.0f && Player.posX >= o.x)) o.vx = -o.vx;
}
}  // namespace

// ---- Yukidaruma ----

void Yukidaruma::Move() {
  // With extra 0 the snowman alternates two 120-frame phases. In mode 0 it walks by ApplyVelocity.
  // In mode 1 it only falls, with vy growing 0.3 a frame up to about 4 and no sideways motion, and
  // at the end it turns toward her.
  if (extra == 0) {
    if (mode == 0) {
      ApplyVelocity();
      if (stateTimer > 120) {
        mode = 1;
        stateTimer = 0;
      }
    } else if (mode == 1) {
      if (vy < 4.0f) vy += 0.3f;
      y += vy;
      if (stateTimer > 120) {
        stateTimer = 0;
        mode = 0;
        TurnToward(*this);
      }
    }
  } else if (extra == 1) {
    if (mode == 0) {
      // Idle in place, not even falling.
      if (PlayerDistanceX() < 250.0f && PlayerDistanceY() < 250.0f) {
        mode = 1;
        stateTimer = 0;
        TurnToward(*this);
      }
    } else if (mode == 1) {
      ApplyVelocity();
      // The chase ends only on horizontal distance; a vertical gap alone never stops it.
      if (PlayerDistanceX() >= 350.0f) {
        mode = 0;
        stateTimer = 0;
      }
    }
  }
}

void Yukidaruma::Draw() {
  const float row = extra == 0 ? 0.0f : 63.0f;
  float sx;
  if (mode == 0) {
    // Two 36 px cells, each held for 11 frames; mode 1 holds the first cell.
    sx = 36.0f * static_cast<float>(AnimFrame(2, 11));
  } else if (mode == 1) {
    sx = 0.0f;
  } else {
    return;
  }
  DrawStrip(kSheet, sx, row, 36.0f, 63.0f, 18.0f, 31.0f, FacesRight(true), 72.0f);
}

// ---- Yukinko ----

void Yukinko::Move() {
  // param serves as a once-only flag: on the first Move it becomes 1 and topSpeed takes the map's
  // vx.
  if (param == 0) {
    param = 1;
    topSpeed = vx;
  }
  // Accelerates 0.05 a frame toward her side, up to topSpeed. For a topSpeed of 2, a full reversal
  // from 2 to -2 takes 80 frames. With extra 1 it steers only while in mode 0.
  if (extra == 0 || (extra == 1 && mode == 0)) {
    if (PlayerIsRight()) {
      if (vx < topSpeed) vx += 0.05f;
    } else {
      if (vx > -topSpeed) vx -= 0.05f;
    }
  }
  if (extra == 1) {
    if (mode == 0) {
      if (stateTimer > 80 && PlayerDistanceX() < 130.0f && PlayerDistanceY() < 320.0f) {
        stateTimer = 0;
        mode = 1;
      }
    } else if (mode == 1) {
      if (stateTimer >= 30 && stateTimer % 10 == 0) {
        // Rings come at timer 30, 40, 50 and 60; the one at 60 fires before the mode ends. Within
        // a ring the six angles step by 0x2AAA, and through 500 * stateTimer each ring is turned
        // 5000 further than the last.
        for (int k = 1; k <= 6; ++k) Fire(kKindEnemyBullet, 4, 3.0f, 500 * stateTimer + 0x2AAA * k);
      }
      if (stateTimer >= 60) {
        mode = 0;
        stateTimer = 0;
      }
    }
  }
  y += 4.0f;
  x += vx;
}

void Yukinko::Draw() {
  const float row = extra == 0 ? 0.0f : 41.0f;
  const float frame = static_cast<float>(AnimFrame(2, 9));
  // Faces her every frame whatever its vx: cells from 204 when she is to its right, from 144
  // otherwise.
  const float sx = (x < Player.posX ? 204.0f : 144.0f) + 30.0f * frame;
  DrawStrip(kSheet, sx, row, 30.0f, 41.0f, 15.0f, 20.0f);
}

// ---- YukiKaijuu ----

void YukiKaijuu::Move() {
  if (mode == 0) {
    // Wakes only after 140 frames at rest and with her within 300 px across.
    if (stateTimer > 140 && PlayerDistanceX() < 300.0f) {
      mode = 1;
      stateTimer = 0;
    }
    return;
  }
  if (mode != 1) return;
  if (extra == 0) {
    // Fires 17 shots, one every 5 frames from 35 to 115; the speed argument becomes -3 when she is
    // to its left.
    if (stateTimer >= 35 && stateTimer <= 115 && stateTimer % 5 == 0)
      Fire(kKindEnemyBullet, 17, PlayerIsLeft() ? -3.0f : 3.0f, 800, 800);
    if (stateTimer > 240) {
      mode = 0;
      stateTimer = 0;
    }
  } else if (extra == 1) {
    // The aim is fixed once at timer 20, so the 13 shots from 35 to 95 keep that angle even if she
    // moves.
    if (stateTimer == 20) angle = AimAtPlayer();
    if (stateTimer >= 35 && stateTimer <= 95 && stateTimer % 5 == 0) Fire(kKindEnemyBullet, 4, 3.0f, angle, 800);
    if (stateTimer > 230) {
      mode = 0;
      stateTimer = 0;
    }
  }
}

void YukiKaijuu::Draw() {
  const float row = x <= Player.posX ? 116.0f : 82.0f;
  float sx;
  if (mode == 0) {
    sx = 144.0f + 35.0f * static_cast<float>(AnimFrame(2, 9));
  } else if (mode == 1) {
    // Clamping at 17 holds cell 17 / 9 = 1, the second attack cell, for the rest of the mode.
    if (animCounter >= 17) animCounter = 17;
    sx = 214.0f + 35.0f * static_cast<float>(animCounter / 9);
  } else {
    return;
  }
  const rect src{sx, row, 35.0f, 34.0f};
  const rect dst{x - CameraState.x - 17.0f, y - CameraState.y - 17.0f, 35.0f, 35.0f};
  DrawSprite(kSheet, &src, &dst, 32767.0f, 0xFFFFFFFFu);
}

// ---- Turara ----

void Turara::Move() {
  // Shakes for the first 50 frames: on timer multiples of 4 it steps 2 px right, and 2 frames
  // later it steps back. After that it falls with 0.2 a frame of gravity, capped near 8.
  if (mode == 2) {
    if (stateTimer <= 50) {
      if (stateTimer % 4 == 0) x += 2.0f;
      if ((stateTimer + 2) % 4 == 0) x -= 2.0f;
    } else {
      if (vy < 8.0f) vy += 0.2f;
      y += vy;
    }
  }
  // The icicle runs no MapCollision, so its box is rebuilt here from the new position.
  RecomputeBox();
}

void Turara::CheckTerrain() {
  // Only an armed icicle (mode 1) drops. Nothing here ever changes a mode 0 icicle.
  if (mode == 1 && PlayerDistanceX() < 80.0f) {
    mode = 2;
    stateTimer = 0;
    carriesMagic = 1;
    magicKind = 3;
  }
}

void Turara::Draw() { DrawStrip(kSheet, mode == 0 ? 70.0f : 101.0f, 126.0f, 31.0f, 58.0f, 15.0f, 29.0f); }

// ---- Yukidama ----

void Yukidama::Move() {
  // Friction applies only while the ball is not rising faster than 0.2 px a frame. vx loses 0.05 a
  // frame and snaps to 0 inside ±0.05, so 0.12 goes to 0.07, then 0.02, then 0.
  if (vy > -0.2f) {
    if (vx > 0.0f) vx -= 0.05f;
    if (vx < 0.0f) vx += 0.05f;
    if (vx >= -0.05f && vx <= 0.05f) vx = 0.0f;
  }
  if (vy < 8.0f) vy += 0.3f;
  x += vx;
  y += vy;
  // A map speed far out of range gives a step near the int limits; the sum is taken in 16 bits.
  spinAngle = LunaMath::TurnAngle(spinAngle, TruncateToPixel(vx * 400.0f));
  // Every third frame while it moves faster than 1 px a frame, it leaves a rolling shot at its
  // centre.
  if (std::fabs(vx) > 1.0f && stateTimer % 3 == 0) SpawnPlayerBullet(x, y, kRollingShotKind, 0, 0, 0);
}

void Yukidama::CheckTerrain() {
  MapCollision();
  const float half = static_cast<float>(halfWidth);
  // The ball's box is a fixed 72 px square around its centre, independent of halfWidth.
  auto setBox = [&] {
    boxLeft = x - 36.0f;
    boxRight = x + 36.0f;
    boxTop = y - 36.0f;
    boxBottom = y + 36.0f;
  };
  setBox();

  cPlayer& p = Player;
  const bool pressed = p.wallHit != 0;
  const float herHalfH = static_cast<float>(p.halfH);
  // Riding needs horizontal overlap, her box bottom inside the ball's box, and her centre plus
  // half her height at or above its top.
  if (p.boxLeft < boxRight && boxLeft < p.boxRight && p.boxBottom >= boxTop && p.boxBottom < boxBottom &&
      p.posY + herHalfH <= boxTop) {
    // Riding: she stands on it, and it rolls toward the side she stands on.
    p.y = boxTop - herHalfH;
    LandPlayer(p);
    // Beyond 3.5 px a frame each side is pulled back by 0.2002, just over the 0.2 added toward her
    // side. For example, 3.6 with her on the right becomes 3.5998 and eases down slowly.
    if (vx > 3.5f) vx -= 0.2002f;
    if (vx < -3.5f) vx += 0.2002f;
    if (x < p.posX) vx += 0.2f;
    if (x > p.posX) vx -= 0.2f;
  } else if (p.boxLeft <= boxRight && boxLeft <= p.boxRight && p.boxTop < boxBottom && p.boxBottom > boxTop) {
    // Pushing: her walk moves the ball and is slowed by it.
    float m = p.vx;
    const bool pushRight = m >= 0.0f && p.posX < x;
    const bool pushLeft = m <= 0.0f && p.posX > x;
    if (pushRight || pushLeft) {
      // Her speed above 1 is cut to a fifth before it passes to the ball: pushing at 3 sets her to
      // 0.6 and adds 0.6 to vx.
      if (std::fabs(m) > 1.0f) {
        p.vx = 0.2f * m;
        m = p.vx;
      }
      vx += m;
      if (((pushRight && vx <= 0.0f) || (pushLeft && vx >= 0.0f)) && !pressed) p.x += vx;
      // Against a wall she is set half a width off the ball's centre and sent back at 2 px a
      // frame, unless wallHit already presses her.
      if (hitWall && !pressed) {
        p.x = pushRight ? x - half : x + half;
        p.vx = pushRight ? -2.0f : 2.0f;
      }
    }
    // If her centre still ends inside the box, she is placed 42 px from the ball's centre on her
    // own side.
    if (boxLeft < p.x && p.x < boxRight && !pressed) {
      if (p.x < x) p.x = x - 36.0f - 6.0f;
      if (p.x > x) p.x = x + 36.0f + 6.0f;
    }
    UpdatePlayerHitbox(p);
  }
  // Carrying: a ball rolling against her motion takes her along.
  if (p.boxLeft <= boxRight && boxLeft <= p.boxRight && p.boxTop <= boxBottom && boxTop <= p.boxBottom && !pressed) {
    // Opposite or zero speeds both count: a ball rolling at -1 while she stands still moves her 1
    // px left.
    if ((vx <= 0.0f && p.vx >= 0.0f) || (vx >= 0.0f && p.vx <= 0.0f)) p.x += vx;
  }
  setBox();
}

void Yukidama::Draw() { DrawStripRotate(kSheet, 0.0f, 126.0f, 70.0f, 70.0f, 35.0f, 35.0f, spinAngle); }
