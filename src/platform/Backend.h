#pragma once
// The seam between the platform's own objects and the SDL renderer. Platform-internal:
// game code never includes this. Null hooks (no renderer) make every call a no-op, which is
// what the headless tests that do not open a window rely on.
#include <vector>

#include "platform/CSprite2D.h"

namespace LunaBackend {
// Renders the batch's triangles (culled ones skipped) with `texture` (may be null) and the
// blending type (1 alpha, 2 additive, 4 subtractive).
extern void (*RenderTriangles)(const CTexture* texture, const std::vector<SpriteVertex>& vertices, int blend);
// Frees the renderer's copy of a texture that is being destroyed.
extern void (*DestroyTexture)(CTexture* texture);
}  // namespace LunaBackend
