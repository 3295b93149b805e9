#include "platform/SoftRaster.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SoftRaster {
void FadeRow(uint32_t* out, const uint32_t* s, int n, uint8_t a) {
  int x = 0;
  const uint32_t fade = static_cast<uint32_t>(a) << 24 | 0xFFFFFFu;
#if defined(__SSE2__)
  const __m128i by = _mm_set1_epi32(a), half = _mm_set1_epi32(128), colour = _mm_set1_epi32(0x00FFFFFF);
  for (; x + 4 <= n; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i p = _mm_add_epi32(_mm_mullo_epi16(_mm_srli_epi32(sv, 24), by), half);  // fits 16 bits
    const __m128i alpha = _mm_srli_epi32(_mm_add_epi32(p, _mm_srli_epi32(p, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_slli_epi32(alpha, 24), _mm_and_si128(sv, colour)));
  }
#endif
  for (; x < n; ++x) out[x] = Tinted(s[x], fade, true);
}

namespace {
#if defined(__SSE2__)
// Four pixels at a time, the same arithmetic as Blend, Add and Subtract give one by one.
inline __m128i BlendFour(__m128i sv, __m128i dv) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(0xFF);
  const __m128i a32 = _mm_srli_epi32(sv, 24);
  const __m128i clear = _mm_cmpeq_epi32(a32, zero), solid = _mm_cmpeq_epi32(a32, _mm_set1_epi32(0xFF));
  const __m128i src = _mm_or_si128(sv, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  const auto mix = [&](__m128i s16, __m128i src16, __m128i d16) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);  // each pixel's alpha
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src16, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
  };
  const __m128i mixed = _mm_packus_epi16(
      mix(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dv, zero)),
      mix(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dv, zero)));
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(clear, dv), _mm_and_si128(solid, sv)),
                      _mm_andnot_si128(_mm_or_si128(clear, solid), mixed));
}

// The source's colour times its alpha, added to or taken from the target's bytes with saturation.
template <bool kTake>
inline __m128i AddOrTakeFour(__m128i sv, __m128i dv) {
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i c = _mm_and_si128(sv, _mm_set1_epi32(0x00FFFFFF));  // the target's alpha stays
  // c * a / 255 rounded down, exact for bytes: (x + 1 + (x >> 8)) >> 8.
  const auto times = [&](__m128i s16, __m128i c16) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i p = _mm_mullo_epi16(c16, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8);
  };
  const __m128i scaled = _mm_packus_epi16(times(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(c, zero)),
                                          times(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(c, zero)));
  return kTake ? _mm_subs_epu8(dv, scaled) : _mm_adds_epu8(dv, scaled);
}

template <Mode kMode>
inline __m128i MixFour(__m128i sv, __m128i dv) {
  if constexpr (kMode == kAdd) return AddOrTakeFour<false>(sv, dv);
  else if constexpr (kMode == kSubtract) return AddOrTakeFour<true>(sv, dv);
  else return BlendFour(sv, dv);
}

// Four pixels tinted by one colour, as Tinted does it: `by` holds the colour's bytes widened to
// 16 bits, twice.
inline __m128i TintFour(__m128i p, __m128i by) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const auto scale = [&](__m128i p16) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(p16, by), half);  // at most 65153: fits
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  return _mm_packus_epi16(scale(_mm_unpacklo_epi8(p, zero)), scale(_mm_unpackhi_epi8(p, zero)));
}
#endif
}  // namespace

void BlendRow(uint32_t* d, const uint32_t* s, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(0xFF);
  for (; x + 4 <= n; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i a32 = _mm_srli_epi32(sv, 24);
    // Four opaque pixels (map chips, backgrounds) replace the target's, four clear ones leave it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, opaque)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, zero)) == 0xFFFF) continue;
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), BlendFour(sv, dv));
  }
#endif
  for (; x < n; ++x) d[x] = Blend(s[x], d[x]);
}

namespace {
// Additive and subtractive rows.
template <bool kTake>
void AddOrTakeRow(uint32_t* d, const uint32_t* s, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; x + 4 <= n; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sv, 24), zero)) == 0xFFFF) continue;  // changes nothing
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), AddOrTakeFour<kTake>(sv, dv));
  }
#endif
  for (; x < n; ++x) d[x] = kTake ? Subtract(s[x], d[x]) : Add(s[x], d[x]);
}
}  // namespace

void AddRow(uint32_t* d, const uint32_t* s, int n) { AddOrTakeRow<false>(d, s, n); }
void SubtractRow(uint32_t* d, const uint32_t* s, int n) { AddOrTakeRow<true>(d, s, n); }

void MixRow(Mode mode, uint32_t* d, const uint32_t* s, int n) {
  switch (mode) {
    case kAdd: AddRow(d, s, n); break;
    case kSubtract: SubtractRow(d, s, n); break;
    default: BlendRow(d, s, n); break;
  }
}

namespace {
// Two pixels mixed byte by byte, `w` (0 to 256) of the second.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t rest = 256 - w;
  const uint32_t rb = (((a & 0xFF00FFu) * rest + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t ag = (((a >> 8) & 0xFF00FFu) * rest + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

constexpr int kFraction = 16;  // texture coordinates in texels, 16 bits of fraction
constexpr int64_t kOne = int64_t{1} << kFraction;

// What a span needs: where the texture coordinates and the colour start and how they step.
struct Span {
  int64_t u, v, du, dv;        // texels, fixed point
  int64_t c[4], dc[4];         // colour bytes (a, r, g, b), fixed point, when they vary
};

inline uint32_t Texel(const Image& img, int x, int y) {
  x = std::clamp(x, 0, img.width - 1);
  y = std::clamp(y, 0, img.height - 1);
  return img.pixels[static_cast<size_t>(y) * img.stride + static_cast<size_t>(x)];
}

// The texel a pixel takes, or (filtered) the four around it mixed. False when all it would take
// is clear, which changes nothing in any of the blends.
template <bool kLinear>
inline bool Sample(const Image& img, int64_t u, int64_t v, uint32_t& out) {
  if (!kLinear) {
    out = Texel(img, static_cast<int>(u >> kFraction), static_cast<int>(v >> kFraction));
    return (out >> 24) != 0;
  }
  u -= kOne / 2;
  v -= kOne / 2;
  const int x = static_cast<int>(u >> kFraction), y = static_cast<int>(v >> kFraction);
  uint32_t t00, t10, t01, t11;
  if (static_cast<unsigned>(x) < static_cast<unsigned>(img.width - 1) &&
      static_cast<unsigned>(y) < static_cast<unsigned>(img.height - 1)) {
    const uint32_t* p = img.pixels + static_cast<size_t>(y) * img.stride + static_cast<size_t>(x);
    t00 = p[0], t10 = p[1], t01 = p[img.stride], t11 = p[img.stride + 1];
  } else {  // at the image's edge: its edge texels beyond it
    t00 = Texel(img, x, y), t10 = Texel(img, x + 1, y), t01 = Texel(img, x, y + 1), t11 = Texel(img, x + 1, y + 1);
  }
  if (((t00 | t10 | t01 | t11) >> 24) == 0) return false;
  if (t00 == t10 && t00 == t01 && t00 == t11) {  // one colour all round (inside a shape)
    out = t00;
    return true;
  }
  const uint32_t fx = static_cast<uint32_t>(u >> (kFraction - 8)) & 0xFF, fy = static_cast<uint32_t>(v >> (kFraction - 8)) & 0xFF;
  out = Lerp(Lerp(t00, t10, fx), Lerp(t01, t11, fx), fy);
  return (out >> 24) != 0;
}

// Off: every pixel drawn one by one (tests check that both give the same pixels).
bool g_wideSpans = true;

#if defined(__SSE2__)
// The first pixels of a row of one colour, untextured (kTexture 0) or its nearest texels tinted
// by the colour (1), four at a time; returns how many it drew, `s` moved past them. None when a
// texel taken would lie past the image: the clamp is left to the pixel-by-pixel loop. The texture
// coordinates run linearly along the row, so its two ends tell whether all of it is inside.
template <Mode kMode, int kTexture>
int WideSpan(uint32_t* d, int n, const Image* img, uint32_t colour, Span& s) {
  const int count = n & ~3;
  if (count == 0) return 0;
  if constexpr (kTexture == 0) {
    const __m128i sv = _mm_set1_epi32(static_cast<int>(colour));
    for (int i = 0; i < count; i += 4) {
      uint32_t* at = d + i;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at), MixFour<kMode>(sv, _mm_loadu_si128(reinterpret_cast<__m128i*>(at))));
    }
    return count;
  } else {
    const int64_t lastU = s.u + s.du * (count - 1), lastV = s.v + s.dv * (count - 1);
    const auto inside = [](int64_t c, int size) { return c >= 0 && (c >> kFraction) < size; };
    if (!inside(s.u, img->width) || !inside(lastU, img->width) || !inside(s.v, img->height) ||
        !inside(lastV, img->height))
      return 0;
    const bool white = colour == 0xFFFFFFFFu;
    const __m128i by = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128());
    const uint32_t* px = img->pixels;
    const size_t stride = img->stride;
    const auto draw = [&](uint32_t* at, uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3) {
      if (((t0 | t1 | t2 | t3) >> 24) == 0) return;  // all clear: changes nothing
      __m128i sv = _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1), static_cast<int>(t0));
      if (!white) sv = TintFour(sv, by);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at), MixFour<kMode>(sv, _mm_loadu_si128(reinterpret_cast<__m128i*>(at))));
    };
    int64_t u = s.u, v = s.v;
    const int64_t du = s.du, dv = s.dv;
    if (dv == 0) {  // an upright quad: one row of texels
      const uint32_t* row = px + static_cast<size_t>(v >> kFraction) * stride;
      for (int i = 0; i < count; i += 4, u += 4 * du)
        draw(d + i, row[u >> kFraction], row[(u + du) >> kFraction], row[(u + 2 * du) >> kFraction],
             row[(u + 3 * du) >> kFraction]);
    } else {
      const auto at = [&](int64_t tu, int64_t tv) {
        return px[static_cast<size_t>(tv >> kFraction) * stride + static_cast<size_t>(tu >> kFraction)];
      };
      for (int i = 0; i < count; i += 4, u += 4 * du, v += 4 * dv)
        draw(d + i, at(u, v), at(u + du, v + dv), at(u + 2 * du, v + 2 * dv), at(u + 3 * du, v + 3 * dv));
    }
    s.u = u;
    s.v = v;
    return count;
  }
}
#endif

// One row's pixels. kTexture 0: untextured, 1: nearest texels, 2: filtered.
template <Mode kMode, int kTexture, bool kFlat>
void DrawSpan(uint32_t* d, int n, const Image* img, uint32_t colour, Span s) {
  const bool white = colour == 0xFFFFFFFFu;
  int i = 0;
#if defined(__SSE2__)
  if constexpr (kFlat && kTexture < 2) {
    if (g_wideSpans) i = WideSpan<kMode, kTexture>(d, n, img, colour, s);
  }
#endif
  for (; i < n; ++i) {
    uint32_t c = colour;
    if (!kFlat) {
      c = 0;
      for (int k = 0; k < 4; ++k) {
        const int64_t byte = std::clamp<int64_t>(s.c[k] >> kFraction, 0, 255);
        c |= static_cast<uint32_t>(byte) << (24 - 8 * k);
        s.c[k] += s.dc[k];
      }
    }
    uint32_t p = c;
    if (kTexture) {
      const bool shows = Sample<kTexture == 2>(*img, s.u, s.v, p);
      s.u += s.du;
      s.v += s.dv;
      if (!shows) continue;
      if (!kFlat || !white) p = Tinted(p, c);
    }
    d[i] = Mix(kMode, p, d[i]);
  }
}

using SpanFn = void (*)(uint32_t*, int, const Image*, uint32_t, Span);

template <Mode kMode>
SpanFn PickSpan(int texture, bool flat) {
  switch (texture * 2 + (flat ? 1 : 0)) {
    case 0: return DrawSpan<kMode, 0, false>;
    case 1: return DrawSpan<kMode, 0, true>;
    case 2: return DrawSpan<kMode, 1, false>;
    case 3: return DrawSpan<kMode, 1, true>;
    case 4: return DrawSpan<kMode, 2, false>;
    default: return DrawSpan<kMode, 2, true>;
  }
}

SpanFn PickSpan(Mode mode, int texture, bool flat) {
  switch (mode) {
    case kAdd: return PickSpan<kAdd>(texture, flat);
    case kSubtract: return PickSpan<kSubtract>(texture, flat);
    default: return PickSpan<kAlpha>(texture, flat);
  }
}

// A side of the polygon as a line x = x0 + (y - y0) * slope, its ends taken in one order
// whichever polygon it belongs to, so two polygons sharing it find the very same x on each row.
struct Edge {
  double x0, y0, slope;
  bool left;
};

// A value's change per pixel across and down a plane through three corners' values.
struct Gradient {
  double dx, dy;
};
Gradient GradientOf(const Corner* c, double det, double a0, double a1, double a2) {
  const double x1 = c[1].x - c[0].x, y1 = c[1].y - c[0].y, x2 = c[2].x - c[0].x, y2 = c[2].y - c[0].y;
  return Gradient{((a1 - a0) * y2 - (a2 - a0) * y1) / det, ((a2 - a0) * x1 - (a1 - a0) * x2) / det};
}

int64_t Fixed(double v) {
  constexpr double kLimit = 1e12;  // far past any image, kept from overflowing
  return static_cast<int64_t>(std::llround(std::clamp(v * static_cast<double>(kOne), -kLimit, kLimit)));
}

int Row(double y, int lo, int hi) {
  // The first row (or column) whose centre is at or past y.
  if (!(y > lo - 1.0)) return lo;
  if (!(y < hi + 1.0)) return hi;
  return std::clamp(static_cast<int>(std::ceil(y - 0.5)), lo, hi);
}
}  // namespace

void DrawWideForTest(bool on) { g_wideSpans = on; }

void FillConvex(const Target& t, const Image* image, const Corner* c, int count, Mode mode) {
  if (count < 3 || count > 4 || t.x0 >= t.x1 || t.y0 >= t.y1) return;
  double top = c[0].y, bottom = c[0].y;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y) || !std::isfinite(c[i].u) || !std::isfinite(c[i].v)) return;
    top = std::min<double>(top, c[i].y);
    bottom = std::max<double>(bottom, c[i].y);
  }
  const double det = (static_cast<double>(c[1].x) - c[0].x) * (static_cast<double>(c[2].y) - c[0].y) -
                     (static_cast<double>(c[2].x) - c[0].x) * (static_cast<double>(c[1].y) - c[0].y);
  if (!(det > 0)) return;  // wound the other way, or no area
  const int firstRow = Row(top, t.y0, t.y1), endRow = Row(bottom, t.y0, t.y1);
  if (firstRow >= endRow) return;

  Edge edges[4];
  int edgeCount = 0;
  for (int i = 0; i < count; ++i) {
    const Corner& a = c[i];
    const Corner& b = c[(i + 1) % count];
    if (a.y == b.y) continue;  // a top or bottom side: the rows' range keeps to it
    const bool upper = a.y < b.y;
    const Corner& p = upper ? a : b;
    const Corner& q = upper ? b : a;
    // Clockwise on screen, a side going up is on the left.
    edges[edgeCount++] = Edge{p.x, p.y, (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y), b.y < a.y};
  }

  const bool textured = image && image->pixels && image->width > 0 && image->height > 0;
  const double w = textured ? image->width : 0, h = textured ? image->height : 0;
  const Gradient du = GradientOf(c, det, c[0].u * w, c[1].u * w, c[2].u * w);
  const Gradient dv = GradientOf(c, det, c[0].v * h, c[1].v * h, c[2].v * h);
  bool flat = true;
  for (int i = 1; i < count; ++i) flat = flat && c[i].argb == c[0].argb;
  Gradient dc[4]{};
  double c0[4]{};
  for (int k = 0; k < 4 && !flat; ++k) {
    const auto byte = [&](int i) { return static_cast<double>((c[i].argb >> (24 - 8 * k)) & 0xFF); };
    c0[k] = byte(0);
    dc[k] = GradientOf(c, det, byte(0), byte(1), byte(2));
  }
  if (flat && (c[0].argb >> 24) == 0) return;  // clear all over: nothing changes
  const SpanFn span = PickSpan(mode, textured ? (image->linear ? 2 : 1) : 0, flat);

  for (int y = firstRow; y < endRow; ++y) {
    const double yc = y + 0.5;
    double left = -1e9, right = 1e9;
    for (int e = 0; e < edgeCount; ++e) {
      const double x = edges[e].x0 + (yc - edges[e].y0) * edges[e].slope;
      if (edges[e].left) left = std::max(left, x);
      else right = std::min(right, x);
    }
    const int x0 = Row(left, t.x0, t.x1), x1 = Row(right, t.x0, t.x1);
    if (x0 >= x1) continue;
    // The values along a row are stepped from its first pixel in the frame, wherever the drawing
    // starts: stepped from the start of a clip, each pixel's value would be rounded another way,
    // and a part of the frame redrawn alone would differ from the frame drawn whole.
    const int first = Row(left, 0, t.x1);
    const int64_t skipped = x0 - first;
    const double ox = first + 0.5 - c[0].x, oy = yc - c[0].y;
    Span s{};
    if (textured) {
      s.du = Fixed(du.dx);
      s.dv = Fixed(dv.dx);
      s.u = Fixed(c[0].u * w + du.dx * ox + du.dy * oy) + s.du * skipped;
      s.v = Fixed(c[0].v * h + dv.dx * ox + dv.dy * oy) + s.dv * skipped;
    }
    for (int k = 0; k < 4 && !flat; ++k) {
      // Half a byte up, so the fixed-point bytes round to nearest when cut.
      s.dc[k] = Fixed(dc[k].dx);
      s.c[k] = Fixed(c0[k] + dc[k].dx * ox + dc[k].dy * oy + 0.5) + s.dc[k] * skipped;
    }
    span(t.pixels + static_cast<size_t>(y) * t.stride + static_cast<size_t>(x0), x1 - x0, image, c[0].argb, s);
  }
}
}  // namespace SoftRaster
