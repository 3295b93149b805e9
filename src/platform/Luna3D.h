#pragma once
// Device states, scene begin/end, presenting; the camera calls are accepted and change nothing,
// since every quad of the game is a screen-space sprite at one depth.
#include <cstdint>

namespace Luna3D {
void Clear(uint32_t argb, float depth = 1.0f);  // also starts a new frame of the render log
bool BeginScene();  // nests by a count; the device's scene begins only when it rises from 0
void EndScene();
void SetBlendingType(int type);  // 1 alpha, 2 additive, 4 subtractive
int GetBlendingType();
void SetFilterEnable(int on);  // 1 linear, 0 nearest
int GetFilterEnable();
void SetColorkeyEnable(int on);
void SetZBufferEnable(int on);
void SetZWriteEnable(int on);
void SetCullMode(int mode);
void Refresh();  // presents the frame (and recovers a lost device)
int SceneNesting();
bool CreateDepthStencil(int width, int height, int format);  // accepted; nothing to draw into
void ReleaseDepthStencil();
}  // namespace Luna3D

namespace LunaCamera {
extern int Current;  // -1: no camera
int Create();
void SetProjection(int camera, float fov, float nearZ, float farZ, float aspect);
void TransformInit(int camera);
void LookAt(int camera, float ex, float ey, float ez, float ax, float ay, float az);
void Update(int camera);
void SetDevice(int camera);
void Release(int camera);
}  // namespace LunaCamera
