// The heroine's shots on screen, by look. The drawing runs every drawn frame, also while the game
// is paused or time stands still, and some looks keep their own movement, size and spin here:
// ice shards, sparks and falling stars move on during a pause. The trails go on too: the arrow
// lays one in every drawing, and the thunder, paused on an even frame, in every paused one.
#include <cstdint>

#include "core/SpriteSlots.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/Effects.h"
#include "stage/ObjectLists.h"
#include "stage/PlayerBullet.h"
#include "stage/StageState.h"

namespace {

using LunaMath::CosA;
using LunaMath::MaskAngle;
using LunaMath::SinA;

constexpr float kDepth = 32767.0f;
constexpr int kSlotShots = 35;
constexpr int kSlotMagic = 46;

int RandomAngle() { return GameRand() * 2; }

// A quad whose top-left lies (a, b) before the bullet's screen position.
rect At(const cPlayerBullet& bl, float a, float b, float w, float h) {
  return rect{bl.x - CameraState.x - a, bl.y - CameraState.y - b, w, h};
}

void Quad(int slot, const rect& src, const rect& dst, uint32_t argb) { DrawSprite(slot, &src, &dst, kDepth, argb); }

void QuadRotate(int slot, const rect& src, const rect& dst, int angle, uint32_t argb) {
  DrawSpriteRotate(slot, &src, &dst, kDepth, MaskAngle(angle), 0.0f, 0.0f, argb);
}

// Moves a shot that travels in its drawing.
void DriftAlong(cPlayerBullet& b, float speed) {
  b.x += speed * CosA(b.angle);
  b.y += speed * SinA(b.angle);
}

void Spin(cPlayerBullet& b, int step) { b.spin = MaskAngle(b.spin + step); }

// 50, 51 and 54: a growing, fading burst.
void DrawBurst(cPlayerBullet& b, float srcX, float srcY, int grow, int alphaStart, int fade, int startRadius,
               int r, int g, int bl, bool randomAngle) {
  const int f = b.frame;
  if (f == 1) {
    b.r = r;
    b.g = g;
    b.b = bl;
    if (randomAngle) b.angle = RandomAngle();
    b.radius = startRadius;
  } else if (b.radius <= INT32_MAX - 4) {  // it grows in every drawing, also through a long pause
    b.radius += 4;
  }
  const float off = 10.0f + static_cast<float>(grow * f);
  const float size = static_cast<float>(2 * grow * f + 20);
  QuadRotate(kSlotShots, rect{srcX, srcY, 130, 130}, At(b, off, off, size, size), b.angle,
             PackArgb(alphaStart - fade * f, b.r, b.g, b.b));
}

}  // namespace

void DrawPlayerBullet(cPlayerBullet& b) {
  const int f = b.frame;
  switch (b.look) {
    case 1: {  // fireball
      b.radius = 20;
      if (f == 1) {
        b.alpha = 250;
      } else {
        b.alpha -= 20;
      }
      if (b.alpha < 150) b.alpha = 250;
      QuadRotate(kSlotMagic, rect{0, 0, 52, 47}, At(b, 26, 23, 52, 47), b.angle, PackArgb(b.alpha, 255, 255, 255));
      break;
    }
    case 3: {  // ice shard
      b.radius = 15;
      DriftAlong(b, static_cast<float>(b.param));
      Spin(b, 1200);
      const float half = 18.0f + static_cast<float>(f / 2);
      const float size = static_cast<float>(f + 36);
      QuadRotate(kSlotShots, rect{static_cast<float>((f / 9) * 36 + 196), 20, 36, 36}, At(b, half, half, size, size),
                 b.spin, PackArgb(230 - 5 * f, 255, 255, 255));
      break;
    }
    case 7: {  // sniper cursor
      b.radius = 0;
      Spin(b, 600);
      b.counter += 1;
      if (b.counter * 5 + 100 > 254) b.counter = 0;
      QuadRotate(kSlotMagic, rect{100, 0, 70, 70}, At(b, 35, 35, 70, 70), b.spin,
                 PackArgb(0xD2, 0xFF, 0xFF, b.counter * 5 + 100));
      break;
    }
    case 11: {  // bomb
      b.radius = 4;
      float sx;
      if (f <= 59) {
        sx = static_cast<float>((f / 6) * 27 + 209);
      } else {
        sx = (f % 2 == 0 || f % 3 == 0) ? 398.0f : 452.0f;
      }
      Quad(kSlotMagic, rect{sx, 0, 27, 51}, At(b, 13, 25, 27, 51), 0xFFFFFFFFu);
      break;
    }
    case 12: {  // spark
      b.radius = 50;
      DriftAlong(b, static_cast<float>(b.param));
      int alpha = 240 - 14 * f;
      if (alpha < 0) alpha = 0;
      const float off = 10.0f + 4.0f * static_cast<float>(f);
      const float size = 8.0f * static_cast<float>(f) + 20.0f;
      QuadRotate(kSlotShots, rect{260, 56, 130, 130}, At(b, off, off, size, size), b.angle,
                 PackArgb(alpha, 255, 255, 255));
      break;
    }
    case 13: {  // arrow
      b.radius = 10;
      if (f == 1) b.spin = b.param >= 0 ? 0 : 0x8000;
      if (f >= 40 && StageState.freeze == 0 && StageState.shopOpen == 0 && !StagePaused()) {
        if (b.param > 0) Spin(b, 90);
        if (b.param < 0) Spin(b, -90);
      }
      QuadRotate(kSlotShots, rect{444, 0, 84, 23}, At(b, 42, 11, 84, 23), b.spin, 0xE6FFFFFFu);
      SpawnEffect(b.x, b.y, 36, 1, RandomAngle());
      break;
    }
    case 14: {  // rock
      b.radius = 20;
      // Her speed, which a map's gust can push past any bound, is the step: the sum is held to the
      // int range before its low 16 bits are kept.
      b.angle = MaskAngle(TruncateToPixel(b.vx * 500.0f + static_cast<float>(b.angle)));
      QuadRotate(kSlotMagic, rect{48, 0, 48, 47}, At(b, 24, 23, 48, 47), b.angle, 0xFFFFFFFFu);
      break;
    }
    case 15: {  // shock bomb
      b.radius = 15;
      if (f == 1) {
        b.r = 220;
        b.g = 220;
        b.b = 255;
      }
      Spin(b, 2000);
      b.counter += 1;
      if (b.counter > 20) b.counter = 0;
      const float c = static_cast<float>(b.counter);
      const float off = 5.0f + 1.5f * c;
      const float size = 3.0f * c + 10.0f;
      QuadRotate(kSlotShots, rect{260, 56, 130, 130}, At(b, off, off, size, size), b.spin,
                 PackArgb(0xE6, b.r, b.g, b.b));
      break;
    }
    case 16:  // thunder: the bolt is drawn by its effect
      b.radius = 40;
      if (f % 2 == 0) SpawnEffect(b.x, b.y + 40.0f, 14, 0, b.angle);
      break;
    case 18: {  // punch
      b.radius = 20 * b.param;
      b.counter += 1;
      if (b.counter >= 12) b.counter = 0;
      const float p = static_cast<float>(b.param);
      QuadRotate(kSlotShots, rect{static_cast<float>((b.counter / 4) * 48 + 110), 67, 48, 31},
                 At(b, 24, 15, 48.0f * p, 31.0f * p), b.angle, 0xD7FFFFFFu);
      if (b.counter % 2 == 0) {
        int angle = RandomAngle();
        SpawnEffect(b.x, b.y + 14.0f * p, 17, 1, angle);
      }
      break;
    }
    case 23: {  // falling star
      b.radius = 30;
      DriftAlong(b, 10.0f);
      if (f == 1) {
        b.power = 5;
        int red = GameRand() % 90 + 140;
        int green = GameRand() % 90 + 140;
        int blue = GameRand() % 90 + 140;
        b.r = red;
        b.g = green;
        b.b = blue;
      }
      if (b.param == 1) b.power = 10;
      Spin(b, 900);
      const uint32_t argb = PackArgb(0xF0, b.r, b.g, b.b);
      if (b.param == 1) {
        QuadRotate(kSlotShots, rect{390, 23, 70, 70}, At(b, 105, 105, 210, 210), b.spin, argb);
      } else {
        QuadRotate(kSlotShots, rect{390, 23, 70, 70}, At(b, 35, 35, 70, 70), b.spin, argb);
      }
      break;
    }
    case 50:  // sniper blast
      DrawBurst(b, 260, 56, 11, 250, 9, 10, 220, 220, 255, true);
      break;
    case 51:  // fire burst
      DrawBurst(b, 260, 56, 4, 255, 15, 10, 255, 120, 120, true);
      break;
    case 54:  // blast shard
      DrawBurst(b, 597, 61, 7, 250, 9, 4, 255, 255, 255, false);
      break;
    default:  // the invisible hit areas
      break;
  }
}
