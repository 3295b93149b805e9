#include "platform/Luna3D.h"

#include "platform/CSprite2D.h"

namespace {
int g_blend = 1;
int g_filter = 1;
int g_nesting = 0;
}  // namespace

namespace Luna3D {
void Clear(uint32_t, float) { LunaRenderLog::Clear(); }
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
void Refresh() {}
int SceneNesting() { return g_nesting; }
bool CreateDepthStencil(int, int, int) { return true; }
void ReleaseDepthStencil() {}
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
