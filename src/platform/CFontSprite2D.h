#pragma once
// Bitmap fonts from LFD files: one sprite batch per sheet.
#include <cstdint>

class CBaseFontSheet;
class CSprite2D;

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
