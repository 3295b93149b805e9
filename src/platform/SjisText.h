#pragma once
// Game strings are UTF-8 in the source; the fonts address glyphs by Shift-JIS (CP932) code.

#include <cstdint>
#include <string>

// A Shift-JIS lead byte: it and the byte after it form one two-byte character.
inline bool IsSjisLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFE); }

// The CP932 bytes of a UTF-8 string (characters CP932 lacks become '?').
std::string ToSjis(const std::string& utf8);
// The same, converted once and cached: the pointer stays valid for the whole run.
const char* SjisText(const char* utf8);
// CP932 bytes back to UTF-8 (logs, message boxes).
std::string SjisToUtf8(const std::string& sjis);
