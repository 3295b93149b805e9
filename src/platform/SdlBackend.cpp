// The SDL renderer behind the sprite batches: one SDL_RenderGeometry call per batch (on the
// software renderer, upright quads go as rectangle copies between the triangles).
#include <SDL.h>

#include <cmath>
#include <unordered_set>
#include <utility>

#include "platform/Backend.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "platform/LunaLog.h"

namespace {
SDL_Renderer* g_renderer = nullptr;
std::unordered_set<CTexture*> g_textures;  // textures that own a renderer copy
std::unordered_set<const CTexture*> g_refused;  // textures the renderer could not take
std::vector<SDL_Vertex> g_scratch;
uint64_t g_triangles = 0;
bool g_subtractRefused = false;
bool g_software = false;  // SDL's software renderer, which copies rectangles pixel for pixel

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

SDL_Texture* BackendTexture(CTexture* t) {
  if (t->backend) return static_cast<SDL_Texture*>(t->backend);
  if (g_refused.count(t)) return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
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
  return tex;
}

// Every mode drawn here (alpha, additive, subtractive and its darkening stand-in) leaves the
// frame as it is where the source alpha is 0, so such triangles are not handed over at all:
// a fade that has finished still draws its full-screen quad every frame.
bool IsInvisible(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
  return ((a.color | b.color | c.color) >> 24) == 0;
}

SDL_Vertex ToSdl(const SpriteVertex& v, bool darken) {
  SDL_Vertex out;
  out.position = SDL_FPoint{v.x, v.y};
  const uint8_t a = static_cast<uint8_t>(v.color >> 24);
  if (darken) {
    out.color = SDL_Color{0, 0, 0, a};
  } else {
    out.color = SDL_Color{static_cast<uint8_t>(v.color >> 16), static_cast<uint8_t>(v.color >> 8),
                          static_cast<uint8_t>(v.color), a};
  }
  out.tex_coord = SDL_FPoint{v.u, v.v};
  return out;
}

void FlushTriangles(SDL_Texture* tex) {
  if (g_scratch.empty()) return;
  SDL_RenderGeometry(g_renderer, tex, g_scratch.data(), static_cast<int>(g_scratch.size()), nullptr, 0);
  g_triangles += g_scratch.size() / 3;
  g_scratch.clear();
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
SourceSpan SpanOf(float t0, float t1, float size, float inset) {
  float a = t0 * size, b = t1 * size;
  const bool mirrored = b < a;
  if (mirrored) std::swap(a, b);
  const int start = static_cast<int>(std::lround(a - inset));
  return SourceSpan{start, static_cast<int>(std::lround(b + inset)) - start, mirrored};
}

// The software renderer copies an upright quad as a rectangle, taking its source rectangle from
// the texture coordinates by truncation: the half-texel inset then costs a whole texel, and each
// sprite is stretched by one pixel through the slow scaling blit, blurred under linear
// filtering. So such quads are handed over as the exact rectangles they came from.
void CopyQuad(SDL_Texture* tex, const CTexture* t, const SpriteVertex* q, bool darken) {
  const uint32_t c = q[0].color;
  if ((c >> 24) == 0) return;
  const float inset = SourceInset();
  const SourceSpan sx = SpanOf(q[0].u, q[1].u, static_cast<float>(t->ImageWidth()), inset);
  const SourceSpan sy = SpanOf(q[0].v, q[4].v, static_cast<float>(t->ImageHeight()), inset);
  const SDL_Rect src{sx.start, sy.start, sx.length, sy.length};
  const SDL_FRect dst{q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y};
  if (darken) SDL_SetTextureColorMod(tex, 0, 0, 0);
  else SDL_SetTextureColorMod(tex, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
  SDL_SetTextureAlphaMod(tex, static_cast<uint8_t>(c >> 24));
  const int flip = (sx.mirrored ? SDL_FLIP_HORIZONTAL : 0) | (sy.mirrored ? SDL_FLIP_VERTICAL : 0);
  if (flip) SDL_RenderCopyExF(g_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  else SDL_RenderCopyF(g_renderer, tex, &src, &dst);
  // Triangles take their colour from the vertices alone; the texture's modulation goes back.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  g_triangles += 2;
}

void Render(const CTexture* ctexture, const std::vector<SpriteVertex>& vertices, int blend) {
  if (!g_renderer || vertices.size() < 3) return;
  SDL_Texture* tex = nullptr;
  if (ctexture && !ctexture->Pixels().empty()) {
    CTexture* t = const_cast<CTexture*>(ctexture);
    tex = BackendTexture(t);
    if (tex) {
      int filter = Luna3D::GetFilterEnable();
      if (t->backendFilter != filter) {
        SDL_SetTextureScaleMode(tex, filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        t->backendFilter = filter;
      }
    }
  }

  // Blending: the texture carries it when there is one, the renderer's draw mode otherwise.
  bool darken = false;
  SDL_BlendMode mode = ModeFor(blend);
  int rc = tex ? SDL_SetTextureBlendMode(tex, mode) : SDL_SetRenderDrawBlendMode(g_renderer, mode);
  if (rc != 0) {
    if (blend == 4) {
      NoteSubtractRefused();
      darken = true;
    }
    mode = SDL_BLENDMODE_BLEND;
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    else SDL_SetRenderDrawBlendMode(g_renderer, mode);
  }

  // Screen-space vertices map one to one: SDL samples at pixel centres already, so the
  // half-pixel shift a Direct3D 9 device needs has no counterpart here.
  g_scratch.clear();
  const size_t n = vertices.size() - vertices.size() % 3;
  for (size_t i = 0; i < n;) {
    if (tex && g_software && i + 6 <= n && IsUprightQuad(&vertices[i])) {
      FlushTriangles(tex);
      CopyQuad(tex, ctexture, &vertices[i], darken);
      i += 6;
      continue;
    }
    const SpriteVertex* t = &vertices[i];
    i += 3;
    if (IsTriangleCulled(t[0], t[1], t[2]) || IsInvisible(t[0], t[1], t[2])) continue;
    for (int k = 0; k < 3; ++k) g_scratch.push_back(ToSdl(t[k], darken));
  }
  FlushTriangles(tex);
}

void Upload(CTexture* t) {
  if (g_renderer && !t->Pixels().empty()) BackendTexture(t);
}

void Destroy(CTexture* t) {
  g_refused.erase(t);
  if (!t || !t->backend) return;
  if (g_renderer) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backend));
  t->backend = nullptr;
  t->backendFilter = -1;
  g_textures.erase(t);
}
}  // namespace

namespace LunaBackend {
void Install(SDL_Renderer* renderer) {
  Uninstall();
  g_renderer = renderer;
  g_subtractRefused = false;
  SDL_RendererInfo info{};
  g_software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  RenderTriangles = Render;
  UploadTexture = Upload;
  DestroyTexture = Destroy;
}

void Uninstall() {
  for (CTexture* t : g_textures) {
    if (g_renderer && t->backend) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backend));
    t->backend = nullptr;
    t->backendFilter = -1;
  }
  g_textures.clear();
  g_refused.clear();
  g_renderer = nullptr;
  RenderTriangles = nullptr;
  UploadTexture = nullptr;
  DestroyTexture = nullptr;
}

SDL_Renderer* Renderer() { return g_renderer; }

uint64_t TakeTriangleCount() {
  uint64_t n = g_triangles;
  g_triangles = 0;
  return n;
}

bool SubtractiveFallbackUsed() { return g_subtractRefused; }
}  // namespace LunaBackend
