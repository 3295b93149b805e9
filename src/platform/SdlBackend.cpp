// The SDL renderer behind the sprite batches. Each batch becomes draw operations: runs of
// triangles and, on the software renderer, upright quads as rectangle copies. A hardware renderer
// gets them at once, through SDL_RenderGeometry. On SDL's software renderer the back end draws
// them itself (SoftRaster) into the window's surface, or into a picture of the frame's own size
// that is scaled onto the window (ScaledFrame): SDL's own software paths are slow for blended
// copies and turned quads and have no subtractive blend. It draws a whole frame at its present,
// in bands of rows on helper threads where there is much to draw, and only where the frame
// differs from the one before: its target keeps the last frame's pixels, a menu, the title or a
// talk changes a few small places a frame, and drawing all of it every frame costs a tenth of a
// core.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <unordered_set>
#include <utility>

#include "platform/Backend.h"
#include "platform/CTexture.h"
#include "platform/HelperThread.h"
#include "platform/Luna3D.h"
#include "platform/LunaLog.h"
#include "platform/ScaledFrame.h"
#include "platform/SoftRaster.h"

namespace {
using ScaledFrame::Placement;
using ScaledFrame::PlacementOf;

SDL_Renderer* g_renderer = nullptr;
std::unordered_set<CTexture*> g_textures;  // textures that own a renderer copy
std::unordered_set<const CTexture*> g_refused;  // textures the renderer could not take
uint64_t g_triangles = 0;
bool g_subtractRefused = false;
bool g_software = false;  // SDL's software renderer, which copies rectangles pixel for pixel

// One draw: a rectangle copy, or a run of triangles (textured or not), with its blending.
struct DrawOp {
  CTexture* owner = nullptr;  // the texture's pixels (held by the frame while it waits)
  SDL_Texture* tex = nullptr;  // a hardware renderer's copy of it (the software path reads `owner`)
  int blend = 1;               // the game's blending type
  int filter = 0;  // the texture's filtering when the op was made
  bool copy = false;
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_Color colour{};
  int flip = 0;
  SoftRaster::Corner quad[4]{};  // a copy's corners, clockwise from its top left
  std::vector<SDL_Vertex> triangles;
  SDL_Rect bounds{};  // every pixel the op may touch, a pixel of margin included

  // Set when a copy is made. inside: its source lies within its texture. exact: besides, it
  // copies one to one, so SDL clips it to any area without changing a pixel of what remains.
  bool inside = false, exact = false;
  bool operator==(const DrawOp& o) const {
    if (owner != o.owner || tex != o.tex || blend != o.blend || filter != o.filter || copy != o.copy) return false;
    if (copy)
      return std::memcmp(&src, &o.src, sizeof src) == 0 && std::memcmp(&dst, &o.dst, sizeof dst) == 0 &&
             std::memcmp(&colour, &o.colour, sizeof colour) == 0 && flip == o.flip;
    return triangles.size() == o.triangles.size() &&
           std::memcmp(triangles.data(), o.triangles.data(), triangles.size() * sizeof(SDL_Vertex)) == 0;
  }
};

// The software renderer's frames: the one being drawn, and the last one presented (kept only to
// be compared with; its textures are not held).
struct Frames {
  std::vector<DrawOp> now, last;
  std::vector<CTexture*> held;  // a reference each, taken once per run of ops of one texture
  uint32_t clear = 0, lastClear = 0;
  bool cleared = false;   // the frame began with a clear
  bool lastKnown = false;  // the target holds exactly the last frame
  int width = 0, height = 0;
  Placement placed;  // where the last frame landed on the output
} g_frames;

SDL_BlendMode SubtractMode() {
  // dst - src * alpha on colour; the frame's alpha stays as it is.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode ModeFor(int blend) {
  switch (blend) {
    case 2: return SDL_BLENDMODE_ADD;
    case 4: return SubtractMode();
    default: return SDL_BLENDMODE_BLEND;
  }
}

void NoteSubtractRefused() {
  if (g_subtractRefused) return;
  g_subtractRefused = true;
  LogPrintf("[Luna3D] subtractive blending is not supported by this renderer; drawn as darkening alpha blend\n");
}

// The software renderer's textures are pixels in memory, which it lets us read in place through
// a lock of a streaming texture: there the renderer's copy is the only one. A hardware renderer's
// copy cannot be read back, and is lost when its device resets: our copy stays.
SDL_Texture* BackendTexture(CTexture* t) {
  if (t->backend) return static_cast<SDL_Texture*>(t->backend);
  if (g_refused.count(t) || t->Pixels().empty()) return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       g_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       t->ImageWidth(), t->ImageHeight());
  if (!tex) {
    // Drawn untextured from now on; said once per texture.
    g_refused.insert(t);
    LogPrintf("[Luna3D] the renderer cannot hold texture %s (%dx%d): %s\n", t->Key().c_str(), t->ImageWidth(),
              t->ImageHeight(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(tex, nullptr, t->Pixels().data(), t->ImageWidth() * 4);
  t->backend = tex;
  t->backendFilter = -1;
  g_textures.insert(t);
  if (g_software) t->DropPixels();
  return tex;
}

// A texture's pixels for reading: our copy, or the software renderer's in place (a lock, which
// draws what is queued with that texture first). `Done` ends the reading.
struct PixelView {
  const uint32_t* base = nullptr;
  size_t stride = 0;  // in pixels
  SDL_Texture* locked = nullptr;
  void Done() {
    if (locked) SDL_UnlockTexture(locked);
    locked = nullptr;
  }
};
bool ViewPixels(const CTexture* t, PixelView& view) {
  if (!t->Pixels().empty()) {
    view.base = t->Pixels().data();
    view.stride = static_cast<size_t>(t->ImageWidth());
    return true;
  }
  auto* tex = static_cast<SDL_Texture*>(t->backend);
  void* pixels = nullptr;
  int pitch = 0;
  if (!g_software || !tex || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  view.base = static_cast<const uint32_t*>(pixels);
  view.stride = static_cast<size_t>(pitch) / 4;
  view.locked = tex;
  return true;
}

bool Read(const CTexture* t, std::vector<uint32_t>& argb) {
  PixelView view;
  if (!ViewPixels(t, view)) return false;
  const size_t w = static_cast<size_t>(t->ImageWidth()), h = static_cast<size_t>(t->ImageHeight());
  argb.resize(w * h);
  for (size_t y = 0; y < h; ++y) std::memcpy(&argb[y * w], view.base + y * view.stride, w * 4);
  view.Done();
  return true;
}

// Every mode drawn here (alpha, additive, subtractive) leaves the
// frame as it is where the source alpha is 0, so such triangles are not handed over at all:
// a fade that has finished still draws its full-screen quad every frame.
bool IsInvisible(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
  return ((a.color | b.color | c.color) >> 24) == 0;
}

SDL_Color ColourOf(uint32_t argb) {
  return SDL_Color{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                   static_cast<uint8_t>(argb >> 24)};
}

SDL_Vertex ToSdl(const SpriteVertex& v) {
  SDL_Vertex out;
  out.position = SDL_FPoint{v.x, v.y};
  out.color = ColourOf(v.color);
  out.tex_coord = SDL_FPoint{v.u, v.v};
  return out;
}

// Six vertices as a quad is laid down (top-left, top-right, bottom-right; bottom-right,
// bottom-left, top-left), upright on screen with a positive size and one colour.
bool IsUprightQuad(const SpriteVertex* q) {
  const auto same = [](const SpriteVertex& a, const SpriteVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
  };
  return same(q[3], q[2]) && same(q[5], q[0]) && q[0].y == q[1].y && q[1].x == q[2].x && q[4].x == q[0].x &&
         q[4].y == q[2].y && q[0].v == q[1].v && q[1].u == q[2].u && q[4].u == q[0].u && q[4].v == q[2].v &&
         q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[4].color && q[2].x > q[0].x &&
         q[2].y > q[0].y;
}

// One source edge pair back in whole texels: the inset undone, a mirrored edge pair ordered.
struct SourceSpan {
  int start, length;
  bool mirrored;
};
// Far outside the screen or a texture is as good as anywhere out there (and a broken position or
// texture coordinate reaches it): kept within reach of an int, as a conversion must be.
float Near(float v) { return std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : -1e6f; }

SourceSpan SpanOf(float t0, float t1, float size, float inset) {
  float a = t0 * size, b = t1 * size;
  const bool mirrored = b < a;
  if (mirrored) std::swap(a, b);
  const auto nearest = [](float v) { return static_cast<int>(std::floor(Near(v) + 0.5f)); };
  const int start = nearest(a - inset);
  return SourceSpan{start, nearest(b + inset) - start, mirrored};
}

SDL_Rect BoundsOf(float x0, float y0, float x1, float y1) {
  const auto lo = [](float v) { return static_cast<int>(std::floor(Near(v))) - 1; };
  const auto hi = [](float v) { return static_cast<int>(std::ceil(Near(v))) + 1; };
  const int left = lo(x0), top = lo(y0);
  return SDL_Rect{left, top, hi(x1) - left, hi(y1) - top};
}

// The software renderer copies an upright quad as a rectangle, taking its source rectangle from
// the texture coordinates by truncation: the half-texel inset then costs a whole texel, and each
// sprite is stretched by one pixel through the slow scaling blit, blurred under linear
// filtering. So such quads are handed over as the exact rectangles they came from.
DrawOp CopyOp(const CTexture* t, const SpriteVertex* q) {
  DrawOp op;
  op.copy = true;
  for (int k = 0; k < 4; ++k) {
    const SpriteVertex& v = q[k == 3 ? 4 : k];
    op.quad[k] = SoftRaster::Corner{v.x, v.y, v.u, v.v, v.color};
  }
  const float inset = SourceInset();
  const SourceSpan sx = SpanOf(q[0].u, q[1].u, static_cast<float>(t->ImageWidth()), inset);
  const SourceSpan sy = SpanOf(q[0].v, q[4].v, static_cast<float>(t->ImageHeight()), inset);
  op.src = SDL_Rect{sx.start, sy.start, sx.length, sy.length};
  op.dst = SDL_FRect{q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y};
  op.colour = ColourOf(q[0].color);
  op.flip = (sx.mirrored ? SDL_FLIP_HORIZONTAL : 0) | (sy.mirrored ? SDL_FLIP_VERTICAL : 0);
  op.bounds = BoundsOf(q[0].x, q[0].y, q[2].x, q[2].y);
  op.inside = op.src.x >= 0 && op.src.y >= 0 && op.src.w > 0 && op.src.h > 0 &&
              op.src.x + op.src.w <= t->ImageWidth() && op.src.y + op.src.h <= t->ImageHeight();
  // The size SDL copies to is the destination's cut to whole pixels (compared as floats: a
  // destination of any size, however broken, is no conversion's concern).
  const auto cutTo = [](float size, int n) { return size >= static_cast<float>(n) && size < static_cast<float>(n) + 1; };
  op.exact = op.inside && op.flip == 0 && cutTo(op.dst.w, op.src.w) && cutTo(op.dst.h, op.src.h);
  return op;
}

// SDL's software blitter takes its slowest path for a tinted or faded copy, several times the time
// of a plain alpha blend (a title's faded logo and glow cost a tenth of a core). Such a copy is
// tinted here into a scratch texture, which SDL then blends as a plain copy.
struct Scratch {
  SDL_Texture* tex = nullptr;
  int width = 0, height = 0;
} g_scratch;

void DropScratch() {
  if (g_scratch.tex && g_renderer) SDL_DestroyTexture(g_scratch.tex);
  g_scratch = Scratch{};
}

// A copy's colour as one pixel word.
uint32_t Word(const SDL_Color& c) {
  return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

bool IsTinted(const SDL_Color& c) { return (c.r & c.g & c.b & c.a) != 0xFF; }
bool FadeOnly(const SDL_Color& c) { return (c.r & c.g & c.b) == 0xFF; }

bool CopyTinted(const DrawOp& op, SDL_BlendMode mode) {
  if (!op.inside || !op.owner) return false;
  PixelView source;
  if (!ViewPixels(op.owner, source)) return false;
  const int w = op.src.w, h = op.src.h;
  if (w > g_scratch.width || h > g_scratch.height) {
    const int sw = std::max(w, g_scratch.width), sh = std::max(h, g_scratch.height);
    DropScratch();
    g_scratch.tex = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
    if (!g_scratch.tex) {
      source.Done();
      return false;  // SDL's own tinting then
    }
    g_scratch.width = sw;
    g_scratch.height = sh;
  }
  const SDL_Rect area{0, 0, w, h};
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(g_scratch.tex, &area, &out, &pitch) != 0) {
    source.Done();
    return false;
  }
  const bool fadeOnly = FadeOnly(op.colour);  // the common case: only the alpha changes
  for (int y = 0; y < h; ++y) {
    const uint32_t* from =
        source.base + static_cast<size_t>(op.src.y + y) * source.stride + static_cast<size_t>(op.src.x);
    uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(y) * pitch);
    if (fadeOnly) {
      for (int x = 0; x < w; ++x) to[x] = SoftRaster::Tinted(from[x], Word(op.colour), true);
    } else {
      for (int x = 0; x < w; ++x) to[x] = SoftRaster::Tinted(from[x], Word(op.colour));
    }
  }
  SDL_UnlockTexture(g_scratch.tex);
  source.Done();
  SDL_SetTextureBlendMode(g_scratch.tex, mode);
  SDL_SetTextureScaleMode(g_scratch.tex, op.filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (op.flip)
    SDL_RenderCopyExF(g_renderer, g_scratch.tex, &area, &op.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(op.flip));
  else
    SDL_RenderCopyF(g_renderer, g_scratch.tex, &area, &op.dst);
  // Drawn now: the next tinted copy rewrites the scratch texture and may change its filtering.
  SDL_RenderFlush(g_renderer);
  return true;
}

// ---- Ops drawn straight into the software renderer's target. SDL's blitter takes several
// nanoseconds a pixel for an alpha-blended or additive copy (and its tinted paths more); the
// one-to-one copies here make the very same pixels (a test draws random frames both ways and
// compares them) in a fraction of that. Turned and scaled quads, untextured ones and the
// subtractive blend are drawn here too (SoftRaster: a test compares them with a plain reference).
// Only while the frame maps onto the target one to one; a scaled frame is drawn into a picture of
// its own (OwnFrame), and only a render target of someone else's goes through SDL.
struct Direct {
  SDL_Surface* target = nullptr;  // this frame's target, or null: everything through SDL
  SDL_Rect clip{};                // what may be drawn now, in target pixels
  SDL_Surface* given = nullptr;   // the target a test's renderer draws into (Install)
  bool enabled = true;
} g_direct;

// The surface the software renderer draws on (a test's, or the window's), whatever its format;
// null where there is none.
SDL_Surface* AnyRendererSurface() {
  if (g_direct.given) return g_direct.given;
  SDL_Window* window = SDL_RenderGetWindow(g_renderer);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

// That surface, if it is one of 32-bit pixels with the colour in the low three bytes; else null.
SDL_Surface* RendererSurface() {
  SDL_Surface* t = AnyRendererSurface();
  if (!t || (t->format->format != SDL_PIXELFORMAT_ARGB8888 && t->format->format != SDL_PIXELFORMAT_RGB888)) return nullptr;
  return t;
}

// The target the frame's copies may be drawn into directly: the renderer's own surface, while it
// draws to no texture, unscaled, over the whole surface.
SDL_Surface* DirectTarget(const Placement& place) {
  if (!g_direct.enabled || place.Scaled() || SDL_GetRenderTarget(g_renderer)) return nullptr;
  SDL_Surface* t = RendererSurface();
  if (!t || !t->pixels || SDL_MUSTLOCK(t)) return nullptr;
  const SDL_Rect whole{0, 0, t->w, t->h};
  if (!SDL_RectEquals(&place.to, &whole)) return nullptr;
  return t;
}

SoftRaster::Mode RasterMode(int blend) {
  return blend == 2 ? SoftRaster::kAdd : blend == 4 ? SoftRaster::kSubtract : SoftRaster::kAlpha;
}

// A one-to-one copy, row by row, into `target` within `clip`.
void CopyDirectly(const DrawOp& op, const PixelView& source, SDL_Surface* target, const SDL_Rect& clip) {
  // Where SDL puts it: the position cut to whole pixels toward zero, the size the source's.
  const SDL_Rect whole{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), op.src.w, op.src.h};
  SDL_Rect to;
  if (!SDL_IntersectRect(&whole, &clip, &to)) return;  // nothing of it shows
  const int fromX = op.src.x + (to.x - whole.x), fromY = op.src.y + (to.y - whole.y);
  const bool tinted = IsTinted(op.colour), fadeOnly = FadeOnly(op.colour);
  const SoftRaster::Mode mode = RasterMode(op.blend);
  thread_local std::vector<uint32_t> tintedRow;
  if (tinted) tintedRow.resize(static_cast<size_t>(to.w));
  for (int y = 0; y < to.h; ++y) {
    const uint32_t* from = source.base + static_cast<size_t>(fromY + y) * source.stride + static_cast<size_t>(fromX);
    if (tinted) {
      if (fadeOnly) {
        SoftRaster::FadeRow(tintedRow.data(), from, to.w, op.colour.a);
      } else {
        for (int x = 0; x < to.w; ++x) tintedRow[static_cast<size_t>(x)] = SoftRaster::Tinted(from[x], Word(op.colour));
      }
      from = tintedRow.data();
    }
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<ptrdiff_t>(to.y + y) * target->pitch) +
                    to.x;
    SoftRaster::MixRow(mode, row, from, to.w);
  }
}

SoftRaster::Corner CornerOf(const SDL_Vertex& v) {
  return SoftRaster::Corner{v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y,
                            Word(v.color)};
}

// Two triangles that make one parallelogram (as a quad is laid down: the second starts at the
// first's last corner and ends at its first) are one polygon: drawn at once, with no seam.
bool IsParallelogram(const SDL_Vertex* t, SoftRaster::Corner out[4]) {
  const auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (!same(t[3], t[2]) || !same(t[5], t[0])) return false;
  const SDL_Vertex* c[4] = {&t[0], &t[1], &t[2], &t[4]};
  const auto apart = [&](auto get, float tolerance) { return std::fabs(get(*c[0]) + get(*c[2]) - get(*c[1]) - get(*c[3])) > tolerance; };
  if (apart([](const SDL_Vertex& v) { return v.position.x; }, 1e-3f) ||
      apart([](const SDL_Vertex& v) { return v.position.y; }, 1e-3f) ||
      apart([](const SDL_Vertex& v) { return v.tex_coord.x; }, 1e-6f) ||
      apart([](const SDL_Vertex& v) { return v.tex_coord.y; }, 1e-6f))
    return false;
  for (int k = 0; k < 4; ++k) {
    const auto byte = [&](int i) { return static_cast<int>((Word(c[i]->color) >> (8 * k)) & 0xFF); };
    if (byte(0) + byte(2) != byte(1) + byte(3)) return false;
  }
  for (int k = 0; k < 4; ++k) out[k] = CornerOf(*c[k]);
  return true;
}

// An op drawn straight into `surface` within `clip`: copies and triangles of every blend,
// textured or not, from pixels `source` shows.
void DrawInto(const DrawOp& op, const PixelView& source, SDL_Surface* surface, const SDL_Rect& clip) {
  if (op.copy && op.exact) {
    CopyDirectly(op, source, surface, clip);
    return;
  }
  const SoftRaster::Target target{static_cast<uint32_t*>(surface->pixels), static_cast<size_t>(surface->pitch) / 4,
                                  clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  SoftRaster::Image image;
  if (op.owner)
    image = SoftRaster::Image{source.base, source.stride, op.owner->ImageWidth(), op.owner->ImageHeight(), op.filter != 0};
  const SoftRaster::Image* texture = op.owner ? &image : nullptr;
  const SoftRaster::Mode mode = RasterMode(op.blend);
  if (op.copy && op.inside && op.owner) {
    // An upright copy maps the whole texels of its source rectangle onto its place, mirrored as
    // it is, and takes no texel from outside that rectangle: a sprite turned to face the other
    // way, or drawn larger, keeps its texels as sharp as one copied at its own size.
    image.pixels = source.base + static_cast<size_t>(op.src.y) * source.stride + static_cast<size_t>(op.src.x);
    image.width = op.src.w;
    image.height = op.src.h;
    SoftRaster::Corner corners[4];
    const bool mirrorX = (op.flip & SDL_FLIP_HORIZONTAL) != 0, mirrorY = (op.flip & SDL_FLIP_VERTICAL) != 0;
    for (int k = 0; k < 4; ++k) {
      corners[k] = op.quad[k];
      corners[k].u = ((k == 1 || k == 2) != mirrorX) ? 1.0f : 0.0f;
      corners[k].v = (k >= 2) != mirrorY ? 1.0f : 0.0f;
    }
    SoftRaster::FillConvex(target, texture, corners, 4, mode);
  } else if (op.copy) {
    SoftRaster::FillConvex(target, texture, op.quad, 4, mode);
  } else {
    const std::vector<SDL_Vertex>& v = op.triangles;
    for (size_t i = 0; i + 3 <= v.size();) {
      SoftRaster::Corner corners[4];
      if (i + 6 <= v.size() && IsParallelogram(&v[i], corners)) {
        SoftRaster::FillConvex(target, texture, corners, 4, mode);
        i += 6;
        continue;
      }
      for (int k = 0; k < 3; ++k) corners[k] = CornerOf(v[i + static_cast<size_t>(k)]);
      SoftRaster::FillConvex(target, texture, corners, 3, mode);
      i += 3;
    }
  }
}

// An op drawn straight into this frame's target. False when it is left to SDL (no target to draw
// into, or pixels that cannot be read).
bool DrawDirectly(const DrawOp& op) {
  if (!g_direct.target) return false;
  PixelView source;
  if (op.owner && !ViewPixels(op.owner, source)) return false;
  SDL_RenderFlush(g_renderer);  // what SDL holds queued goes first
  DrawInto(op, source, g_direct.target, g_direct.clip);
  source.Done();
  return true;
}

// The renderer's copy of an op's texture, with the op's filtering; made here the first time SDL
// draws from it (the software renderer draws from our pixels until SDL must).
SDL_Texture* SdlTextureOf(const DrawOp& op) {
  SDL_Texture* tex = op.tex;
  if (!tex && op.owner) tex = BackendTexture(op.owner);
  if (tex && op.owner && op.owner->backendFilter != op.filter) {
    SDL_SetTextureScaleMode(tex, op.filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    op.owner->backendFilter = op.filter;
  }
  return tex;
}

void Issue(const DrawOp& op) {
  if (DrawDirectly(op)) return;
  SDL_Texture* tex = SdlTextureOf(op);
  SDL_BlendMode mode = ModeFor(op.blend);
  bool darken = false;
  if ((tex ? SDL_SetTextureBlendMode(tex, mode) : SDL_SetRenderDrawBlendMode(g_renderer, mode)) != 0) {
    // A renderer without the subtractive blend, drawing into a target of its own (a scaled
    // frame, a render target): the blend alpha darkens by is the nearest it has.
    if (op.blend == 4) NoteSubtractRefused();
    darken = op.blend == 4;
    mode = SDL_BLENDMODE_BLEND;
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    else SDL_SetRenderDrawBlendMode(g_renderer, mode);
  }
  if (!op.copy) {
    const std::vector<SDL_Vertex>* triangles = &op.triangles;
    static std::vector<SDL_Vertex> dark;
    if (darken) {
      dark = op.triangles;
      for (SDL_Vertex& v : dark) v.color.r = v.color.g = v.color.b = 0;
      triangles = &dark;
    }
    SDL_RenderGeometry(g_renderer, tex, triangles->data(), static_cast<int>(triangles->size()), nullptr, 0);
    return;
  }
  DrawOp copy = op;
  copy.tex = tex;
  if (darken) copy.colour.r = copy.colour.g = copy.colour.b = 0;
  const bool tinted = IsTinted(copy.colour);
  if (tinted && CopyTinted(copy, mode)) return;
  if (tinted) {
    SDL_SetTextureColorMod(tex, copy.colour.r, copy.colour.g, copy.colour.b);
    SDL_SetTextureAlphaMod(tex, copy.colour.a);
  }
  if (copy.flip)
    SDL_RenderCopyExF(g_renderer, tex, &copy.src, &copy.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(copy.flip));
  else
    SDL_RenderCopyF(g_renderer, tex, &copy.src, &copy.dst);
  if (tinted) {
    // Triangles take their colour from the vertices alone; the texture's modulation goes back.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
}

// A finished op: drawn now on a hardware renderer, kept for the present on the software one.
void Emit(DrawOp&& op, CTexture* owner) {
  g_triangles += op.copy ? 2 : op.triangles.size() / 3;
  op.owner = owner;
  if (!g_software) {
    Issue(op);
    return;
  }
  if (owner && (g_frames.held.empty() || g_frames.held.back() != owner)) {
    owner->AddRef();  // a texture released before the present still has pixels to give
    g_frames.held.push_back(owner);
  }
  g_frames.now.push_back(std::move(op));
}

void ReleaseHeld() {
  std::vector<CTexture*> held;
  held.swap(g_frames.held);
  for (CTexture* t : held) t->Release();  // may destroy it, which forgets it (Destroy)
}

void Render(const CTexture* ctexture, const std::vector<SpriteVertex>& vertices, int blend) {
  if (!g_renderer || vertices.size() < 3) return;
  SDL_Texture* tex = nullptr;
  CTexture* owner = nullptr;
  if (ctexture && (ctexture->backend || !ctexture->Pixels().empty()) && !g_refused.count(ctexture)) {
    owner = const_cast<CTexture*>(ctexture);
    // A hardware renderer draws from its own copy; the software one from our pixels (SDL's copy
    // is made only if SDL itself must draw it).
    if (!g_software && (tex = BackendTexture(owner)) == nullptr) owner = nullptr;
  }
  if (blend != 2 && blend != 4) blend = 1;

  // Screen-space vertices map one to one: SDL samples at pixel centres already, so the
  // half-pixel shift a Direct3D 9 device needs has no counterpart here.
  const int filter = owner ? Luna3D::GetFilterEnable() : 0;
  const auto fresh = [&] {
    DrawOp op;
    op.tex = tex;
    op.blend = blend;
    op.filter = filter;
    return op;
  };
  DrawOp run = fresh();
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const auto endRun = [&] {
    if (run.triangles.empty()) return;
    run.bounds = BoundsOf(x0, y0, x1, y1);
    Emit(std::move(run), owner);
    run = fresh();
  };
  const size_t n = vertices.size() - vertices.size() % 3;
  for (size_t i = 0; i < n;) {
    if (owner && g_software && i + 6 <= n && IsUprightQuad(&vertices[i])) {
      endRun();
      if ((vertices[i].color >> 24) != 0) {
        DrawOp op = CopyOp(ctexture, &vertices[i]);
        op.tex = tex;
        op.blend = blend;
        op.filter = filter;
        Emit(std::move(op), owner);
      }
      i += 6;
      continue;
    }
    const SpriteVertex* t = &vertices[i];
    i += 3;
    if (IsTriangleCulled(t[0], t[1], t[2]) || IsInvisible(t[0], t[1], t[2])) continue;
    for (int k = 0; k < 3; ++k) {
      if (run.triangles.empty() && k == 0) x0 = x1 = t[0].x, y0 = y1 = t[0].y;
      x0 = std::min(x0, t[k].x), x1 = std::max(x1, t[k].x);
      y0 = std::min(y0, t[k].y), y1 = std::max(y1, t[k].y);
      run.triangles.push_back(ToSdl(t[k]));
    }
  }
  endRun();
}

// ---- The software renderer's present: what changed since the last frame, redrawn alone.

bool Touches(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

void AddArea(std::vector<SDL_Rect>& areas, const SDL_Rect& r, const SDL_Rect& screen) {
  SDL_Rect clipped;
  if (SDL_IntersectRect(&r, &screen, &clipped)) areas.push_back(clipped);
}

// Overlapping areas become one, so no pixel is drawn twice. Where SDL draws, an op that is not a
// one-to-one copy (scaled, or triangles) and reaches into an area is drawn whole: clipped, SDL
// would sample it from a shifted start and its pixels could differ from the whole drawing by one.
// What is drawn here (`ours`) gives every pixel the same value clipped or not.
void SettleAreas(std::vector<SDL_Rect>& areas, const std::vector<DrawOp>& ops, const SDL_Rect& screen, bool ours) {
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < areas.size() && !changed; ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        if (!Touches(areas[i], areas[j])) continue;
        SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        changed = true;
        break;
      }
    }
    for (const DrawOp& op : ops) {
      if (changed) break;
      if (op.exact || ours) continue;
      SDL_Rect whole;
      if (!SDL_IntersectRect(&op.bounds, &screen, &whole)) continue;
      for (SDL_Rect& a : areas) {
        SDL_Rect both;
        if (!Touches(a, whole) || (SDL_IntersectRect(&a, &whole, &both) && both.w == whole.w && both.h == whole.h))
          continue;
        SDL_UnionRect(&a, &whole, &a);
        changed = true;
        break;
      }
    }
  }
}

void FillClear(const SDL_Rect* area) {
  const uint32_t c = g_frames.clear;
  SDL_SetRenderDrawBlendMode(g_renderer, SDL_BLENDMODE_NONE);
  const Placement place = area ? Placement{} : PlacementOf(g_renderer);
  if (place.barred) {
    // SDL's clear paints the whole output, the bars beside the frame too: they stay black, and
    // the frame's colour goes where the frame lands.
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
  }
  SDL_SetRenderDrawColor(g_renderer, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                         static_cast<Uint8>(c >> 24));
  const SDL_Rect frame{0, 0, place.w, place.h};
  if (area) SDL_RenderFillRect(g_renderer, area);
  else if (place.barred) SDL_RenderFillRect(g_renderer, &frame);
  else SDL_RenderClear(g_renderer);
}

// A texture's pixels back in our hands from the copy SDL made to draw it itself (a frame it once
// had to draw), so threads can read them without a lock; false when they cannot be had.
bool InMemory(CTexture* t) {
  if (!t->Pixels().empty()) return true;
  std::vector<uint32_t> argb;
  if (!t->backend || !Read(t, argb)) return false;
  t->GivePixels(std::move(argb));
  SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backend));
  t->backend = nullptr;
  t->backendFilter = -1;
  g_textures.erase(t);
  return true;
}

// Helper threads that draw bands of a frame's rows alongside the main thread.
LunaThread::Crew g_bandWorkers("the frames are drawn in fewer bands");

// Helpers that draw a frame: up to four cores, taking pieces of its rows in turn, where the frame's
// changed areas together hold enough pixels to be worth waking them (a heavy fight's frame takes
// a fifth less time with four than with one, its drawing a quarter of the processor time on the
// main thread). A test may ask for a number of its own, used whatever the size.
int g_bandsForTest = 0;
int BandCount(long long pixels) {
  constexpr long long kBandPixels = 64 * 1024;
  static const int bands = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  if (g_bandsForTest > 0) return g_bandsForTest;
  return pixels >= kBandPixels ? bands : 1;
}

// The pieces of rows the helpers take one by one from a shared count, each drawn whole by one of
// them: a frame's crowd is seldom spread evenly down it, so many pieces rather than a band each
// keep all of them busy to the end. Not too thin either: each piece goes through the frame's ops.
std::vector<SDL_Rect> PiecesOf(const std::vector<SDL_Rect>& regions, int bands) {
  if (bands == 1) return regions;
  constexpr int kPiecesPerBand = 8, kFewestRows = 8;
  std::vector<SDL_Rect> pieces;
  for (const SDL_Rect& r : regions) {
    const int rows = std::max(kFewestRows, (r.h + bands * kPiecesPerBand - 1) / (bands * kPiecesPerBand));
    for (int top = r.y; top < r.y + r.h; top += rows) pieces.push_back(SDL_Rect{r.x, top, r.w, std::min(rows, r.y + r.h - top)});
  }
  return pieces;
}

// The frame's ops drawn into the direct target over `regions` (each cleared first when `clear`),
// in pieces of rows side by side: every pixel is drawn by one piece, with the same arithmetic as
// one pass over the whole would use. Only when every op's pixels are in memory (no lock of an
// SDL texture) and nothing is left to SDL.
bool DrawInBands(const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& regions, bool clear) {
  for (const DrawOp& op : ops)
    if (op.owner && !InMemory(op.owner)) return false;
  long long pixels = 0;
  for (const SDL_Rect& r : regions) pixels += static_cast<long long>(r.w) * r.h;
  const int bands = BandCount(pixels);
  SDL_Surface* target = g_direct.target;
  const uint32_t c = g_frames.clear;
  const Uint32 fill = SDL_MapRGBA(target->format, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                                  static_cast<Uint8>(c), static_cast<Uint8>(c >> 24));
  SDL_RenderFlush(g_renderer);
  const std::vector<SDL_Rect> pieces = PiecesOf(regions, bands);
  std::atomic<size_t> next{0};
  const std::function<void(int)> band = [&](int) {
    for (size_t k = next.fetch_add(1, std::memory_order_relaxed); k < pieces.size();
         k = next.fetch_add(1, std::memory_order_relaxed)) {
      const SDL_Rect& part = pieces[k];
      if (part.w <= 0 || part.h <= 0) continue;
      if (clear) SDL_FillRect(target, &part, fill);
      for (const DrawOp& op : ops) {
        if (!Touches(op.bounds, part)) continue;
        PixelView source;
        if (op.owner) {
          source.base = op.owner->Pixels().data();
          source.stride = static_cast<size_t>(op.owner->ImageWidth());
        }
        DrawInto(op, source, target, part);
      }
    }
  };
  if (bands == 1) band(0);
  else g_bandWorkers.Run(bands, band);
  return true;
}

constexpr size_t kMostAreas = 32;

void DrawFrame() {
  Frames& f = g_frames;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(g_renderer, &w, &h);
  const Placement place = PlacementOf(g_renderer);
  const SDL_Rect screen{0, 0, place.w, place.h};
  SDL_Surface* direct = DirectTarget(place);
  SDL_Surface* own = nullptr;
  if (!direct && g_direct.enabled && !SDL_GetRenderTarget(g_renderer)) {
    bool fresh = false;
    own = ScaledFrame::OwnFrameOf(g_renderer, RendererSurface(), place.w, place.h, fresh);
    if (fresh) f.lastKnown = false;
  }
  // Partial redraws only where the frame maps one to one onto what it is drawn in: a frame SDL
  // scales itself reaches past any area drawn in frame coordinates.
  bool whole = !f.lastKnown || !f.cleared || f.clear != f.lastClear || w != f.width || h != f.height ||
               !(place == f.placed) || (!own && place.Scaled());
  std::vector<SDL_Rect> areas;
  if (!whole) {
    const size_t common = std::min(f.now.size(), f.last.size());
    for (size_t i = 0; i < common && areas.size() <= kMostAreas; ++i) {
      if (f.now[i] == f.last[i]) continue;
      AddArea(areas, f.now[i].bounds, screen);
      AddArea(areas, f.last[i].bounds, screen);
    }
    for (size_t i = common; i < f.now.size() && areas.size() <= kMostAreas; ++i) AddArea(areas, f.now[i].bounds, screen);
    for (size_t i = common; i < f.last.size() && areas.size() <= kMostAreas; ++i)
      AddArea(areas, f.last[i].bounds, screen);
    // Many changes (a scrolling stage moves everything): the whole frame, without the sums.
    whole = areas.size() > kMostAreas;
  }
  if (!whole) {
    SettleAreas(areas, f.now, screen, direct || own);
    long long area = 0;
    for (const SDL_Rect& a : areas) area += static_cast<long long>(a.w) * a.h;
    whole = area * 2 > static_cast<long long>(screen.w) * screen.h;  // most of it: draw it all
  }
  g_direct.target = direct ? direct : own;
  const bool drawn =
      g_direct.target && DrawInBands(f.now, whole ? std::vector<SDL_Rect>{screen} : areas, !whole || f.cleared);
  if (drawn && own) ScaledFrame::ShowOwnFrame(g_renderer, AnyRendererSurface(), place);
  if (!drawn && own) {
    g_direct.target = nullptr;  // left to SDL after all, scaled as it draws
    whole = true;
  }
  if (drawn) {
    // done
  } else if (whole) {
    g_direct.clip = screen;
    if (f.cleared) FillClear(nullptr);
    for (const DrawOp& op : f.now) Issue(op);
  } else {
    for (const SDL_Rect& a : areas) {
      g_direct.clip = a;
      SDL_RenderSetClipRect(g_renderer, &a);
      FillClear(&a);
      for (const DrawOp& op : f.now)
        if (Touches(op.bounds, a)) Issue(op);
    }
    SDL_RenderSetClipRect(g_renderer, nullptr);
  }
  g_direct.target = nullptr;
  // Drawn over whatever was there without a clear, the target no longer holds a known frame.
  f.lastKnown = f.cleared;
  f.lastClear = f.clear;
  f.width = w;
  f.height = h;
  f.placed = place;
}

// A hardware renderer gets its copy at once; the software one draws from our pixels.
void Upload(CTexture* t) {
  if (g_renderer && !g_software) BackendTexture(t);
}

void Destroy(CTexture* t) {
  g_refused.erase(t);
  // Only the platform's shutdown destroys a texture a waiting op holds; its ops go with it. A
  // later texture may take its address, so the last frame can no longer be compared with.
  std::erase_if(g_frames.now, [t](const DrawOp& op) { return op.owner == t; });
  std::erase(g_frames.held, t);
  g_frames.lastKnown = false;
  if (!t || !t->backend) return;
  if (g_renderer) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backend));
  t->backend = nullptr;
  t->backendFilter = -1;
  g_textures.erase(t);
}

void ForgetFrames() {
  g_frames.now.clear();
  g_frames.last.clear();
  ReleaseHeld();
  g_frames.cleared = false;
  g_frames.lastKnown = false;
}
}  // namespace

namespace LunaBackend {
void Install(SDL_Renderer* renderer, SDL_Surface* target) {
  Uninstall();
  g_renderer = renderer;
  g_direct.given = target;
  g_subtractRefused = false;
  SDL_RendererInfo info{};
  g_software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  RenderTriangles = Render;
  UploadTexture = Upload;
  DestroyTexture = Destroy;
  ReadTexture = Read;
}

void Uninstall() {
  ForgetFrames();
  DropScratch();
  ScaledFrame::DropOwnFrame(g_renderer);
  for (CTexture* t : g_textures) {
    // The textures outlive this renderer: those it held alone take their pixels back.
    std::vector<uint32_t> argb;
    if (t->Pixels().empty() && Read(t, argb)) t->GivePixels(std::move(argb));
    if (g_renderer && t->backend) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backend));
    t->backend = nullptr;
    t->backendFilter = -1;
  }
  g_textures.clear();
  g_refused.clear();
  g_renderer = nullptr;
  g_direct.given = nullptr;
  RenderTriangles = nullptr;
  UploadTexture = nullptr;
  DestroyTexture = nullptr;
  ReadTexture = nullptr;
}

SDL_Renderer* Renderer() { return g_renderer; }

void BeginFrame(uint32_t argb) {
  if (!g_renderer) return;
  if (!g_software) {
    g_frames.clear = argb;
    FillClear(nullptr);
    return;
  }
  // Ops never presented were never drawn: the target still holds the last frame.
  g_frames.now.clear();
  ReleaseHeld();
  g_frames.clear = argb;
  g_frames.cleared = true;
}

void Present() {
  if (!g_renderer) return;
  if (g_software) DrawFrame();
  SDL_RenderFlush(g_renderer);
  LunaPacing::WaitToShowFrame();
  SDL_RenderPresent(g_renderer);
  if (!g_software) return;
  std::swap(g_frames.now, g_frames.last);  // both keep their room for the next frames
  g_frames.now.clear();
  g_frames.cleared = false;
  ReleaseHeld();
}

void ForgetLastFrame() { g_frames.lastKnown = false; }

uint64_t TakeTriangleCount() {
  uint64_t n = g_triangles;
  g_triangles = 0;
  return n;
}

bool SubtractiveFallbackUsed() { return g_subtractRefused; }

void DrawCopiesDirectlyForTest(bool on) { g_direct.enabled = on; }

void SetDrawBandsForTest(int bands) {
  g_bandsForTest = std::max(bands, 0);
  g_bandWorkers.TryAgain();
}
}  // namespace LunaBackend
