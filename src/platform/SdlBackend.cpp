// The SDL renderer behind the sprite batches: one SDL_RenderGeometry call per batch.
#include <SDL.h>

#include <unordered_set>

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
  size_t n = vertices.size() - vertices.size() % 3;
  for (size_t i = 0; i < n; i += 3) {
    if (IsTriangleCulled(vertices[i], vertices[i + 1], vertices[i + 2])) continue;
    for (size_t k = i; k < i + 3; ++k) {
      const SpriteVertex& v = vertices[k];
      SDL_Vertex out;
      out.position = SDL_FPoint{v.x, v.y};
      uint8_t a = static_cast<uint8_t>(v.color >> 24);
      if (darken) {
        out.color = SDL_Color{0, 0, 0, a};
      } else {
        out.color = SDL_Color{static_cast<uint8_t>(v.color >> 16), static_cast<uint8_t>(v.color >> 8),
                              static_cast<uint8_t>(v.color), a};
      }
      out.tex_coord = SDL_FPoint{v.u, v.v};
      g_scratch.push_back(out);
    }
  }
  if (g_scratch.empty()) return;
  SDL_RenderGeometry(g_renderer, tex, g_scratch.data(), static_cast<int>(g_scratch.size()), nullptr, 0);
  g_triangles += g_scratch.size() / 3;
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
  RenderTriangles = Render;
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
