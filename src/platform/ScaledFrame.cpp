// The scaled frame a full screen shows: where the frame lands on the renderer's output, and the
// picture of the frame's own size that the software renderer's back end draws into where the frame
// does not map one to one onto the window, scaled onto the window at the present (through SDL, or
// here where the window's pixels are of another format).
#include "platform/ScaledFrame.h"

#include <cmath>
#include <cstddef>

#include "platform/Luna3D.h"

namespace {
// A frame that does not map one to one onto the window (scaled to a full screen, or a renderer
// without a window surface of its own) is drawn here into a picture of the frame's own size, and
// SDL scales that onto the window at the present: the back end still draws all of it. The picture
// and its texture take the pixel format of the surface SDL scales them onto (a window on X11 has
// no alpha): between two formats SDL's scaling makes and clears a surface the window's size for
// every frame, a whole core's worth at a full screen.
// A window whose pixels are not of 32 bits (a display of depth 16) keeps the picture 32-bit: it is
// scaled into a second picture of the scaled size in its own format, and SDL converts that one
// onto the window pixel for pixel, which makes nothing and costs a fraction of the scaling.
struct OwnFrame {
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* scaled = nullptr;  // the picture at the scaled size, where the window's format differs
} g_own;

// Whether a surface's pixels hold 10 bits a colour (a display of depth 30).
bool TenBitColour(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  const auto bits = [](Uint32 mask) { return __builtin_popcount(mask); };
  return f->BytesPerPixel == 4 && bits(f->Rmask) == 10 && bits(f->Gmask) == 10 && bits(f->Bmask) == 10;
}

// A 32-bit picture (colour in the low three bytes) copied onto a surface of 10 bits a colour at
// `at`, each 8-bit value widened as the display's own converter does (its top bits repeated below
// it). SDL 3's blit does this through a general path that takes half a second for a frame of 800 x
// 600 on a busy machine, which left the game at two or three frames a second at depth 30.
bool CopyToTenBit(const SDL_Surface* picture, SDL_Surface* onto, const SDL_Rect& at) {
  if (SDL_MUSTLOCK(onto) && SDL_LockSurface(onto) != 0) return false;
  const SDL_PixelFormat* f = onto->format;
  const auto widen = [](Uint32 v) { return (v << 2) | (v >> 6); };
  for (int y = 0; y < at.h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                       static_cast<ptrdiff_t>(y) * picture->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(onto->pixels) +
                                         static_cast<ptrdiff_t>(at.y + y) * onto->pitch) + at.x;
    for (int x = 0; x < at.w; ++x) {
      const Uint32 p = from[x];
      to[x] = f->Amask | widen((p >> 16) & 0xFF) << f->Rshift | widen((p >> 8) & 0xFF) << f->Gshift |
              widen(p & 0xFF) << f->Bshift;
    }
  }
  if (SDL_MUSTLOCK(onto)) SDL_UnlockSurface(onto);
  return true;
}

// The picture shown on a surface of another format: scaled within its own format, then converted
// one to one, the bars filled around it, at `to` (in the surface's pixels). False where that
// cannot be done (SDL then scales it).
bool ShowOwnFrameConverted(SDL_Surface* onto, const SDL_Rect& to, bool smooth) {
  SDL_Rect on{0, 0, onto->w, onto->h};
  if (to.w <= 0 || to.h <= 0 || !SDL_IntersectRect(&to, &on, &on) || on.w != to.w || on.h != to.h) return false;
  SDL_Surface* picture = g_own.surface;
  if (to.w == picture->w && to.h == picture->h && g_own.scaled) {
    // Shown at its own size again (full screen left): the scaled picture, the display's size,
    // would otherwise be kept for the rest of the run.
    SDL_FreeSurface(g_own.scaled);
    g_own.scaled = nullptr;
  }
  if (to.w != picture->w || to.h != picture->h) {
    if (!g_own.scaled || g_own.scaled->w != to.w || g_own.scaled->h != to.h ||
        g_own.scaled->format->format != picture->format->format) {
      if (g_own.scaled) SDL_FreeSurface(g_own.scaled);
      g_own.scaled = SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, picture->format->format);
      if (!g_own.scaled) return false;
    }
    const int stretched = smooth ? SDL_SoftStretchLinear(picture, nullptr, g_own.scaled, nullptr)
                                 : SDL_SoftStretch(picture, nullptr, g_own.scaled, nullptr);
    if (stretched != 0) return false;
    picture = g_own.scaled;
  }
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  const Uint32 black = SDL_MapRGB(onto->format, 0, 0, 0);
  const int right = to.x + to.w, bottom = to.y + to.h;
  const SDL_Rect bars[] = {{0, 0, onto->w, to.y},
                           {0, bottom, onto->w, onto->h - bottom},
                           {0, to.y, to.x, to.h},
                           {right, to.y, onto->w - right, to.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(onto, &bar, black);
  if (TenBitColour(onto) &&
      (picture->format->format == SDL_PIXELFORMAT_ARGB8888 || picture->format->format == SDL_PIXELFORMAT_RGB888))
    return CopyToTenBit(picture, onto, to);
  SDL_Rect at = to;  // the blit writes back what it clipped
  return SDL_BlitSurface(picture, nullptr, onto, &at) == 0;
}
}  // namespace

namespace ScaledFrame {
Placement PlacementOf(SDL_Renderer* renderer) {
  Placement p;
  int ow = 0, oh = 0, lw = 0, lh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  SDL_RenderGetLogicalSize(renderer, &lw, &lh);
  if (lw <= 0 || lh <= 0 || ow <= 0 || oh <= 0) {
    SDL_RenderGetViewport(renderer, &p.to);
    p.w = p.to.w;
    p.h = p.to.h;
    return p;
  }
  p.w = lw;
  p.h = lh;
  // SDL 2's own arithmetic, in floats, so that a picture placed here lands on the very pixels of
  // one SDL places.
  const float want = static_cast<float>(lw) / static_cast<float>(lh);
  const float real = static_cast<float>(ow) / static_cast<float>(oh);
  if (std::fabs(want - real) < 0.0001f) {
    p.to = SDL_Rect{0, 0, ow, oh};
  } else if (want > real) {
    const float scale = static_cast<float>(ow) / static_cast<float>(lw);
    const int h = static_cast<int>(std::floor(static_cast<float>(lh) * scale));
    p.to = SDL_Rect{0, (oh - h) / 2, ow, h};
  } else {
    const float scale = static_cast<float>(oh) / static_cast<float>(lh);
    const int w = static_cast<int>(std::floor(static_cast<float>(lw) * scale));
    p.to = SDL_Rect{(ow - w) / 2, 0, w, oh};
  }
  p.barred = p.to.w != ow || p.to.h != oh;
  return p;
}

void DropOwnFrame(SDL_Renderer* renderer) {
  if (g_own.texture && renderer) SDL_DestroyTexture(g_own.texture);
  if (g_own.surface) SDL_FreeSurface(g_own.surface);
  if (g_own.scaled) SDL_FreeSurface(g_own.scaled);
  g_own = OwnFrame{};
}

SDL_Surface* OwnFrameOf(SDL_Renderer* renderer, const SDL_Surface* onto, int w, int h, bool& fresh) {
  fresh = false;
  const Uint32 format = onto ? onto->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  if (g_own.surface && g_own.surface->w == w && g_own.surface->h == h && g_own.surface->format->format == format)
    return g_own.surface;
  DropOwnFrame(renderer);
  if (w <= 0 || h <= 0) return nullptr;
  g_own.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  g_own.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!g_own.surface || !g_own.texture) {
    DropOwnFrame(renderer);
    return nullptr;
  }
  fresh = true;  // a fresh picture holds no frame yet
  return g_own.surface;
}

void ShowOwnFrame(SDL_Renderer* renderer, SDL_Surface* onto, const Placement& place) {
  // Scaled smoothly or to whole pixels, as the texture-filter option draws the textures; never
  // smoothed at its own size, which SDL's smoothing would blur.
  const bool smooth = place.Scaled() && Luna3D::GetFilterEnable();
  if (onto && onto->format->format != g_own.surface->format->format) {
    SDL_RenderFlush(renderer);  // anything SDL holds queued lands below the picture
    if (ShowOwnFrameConverted(onto, place.to, smooth)) return;
  }
  SDL_SetTextureScaleMode(g_own.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(g_own.texture, nullptr, g_own.surface->pixels, g_own.surface->pitch);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);  // the bars beside a picture scaled to fit
  SDL_SetTextureBlendMode(g_own.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, g_own.texture, nullptr, nullptr);
}
}  // namespace ScaledFrame
