// Turned, scaled, tinted and faded quads as the software renderer's back end draws them into the
// window's surface, compared pixel by pixel with a reference drawn here the slow, plain way: every
// pixel centre tested against each triangle's edges, its texture coordinates from the triangle's
// corners, the texel (or the four around it) taken from those. Pixels whose centre lies within a
// hair of an edge, or whose texture coordinate lies within a hair of a texel's border, may go
// either way and are not compared.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/CSprite2D.h"
#include "platform/CTexture.h"
#include "platform/Luna3D.h"
#include "platform/LunaLog.h"
#include "platform/SoftRaster.h"

namespace {
namespace soft_raster_test {

namespace {
constexpr int kWidth = 96, kHeight = 64, kSide = 32;

// The quad's texture: every texel its own colour, with clear, faint and opaque ones and hard
// borders between, so a texel taken one off shows.
std::vector<uint32_t> Pattern() {
  std::vector<uint32_t> px(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const uint32_t alpha = (x / 4 + y / 4) % 4 == 0 ? 0 : (x + y) % 3 == 0 ? 0x60 : 0xFF;
      px[static_cast<size_t>(y) * kSide + x] = alpha << 24 | static_cast<uint32_t>(x * 8) << 16 |
                                               static_cast<uint32_t>(y * 8) << 8 | static_cast<uint32_t>((x * y) & 0xFF);
    }
  return px;
}

// What the quad is drawn over: an opaque gradient of the frame's size.
std::vector<uint32_t> Ground() {
  std::vector<uint32_t> px(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      px[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | static_cast<uint32_t>(x * 2 + 40) << 16 |
                                                static_cast<uint32_t>(y * 3 + 30) << 8 | 0x90u;
  return px;
}

struct Quad {
  rect dst, src;
  uint32_t argb;
  int angle;
};

// The reference: one triangle drawn over `frame`; `unsure` marks the pixels that may go either way.
// `within`: the texels it may take (x0, y0, x1, y1, the last two past the end).
void ReferenceTriangle(std::vector<uint32_t>& frame, std::vector<bool>& unsure, const SpriteVertex* t,
                       const std::vector<uint32_t>* texture, bool linear, int mode, const int within[4]) {
  const auto edge = [&](int a, int b, double x, double y) {
    return (t[b].x - static_cast<double>(t[a].x)) * (y - t[a].y) - (t[b].y - static_cast<double>(t[a].y)) * (x - t[a].x);
  };
  const double area = edge(0, 1, t[2].x, t[2].y);
  if (!(area > 0)) return;
  // Only the pixels around the triangle can be in it.
  double left = t[0].x, right = t[0].x, top = t[0].y, bottom = t[0].y;
  for (int k = 1; k < 3; ++k) {
    left = std::min<double>(left, t[k].x), right = std::max<double>(right, t[k].x);
    top = std::min<double>(top, t[k].y), bottom = std::max<double>(bottom, t[k].y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1), x1 = std::min(kWidth, static_cast<int>(right) + 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1), y1 = std::min(kHeight, static_cast<int>(bottom) + 2);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      const double x = px + 0.5, y = py + 0.5;
      double w[3];
      bool in = true, edgy = false;
      for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        w[k] = edge(a, b, x, y) / area;  // the weight of corner k
        const double length = std::hypot(t[b].x - t[a].x, t[b].y - t[a].y);
        const double distance = edge(a, b, x, y) / std::max(length, 1e-9);
        if (std::fabs(distance) < 1e-3) edgy = true;
        // On an edge: a pixel of a top edge (going right) or a left edge (going up) is in.
        const double dx = t[b].x - static_cast<double>(t[a].x), dy = t[b].y - static_cast<double>(t[a].y);
        const bool topOrLeft = (dy == 0 && dx > 0) || dy < 0;
        if (distance < 0 || (distance == 0 && !topOrLeft)) in = false;
      }
      const size_t at = static_cast<size_t>(py) * kWidth + px;
      if (edgy) {
        unsure[at] = true;
        continue;
      }
      if (!in) continue;
      double colour[4], u = 0, v = 0;
      for (int c = 0; c < 4; ++c) {
        colour[c] = 0;
        for (int k = 0; k < 3; ++k) colour[c] += w[k] * ((t[k].color >> (24 - 8 * c)) & 0xFF);
      }
      for (int k = 0; k < 3; ++k) u += w[k] * t[k].u * kSide, v += w[k] * t[k].v * kSide;
      uint32_t argb = 0;
      for (int c = 0; c < 4; ++c)
        argb |= static_cast<uint32_t>(std::clamp(static_cast<int>(std::floor(colour[c] + 0.5)), 0, 255)) << (24 - 8 * c);
      uint32_t s = argb;
      if (texture) {
        const auto texel = [&](int tx, int ty) {
          tx = std::clamp(tx, within[0], within[2] - 1);
          ty = std::clamp(ty, within[1], within[3] - 1);
          return (*texture)[static_cast<size_t>(ty) * kSide + tx];
        };
        const auto border = [](double c) { return std::fabs(c - std::floor(c + 0.5)) < 0.02; };
        if (!linear) {
          if (border(u) || border(v)) {
            unsure[at] = true;
            continue;
          }
          s = texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
        } else {
          const double su = u - 0.5, sv = v - 0.5;
          const int tx = static_cast<int>(std::floor(su)), ty = static_cast<int>(std::floor(sv));
          const double fx = su - tx, fy = sv - ty;
          uint32_t out = 0;
          for (int c = 0; c < 32; c += 8) {
            const auto byte = [&](uint32_t p) { return static_cast<double>((p >> c) & 0xFF); };
            const double top = byte(texel(tx, ty)) * (1 - fx) + byte(texel(tx + 1, ty)) * fx;
            const double bottom = byte(texel(tx, ty + 1)) * (1 - fx) + byte(texel(tx + 1, ty + 1)) * fx;
            out |= static_cast<uint32_t>(std::clamp(static_cast<int>(top * (1 - fy) + bottom * fy), 0, 255)) << c;
          }
          s = out;
        }
        if ((s >> 24) == 0) continue;
        s = SoftRaster::Tinted(s, argb);
      }
      uint32_t& d = frame[at];
      if (mode == 4) {
        // Subtractive: the colour times its alpha taken from the frame, the frame's alpha kept.
        const uint32_t a = s >> 24;
        uint32_t out = d & 0xFF000000u;
        for (int c = 0; c < 24; c += 8) {
          const int take = static_cast<int>(((s >> c) & 0xFF) * a / 255);
          out |= static_cast<uint32_t>(std::max(0, static_cast<int>((d >> c) & 0xFF) - take)) << c;
        }
        d = out;
      } else {
        d = mode == 2 ? SoftRaster::Add(s, d) : SoftRaster::Blend(s, d);
      }
    }
}

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

struct Target {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  explicit Target(uint32_t format)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {
    LunaBackend::Install(renderer, surface);
  }
  ~Target() {
    LunaBackend::Uninstall();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Draws the quads (each over a fresh ground) through the back end and compares each frame with
// the reference; returns how many pixels were compared.
size_t DrawAndCompare(uint32_t format, int mode, int filter, bool textured, const std::vector<Quad>& quads) {
  Target target(format);
  EXPECT_NE(target.renderer, nullptr) << SDL_GetError();
  if (!target.renderer) return 0;
  Luna3D::SetFilterEnable(filter);
  const std::vector<uint32_t> pattern = Pattern(), ground = Ground();
  CTexture* texture = CTexture::CreateFromPixels("soft_raster_pattern", kSide, kSide, pattern);
  CTexture* groundTexture = CTexture::CreateFromPixels("soft_raster_ground", kWidth, kHeight, ground);
  CSprite2D* under = CSprite2D::Create(6, 1, 0);
  CSprite2D* batch = CSprite2D::Create(6, 1, 0);
  under->SetTexture(0, groundTexture);
  if (textured) batch->SetTexture(0, texture);
  texture->Release();
  groundTexture->Release();
  const rect whole{0, 0, kWidth, kHeight};
  size_t compared = 0;
  int reported = 0;
  LunaRenderLog::Enable(true);
  for (const Quad& q : quads) {
    Luna3D::Clear(0xFF000000u);
    under->ResetBuffer();
    under->DrawSquare(&whole, 32767.0f, &whole, 0xFFFFFFFF);
    Luna3D::SetBlendingType(1);
    under->Rendering();
    batch->ResetBuffer();
    batch->DrawSquareRotate(&q.dst, 32767.0f, &q.src, q.argb, q.angle, 1, 0, 0);
    Luna3D::SetBlendingType(mode);
    batch->Rendering();
    std::vector<SpriteVertex> v = LunaRenderLog::Entries().back().vertices;
    // An upright quad is a copy of its source rectangle's whole texels (the inset for filtering
    // undone), taking none from outside it.
    int within[4] = {0, 0, kSide, kSide};
    if (q.angle == 0) {
      const float x0 = std::min(q.src.x, q.src.x + q.src.w), x1 = std::max(q.src.x, q.src.x + q.src.w);
      const float y0 = std::min(q.src.y, q.src.y + q.src.h), y1 = std::max(q.src.y, q.src.y + q.src.h);
      within[0] = static_cast<int>(x0), within[1] = static_cast<int>(y0);
      within[2] = static_cast<int>(x1), within[3] = static_cast<int>(y1);
      for (SpriteVertex& corner : v) {
        const bool right = corner.x > q.dst.x + q.dst.w / 2, bottom = corner.y > q.dst.y + q.dst.h / 2;
        corner.u = (right ? q.src.x + q.src.w : q.src.x) / kSide;
        corner.v = (bottom ? q.src.y + q.src.h : q.src.y) / kSide;
      }
    }
    Luna3D::Refresh();
    EXPECT_FALSE(LunaBackend::SubtractiveFallbackUsed());

    std::vector<uint32_t> want = ground;
    std::vector<bool> unsure(want.size(), false);
    for (size_t i = 0; i + 3 <= v.size(); i += 3)
      ReferenceTriangle(want, unsure, &v[i], textured ? &pattern : nullptr, filter != 0, mode, within);
    std::vector<uint32_t> got(want.size());
    EXPECT_EQ(SDL_RenderReadPixels(target.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, got.data(), kWidth * 4), 0);
    // Filtered, the four texels' weights are taken to 1/256 (and each mix rounded down): a few
    // steps of a byte either way.
    const int tolerance = filter ? 4 : 0;
    for (size_t i = 0; i < want.size(); ++i) {
      if (unsure[i]) continue;
      ++compared;
      bool near = true;
      for (int shift : {16, 8, 0}) near = near && std::abs(Channel(got[i], shift) - Channel(want[i], shift)) <= tolerance;
      if (near || reported >= 3) continue;
      ++reported;
      ADD_FAILURE() << SDL_GetPixelFormatName(format) << " blend " << mode << " filter " << filter << " textured "
                    << textured << " angle " << std::hex << q.angle << std::dec << " at " << q.dst.x << "," << q.dst.y
                    << " size " << q.dst.w << "x" << q.dst.h << ": pixel " << i % kWidth << "," << i / kWidth
                    << std::hex << " drawn " << got[i] << ", reference " << want[i];
    }
  }
  LunaRenderLog::Enable(false);
  LunaRenderLog::Clear();
  batch->Release();
  under->Release();
  Luna3D::SetFilterEnable(1);
  return compared;
}

// Turns of every kind (a quarter turn, past it, a hair off upright, none: an upright copy drawn
// larger or smaller), sizes from half to three times the source, and places that cut the quad at
// each edge and corner of the frame.
std::vector<Quad> Quads() {
  const int angles[] = {0, 0x4000, 0x2000, 0x8000, 0x1234, 0x0100, 0xC000, 0xF3A1, 0x6A00};
  const float sizes[][2] = {{32, 32}, {16, 16}, {48, 40}, {64, 64}, {96, 24}};
  const float places[][2] = {{30, 20}, {-20, 20}, {70, 20}, {30, -18}, {30, 46}, {-18, -14}, {75, 48}, {40.5f, 10.25f}};
  const uint32_t colours[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0xFFFF8040u, 0xC040C0FFu};
  std::vector<Quad> quads;
  int n = 0;
  for (int angle : angles)
    for (const auto& size : sizes)
      for (const auto& place : places) {
        if (angle == 0 && size[0] == kSide && size[1] == kSide) continue;  // a plain copy: the copy tests' own
        ++n;
        quads.push_back(Quad{{place[0], place[1], size[0], size[1]}, {0, 0, kSide, kSide}, colours[n % 4], angle});
      }
  // Mirrored sources and cells of the texture, turned and upright.
  quads.push_back(Quad{{20, 10, 40, 40}, {kSide, 0, -kSide, kSide}, 0xFFFFFFFF, 0x1800});
  quads.push_back(Quad{{20, 10, 30, 20}, {8, 4, 12, 10}, 0xE0FFFFFF, 0x3000});
  quads.push_back(Quad{{20, 10, 32, 32}, {kSide, 0, -kSide, kSide}, 0xFFFFFFFF, 0});
  quads.push_back(Quad{{20, 10, 30, 20}, {8, 4, 12, 10}, 0xE0FFFFFF, 0});
  quads.push_back(Quad{{-4, 30, 48, 30}, {20, 28, -12, -8}, 0xFFFFFFFF, 0});
  return quads;
}
// Quads of every kind for FillConvex: enlarged, shrunk, mirrored, turned, past the frame, with
// texture coordinates inside the image and past its edges.
struct Shape {
  float x, y, w, h, u0, v0, u1, v1, turn;  // turn in radians about the centre
};
const Shape kShapes[] = {
    {3, 2, 62.5f, 45, 0, 0, 1, 1, 0},            // enlarged about twice
    {10.25f, 7.5f, 13, 11, 0, 0, 1, 1, 0},       // shrunk
    {-9, -4, 90, 60, 1, 0, 0, 1, 0},             // mirrored, past the target
    {5, 5, 40, 30, -0.3f, -0.2f, 1.4f, 1.1f, 0},  // coordinates past the image's edges
    {4, 6, 50, 40, 0.2f, 0.1f, 1.6f, 1.3f, 0},    // inside at the start of each row, past it at the end
    {10, 8, 50, 36, 0.1f, 0.1f, 1.2f, 1.3f, 0.7f},
    {20, 12, 37, 29, 0.1f, 0.2f, 0.9f, 0.8f, 0.4f},
    {8, 4, 60, 44, 0, 0, 1, 1, 2.9f},
    {0, 0, 77, 53, -0.5f, 0.5f, 1.5f, 0.5f, 0},  // one row of texels, clamped at both ends
    {30, 20, 9, 7, 0, 0, 1, 1, 0.05f},
};

// A shape's corners, clockwise from its top left, in the colours given.
void CornersOf(const Shape& q, const uint32_t colours[4], SoftRaster::Corner corners[4]) {
  const float cx = q.x + q.w / 2, cy = q.y + q.h / 2, cs = std::cos(q.turn), sn = std::sin(q.turn);
  const float at[4][4] = {{q.x, q.y, q.u0, q.v0}, {q.x + q.w, q.y, q.u1, q.v0},
                          {q.x + q.w, q.y + q.h, q.u1, q.v1}, {q.x, q.y + q.h, q.u0, q.v1}};
  for (int k = 0; k < 4; ++k) {
    const float dx = at[k][0] - cx, dy = at[k][1] - cy;
    corners[k] = {cx + dx * cs - dy * sn, cy + dx * sn + dy * cs, at[k][2], at[k][3], colours[k]};
  }
}

}  // namespace

TEST(SoftRaster, TurnedAndScaledQuadsMatchTheReferenceInEveryBlendOnEitherTarget) {
  const std::vector<Quad> quads = Quads();
  for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (int mode : {1, 2, 4})
      for (int filter : {0, 1}) {
        const size_t compared = DrawAndCompare(format, mode, filter, true, quads);
        // Nearly every pixel is beyond doubt: the comparison is no empty one.
        EXPECT_GT(compared, quads.size() * kWidth * kHeight * 95 / 100);
      }
}

TEST(SoftRaster, UntexturedQuadsMatchTheReferenceInEveryBlend) {
  std::vector<Quad> quads = Quads();
  for (int mode : {1, 2, 4}) DrawAndCompare(SDL_PIXELFORMAT_RGB888, mode, 0, false, quads);
}

// A quad whose corners have colours of their own: the colour varies across it.
TEST(SoftRaster, CornerColoursVaryAcrossTheQuad) {
  Target target(SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target.renderer, nullptr);
  CSprite2D* batch = CSprite2D::Create(6, 1, 0);
  const rect dst{0, 0, kWidth, kHeight};
  const uint32_t corners[4] = {0xFF000000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF000000u};  // black left, red right
  Luna3D::Clear(0xFF000000u);
  batch->DrawSquareColors(&dst, 32767.0f, nullptr, corners);
  Luna3D::SetBlendingType(1);
  batch->Rendering();
  Luna3D::Refresh();
  std::vector<uint32_t> got(kWidth * kHeight);
  ASSERT_EQ(SDL_RenderReadPixels(target.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, got.data(), kWidth * 4), 0);
  for (int x : {0, 24, 48, 72, 95}) {
    const int want = static_cast<int>(std::lround((x + 0.5) * 255.0 / kWidth));
    EXPECT_NEAR(Channel(got[static_cast<size_t>(20) * kWidth + x], 16), want, 1) << "x " << x;
  }
  batch->Release();
}

// The subtractive blend, drawn right on the software renderer: the frame minus the source times
// its alpha (white at 0x20 over 5A5A78 gives 3A3A58), for one-to-one copies and turned quads
// alike, and no stand-in said in the log.
TEST(SoftRaster, SubtractiveBlendIsDrawnRightForCopiesAndTurnedQuads) {
  Target target(SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(target.renderer, nullptr);
  LunaLog::ClearCaptured();
  LunaLog::StartCapture();
  CTexture* white = CTexture::CreateFromPixels("soft_raster_white", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu));
  CSprite2D* batch = CSprite2D::Create(12, 1, 0);
  batch->SetTexture(0, white);
  white->Release();
  Luna3D::SetFilterEnable(0);
  const rect src{0, 0, 8, 8}, copyAt{4, 4, 8, 8}, turnedAt{40, 20, 16, 16};
  Luna3D::Clear(0xFF5A5A78u);
  batch->DrawSquare(&copyAt, 32767.0f, &src, 0x20FFFFFF);
  batch->DrawSquareRotate(&turnedAt, 32767.0f, &src, 0x20FFFFFF, 0x2000, 1, 0, 0);
  Luna3D::SetBlendingType(4);
  batch->Rendering();
  Luna3D::Refresh();
  LunaLog::StopCapture();
  const auto at = [&](int x, int y) {
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(target.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
    return px & 0xFFFFFFu;
  };
  EXPECT_EQ(at(8, 8), 0x3A3A58u);
  EXPECT_EQ(at(48, 28), 0x3A3A58u);
  EXPECT_EQ(at(30, 8), 0x5A5A78u);
  EXPECT_FALSE(LunaBackend::SubtractiveFallbackUsed());
  EXPECT_TRUE(LunaLog::Captured().empty());
  LunaLog::ClearCaptured();
  batch->Release();
  Luna3D::SetFilterEnable(1);
}

// Rows of one colour drawn four pixels at a time give the very pixels the one-by-one loop gives:
// quads of each blend and tint, textured (nearest texels) or not, upright or turned, enlarged,
// shrunk or mirrored, with texture coordinates inside the image and past its edges, on a target
// cut to a rectangle, over a ground of every colour.
TEST(SoftRaster, WideRowsGiveThePixelsOfTheOneByOneLoop) {
  constexpr int kW = 77, kH = 53, kImageStride = kSide + 5;
  std::vector<uint32_t> texels(static_cast<size_t>(kImageStride) * kSide, 0xDEADBEEFu);  // past the width: never taken
  const std::vector<uint32_t> pattern = Pattern();
  for (int y = 0; y < kSide; ++y)
    std::copy_n(pattern.begin() + y * kSide, kSide, texels.begin() + static_cast<ptrdiff_t>(y) * kImageStride);
  const SoftRaster::Image image{texels.data(), kImageStride, kSide, kSide, false};
  std::vector<uint32_t> ground(static_cast<size_t>(kW) * kH);
  for (size_t i = 0; i < ground.size(); ++i) ground[i] = static_cast<uint32_t>(i * 2654435761u);
  const uint32_t colours[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0xC040C0FFu, 0x01FFFFFFu, 0xFF102030u};
  const SoftRaster::Target target{nullptr, kW, 2, 1, kW - 3, kH - 2};
  int drawn = 0;
  for (SoftRaster::Mode mode : {SoftRaster::kAlpha, SoftRaster::kAdd, SoftRaster::kSubtract})
    for (uint32_t colour : colours)
      for (bool textured : {true, false})
        for (const Shape& q : kShapes) {
          const uint32_t each[4] = {colour, colour, colour, colour};
          SoftRaster::Corner corners[4];
          CornersOf(q, each, corners);
          std::vector<uint32_t> frames[2] = {ground, ground};
          for (int wide : {0, 1}) {
            SoftRaster::Target t = target;
            t.pixels = frames[wide].data();
            SoftRaster::DrawWideForTest(wide != 0);
            SoftRaster::FillConvex(t, textured ? &image : nullptr, corners, 4, mode);
          }
          SoftRaster::DrawWideForTest(true);
          drawn += frames[0] != ground;
          for (size_t i = 0; i < ground.size(); ++i)
            if (frames[0][i] != frames[1][i]) {
              ADD_FAILURE() << "blend " << mode << " colour " << std::hex << colour << std::dec << " textured " << textured
                            << " quad at " << q.x << "," << q.y << ": pixel " << i % kW << "," << i / kW << std::hex
                            << " one by one " << frames[0][i] << ", wide " << frames[1][i];
              break;
            }
        }
  EXPECT_GT(drawn, 200);  // nearly every quad changed the frame: the comparison is no empty one
}

// A quad drawn within part of the frame gives there the very pixels it gives drawn whole (the
// software renderer redraws only the parts of a frame that changed, and draws in bands of rows):
// cut into columns and rows at every kind of place, textured (nearest or filtered) or not, in one
// colour or with corner colours of their own.
TEST(SoftRaster, AQuadDrawnInPartsGivesThePixelsOfTheWholeDrawing) {
  constexpr int kW = 77, kH = 53;
  const std::vector<uint32_t> pattern = Pattern();
  std::vector<uint32_t> ground(static_cast<size_t>(kW) * kH);
  for (size_t i = 0; i < ground.size(); ++i) ground[i] = static_cast<uint32_t>(i * 2654435761u) | 0xFF000000u;
  const uint32_t flat[4] = {0xC0FFFFFFu, 0xC0FFFFFFu, 0xC0FFFFFFu, 0xC0FFFFFFu};
  const uint32_t varied[4] = {0xFF2040FFu, 0x80FF8000u, 0xFF00C0C0u, 0xFFFFFFFFu};
  const int cutsX[] = {0, 1, 9, 17, 30, 31, 50, 64, kW}, cutsY[] = {0, 7, 8, 29, kH};
  int drawn = 0;
  for (SoftRaster::Mode mode : {SoftRaster::kAlpha, SoftRaster::kAdd, SoftRaster::kSubtract})
    for (int texture : {0, 1, 2})
      for (const uint32_t* colours : {flat, varied})
        for (const Shape& q : kShapes) {
          const SoftRaster::Image image{pattern.data(), kSide, kSide, kSide, texture == 2};
          SoftRaster::Corner corners[4];
          CornersOf(q, colours, corners);
          std::vector<uint32_t> whole = ground, parts = ground;
          SoftRaster::FillConvex(SoftRaster::Target{whole.data(), kW, 0, 0, kW, kH}, texture ? &image : nullptr,
                                 corners, 4, mode);
          for (size_t i = 0; i + 1 < std::size(cutsX); ++i)
            for (size_t j = 0; j + 1 < std::size(cutsY); ++j)
              SoftRaster::FillConvex(SoftRaster::Target{parts.data(), kW, cutsX[i], cutsY[j], cutsX[i + 1], cutsY[j + 1]},
                                     texture ? &image : nullptr, corners, 4, mode);
          drawn += whole != ground;
          for (size_t i = 0; i < ground.size(); ++i)
            if (whole[i] != parts[i]) {
              ADD_FAILURE() << "blend " << mode << " texture " << texture << " colours " << std::hex << colours[0]
                            << std::dec << " quad at " << q.x << "," << q.y << ": pixel " << i % kW << "," << i / kW
                            << std::hex << " whole " << whole[i] << ", in parts " << parts[i];
              break;
            }
        }
  EXPECT_GT(drawn, 150);  // nearly every quad changed the frame: the comparison is no empty one
}

}  // namespace soft_raster_test
}  // namespace
