#pragma once
// Pixels drawn by the processor into a frame of 32-bit pixels (colour in the low three bytes,
// alpha in the top one): the software renderer's copies and turned, scaled or tinted quads,
// drawn here instead of by SDL's blitter and triangle routine, which are slow for them (and have
// no subtractive blend at all). No SDL in here: tests draw with it into plain arrays.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace SoftRaster {
// The blends the game uses: alpha, additive and subtractive (its blending types 1, 2 and 4).
enum Mode { kAlpha = 1, kAdd = 2, kSubtract = 4 };

// SDL's alpha blend, as its blitter computes it: the source's alpha 0 leaves the target, 255
// replaces it, anything between mixes each byte with shifts (the target's alpha byte taken as if
// the source's were 255).
inline uint32_t Blend(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 0xFF) return s;
  const uint32_t rest = 0xFF - a, src = s | 0xFF000000u;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= ((((src >> shift) & 0xFF) * a >> 8) + (((d >> shift) & 0xFF) * rest >> 8)) << shift;
  return out;
}

// SDL's additive blend, and the subtractive one: the source's colour times its alpha (divided
// exactly, rounded down), added to the target's and held at 255, or taken from it and held at 0;
// the target's alpha byte stays. Subtracting white at alpha 0x20 from 5A5A78 gives 3A3A58, as a
// graphics card's reverse subtraction does.
template <bool kTake>
inline uint32_t AddOrTake(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  uint32_t out = d & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t c = (s >> shift) & 0xFF;
    if (a < 0xFF) c = c * a / 0xFF;
    const uint32_t t = (d >> shift) & 0xFF;
    out |= (kTake ? (t > c ? t - c : 0) : std::min<uint32_t>(c + t, 0xFF)) << shift;
  }
  return out;
}
inline uint32_t Add(uint32_t s, uint32_t d) { return AddOrTake<false>(s, d); }
inline uint32_t Subtract(uint32_t s, uint32_t d) { return AddOrTake<true>(s, d); }

inline uint32_t Mix(Mode mode, uint32_t s, uint32_t d) {
  switch (mode) {
    case kAdd: return Add(s, d);
    case kSubtract: return Subtract(s, d);
    default: return Blend(s, d);
  }
}

// A byte times another, over 255, rounded (exact for bytes).
inline uint32_t ScaleByte(uint32_t v, uint32_t by) {
  const uint32_t x = v * by + 128;
  return (x + (x >> 8)) >> 8;
}

// A pixel as a colour tints it: each byte times the colour's. `fadeOnly`: only the alpha changes
// (the colour's other bytes are 255).
inline uint32_t Tinted(uint32_t p, uint32_t argb, bool fadeOnly = false) {
  if (fadeOnly) return ScaleByte(p >> 24, argb >> 24) << 24 | (p & 0xFFFFFFu);
  return ScaleByte(p >> 24, argb >> 24) << 24 | ScaleByte((p >> 16) & 0xFF, (argb >> 16) & 0xFF) << 16 |
         ScaleByte((p >> 8) & 0xFF, (argb >> 8) & 0xFF) << 8 | ScaleByte(p & 0xFF, argb & 0xFF);
}

// Rows of pixels: faded (their alpha times `a`, as Tinted does it), and blended, added or taken
// from a row of the target. Wide where the processor has SSE2; the same pixels as one by one.
void FadeRow(uint32_t* out, const uint32_t* s, int n, uint8_t a);
void BlendRow(uint32_t* d, const uint32_t* s, int n);
void AddRow(uint32_t* d, const uint32_t* s, int n);
void SubtractRow(uint32_t* d, const uint32_t* s, int n);
void MixRow(Mode mode, uint32_t* d, const uint32_t* s, int n);

// Where a polygon is drawn: the frame's pixels and the rectangle (x0, y0 inclusive, x1, y1
// exclusive) that may change.
struct Target {
  uint32_t* pixels = nullptr;
  size_t stride = 0;  // in pixels
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A texture's pixels (ARGB), sampled at the nearest texel or between the four nearest.
struct Image {
  const uint32_t* pixels = nullptr;
  size_t stride = 0;  // in pixels
  int width = 0, height = 0;
  bool linear = false;
};

// A corner: its position in frame pixels, its texture coordinates (0 to 1 over the image) and
// its colour, which multiplies the texel.
struct Corner {
  float x, y, u, v;
  uint32_t argb;
};

// A convex polygon of three or four corners, wound clockwise on screen, its texture coordinates
// and colours varying linearly across it (taken from its first three corners: four corners must
// form a parallelogram in position, texture and colour alike). A pixel is drawn when its centre
// lies inside, or on a left or top edge (so polygons that share an edge never draw a pixel
// twice). The texel is the one the pixel centre falls in, or, filtered, the four around it
// weighted; coordinates past the image take its edge texels. `image` null: the colour alone.
void FillConvex(const Target& target, const Image* image, const Corner* corners, int count, Mode mode);

// Rows of one colour are drawn four pixels at a time where they can be; off, one by one (the
// same pixels either way, as tests check).
void DrawWideForTest(bool on);
}  // namespace SoftRaster
