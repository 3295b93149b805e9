/*
 * Batches screen-space quads: each draw call turns a rectangle into up to two triangles with
 * texture coordinates taken from a source rectangle, and appends them to the batch's vertex
 * vector. Rendering then hands the whole vector, the bound texture and the current blending type
 * to a backend hook, after copying it into the render log when that is enabled. Every batch stays
 * in a process-wide set from Create until its destructor, so FreeAll can delete whatever is left.
 * Batches and their textures are reference-counted, and the last Release deletes the batch.
 */
#include "platform/CSprite2D.h"

#include <cmath>
#include <unordered_set>

#include "platform/Backend.h"
#include "platform/CTexture.h"
#include "platform/Luna.h"
#include "platform/Luna3D.h"
#include "platform/LunaMath.h"

namespace LunaBackend {
// The hooks start null and every caller here checks before calling; while RenderTriangles is null,
// Rendering only records to the log.
void (*RenderTriangles)(const CTexture*, const std::vector<SpriteVertex>&, int) = nullptr;
void (*UploadTexture)(CTexture*) = nullptr;
void (*DestroyTexture)(CTexture*) = nullptr;
bool (*ReadTexture)(const CTexture*, std::vector<uint32_t>&) = nullptr;
}  // namespace LunaBackend

namespace {
// A function-local static, so the set exists on first use whatever the order of static
// initialisation.
std::unordered_set<CSprite2D*>& LiveBatches() {
  static std::unordered_set<CSprite2D*> live;
  return live;
}
bool g_logEnabled = false;
std::vector<LunaRenderLog::Entry> g_log;
}  // namespace

CSprite2D* CSprite2D::Create(int vertices, int type, int flags) {
  // A zero or negative size gives null; type and flags are ignored.
  if (vertices <= 0) return nullptr;
  auto* s = new CSprite2D();
  s->capacity_ = vertices;
  s->refs_ = 1;
  s->vertices_.reserve(static_cast<size_t>(vertices));
  LiveBatches().insert(s);
  return s;
}

int CSprite2D::LiveCount() { return static_cast<int>(LiveBatches().size()); }

// The destructor erases each batch from the set, so the loop always takes the new first element
// and stops once the set is empty.
void CSprite2D::FreeAll() {
  while (!LiveBatches().empty()) delete *LiveBatches().begin();
}

CSprite2D::~CSprite2D() {
  if (texture_) texture_->Release();
  LiveBatches().erase(this);
}

void CSprite2D::AddRef() { ++refs_; }

void CSprite2D::Release() {
  if (--refs_ <= 0) delete this;
}

void CSprite2D::SetTexture(int, CTexture* texture) {
  // The new texture gets its reference before the old one is released, so binding the texture
  // already bound never drops its last reference.
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
}

void CSprite2D::ResetBuffer() { vertices_.clear(); }

// Does nothing: the vertices go to the backend only in Rendering.
void CSprite2D::UpdateBuffer() {}

void CSprite2D::Rendering() {
  // An empty batch neither draws nor adds a log entry.
  if (vertices_.empty()) return;
  int blend = Luna3D::GetBlendingType();
  if (LunaRenderLog::Enabled()) LunaRenderLog::Record(this, texture_, blend, vertices_);
  if (LunaBackend::RenderTriangles) LunaBackend::RenderTriangles(texture_, vertices_, blend);
}

void CSprite2D::PushQuad(const float xs[4], const float ys[4], float z, const rect* src, uint32_t argb) {
  // Texture coordinates: the source rectangle over the image size. With linear filtering the
  // rectangle is inset by half a texel so neighbouring cells of a sheet never bleed in.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture_ && texture_->ImageWidth() > 0 && texture_->ImageHeight() > 0 && src) {
    float iw = static_cast<float>(texture_->ImageWidth());
    float ih = static_cast<float>(texture_->ImageHeight());
    float inset = SourceInset();
    float sx0 = src->x, sy0 = src->y, sx1 = src->x + src->w, sy1 = src->y + src->h;
    // A negative width or height still insets towards the inside: for src x 32 and w -16, u0 is
    // 31.5/iw and u1 is 16.5/iw.
    float ix = sx1 >= sx0 ? inset : -inset;  // a mirrored source insets the other way
    float iy = sy1 >= sy0 ? inset : -inset;
    // For example, a 256-wide image with src x 16 and w 16 under filtering gives u0 = 16.5/256 and
    // u1 = 31.5/256.
    u0 = (sx0 + ix) / iw;
    u1 = (sx1 - ix) / iw;
    v0 = (sy0 + iy) / ih;
    v1 = (sy1 - iy) / ih;
  }
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  const float depth = z / 65535.0f;
  // Two triangles: top-left, top-right, bottom-right; bottom-right, bottom-left, top-left.
  // Only the triangles that fit are kept: a full batch may end on a lone first triangle.
  static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
  const size_t used = vertices_.size();
  const size_t room = static_cast<size_t>(capacity_) - used;
  // With capacity 12 and 9 vertices used, room is 3, so only the first triangle is kept; with 1 or
  // 2 left, the quad adds nothing.
  const size_t n = room >= 6 ? 6 : room >= 3 ? 3 : 0;
  for (size_t i = 0; i < n; ++i) {
    const int k = kOrder[i];
    vertices_.push_back(SpriteVertex{xs[k], ys[k], depth, argb, us[k], vs[k]});
  }
}

void CSprite2D::DrawSquare(const rect* dst, float z, const rect* src, uint32_t argb, int) {
  if (!dst) return;
  float s = Luna::Scale2D;
  float x0 = dst->x * s, y0 = dst->y * s, x1 = (dst->x + dst->w) * s, y1 = (dst->y + dst->h) * s;
  const float xs[4] = {x0, x1, x1, x0};
  const float ys[4] = {y0, y0, y1, y1};
  PushQuad(xs, ys, z, src, argb);
}

void CSprite2D::DrawSquareRotate(const rect* dst, float z, const rect* src, uint32_t argb, int angle, int,
                                 float cx, float cy) {
  if (!dst) return;
  float s = Luna::Scale2D;
  // The pivot and the rotation are worked in unscaled units; Scale2D is applied only to the
  // rotated corners.
  float pivotX = dst->x + dst->w * 0.5f + cx;
  float pivotY = dst->y + dst->h * 0.5f + cy;
  float c = LunaMath::CosA(angle), sn = LunaMath::SinA(angle);
  const float px[4] = {dst->x, dst->x + dst->w, dst->x + dst->w, dst->x};
  const float py[4] = {dst->y, dst->y, dst->y + dst->h, dst->y + dst->h};
  float xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    float dx = px[i] - pivotX, dy = py[i] - pivotY;
    xs[i] = (pivotX + dx * c - dy * sn) * s;
    ys[i] = (pivotY + dx * sn + dy * c) * s;
  }
  PushQuad(xs, ys, z, src, argb);
}

void CSprite2D::DrawSquareColors(const rect* dst, float z, const rect* src, const uint32_t argb[4], int stages) {
  if (!dst || !argb) return;
  // Only the vertices this call appended are recoloured, so a quad that did not fit changes
  // nothing.
  const size_t before = vertices_.size();
  DrawSquare(dst, z, src, argb[0], stages);
  // The quad's vertices go in as top-left, top-right, bottom-right, bottom-right, bottom-left,
  // top-left (as many as fitted).
  static constexpr int kCorner[6] = {0, 1, 2, 2, 3, 0};
  for (size_t i = before; i < vertices_.size(); ++i) vertices_[i].color = argb[kCorner[i - before]];
}

float SourceInset() { return Luna3D::GetFilterEnable() ? 0.5f : 0.0f; }

bool IsTriangleCulled(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
  // Screen y grows downward, so a positive cross product is clockwise as seen on screen.
  float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // A triangle with zero area counts as culled, and so does a NaN cross product, because the
  // comparison is false. For a=(0,0), b=(1,0), c=(1,1) the cross product is 1, so it is kept.
  return !(cross > 0.0f);
}

namespace LunaRenderLog {
void Enable(bool on) { g_logEnabled = on; }
bool Enabled() { return g_logEnabled; }
void Clear() { g_log.clear(); }
void Record(const void* source, const CTexture* texture, int blend, const std::vector<SpriteVertex>& v) {
  // The vertices are copied into the entry, and the log keeps growing until Clear.
  g_log.push_back(Entry{source, texture, blend, v});
}
const std::vector<Entry>& Entries() { return g_log; }
}  // namespace LunaRenderLog
