#include "platform/Luna3D.h"

#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"

namespace {
int g_blend = 1;
int g_filter = 1;
int g_nesting = 0;
bool g_depth = false;
}  // namespace

namespace Luna3D {
void Clear(uint32_t argb, float) {
  LunaRenderLog::Clear();
  LunaBackend::BeginFrame(argb);
}

// The scene nests by a count; SDL has no scene to begin, so beginning always succeeds.
bool BeginScene() {
  ++g_nesting;
  return true;
}

void EndScene() {
  if (g_nesting > 0) --g_nesting;
}

void SetBlendingType(int type) { g_blend = type; }
int GetBlendingType() { return g_blend; }
void SetFilterEnable(int on) { g_filter = on ? 1 : 0; }
int GetFilterEnable() { return g_filter; }
void SetColorkeyEnable(int) {}
void SetZBufferEnable(int) {}
void SetZWriteEnable(int) {}
void SetCullMode(int) {}

// After the present, the frame's slack takes a little of the work of decoding pictures ahead.
void Refresh() {
  LunaBackend::Present();
  CTexture::UpdateAhead();
}

int SceneNesting() { return g_nesting; }

// Every quad shares one depth, so there is nothing to draw into; the surface only exists.
bool CreateDepthStencil(int width, int height, int) {
  g_depth = width > 0 && height > 0;
  return g_depth;
}
void ReleaseDepthStencil() { g_depth = false; }
}  // namespace Luna3D

namespace LunaCamera {
int Current = -1;
int Create() { return 0; }
void SetProjection(int, float, float, float, float) {}
void TransformInit(int) {}
void LookAt(int, float, float, float, float, float, float) {}
void Update(int) {}
void SetDevice(int) {}
void Release(int) {}
}  // namespace LunaCamera
