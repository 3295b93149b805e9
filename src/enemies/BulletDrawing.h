#pragma once
// Small rules every enemy shot's picture shares: one quad placed by offsets from the centre,
// alphas that stop at 0 and 255, and spins and angles that stay inside one turn.
#include <cstdint>

#include "platform/CSprite2D.h"
#include "platform/LunaMath.h"
#include "stage/EnemyObjectBase.h"

namespace bullets {

constexpr float kDepth = 32767.0f;

// One quad from `slot`: source `src` on the sheet, drawn at the object's centre minus the camera
// plus (dx, dy), size w x h. With `rotate`, turned by `rotation` about the quad's centre.
void DrawQuad(const cEnemyObjectBase& o, int slot, const rect& src, const rect& dst, bool rotate, int rotation,
              uint32_t argb);

// Opaque white with the given alpha, the alpha kept to 0..255.
uint32_t WhiteWithAlpha(int alpha);

// The low 16 bits of an angle sum, computed without signed overflow: spins and directions stay
// within one turn however long a pause lasts and whatever a shooter passes in.
using LunaMath::TurnAngle;

// The whole part of 300 x vx, the spin step of the rolling balls (held to the int range).
int RollStep(float vx);

// alpha -= step, not below 0.
void FadeDown(int32_t& alpha, int step);
// alpha kept to 0..255.
void ClampAlpha(int32_t& alpha);

// Lifetime column of the pictures: `extra` when it is set, else `fallback`.
inline int ExtraOr(int extra, int fallback) { return extra != 0 ? extra : fallback; }

}  // namespace bullets
