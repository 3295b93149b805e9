#pragma once
// LFD bitmap fonts: a table from Shift-JIS code to glyph, up to 32 sheet images and one record
// per glyph saying where on which sheet it lies.
//
// File layout (little-endian): "LFD\0" (any letter case), u8 font size, u8 sheet count S (<= 32),
// u16 sheet width, u16 sheet height, u16 glyph count N, u16 index table[12844] at offset 12,
// S sheet names of 32 bytes at 25700, then N glyph records of 12 bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

class CTexture;

struct LfdGlyph {
  uint8_t sheet;          // sheet number
  uint8_t xOffset;        // added to the pen at fixed pitch
  uint8_t advanceMinus1;  // proportional advance - 1
  uint8_t extra;          // handed out by GetGlyphMetrics only
  uint16_t left, top, right, bottom;  // on the sheet; right and bottom exclusive
};

class CBaseFontSheet {
 public:
  static constexpr int kIndexEntries = 12844;
  static constexpr int kMaxSheets = 32;
  static constexpr size_t kHeaderSize = 12;
  static constexpr size_t kSheetNamesOffset = kHeaderSize + 2 * kIndexEntries;  // 25700
  static constexpr size_t kSheetNameSize = 32;
  static constexpr size_t kGlyphRecordSize = 12;
  static constexpr uint16_t kNoGlyph = 0xFFFF;
  // The largest font file the format can describe: 32 sheet names and 65535 glyph records (the
  // glyph count is 16-bit) after the index table.
  static constexpr size_t kMaxFileBytes = kSheetNamesOffset + kSheetNameSize * kMaxSheets + kGlyphRecordSize * 0xFFFF;

  CBaseFontSheet() = default;
  virtual ~CBaseFontSheet();
  CBaseFontSheet(const CBaseFontSheet&) = delete;
  CBaseFontSheet& operator=(const CBaseFontSheet&) = delete;

  // Position of a character code in the index table, or kNoGlyph. The ranges overlap on
  // purpose: the single byte 0xFF and the full-width space 0x8140 share position 255.
  static uint16_t CodeToIndex(uint16_t code);

  // The whole file through the data search (LZSS unpacked), then LoadFromMemory.
  bool LoadFromFile(const char* path, const char* sheetExt, int format);
  // False (and nothing changed) for a wrong magic, more than 32 sheets or a file too short for
  // what its header announces. Sheets load as `name + sheetExt`; a sheet that cannot be loaded,
  // or whose name is absolute or climbs out with "..", has no texture.
  bool LoadFromMemory(const uint8_t* data, size_t size, const char* sheetExt, int format);
  // Why a file's bytes cannot be a font (for the log), or null when LoadFromMemory takes them.
  static const char* Problem(const uint8_t* data, size_t size);

  // Metrics of the character at the start of `text`; false (outputs untouched) without a glyph.
  bool GetGlyphMetrics(const char* text, int& xOffset, int& advanceMinus1, int& extra) const;
  void GetFontSize(int& size) const { size = fontSize_; }
  int GetFontSize() const { return fontSize_; }

  // The glyph for a character code, or null when the font has none.
  const LfdGlyph* FindGlyph(uint16_t code) const;

  int SheetCount() const { return sheetCount_; }
  int SheetWidth() const { return sheetWidth_; }
  int SheetHeight() const { return sheetHeight_; }
  int GlyphCount() const { return static_cast<int>(glyphs_.size()); }
  CTexture* SheetTexture(int i) const { return i >= 0 && i < kMaxSheets ? sheets_[i] : nullptr; }

 private:
  void ReleaseSheets();

  int fontSize_ = 0;
  int sheetCount_ = 0;
  int sheetWidth_ = 0;
  int sheetHeight_ = 0;
  std::vector<uint16_t> index_;
  std::vector<LfdGlyph> glyphs_;
  CTexture* sheets_[kMaxSheets] = {};
};

// One character of a Shift-JIS string: a lead byte (0x81-0x9F, 0xE0-0xFE) and the byte after it
// form one code. Returns the bytes used (0 at the terminator). A lead byte just before the
// terminator takes the terminator as its second byte; the walk then stops there.
int ReadSjisChar(const char* text, uint16_t& code);
