/*
 * Constructors, per-frame movement and drawing for the five desert enemies. Each constructor loads
 * its class's values through ApplyConstructorValues. Move advances position and state from
 * stateTimer and the heroine's distance. Draw cuts the matching frame out of sprite slot 16. The
 * shooting monster, antlion and cactus keep small state machines in mode or param and reset
 * stateTimer on each switch. Their Draw reads those same fields, so Move decides what is shown,
 * and the cactus also rewrites its collision box every frame from its stalk length.
 */
#include "enemies/DesertEnemies.h"

#include "core/SpriteSlots.h"
#include "platform/CSprite2D.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ConstructorValues.h"
#include "stage/Player.h"

Hebisan::Hebisan() { ApplyConstructorValues(*this, ObjectClass::Hebisan); }
SabakuTori::SabakuTori() { ApplyConstructorValues(*this, ObjectClass::SabakuTori); }
SabakuKaijuu::SabakuKaijuu() { ApplyConstructorValues(*this, ObjectClass::SabakuKaijuu); }
SabakuArijigoku::SabakuArijigoku() { ApplyConstructorValues(*this, ObjectClass::SabakuArijigoku); }
SabakuSaboten::SabakuSaboten() { ApplyConstructorValues(*this, ObjectClass::SabakuSaboten); }

namespace {
constexpr int kSheet = 16;  // "img/sabakuenemy.png"
constexpr int kKindEnemyBullet = 400;
constexpr float kDepth = 32767.0f;
}  // namespace

// ---- Hebisan ----

void Hebisan::Draw() {
  const int frame = AnimFrame(4, 7);
  // The frames are stacked down the sheet.
  const float sy = (FacesRight(true) ? 56.0f : 0.0f) + 14.0f * static_cast<float>(frame);
  DrawStrip(kSheet, 370.0f, sy, 66.0f, 14.0f, 33.0f, 7.0f);
}

// ---- SabakuTori ----

void SabakuTori::Move() {
  // On the first timed frame the map speed becomes the target, the bird stops and aims once; vx
  // then climbs 0.05 a frame, so a target of 3.0 is reached after 60 frames.
  if (stateTimer == 1) {
    topSpeed = vx;
    vx = 0.0f;
    angle = AimAtPlayer();
  }
  if (topSpeed > vx) vx += 0.05f;
  MoveStraight();
}

void SabakuTori::Draw() {
  const int frame = AnimFrame(5, 7);
  // Faces right when the horizontal part of its travel, cos(angle) times vx, is not negative.
  const bool right = LunaMath::CosA(angle) * vx >= 0.0f;
  DrawStrip(kSheet, 58.0f * static_cast<float>(frame), 465.0f, 58.0f, 47.0f, 29.0f, 23.0f, right, 290.0f);
}

// ---- SabakuKaijuu ----

void SabakuKaijuu::Move() {
  if (mode == 0) {
    // Attacks only after more than 160 idle frames and with the heroine under 300 px away
    // horizontally.
    if (stateTimer > 160 && PlayerDistanceX() < 300.0f) {
      mode = 1;
      stateTimer = 0;
    }
  } else if (mode == 1) {
    // Shoots on frames 5 and 30 of the attack: extra 0 fires level toward her side, extra 1 aims
    // at her, and any other extra fires nothing.
    if (stateTimer == 5 || stateTimer == 30) {
      if (extra == 0) {
        Fire(kKindEnemyBullet, 1, PlayerIsLeft() ? -4.0f : 4.0f, 0);
      } else if (extra == 1) {
        angle = AimAtPlayer();
        Fire(kKindEnemyBullet, 1, 4.0f, angle);
      }
    }
    // Going back to idle zeroes the timer, so the 160-frame wait starts again.
    if (stateTimer > 180) {
      mode = 0;
      stateTimer = 0;
    }
  }
  ApplyFriction();
}

void SabakuKaijuu::Draw() {
  const bool playerRight = x <= Player.posX;
  int frame;
  float sx;
  if (mode == 0) {
    frame = AnimFrame(2, 9);
    sx = (playerRight ? 0.0f : 140.0f) + 35.0f * static_cast<float>(frame);
  } else if (mode == 1) {
    // Clamping at 17 holds the last frame: 17 / 9 = 1, so the attack shows frames 0 and 1 only.
    if (animCounter >= 17) animCounter = 17;
    frame = animCounter / 9;
    sx = (playerRight ? 210.0f : 70.0f) + 35.0f * static_cast<float>(frame);
  } else {
    return;
  }
  DrawStrip(kSheet, sx, 425.0f, 35.0f, 35.0f, 17.0f, 17.0f);
}

// ---- SabakuArijigoku ----

void SabakuArijigoku::Move() {
  // This runs before the mode switch, so while she stays within 200 px a timer past 120 restarts
  // mode 1, and sinking begins only once she is farther away.
  if (stateTimer > 120 && PlayerDistanceX() < 200.0f) {
    mode = 1;
    stateTimer = 0;
  }
  switch (mode) {
    case 1:
      if (stateTimer > 120) {
        mode = 2;
        stateTimer = 0;
      }
      // Two pixels a frame up to 60 takes 30 frames; mode 2 lowers it by the same steps.
      if (rise < 60) {
        y -= 2.0f;
        rise += 2;
      }
      break;
    case 2:
      if (stateTimer > 120) {
        mode = 0;
        stateTimer = 0;
      }
      if (rise > 0) {
        y += 2.0f;
        rise -= 2;
      }
      break;
    default:
      break;
  }
}

void SabakuArijigoku::Draw() {
  const int frame = AnimFrame(4, 9);
  DrawStrip(kSheet, 436.0f + 46.0f * static_cast<float>(frame), 0.0f, 46.0f, 80.0f, 17.0f, 0.0f);
}

// ---- SabakuSaboten ----

void SabakuSaboten::Move() {
  stateTimer += 1;
  const bool vertical = mode == 2 || mode == 8;
  const bool horizontal = mode == 4 || mode == 6;
  // Vertical stalks grow in halfHeight, all others in halfWidth; the growth steps below also
  // require a vertical or horizontal mode.
  int32_t& length = vertical ? halfHeight : halfWidth;
  switch (param) {
    case 0: {
      bool trigger = false;
      if (vertical) {
        halfWidth = 10;
        halfHeight = 40;
        // Vertical stalks watch horizontal distance, horizontal stalks vertical distance.
        trigger = PlayerDistanceX() < 200.0f && stateTimer > 60;
      } else if (horizontal) {
        halfWidth = 40;
        halfHeight = 10;
        trigger = PlayerDistanceY() < 400.0f && stateTimer > 60;
      }
      if (trigger) {
        param = 1;
        stateTimer = 0;
        extended = 1;
      }
      break;
    }
    case 1:
      // Growing 2 a frame from the resting 40 reaches 240 after 100 frames.
      if ((vertical || horizontal) && length < 240) length += 2;
      if (stateTimer > 180) {
        param = 2;
        stateTimer = 0;
      }
      break;
    case 2:
      if ((vertical || horizontal) && length > 40) length -= 2;
      if (stateTimer > 180) {
        param = 0;
        stateTimer = 0;
        extended = 0;
      }
      break;
    default:
      break;  // a phase from the map outside 0..2 idles
  }

  // The base stays at the placement point; the stalk reaches out from it.
  const float w = static_cast<float>(halfWidth), h = static_cast<float>(halfHeight);
  switch (mode) {
    case 2:
      // The box reaches 20 px behind the base and the stalk length the other way; mode 2 at full
      // length spans y - 20 to y + 240.
      boxLeft = x - w, boxRight = x + w, boxTop = y - 20.0f, boxBottom = y + h;
      break;
    case 8:
      boxLeft = x - w, boxRight = x + w, boxTop = y - h, boxBottom = y + 20.0f;
      break;
    case 6:
      boxLeft = x - 20.0f, boxRight = x + w, boxTop = y - h, boxBottom = y + h;
      break;
    case 4:
      boxLeft = x - w, boxRight = x + 20.0f, boxTop = y - h, boxBottom = y + h;
      break;
    default:
      break;
  }
}

void SabakuSaboten::Draw() {
  const float h = static_cast<float>(halfHeight), w = static_cast<float>(halfWidth);
  const float f = extended ? static_cast<float>(AnimFrame(5, 4)) : 0.0f;
  rect src{}, dst{};
  const float left = x - CameraState.x, top = y - CameraState.y;
  switch (mode) {
    case 2:
      src = extended ? rect{185.0f + 37.0f * f, 220.0f - h, 37.0f, h + 20.0f} : rect{185.0f, 240.0f - h, 37.0f, h};
      dst = rect{left - 20.0f, top - 20.0f, 37.0f, h + 20.0f};
      // Stretched down past 220 the cut would start above the sheet: leave those rows out and
      // start the picture as many pixels lower.
      if (src.y < 0.0f) {
        // At halfHeight 240 the cut starts at -20, so 20 rows are dropped and the picture starts
        // 20 px lower.
        dst.y -= src.y;
        dst.h += src.y;
        src.h += src.y;
        src.y = 0.0f;
      }
      break;
    case 4:
      src = extended ? rect{240.0f, 240.0f + 37.0f * f, w + 20.0f, 37.0f} : rect{240.0f, 240.0f, w, 37.0f};
      // Drawn leftward, so its right edge sits at x + 20, matching the box.
      dst = rect{left - w + 20.0f, top - 20.0f, w, 37.0f};
      break;
    case 6:
      src = extended ? rect{240.0f - w, 240.0f + 37.0f * f, w, 37.0f} : rect{240.0f - w, 240.0f, w, 37.0f};
      dst = rect{left - 20.0f, top - 20.0f, w, 37.0f};
      break;
    case 8:
      src = extended ? rect{37.0f * f, 0.0f, 37.0f, h} : rect{0.0f, 0.0f, 37.0f, h};
      // Drawn upward, so its bottom sits at y + 20, matching the box.
      dst = rect{left - 20.0f, top - h + 20.0f, 37.0f, h};
      break;
    default:
      return;
  }
  DrawSprite(kSheet, &src, &dst, kDepth, 0xFFFFFFFFu);
}
