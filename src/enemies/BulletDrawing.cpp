/*
 * Shared drawing arithmetic for enemy shots: one quad placed relative to the camera, and alphas
 * and spin steps kept in range.
 */
#include "enemies/BulletDrawing.h"

#include "core/SpriteSlots.h"
#include "stage/CameraState.h"
#include "stage/StageState.h"

namespace bullets {

void DrawQuad(const cEnemyObjectBase& o, int slot, const rect& src, const rect& dst, bool rotate, int rotation,
              uint32_t argb) {
  // For example, centre x 500, camera x 300 and offset -16 put the quad's left edge at screen x
  // 184.
  const rect where{o.x - CameraState.x + dst.x, o.y - CameraState.y + dst.y, dst.w, dst.h};
  if (rotate) {
    DrawSpriteRotate(slot, &src, &where, kDepth, rotation, 0.0f, 0.0f, argb);
  } else {
    DrawSprite(slot, &src, &where, kDepth, argb);
  }
}

uint32_t WhiteWithAlpha(int alpha) {
  const uint32_t a = alpha < 0 ? 0u : (alpha > 255 ? 255u : static_cast<uint32_t>(alpha));
  return (a << 24) | 0xFFFFFFu;
}

// For example, vx 0.5 gives a step of 150.
int RollStep(float vx) { return TruncateToPixel(300.0f * vx); }

void FadeDown(int32_t& alpha, int step) {
  alpha -= step;
  if (alpha < 0) alpha = 0;
}

void ClampAlpha(int32_t& alpha) {
  if (alpha < 0) alpha = 0;
  if (alpha > 255) alpha = 255;
}

}  // namespace bullets
