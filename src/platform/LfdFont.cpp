/*
 * Loads an LFD bitmap font and answers which glyph a Shift-JIS character uses. Problem checks the
 * size and magic before any offset is trusted, LoadFromFile adds the disk read and the log lines,
 * and LoadFromMemory builds the index, the glyph records and the sheet textures in locals,
 * swapping them into the object only at the end. ReadSjisChar, CodeToIndex and FindGlyph turn text
 * into an index position and then a glyph, checking each table's bounds.
 */
#include "platform/LfdFont.h"

#include <cstring>
#include <string>

#include "platform/SjisText.h"
#include "platform/CTexture.h"
#include "platform/LunaFile.h"
#include "platform/LunaLog.h"

namespace {

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A sheet name must stay inside the data search: no absolute path, no ".." component.
bool IsSafeSheetName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  // "C:fonts" is refused as well as "C:\fonts".
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      // Only a component that is exactly ".." is refused: "a/../b" fails, while "a..b" and "...":
      // pass.
      if (name.compare(start, i - start, "..") == 0 && i - start == 2) return false;
      start = i + 1;
    }
  }
  return true;
}

}  // namespace

int ReadSjisChar(const char* text, uint16_t& code) {
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  if (!p || p[0] == 0) return 0;
  if (IsSjisLead(p[0])) {
    code = static_cast<uint16_t>(p[0] << 8 | p[1]);  // p[1] may be the terminator
    return 2;
  }
  code = p[0];
  return 1;
}

CBaseFontSheet::~CBaseFontSheet() { ReleaseSheets(); }

void CBaseFontSheet::ReleaseSheets() {
  for (CTexture*& t : sheets_) {
    if (t) t->Release();
    t = nullptr;
  }
}

uint16_t CBaseFontSheet::CodeToIndex(uint16_t c) {
  // Ranges are tried in order and the first match wins, so a code in both upper ranges (0xCA23 to
  // 0xEEFF) takes the 0xC082 offset; for example, 0x889F becomes position 0x085E.
  if (c <= 0xFF) return c;
  if (c >= 0x8041 && c <= 0x9FFF) return static_cast<uint16_t>(c - 0x8041);
  if (c >= 0xC082 && c <= 0xEEFF) return static_cast<uint16_t>(c - 0xC082);
  if (c >= 0xCA23 && c <= 0xFC4F) return static_cast<uint16_t>(c - 0xCA23);
  return kNoGlyph;
}

const LfdGlyph* CBaseFontSheet::FindGlyph(uint16_t code) const {
  const uint16_t pos = CodeToIndex(code);
  // The last position (code 0xFC4F) lies one past the table.
  if (pos == kNoGlyph || pos >= index_.size()) return nullptr;
  const uint16_t g = index_[pos];
  // An index entry of kNoGlyph means the position has no glyph; a larger entry would point past
  // the glyph records.
  if (g == kNoGlyph || g >= glyphs_.size()) return nullptr;
  return &glyphs_[g];
}

bool CBaseFontSheet::GetGlyphMetrics(const char* text, int& xOffset, int& advanceMinus1, int& extra) const {
  uint16_t code = 0;
  if (!ReadSjisChar(text, code)) return false;
  const LfdGlyph* g = FindGlyph(code);
  if (!g) return false;
  xOffset = g->xOffset;
  advanceMinus1 = g->advanceMinus1;
  extra = g->extra;
  return true;
}

bool CBaseFontSheet::LoadFromFile(const char* path, const char* sheetExt, int format) {
  std::vector<uint8_t> bytes;
  if (!path) return false;
  // A file over kMaxFileBytes fails here like a missing one.
  if (!LunaFile::Load(path, bytes, kMaxFileBytes)) {
    // A file that is there but too large or unreadable has had its line from the load.
    std::string found;
    if (!LunaFile::ResolvePath(path, found)) LogPrintf("CBaseFontSheet: %s: not found; the font is not loaded\n", path);
    return false;
  }
  if (const char* why = Problem(bytes.data(), bytes.size())) {
    LogPrintf("CBaseFontSheet: %s: %s; the font is not loaded\n", path, why);
    return false;
  }
  return LoadFromMemory(bytes.data(), bytes.size(), sheetExt, format);
}

const char* CBaseFontSheet::Problem(const uint8_t* data, size_t size) {
  if (!data || size < kHeaderSize) return "too short for a font header";
  // The three letters match in either case (OR-ing 0x20 lowers ASCII capitals); the fourth byte
  // must be zero.
  if ((data[0] | 0x20) != 'l' || (data[1] | 0x20) != 'f' || (data[2] | 0x20) != 'd' || data[3] != 0)
    return "not a font (no LFD magic)";
  if (data[5] > kMaxSheets) return "more than 32 sheets";
  // The glyph records follow one fixed-size name per sheet, so the sheet count in byte 5 moves
  // where they start.
  const size_t glyphsOffset = kSheetNamesOffset + kSheetNameSize * data[5];
  // The glyph count from bytes 10 and 11 fixes the smallest valid size: with 100 glyphs, the size
  // must reach glyphsOffset plus 100 records.
  if (size < glyphsOffset + kGlyphRecordSize * Le16(data + 10)) return "shorter than its header announces";
  return nullptr;
}

bool CBaseFontSheet::LoadFromMemory(const uint8_t* data, size_t size, const char* sheetExt, int format) {
  if (Problem(data, size)) return false;
  const int fontSize = data[4];
  const int sheetCount = data[5];
  const int sheetWidth = Le16(data + 6);
  const int sheetHeight = Le16(data + 8);
  const size_t glyphCount = Le16(data + 10);
  const size_t glyphsOffset = kSheetNamesOffset + kSheetNameSize * static_cast<size_t>(sheetCount);

  std::vector<uint16_t> index(kIndexEntries);
  // The index holds kIndexEntries 16-bit entries directly after the header.
  for (int i = 0; i < kIndexEntries; ++i) index[static_cast<size_t>(i)] = Le16(data + kHeaderSize + 2 * i);
  std::vector<LfdGlyph> glyphs(glyphCount);
  for (size_t i = 0; i < glyphCount; ++i) {
    const uint8_t* r = data + glyphsOffset + kGlyphRecordSize * i;
    glyphs[i] = LfdGlyph{r[0], r[1], r[2], r[3], Le16(r + 4), Le16(r + 6), Le16(r + 8), Le16(r + 10)};
  }

  CTexture* sheets[kMaxSheets] = {};
  // Without an extension that starts with '.', no sheet is loaded and every slot stays null.
  const bool byExtension = sheetExt && sheetExt[0] == '.';
  for (int i = 0; i < sheetCount && byExtension; ++i) {
    const char* raw = reinterpret_cast<const char*>(data + kSheetNamesOffset + kSheetNameSize * static_cast<size_t>(i));
    // A name may fill its whole field with no terminator.
    const std::string name(raw, strnlen(raw, kSheetNameSize));
    if (!IsSafeSheetName(name)) {
      LogPrintf("CBaseFontSheet: sheet name refused: %s\n", name.c_str());
      continue;
    }
    // Shared with every other load of the same resolved file.
    sheets[i] = CTexture::CreateFromFile((name + sheetExt).c_str(), format, 0);
    if (!sheets[i]) LogPrintf("CBaseFontSheet: sheet %s%s: not found or not a picture; its glyphs draw nothing\n", name.c_str(), sheetExt);
  }

  // The old sheets are released only after the new ones exist, so a failed texture load never
  // leaves the object half-replaced.
  ReleaseSheets();
  fontSize_ = fontSize;
  sheetCount_ = sheetCount;
  sheetWidth_ = sheetWidth;
  sheetHeight_ = sheetHeight;
  index_ = std::move(index);
  glyphs_ = std::move(glyphs);
  // All kMaxSheets slots are copied, and the slots past sheetCount stay null.
  std::memcpy(sheets_, sheets, sizeof sheets_);
  return true;
}
