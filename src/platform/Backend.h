#pragma once
// The seam between the platform's own objects and the SDL renderer. Platform-internal:
// game code never includes this. Null hooks (no renderer) make every call a no-op, which is
// what the headless tests that do not open a window rely on.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CSprite2D.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace LunaBackend {
// Renders the batch's triangles (culled ones skipped) with `texture` (may be null) and the
// blending type (1 alpha, 2 additive, 4 subtractive).
extern void (*RenderTriangles)(const CTexture* texture, const std::vector<SpriteVertex>& vertices, int blend);
// Makes a hardware renderer's copy of a texture just loaded, so its first draw does not stall a
// frame (a texture the renderer has not seen yet is still copied when it is first drawn). The
// software renderer draws from the texture's own pixels.
extern void (*UploadTexture)(CTexture* texture);
// Frees the renderer's copy of a texture that is being destroyed.
extern void (*DestroyTexture)(CTexture* texture);
// The pixels of a texture whose only copy the renderer holds (the software renderer, once SDL
// itself has drawn from a texture, keeps them in memory and takes them over from the texture);
// false when it holds none.
extern bool (*ReadTexture)(const CTexture* texture, std::vector<uint32_t>& argb);

// Binds the hooks above to an SDL renderer (Luna::Start does this; tests may bind a software
// renderer of their own, made on `target`, which the software path may then draw copies into
// itself, as it does into a window's surface). Uninstall frees every renderer texture made so far
// and unbinds.
void Install(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
void Uninstall();
SDL_Renderer* Renderer();  // null when none is installed

// A frame: begun by clearing to `argb`, ended by presenting it. The software renderer draws the
// frame's operations at its present, and only where they changed since the last frame, so its
// target is read after Present.
void BeginFrame(uint32_t argb);
void Present();
// The target no longer shows the last frame (the window was resized, exposed or remade): the
// next frame is drawn whole.
void ForgetLastFrame();

// Triangles handed to the renderer since the last call (the caption's counters).
uint64_t TakeTriangleCount();
// True once a subtractive batch had to be drawn with a stand-in mode on this renderer (SDL's
// software renderer drawing into a target the back end cannot draw into itself).
bool SubtractiveFallbackUsed();
// Tests: false leaves every copy and triangle to SDL, for the pixels to compare with.
void DrawCopiesDirectlyForTest(bool on);
// Tests: the software renderer's frames drawn in that many bands of rows side by side whatever
// their size (0: as many as pay, by the frame's size); helpers that could not be started before
// are tried again.
void SetDrawBandsForTest(int bands);
}  // namespace LunaBackend

namespace LunaPacing {
// Between a frame's drawing and its present, while frames are paced: waits until the frame is
// as far past its start as recent frames' drawing needed, so frames are shown evenly spaced.
void WaitToShowFrame();
}  // namespace LunaPacing
