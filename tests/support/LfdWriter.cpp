/*
 * Turns an LfdLayout into a font file's bytes: a 12-byte header, a table of 12844 little-endian
 * 16-bit entries mapping a position to a glyph record number, 32-byte sheet names, then 12-byte
 * glyph records in layout order. AsciiFontLayout supplies a ready-made layout.
 */
#include "support/LfdWriter.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

LfdLayout AsciiFontLayout(const std::string& sheet) {
  LfdLayout layout;
  layout.sheetWidth = 64;
  layout.sheetHeight = 64;
  layout.sheets = {sheet};
  // Fields in order: position c, sheet 0, x offset 3, advance minus 1 of 7, extra 0, and the
  // rectangle 0,0 to 8,16. Bytes 0x21 to 0x7E give 94 glyphs; space has none.
  for (uint16_t c = 0x21; c < 0x7F; ++c) layout.glyphs.push_back({c, 0, 3, 7, 0, 0, 0, 8, 16});
  return layout;
}

std::vector<uint8_t> BuildLfd(const LfdLayout& layout) {
  constexpr size_t kTable = 12844;
  // The whole table starts as 0xFF, so unused entries read 0xFFFF; the header bytes are then
  // zeroed.
  std::vector<uint8_t> out(12 + 2 * kTable, 0xFF);
  std::fill(out.begin(), out.begin() + 12, 0);
  // The magic is cut to 4 bytes, and a shorter one stays zero-padded, so "LFD" is written as L, F,
  // D, 0.
  std::memcpy(out.data(), layout.magic.data(), std::min<size_t>(layout.magic.size(), 4));
  out[4] = layout.fontSize;
  // The overrides let a test write counts that disagree with the content.
  out[5] = static_cast<uint8_t>(layout.sheetCountOverride >= 0 ? layout.sheetCountOverride : static_cast<int>(layout.sheets.size()));
  out[6] = static_cast<uint8_t>(layout.sheetWidth);
  out[7] = static_cast<uint8_t>(layout.sheetWidth >> 8);
  out[8] = static_cast<uint8_t>(layout.sheetHeight);
  out[9] = static_cast<uint8_t>(layout.sheetHeight >> 8);
  const int glyphCount = layout.glyphCountOverride >= 0 ? layout.glyphCountOverride : static_cast<int>(layout.glyphs.size());
  out[10] = static_cast<uint8_t>(glyphCount);
  out[11] = static_cast<uint8_t>(glyphCount >> 8);
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    // A glyph beyond the table still gets its record but no entry. Where two glyphs share a
    // position, the later one wins.
    if (layout.glyphs[i].position >= kTable) continue;
    const size_t at = 12 + 2 * layout.glyphs[i].position;
    // For example, glyph 300 at position 0x41 writes 0x2C at byte 142 and 0x01 at byte 143.
    out[at] = static_cast<uint8_t>(i);
    out[at + 1] = static_cast<uint8_t>(i >> 8);
  }
  for (const std::string& name : layout.sheets) {
    uint8_t field[32] = {};
    // A name longer than 32 bytes is cut, leaving no terminator.
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), 32));
    out.insert(out.end(), field, field + 32);
  }
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  for (const LfdGlyphLayout& g : layout.glyphs) {
    out.push_back(g.sheet);
    out.push_back(g.xOffset);
    out.push_back(g.advanceMinus1);
    out.push_back(g.extra);
    put16(g.left);
    put16(g.top);
    put16(g.right);
    put16(g.bottom);
  }
  return out;
}

}  // namespace testsupport
