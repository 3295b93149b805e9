// Fuzz target: an LFD font file loaded as a font sprite, then strings drawn with it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "platform/LfdFont.h"
#include "platform/CFontSprite2D.h"

namespace fuzz_lfd {
// Every single byte (lead bytes pair with what follows), a few two-byte codes at the ends of
// the table's ranges, and a lead byte just before the terminator.
std::string Sample() {
  std::string s;
  for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
  s += "\x81\x40\x88\x9F\x9F\xFF\xE0\x40\xEE\xFF\xEF\x00\xFC\x4E\xFC\x4F\xFD\x40";
  s += '\x88';
  return s;
}
}  // namespace fuzz_lfd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzsupport::ScratchPath("lfd");
  if (!fuzzsupport::WriteScratch(path, data, size)) return 0;
  static const std::string sample = fuzz_lfd::Sample();
  if (CFontSprite2D* f = CFontSprite2D::Create(path.c_str(), ".tga", 14, 1024)) {
    f->Begin(0);
    f->DrawString(sample.c_str(), 10, 10, 32767.0f, 0xFFFFFFFF);
    f->DrawStringP(sample.c_str(), 10, 10, 32767.0f, 0xFFFFFFFF);
    f->End();
    int x = 0, a = 0, e = 0;
    f->Sheet().GetGlyphMetrics("\x88", x, a, e);
    f->Sheet().GetGlyphMetrics("A", x, a, e);
    f->Release();
  }
  remove(path.c_str());
  return 0;
}
