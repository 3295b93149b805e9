#pragma once
// Bitmap fonts from LFD files: one sprite batch per sheet.
#include <cstdint>

class CBaseFontSheet;
class CSprite2D;
struct rect;

// A pen position in screen pixels.
struct FontPoint {
  int x = 0, y = 0;
};

class CFontSprite2D {
 public:
  // Loads `lfdFile` and its sheets (sheet names + `sheetExt`) through the data search; null on failure.
  static CFontSprite2D* Create(const char* lfdFile, const char* sheetExt, int format, int vertices);
  void Release();

  void Begin(int spacing = 0);  // clears every sheet batch; spacing widens fixed-pitch advances
  void End();
  void Rendering();

  // Text in Shift-JIS bytes. DrawString: fixed pitch; DrawStringP: proportional.
  void DrawString(const char* sjis, int x, int y, float z, uint32_t argb);
  void DrawStringP(const char* sjis, int x, int y, float z, uint32_t argb);

  // The first character of `sjis` stretched over `dst`: the bytes it took (1 or 2), or 0 when the
  // font has no glyph for it (nothing is drawn then).
  int DrawChar(const char* sjis, const rect* dst, float z, uint32_t argb);
  // The same turned by `angle` (Angle16) about dst's centre.
  int DrawCharRotate(const char* sjis, const rect* dst, float z, uint32_t argb, int angle);
  // The same with a colour for each corner: top-left, top-right, bottom-right, bottom-left.
  int DrawCharEx(const char* sjis, const rect* dst, float z, uint32_t topLeft, uint32_t topRight,
                 uint32_t bottomRight, uint32_t bottomLeft);

  // Where the pen stands after the string drawn from (x, y) by DrawString / DrawStringP. At fixed
  // pitch a new line also adds the spacing; proportionally a space advances half the size in
  // whole pixels.
  FontPoint GetStringSize(const char* sjis, int x, int y) const;
  FontPoint GetStringSizeP(const char* sjis, int x, int y) const;

  // While set (from creation), a single-byte character advances half a cell at fixed pitch.
  void ClearHalfWidth();
  // Every sheet batch made anew with `vertices` vertices (this frame's quads are dropped).
  void Resize(int vertices);
  // The font's tables and sheet textures, and the batch of sheet i (null beyond the sheets).
  const CBaseFontSheet& Sheet() const;
  CSprite2D* SheetSprite(int i) const;

 private:
  CFontSprite2D() = default;
  ~CFontSprite2D();
  struct Impl;
  Impl* impl_ = nullptr;
};
