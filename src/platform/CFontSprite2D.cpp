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

  // Both pitches walk the string alike, from the pen (x, y), line height F. The cell A is
  // F + spacing at fixed pitch and F proportionally. They differ where a glyph is placed and
  // how far it and a code without a glyph move the pen.
  void Draw(const char* sjis, int x, int y, float z, uint32_t argb, bool proportional) {
    if (!sjis) return;
    const int size = sheet.GetFontSize();
    const float cell = static_cast<float>(proportional ? size : size + spacing);
    float px = static_cast<float>(x);
    int ly = y;
    uint16_t code = 0;
    for (const char* p = sjis;;) {
      const int used = ReadSjisChar(p, code);
      if (used == 0) break;
      switch (code) {
        case 8: px -= cell; break;
        case 9: px += 4 * cell; break;
        case 10:
        case 13:
          ly += size;
          px = static_cast<float>(x);
          break;
        case 32: px += 0.5f * cell; break;
        default:
          if (const LfdGlyph* g = sheet.FindGlyph(code)) {
            if (proportional) {
              Quad(*g, std::trunc(px) + 1, ly, z, argb);
              px += static_cast<float>(g->advanceMinus1 + 1);
            } else {
              Quad(*g, std::trunc(px) + g->xOffset, ly, z, argb);
              px += (code <= 0xFF && halfWidth) ? 0.5f * cell : cell;
            }
          } else {
            px += proportional ? static_cast<float>(size / 2) : cell;
          }
      }
      if (p[used - 1] == 0) break;  // a lead byte took the terminator as its second byte
      p += used;
    }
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
  impl_->Draw(sjis, x, y, z, argb, false);
}

void CFontSprite2D::DrawStringP(const char* sjis, int x, int y, float z, uint32_t argb) {
  impl_->Draw(sjis, x, y, z, argb, true);
}
