// A font sprite: an LFD font with one sprite batch per sheet. Text is Shift-JIS; single-byte
// control characters move the pen instead of drawing.
#include "platform/CFontSprite2D.h"

#include <cmath>

#include "platform/LfdFont.h"
#include "platform/CSprite2D.h"

struct CFontSprite2D::Impl {
  CBaseFontSheet sheet;
  CSprite2D* sprites[CBaseFontSheet::kMaxSheets] = {};
  bool halfWidth = true;
  int spacing = 0;

  // One glyph's quad on the batch of its sheet; a glyph without a batch, or with its right or
  // bottom edge before its left or top, draws nothing.
  void Quad(const LfdGlyph& g, float x, int y, float z, uint32_t argb) {
    if (g.sheet >= sheet.SheetCount() || !sprites[g.sheet]) return;
    if (g.right < g.left || g.bottom < g.top) return;
    const float w = static_cast<float>(g.right - g.left);
    const float h = static_cast<float>(g.bottom - g.top);
    const rect dst{x, static_cast<float>(y), w, h};
    const rect src{static_cast<float>(g.left), static_cast<float>(g.top), w, h};
    sprites[g.sheet]->DrawSquare(&dst, z, &src, argb, 1);
  }

  // One batch per sheet, bound to the sheet's texture (a refused batch stays null).
  void CreateBatches(int vertices) {
    for (int i = 0; i < sheet.SheetCount(); ++i) {
      if (sprites[i]) sprites[i]->Release();
      sprites[i] = CSprite2D::Create(vertices, 1, 0);
      if (sprites[i]) sprites[i]->SetTexture(0, sheet.SheetTexture(i));
    }
  }

  // The pen after a string; `draw` queues the glyphs on the way.
  struct Pen {
    float px;
    int ly;
  };

  // Both pitches walk the string alike, from the pen (x, y), line height F. The cell A is
  // F + spacing at fixed pitch and F proportionally. They differ where a glyph is placed and
  // how far it and a code without a glyph move the pen. A measure (no drawing) also adds the
  // spacing to the line height at fixed pitch and moves a proportional space by F / 2 in whole
  // pixels.
  Pen Walk(const char* sjis, int x, int y, float z, uint32_t argb, bool proportional, bool draw) {
    const int size = sheet.GetFontSize();
    const float cell = static_cast<float>(proportional ? size : size + spacing);
    const int line = !draw && !proportional ? size + spacing : size;
    const float space = !draw && proportional ? static_cast<float>(size / 2) : 0.5f * cell;
    Pen pen{static_cast<float>(x), y};
    if (!sjis) return pen;
    float& px = pen.px;
    uint16_t code = 0;
    for (const char* p = sjis;;) {
      const int used = ReadSjisChar(p, code);
      if (used == 0) break;
      switch (code) {
        case 8: px -= cell; break;
        case 9: px += 4 * cell; break;
        case 10:
        case 13:
          pen.ly += line;
          px = static_cast<float>(x);
          break;
        case 32: px += space; break;
        default:
          if (const LfdGlyph* g = sheet.FindGlyph(code)) {
            if (proportional) {
              if (draw) Quad(*g, std::trunc(px) + 1, pen.ly, z, argb);
              px += static_cast<float>(g->advanceMinus1 + 1);
            } else {
              if (draw) Quad(*g, std::trunc(px) + g->xOffset, pen.ly, z, argb);
              px += (code <= 0xFF && halfWidth) ? 0.5f * cell : cell;
            }
          } else {
            px += proportional ? static_cast<float>(size / 2) : cell;
          }
      }
      if (p[used - 1] == 0) break;  // a lead byte took the terminator as its second byte
      p += used;
    }
    return pen;
  }

  FontPoint Measure(const char* sjis, int x, int y, bool proportional) {
    const Pen pen = Walk(sjis, x, y, 0.0f, 0, proportional, false);
    return FontPoint{static_cast<int>(pen.px), pen.ly};
  }

  // The batch and source rectangle of the first character's glyph, for the one-character draws;
  // the bytes the character took, or 0 without a glyph. `sprite` stays null for a glyph that cannot be drawn
  // (no batch for its sheet, or an inverted rectangle).
  int FirstChar(const char* sjis, CSprite2D*& sprite, rect& src) {
    sprite = nullptr;
    uint16_t code = 0;
    const int used = sjis ? ReadSjisChar(sjis, code) : 0;
    const LfdGlyph* glyph = used > 0 ? sheet.FindGlyph(code) : nullptr;
    if (!glyph) return 0;
    const LfdGlyph& g = *glyph;
    if (g.sheet < sheet.SheetCount() && g.right >= g.left && g.bottom >= g.top) sprite = sprites[g.sheet];
    src = rect{static_cast<float>(g.left), static_cast<float>(g.top), static_cast<float>(g.right - g.left),
               static_cast<float>(g.bottom - g.top)};
    return used;
  }
};

CFontSprite2D* CFontSprite2D::Create(const char* lfdFile, const char* sheetExt, int format, int vertices) {
  auto* f = new CFontSprite2D();
  f->impl_ = new Impl();
  if (!f->impl_->sheet.LoadFromFile(lfdFile, sheetExt, format)) {
    delete f;
    return nullptr;
  }
  f->impl_->CreateBatches(vertices);
  return f;
}

CFontSprite2D::~CFontSprite2D() {
  if (impl_) {
    for (CSprite2D*& s : impl_->sprites) {
      if (s) s->Release();
      s = nullptr;
    }
  }
  delete impl_;
}

void CFontSprite2D::Release() { delete this; }

void CFontSprite2D::Begin(int spacing) {
  impl_->spacing = spacing;
  for (CSprite2D* s : impl_->sprites)
    if (s) s->ResetBuffer();
}

void CFontSprite2D::End() {
  for (CSprite2D* s : impl_->sprites)
    if (s) s->UpdateBuffer();
}

void CFontSprite2D::Rendering() {
  for (CSprite2D* s : impl_->sprites)
    if (s) s->Rendering();
}

void CFontSprite2D::ClearHalfWidth() { impl_->halfWidth = false; }

void CFontSprite2D::Resize(int vertices) { impl_->CreateBatches(vertices); }

const CBaseFontSheet& CFontSprite2D::Sheet() const { return impl_->sheet; }

CSprite2D* CFontSprite2D::SheetSprite(int i) const {
  return i >= 0 && i < CBaseFontSheet::kMaxSheets ? impl_->sprites[i] : nullptr;
}

void CFontSprite2D::DrawString(const char* sjis, int x, int y, float z, uint32_t argb) {
  impl_->Walk(sjis, x, y, z, argb, false, true);
}

void CFontSprite2D::DrawStringP(const char* sjis, int x, int y, float z, uint32_t argb) {
  impl_->Walk(sjis, x, y, z, argb, true, true);
}

int CFontSprite2D::DrawChar(const char* sjis, const rect* dst, float z, uint32_t argb) {
  CSprite2D* sprite;
  rect src;
  const int used = impl_->FirstChar(sjis, sprite, src);
  if (sprite) sprite->DrawSquare(dst, z, &src, argb, 1);
  return used;
}

int CFontSprite2D::DrawCharRotate(const char* sjis, const rect* dst, float z, uint32_t argb, int angle) {
  CSprite2D* sprite;
  rect src;
  const int used = impl_->FirstChar(sjis, sprite, src);
  if (sprite) sprite->DrawSquareRotate(dst, z, &src, argb, angle, 1, 0.0f, 0.0f);
  return used;
}

int CFontSprite2D::DrawCharEx(const char* sjis, const rect* dst, float z, uint32_t topLeft, uint32_t topRight,
                              uint32_t bottomRight, uint32_t bottomLeft) {
  CSprite2D* sprite;
  rect src;
  const int used = impl_->FirstChar(sjis, sprite, src);
  const uint32_t corners[4] = {topLeft, topRight, bottomRight, bottomLeft};
  if (sprite) sprite->DrawSquareColors(dst, z, &src, corners, 1);
  return used;
}

FontPoint CFontSprite2D::GetStringSize(const char* sjis, int x, int y) const {
  return impl_->Measure(sjis, x, y, false);
}

FontPoint CFontSprite2D::GetStringSizeP(const char* sjis, int x, int y) const {
  return impl_->Measure(sjis, x, y, true);
}
