#pragma once
// Sprite batches: each collects the frame's quads for one texture and renders them in one call.
#include <cstdint>
#include <vector>

class CTexture;

// A rectangle as the draw calls take it: x, y, width, height (screen pixels or image pixels).
struct rect {
  float x, y, w, h;
};

struct SpriteVertex {
  float x, y, z;   // screen pixels; z is depth / 65535
  uint32_t color;  // ARGB
  float u, v;
};

class CSprite2D {
 public:
  // A batch holding at most `vertices` vertices (six per quad). type 1 = screen-space quads.
  static CSprite2D* Create(int vertices, int type = 1, int flags = 0);
  static int LiveCount();  // batches alive now (tests)
  static void FreeAll();   // the platform's shutdown: destroys every batch still alive

  void AddRef();
  void Release();

  void SetTexture(int stage, CTexture* texture);  // binds (adds a reference); null unbinds
  CTexture* Texture() const { return texture_; }

  void ResetBuffer();   // forget last frame's quads
  void UpdateBuffer();  // end of the frame's draw calls (upload)
  void Rendering();     // draws the collected triangles with the current blending type

  // One quad: dst in screen pixels, src in image pixels. Triangles that would pass the
  // capacity are dropped for this frame (checked one triangle at a time).
  void DrawSquare(const rect* dst, float z, const rect* src, uint32_t argb, int stages = 1);
  // The quad turned by `angle` (Angle16, low 16 bits) about dst's centre moved by (cx, cy).
  void DrawSquareRotate(const rect* dst, float z, const rect* src, uint32_t argb, int angle, int stages,
                        float cx, float cy);
  // As DrawSquare with a colour for each corner: top-left, top-right, bottom-right, bottom-left.
  void DrawSquareColors(const rect* dst, float z, const rect* src, const uint32_t argb[4], int stages = 1);

  int Capacity() const { return capacity_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<SpriteVertex>& Vertices() const { return vertices_; }

 private:
  CSprite2D() = default;
  ~CSprite2D();
  void PushQuad(const float xs[4], const float ys[4], float z, const rect* src, uint32_t argb);

  int capacity_ = 0;
  int refs_ = 0;
  CTexture* texture_ = nullptr;
  std::vector<SpriteVertex> vertices_;
};

// Texels by which a quad's source rectangle is inset under the current filtering: half a texel
// with linear filtering, so neighbouring cells of a sheet never bleed in; none without.
float SourceInset();

// True when the triangle winds counter-clockwise on screen (or has no area): the device culls it.
bool IsTriangleCulled(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);

// What was rendered this frame, for tests: one entry per Rendering call, in render order.
namespace LunaRenderLog {
struct Entry {
  const void* source;  // the CSprite2D or CFontSprite2D sheet batch that rendered
  const CTexture* texture;
  int blend;  // blending type at the time of the call
  std::vector<SpriteVertex> vertices;
};
void Enable(bool on);
bool Enabled();
void Clear();  // Luna3D::Clear calls this at the start of each frame
void Record(const void* source, const CTexture* texture, int blend, const std::vector<SpriteVertex>& v);
const std::vector<Entry>& Entries();
}  // namespace LunaRenderLog
