#pragma once
// Test fixtures: LFD font files.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {
struct LfdGlyphLayout {
  uint16_t position;  // index-table position (a single byte's position is the byte itself)
  uint8_t sheet = 0, xOffset = 0, advanceMinus1 = 0, extra = 0;
  uint16_t left = 0, top = 0, right = 0, bottom = 0;
};
struct LfdLayout {
  std::string magic = "LFD";
  uint8_t fontSize = 16;
  uint16_t sheetWidth = 256, sheetHeight = 256;
  std::vector<std::string> sheets;  // names without extension
  std::vector<LfdGlyphLayout> glyphs;  // glyph i is record i
  int sheetCountOverride = -1;       // written as the header's sheet count when >= 0
  int glyphCountOverride = -1;       // written as the header's glyph count when >= 0
};
// A font of one 64 x 64 sheet with an 8 x 16 glyph (x offset 3, advance 8) for every printable
// ASCII byte and none for anything else: the quads it queues tell where English text was drawn.
LfdLayout AsciiFontLayout(const std::string& sheet);
// Header, the 12844-entry index table (0xFFFF where no glyph), 32-byte sheet names, records.
std::vector<uint8_t> BuildLfd(const LfdLayout& layout);
}  // namespace testsupport
